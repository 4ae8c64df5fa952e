#include "VUNNavigationToolsEditor.h"

#include "VUN3DViewer.h"
#include "VUN3DViewpoint.h"
#include "VUNApplicationFrame.h"
#include "VUNFlyAndWalkFrame.h"
#include "VUNFrmEditor.h"
#include "VUNGroundPlane.h"
#include "VUNIUserSettings.h"
#include "VUNKernelSettingGetters.h"
#include "VUNRepositoryFunctions.h"
#include "VUNSettingFrameKit.h"
#include "VUNViewer.h"

VUN_IMPLEMENT_CLASS(VUNNavigationToolsEditor, VUNKindImplementation, VUNImplementationAdapter, "VUNNull")

VUNNavigationToolsEditor::VUNNavigationToolsEditor()
    : VUNToolsEditor("Navigation"), gravity_(VUNGetGravity()), gravityAxis_(VUNGetGravityAxis()) {}

VUNNavigationToolsEditor::~VUNNavigationToolsEditor() = default;

void VUNNavigationToolsEditor::CreateEditorFrame(VUNDialog* parent) {
  SetResetPending(false);
  // The speed commands follow the stored speed mode from the dialog's opening on, so that a
  // Cancel or an OK that changes nothing has nothing to switch.
  VUNFlyAndWalkFrame::UpdateSpeedCommands(VUNGetFlySpeedMode());
  // Without a parent nobody would own the page.
  if (!parent) return;
  SetPage(new VUNNavigationToolsFrame(parent, "VUNNavigationToolsEditor", 0xC0001));
}

void VUNNavigationToolsEditor::RefreshEditorFrame(void* argument) {
  // A reload while the page is edited keeps the snapshot: the commit pushes what changed.
  if (argument != VUNReloadEditorFrameArgument()) {
    gravity_ = VUNGetGravity();
    gravityAxis_ = VUNGetGravityAxis();
  }
  VUNNavigationToolsFrame* page = GetPage();
  if (!page) return;
    // The rows of VUNNavigationToolsPage.def, in order, each with the kernel's current value.
#define VUN_PAGE_SETTER(Setter, Type, Frame, FrameSetter, Load) page->Setter(Load);
#include "VUNNavigationToolsPage.def"
  // The locks tell where each value shown now comes from.
  VUNRefreshInfoLocks(page);
}

void VUNNavigationToolsEditor::ResetEditorToAdminValues() {
  SetResetPending(true);
  VUNInitializeVisualizationRepository(2, VUNSettingPage::Navigation);
  VUNFlyAndWalkFrame::UpdateSpeedCommands(VUNGetFlySpeedMode());
}

void VUNNavigationToolsEditor::RollbackEditorValues(void* /*argument*/) {
  VUNRollbackVisualizationRepository();
  // The mode is read after the rollback, so the commands follow the restored value and not the
  // abandoned one.
  VUNFlyAndWalkFrame::UpdateSpeedCommands(VUNGetFlySpeedMode());
}

// Restarts the viewer list before walking it, and stops at the first null element. Gravity goes to
// the main viewpoint but the ground to the viewer, so a 3D viewer without a main viewpoint can
// still receive its ground.
void VUNNavigationToolsEditor::ApplyToViewers(int gravity, int axis, bool pushGravity, bool pushGround) {
  const VUNGroundPlane ground = VUNGroundOfGravityAxis(axis);
  VUNViewer::InitViewerClassList();
  while (VUNViewer* viewer = VUNViewer::GetNextClassElement()) {
    auto* viewer3D = VUNSysDynamicCast<VUN3DViewer>(VUN3DViewer::MetaObject(), viewer);
    if (!viewer3D) continue;
    if (pushGravity)
      if (VUN3DViewpoint* viewpoint = viewer3D->GetMain3DViewpoint()) viewpoint->SetGravity(gravity);
    if (pushGround) viewer3D->SetGround(ground.first, ground.second);
  }
}

void VUNNavigationToolsEditor::CommitEditorValues(void* /*argument*/) {
  VUNApplicationFrame::SetBusyCursor();
  const int gravity = VUNGetGravity();
  const int axis = VUNGetGravityAxis();
  // With a snapshot of gravity 1 and axis 0, current values of 1 and 2 push only the ground,
  // unless a reset is pending.
  const bool pushGravity = IsResetPending() || gravity != gravity_;
  const bool pushGround = IsResetPending() || axis != gravityAxis_;
  if (pushGravity || pushGround) {
    if (VUNFrmEditor* editor = VUNFrmEditor::GetCurrentEditor()) {
      editor->UpdateDisplay();
      ApplyToViewers(gravity, axis, pushGravity, pushGround);
    }
  }
  // Saving and renewing the snapshot happen even when there is no current editor and the viewers
  // were skipped.
  VUNSaveVisualizationRepository();
  gravity_ = gravity;
  gravityAxis_ = axis;
  SetResetPending(false);
}
