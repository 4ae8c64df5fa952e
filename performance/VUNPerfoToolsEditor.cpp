#include "VUNPerfoToolsEditor.h"

#include "VUN2DViewer.h"
#include "VUN3DViewer.h"
#include "VUNApplicationFrame.h"
#include "VUNFrmEditor.h"
#include "VUNGraphicSupport.h"
#include "VUNIUserSettings.h"
#include "VUNKernelSettingGetters.h"
#include "VUNModify.h"
#include "VUNRepositoryFunctions.h"
#include "VUNSettingFrameKit.h"
#include "VUNViewer.h"
#include "VUNVisManager.h"
#include "VUNVizViewer.h"

VUN_IMPLEMENT_CLASS(VUNPerfoToolsEditor, VUNKindImplementation, VUNImplementationAdapter, "VUNNull")

namespace {
// Undo recording on and off, through the document editor's no-engine object.
constexpr int kResumeUndo = 10;
constexpr int kSuspendUndo = -10;
}  // namespace

VUNPerfoToolsEditor::VUNPerfoToolsEditor()
    : VUNToolsEditor("Performances"), snapshot_(ReadSnapshot()), applied_(ReadApplied()) {}

VUNPerfoToolsEditor::~VUNPerfoToolsEditor() = default;

// Holds the accuracies, their modes and the curve count. A setting not read here does not cause a
// rebuild when it changes.
VUNPerfoToolsEditor::Snapshot VUNPerfoToolsEditor::ReadSnapshot() {
  Snapshot s;
  s.proportionnalAccuracy3D = VUNGet3DProportionnalAccuracy();
  s.proportionnalAccuracy2D = VUNGet2DProportionnalAccuracy();
  s.fixedAccuracy3D = VUNGet3DFixedAccuracy();
  s.curveAccuracy3D = VUNGet3DCurveAccuracy();
  s.fixedAccuracy2D = VUNGet2DFixedAccuracy();
  s.accuracyMode3D = VUNGet3DAccuracyMode();
  s.accuracyMode2D = VUNGet2DAccuracyMode();
  s.nbIsopars = VUNGetNbIsopars();
  return s;
}

VUNPerfoToolsEditor::Applied VUNPerfoToolsEditor::ReadApplied() {
  Applied a;
  a.transparency = VUNGetTransparencyMode();
  a.staticLOD = VUNGetStaticLOD();
  a.dynamicLOD = VUNGetDynamicLOD();
  a.staticCull = VUNGetStaticCull();
  a.dynamicCull = VUNGetDynamicCull();
  a.occlusion = VUNGetOcclusionCullingMode();
  a.lightViewer = VUNGetLightViewerMode();
  return a;
}

void VUNPerfoToolsEditor::CreateEditorFrame(VUNDialog* parent) {
  // Without a parent nobody would own the page.
  if (!parent) return;
  SetPage(new VUNPerfoToolsFrame(parent, "VUNPerfoToolsEditor", 0xC0001));
  SetResetPending(false);
}

void VUNPerfoToolsEditor::RefreshEditorFrame(void* argument) {
  // After a reset, and on a reload while the page is edited, the snapshot keeps the
  // tessellation the viewers were last given, so that the commit rebuilds when it changed.
  if (!IsResetPending() && argument != VUNReloadEditorFrameArgument()) {
    snapshot_ = ReadSnapshot();
    applied_ = ReadApplied();
  }
  VUNPerfoToolsFrame* page = GetPage();
  if (!page) return;
  // The rows of VUNPerfoToolsPage.def, in order, each with the kernel's current value.
  page->HoldPreviews();
#define VUN_PAGE_SETTER(Setter, Type, Frame, FrameSetter, Load) page->Setter(Load);
#define VUN_PAGE_IGNORED(Setter, Type, Load) page->Setter(Load);
#include "VUNPerfoToolsPage.def"
  page->ReleasePreviews();
  page->SetVisibility(VUNDlgShown);
  // The locks tell where each value shown now comes from.
  VUNRefreshInfoLocks(page);
}

// If the snapshot holds 1 curve and the reset gives 4, the refresh leaves the 1 in place and the
// next commit sees the difference and rebuilds.
void VUNPerfoToolsEditor::ResetEditorToAdminValues() {
  SetResetPending(true);
  VUNInitializeVisualizationRepository(2, VUNSettingPage::Performance);
}

void VUNPerfoToolsEditor::RollbackEditorValues(void* /*argument*/) {
  VUNRollbackVisualizationRepository();
  SetResetPending(false);
}

void VUNPerfoToolsEditor::ApplyToViewers(const Applied& v, bool onlyDiffering) {
  VUNViewer::InitViewerClassList();
  while (VUNViewer* viewer = VUNViewer::GetNextClassElement()) {
    const bool is2D = VUNSysDynamicCast(VUN2DViewer::MetaObject(), viewer) != nullptr;
    const bool is3D = !is2D && VUNSysDynamicCast(VUN3DViewer::MetaObject(), viewer) != nullptr;
    if (!is2D && !is3D) continue;
    VUNGraphicSupport* support = viewer->GetSupport();
    bool told = false;
    auto tell = [&](bool differs) {
      told = told || differs || !onlyDiffering;
      return differs || !onlyDiffering;
    };
    if (is3D) {
      if (tell(viewer->GetOcclusionCullingMode() != v.occlusion))
        viewer->SetOcclusionCullingMode(v.occlusion);
      if (tell(viewer->GetTransparencyMode() != v.transparency)) viewer->SetTransparencyMode(v.transparency);
    }
    if (tell(viewer->GetStaticLOD() != v.staticLOD || viewer->GetStaticCull() != v.staticCull))
      viewer->SetStaticQuality(v.staticLOD, v.staticCull);
    if (tell(viewer->GetDynamicLOD() != v.dynamicLOD || viewer->GetDynamicCull() != v.dynamicCull))
      viewer->SetDynamicQuality(v.dynamicLOD, v.dynamicCull);
    if (support && tell(support->GetLightViewerMode() != v.lightViewer))
      support->SetLightViewerMode(v.lightViewer);
    if (told) viewer->Draw();
  }
}

void VUNPerfoToolsEditor::CommitEditorValues(void* /*argument*/) {
  VUNApplicationFrame::SetBusyCursor();
  Applied values = ReadApplied();
  const int undo = VUNGetUndoMode();
  // Nothing changed since the load or the last commit, and no reset: the viewers get only
  // what they do not hold yet, so that an OK without input changes nothing in them.
  const bool unchanged = !IsResetPending() && values == applied_ && ReadSnapshot() == snapshot_;
  if (!unchanged || VUNVizViewer::GetSessionDynamicLOD() != values.dynamicLOD ||
      VUNVizViewer::GetSessionDynamicCull() != values.dynamicCull)
    VUNVizViewer::SetSessionDynamicQuality(values.dynamicLOD, values.dynamicCull);

  if (VUNFrmEditor* editor = VUNFrmEditor::GetCurrentEditor()) {
    if (VUNFrmNoEngine* noEngine = editor->GetNoEngine())
      noEngine->ManualCommand(undo ? kResumeUndo : kSuspendUndo);
    editor->UpdateDisplay();
    // Read again: the undo switch and the display update run first.
    values.staticCull = VUNGetStaticCull();
    values.dynamicCull = VUNGetDynamicCull();
    ApplyToViewers(values, unchanged);
  }
  applied_ = values;

  const Snapshot current = ReadSnapshot();
  if (current != snapshot_) {
    // The tessellation changed: every representation is rebuilt.
    VUNModify notification(nullptr, VUNBaseUnknown::ClassId(), 1);
    if (VUNVisManager* manager = VUNVisManager::GetVisManager()) manager->Commit(&notification, nullptr);
    snapshot_ = current;
  }
  SetResetPending(false);
  VUNSaveVisualizationRepository();
}
