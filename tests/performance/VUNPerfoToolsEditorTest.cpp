// The Performance options editor, reached as the host reaches it (its factory, the
// user-settings interface) and run over the real page, frames, toolkit, controller and store:
// loading, commit into the viewers, the tessellation snapshot, rollback, reset and the title.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>

#include "VUN2DCustomRep.h"
#include "VUN2DLineGP.h"
#include "VUN2DViewer.h"
#include "VUNComponentModel.h"
#include "VUNDialog.h"
#include "VUNDlgCheckButton.h"
#include "VUNDlgDialog.h"
#include "VUNDlgRadioButton.h"
#include "VUNDlgSlider.h"
#include "VUNDlgSpinner.h"
#include "VUNEditorTestSupport.h"
#include "VUNEventLoop.h"
#include "VUNFrmEditor.h"
#include "VUNFrmLayout.h"
#include "VUNFrmWindow.h"
#include "VUNGraphicSupport.h"
#include "VUNIGenericFactory.h"
#include "VUNIUserSettings.h"
#include "VUNIVizVisualizationSettingAtt.h"
#include "VUNKernelSettingGetters.h"
#include "VUNMetaClass.h"
#include "VUNMsgCatalog.h"
#include "VUNOptionsDialog.h"
#include "VUNSession.h"
#include "VUNSettingRepository.h"
#include "VUNUserSettingsManager.h"
#include "VUNViewer.h"
#include "VUNVisManager.h"
#include "VUNVizViewer.h"

namespace {
namespace fs = std::filesystem;

// A folder removed with everything in it.
struct TempFolder {
  fs::path path;
  TempFolder() {
    // mkdtemp overwrites the six X characters in place, so the pattern has to be a writable string
    // and not a literal.
    std::string pattern = (fs::temp_directory_path() / "vun-perfo-XXXXXX").string();
    path = ::mkdtemp(pattern.data());
  }
  ~TempFolder() { fs::remove_all(path); }
};

// The administrator's StaticLOD, different from the built-in default.
constexpr float kAdminStaticLOD = 7.5f;

class PerfoToolsEditorTest : public ::testing::Test {
 protected:
  // Options runs while session_ is being initialized and writes into admin_, so the folder and its
  // Visualization.toml exist before the session starts. The dialog is shown at once so that a page
  // built inside it can be checked as visible.
  PerfoToolsEditorTest() : session_(Options(admin_)) {
    VUNInstantiateComponent("VUNVizVisualizationSettingCtrl", IID_VUNIVizVisualizationSettingAtt,
                            core_.out());
    dialog_ = std::make_unique<VUNDlgDialog>(nullptr, "OptionsDialog", 0);
    dialog_->SetVisibility(VUNDlgShown);
  }
  // The editor goes first, then the dialog holding its page. Pending events are processed in the
  // body because session_ and core_ are destroyed only after it, so deferred work still finds a
  // live session.
  ~PerfoToolsEditorTest() override {
    editor_.reset();
    dialog_.reset();
    VUNEventLoop::ProcessPending();
  }

  static VUNSessionOptions Options(const TempFolder& admin) {
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // the session is given the folder. StaticLOD is its only entry; every other setting keeps its
    // built-in default.
    std::ofstream(admin.path / "Visualization.toml") << "StaticLOD = " << kAdminStaticLOD << "\n";
    VUNSessionOptions o;
    o.journal = false;
    o.adminDirs = {admin.path};
    return o;
  }

  // A new editor from the factory the user-settings manager finds, as the options dialog gets it.
  static VUNRef<VUNIUserSettings> NewEditor() { return VUNNewOptionsEditor("VUNPerfoToolsEditor"); }
  // The editor with its page built and loaded, as the dialog opens it.
  VUNIUserSettings* Open() {
    // Each call replaces the previous editor. The refresh after the page is built loads the stored
    // values and takes the tessellation snapshot that a later commit is compared with, so writes
    // made after Open count as changes and writes made before it do not.
    editor_ = NewEditor();
    if (!editor_) return nullptr;
    editor_->CreateEditorFrame(dialog_.get());
    editor_->RefreshEditorFrame(nullptr);
    return editor_.get();
  }
  // Looked up again at each call and never kept, so it gives null while the dialog has no page
  // instead of an old pointer.
  VUNDialog* Page() const { return dialog_->FindChild("VUNPerfoToolsEditor"); }
  template <class T>
  T* Widget(const char* frame, const char* key) const {
    // The search goes through the setting frame first because some keys, such as AccuracyViewer,
    // exist in more than one frame. A missing page, frame or key gives null, and so does a widget
    // of another type.
    VUNDialog* setting = Page() ? Page()->FindChild(frame) : nullptr;
    return setting ? dynamic_cast<T*>(setting->FindDescendant(key)) : nullptr;
  }

  VUNIVizVisualizationSettingAtt* Core() { return core_.get(); }
  // Window 1 shows the 3D viewer, window 2 the 2D one (1-based, as the layout counts).
  VUNViewer* Viewer(int window) { return session_.Layout().GetWindowList(0, 0)[window]->GetViewer(); }
  VUNViewer* Viewer3D() { return Viewer(1); }
  VUNViewer* Viewer2D() { return Viewer(2); }
  // A running count, so tests read it before an action and compare the difference.
  int Commits() { return session_.VisManager().GetCommitCount(); }
  fs::path SettingsFile() { return session_.Store().Config().userDirs.front() / "Visualization.toml"; }
  static std::string Slurp(const fs::path& p) {
    std::ifstream in(p);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }
  float StoredStaticLOD() {
    // Preset to a value that no test expects, so a getter that leaves its argument untouched shows
    // up as a failure.
    float v = -1;
    Core()->GetStaticLOD(v);
    return v;
  }

  // Declaration order matters: admin_ must be built before session_, which reads it, and is
  // removed last, once the session is gone.
  TempFolder admin_;
  VUNSession session_;
  VUNRef<VUNIVizVisualizationSettingAtt> core_;
  std::unique_ptr<VUNDlgDialog> dialog_;
  VUNRef<VUNIUserSettings> editor_;
};

TEST_F(PerfoToolsEditorTest, RefreshLoadsTheStoredValuesAndShowsThePage) {
  // These writes go straight to the repository before the page exists. StaticLOD is deliberately
  // not among them, so the 7.5 the slider shows can only come from the administrator's file.
  Core()->SetDynamicLOD(2.5f);
  Core()->SetHaloMode(1);
  Core()->SetTransparencyMode(0);
  Core()->SetViz2DFixedAccuracy(0.5f);
  // Accurate picking asks for 10 but the picking window is 4, so the page is expected to show 4
  // for both.
  Core()->SetPickingWindowSize(4);
  Core()->SetAccuratePickingWindowSize(10);
  ASSERT_TRUE(Open());
  ASSERT_NE(Page(), nullptr);
  EXPECT_EQ(Page()->GetVisibility(), VUNDlgShown);
  EXPECT_FLOAT_EQ(Widget<VUNDlgSlider>("PerfoLOD", "StaticSlider")->GetCurrentValue(), kAdminStaticLOD);
  EXPECT_FLOAT_EQ(Widget<VUNDlgSlider>("PerfoLOD", "DynamicSlider")->GetCurrentValue(), 2.5f);
  EXPECT_TRUE(Widget<VUNDlgCheckButton>("PerfoHalo", "Halo")->IsChecked());
  EXPECT_TRUE(Widget<VUNDlgRadioButton>("PerfoTransparency", "LowRadioButton")->IsChecked());
  EXPECT_FLOAT_EQ(Widget<VUNDlgSpinner>("Perfo2DAccuracy", "AccuracySpinner")->GetCurrentValue(), 0.5f);
  // The picking window is loaded first and bounds the accurate one.
  EXPECT_EQ(
      Widget<VUNDlgSpinner>("PerfoAccuratePicking", "AccuratePickingWindowSizeSpinner")->GetCurrentValue(),
      4.0f);
}

// The load computes and draws each accuracy preview once, showing the loaded sag.
TEST_F(PerfoToolsEditorTest, RefreshDrawsEachAccuracyPreviewOnce) {
  // Mode 1 selects the fixed accuracy, so the 3D preview follows the 1.0 of the next line. The 2D
  // mode is left at its default and its preview follows the proportional value.
  Core()->SetViz3DAccuracyMode(1);
  Core()->SetViz3DFixedAccuracy(1.0f);          // 7 sides
  Core()->SetViz2DProportionnalAccuracy(1.0f);  // sag 0.1: 22 sides
  editor_ = NewEditor();
  ASSERT_TRUE(editor_);
  editor_->CreateEditorFrame(dialog_.get());
  const char* const frames[] = {"PerfoAccuracy", "Perfo2DAccuracy"};
  int draws[2];
  // Counted after the page is built and before it is loaded, so drawing done during construction
  // is left out and the difference of 1 belongs to the refresh alone.
  for (int i = 0; i < 2; ++i) draws[i] = Widget<VUN2DViewer>(frames[i], "AccuracyViewer")->GetDrawCount();
  editor_->RefreshEditorFrame(nullptr);
  const int sides[] = {7, 22};
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(frames[i]);
    VUN2DViewer* viewer = Widget<VUN2DViewer>(frames[i], "AccuracyViewer");
    EXPECT_EQ(viewer->GetDrawCount(), draws[i] + 1);
    // The polygon is the second representation of the preview. It must hold a single line whose
    // point count equals the number of sides, which shows that the one draw used the loaded sag
    // and not a default.
    const VUN2DCustomRep* polygon = viewer->GetReps().at(1);
    ASSERT_EQ(polygon->GetGPSize(), 1);
    EXPECT_EQ(dynamic_cast<const VUN2DLineGP*>(polygon->GetGP(0))->GetPointCount(), sides[i]);
  }
}

// Undo mode and the no-engine command that the commit gives the document editor.
struct UndoCase {
  int undoMode;
  const char* manualCommand;
};
// Printed by its name in test lists.
void PrintTo(const UndoCase& c, std::ostream* os) {
  *os << (c.undoMode ? "UndoOn" : "UndoOff");
}

// Adds the undo case as a parameter to the same fixture, so every parameter value gets a fresh
// session and dialog.
class PerfoToolsEditorCommitTest : public PerfoToolsEditorTest,
                                   public ::testing::WithParamInterface<UndoCase> {};

TEST_P(PerfoToolsEditorCommitTest,
       AppliesQualitiesToEveryViewerAndSendsNoNotificationWithoutTessellationChange) {
  // The undo mode is set through free functions and not through the session object, so the
  // previous value is kept here and put back after the commit.
  const int previousUndo = VUNGetUndoMode();
  VUNSetUndoMode(GetParam().undoMode);
  // Static and dynamic values differ (1.5 and 4, 5 and 6), so a commit that swapped them would
  // fail. All are written before Open and none affects the tessellation, hence no notification is
  // due.
  Core()->SetStaticLOD(1.5f);
  Core()->SetDynamicLOD(4.0f);
  Core()->SetStaticCull(5);
  Core()->SetDynamicCull(6);
  Core()->SetTransparencyMode(1);
  Core()->SetOcclusionCullingMode(1);
  Core()->SetLightViewerMode(1);
  VUNIUserSettings* editor = Open();
  ASSERT_TRUE(editor);
  // Read after Open, so only what the commit itself does is counted.
  const int draws3D = Viewer3D()->GetDrawCount(), draws2D = Viewer2D()->GetDrawCount();
  const int commits = Commits();
  // Emptied so that the log can be compared as a whole: an extra call or another order fails too.
  session_.Editor().ClearCallLog();

  editor->CommitEditorValues(nullptr);
  VUNSetUndoMode(previousUndo);

  // The manual command must come before the display update. Its argument follows the undo mode: 10
  // with undo on, -10 with undo off.
  EXPECT_EQ(session_.Editor().GetCallLog(),
            (std::vector<std::string>{GetParam().manualCommand, "UpdateDisplay()"}));
  // The dynamic values are also kept for the whole session, apart from the values of each viewer
  // checked below.
  EXPECT_FLOAT_EQ(VUNVizViewer::GetSessionDynamicLOD(), 4.0f);
  EXPECT_EQ(VUNVizViewer::GetSessionDynamicCull(), 6);
  for (VUNViewer* viewer : {Viewer3D(), Viewer2D()}) {
    SCOPED_TRACE(viewer->IsA());
    EXPECT_FLOAT_EQ(viewer->GetStaticLOD(), 1.5f);
    EXPECT_EQ(viewer->GetStaticCull(), 5);
    EXPECT_FLOAT_EQ(viewer->GetDynamicLOD(), 4.0f);
    EXPECT_EQ(viewer->GetDynamicCull(), 6);
    EXPECT_EQ(viewer->GetSupport()->GetLightViewerMode(), 1);
  }
  // Several qualities are passed to each viewer, yet each is redrawn once, so the redraw comes
  // after all of them and not after each.
  EXPECT_EQ(Viewer3D()->GetDrawCount(), draws3D + 1);
  EXPECT_EQ(Viewer2D()->GetDrawCount(), draws2D + 1);
  // Occlusion and transparency are for 3D viewers only.
  EXPECT_EQ(Viewer3D()->GetOcclusionCullingMode(), 1);
  EXPECT_EQ(Viewer3D()->GetTransparencyMode(), 1);
  // The repository holds 1 for both modes, so 0 here shows that the commit did not pass them to
  // the 2D viewer.
  EXPECT_EQ(Viewer2D()->GetOcclusionCullingMode(), 0);
  EXPECT_EQ(Viewer2D()->GetTransparencyMode(), 0);
  EXPECT_EQ(Commits(), commits);
  // Saved: the file holds the value and a rollback keeps it.
  EXPECT_NE(Slurp(SettingsFile()).find("StaticLOD = 1.5"), std::string::npos);
  // A rollback goes back to the last saved state. The commit has just made 1.5 that state, so
  // nothing is lost.
  editor->RollbackEditorValues(nullptr);
  EXPECT_FLOAT_EQ(StoredStaticLOD(), 1.5f);
}

INSTANTIATE_TEST_SUITE_P(UndoModes, PerfoToolsEditorCommitTest,
                         ::testing::Values(UndoCase{1, "ManualCommand(10)"},
                                           UndoCase{0, "ManualCommand(-10)"}),
                         [](const auto& info) { return info.param.undoMode ? "UndoOn" : "UndoOff"; });

// One setting written alone. The count is how far the commit counter must rise: 1 when the setting
// shapes the tessellation, 0 when it is only a viewer quality.
struct SnapshotCase {
  const char* name;
  std::function<void(VUNIVizVisualizationSettingAtt&)> write;
  int notifications;
};

TEST_F(PerfoToolsEditorTest, EachTessellationSettingChangedAloneHasTheRepresentationsRebuiltOnce) {
  // The cases share one session and add up, as nothing is reset between them. Each row therefore
  // writes a setting that no earlier row has touched, with a value that differs from the stored
  // one; an equal value would leave nothing to rebuild.
  const SnapshotCase cases[] = {
      {"Viz3DProportionnalAccuracy", [](auto& c) { c.SetViz3DProportionnalAccuracy(0.5f); }, 1},
      {"Viz2DProportionnalAccuracy", [](auto& c) { c.SetViz2DProportionnalAccuracy(0.5f); }, 1},
      {"Viz3DFixedAccuracy", [](auto& c) { c.SetViz3DFixedAccuracy(0.5f); }, 1},
      {"Viz3DCurveAccuracy", [](auto& c) { c.SetViz3DCurveAccuracy(0.5f); }, 1},
      {"Viz2DFixedAccuracy", [](auto& c) { c.SetViz2DFixedAccuracy(0.5f); }, 1},
      {"Viz3DAccuracyMode", [](auto& c) { c.SetViz3DAccuracyMode(1); }, 1},
      {"Viz2DAccuracyMode", [](auto& c) { c.SetViz2DAccuracyMode(1); }, 1},
      {"NbIsopars", [](auto& c) { c.SetNbIsopars(7); }, 1},
      {"StaticLOD", [](auto& c) { c.SetStaticLOD(2.0f); }, 0},
      {"HaloMode", [](auto& c) { c.SetHaloMode(1); }, 0},
  };
  for (const SnapshotCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Reopening takes a new snapshot that includes the changes of the earlier rows, so only this
    // row's write can differ from it.
    VUNIUserSettings* editor = Open();
    ASSERT_TRUE(editor);
    const int before = Commits();
    // Written to the repository directly and not through a widget: the commit compares stored
    // values, not what the page displays.
    c.write(*Core());
    editor->CommitEditorValues(nullptr);
    EXPECT_EQ(Commits(), before + c.notifications);
    if (c.notifications) {
      // The notification names no object and carries the base class identifier, so it is not aimed
      // at one representation.
      const VUNModify& sent = *session_.VisManager().GetLastNotification();
      EXPECT_EQ(sent.GetObject(), nullptr);
      EXPECT_EQ(sent.GetClassId(), VUNBaseUnknown::ClassId());
      EXPECT_EQ(sent.GetKind(), 1);
    }
    // The snapshot now holds the committed values.
    editor->CommitEditorValues(nullptr);
    // For NbIsopars the first commit raises the count by 1 and this second one by nothing, since
    // no value changed in between.
    EXPECT_EQ(Commits(), before + c.notifications);
  }
}

// Three effects of a commit are told apart here: passing values to the viewers needs a current
// document editor, while the notification and the save do not.
TEST_F(PerfoToolsEditorTest, WithoutADocumentEditorCommitSkipsTheViewersButStillNotifiesAndSaves) {
  VUNIUserSettings* editor = Open();
  ASSERT_TRUE(editor);
  const int draws = Viewer3D()->GetDrawCount();
  const int commits = Commits();
  // A tessellation setting changed after Open, so a notification is due.
  Core()->SetViz2DFixedAccuracy(0.5f);
  // SetCurrentEditor returns the editor it replaces, which is put back right after the commit,
  // before the checks.
  VUNFrmEditor* previous = VUNFrmEditor::SetCurrentEditor(nullptr);
  editor->CommitEditorValues(nullptr);
  VUNFrmEditor::SetCurrentEditor(previous);
  EXPECT_EQ(Viewer3D()->GetDrawCount(), draws);
  EXPECT_EQ(Commits(), commits + 1);
  EXPECT_NE(Slurp(SettingsFile()).find("Viz2DFixedAccuracy = 0.5"), std::string::npos);
}

TEST_F(PerfoToolsEditorTest, ADocumentEditorWithoutNoEngineStillHasItsDisplayUpdated) {
  VUNIUserSettings* editor = Open();
  ASSERT_TRUE(editor);
  // The false argument makes an editor without the no-engine command, so the log must hold the
  // display update alone, with no ManualCommand before it. The object lives on the stack and must
  // stop being the current editor before the test returns.
  VUNFrmEditor plain("Drawing1", false);
  VUNFrmEditor* previous = VUNFrmEditor::SetCurrentEditor(&plain);
  const int draws = Viewer2D()->GetDrawCount();
  editor->CommitEditorValues(nullptr);
  VUNFrmEditor::SetCurrentEditor(previous);
  EXPECT_EQ(plain.GetCallLog(), std::vector<std::string>{"UpdateDisplay()"});
  EXPECT_EQ(Viewer2D()->GetDrawCount(), draws + 1);
}

TEST_F(PerfoToolsEditorTest, RollbackReturnsTheRepositoryAndLeavesTheViewersAlone) {
  VUNIUserSettings* editor = Open();
  ASSERT_TRUE(editor);
  // Releasing the slider writes to the repository at once, before any commit, as the stored 12.5
  // below confirms. That is why cancelling needs a rollback and cannot just drop the page.
  ASSERT_TRUE(Widget<VUNDlgSlider>("PerfoLOD", "StaticSlider")->UserRelease(12.5f));
  ASSERT_TRUE(Widget<VUNDlgCheckButton>("PerfoHalo", "Halo")->UserClick());
  ASSERT_FLOAT_EQ(StoredStaticLOD(), 12.5f);
  const int draws3D = Viewer3D()->GetDrawCount(), draws2D = Viewer2D()->GetDrawCount();
  // Compared with itself afterwards: the viewer never received 12.5, so the rollback has nothing
  // to take back from it.
  const float lod3D = Viewer3D()->GetStaticLOD();
  const int commits = Commits();

  editor->RollbackEditorValues(nullptr);

  EXPECT_FLOAT_EQ(StoredStaticLOD(), kAdminStaticLOD);
  // Starts at a value that is not a mode, so the 0 below must have been written by the getter.
  unsigned char halo = 9;
  Core()->GetHaloMode(halo);
  EXPECT_EQ(halo, 0);
  EXPECT_EQ(Viewer3D()->GetDrawCount(), draws3D);
  EXPECT_EQ(Viewer2D()->GetDrawCount(), draws2D);
  EXPECT_FLOAT_EQ(Viewer3D()->GetStaticLOD(), lod3D);
  EXPECT_EQ(Commits(), commits);
  // Nothing was committed in this test, so neither the edits nor the rollback may create the
  // user's file.
  EXPECT_FALSE(fs::exists(SettingsFile()));
}

TEST_F(PerfoToolsEditorTest, ResetGivesThePerformanceSettingsTheAdministratorValuesAndTheRefreshShowsThem) {
  VUNIUserSettings* editor = Open();
  ASSERT_TRUE(editor);
  auto* slider = Widget<VUNDlgSlider>("PerfoLOD", "StaticSlider");
  ASSERT_TRUE(slider->UserRelease(12.0f));
  ASSERT_TRUE(Widget<VUNDlgCheckButton>("PerfoHalo", "Halo")->UserClick());
  // Belongs to another page and is not committed either, so a reset that restored the whole
  // repository would lose it.
  Core()->SetBackgroundRGB(10, 20, 30);  // a setting of another page

  // The reset changes the repository; the widgets follow only with the refresh. The slider found
  // earlier is read again below, so the refresh must reload the existing widgets and not rebuild
  // the page.
  editor->ResetEditorToAdminValues();
  editor->RefreshEditorFrame(nullptr);

  EXPECT_FLOAT_EQ(slider->GetCurrentValue(), kAdminStaticLOD);
  EXPECT_FLOAT_EQ(StoredStaticLOD(), kAdminStaticLOD);
  EXPECT_FALSE(Widget<VUNDlgCheckButton>("PerfoHalo", "Halo")->IsChecked());
  // All three differ from the expected 10, 20 and 30, so an unwritten output is noticed.
  unsigned int r = 0, g = 0, b = 0;
  Core()->GetBackgroundRGB(r, g, b);
  EXPECT_EQ((std::array<unsigned, 3>{r, g, b}), (std::array<unsigned, 3>{10, 20, 30}));
}

// A reset is compared with what the viewers were last given, not with the values the
// refresh after it reads: a reset that changes the tessellation has it rebuilt.
TEST_F(PerfoToolsEditorTest, AResetCommitRebuildsWhenTheResetChangedTheTessellation) {
  // In the first case mode 1 and accuracy 0.5 are committed, the reset brings back other values,
  // and the next commit sends one notification. In the cancelled case the rollback restores the
  // saved 0.5, which the viewers already have, so none is sent.
  const struct {
    const char* name;
    std::function<void(VUNIVizVisualizationSettingAtt&)> before;  // committed before the reset
    bool rollbackFirst;  // the reset is cancelled, then the page committed
    int rebuilds;
  } cases[] = {
      {"AccuracyBackToDefault",
       [](auto& c) {
         c.SetViz3DAccuracyMode(1);
         c.SetViz3DFixedAccuracy(0.5f);
       },
       false, 1},
      {"CurveCountBackToDefault", [](auto& c) { c.SetNbIsopars(4); }, false, 1},
      {"OnlyTheQualityChanged", [](auto& c) { c.SetStaticLOD(2.0f); }, false, 0},
      {"ResetCancelled", [](auto& c) { c.SetViz2DFixedAccuracy(0.5f); }, true, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    VUNIUserSettings* editor = Open();
    ASSERT_TRUE(editor);
    c.before(*Core());
    editor->CommitEditorValues(nullptr);
    // Read after the first commit, which may send a notification of its own that must not be
    // counted.
    const int commits = Commits();

    editor->ResetEditorToAdminValues();
    // A plain refresh takes a new snapshot, which would hide the difference made by the reset. The
    // pending reset has to survive this call for the commit to notice it.
    editor->RefreshEditorFrame(nullptr);
    if (c.rollbackFirst) {
      editor->RollbackEditorValues(nullptr);
      editor->RefreshEditorFrame(nullptr);
    }
    editor->CommitEditorValues(nullptr);
    EXPECT_EQ(Commits(), commits + c.rebuilds);
    editor->CommitEditorValues(nullptr);  // the reset is no longer pending
    EXPECT_EQ(Commits(), commits + c.rebuilds);
    editor->ResetEditorToAdminValues();  // the next case starts from the administrator values
    editor->CommitEditorValues(nullptr);
  }
}

// The change is written before the refresh, so the snapshot already contains 0.5 and the commit
// finds no difference. Had the refresh done nothing without a page, the commit would have counted
// it as a change.
TEST_F(PerfoToolsEditorTest, ARefreshWithoutAPageStillTakesANewSnapshot) {
  auto editor = NewEditor();
  ASSERT_TRUE(editor);
  Core()->SetViz2DFixedAccuracy(0.5f);
  editor->RefreshEditorFrame(nullptr);
  const int commits = Commits();
  editor->CommitEditorValues(nullptr);
  EXPECT_EQ(Commits(), commits);
}

// The editor outlives the dialog that held its page. There is nothing to compare after the block:
// the test passes if the calls return without reaching the destroyed page.
TEST_F(PerfoToolsEditorTest, APageDestroyedWithItsDialogIsNotTouchedAgain) {
  auto editor = NewEditor();
  ASSERT_TRUE(editor);
  {
    VUNDlgDialog closed(nullptr, "Closed", 0);
    editor->CreateEditorFrame(&closed);
    editor->RefreshEditorFrame(nullptr);
    // Confirms that a page was really built, as otherwise the calls after the block would prove
    // nothing.
    ASSERT_EQ(closed.GetChildCount(), 1);
  }
  editor->RefreshEditorFrame(nullptr);
  editor->CommitEditorValues(nullptr);
  editor->CreateEditorFrame(nullptr);  // no parent: no page
  editor->RefreshEditorFrame(nullptr);
}

TEST_F(PerfoToolsEditorTest, IsAComponentOfItsOwnOverTheImplementationAdapter) {
  // Reads the run-time class record by name. The editor derives from the implementation adapter
  // and extends no other component.
  VUNMetaClass* record = fct_FindMetaObject("VUNPerfoToolsEditor");
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->GetKind(), VUNKindImplementation);
  ASSERT_NE(record->GetBase(), nullptr);
  EXPECT_STREQ(record->GetBase()->GetName(), "VUNImplementationAdapter");
  EXPECT_TRUE(record->GetExtendedComponents().empty());
  EXPECT_STREQ(record->GetFWname(), "VUNIAApplicationFrame");
  // Editors exist only through their factory.
  EXPECT_EQ(record->CreateInstance(), nullptr);
}

struct TitleCase {
  const char* name;
  bool withCatalogue;
  const char* title;
};

TEST_F(PerfoToolsEditorTest, TheTitleComesFromTheEditorsCatalogueElseTheFallback) {
  // An existing folder with no files in it stands for the missing catalogue.
  TempFolder empty;
  const TitleCase cases[] = {
      {"no catalogue", false, "Performances"},
      {"catalogue", true, "Performance"},
  };
  for (const TitleCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The folder is switched before the editor is created and put back at the end of each round,
    // so one case cannot supply the title of the next.
    const std::string previous = VUNMsgCatalog::SetResourceFolder(
        c.withCatalogue ? VUN_SOURCE_DIR "/resources/msg" : empty.path.string());
    auto editor = NewEditor();
    ASSERT_TRUE(editor);
    // The second argument is the caller's own fallback. Getting "Performances" without a catalogue
    // shows that the editor supplies a title even then, so that argument is never used.
    EXPECT_EQ(VUNOptionsDialog::EditorTitle(editor.get(), "unreached"), c.title);
    VUNMsgCatalog::SetResourceFolder(previous);
  }
}
}  // namespace
