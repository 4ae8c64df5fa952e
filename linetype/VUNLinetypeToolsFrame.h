// The Linetype page of the options dialog (page mode) and the line type page of the
// standards editor (standard mode): the 63 line types of the kernel's table as rows (number,
// sample line) in a viewer, the lock of the linetype settings (page mode), and the panels a
// picked row opens: the line type editor panel, replaced by the mono-dimensional editor on
// its button. Line types 1 to 8 cannot be edited; 9 to 63 only while the table is unlocked.
#pragma once

#include <string>
#include <string_view>

#include "VUNClassMacros.h"
#include "VUNDlgFrame.h"
#include "VUNLinetypeKit.h"
#include "VUNUnicodeString.h"

class VUN2DCustomRep;
class VUN2DViewer;
class VUNDlgLock;
class VUNLineTypeStandard;
class VUNLinetypeEditorPanel;
class VUNManipulator;
class VUNMonoDimEditorPanel;
class VUNSettingRepository;
class VUNVizDisplayContext;

class VUNLinetypeToolsFrame : public VUNDlgFrame {
  VUN_DECLARE_CLASS
 public:
  // Kernel colour indices of the rows.
  static constexpr int kFixedColor = 0xFC;     // rows that cannot be edited
  static constexpr int kEditableColor = 0xFD;  // rows that can
  static constexpr int kHiddenColor = 0xF7;    // line types hidden in standard mode
  static constexpr float kRowHeight = 8;

  // `standardMode` 0: the options page; 1: the standards editor's page.
  VUNLinetypeToolsFrame(VUNDialog* parent, const VUNString& name, unsigned long long style, int standardMode);
  ~VUNLinetypeToolsFrame() override;

  const char* GetResourceFilename(int level) const override;

  VUN2DViewer* GetViewer() const { return viewer_; }
  VUN2DCustomRep* GetRows() const { return rows_; }
  VUNDlgLock* GetLock() const { return lock_; }
  // The model y of row k's base line.
  static float RowY(int k) { return -kRowHeight * static_cast<float>(k - 1); }
  // The open panels, null when none.
  VUNLinetypeEditorPanel* GetLinetypeEditorPanel() const { return editorPanel_.Get(); }
  VUNMonoDimEditorPanel* GetMonoDimEditorPanel() const { return monoPanel_.Get(); }
  // The last picked sub-element.
  int GetPicked() const { return picked_; }

  // The table the page edits in standard mode: the viewer's display context (set by the
  // standards editor); null in page mode.
  void SetDisplayContext(VUNVizDisplayContext* context);
  VUNVizDisplayContext* GetDisplayContext() const { return displayContext_; }
  bool IsStandardMode() const { return standardMode_; }
  // Greys the labels of the line types the display context hides and lets label picks hide
  // and show line types; E_FAIL without a display context.
  HRESULT ShowVisibility();
  // Sets attribute flag 1 on the rows representation: nothing can be picked (read-only).
  void FreezeRows();

  // Standard mode: the standard the page edits and its name (without ".LineTypes"); the page
  // takes the viewer's display context, greys the hidden line types and lets label picks hide
  // and show them. E_FAIL, changing nothing, without a standard.
  HRESULT SetStandard(VUNLineTypeStandard* standard, const VUNUnicodeString& name);
  VUNLineTypeStandard* GetStandard() const { return standard_; }
  const VUNUnicodeString& GetStandardName() const { return standardName_; }
  // Stores the viewer's line types into the standard and saves it; E_FAIL without a
  // standard, a name or a viewer, or when the standard refuses (read-only).
  HRESULT SaveToStandard();

 private:
  void BuildRows();
  // Why the page would not take a row pick given as text (LineViewer's input), empty when it
  // would: one panel at a time.
  std::string RowPickRefusal(std::string_view text) const;
  // The lock's modify notification.
  void OnLock(VUNCommand*, VUNNotification*, VUNCommandClientData);
  // Edit on a row.
  void OnRow(VUNCommand*, VUNNotification*, VUNCommandClientData);
  // The line type editor panel's "MonoDimButton".
  void OnMonoDim(VUNCommand*, VUNNotification*, VUNCommandClientData);
  // OK of either panel.
  void OnPanelOK(VUNCommand*, VUNNotification*, VUNCommandClientData);
  void ClosePanel(VUNCommand* panel);
  // Colour and flag 1 of the primitives of rows first..last.
  void SetRowsEditable(int first, int last, bool editable);

  VUNDlgLock* lock_ = nullptr;
  VUN2DViewer* viewer_ = nullptr;
  VUNManipulator* manipulator_ = nullptr;  // owned
  VUN2DCustomRep* rows_ = nullptr;         // owned
  VUNPanelRef<VUNLinetypeEditorPanel> editorPanel_;
  VUNPanelRef<VUNMonoDimEditorPanel> monoPanel_;
  int picked_ = 0;
  int number_ = 0;  // the line type of the open panel
  VUNSettingRepository* repository_ = nullptr;
  VUNVizDisplayContext* displayContext_ = nullptr;
  bool standardMode_ = false;
  VUNLineTypeStandard* standard_ = nullptr;  // the standards editor's, not owned
  VUNUnicodeString standardName_;
};
