// The Navigation options editor, reached as the host reaches it (its factory, the
// user-settings interface) over the real page, frames, toolkit, controller and store: loading,
// the commit pushing gravity and ground into the 3D viewers (only what changed, everything
// after a reset), rollback, reset and the title.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "VUNCallHooks.h"
#include "VUNChangeJournal.h"
#include "VUNComponentModel.h"
#include "VUNDialog.h"
#include "VUNDialogPrinter.h"
#include "VUNDlgCheckButton.h"
#include "VUNDlgDialog.h"
#include "VUNDlgEditor.h"
#include "VUNDlgRadioButton.h"
#include "VUNDlgSlider.h"
#include "VUNDlgSpinner.h"
#include "VUNEditorTestSupport.h"
#include "VUNEventLoop.h"
#include "VUNFrmEditor.h"
#include "VUNFrmLayout.h"
#include "VUNFrmWindow.h"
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

namespace {
namespace fs = std::filesystem;

// A folder that lives as long as the object. The tests keep the administrator's settings file in
// one, and use another as an empty resource folder.
struct TempFolder {
  fs::path path;
  TempFolder() {
    // mkdtemp overwrites the six X characters in place with a unique suffix, so the pattern has to
    // be a writable string rather than a literal.
    std::string pattern = (fs::temp_directory_path() / "vun-nav-XXXXXX").string();
    path = ::mkdtemp(pattern.data());
  }
  ~TempFolder() { fs::remove_all(path); }
};

// The administrator's navigation values: gravity on along Y, a mouse speed of 60.
constexpr const char* kAdminFile = "Gravity = true\nGravityAxis = 2\nMouseSpeedValue = 60\n";

// Fixture with a session of its own, started from an administrator's settings file, and an options
// dialog to hold the editor's page. Tests change settings through the widgets or through Core(),
// then look at the journal, the document editor's call log and the saved file.
class NavigationToolsEditorTest : public ::testing::Test {
 protected:
  // session_ is initialised from Options(admin_), so the administrator's file is on disk before
  // the session starts. The setting component is created in the body, when the session already
  // exists.
  NavigationToolsEditorTest() : session_(Options(admin_)) {
    VUNInstantiateComponent("VUNVizVisualizationSettingCtrl", IID_VUNIVizVisualizationSettingAtt,
                            core_.out());
    dialog_ = std::make_unique<VUNDlgDialog>(nullptr, "OptionsDialog", 0);
    dialog_->SetVisibility(VUNDlgShown);
  }
  // The editor goes before the dialog that holds its page, and pending events are processed last.
  // All of this happens while session_ is alive, since members are destroyed only after this body.
  ~NavigationToolsEditorTest() override {
    editor_.reset();
    dialog_.reset();
    VUNEventLoop::ProcessPending();
  }
  // Static because it runs while the members are still being initialised; it touches nothing but
  // the folder it is given.
  static VUNSessionOptions Options(const TempFolder& admin) {
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the session can read it.
    std::ofstream(admin.path / "Visualization.toml") << kAdminFile;
    VUNSessionOptions o;
    o.adminDirs = {admin.path};
    // A plain 3D viewer besides the host's navigation 3D and 2D ones.
    o.windows = {VUNWindowKind::kNavigation3D, VUNWindowKind::kNavigation2D, VUNWindowKind::k3D};
    return o;
  }

  static VUNRef<VUNIUserSettings> NewEditor() { return VUNNewOptionsEditor("VUNNavigationToolsEditor"); }
  // Opens the page in the order the editor needs: create the frame under the dialog, then refresh
  // to load the values. Returns null if the factory gives no editor. An editor from an earlier
  // call is replaced.
  VUNIUserSettings* Open() {
    editor_ = NewEditor();
    if (!editor_) return nullptr;
    editor_->CreateEditorFrame(dialog_.get());
    editor_->RefreshEditorFrame(nullptr);
    return editor_.get();
  }
  VUNDialog* Page() const { return dialog_->FindChild("VUNNavigationToolsEditor"); }
  // Returns null in three cases: no page, no descendant with that key, or a widget of another
  // class. Hence a wrong class name in a test looks like a missing widget.
  template <class T = VUNDialog>
  T* Widget(const char* key) const {
    return Page() ? dynamic_cast<T*>(Page()->FindDescendant(key)) : nullptr;
  }
  // What the last commit did to the viewers and the document editor, journal lines in order.
  std::vector<std::string> ViewerChanges() {
    // Keeps the journal lines that begin with "viewer " and leaves their order alone, because the
    // order of gravity and ground is part of what the tests compare.
    std::vector<std::string> lines;
    for (const std::string& line : session_.Journal().Lines())
      if (line.rfind("viewer ", 0) == 0) lines.push_back(line);
    return lines;
  }
  // Both logs are emptied first, so that what they hold afterwards comes from this commit alone.
  void Commit() {
    session_.Journal().Clear();
    session_.Editor().ClearCallLog();
    editor_->CommitEditorValues(nullptr);
  }
  // The user's file, not the administrator's, although both are called Visualization.toml.
  fs::path SettingsFile() { return session_.Store().Config().userDirs.front() / "Visualization.toml"; }
  // A file that cannot be opened gives an empty string, so a search in the result fails instead of
  // the read.
  static std::string Slurp(const fs::path& p) {
    std::ifstream in(p);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }
  VUNIVizVisualizationSettingAtt* Core() { return core_.get(); }

  // The declaration order matters: admin_ has to exist before session_ is built from it, and as
  // members are destroyed in reverse the folder is removed only after the session has ended.
  TempFolder admin_;
  VUNSession session_;
  VUNRef<VUNIVizVisualizationSettingAtt> core_;
  std::unique_ptr<VUNDlgDialog> dialog_;
  VUNRef<VUNIUserSettings> editor_;
};

TEST_F(NavigationToolsEditorTest, RefreshLoadsTheStoredValuesIntoTheFiveFramesWithoutWriting) {
  Core()->SetGravity(1);
  Core()->SetGravityAxis(1);
  Core()->SetOtherSelectionTimeout(3.5f);
  Core()->SetMaxSelectionMove(9999999);
  Core()->SetFlySpeedMode(1);
  Core()->SetFlySpeed(250);
  Core()->SetKeyboardRotationAngleValue(90);
  ASSERT_TRUE(Open());
  ASSERT_NE(Page(), nullptr);
  std::vector<std::string> frames;
  for (const VUNDialog* child : Page()->GetChildren()) frames.push_back(child->GetKey().str());
  EXPECT_EQ(frames, (std::vector<std::string>{"SelFrame", "NavFrame", "FWFrame", "MouseSpeedFrame",
                                              "RotationAngleFrame"}));
  EXPECT_TRUE(Widget<VUNDlgCheckButton>("GravityCheckButton")->IsChecked());
  EXPECT_TRUE(Widget<VUNDlgRadioButton>("GravityRadioButtonX")->IsChecked());
  EXPECT_TRUE(Widget("GravityRadioButtonX")->IsEffectivelySensitive());
  EXPECT_EQ(Widget<VUNDlgSpinner>("TimeoutSpinner")->GetDisplayedText(), " 3.5");
  EXPECT_EQ(Widget<VUNDlgSpinner>("MaxSpinner")->GetDisplayedText(), "9999999");
  EXPECT_TRUE(Widget<VUNDlgRadioButton>("CustomSpeed")->IsChecked());
  EXPECT_EQ(Widget<VUNDlgSlider>("CustomSlider")->GetCurrentValue(), 250.0f);
  // The test does not set the mouse speed, so 60 comes from the administrator's file and shows
  // that both sources reach the page.
  EXPECT_EQ(Widget<VUNDlgSlider>("MouseSpeedSlider")->GetCurrentValue(), 60.0f);
  EXPECT_EQ(Widget<VUNDlgSpinner>("RotationAngleSlider")->GetDisplayedText(), "90");

  // A second load shows the same and writes nothing through a controller.
  std::string first;
  // The printed page serves as a snapshot: comparing the two texts covers its printed state
  // without naming the widgets one by one.
  VUNDialogPrinter::Print(Page(), first);
  // The call journal is static and shared, so it is emptied before and after, and enabled only
  // around the second refresh.
  VUNCallJournal::Clear();
  VUNCallJournal::Enable(true);
  editor_->RefreshEditorFrame(nullptr);
  VUNCallJournal::Enable(false);
  std::string second;
  VUNDialogPrinter::Print(Page(), second);
  EXPECT_EQ(second, first);
  EXPECT_TRUE(VUNCallJournal::Records().empty());
  VUNCallJournal::Clear();
}

// One commit: what the user changed after the page opened, and what reached the viewers.
struct CommitCase {
  // A case starts from gravity on along Y. The change is made through the setting interface
  // between opening the page and committing.
  const char* name;
  std::function<void(VUNIVizVisualizationSettingAtt&)> change;
  bool reset;
  std::vector<std::string> pushed;  // journal lines of the viewers, in order
};

// Viewer 2 is missing here because it is the 2D window in the order given by Options, and 2D
// viewers receive neither gravity nor ground.
const char* const k3D[] = {"viewer 1 (3D with navigation): ", "viewer 3 (3D): "};
// Lines are grouped by viewer, not by change: two changes give both lines for viewer 1, then both
// for viewer 3.
std::vector<std::string> OnEach3D(std::initializer_list<std::string> changes) {
  std::vector<std::string> lines;
  for (const char* viewer : k3D)
    for (const std::string& change : changes) lines.push_back(viewer + change);
  return lines;
}

TEST_F(NavigationToolsEditorTest, CommitPushesOnlyWhatChangedAndEverythingAfterAReset) {
  // The ground is given as the gravity axis and a second direction, which is the next axis in
  // turn. Axis 1 is X with Y, axis 2 is Y with Z, and axis 0 is Z with X: (0 0 1) (1 0 0).
  const CommitCase cases[] = {
      {"gravity and axis unchanged: only the save", [](auto&) {}, false, {}},
      {"the axis: the ground only", [](auto& c) { c.SetGravityAxis(1); }, false,
       OnEach3D({"ground (1 0 0) (0 1 0)"})},
      {"axis 0: second direction (1, 0, 0)", [](auto& c) { c.SetGravityAxis(0); }, false,
       OnEach3D({"ground (0 0 1) (1 0 0)"})},
      {"gravity off: the gravity only", [](auto& c) { c.SetGravity(0); }, false, OnEach3D({"gravity 0"})},
      {"both", [](auto& c) { c.SetGravity(0), c.SetGravityAxis(0); }, false,
       OnEach3D({"gravity 0", "ground (0 0 1) (1 0 0)"})},
      {"a reset with the values unchanged: both", [](auto&) {}, true,
       OnEach3D({"gravity 1", "ground (0 1 0) (0 0 1)"})},
  };
  for (const CommitCase& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(Open());  // gravity on along Y, the administrator's values
    // After a reset the comparison with the snapshot no longer decides: both values are pushed
    // even if they equal those the page was opened with.
    if (c.reset) editor_->ResetEditorToAdminValues();
    c.change(*Core());
    Core()->SetKeyboardRotationAngleValue(45);  // shows that the commit saved
    // The file from the previous round is removed, so finding the 45 afterwards proves that this
    // commit wrote it.
    fs::remove(SettingsFile());
    const int draws = session_.Layout().GetWindowList(0, 0)[1]->GetViewer()->GetDrawCount();
    Commit();
    EXPECT_EQ(ViewerChanges(), c.pushed);
    // The document editor is called once per commit that pushes something, however many viewers
    // and values are involved, and not at all otherwise.
    EXPECT_EQ(session_.Editor().GetCallLog().size(), c.pushed.empty() ? 0u : 1u);
    EXPECT_EQ(session_.Layout().GetWindowList(0, 0)[1]->GetViewer()->GetDrawCount(), draws) << "no redraw";
    EXPECT_NE(Slurp(SettingsFile()).find("KeyboardRotationAngleValue = 45"), std::string::npos)
        << "every commit saves";
    // The snapshot now holds the committed values and the reset is spent.
    Commit();
    EXPECT_TRUE(ViewerChanges().empty());
    // Back to the administrator's values for the next case.
    editor_->ResetEditorToAdminValues();
    Commit();
    // Replacing the dialog destroys the old page with it, so the next round builds its page in an
    // empty dialog.
    dialog_ = std::make_unique<VUNDlgDialog>(nullptr, "OptionsDialog", 0);
  }
}

TEST_F(NavigationToolsEditorTest, WithoutADocumentEditorCommitSkipsTheViewersButSavesAndTakesTheSnapshot) {
  ASSERT_TRUE(Open());
  Core()->SetGravityAxis(1);
  // Taking away the current document editor leaves the commit with no way to the viewers. The
  // previous one is put back straight after the commit, before the second one.
  VUNFrmEditor* previous = VUNFrmEditor::SetCurrentEditor(nullptr);
  Commit();
  VUNFrmEditor::SetCurrentEditor(previous);
  EXPECT_TRUE(ViewerChanges().empty());
  EXPECT_NE(Slurp(SettingsFile()).find("GravityAxis = 1"), std::string::npos) << Slurp(SettingsFile());
  Commit();
  EXPECT_TRUE(ViewerChanges().empty()) << "the axis committed without viewers is not pushed later";
}

TEST_F(NavigationToolsEditorTest, BuildingThePageAgainForgetsAPendingReset) {
  ASSERT_TRUE(Open());
  editor_->ResetEditorToAdminValues();
  VUNDlgDialog other(nullptr, "Other", 0);
  editor_->CreateEditorFrame(&other);
  // The values still equal the snapshot, so a reset remembered from the first page would be the
  // only reason to push anything.
  Commit();
  EXPECT_TRUE(ViewerChanges().empty());
}

TEST_F(NavigationToolsEditorTest, RollbackRestoresTheSavedValuesAndLeavesTheViewersAlone) {
  ASSERT_TRUE(Open());
  ASSERT_TRUE(Widget<VUNDlgCheckButton>("FollowGroundButton")->UserClick());
  ASSERT_TRUE(Widget<VUNDlgEditor>("HeightEditor")->UserType("-4"));
  ASSERT_TRUE(Widget<VUNDlgCheckButton>("GravityCheckButton")->UserClick());
  ASSERT_TRUE(Widget<VUNDlgSlider>("MouseSpeedSlider")->UserRelease(25.0f));
  // The typed "-4" was stored as 4, which shows that the edits had reached the kernel before the
  // rollback takes them back.
  ASSERT_FLOAT_EQ(VUNGetFollowGroundAltitude(), 4.0f);
  session_.Journal().Clear();
  editor_->RollbackEditorValues(nullptr);
  EXPECT_EQ(VUNGetGravity(), 1);
  EXPECT_EQ(VUNGetMouseSpeedValue(), 60);
  EXPECT_FLOAT_EQ(VUNGetFollowGroundAltitude(), 1.7f);
  EXPECT_EQ(VUNGetFollowGroundMode(), 0);
  EXPECT_TRUE(ViewerChanges().empty());
  // Neither the edits nor the rollback may save: only a commit creates the user's file.
  EXPECT_FALSE(fs::exists(SettingsFile()));
}

TEST_F(NavigationToolsEditorTest,
       ResetGivesTheNavigationSettingsTheAdministratorValuesAndTheRefreshShowsThem) {
  ASSERT_TRUE(Open());
  ASSERT_TRUE(Widget<VUNDlgRadioButton>("GravityRadioButtonZ")->UserClick());
  ASSERT_TRUE(Widget<VUNDlgSlider>("MouseSpeedSlider")->UserRelease(25.0f));
  // A value from another page is changed as well, to show that this editor's reset is limited to
  // its own settings.
  Core()->SetStaticLOD(9.0f);  // a setting of the Performance page
  editor_->ResetEditorToAdminValues();
  editor_->RefreshEditorFrame(nullptr);
  // Axis 2 is Y, the administrator's value, in place of the Z that was clicked.
  EXPECT_EQ(VUNGetGravityAxis(), 2);
  EXPECT_TRUE(Widget<VUNDlgRadioButton>("GravityRadioButtonY")->IsChecked());
  EXPECT_EQ(Widget<VUNDlgSlider>("MouseSpeedSlider")->GetCurrentValue(), 60.0f);
  EXPECT_FLOAT_EQ(VUNGetStaticLOD(), 9.0f);
}

TEST_F(NavigationToolsEditorTest, ItsTitleIsNavigationWithOrWithoutItsCatalogue) {
  TempFolder empty;
  // With an empty folder there is no catalogue to read, so the title must come from a built-in
  // default. The text "unreached" is what would appear if the editor supplied no title at all.
  for (const std::string& folder : {std::string(VUN_SOURCE_DIR "/resources/msg"), empty.path.string()}) {
    const std::string previous = VUNMsgCatalog::SetResourceFolder(folder);
    auto editor = NewEditor();
    ASSERT_TRUE(editor);
    EXPECT_EQ(VUNOptionsDialog::EditorTitle(editor.get(), "unreached"), "Navigation") << folder;
    VUNMsgCatalog::SetResourceFolder(previous);
  }
}

TEST_F(NavigationToolsEditorTest, APageDestroyedWithItsDialogIsNotTouchedAgain) {
  auto editor = NewEditor();
  ASSERT_TRUE(editor);
  {
    // The inner scope destroys the dialog, and the page with it, while the editor lives on. The
    // calls after it must find that the page is gone instead of using the old pointer.
    VUNDlgDialog closed(nullptr, "Closed", 0);
    editor->CreateEditorFrame(&closed);
    editor->RefreshEditorFrame(nullptr);
  }
  editor->RefreshEditorFrame(nullptr);
  editor->CommitEditorValues(nullptr);
  // A null parent has to be accepted too, and the refresh after it has no page to fill.
  editor->CreateEditorFrame(nullptr);
  editor->RefreshEditorFrame(nullptr);
}
}  // namespace
