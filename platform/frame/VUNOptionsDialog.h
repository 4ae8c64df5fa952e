// The host's options dialog: one tab per options editor of the host's table. For each editor
// name the user-settings manager finds the factory that supports it; the editor is created as
// VUNIUserSettings and builds its page in a tab frame, then loads the current values.
//
// The dialog is a top-level VUNDlgDialog "OptionsDialog" holding the tab frames (row 0, one
// shown at a time: the current tab) and a "Reset" push button (row 1). OK commits every
// editor, Cancel (and closing the window) rolls every editor back; both close the dialog.
// Reset gives the current tab's editor the administrator values and reloads its page: a
// user resetting the page in front of him does not expect the other pages to change.
// Closing releases the editors and has the dialog destroyed by the event loop. Destroying an
// open options dialog closes it as Cancel does, so no uncommitted write outlives it.
//
// Presses arrive as the widgets' notifications, so simulated input (UserPressOK,
// UserPush on the Reset button) takes the user's path.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "VUNBaseUnknown.h"
#include "VUNCommand.h"
#include "VUNIUserSettings.h"
#include "VUNUnicodeString.h"

class VUNDlgDialog;
struct VUNSettingConflict;
struct VUNSettingReload;
class VUNDlgFrame;
class VUNDlgPushButton;
class VUNEditor;

class VUNOptionsDialog : public VUNCommand {
  VUN_DECLARE_CLASS
 public:
  // How the dialog was last closed.
  enum class Closing { kNone, kOK, kCancel };

  // The editor class names of the host's tabs, in tab order.
  static const std::vector<std::string>& EditorNames();

  explicit VUNOptionsDialog(std::vector<std::string> editorNames = EditorNames());
  ~VUNOptionsDialog() override;
  VUNOptionsDialog(const VUNOptionsDialog&) = delete;
  VUNOptionsDialog& operator=(const VUNOptionsDialog&) = delete;

  // Builds the dialog with a tab for each editor that a factory creates, makes the first tab
  // current and shows the dialog. Names no factory supports get no tab. Returns the number
  // of tabs; 0 when the dialog is already open, or when no editor is found (no dialog then).
  int Open();
  bool IsOpen() const { return dialog_ != nullptr; }
  Closing GetLastClosing() const { return lastClosing_; }

  // The open dialog, or null.
  VUNDlgDialog* GetDialog() const { return dialog_; }
  VUNDlgPushButton* GetResetButton() const { return reset_; }

  int GetTabCount() const { return static_cast<int>(tabs_.size()); }
  // The tab frame, its title (the editor's GetEditorTitle) and editor name; null or empty
  // for an index out of range.
  VUNDlgFrame* GetTabFrame(int index) const;
  VUNUnicodeString GetTabTitle(int index) const;
  // The tab's title in English, whatever the session's language: the name of what is written
  // after it (pictures), and a title a script may give in any language.
  VUNUnicodeString GetTabSourceTitle(int index) const;
  std::string GetTabEditorName(int index) const;
  // The index of the tab with this title, shown or English, or -1.
  int FindTab(const VUNUnicodeString& title) const;

  int GetCurrentTab() const { return current_; }
  // Shows tab `index` and hides the others; an index out of range is ignored.
  void SetCurrentTab(int index);

  // A setting a widget of the dialog carries.
  struct Setting {
    std::string repository;
    std::string name;
  };
  // The settings of a widget, as its locks name them: the lock's own for a lock that has
  // associated widgets, else those of the locks associated with the widget or its nearest
  // ancestor that has any.
  static std::vector<Setting> SettingsOf(const VUNDialog* widget);
  // Those of the widget's settings whose value in force differs from the default the user
  // inherits (the administrator's value where a layer sets one, else the built-in default),
  // as the store tells now: the lock's "Set by the user".
  static std::vector<Setting> ChangedSettingsOf(const VUNDialog* widget);
  // Has every lock of every tab built from setting infos read them again from the store
  // (VUNDlgLock::ReadInfosAgain), after input changed values, so that each lock tells where
  // its values come from now. Returns the number of locks whose text changed.
  int RefreshLocks();
  // "Reset to default" of a widget of the current tab: its settings get their administrator
  // values (VUNResetSettingsToAdminValues, uncommitted like any change on the page) and the
  // tab reloads. Refused when one of them is locked (E_ACCESSDENIED, `refused` names it) or
  // the widget carries none (E_INVALIDARG); nothing is reset then.
  HRESULT ResetToDefault(const VUNDialog* widget, std::string* refused = nullptr);

  // The title of the tab of an editor reached through `settings`: the editor's own title,
  // else `fallback`. The editor is the component object behind the interface, which every
  // interface of a component gives for IID_VUNBaseUnknown.
  static VUNUnicodeString EditorTitle(VUNIUserSettings* settings, const VUNUnicodeString& fallback);

  // Settings changed on the dialog that another program saved other values of meanwhile: at
  // OK the resolver chooses which to keep, for all of them. Without one (headless) the
  // dialog's values are kept and a message names both values of each. Returns the previous.
  enum class ConflictChoice { kMine, kTheirs };
  using ConflictResolver = ConflictChoice (*)(const std::vector<VUNSettingConflict>& conflicts,
                                              void* context);
  static ConflictResolver SetConflictResolver(ConflictResolver resolver, void* context,
                                              void** previousContext = nullptr);
  // The text naming each conflict's setting with both values, one line each.
  static std::string ConflictText(const std::vector<VUNSettingConflict>& conflicts);

 private:
  struct Tab {
    std::string editorName;
    VUNUnicodeString title;
    VUNUnicodeString sourceTitle;
    VUNDlgFrame* frame = nullptr;  // a child of the dialog
    VUNRef<VUNIUserSettings> settings;
  };

  void OnOK(VUNCommand* publisher, VUNNotification* notification, VUNCommandClientData data);
  void OnCancel(VUNCommand* publisher, VUNNotification* notification, VUNCommandClientData data);
  void OnReset(VUNCommand* publisher, VUNNotification* notification, VUNCommandClientData data);
  void RollbackAll();
  // Another program saved settings: every tab shows the values and locks now in force.
  static void OnSettingsReloaded(const std::vector<VUNSettingReload>& reloads, void* context);
  // At OK, before the commits: conflicts resolved, refused changes told.
  void ResolveOutsideChanges();
  // Releases the editors and destroys the dialog: later by the event loop when `delayed`
  // (the dialog may be dispatching the press that closes it), else at once.
  void Close(Closing how, bool delayed);

  std::vector<std::string> editorNames_;
  std::vector<Tab> tabs_;
  VUNDlgDialog* dialog_ = nullptr;
  VUNDlgPushButton* reset_ = nullptr;
  int current_ = -1;
  Closing lastClosing_ = Closing::kNone;
  // A closed dialog waiting for the event loop, deleted by the destructor if still there.
  VUNDlgDialog* closed_ = nullptr;
  std::weak_ptr<const void> closedLife_;
};
