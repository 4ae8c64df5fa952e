/*
 * Lists the line types in a viewer, each row a label and a sample, and opens an editing panel for
 * a picked row. A row adds two primitives to rows_, so sub-element s belongs to line type s / 2 +
 * 1 and an even s is a label. Picks arrive in OnRow, which opens the editor panel; the panel's
 * push button swaps it for the dash panel, and OK from either redraws and closes it. With a
 * standard and a display context set in standard mode, a pick on a label toggles visibility
 * instead. number_ keeps the line type across the swap.
 */
#include "VUNLinetypeToolsFrame.h"

#include <cstdio>
#include <string>
#include <string_view>

#include "VUN2DCustomRep.h"
#include "VUN2DGeometricTextGP.h"
#include "VUN2DLineGP.h"
#include "VUN2DViewer.h"
#include "VUNDlgDialog.h"
#include "VUNDlgLabel.h"
#include "VUNDlgLock.h"
#include "VUNDlgPushButton.h"
#include "VUNDlgToolsOptionsFrame.h"
#include "VUNFrmLayout.h"
#include "VUNFrmWindow.h"
#include "VUNGraphicAttributeSet.h"
#include "VUNLineTypeStandard.h"
#include "VUNLinetypeEditorPanel.h"
#include "VUNLinetypeKit.h"
#include "VUNLinetypeTable.h"
#include "VUNManipulator.h"
#include "VUNMetaClass.h"
#include "VUNMonoDimEditorPanel.h"
#include "VUNRepositoryFunctions.h"
#include "VUNViewer.h"
#include "VUNVizDisplayContext.h"

VUN_IMPLEMENT_CLASS(VUNLinetypeToolsFrame, VUNKindImplementation, VUNDlgFrame, "VUNNull")

namespace {
constexpr int kRows = VUNLinetypeDefinition::kCount;
// Line types 1 to 8 are built with the fixed colour and kNoEdit, and OnLock leaves them alone.
constexpr int kFirstEditable = 9;
constexpr float kLabelX = 105, kSampleFrom = 120, kSampleTo = 245;

VUNGraphicAttributeSet RowAttributes(int color, bool editable) {
  VUNGraphicAttributeSet a;
  a.SetColor(color);
  a.SetFlag(VUNGraphicAttributeSet::kNoEdit, editable ? 0 : 1);
  return a;
}
}  // namespace

VUNLinetypeToolsFrame::VUNLinetypeToolsFrame(VUNDialog* parent, const VUNString& name,
                                             unsigned long long style, int standardMode)
    : VUNDlgFrame(parent, name, style), standardMode_(standardMode != 0) {
  repository_ = VUNGetLinetypeRepository();
  auto* box = new VUNDlgToolsOptionsFrame(this, "LinetypeFrame", "", 1);
  box->SetGridConstraints(0, 0, 1, 1, 30);
  SetGridRowResizable(0);
  VUNDlgFrame* inner = box->GetOptionsFrame();

  // Standard mode has no lock button, which is why OnLock tests lock_ first.
  if (!standardMode_) {
    lock_ = new VUNDlgLock(inner, "LinetypeLock", 0, repository_, "Linetype");
    lock_->SetGridConstraints(0, 0, 1, 1, 78);
    VUNConnect<VUNLinetypeToolsFrame>(this, lock_, VUNDlgCheckButton::GetChkBModifyNotification(),
                                      &VUNLinetypeToolsFrame::OnLock);
  }
  // The name matters: VUNInstallViewerShorthand finds the input shorthand by the key "LineViewer".
  viewer_ = new VUN2DViewer(inner, "LineViewer", 0x80000, 350, 350, 0x404);
  viewer_->SetBackgroundIndicator(nullptr);
  VUNInstallViewerShorthand(viewer_);
  viewer_->SetInputCheck([this](std::string_view text) { return RowPickRefusal(text); });
  VUNSetLinetypeViewerColors(viewer_);
  BuildRows();
  // Has to follow BuildRows, which creates the rep handed over here.
  manipulator_ = new VUNManipulator(inner, "LineManipulator", rows_);
  VUNConnect<VUNLinetypeToolsFrame>(this, manipulator_, VUNManipulator::GetVUNEdit(),
                                    &VUNLinetypeToolsFrame::OnRow);
  viewer_->SetGridConstraints(0, 1, 1, 1, 30);

  // Decided once, when the page is built; a document opened later does not add the labels.
  if (VUNDocumentWindowOpen()) {
    const char* keys[] = {"WarningLabel1", "WarningLabel2", "WarningLabel3"};
    for (int i = 0; i < 3; ++i) (new VUNDlgLabel(inner, keys[i]))->SetGridConstraints(i + 1, 1, 1, 1, 30);
  }
  viewer_->ReframeOn(104, 246, -144, 5);
}

VUNLinetypeToolsFrame::~VUNLinetypeToolsFrame() {
  if (rows_) rows_->Destroy();
  rows_ = nullptr;
  if (manipulator_) {
    // The callback goes before the manipulator it is attached to is deleted.
    RemoveAnalyseNotificationCB(manipulator_, VUNManipulator::GetVUNEdit());
    delete manipulator_;
  }
  manipulator_ = nullptr;
}

const char* VUNLinetypeToolsFrame::GetResourceFilename(int level) const {
  return level > 0 ? VUNDlgFrame::GetResourceFilename(level - 1) : "VUNLinetypeToolsFrame";
}

void VUNLinetypeToolsFrame::BuildRows() {
  rows_ = new VUN2DCustomRep;
  // The lower bound leaves room under the last row: line type 63 sits at y = -8 * 62 = -496.
  rows_->SetBoundingElement({kLabelX, kSampleTo, -512, 5});
  // Carried from row to row: the fixed look holds for rows 1 to 8 and may change once, at row 9,
  // for all the rows after it.
  VUNGraphicAttributeSet attributes = RowAttributes(kFixedColor, false);
  char label[16];
  for (int k = 1; k <= kRows; ++k) {
    const float y = RowY(k);
    if (k == kFirstEditable) {
      const char lock = VUNGetLockLinetype();
      // Only the codes V and v make the rows from 9 on editable; with any other code they keep the
      // fixed look.
      if (lock == 'V' || lock == 'v') attributes = RowAttributes(kEditableColor, true);
    }
    std::snprintf(label, sizeof label, "%2d -", k);
    rows_->AddGP(new VUN2DGeometricTextGP({kLabelX, y}, label, 4), attributes);
    if (k == 8) {
      // A dotted sample of crosses for the eighth, a symbol line type.
      float points[2 * 34];
      // Counts floats, not points. Two starting points and 8 rounds of 4 make 34 points, which
      // fill the array exactly; `add` does not check the bound, so the loop and the size must
      // change together.
      int n = 0;
      auto add = [&](float x, float py) {
        points[n++] = x;
        points[n++] = py;
      };
      add(kSampleFrom, y);
      add(126, y);
      for (int j = 0; j < 8; ++j) {
        // Each round draws one zigzag and a straight run to the next: j = 0 gives x 127, 128, 129
        // and 142. At j = 7 the last point falls on 238 + 16 = 254, 9 past the end of the other
        // samples, so it is pulled back after the loop.
        const float x = 126 + 16.0f * static_cast<float>(j);
        add(x + 1, y + 2);
        add(x + 2, y - 2);
        add(x + 3, y);
        add(x + 16, y);
      }
      points[n - 2] -= 9;  // ends at 245
      auto* sample = new VUN2DLineGP(points, 34, 1, 1);
      VUNGraphicAttributeSet a = attributes;
      a.SetLineType(k);
      rows_->AddGP(sample, a);
      continue;
    }
    const float points[] = {kSampleFrom, y, kSampleTo, y};
    // A copy, so that line type k applies to this sample and not to the labels that reuse
    // `attributes`.
    VUNGraphicAttributeSet a = attributes;
    a.SetLineType(k);
    rows_->AddGP(new VUN2DLineGP(points, 2, k < kFirstEditable ? 1 : 4, 0), a);
  }
  viewer_->AddRep(rows_);
}

// Takes line type numbers, both ends included, and covers labels and samples: 9 to 63 becomes
// sub-elements 16 to 125.
void VUNLinetypeToolsFrame::SetRowsEditable(int first, int last, bool editable) {
  if (!rows_) return;
  for (int i = 2 * (first - 1); i <= 2 * last - 1 && i < rows_->GetGPSize(); ++i) {
    // Starts from the attributes in place, so that a sample keeps its line type.
    VUNGraphicAttributeSet a = rows_->GetAttributes(i);
    a.SetColor(editable ? kEditableColor : kFixedColor);
    a.SetFlag(VUNGraphicAttributeSet::kNoEdit, editable ? 0 : 1);
    // Old and new primitive are the same, so only the attributes change.
    rows_->Modify(rows_->GetGP(i), rows_->GetGP(i), &a);
  }
}

void VUNLinetypeToolsFrame::OnLock(VUNCommand*, VUNNotification*, VUNCommandClientData) {
  if (!lock_) return;
  const bool locked = lock_->GetState() == VUNDlgChecked;
  // The table's lock is set before the rows are recoloured to match it.
  VUNSetLockLinetype(locked ? 1 : 0);
  SetRowsEditable(kFirstEditable, kRows, !locked);
  if (viewer_) viewer_->Draw();
}

void VUNLinetypeToolsFrame::SetDisplayContext(VUNVizDisplayContext* context) {
  displayContext_ = context;
  if (viewer_) viewer_->SetDisplayContext(context);
}

// Works on labels only, sub-elements 0, 2, 4 and so on. Each becomes editable, those of line types
// 1 to 8 included, so that a pick can toggle it; hidden line types also get the hidden colour.
HRESULT VUNLinetypeToolsFrame::ShowVisibility() {
  if (!displayContext_ || !rows_) return E_FAIL;
  for (int k = 1; k <= kRows; ++k) {
    const int i = 2 * (k - 1);
    VUNGraphicAttributeSet a = rows_->GetAttributes(i);
    a.SetFlag(VUNGraphicAttributeSet::kNoEdit, 0);
    if (displayContext_->GetLineTypeVisibility(k) == 0) a.SetColor(kHiddenColor);
    rows_->Modify(rows_->GetGP(i), rows_->GetGP(i), &a);
  }
  if (viewer_) viewer_->Draw();
  return S_OK;
}

// A null standard or name is refused before anything is stored. If the viewer has no display
// context the result is E_FAIL too, but the standard and its name are kept by then.
HRESULT VUNLinetypeToolsFrame::SetStandard(VUNLineTypeStandard* standard, const VUNUnicodeString& name) {
  if (!standard || name.IsNull() || !viewer_) return E_FAIL;
  standard_ = standard;
  standardName_ = name;
  SetDisplayContext(viewer_->GetDisplayContext());
  return ShowVisibility();
}

HRESULT VUNLinetypeToolsFrame::SaveToStandard() {
  // Needs an earlier SetStandard, which supplies both the standard and its name.
  if (!standard_ || standardName_.IsNull() || !viewer_) return E_FAIL;
  return VUNSetStandardFromViewer(standard_, standardName_, viewer_);
}

// Sets the flag on the rep as a whole; the attributes of the single rows are not touched.
void VUNLinetypeToolsFrame::FreezeRows() {
  if (!rows_) return;
  VUNGraphicAttributeSet a = rows_->GetGraphicAttributeSet();
  a.SetFlag(VUNGraphicAttributeSet::kNoEdit, 1);
  rows_->SetGraphicAttributeSet(a);
}

// Answers for typed input what OnRow decides for a pick, in the same order: label toggles first,
// then the test for an open panel. A change to one needs the same change in the other. An empty
// result lets the input through.
std::string VUNLinetypeToolsFrame::RowPickRefusal(std::string_view text) const {
  // A label of a standard's page hides or shows its line type, a panel open or not.
  if (standardMode_ && standard_ && displayContext_ && text.starts_with("label:")) return {};
  const char* panel = editorPanel_ ? "LinetypeEditor" : monoPanel_ ? "MonoDimEditor" : nullptr;
  if (!panel) return {};
  return "cannot open line type " + std::string(text.starts_with("label:") ? text.substr(6) : text) +
         ": the panel " + panel + " of line type " + std::to_string(number_) +
         " is open (one panel at a time); press its ok or cancel first";
}

void VUNLinetypeToolsFrame::OnRow(VUNCommand*, VUNNotification*, VUNCommandClientData) {
  const VUNManipulatorData* data = manipulator_ ? manipulator_->GetDataNotification() : nullptr;
  const VUNPickPath* pick = data ? data->GetPickPathUnder() : nullptr;
  if (!pick || !pick->HasSubElement()) return;
  const int s = pick->GetCurrentSubElement();
  // Recorded even if the pick is then ignored because a panel is open.
  picked_ = s;
  if (standardMode_ && standard_ && displayContext_ && s % 2 == 0) {
    // A label of the standards editor's page hides or shows its line type.
    const int k = s / 2 + 1;
    VUNGraphicAttributeSet a = rows_->GetAttributes(s);
    // The label's colour is the state that gets toggled: anything but the fixed or editable colour
    // counts as hidden. Sub-element 4 is the label of line type 3, so showing it again restores
    // the fixed colour.
    const bool shown = a.GetColor() == kFixedColor || a.GetColor() == kEditableColor;
    a.SetColor(shown ? kHiddenColor : (k < kFirstEditable ? kFixedColor : kEditableColor));
    displayContext_->SetLineTypeVisibility(k, shown ? 0 : 1);
    rows_->Modify(rows_->GetGP(s), rows_->GetGP(s), &a);
    viewer_->Draw();
    return;
  }
  // One panel at a time: a pick while one is open is not taken.
  if (editorPanel_ || monoPanel_) return;
  // Label and sample lead to the same line type: sub-elements 16 and 17 both give 9. OnMonoDim
  // reads the number again after this panel is gone.
  number_ = s / 2 + 1;
  auto* panel = new VUNLinetypeEditorPanel(this, "LinetypeEditor", 0x200, number_);
  panel->SetDisplayContext(displayContext_);
  panel->SetVisibility(VUNDlgShown);
  VUNConnect<VUNLinetypeToolsFrame>(this, panel, VUNDlgPushButton::GetPushBActivateNotification(),
                                    &VUNLinetypeToolsFrame::OnMonoDim);
  VUNConnect<VUNLinetypeToolsFrame>(this, panel, VUNDlgDialog::GetDiaOKNotification(),
                                    &VUNLinetypeToolsFrame::OnPanelOK);
  // From here on, further picks are ignored until the reference is empty again.
  editorPanel_.Reset(panel);
}

// Replaces the editor panel with the dash panel for the same line type. Both callbacks are removed
// first, so the outgoing panel cannot reach OnPanelOK, and its destruction is delayed because this
// runs inside its own notification.
void VUNLinetypeToolsFrame::OnMonoDim(VUNCommand*, VUNNotification*, VUNCommandClientData) {
  if (VUNLinetypeEditorPanel* panel = editorPanel_.Get()) {
    RemoveAnalyseNotificationCB(panel, VUNDlgPushButton::GetPushBActivateNotification());
    RemoveAnalyseNotificationCB(panel, VUNDlgDialog::GetDiaOKNotification());
    panel->RequestDelayedDestruction();
  }
  editorPanel_.Reset();
  auto* mono = new VUNMonoDimEditorPanel(this, "MonoDimEditor", 0x200, number_, displayContext_);
  VUNConnect<VUNLinetypeToolsFrame>(this, mono, VUNDlgDialog::GetDiaOKNotification(),
                                    &VUNLinetypeToolsFrame::OnPanelOK);
  mono->SetVisibility(VUNDlgShown);
  monoPanel_.Reset(mono);
  if (viewer_) viewer_->Draw();
}

// Shared by both panels; the redraw lets the samples show the line type as it is now.
void VUNLinetypeToolsFrame::OnPanelOK(VUNCommand* panel, VUNNotification*, VUNCommandClientData) {
  if (viewer_) viewer_->Draw();
  ClosePanel(panel);
}

// Accepts either panel and removes both callbacks, although the dash panel was connected for OK
// only. Afterwards the matching reference is cleared, which allows the next pick to open a panel.
void VUNLinetypeToolsFrame::ClosePanel(VUNCommand* panel) {
  if (!panel) return;
  RemoveAnalyseNotificationCB(panel, VUNDlgPushButton::GetPushBActivateNotification());
  RemoveAnalyseNotificationCB(panel, VUNDlgDialog::GetDiaOKNotification());
  panel->RequestDelayedDestruction();
  if (panel == editorPanel_.Get()) editorPanel_.Reset();
  if (panel == monoPanel_.Get()) monoPanel_.Reset();
}
