// The host's options dialog over editors reached through the user-settings manager: one tab
// per supported editor, built then loaded; OK commits, Cancel and closing roll back, both
// release the editors and destroy the dialog; Reset resets and reloads the current tab only.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "VUNComponentModel.h"
#include "VUNDictionary.h"
#include "VUNDlgDialog.h"
#include "VUNDlgFrame.h"
#include "VUNDlgLabel.h"
#include "VUNDlgPushButton.h"
#include "VUNEditor.h"
#include "VUNEditorFactory.h"
#include "VUNEventLoop.h"
#include "VUNIGenericFactory.h"
#include "VUNOptionsDialog.h"
#include "VUNSettingRepository.h"
#include "VUNTestStore.h"

namespace optionstest {
// What the editors were asked, in order: "<editor> <operation>".
std::vector<std::string> calls;
// The editor constructor adds one and the destructor takes one away, so a reference that is never
// released leaves the count above zero and TearDown reports it.
int liveEditors = 0;
// Called by each editor's commit with its name (what a tab saves).
std::function<void(const std::string&)> onCommit;

// An editor whose page is a label; it answers to the names "OptionsTestFirst" and
// "OptionsTestSecond".
class OptionsTestEditor : public VUNEditor {
  VUN_DECLARE_CLASS
 public:
  explicit OptionsTestEditor(std::string name) : name_(std::move(name)) { ++liveEditors; }
  // The destructor logs as well, which lets a test check the order of commits or rollbacks against
  // the release of the editors.
  ~OptionsTestEditor() override {
    --liveEditors;
    calls.push_back(name_ + " destroyed");
  }
  // The key of the parent goes into the log, so the test sees the name of the frame it was given.
  // The label is named after the editor, for example "OptionsTestFirstPage", and tests find it
  // again with FindChild on the tab frame, as no pointer is kept here.
  void CreateEditorFrame(VUNDialog* parent) override {
    calls.push_back(name_ + " create " + (parent ? parent->GetKey().str() : "null"));
    new VUNDlgLabel(parent, name_ + "Page", 0);
  }
  VUNUnicodeString GetEditorTitle() override { return name_ + " title"; }
  void RefreshEditorFrame(void*) override { calls.push_back(name_ + " refresh"); }
  // The call is logged before the hook runs. The hook is tested first because calling an empty
  // std::function throws, and it is set only while the save test runs.
  void CommitEditorValues(void*) override {
    calls.push_back(name_ + " commit");
    if (onCommit) onCommit(name_);
  }
  void RollbackEditorValues(void*) override { calls.push_back(name_ + " rollback"); }
  void ResetEditorToAdminValues() override { calls.push_back(name_ + " reset"); }

 private:
  std::string name_;
};
VUN_IMPLEMENT_CLASS(OptionsTestEditor, VUNKindImplementation, VUNEditor, "VUNNull")

class OptionsTestUserSettingsTie : public VUNTie<VUNIUserSettings> {
 public:
  using VUNTie::VUNTie;
  void CreateEditorFrame(VUNDialog* parent) override { Editor()->CreateEditorFrame(parent); }
  void RefreshEditorFrame(void* argument) override { Editor()->RefreshEditorFrame(argument); }
  void CommitEditorValues(void* argument) override { Editor()->CommitEditorValues(argument); }
  void RollbackEditorValues(void* argument) override { Editor()->RollbackEditorValues(argument); }
  void CloseWindowFromEditor() override { Editor()->CloseWindowFromEditor(); }
  void ResetEditorToAdminValues() override { Editor()->ResetEditorToAdminValues(); }

 private:
  // The cast is unchecked. It holds because editorRow registers this tie for OptionsTestEditor,
  // which derives from VUNEditor; a row for an unrelated class would break it.
  VUNEditor* Editor() { return static_cast<VUNEditor*>(Tie_StackCtx::Run(tie_)); }
};

class OptionsTestFactory : public VUNEditorFactory {
  VUN_DECLARE_CLASS
 public:
  static VUNBaseUnknown* CreateItself() { return new OptionsTestFactory; }
  unsigned char Support(const VUNUnicodeString& name) const {
    return name == "OptionsTestFirst" || name == "OptionsTestSecond";
  }
  VUNBaseUnknown* Create(const VUNUnicodeString& name) const {
    // The dialog asks by interface name; the editor's name comes from the last Support.
    VUNBaseUnknown* editor = new OptionsTestEditor(nextName);
    // The query must come before the Release: the creation reference is what keeps the editor
    // alive until the result is obtained. After the Release the editor lives by the references
    // taken through the interface, so releasing those destroys it.
    VUNBaseUnknown* result = editor->QueryInterface(name.ConvertToChar());
    editor->Release();
    return result;
  }
  // Static, hence shared by all factory objects. A Create must directly follow the Support call
  // for the same editor, since another successful Support in between would change the name the new
  // editor gets.
  static std::string nextName;
};
std::string OptionsTestFactory::nextName;
VUN_IMPLEMENT_CLASS(OptionsTestFactory, VUNKindCodeExtension, VUNEditorFactory, "VUNUserSettingsManager")

class OptionsTestFactoryTie : public VUNTie<VUNIGenericFactory> {
 public:
  using VUNTie::VUNTie;
  // Only a supported name is remembered. With the names used below, "NoSuchEditor" leaves
  // "OptionsTestFirst" in place until "OptionsTestSecond" is asked for.
  unsigned char Support(const VUNUnicodeString& name) const override {
    const unsigned char yes = Impl()->Support(name);
    if (yes) OptionsTestFactory::nextName = name.str();
    return yes;
  }
  VUNBaseUnknown* Create(const VUNUnicodeString& name) const override { return Impl()->Create(name); }

 private:
  // The interface methods are const while Run is handed non-const tie data, hence the const_cast;
  // the implementation comes back as const again.
  const OptionsTestFactory* Impl() const {
    return static_cast<const OptionsTestFactory*>(Tie_StackCtx::Run(const_cast<VUNTieData&>(tie_)));
  }
};

const IID IID_OptionsTestIFactory = {0x7E570A01, 3, 3, {3, 3, 3, 3, 3, 3, 3, 3}};
// The record is a function-local static, built on the first call. This way it exists when the
// initialiser of factoryRow asks for it, and the row and its ties all refer to the same record. It
// is not deleted, so it stays valid for the rest of the process.
VUNMetaClass* FactoryInterface() {
  static VUNMetaClass* record = [] {
    auto* r = new VUNMetaClass(IID_OptionsTestIFactory, "OptionsTestIFactory",
                               VUNIGenericFactory::MetaObject(), nullptr, VUNKindInterface);
    r->AddDictionary(IID_OptionsTestIFactory, "MetaObject");
    return r;
  }();
  return record;
}

// The constructor runs during static initialisation, before the tests. Objects of one source file
// are initialised in order of definition, so the create function is set before the two rows below
// are made.
struct Registrations {
  Registrations() { OptionsTestFactory::MetaObject()->SetCreateFunction(&OptionsTestFactory::CreateItself); }
} registrations;
VUNFillDictionary factoryRow(
    OptionsTestFactory::MetaObject(), FactoryInterface(),
    [](VUNBaseUnknown* o, VUNBaseUnknown* impl) -> VUNBaseUnknown* {
      return new OptionsTestFactoryTie(o, impl, FactoryInterface());
    },
    nullptr, 1);
// Ties OptionsTestEditor to the user-settings interface, which lets the query in
// OptionsTestFactory::Create reach an editor through VUNIUserSettings.
VUNFillDictionary editorRow(
    OptionsTestEditor::MetaObject(), VUNIUserSettings::MetaObject(),
    [](VUNBaseUnknown* o, VUNBaseUnknown* impl) -> VUNBaseUnknown* {
      return new OptionsTestUserSettingsTie(o, impl, VUNIUserSettings::MetaObject());
    },
    nullptr, 1);
}  // namespace optionstest

namespace {
using namespace optionstest;

class OptionsDialogTest : public ::testing::Test {
 protected:
  // The log is global and editors write to it when destroyed, so lines from an earlier test may
  // still be in it.
  void SetUp() override { calls.clear(); }
  // A closed dialog waits for the event loop, so pending work is run first and does not leak into
  // the next test.
  void TearDown() override {
    VUNEventLoop::ProcessPending();
    EXPECT_EQ(liveEditors, 0) << "an editor outlived its dialog";
  }
  // Two editors and a name that no factory supports, which gets no tab.
  static std::vector<std::string> Names() {
    // The unsupported name stands in the middle on purpose: tabs are numbered without a gap, so
    // "OptionsTestSecond" is tab 1, not tab 2.
    return {"OptionsTestFirst", "NoSuchEditor", "OptionsTestSecond"};
  }
};

TEST_F(OptionsDialogTest, OpensATabPerSupportedEditorBuiltThenLoaded) {
  VUNOptionsDialog options(Names());
  ASSERT_EQ(options.Open(), 2);
  EXPECT_EQ(options.Open(), 0);  // already open
  // Checked after the second Open, so this also shows that the refused call built and loaded
  // nothing.
  EXPECT_EQ(calls,
            (std::vector<std::string>{"OptionsTestFirst create TabPage", "OptionsTestFirst refresh",
                                      "OptionsTestSecond create TabPage", "OptionsTestSecond refresh"}));
  VUNDlgDialog* dialog = options.GetDialog();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->GetKey(), "OptionsDialog");
  EXPECT_EQ(dialog->GetParent(), nullptr);
  EXPECT_EQ(dialog->GetVisibility(), VUNDlgShown);
  EXPECT_EQ(options.GetTabTitle(0), "OptionsTestFirst title");
  EXPECT_EQ(options.GetTabTitle(1), "OptionsTestSecond title");
  EXPECT_EQ(options.GetTabEditorName(1), "OptionsTestSecond");
  EXPECT_EQ(options.FindTab("OptionsTestSecond title"), 1);
  EXPECT_EQ(options.FindTab("NoSuchEditor"), -1);
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(options.GetTabFrame(i)->GetParent(), dialog);
    EXPECT_EQ(options.GetTabFrame(i)->GetDisplayedTitle(), options.GetTabTitle(i));
  }
  // Only the current tab is shown and takes input.
  EXPECT_EQ(options.GetCurrentTab(), 0);
  // The label inside the frame is asked, not the frame itself, because hiding a tab has to stop
  // input to what it holds.
  EXPECT_TRUE(options.GetTabFrame(0)->FindChild("OptionsTestFirstPage")->AcceptsUserInput());
  EXPECT_FALSE(options.GetTabFrame(1)->FindChild("OptionsTestSecondPage")->AcceptsUserInput());
  options.SetCurrentTab(1);
  EXPECT_EQ(options.GetTabFrame(0)->GetVisibility(), VUNDlgHidden);
  EXPECT_TRUE(options.GetTabFrame(1)->FindChild("OptionsTestSecondPage")->AcceptsUserInput());
}

// Reads the whole file in binary, so comparisons are exact to the byte. A file that cannot be
// opened gives an empty string, the same as an empty file.
std::string Contents(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The tabs of one OK save their repositories together: a program killed after the first
// tab's save leaves a journal, and the next store gives that file its previous contents.
TEST_F(OptionsDialogTest, TheSavesOfOneOKChangeTheirFilesTogether) {
  VUNTestStore store;
  const std::filesystem::path first = store.userDir / "First.toml", second = store.userDir / "Second.toml";
  // The temporary stream is destroyed at the end of the statement, which writes and closes the
  // file before the store reads it.
  std::ofstream(first) << "Value = 1\n";
  std::ofstream(second) << "Value = 1\n";
  // Differs from the child's other exit codes: 0 for a completed OK, 1 for a missing journal, 2
  // for a dialog that did not open both tabs or refused OK.
  constexpr int kKilled = 77;
  // The killed pass goes first. Recovery puts both files back to 1, so the second pass starts from
  // the same contents.
  for (const bool killed : {true, false}) {
    SCOPED_TRACE(killed ? "killed between the saves" : "to its end");
    store.Reopen();
    store.reports.clear();
    onCommit = [&](const std::string& editor) {
      const bool isFirst = editor == "OptionsTestFirst";
      // The child ends at the start of the second tab's commit: the first file is already saved
      // and the second untouched, and the exit code tells whether the journal was there at that
      // moment.
      if (!isFirst && killed)
        ::_exit(std::filesystem::exists(store.userDir / ".settings-journal") ? kKilled : 1);
      VUNSettingRepository* repository = store.Store().Get(isFirst ? "First" : "Second", true);
      const int two = 2;
      repository->WriteSetting("Value", &two, 1);
      repository->SaveRepository();
    };
    auto ok = [] {
      VUNOptionsDialog options(Names());
      return options.Open() == 2 && options.GetDialog()->UserPressOK();
    };
    if (killed) {
      // The commit runs in a child process, so ending it leaves the test program alive. _exit
      // skips destructors and exit handlers, so nothing gets a chance to finish or undo the save,
      // as in a real kill.
      const pid_t pid = ::fork();
      if (pid == 0) ::_exit(ok() ? 0 : 2);
      int status = 0;
      ::waitpid(pid, &status, 0);
      // The exit status means something only after a normal exit, so this is asserted first.
      ASSERT_TRUE(WIFEXITED(status));
      ASSERT_EQ(WEXITSTATUS(status), kKilled);
      EXPECT_EQ(Contents(first), "Value = 2\n") << "the first tab saved before the kill";
      store.Reopen();  // the next program
      ASSERT_EQ(store.reports.size(), 1u);
      EXPECT_NE(store.reports[0].find("a save of several settings files was interrupted"), std::string::npos);
      // The first file goes back from 2 to 1 although its own save had finished.
      EXPECT_EQ(Contents(first), "Value = 1\n");
      EXPECT_EQ(Contents(second), "Value = 1\n");
    } else {
      ASSERT_TRUE(ok());
      VUNEventLoop::ProcessPending();
      EXPECT_EQ(Contents(first), "Value = 2\n");
      EXPECT_EQ(Contents(second), "Value = 2\n");
      EXPECT_TRUE(store.reports.empty());
    }
    EXPECT_FALSE(std::filesystem::exists(store.userDir / ".settings-journal"));
  }
  // The hook holds references to locals of this test, so it must be emptied before they go out of
  // scope.
  onCommit = nullptr;
  calls.clear();
}

// One way to close the dialog: the user's action, the operation each editor should then log, and
// the closing reported afterwards. Closing the window reports kCancel, just like the Cancel
// button.
struct CloseCase {
  const char* name;
  bool (*press)(VUNDlgDialog&);
  const char* operation;
  VUNOptionsDialog::Closing closing;
};

TEST_F(OptionsDialogTest, OKCommitsAndCancelOrClosingRollsBackEveryEditorThenTheDialogGoes) {
  const CloseCase cases[] = {
      {"OK", [](VUNDlgDialog& d) { return d.UserPressOK(); }, "commit", VUNOptionsDialog::Closing::kOK},
      {"Cancel", [](VUNDlgDialog& d) { return d.UserPressCancel(); }, "rollback",
       VUNOptionsDialog::Closing::kCancel},
      {"Close", [](VUNDlgDialog& d) { return d.UserPressClose(); }, "rollback",
       VUNOptionsDialog::Closing::kCancel},
  };
  for (const CloseCase& c : cases) {
    SCOPED_TRACE(c.name);
    VUNOptionsDialog options(Names());
    ASSERT_EQ(options.Open(), 2);
    options.SetCurrentTab(1);  // every tab takes part, shown or not
    calls.clear();
    // Taken before the press, since GetDialog returns null afterwards while the object itself
    // still exists.
    const std::weak_ptr<const void> dialogLife = options.GetDialog()->LifeToken();
    ASSERT_TRUE(c.press(*options.GetDialog()));
    const std::string op = c.operation;
    // Both editors finish their commit or rollback before either is released.
    EXPECT_EQ(calls, (std::vector<std::string>{"OptionsTestFirst " + op, "OptionsTestSecond " + op,
                                               "OptionsTestFirst destroyed", "OptionsTestSecond destroyed"}));
    EXPECT_FALSE(options.IsOpen());
    EXPECT_EQ(options.GetDialog(), nullptr);
    EXPECT_EQ(options.GetTabCount(), 0);
    EXPECT_EQ(options.GetLastClosing(), c.closing);
    EXPECT_EQ(liveEditors, 0);
    EXPECT_FALSE(dialogLife.expired());  // the dialog goes when the event loop runs
    VUNEventLoop::ProcessPending();
    EXPECT_TRUE(dialogLife.expired());
  }
}

TEST_F(OptionsDialogTest, ResetResetsAndReloadsTheCurrentTabOnly) {
  VUNOptionsDialog options(Names());
  ASSERT_EQ(options.Open(), 2);
  calls.clear();
  // Tab 0 is current after Open, so the first push concerns the first editor and the second push,
  // after the switch, the other one.
  ASSERT_TRUE(options.GetResetButton()->UserPush());
  options.SetCurrentTab(1);
  ASSERT_TRUE(options.GetResetButton()->UserPush());
  EXPECT_EQ(calls, (std::vector<std::string>{"OptionsTestFirst reset", "OptionsTestFirst refresh",
                                             "OptionsTestSecond reset", "OptionsTestSecond refresh"}));
  EXPECT_TRUE(options.IsOpen());
}

TEST_F(OptionsDialogTest, DestroyingAnOpenDialogRollsBackAndReleasesEverything) {
  std::weak_ptr<const void> dialogLife;
  {
    VUNOptionsDialog options(Names());
    ASSERT_EQ(options.Open(), 2);
    dialogLife = options.GetDialog()->LifeToken();
    calls.clear();
  }
  // No event loop has run here: the destructor of the owner destroys the open dialog at once
  // instead of leaving it pending.
  EXPECT_TRUE(dialogLife.expired());
  EXPECT_EQ(calls, (std::vector<std::string>{"OptionsTestFirst rollback", "OptionsTestSecond rollback",
                                             "OptionsTestFirst destroyed", "OptionsTestSecond destroyed"}));
}

TEST_F(OptionsDialogTest, AClosedDialogNotYetCollectedGoesWithItsOwner) {
  std::weak_ptr<const void> dialogLife;
  {
    VUNOptionsDialog options(Names());
    ASSERT_EQ(options.Open(), 2);
    dialogLife = options.GetDialog()->LifeToken();
    ASSERT_TRUE(options.GetDialog()->UserPressOK());
    // OK has only queued the dialog for destruction. The owner's destructor then destroys it and
    // takes it off the queue, so the count is back at 0 without the event loop running.
    EXPECT_EQ(VUNCommand::PendingDestructionCount(), 1);
  }
  EXPECT_TRUE(dialogLife.expired());
  EXPECT_EQ(VUNCommand::PendingDestructionCount(), 0);
}

TEST_F(OptionsDialogTest, WithoutAnySupportedEditorTheDialogHasNoTab) {
  VUNOptionsDialog options({"NoSuchEditor"});
  // Zero is also what a second Open returns, so IsOpen is needed to tell "no tab" from "already
  // open".
  EXPECT_EQ(options.Open(), 0);
  EXPECT_FALSE(options.IsOpen());
  EXPECT_EQ(options.GetTabCount(), 0);
  // An index without a tab gives a null frame and an empty title.
  EXPECT_EQ(options.GetTabFrame(0), nullptr);
  EXPECT_EQ(options.GetTabTitle(0), "");
}
}  // namespace
