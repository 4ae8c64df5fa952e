// The Visualization options editor, reached as the host reaches it (its factory, the
// user-settings interface) over the real page, frames, toolkit, controller and store: the
// load, a commit that pushes exactly what changed since the snapshot, a reset that makes the
// next commit push everything, rollback and the title.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "VUN2DCustomRep.h"
#include "VUN2DViewer.h"
#include "VUNChangeJournal.h"
#include "VUNColorMap.h"
#include "VUNComboColor.h"
#include "VUNComboWeight.h"
#include "VUNComponentModel.h"
#include "VUNDialog.h"
#include "VUNDlgDialog.h"
#include "VUNEditorTestSupport.h"
#include "VUNEnv.h"
#include "VUNEventLoop.h"
#include "VUNFrmEditor.h"
#include "VUNFrmLayout.h"
#include "VUNFrmWindow.h"
#include "VUNGraphicSupport.h"
#include "VUNIGenericFactory.h"
#include "VUNIUserSettings.h"
#include "VUNIVizVisualizationSettingAtt.h"
#include "VUNMsgCatalog.h"
#include "VUNOptionsDialog.h"
#include "VUNSession.h"
#include "VUNSettingStore.h"
#include "VUNUserSettingsManager.h"
#include "VUNViewer.h"

namespace {
namespace fs = std::filesystem;
using RGB = std::array<unsigned int, 3>;

// A folder removed with everything in it.
struct TempFolder {
  fs::path path;
  TempFolder() {
    std::string pattern = (fs::temp_directory_path() / "vun-viz-XXXXXX").string();
    // mkdtemp replaces the six X's inside the buffer itself and returns that same buffer, so the
    // pattern must be a writable string, and path takes its copy before the string dies at the end
    // of the constructor.
    path = ::mkdtemp(pattern.data());
  }
  ~TempFolder() { fs::remove_all(path); }
};

// The administrator's background, different from the built-in default.
constexpr RGB kAdminBackground{70, 80, 90};

// Most tests change settings through the controller or a widget, commit through the editor, and
// then read what reached the windows from the session's journal. The order of the data members
// matters: admin_ comes before session_, so the folder is filled before the session is built from
// it and removed only after the session is gone.
class VisualizationToolsEditorTest : public ::testing::Test {
 protected:
  // Options() runs in the initialiser list, so the administrator's file is already on disk when
  // the session is constructed.
  VisualizationToolsEditorTest() : session_(Options(admin_)) {
    VUNInstantiateComponent("VUNVizVisualizationSettingCtrl", IID_VUNIVizVisualizationSettingAtt,
                            core_.out());
    dialog_ = std::make_unique<VUNDlgDialog>(nullptr, "OptionsDialog", 0);
    dialog_->SetVisibility(VUNDlgShown);
  }
  // The editor goes first because its page lives in the dialog. The pending events are then run in
  // the destructor's body, while the session is still alive, since members are destroyed only
  // after the body ends.
  ~VisualizationToolsEditorTest() override {
    editor_.reset();
    dialog_.reset();
    VUNEventLoop::ProcessPending();
  }
  // Static because it runs before the session member exists.
  static VUNSessionOptions Options(const TempFolder& admin) {
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // options are handed to the session.
    std::ofstream(admin.path / "Visualization.toml") << "BackgroundRGB = [70, 80, 90]\n";
    VUNSessionOptions o;
    o.adminDirs = {admin.path};
    return o;
  }

  static VUNRef<VUNIUserSettings> NewEditor() { return VUNNewOptionsEditor("VUNVisualizationToolsEditor"); }
  // The editor with its page built and loaded, as the dialog opens it; the journal then
  // holds only what follows.
  VUNIUserSettings* Open() {
    // A further call in the same test replaces the editor but builds its page in the same dialog.
    editor_ = NewEditor();
    if (!editor_) return nullptr;
    editor_->CreateEditorFrame(dialog_.get());
    editor_->RefreshEditorFrame(nullptr);
    // Cleared last, so that nothing journalled while the page was built and loaded is counted as
    // the work of a commit.
    session_.Journal().Clear();
    return editor_.get();
  }
  VUNDialog* Page() const { return dialog_->FindChild("VUNVisualizationToolsEditor"); }
  template <class T>
  T* Widget(const char* key) const {
    // Gives null when the page is not built, the key is unknown or the widget has another type.
    // Most tests use the result unchecked, so a renamed key ends in a crash and not in a failed
    // expectation.
    return Page() ? dynamic_cast<T*>(Page()->FindDescendant(key)) : nullptr;
  }

  VUNIVizVisualizationSettingAtt* Core() { return core_.get(); }
  // Window 1 shows the navigation 3D viewer, window 2 the navigation 2D one.
  VUNFrmWindow* Window(int i) { return session_.Layout().GetWindowList(0, 0)[i]; }
  VUNViewer* Viewer(int i) { return Window(i)->GetViewer(); }
  // The journal's lines about the session's windows and their viewers (not the page's previews).
  std::vector<std::string> WindowChanges() {
    // The prefixes end in a space, so "viewer 1 " does not take in a viewer 10, and a preview with
    // another number is left out.
    std::vector<std::string> lines;
    for (const std::string& line : session_.Journal().Lines())
      if (line.starts_with("window ") || line.starts_with("viewer 1 ") || line.starts_with("viewer 2 "))
        lines.push_back(line);
    return lines;
  }
  // Counts lines that contain the part, not occurrences: a line holding it twice adds one.
  int Count(const std::string& part) {
    int n = 0;
    for (const std::string& line : WindowChanges()) n += line.find(part) != std::string::npos ? 1 : 0;
    return n;
  }
  // The file a commit saves to, in the first user folder. The administrator's file has the same
  // name but lies in another folder, so the two are not confused.
  fs::path SettingsFile() { return session_.Store().Config().userDirs.front() / "Visualization.toml"; }
  static std::string Slurp(const fs::path& p) {
    // A missing file reads as an empty string, so a search in it fails the expectation and does
    // not throw.
    std::ifstream in(p);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }

  TempFolder admin_;
  VUNSession session_;
  VUNRef<VUNIVizVisualizationSettingAtt> core_;
  std::unique_ptr<VUNDlgDialog> dialog_;
  VUNRef<VUNIUserSettings> editor_;
};

TEST_F(VisualizationToolsEditorTest, RefreshLoadsTheStoredValuesAndThePreview) {
  // The colours use different digits throughout, so a value loaded into the wrong slot shows up in
  // the comparisons below.
  Core()->SetSelectedElementRGB(1, 2, 3);
  Core()->SetBorderEdgesThickness(4);
  Core()->SetFullSceneAntiAliasingMode(4);
  Core()->SetColorBackgroundMode(0);
  Core()->SetUnderIntensifiedRGB(4, 5, 6);
  Core()->SetUpdateNeededRGB(7, 8, 9);
  Core()->SetHandlesRGB(11, 12, 13);
  Core()->SetPreselectedElementRGB(14, 15, 16);
  Core()->SetPreselectedElementLinetype(5);
  ASSERT_TRUE(Open());
  RGB shown{};
  // The combos speak in integers from 0 to 255, the colour map in floats from 0 to 1: the red 1
  // set above is expected as 1 / 255 in the preview.
  Widget<VUNComboColor>("ColorSelectedElement")->GetSelectedColor(&shown[0], &shown[1], &shown[2]);
  EXPECT_EQ(shown, (RGB{1, 2, 3}));
  Widget<VUNComboColor>("ColorBackground")->GetSelectedColor(&shown[0], &shown[1], &shown[2]);
  EXPECT_EQ(shown, kAdminBackground);
  EXPECT_EQ(Widget<VUNComboWeight>("BorderEdgesThickness")->GetSelect(), 4);
  auto* preview = Widget<VUNViewer>("Preview");
  ASSERT_NE(preview, nullptr);
  EXPECT_EQ(preview->GetVUNColormap()->GetColor(VUNColorMap::kSelectedElement),
            (std::array<float, 3>{1 / 255.f, 2 / 255.f, 3 / 255.f}));
  // Every colour the preview draws with comes from the load.
  const std::array<float, 3> background{kAdminBackground[0] / 255.f, kAdminBackground[1] / 255.f,
                                        kAdminBackground[2] / 255.f};
  EXPECT_EQ(preview->GetVUNColormap()->GetColor(VUNColorMap::kBackground), background);
  EXPECT_EQ(preview->GetVUNColormap()->GetColor(VUNColorMap::kUnderIntensified),
            (std::array<float, 3>{4 / 255.f, 5 / 255.f, 6 / 255.f}));
  auto* viewer2D = dynamic_cast<VUN2DViewer*>(preview);
  ASSERT_NE(viewer2D, nullptr);
  EXPECT_EQ(viewer2D->GetBackgroundColor(), background);
  // Follows from the background mode 0 stored before the page was opened.
  EXPECT_EQ(viewer2D->GetGraduatedBackground(), 0);
  // The representations: selected box, preselected face, low-lighted box, update-needed box,
  // handles.
  const std::vector<VUN2DCustomRep*>& reps = viewer2D->GetReps();
  // An assertion and not an expectation, because the lines below index the list up to 4.
  ASSERT_EQ(reps.size(), 5u);
  EXPECT_EQ(reps[1]->GetColorRGBA(), (std::array<int, 4>{14, 15, 16, 255}));
  EXPECT_EQ(reps[1]->GetLineType(), 5u);
  EXPECT_EQ(reps[3]->GetColorRGBA(), (std::array<int, 4>{7, 8, 9, 255}));
  EXPECT_EQ(reps[4]->GetColorRGBA(), (std::array<int, 4>{11, 12, 13, 255}));
  // The load writes the full-scene mode back unchanged.
  int stored = 0;
  Core()->GetFullSceneAntiAliasingMode(stored);
  EXPECT_EQ(stored, 4);
}

TEST_F(VisualizationToolsEditorTest, ACommitWithoutChangeTouchesNoViewerAndOnlySaves) {
  VUNIUserSettings* editor = Open();
  ASSERT_TRUE(editor);
  // Stereo, opaque faces, the scale display and the preselected line type are no change
  // for the viewers: they are saved and nothing else.
  Core()->SetStereoMode(1);
  Core()->SetOpaqueFaces(1);
  Core()->SetPreselectedElementLinetype(9);
  // Emptied here so that the log can only hold calls made by the commit.
  session_.Editor().ClearCallLog();
  editor->CommitEditorValues(nullptr);
  EXPECT_EQ(WindowChanges(), std::vector<std::string>{});
  EXPECT_TRUE(session_.Editor().GetCallLog().empty());
  // Proves that the commit did run: the integer 1 given to the setter is written to the file as
  // true.
  EXPECT_NE(Slurp(SettingsFile()).find("StereoMode = true"), std::string::npos) << Slurp(SettingsFile());
}

TEST_F(VisualizationToolsEditorTest, OnlyTheBorderEdgesThicknessRecoloursAndRedrawsButLeavesTheWindows) {
  VUNIUserSettings* editor = Open();
  ASSERT_TRUE(editor);
  Core()->SetBorderEdgesMode(1);
  // The mode was switched on through the controller and not by the page's own widget, so the combo
  // is made sensitive by hand before the user's choice is simulated.
  Widget<VUNDialog>("BorderEdgesThickness")->SetSensitivity(VUNDlgSensitive);
  ASSERT_TRUE(Widget<VUNComboWeight>("BorderEdgesThickness")->UserSelectValue(6));
  Core()->SetBorderEdgesMode(0);  // only the thickness differs from the snapshot
  session_.Journal().Clear();
  editor->CommitEditorValues(nullptr);
  for (int viewer : {1, 2}) {
    SCOPED_TRACE(viewer);
    const std::string name = "viewer " + std::to_string(viewer) + " ";
    // The colours are pushed as a block: one changed thickness still gives five colour lines for
    // each viewer, followed by a single redraw.
    EXPECT_EQ(Count(name + "(" + (viewer == 1 ? "3D" : "2D") + " with navigation): colour 2"), 5);
    EXPECT_EQ(Count(name + "(" + (viewer == 1 ? "3D" : "2D") + " with navigation): redraw"), 1);
  }
  EXPECT_EQ(Count("window "), 0);
  EXPECT_EQ(Count("jittering"), 0);
  // One display update for the whole commit, not one for each of the two viewers.
  EXPECT_EQ(session_.Editor().GetUpdateDisplayCount(), 1);
  EXPECT_NE(Slurp(SettingsFile()).find("BorderEdgesThickness = 6"), std::string::npos);
}

TEST_F(VisualizationToolsEditorTest, ACommitAfterAResetPushesEverythingEvenUnchanged) {
  VUNIUserSettings* editor = Open();
  ASSERT_TRUE(editor);
  // The stored values already equal the administrator's, so comparing with the snapshot would find
  // nothing to push. Only the memory of the reset can cause the lines counted below.
  editor->ResetEditorToAdminValues();
  editor->CommitEditorValues(nullptr);
  EXPECT_EQ(Count("colour 2"), 10);  // five entries, two viewers
  EXPECT_EQ(Count("window 1: background"), 1);
  EXPECT_EQ(Count("window 2: background"), 1);
  EXPECT_EQ(Count("jittering samples"), 2);
  EXPECT_EQ(Count("redraw"), 2);
  EXPECT_EQ(Window(1)->GetBackgroundColor(), (std::array<float, 3>{70 / 255.f, 80 / 255.f, 90 / 255.f}));
  // The reset is spent: the next commit without change pushes nothing.
  session_.Journal().Clear();
  editor->CommitEditorValues(nullptr);
  EXPECT_EQ(WindowChanges(), std::vector<std::string>{});
}

TEST_F(VisualizationToolsEditorTest, ResetGivesTheAdministratorsColoursAndTheRefreshShowsThem) {
  VUNIUserSettings* editor = Open();
  ASSERT_TRUE(editor);
  // Differs from the administrator's 70, 80, 90, so the reset has something to undo.
  ASSERT_TRUE(Widget<VUNComboColor>("ColorBackground")->UserSelectColor(1, 1, 1));
  Core()->SetStaticLOD(9.0f);  // a setting of another page
  editor->ResetEditorToAdminValues();
  // The stored value and the shown one are checked apart: the reset works on the settings, and the
  // page is brought up to date by this refresh.
  editor->RefreshEditorFrame(nullptr);
  RGB stored{}, shown{};
  Core()->GetBackgroundRGB(stored[0], stored[1], stored[2]);
  Widget<VUNComboColor>("ColorBackground")->GetSelectedColor(&shown[0], &shown[1], &shown[2]);
  EXPECT_EQ(stored, kAdminBackground);
  EXPECT_EQ(shown, kAdminBackground);
  float lod = 0;
  Core()->GetStaticLOD(lod);
  // The reset covers only the settings of this page, so the 9 written for another one survives it.
  EXPECT_FLOAT_EQ(lod, 9.0f);
}

// A stored full-scene mode and the jittering samples it gives every window's viewer.
struct SamplesCase {
  int stored;
  int samples;
};

TEST_F(VisualizationToolsEditorTest, TheFullSceneModeGivesTheJitteringSamplesOfEveryWindowsViewer) {
  // Mode 6 and above cannot be stored (the store keeps 0 to 5): they never reach the commit.
  const SamplesCase cases[] = {{3, 4}, {5, 16}, {2, 2}, {1, 1}, {0, 0}, {4, 8}};
  VUNIUserSettings* editor = Open();
  ASSERT_TRUE(editor);
  // One editor serves all the cases. Each mode differs from the one before it, so every commit has
  // a change to push; two equal modes in a row would prove nothing.
  for (const SamplesCase& c : cases) {
    SCOPED_TRACE(c.stored);
    ASSERT_EQ(Core()->SetFullSceneAntiAliasingMode(c.stored), S_OK);
    editor->CommitEditorValues(nullptr);
    for (int window : {1, 2}) EXPECT_EQ(Viewer(window)->GetSupport()->GetNbJitteringSamples(), c.samples);
  }
}

TEST_F(VisualizationToolsEditorTest, TheNoShowBackgroundReachesAViewerOnlyWithTheDevelopmentVariable) {
  for (bool set : {false, true}) {
    SCOPED_TRACE(set);
    // Set before the editor is opened and kept until the end of the pass, so it covers both the
    // load and the commit.
    VUNScopedEnv variable("VUN_Vis_Dev_R201", set ? std::optional<std::string>("1") : std::nullopt);
    VUNIUserSettings* editor = Open();
    ASSERT_TRUE(editor);
    // The two passes use different reds, so the second is a change against what the first one
    // saved. 51 is chosen for the pass that is pushed because 51 / 255 is exactly 0.2.
    Core()->SetNoShowBackgroundRGB(set ? 51 : 102, 0, 0);
    editor->CommitEditorValues(nullptr);
    // Only the 3D viewer shows a show space.
    EXPECT_EQ(Count("viewer 1 (3D with navigation): no-show background"), set ? 1 : 0);
    EXPECT_EQ(Count("viewer 2 (2D with navigation): no-show background"), 0);
    if (set) {
      EXPECT_FLOAT_EQ(Viewer(1)->GetNoShowBackgroundColor()[0], 0.2f);
    }
  }
}

TEST_F(VisualizationToolsEditorTest,
       WithoutADocumentEditorTheColoursAreSkippedButTheWindowsAndTheSaveAreNot) {
  VUNIUserSettings* editor = Open();
  ASSERT_TRUE(editor);
  Core()->SetBackgroundRGB(10, 20, 30);
  Core()->SetSelectedElementRGB(1, 1, 1);
  // Returns the editor it replaces, which is put back right after the commit so that the rest of
  // the test and the teardown find the session as it was.
  VUNFrmEditor* previous = VUNFrmEditor::SetCurrentEditor(nullptr);
  editor->CommitEditorValues(nullptr);
  VUNFrmEditor::SetCurrentEditor(previous);
  EXPECT_EQ(Count("colour 2"), 0);
  // The journal prints the channels as fractions with three decimals: 10 / 255 is 0.039, 20 / 255
  // is 0.078 and 30 / 255 is 0.118.
  EXPECT_EQ(Count("window 1: background 0.039 0.078 0.118"), 1);
  EXPECT_NE(Slurp(SettingsFile()).find("BackgroundRGB"), std::string::npos);
}

TEST_F(VisualizationToolsEditorTest, RollbackReturnsTheRepositoryAndLeavesTheViewersAlone) {
  VUNIUserSettings* editor = Open();
  ASSERT_TRUE(editor);
  // The choice goes into the settings at once, before any commit, which is what the rollback has
  // to take back.
  ASSERT_TRUE(Widget<VUNComboColor>("ColorBackground")->UserSelectColor(1, 2, 3));
  session_.Journal().Clear();
  editor->RollbackEditorValues(nullptr);
  RGB stored{};
  Core()->GetBackgroundRGB(stored[0], stored[1], stored[2]);
  EXPECT_EQ(stored, kAdminBackground);
  EXPECT_EQ(WindowChanges(), std::vector<std::string>{});
  // Neither the choice nor the rollback saves: the user's file appears only with a commit.
  EXPECT_FALSE(fs::exists(SettingsFile()));
}

TEST_F(VisualizationToolsEditorTest, TheTitleComesFromTheEditorsCatalogueElseTheFallback) {
  TempFolder empty;
  for (const std::string& folder : {std::string(VUN_SOURCE_DIR "/resources/msg"), empty.path.string()}) {
    SCOPED_TRACE(folder);
    const std::string previous = VUNMsgCatalog::SetResourceFolder(folder);
    // The editor is created after the folder is switched, so its title is looked up in the folder
    // under test.
    auto editor = NewEditor();
    ASSERT_TRUE(editor);
    // Both folders give the same title. The last argument is the text of last resort, and its
    // absence shows that the editor's own fallback answered first.
    EXPECT_EQ(VUNOptionsDialog::EditorTitle(editor.get(), "unreached").str(), "Visualization");
    VUNMsgCatalog::SetResourceFolder(previous);
  }
}
}  // namespace
