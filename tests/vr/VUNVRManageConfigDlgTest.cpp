// The VR configuration manager opened from the VR page: its list and selection, adding files
// through the host's file dialog (duplicates refused, a recorded or replayed session's path
// kept relative to its input data), removing and selecting lines, and its OK and Cancel as
// the page takes them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "VUNApplicationFrame.h"
#include "VUNDlgEditor.h"
#include "VUNDlgFile.h"
#include "VUNDlgPushButton.h"
#include "VUNDlgSelectorList.h"
#include "VUNFmuFactory.h"
#include "VUNVRKernelSettings.h"
#include "VUNVRManageConfigDlg.h"
#include "VUNVRPageFixture.h"

namespace {
// Find() looks in the page and InManager() in the manager it opened. The tests tell three states
// apart: the manager's own list and selection, the kernel's, which change only on OK, and the
// page's text field.
class VRManagerTest : public VUNVRPageTest {
 protected:
  // The switch is static and outlives the test, so it is turned back on here, where an assertion
  // that ends a test early cannot skip it.
  ~VRManagerTest() override { VUNFmuFactory::SetAvailable(true); }

  // The page opened and its manager opened by its button.
  VUNVRManageConfigDlg* OpenManager() {
    // Gives null when the page does not open, so callers wrap the call in an assertion before they
    // use the manager.
    if (!Open()) return nullptr;
    auto* button = Find<VUNDlgPushButton>("ManageConfigBtn");
    EXPECT_TRUE(button && button->UserPush());
    manager_ = Page()->GetConfigManager();
    EXPECT_NE(manager_, nullptr);
    return manager_;
  }
  template <class T>
  T* InManager(const char* key) const {
    return manager_ ? dynamic_cast<T*>(manager_->FindDescendant(key)) : nullptr;
  }
  VUNDlgSelectorList* List() const { return InManager<VUNDlgSelectorList>("SelectorList"); }
  std::vector<std::string> Lines() const {
    std::vector<std::string> lines;
    for (int i = 0; i < List()->GetLineCount(); ++i) {
      VUNUnicodeString line;
      List()->GetLine(i, line);
      lines.push_back(line.str());
    }
    return lines;
  }
  std::vector<std::string> Configs() const {
    VUNListValVUNUnicodeString configs;
    manager_->GetConfigs(configs);
    std::vector<std::string> out;
    for (const VUNUnicodeString& c : configs) out.push_back(c.str());
    return out;
  }
  // An empty string stands for no configuration; the text "No configuration" exists only on the
  // screen.
  std::string Selected() const {
    VUNUnicodeString selected;
    manager_->GetSelectedConfig(selected);
    return selected.str();
  }
  // The add button, then the file dialog's choice.
  bool AddFile(const std::string& path) {
    if (!InManager<VUNDlgPushButton>("AddBtn")->UserPush()) return false;
    // Fetched after each push, since every push opens a new dialog and a choice closes it. The
    // result is false when no dialog opened or when it refused the path; a duplicate still gives
    // true, because the manager drops it only after the dialog has accepted it.
    VUNDlgFile* file = manager_->GetFileDialog();
    return file && file->UserChoose(path);
  }
  bool Push(const char* key) { return InManager<VUNDlgPushButton>(key)->UserPush(); }

  // Belongs to the page. OK, Cancel and Close make the page let go of it and the event loop then
  // destroys it, so a test must not use it past that point without opening the manager again.
  VUNVRManageConfigDlg* manager_ = nullptr;
};

TEST_F(VRManagerTest, EmptyKernelListShowsOnlyTheNoConfigLineSelected) {
  ASSERT_TRUE(OpenManager());
  EXPECT_EQ(Lines(), (std::vector<std::string>{"No configuration"}));
  EXPECT_EQ(List()->GetSelect(), 0);
  EXPECT_EQ(InManager<VUNDlgEditor>("SelectedConfigEdt")->GetText(), "No configuration");
  EXPECT_EQ(Find<VUNDlgEditor>("VRConfigEdt")->GetText(), "No configuration");
}

TEST_F(VRManagerTest, LoadsTheKernelsListAndSelectsTheActiveLine) {
  ASSERT_EQ(VUNSetVRConfigs({"/vr/a.xml", "/vr/b.xml"}), S_OK);
  ASSERT_EQ(VUNSetActiveVRConfig("/vr/b.xml"), S_OK);
  ASSERT_TRUE(OpenManager());
  EXPECT_EQ(Find<VUNDlgEditor>("VRConfigEdt")->GetText(), "/vr/b.xml");
  EXPECT_EQ(Lines(), (std::vector<std::string>{"No configuration", "/vr/a.xml", "/vr/b.xml"}));
  EXPECT_EQ(List()->GetSelect(), 2);
  EXPECT_EQ(InManager<VUNDlgEditor>("SelectedConfigEdt")->GetText(), "/vr/b.xml");
}

TEST_F(VRManagerTest, AddedFilesAreAppendedOnceAndTheSelectionStays) {
  ASSERT_TRUE(OpenManager());
  ASSERT_TRUE(AddFile("/home/me/cave.xml"));
  // The capital extension is accepted, so the filter's *.xml is matched without regard to case.
  ASSERT_TRUE(AddFile("/home/me/wall.XML"));
  ASSERT_TRUE(AddFile("/home/me/cave.xml"));  // already there
  EXPECT_EQ(Configs(), (std::vector<std::string>{"/home/me/cave.xml", "/home/me/wall.XML"}));
  EXPECT_EQ(Lines().size(), 3u);
  // Adding does not choose: the new files are in the list but the selection stays empty.
  EXPECT_EQ(Selected(), "");
  EXPECT_EQ(List()->GetSelect(), 0);
  EXPECT_EQ(manager_->GetFileDialog(), nullptr);  // closed after each choice
  // The manager forgets the dialog at once, but the widget itself remains in the tree until the
  // event loop runs.
  RunEventLoop();
  EXPECT_EQ(manager_->FindDescendant("FileDialog"), nullptr);
}

TEST_F(VRManagerTest, FileDialogIsFilteredToXmlAndItsCancelAddsNothing) {
  ASSERT_TRUE(OpenManager());
  ASSERT_TRUE(Push("AddBtn"));
  VUNDlgFile* file = manager_->GetFileDialog();
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(file->GetTitle(), "Select VR Configuration");
  ASSERT_EQ(file->GetFilters().size(), 1u);
  EXPECT_EQ(file->GetFilters()[0].description, "VR Configuration");
  EXPECT_EQ(file->GetFilters()[0].pattern, "*.xml");
  EXPECT_EQ(file->GetVisibility(), VUNDlgShown);
  // A refused choice leaves the dialog open, which is why the cancel below still has something to
  // act on.
  EXPECT_FALSE(file->UserChoose("/home/me/notes.txt"));
  EXPECT_FALSE(file->UserChoose(""));
  ASSERT_TRUE(file->UserPressCancel());
  EXPECT_EQ(manager_->GetFileDialog(), nullptr);
  EXPECT_TRUE(Configs().empty());
}

TEST_F(VRManagerTest, AddingAgainClosesTheOpenFileDialogFirst) {
  ASSERT_TRUE(OpenManager());
  ASSERT_TRUE(Push("AddBtn"));
  VUNDlgFile* first = manager_->GetFileDialog();
  ASSERT_TRUE(Push("AddBtn"));
  EXPECT_NE(manager_->GetFileDialog(), first);
  // Reading the first dialog is still valid here: its destruction is only requested, and the event
  // loop has not run since.
  EXPECT_TRUE(first->IsDestructionRequested());
}

TEST_F(VRManagerTest, WithoutApplicationFrameTheFactoryIsCreatedByClassName) {
  ASSERT_TRUE(OpenManager());
  // The frame is taken away only around the addition and put back before the checks, so a failure
  // cannot leave the following tests without it.
  VUNApplicationFrame* frame = VUNApplicationFrame::SetFrame(nullptr);
  const int before = VUNFmuFactory::CreatedCount();
  const bool added = AddFile("/vr/a.xml");
  VUNApplicationFrame::SetFrame(frame);
  EXPECT_TRUE(added);
  EXPECT_EQ(VUNFmuFactory::CreatedCount(), before + 1);
  EXPECT_EQ(Configs(), (std::vector<std::string>{"/vr/a.xml"}));
}

TEST_F(VRManagerTest, WithoutFileDialogFactoryTheAddButtonDoesNothing) {
  ASSERT_TRUE(OpenManager());
  VUNFmuFactory::SetAvailable(false);
  // The push itself succeeds, since the button is sensitive; it just opens no dialog.
  EXPECT_TRUE(Push("AddBtn"));
  EXPECT_EQ(manager_->GetFileDialog(), nullptr);
  EXPECT_TRUE(Configs().empty());
}

// A session state, the path chosen in the dialog, the path expected in the list and the exact text
// expected on standard output. The name becomes part of the test's name, so it may hold only
// letters, digits and underscores.
struct RecordCase {
  const char* name;
  bool capture;
  bool replay;
  const char* chosen;
  const char* stored;
  const char* printed;
};

// The printed index is where InputData begins, counted from 0, or -1 when it is absent. In
// /tmp/rec/InputData/vr/cave.xml it begins at 9; skipping it and its slash, 10 characters, leaves
// vr/cave.xml. With neither capture nor replay the path is kept whole and nothing is printed.
const RecordCase kRecordCases[] = {
    {"ReplayStripsUpToInputData", false, true, "/tmp/rec/InputData/vr/cave.xml", "vr/cave.xml",
     "VUNVRManageConfigDlg >> ODT\nVUNVRManageConfigDlg >> index 9\n"
     "VUNVRManageConfigDlg >> selection vr/cave.xml\n"},
    {"CaptureStripsToo", true, false, "/r/InputData/a.xml", "a.xml",
     "VUNVRManageConfigDlg >> ODT\nVUNVRManageConfigDlg >> index 3\nVUNVRManageConfigDlg >> selection "
     "a.xml\n"},
    {"ReplayWithoutInputDataKeepsThePath", false, true, "/data/a.xml", "/data/a.xml",
     "VUNVRManageConfigDlg >> ODT\nVUNVRManageConfigDlg >> index -1\n"
     "VUNVRManageConfigDlg >> selection /data/a.xml\n"},
    {"NeitherKeepsTheFullPath", false, false, "/tmp/rec/InputData/vr/cave.xml",
     "/tmp/rec/InputData/vr/cave.xml", ""},
};

class VRManagerRecordTest : public VRManagerTest, public ::testing::WithParamInterface<RecordCase> {};

TEST_P(VRManagerRecordTest, ChosenPathAsTheSessionRecordsIt) {
  const RecordCase& c = GetParam();
  ASSERT_TRUE(OpenManager());
  VUNRecord::GetMain()->SetCapture(c.capture);
  VUNRecord::GetMain()->SetReplay(c.replay);
  ::testing::internal::CaptureStdout();
  const bool added = AddFile(c.chosen);
  const std::string out = ::testing::internal::GetCapturedStdout();
  // Asserted only after the capture has ended: returning earlier would leave standard output
  // redirected for the tests that follow.
  ASSERT_TRUE(added);
  EXPECT_EQ(Configs(), (std::vector<std::string>{c.stored}));
  EXPECT_EQ(out, c.printed);
}

INSTANTIATE_TEST_SUITE_P(Sessions, VRManagerRecordTest, ::testing::ValuesIn(kRecordCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(VRManagerTest, SelectTakesTheOneSelectedLine) {
  ASSERT_EQ(VUNSetVRConfigs({"/vr/a.xml", "/vr/b.xml"}), S_OK);
  ASSERT_TRUE(OpenManager());
  ASSERT_TRUE(List()->UserSelect(2));
  // Highlighting a line does not choose it; the selection changes with this button or with a
  // double click.
  ASSERT_TRUE(Push("SelectBtn"));
  EXPECT_EQ(Selected(), "/vr/b.xml");
  EXPECT_EQ(InManager<VUNDlgEditor>("SelectedConfigEdt")->GetText(), "/vr/b.xml");
  ASSERT_TRUE(List()->UserActivate(1));  // a double click selects too
  EXPECT_EQ(Selected(), "/vr/a.xml");
  ASSERT_TRUE(List()->UserSelect(0));
  ASSERT_TRUE(Push("SelectBtn"));
  EXPECT_EQ(Selected(), "");
  EXPECT_EQ(InManager<VUNDlgEditor>("SelectedConfigEdt")->GetText(), "No configuration");
}

TEST_F(VRManagerTest, SelectWithTwoLinesSelectedChangesNothing) {
  ASSERT_EQ(VUNSetVRConfigs({"/vr/a.xml", "/vr/b.xml"}), S_OK);
  ASSERT_EQ(VUNSetActiveVRConfig("/vr/a.xml"), S_OK);
  ASSERT_TRUE(OpenManager());
  const int both[] = {1, 2};
  List()->SetSelect(both, 2, 1);
  ASSERT_TRUE(Push("SelectBtn"));
  EXPECT_EQ(Selected(), "/vr/a.xml");
  EXPECT_EQ(List()->GetSelectCount(), 2);  // not even refreshed
}

TEST_F(VRManagerTest, RemovingTheSelectedConfigurationEmptiesTheSelection) {
  ASSERT_EQ(VUNSetVRConfigs({"/vr/a.xml", "/vr/b.xml", "/vr/c.xml"}), S_OK);
  ASSERT_EQ(VUNSetActiveVRConfig("/vr/b.xml"), S_OK);
  ASSERT_TRUE(OpenManager());
  ASSERT_TRUE(List()->UserSelect(2));
  // b.xml is both the highlighted line and the active choice, so removing it must not leave a
  // selection that is no longer in the list.
  ASSERT_TRUE(Push("RemoveBtn"));
  EXPECT_EQ(Configs(), (std::vector<std::string>{"/vr/a.xml", "/vr/c.xml"}));
  EXPECT_EQ(Selected(), "");
  EXPECT_EQ(List()->GetSelect(), 0);
  EXPECT_EQ(InManager<VUNDlgEditor>("SelectedConfigEdt")->GetText(), "No configuration");
}

TEST_F(VRManagerTest, RemoveIgnoresTheNoConfigLineAndTakesEverySelectedLine) {
  ASSERT_EQ(VUNSetVRConfigs({"/vr/a.xml", "/vr/b.xml", "/vr/c.xml"}), S_OK);
  ASSERT_EQ(VUNSetActiveVRConfig("/vr/b.xml"), S_OK);
  ASSERT_TRUE(OpenManager());
  const int lines[] = {0, 1, 3};
  List()->SetSelect(lines, 3, 1);
  ASSERT_TRUE(Push("RemoveBtn"));
  EXPECT_EQ(Configs(), (std::vector<std::string>{"/vr/b.xml"}));
  EXPECT_EQ(Selected(), "/vr/b.xml");
  EXPECT_EQ(List()->GetSelect(), 1);
}

TEST_F(VRManagerTest, OkWritesListAndSelectionAndANewSelectionShowsTheNotice) {
  ASSERT_TRUE(OpenManager());
  ASSERT_TRUE(AddFile("/vr/a.xml"));
  ASSERT_TRUE(List()->UserActivate(1));
  ASSERT_TRUE(manager_->UserPressOK());
  VUNListValVUNUnicodeString configs;
  VUNUnicodeString active;
  VUNGetVRConfigs(configs);
  VUNGetActiveVRConfig(active);
  EXPECT_EQ(configs, (VUNListValVUNUnicodeString{"/vr/a.xml"}));
  EXPECT_EQ(active, "/vr/a.xml");
  EXPECT_EQ(Find<VUNDlgEditor>("VRConfigEdt")->GetText(), "/vr/a.xml");
  // The active configuration went from none to a.xml, and that change is what brings up the
  // notice.
  ASSERT_EQ(VUNDlgNotify::Records().size(), 1u);
  EXPECT_EQ(VUNDlgNotify::Records()[0].key, "NotifyMode");
  EXPECT_EQ(Page()->GetConfigManager(), nullptr);
  RunEventLoop();
  EXPECT_EQ(Page()->FindDescendant("VUNVRManageConfigDlg"), nullptr);
}

// A list longer than one text setting held before (16,384 bytes together) is kept whole.
TEST_F(VRManagerTest, OkKeepsAListOfManyLongPaths) {
  ASSERT_TRUE(Open());
  // Both cases exceed 16,384 in total: 200 paths of 107 characters make 21,400, and 5 of 3,788
  // make 18,940. One has many entries and the other has long ones.
  for (const auto& [count, length] : {std::pair{200, 107}, std::pair{5, 3788}}) {
    SCOPED_TRACE(count);
    // The second round would otherwise open with the 200 paths of the first, and its line numbers
    // and comparison would be wrong.
    ASSERT_EQ(VUNSetVRConfigs({}), S_OK);
    ASSERT_TRUE(Find<VUNDlgPushButton>("ManageConfigBtn")->UserPush());
    manager_ = Page()->GetConfigManager();
    ASSERT_NE(manager_, nullptr);
    VUNListValVUNUnicodeString paths;
    for (int i = 0; i < count; ++i) {
      // The running number keeps the paths different, since the manager drops duplicates.
      std::string path = "/vr/" + std::to_string(i) + "-";
      // Fills up to exactly the wanted length, with 4 kept for the extension. For 107 and i = 0,
      // "/vr/0-" has 6 characters, so 97 are added and the extension completes the 107.
      path += std::string(static_cast<std::size_t>(length) - path.size() - 4, 'p') + ".xml";
      paths.Append(VUNUnicodeString(path));
      ASSERT_TRUE(AddFile(path));
    }
    ASSERT_TRUE(List()->UserActivate(count));
    ASSERT_TRUE(manager_->UserPressOK());
    EXPECT_EQ(Page()->GetConfigManager(), nullptr);
    VUNListValVUNUnicodeString configs;
    VUNUnicodeString active;
    VUNGetVRConfigs(configs);
    VUNGetActiveVRConfig(active);
    EXPECT_EQ(configs, paths);
    EXPECT_EQ(active, paths[count]);  // the list counts from 1
    // Lets the closed manager be destroyed before the next round opens another.
    RunEventLoop();
  }
}

// A list the store cannot hold is refused before the manager closes, with the reason; the
// kernel's list and active configuration stay as they were, and so does the manager's.
TEST_F(VRManagerTest, OkRefusesAListTooLongToKeepAndStaysOpen) {
  ASSERT_EQ(VUNSetVRConfigs({"/vr/a.xml"}), S_OK);
  ASSERT_EQ(VUNSetActiveVRConfig("/vr/a.xml"), S_OK);
  ASSERT_TRUE(OpenManager());
  // Each path has 3,799 or 3,800 characters, so the twenty make 75,990, beyond the 65,536 named in
  // the notice. With a.xml already there the list has 21.
  for (int i = 0; i < 20; ++i)
    ASSERT_TRUE(AddFile("/vr/" + std::to_string(i) + std::string(3790, 'p') + ".xml"));
  // Another line than the active a.xml is chosen, so a selection written in spite of the refusal
  // would show in the kernel.
  ASSERT_TRUE(List()->UserActivate(3));
  VUNDlgNotify::ClearRecords();
  // True means only that the press was taken; the refusal shows in the manager staying open and in
  // the notice.
  ASSERT_TRUE(manager_->UserPressOK());
  EXPECT_EQ(Page()->GetConfigManager(), manager_);
  ASSERT_FALSE(VUNDlgNotify::Records().empty());
  const VUNDlgNotifyRecord& box = VUNDlgNotify::Records().back();
  EXPECT_EQ(box.key, "ConfigsNotKept");
  EXPECT_NE(box.text.find("The list of 21 VR configurations is too long to be kept"), std::string::npos)
      << box.text;
  EXPECT_NE(box.text.find("at most 65536 can be kept"), std::string::npos) << box.text;
  VUNListValVUNUnicodeString configs;
  VUNUnicodeString active;
  VUNGetVRConfigs(configs);
  VUNGetActiveVRConfig(active);
  EXPECT_EQ(configs, (VUNListValVUNUnicodeString{"/vr/a.xml"}));
  EXPECT_EQ(active, "/vr/a.xml");
  EXPECT_EQ(Configs().size(), 21u);
  EXPECT_EQ(Find<VUNDlgEditor>("VRConfigEdt")->GetText(), "/vr/a.xml");

  // Fewer configurations, and the OK goes through.
  int lines[18];
  for (int i = 0; i < 18; ++i) lines[i] = i + 4;
  List()->SetSelect(lines, 18, 1);
  ASSERT_TRUE(Push("RemoveBtn"));
  ASSERT_TRUE(manager_->UserPressOK());
  EXPECT_EQ(Page()->GetConfigManager(), nullptr);
  VUNGetVRConfigs(configs);
  EXPECT_EQ(configs.Size(), 3);
}

TEST_F(VRManagerTest, ChoosingTheActiveConfigurationAgainWritesButShowsNoNotice) {
  ASSERT_EQ(VUNSetVRConfigs({"/vr/a.xml"}), S_OK);
  ASSERT_EQ(VUNSetActiveVRConfig("/vr/a.xml"), S_OK);
  ASSERT_TRUE(OpenManager());
  ASSERT_TRUE(AddFile("/vr/b.xml"));
  ASSERT_TRUE(List()->UserActivate(1));
  ASSERT_TRUE(manager_->UserPressOK());
  VUNListValVUNUnicodeString configs;
  VUNGetVRConfigs(configs);
  EXPECT_EQ(configs, (VUNListValVUNUnicodeString{"/vr/a.xml", "/vr/b.xml"}));
  EXPECT_TRUE(VUNDlgNotify::Records().empty());
}

TEST_F(VRManagerTest, CancelAndCloseWriteNothing) {
  for (const bool cancel : {true, false}) {
    ASSERT_TRUE(OpenManager());
    ASSERT_TRUE(AddFile("/vr/a.xml"));
    ASSERT_TRUE(List()->UserActivate(1));
    // The cancel button and the window's close must have the same effect, so each gets a pass with
    // the same pending changes.
    ASSERT_TRUE(cancel ? manager_->UserPressCancel() : manager_->UserPressClose());
    EXPECT_EQ(Page()->GetConfigManager(), nullptr);
    VUNListValVUNUnicodeString configs;
    VUNGetVRConfigs(configs);
    EXPECT_EQ(configs.Size(), 0);
    EXPECT_EQ(Find<VUNDlgEditor>("VRConfigEdt")->GetText(), "No configuration");
    RunEventLoop();
  }
  EXPECT_TRUE(VUNDlgNotify::Records().empty());
}

TEST_F(VRManagerTest, WithoutCataloguesTheNoConfigLineIsEmpty) {
  // Must live as long as the manager is in use, since the texts are looked up while it is open.
  VUNWithoutCatalogues none;
  ASSERT_TRUE(OpenManager());
  EXPECT_EQ(Lines(), (std::vector<std::string>{""}));
  EXPECT_EQ(List()->GetSelect(), 0);
  ASSERT_TRUE(AddFile("/vr/a.xml"));
  const int lines[] = {0};
  List()->SetSelect(lines, 1, 1);
  ASSERT_TRUE(Push("RemoveBtn"));
  EXPECT_EQ(Configs(), (std::vector<std::string>{"/vr/a.xml"}));
  EXPECT_STREQ(manager_->GetResourceFilename(0), "VUNVRManageConfigDlg");
}
}  // namespace
