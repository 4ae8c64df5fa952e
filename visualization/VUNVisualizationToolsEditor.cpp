/*
 * Runs the Visualization settings page and carries its committed values to the open viewers. A
 * snapshot of the kernel's settings serves as the baseline: it is taken at construction and again
 * on an ordinary refresh, which also fills the page and its preview. The commit reads the settings
 * afresh, compares them with that baseline, pushes the groups that differ, saves, and makes the
 * fresh values the next baseline. A pending reset forces the push whatever the comparison says.
 */
#include "VUNVisualizationToolsEditor.h"

#include "VUN2DViewer.h"
#include "VUN3DViewer.h"
#include "VUNApplicationFrame.h"
#include "VUNColorMap.h"
#include "VUNEnv.h"
#include "VUNFrmEditor.h"
#include "VUNFrmLayout.h"
#include "VUNFrmWindow.h"
#include "VUNFullSceneAntiAliasing.h"
#include "VUNGraphicSupport.h"
#include "VUNIHideShow.h"
#include "VUNIUserSettings.h"
#include "VUNKernelSettingGetters.h"
#include "VUNMetaClass.h"
#include "VUNRef.h"
#include "VUNRepositoryFunctions.h"
#include "VUNSettingFrameKit.h"
#include "VUNViewer.h"

VUN_IMPLEMENT_CLASS(VUNVisualizationToolsEditor, VUNKindImplementation, VUNImplementationAdapter, "VUNNull")

namespace {
// Maps a stored component of 0 to 255 onto the 0 to 1 scale the viewers take: 51 becomes 0.2. The
// divisor is a double because an integer division would give 0 for everything below 255.
float Unit(unsigned int component) {
  return static_cast<float>(component / 255.0);
}

using ColorGetter = void (*)(unsigned int&, unsigned int&, unsigned int&);
// Gathers the getter's three outputs into one array, so that the commit can compare a whole colour
// with a single !=.
std::array<unsigned int, 3> Read(ColorGetter getter) {
  std::array<unsigned int, 3> c{};
  getter(c[0], c[1], c[2]);
  return c;
}

// Whether the viewer shows the show space, as its hide/show interface answers; a viewer
// without that interface does not.
bool ShowsShowSpace(VUNViewer& viewer) {
  VUNRef<VUNIHideShow> hideShow;
  if (FAILED(viewer.QueryInterface(IID_VUNIHideShow, hideShow.out())) || !hideShow) return false;
  return hideShow->IsNoShowSpace() == 0;
}

// The variable under which the commit also pushes the no-show background.
constexpr const char* kNoShowVariable = "VUN_Vis_Dev_R201";
}  // namespace

// Taking the baseline here means that a commit arriving before any refresh still has real values
// to compare with.
VUNVisualizationToolsEditor::VUNVisualizationToolsEditor()
    : VUNToolsEditor("Visualization"), snapshot_(ReadSnapshot()) {}

VUNVisualizationToolsEditor::~VUNVisualizationToolsEditor() = default;

VUNVisualizationToolsEditor::Snapshot VUNVisualizationToolsEditor::ReadSnapshot() {
  Snapshot s;
  s.colorBackgroundMode = VUNGetColorBackgroundMode();
  s.borderEdgesMode = VUNGetBorderEdgesMode();
  s.displayCurrentScale = VUNGetDisplayCurrentScale();
  s.preselectedLineType = static_cast<unsigned int>(VUNGetPreselectedElement());
  s.antiAliasingMode = VUNGetAntiAliasingMode();
  s.allZBufferElementMode = VUNGetAllZBufferElementMode();
  s.borderEdgesThickness = VUNGetBorderEdgesThickness();
  s.background = Read(&VUNGetBackgroundRGB);
  s.noShowBackground = Read(&VUNGetNoShowBackgroundRGB);
  s.borderEdges = Read(&VUNGetBorderEdgesRGB);
  s.sharpSmoothEdgesRatio = VUNGetSharpeSmoothEdgesRatio();
  s.selectedElement = Read(&VUNGetSelectedElementRGB);
  s.selectedEdge = Read(&VUNGetSelectedEdgeRGB);
  s.underIntensified = Read(&VUNGetUnderIntensifiedRGB);
  s.updateNeeded = Read(&VUNGetUpdateNeededRGB);
  s.handles = Read(&VUNGetHandlesRGB);
  s.fullSceneAntiAliasingMode = static_cast<unsigned int>(VUNGetFullSceneAntiAliasingMode());
  s.stereoMode = VUNGetStereoMode();
  s.preselectedElement = Read(&VUNGetPreselectedElementRGB);
  s.antiAliasingOffset = VUNGetAntiAliasingOffset();
  s.opaqueFaces = VUNGetOpaqueFaces();
  return s;
}

void VUNVisualizationToolsEditor::CreateEditorFrame(VUNDialog* parent) {
  SetResetPending(false);
  // Without a parent nobody would own the page.
  if (!parent) return;
  SetPage(new VUNVisualizationToolsFrame(parent, "VUNVisualizationToolsEditor", 0xC0001));
}

void VUNVisualizationToolsEditor::RefreshEditorFrame(void* argument) {
  // A reload while the page is edited keeps the snapshot: the commit pushes what changed.
  if (argument != VUNReloadEditorFrameArgument()) {
    const int opaqueFaces = snapshot_.opaqueFaces;
    snapshot_ = ReadSnapshot();
    snapshot_.opaqueFaces = opaqueFaces;
  }
  VUNVisualizationToolsFrame* page = GetPage();
  if (!page) return;
  // The rows of VUNVisualizationToolsPage.def, in order, each with the value just read.
  Snapshot now = argument == VUNReloadEditorFrameArgument() ? ReadSnapshot() : snapshot_;
  // The snapshot keeps the opaque faces the viewers were given; the page shows the store's.
  now.opaqueFaces = VUNGetOpaqueFaces();
  const Snapshot& s = now;
// Each row of the included list expands to one setter call on the page, and its Value must be the
// name of a Snapshot member. A setting added there therefore also needs its member and a line in
// ReadSnapshot, or the page would show a value that was not read.
#define VUN_PAGE_SETTER(Setter, Type, Frame, FrameSetter, Value) page->Setter(s.Value);
#define VUN_PAGE_COLOR(Setter, Frame, Value) page->Setter(s.Value[0], s.Value[1], s.Value[2]);
#define VUN_PAGE_IGNORED(Setter, Type, Value) page->Setter(s.Value);
#define VUN_PAGE_RELOAD(Setter, Value) page->Setter(s.Value);
#include "VUNVisualizationToolsPage.def"
  // The preview's colours are the kernel's, read into the snapshot just now: the silent
  // setters above wrote nothing.
  VUNColorsFrame::PreviewColors preview;
  preview.graduated = s.colorBackgroundMode;
  preview.background = s.background;
  preview.selectedElement = s.selectedElement;
  preview.underIntensified = s.underIntensified;
  preview.updateNeeded = s.updateNeeded;
  preview.handles = s.handles;
  preview.preselectedElement = s.preselectedElement;
  preview.preselectedLineType = s.preselectedLineType;
  page->UpdateColorsPreview(preview);
  // The locks tell where each value shown now comes from.
  VUNRefreshInfoLocks(page);
}

void VUNVisualizationToolsEditor::ResetEditorToAdminValues() {
  // The flag outlives a refresh between the reset and the commit. Such a refresh can take the
  // reset values as the new baseline, after which the comparison would find no difference; the
  // flag still makes the commit push.
  SetResetPending(true);
  VUNInitializeVisualizationRepository(2, VUNSettingPage::Visualization);
}

void VUNVisualizationToolsEditor::RollbackEditorValues(void* /*argument*/) {
  VUNRollbackVisualizationRepository();
}

void VUNVisualizationToolsEditor::PushColors(const Snapshot& values) {
  struct Entry {
    int index;
    const RGB& color;
  };
  // The entries refer to the caller's colours without copying them, so the table must not outlive
  // this call.
  const Entry entries[] = {
      {VUNColorMap::kSelectedElement, values.selectedElement},
      {VUNColorMap::kSelectedEdge, values.selectedEdge},
      {VUNColorMap::kUnderIntensified, values.underIntensified},
      {VUNColorMap::kHandles, values.handles},
      {VUNColorMap::kUpdateNeeded, values.updateNeeded},
  };
  // Restarts the walk over the viewers, which GetNextClassElement then advances until it returns
  // null.
  VUNViewer::InitViewerClassList();
  while (VUNViewer* viewer = VUNViewer::GetNextClassElement()) {
    const VUNMetaClass* record = viewer->GetMetaObject();
    // Viewers of other kinds are passed over entirely, for the anti-aliasing mode as well as the
    // colours.
    if (!record->IsAKindOf(VUN2DViewer::MetaObject()) && !record->IsAKindOf(VUN3DViewer::MetaObject()))
      continue;
    // A viewer without a colour map loses just the colours; its anti-aliasing mode is still set
    // below.
    if (VUNColorMap* map = viewer->GetVUNColormap())
      for (const Entry& e : entries)
        map->SetColor(e.index, Unit(e.color[0]), Unit(e.color[1]), Unit(e.color[2]));
    viewer->SetAntiAliasingMode(values.antiAliasingMode);
  }
}

// Goes through the windows of the current layout, unlike PushColors, which walks the viewers,
// because the background is set on the window itself. Without a layout nothing is pushed.
void VUNVisualizationToolsEditor::PushBackgrounds(const Snapshot& values) {
  VUNFrmLayout* layout = VUNFrmLayout::GetCurrentLayout();
  if (!layout) return;
  // The variable counts as set as soon as it exists, whatever its value.
  const bool noShow = VUNGetEnv(kNoShowVariable) != nullptr;
  const RGB& bg = values.background;
  const RGB& noShowBg = values.noShowBackground;
  for (VUNFrmWindow* window : layout->GetWindowList(0, 0)) {
    if (!window) continue;
    // Set before the viewer is looked up, so that a window without one still gets its background.
    window->SetBackgroundColor(Unit(bg[0]), Unit(bg[1]), Unit(bg[2]));
    VUNViewer* viewer = window->GetViewer();
    if (!viewer) continue;
    // The stored mode is not itself a sample count; it is converted before it reaches the graphic
    // support.
    if (VUNGraphicSupport* support = viewer->GetSupport())
      support->SetNbJitteringSamples(
          VUNJitteringSamplesOfStored(static_cast<int>(values.fullSceneAntiAliasingMode)));
    if (noShow && ShowsShowSpace(*viewer))
      viewer->SetNoShowBackgroundColor(Unit(noShowBg[0]), Unit(noShowBg[1]), Unit(noShowBg[2]), 0);
  }
}

void VUNVisualizationToolsEditor::CommitEditorValues(void* /*argument*/) {
  VUNApplicationFrame::SetBusyCursor();
  // Read once, ahead of the pushes, so that the values compared, pushed and kept as the next
  // baseline are the same.
  Snapshot now = ReadSnapshot();
  const Snapshot& was = snapshot_;
  const bool all = IsResetPending();
  // The full scene anti-aliasing mode belongs to this group because PushBackgrounds is where the
  // sample count is set.
  const bool backgrounds = all || now.background != was.background ||
                           now.noShowBackground != was.noShowBackground ||
                           now.colorBackgroundMode != was.colorBackgroundMode ||
                           now.fullSceneAntiAliasingMode != was.fullSceneAntiAliasingMode;
  const bool edges = all || now.borderEdges != was.borderEdges ||
                     now.borderEdgesMode != was.borderEdgesMode ||
                     now.borderEdgesThickness != was.borderEdgesThickness ||
                     now.sharpSmoothEdgesRatio != was.sharpSmoothEdgesRatio;
  // The display current scale, stereo, opaque faces and the preselected line type take no
  // part: they reach the viewers elsewhere, or not from here.
  const bool changed = backgrounds || edges || now.selectedElement != was.selectedElement ||
                       now.selectedEdge != was.selectedEdge || now.underIntensified != was.underIntensified ||
                       now.updateNeeded != was.updateNeeded || now.handles != was.handles ||
                       now.antiAliasingMode != was.antiAliasingMode ||
                       now.antiAliasingOffset != was.antiAliasingOffset ||
                       now.allZBufferElementMode != was.allZBufferElementMode;
  // Changing just the border thickness, say from 1 to 2, makes edges and changed true but leaves
  // backgrounds false: the colours are pushed and the viewers redrawn, while PushBackgrounds is
  // skipped.
  if (changed) {
    // Without a current editor the display update and the colours are skipped, yet the backgrounds
    // and edges below still go out.
    if (VUNFrmEditor* editor = VUNFrmEditor::GetCurrentEditor()) {
      editor->UpdateDisplay();
      PushColors(now);
    }
    if (backgrounds) PushBackgrounds(now);
    // No edge value is handed over here; the viewers are simply redrawn.
    if (edges) {
      VUNViewer::InitViewerClassList();
      while (VUNViewer* viewer = VUNViewer::GetNextClassElement()) viewer->Draw();
    }
  }
  // Saved even when nothing was pushed, since settings left out of the comparison may have changed
  // too.
  VUNSaveVisualizationRepository();
  snapshot_ = now;
  // Cleared last, after the flag has been used; left set, it would make the next commit push
  // everything again.
  SetResetPending(false);
}
