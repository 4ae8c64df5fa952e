// Host session: what it builds and makes current, what it gives back at the end, its
// settings directories, viewer and window numbering, and the changes journal.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "VUNApplicationFrame.h"
#include "VUNFrmEditor.h"
#include "VUNFrmLayout.h"
#include "VUNFrmWindow.h"
#include "VUNGraphicSupport.h"
#include "VUNNavigation3DViewer.h"
#include "VUNSession.h"
#include "VUNSettingRepository.h"
#include "VUNVisLook.h"
#include "VUNVisManager.h"
#include "VUNViz3DViewer.h"

namespace fs = std::filesystem;

namespace {

// The class name comes from IsA() in list order. A null entry or a window without a viewer yields
// "none", so a broken layout shows up as a readable mismatch instead of a crash.
std::vector<std::string> ViewerClasses(VUNFrmLayout& layout) {
  std::vector<std::string> names;
  for (VUNFrmWindow* window : layout.GetWindowList(0, 0))
    names.push_back(window && window->GetViewer() ? window->GetViewer()->IsA() : "none");
  return names;
}

TEST(SessionTest, BuildsANavigation3DAndANavigation2DWindowAndMakesItsPartsCurrent) {
  VUNSession session;
  EXPECT_EQ(ViewerClasses(session.Layout()),
            (std::vector<std::string>{"VUNNavigation3DViewer", "VUNNavigation2DViewer"}));
  // This list's operator[] counts from one, as the journal test shows by reaching window 1 through
  // [1]. The window expected to be current is therefore the first, the 3D one, not the last one
  // built.
  EXPECT_EQ(session.Layout().GetCurrentWindow(), session.Layout().GetWindowList(0, 0)[1]);

  // Addresses are compared, so each global accessor must hand out the session's own object and not
  // an equal copy.
  EXPECT_EQ(VUNSession::Current(), &session);
  EXPECT_EQ(VUNFrmLayout::GetCurrentLayout(), &session.Layout());
  EXPECT_EQ(VUNFrmEditor::GetCurrentEditor(), &session.Editor());
  EXPECT_EQ(VUNApplicationFrame::GetFrame(), &session.Frame());
  EXPECT_EQ(VUNVisManager::GetVisManager(), &session.VisManager());
  EXPECT_EQ(&VUNSettingStore::Current(), &session.Store());
  EXPECT_EQ(GetVisLook(), 2);
  // Setting the level on the current session must reach the kernel at once, without a new session.
  session.SetVisLook(1);
  EXPECT_EQ(GetVisLook(), 1);
}

TEST(SessionTest, GivesBackWhatWasCurrentBefore) {
  // A current store exists even without a session, so its address is saved here; the other
  // accessors are simply null once no session is left.
  VUNSettingStore* storeBefore = &VUNSettingStore::Current();
  EXPECT_EQ(GetVisLook(), 2) << "the look without a session";
  {
    VUNSessionOptions outerOptions;
    // Levels 3 and 1 differ from each other and from the level 2 seen without a session, so each
    // later check can tell whose level is in force.
    outerOptions.look = 3;
    VUNSession outer(outerOptions);
    {
      VUNSessionOptions innerOptions;
      innerOptions.look = 1;
      VUNSession inner(innerOptions);
      EXPECT_EQ(GetVisLook(), 1);
    }
    // When the inner session ends, every current pointer must go back to the outer session's
    // parts; clearing them to null would break the enclosing session.
    EXPECT_EQ(VUNSession::Current(), &outer);
    EXPECT_EQ(GetVisLook(), 3);
    EXPECT_EQ(VUNFrmLayout::GetCurrentLayout(), &outer.Layout());
    EXPECT_EQ(VUNFrmEditor::GetCurrentEditor(), &outer.Editor());
    EXPECT_EQ(VUNApplicationFrame::GetFrame(), &outer.Frame());
    EXPECT_EQ(VUNVisManager::GetVisManager(), &outer.VisManager());
    EXPECT_EQ(&VUNSettingStore::Current(), &outer.Store());
  }
  EXPECT_EQ(VUNSession::Current(), nullptr);
  EXPECT_EQ(VUNFrmLayout::GetCurrentLayout(), nullptr);
  EXPECT_EQ(VUNFrmEditor::GetCurrentEditor(), nullptr);
  EXPECT_EQ(VUNApplicationFrame::GetFrame(), nullptr);
  EXPECT_EQ(VUNVisManager::GetVisManager(), nullptr);
  EXPECT_EQ(&VUNSettingStore::Current(), storeBefore);
  // The walk over the viewers is restarted first, so a null first element means that no viewer is
  // left, not that an earlier walk had reached its end.
  VUNViewer::InitViewerClassList();
  EXPECT_EQ(VUNViewer::GetNextClassElement(), nullptr) << "the session's viewers are gone";
}

// The session pushes its look level into the kernel while it is current, and only then.
TEST(SessionTest, TheKernelHasTheLookLevelOfTheCurrentSession) {
  VUNSessionOptions outerOptions;
  outerOptions.look = 3;
  VUNSession outer(outerOptions);
  {
    VUNSessionOptions innerOptions;
    innerOptions.look = 1;
    VUNSession inner(innerOptions);
    // The outer session is not the current one here, so it only remembers the 0; the kernel stays
    // at the inner session's 1.
    outer.SetVisLook(0);
    EXPECT_EQ(GetVisLook(), 1) << "an enclosing session does not change the current level";
    inner.SetVisLook(3);
    EXPECT_EQ(GetVisLook(), 3);
  }
  // A level saved when the inner session began would be 3. Getting 0 shows that the outer
  // session's present level is pushed again.
  EXPECT_EQ(GetVisLook(), 0) << "the enclosing session's level as it is now";
  EXPECT_EQ(outer.GetVisLook(), 0);
}

TEST(SessionTest, TemporarySettingsLiveInAFolderRemovedWithTheSession) {
  // Declared outside the block so that the path outlives the session and its removal can be
  // checked.
  fs::path folder;
  {
    VUNSession session;
    folder = session.TemporaryFolder();
    ASSERT_FALSE(folder.empty());
    // fs::equivalent compares the directories themselves, so a trailing slash or a symbolic link
    // in the temporary path does not matter.
    EXPECT_TRUE(fs::equivalent(folder.parent_path(), fs::temp_directory_path()));
    const VUNSettingStoreConfig& config = session.Store().Config();
    // The sizes are asserted because the lines below index element 0.
    ASSERT_EQ(config.userDirs.size(), 1u);
    ASSERT_EQ(config.adminDirs.size(), 1u);
    EXPECT_EQ(config.userDirs[0].parent_path(), folder);
    EXPECT_EQ(config.adminDirs[0].parent_path(), folder);
    EXPECT_TRUE(fs::is_directory(config.userDirs[0]));
    EXPECT_FALSE(config.adminMode);
  }
  EXPECT_FALSE(fs::exists(folder));
}

TEST(SessionTest, GivenDirectoriesReplaceTheTemporaryFolder) {
  VUNSession outer;  // only for a folder that goes away
  VUNSessionOptions options;
  // The test only names these folders and never creates them. Since session is declared after
  // outer, it ends first, while the parent folder still exists.
  options.userDirs = {outer.TemporaryFolder() / "u1", outer.TemporaryFolder() / "u2"};
  options.adminDirs = {outer.TemporaryFolder() / "a"};
  options.adminMode = true;
  VUNSession session(options);
  EXPECT_TRUE(session.TemporaryFolder().empty());
  EXPECT_EQ(session.Store().Config().userDirs, options.userDirs);
  EXPECT_EQ(session.Store().Config().adminDirs, options.adminDirs);
  EXPECT_TRUE(session.Store().Config().adminMode);
}

// Sessions on the user's own folders (the Python module's) read the system folder as those of
// the environment do; only a test's temporary settings leave it out.
TEST(SessionTest, SessionsOnTheUsersFoldersReadTheSystemFolder) {
  VUNSession outer;
  VUNSessionOptions options;
  options.temporarySettings = false;
  options.userDirs = {outer.TemporaryFolder() / "u"};
  options.adminDirs = {outer.TemporaryFolder() / "a"};
  options.adminMode = true;
  {
    VUNSession session(options);
    EXPECT_EQ(session.Store().Config().systemAdminDir, VUNSettingStoreConfig::SystemAdminDir());
  }
  // Only this flag changes between the two sessions, the directories staying the same, so the flag
  // alone decides whether the system folder is read.
  options.temporarySettings = true;
  VUNSession session(options);
  EXPECT_TRUE(session.Store().Config().systemAdminDir.empty());
}

TEST(SessionTest, AddsWindowsOfEveryKindNumberedFromOnePerSession) {
  VUNSessionOptions options;
  // Replaces the default pair of windows by a single one; the three added below must follow it in
  // the list in the order of the calls.
  options.windows = {VUNWindowKind::k3D};
  {
    VUNSession session(options);
    session.AddWindow(VUNWindowKind::k2D);
    session.AddWindow(VUNWindowKind::kNavigation3D);
    session.AddWindow(VUNWindowKind::kNavigation2D);
    EXPECT_EQ(ViewerClasses(session.Layout()),
              (std::vector<std::string>{"VUN3DViewer", "VUN2DViewer", "VUNNavigation3DViewer",
                                        "VUNNavigation2DViewer"}));
    // Windows and viewers both run from 1 to 4 in list order, so a window and its viewer share a
    // number.
    int expected = 1;
    for (VUNFrmWindow* window : session.Layout().GetWindowList(0, 0)) {
      EXPECT_EQ(window->GetId(), expected);
      EXPECT_EQ(window->GetViewer()->GetId(), expected);
      ++expected;
    }
  }
  // The numbers restart with the session: continuing the earlier count would give 5 here.
  VUNSession next(options);
  VUNFrmWindow* window = next.Layout().GetCurrentWindow();
  EXPECT_EQ(window->GetId(), 1);
  EXPECT_EQ(window->GetViewer()->GetId(), 1);
}

TEST(SessionTest, JournalRecordsWindowAndViewerChangesOnlyWhileOn) {
  VUNSession session;
  VUNListPtrVUNFrmWindow windows = session.Layout().GetWindowList(0, 0);
  // The journal prints the colour components as fractions with three decimals: 10/255 = 0.0392
  // gives 0.039, 20/255 gives 0.078 and 30/255 gives 0.118.
  windows[1]->SetBackgroundColor(10 / 255.0f, 20 / 255.0f, 30 / 255.0f);
  windows[2]->GetViewer()->GetSupport()->SetNbJitteringSamples(8);
  // The cast relies on window 1 holding the 3D navigation viewer of the default options. The
  // change is made on the viewer inside it, yet the journal names the navigation viewer.
  static_cast<VUNNavigation3DViewer*>(windows[1]->GetViewer())->GetViz3DViewer()->SetCurrentScaleDisplay(1);
  // The whole list is compared, so building the session's two windows must not leave lines of its
  // own.
  EXPECT_EQ(session.Journal().Lines(),
            (std::vector<std::string>{"window 1: background 0.039 0.078 0.118",
                                      "viewer 2 (2D with navigation): jittering samples 8",
                                      "viewer 1 (3D with navigation): current scale display 1"}));

  // The three lines above must be cleared first, or the journal could not be empty at the end.
  session.Journal().Clear();
  session.Journal().SetEnabled(false);
  windows[1]->SetBackgroundColor(0, 0, 0);
  windows[2]->GetViewer()->Draw();
  EXPECT_TRUE(session.Journal().Lines().empty());
}

TEST(SessionTest, JournalCanStartOff) {
  VUNSessionOptions options;
  options.journal = false;
  VUNSession session(options);
  session.Layout().GetCurrentWindow()->GetViewer()->Draw();
  EXPECT_TRUE(session.Journal().Lines().empty());
  // The draw count proves that the draw took place, so the empty journal is due to the option and
  // not to a skipped draw.
  EXPECT_EQ(session.Layout().GetCurrentWindow()->GetViewer()->GetDrawCount(), 1);
}

}  // namespace
