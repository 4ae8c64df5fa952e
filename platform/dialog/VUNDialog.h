// Base of every widget of the headless dialog toolkit. A widget keeps what it was told (key,
// style, grid place, sensitivity, visibility, texts) so that tests and the text print can
// look at it. The parent owns its children and deletes them in its destructor; a widget
// passed a null parent is a top-level dialog that its creator deletes.
//
// Effective sensitivity: a widget is insensitive when it, an ancestor, or a locked lock
// associated with it or with an ancestor says so. Effective visibility: the widget and all
// its ancestors are shown. Simulated user input (the User* operations of each widget kind)
// is refused unless the widget is effectively sensitive and visible.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "VUNCommand.h"
#include "VUNDialogObserver.h"
#include "VUNInlineVector.h"
#include "VUNInputResult.h"
#include "VUNUnicodeString.h"

class VUNDlgLock;

// Toolkit values.
inline constexpr int VUNDlgSensitive = 8;
inline constexpr int VUNDlgInsensitive = 16;
inline constexpr int VUNDlgShown = 2;
inline constexpr int VUNDlgHidden = 4;
inline constexpr int VUNDlgChecked = 0x40000;
inline constexpr int VUNDlgUnchecked = 0x80000;

// A grid place: row, column, spans and justification code.
struct VUNGridConstraints {
  int row = 0;
  int column = 0;
  int columnSpan = 1;
  int rowSpan = 1;
  int justification = 0;
  friend bool operator==(const VUNGridConstraints&, const VUNGridConstraints&) = default;
};

class VUNDialog : public VUNCommand {
  VUN_DECLARE_CLASS
 public:
  VUNDialog(VUNDialog* parent, VUNString key, unsigned long long style = 0);
  ~VUNDialog() override;

  VUNDialog* GetParent() const { return parent_; }
  const VUNString& GetKey() const { return GetName(); }  // the command's name
  unsigned long long GetStyle() const { return style_; }

  // Argument order: row, column, column span, row span, justification.
  void SetGridConstraints(int row, int column, int columnSpan, int rowSpan, int justification);
  bool HasGridConstraints() const { return placed_; }
  const VUNGridConstraints& GetGridConstraints() const { return grid_; }

  // 8 sensitive, 16 insensitive; other values are ignored.
  void SetSensitivity(int sensitivity);
  int GetSensitivity() const { return sensitivity_; }
  // 8 or 16 after ancestors and locks have had their say.
  int GetEffectiveSensitivity() const;
  bool IsEffectivelySensitive() const { return GetEffectiveSensitivity() == VUNDlgSensitive; }

  // 2 shown, 4 hidden; other values are ignored. Widgets start shown, top-level dialogs
  // (VUNDlgDialog, VUNDlgNotify) and frames with style bit 0x4 start hidden.
  void SetVisibility(int visibility);
  int GetVisibility() const { return visibility_; }
  bool IsEffectivelyVisible() const;
  // What simulated user input requires: effectively sensitive and visible.
  bool AcceptsUserInput() const { return IsEffectivelySensitive() && IsEffectivelyVisible(); }

  // Plays a user's input given as text along the user's path (the User* operations), as the
  // widget kind reads it: each kind's header gives its grammar; a widget without one "takes no
  // input". The text is read first, so that a wrong kind of value is reported as such even on
  // a grey widget; then an insensitive or hidden widget refuses it. `scope` is the widget below
  // which the user names widgets by key (the page), for refusals that name other widgets;
  // null for the widget's top-level ancestor.
  VUNInputResult PlayInput(std::string_view text, const VUNDialog* scope = nullptr);
  // The input of the widget kind's grammar in a few words ("on|off", "a number from 0 to
  // 40"), as a list of the keys shows it; empty for a widget that takes no input.
  virtual std::string InputForm() const { return {}; }

  // Texts set by the code; an empty title means "from the catalogue". Widgets that compose
  // their short help (locks) override GetShortHelp.
  void SetTitle(VUNUnicodeString title);
  const VUNUnicodeString& GetTitle() const { return title_; }
  void SetShortHelp(VUNUnicodeString help);
  virtual VUNUnicodeString GetShortHelp() const { return shortHelp_; }
  void SetLongHelp(VUNUnicodeString help);
  const VUNUnicodeString& GetLongHelp() const { return longHelp_; }
  void SetIconName(VUNUnicodeString icon);
  const VUNUnicodeString& GetIconName() const { return iconName_; }

  // The message catalogue of this widget at `level` (0 its own, deeper levels its bases').
  // Null means "use the parent's"; frames name theirs.
  virtual const char* GetResourceFilename(int level) const;
  // Texts a user sees: the title set by the code, else "<key>.Title" from the catalogues
  // (this widget and its ancestors that name one, each with all its levels), else the key.
  VUNUnicodeString GetDisplayedTitle() const;
  // The help of GetShortHelp / GetLongHelp, else "<key>.ShortHelp" / "<key>.LongHelp", else empty.
  VUNUnicodeString GetDisplayedShortHelp() const;
  VUNUnicodeString GetDisplayedLongHelp() const;
  // "<key>.<suffix>" from the catalogues as above; false when no catalogue has it.
  bool LookupResourceText(const char* suffix, VUNUnicodeString& text) const;

  // Children in creation order.
  // Children in creation order. Most widgets have none, many frames one.
  using Children = VUNInlineVector<VUNDialog*, 1, 8>;
  const Children& GetChildren() const { return children_; }
  int GetChildCount() const { return static_cast<int>(children_.size()); }
  // The direct child with this key, or null.
  VUNDialog* FindChild(const VUNString& key) const;
  // The first widget with this key below this one, depth first, or null.
  VUNDialog* FindDescendant(const VUNString& key) const;
  // Keys separated by '/', each a direct child of the previous ("HaloFrame/Halo" would not
  // skip the options box's inner frame; see FindDescendant). Null when a step is missing.
  VUNDialog* FindPath(const char* path) const;

  // Locks this widget is associated with (VUNDlgLock::AddAssociatedDialog).
  const VUNInlineVector<VUNDlgLock*, 1, 4>& GetAssociatedLocks() const { return locks_; }

  // The widget's own part of its line in the text print (state, value, range...). Each
  // widget class that keeps state overrides it and appends " name=value" fields.
  virtual void DescribeState(std::string& out) const;

 protected:
  // Tells the process-wide observer, if any.
  void NotifyObserver(VUNDialogChange change) const {
    if (VUNDialogObserver* observer = VUNDialogObserver::Current()) observer->OnChanged(*this, change);
  }
  // Called after the visibility changed.
  virtual void OnVisibilityChanged() {}

  // The action that plays a user's input on this widget.
  using InputAction = std::function<VUNInputResult()>;
  // The widget kind's grammar: reads `text` into `play`, or refuses it (BadValue for a text
  // this kind never takes). `scope` as for PlayInput, never null.
  virtual VUNInputResult ReadInput(std::string_view text, const VUNDialog* scope, InputAction& play);
  // Whether the widget takes the input `text` now: refused when insensitive or hidden.
  virtual VUNInputResult CheckInputAccess(std::string_view text) const;

 private:
  friend class VUNDlgLock;
  void AttachLock(VUNDlgLock* lock);
  void DetachLock(VUNDlgLock* lock);

  VUNDialog* parent_ = nullptr;
  unsigned long long style_ = 0;
  VUNGridConstraints grid_;
  bool placed_ = false;
  int sensitivity_ = VUNDlgSensitive;
  int visibility_ = VUNDlgShown;
  VUNUnicodeString title_;
  VUNUnicodeString shortHelp_;
  VUNUnicodeString longHelp_;
  VUNUnicodeString iconName_;
  Children children_;
  VUNInlineVector<VUNDlgLock*, 1, 4> locks_;  // one lock, rarely more, per widget

 protected:
  // For classes that start hidden; set in their constructor, before anything watches them.
  void SetInitialVisibility(int visibility) { visibility_ = visibility; }
};
