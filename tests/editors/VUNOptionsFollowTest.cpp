// Two sessions on the same settings folders: one holds the options dialog open, the other
// saves. Once the first runs its event loop, its untouched widgets show what the other saved,
// its own edits stay, its OK keeps both sessions' edits, an administrator's new lock greys its
// widget at once and refuses the edit at OK, and a setting both changed is decided at OK.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "VUNDlgCheckButton.h"
#include "VUNDlgDialog.h"
#include "VUNDlgFrame.h"
#include "VUNDlgLock.h"
#include "VUNDlgNotify.h"
#include "VUNDlgSpinner.h"
#include "VUNOptionsDialog.h"
#include "VUNSession.h"
#include "VUNSettingRepository.h"
#include "VUNSettingStore.h"

namespace {
namespace fs = std::filesystem;

std::string Bytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void WriteFile(const fs::path& file, const std::string& bytes) {
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

class OptionsFollowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    VUNDlgNotify::ClearRecords();
    ASSERT_GT(dialog_.Open(), 0);
    tab_ = dialog_.FindTab(VUNUnicodeString("Navigation"));
    ASSERT_GE(tab_, 0);
    dialog_.SetCurrentTab(tab_);
  }
  void TearDown() override {
    if (dialog_.IsOpen()) dialog_.GetDialog()->UserPressCancel();
    session_.RunEventLoop();
  }

  template <class W>
  W* Find(const char* key) const {
    auto* w = dynamic_cast<W*>(dialog_.GetTabFrame(tab_)->FindDescendant(key));
    EXPECT_NE(w, nullptr) << key;
    return w;
  }

  // Another session on the same folders saves the visualization settings given.
  void SaveElsewhere(const std::vector<std::pair<const char*, double>>& values) {
    VUNSettingStoreConfig config = session_.Store().Config();
    VUNSettingStore other(config);
    VUNSettingRepository* rep = other.Get(VUNRepVisualization, false);
    ASSERT_NE(rep, nullptr);
    for (const auto& [name, value] : values) ASSERT_EQ(rep->WriteSetting(name, &value, 1), S_OK) << name;
    ASSERT_EQ(rep->SaveRepository(), S_OK);
  }

  fs::path UserFile() const { return VUNSettingRepository::GetRepository(VUNRepVisualization)->FilePath(); }
  fs::path AdminFile() { return session_.Store().Config().adminDirs.front() / "Visualization.toml"; }

  static const VUNDlgNotifyRecord* Shown(const std::string& key) {
    for (const VUNDlgNotifyRecord& r : VUNDlgNotify::Records())
      if (r.key == key) return &r;
    return nullptr;
  }

  static constexpr const char* VUNRepVisualization = "Visualization";
  VUNSession session_;
  VUNOptionsDialog dialog_;
  int tab_ = -1;
};

TEST_F(OptionsFollowTest, TheOpenTabShowsWhatAnotherSessionSavedAndOkKeepsBoth) {
  auto* zBuffer = Find<VUNDlgCheckButton>("ZBSelCheckButton");
  auto* boundingBox = Find<VUNDlgCheckButton>("BBSelCheckButton");
  auto* drillList = Find<VUNDlgCheckButton>("DrillListCheckButton");
  ASSERT_TRUE(zBuffer && boundingBox && drillList);
  ASSERT_TRUE(zBuffer->UserClick());  // this session's edit
  ASSERT_TRUE(drillList->UserClick());
  SaveElsewhere({{"BoundingBoxSelectionMode", 1}});
  WriteFile(AdminFile(), "[locks]\nDisplayDrillList = true\n");  // the administrator locks it meanwhile
  EXPECT_FALSE(boundingBox->IsChecked());                        // nothing before the event loop runs

  session_.RunEventLoop();
  EXPECT_TRUE(boundingBox->IsChecked());  // untouched: the saved value
  EXPECT_TRUE(zBuffer->IsChecked());      // touched: the user's
  // The lock greys its widget at once, which shows the locked value.
  EXPECT_FALSE(drillList->IsEffectivelySensitive());
  EXPECT_TRUE(drillList->IsChecked());
  EXPECT_FALSE(drillList->UserClick());
  auto* drillLock = Find<VUNDlgLock>("DrillLock");
  ASSERT_NE(drillLock, nullptr);
  EXPECT_NE(drillLock->GetLockText().find("Locked"), std::string::npos) << drillLock->GetLockText();

  ASSERT_TRUE(dialog_.GetDialog()->UserPressOK());
  session_.RunEventLoop();
  // The refused edit is told, with the reason.
  const VUNDlgNotifyRecord* refused = Shown("SettingsRefused");
  ASSERT_NE(refused, nullptr);
  EXPECT_NE(refused->text.find("DisplayDrillList"), std::string::npos) << refused->text;
  EXPECT_NE(refused->text.find(AdminFile().string()), std::string::npos) << refused->text;
  EXPECT_EQ(Shown("SettingConflicts"), nullptr);

  const std::string file = Bytes(UserFile());
  EXPECT_NE(file.find("NoZBufferSelectionMode = true"), std::string::npos) << file;
  EXPECT_NE(file.find("BoundingBoxSelectionMode = true"), std::string::npos) << file;
  EXPECT_EQ(file.find("DisplayDrillList"), std::string::npos) << file;
}

TEST_F(OptionsFollowTest, CancelAfterAReloadGivesTheSavedValues) {
  auto* boundingBox = Find<VUNDlgCheckButton>("BBSelCheckButton");
  ASSERT_NE(boundingBox, nullptr);
  SaveElsewhere({{"BoundingBoxSelectionMode", 1}});
  session_.RunEventLoop();
  ASSERT_TRUE(dialog_.GetDialog()->UserPressCancel());
  session_.RunEventLoop();
  double value = -1;
  ASSERT_EQ(VUNSettingRepository::GetRepository(VUNRepVisualization)
                ->ReadSetting("BoundingBoxSelectionMode", &value, 1),
            S_OK);
  EXPECT_EQ(value, 1);
}

struct ConflictCase {
  const char* name;
  bool resolver;  // a resolver is installed (else the headless default)
  VUNOptionsDialog::ConflictChoice choice;
  const char* saved;  // the line the file holds after OK
};
void PrintTo(const ConflictCase& c, std::ostream* os) {
  *os << c.name;
}

class OptionsConflictTest : public OptionsFollowTest, public ::testing::WithParamInterface<ConflictCase> {
 protected:
  static VUNOptionsDialog::ConflictChoice Choose(const std::vector<VUNSettingConflict>& conflicts,
                                                 void* context) {
    seen = conflicts;
    return *static_cast<VUNOptionsDialog::ConflictChoice*>(context);
  }
  static std::vector<VUNSettingConflict> seen;
};
std::vector<VUNSettingConflict> OptionsConflictTest::seen;

TEST_P(OptionsConflictTest, OkDecidesASettingBothSessionsChanged) {
  const ConflictCase& c = GetParam();
  auto* spinner = Find<VUNDlgSpinner>("MaxSpinner");
  ASSERT_NE(spinner, nullptr);
  ASSERT_TRUE(spinner->UserType(7));
  SaveElsewhere({{"MaxSelectionMove", 9}});
  session_.RunEventLoop();
  EXPECT_EQ(spinner->GetCurrentValue(), 7);  // the user's edit stays until OK

  seen.clear();
  VUNOptionsDialog::ConflictChoice choice = c.choice;
  void* previousContext = nullptr;
  const VUNOptionsDialog::ConflictResolver previous =
      c.resolver ? VUNOptionsDialog::SetConflictResolver(&Choose, &choice, &previousContext) : nullptr;
  ASSERT_TRUE(dialog_.GetDialog()->UserPressOK());
  if (c.resolver) VUNOptionsDialog::SetConflictResolver(previous, previousContext);
  session_.RunEventLoop();

  if (c.resolver) {
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].name, "MaxSelectionMove");
    EXPECT_EQ(seen[0].mine, "7");
    EXPECT_EQ(seen[0].theirs, "9");
  } else {
    // Headless: the user's value is kept, and a message names both.
    const VUNDlgNotifyRecord* box = Shown("SettingConflicts");
    ASSERT_NE(box, nullptr);
    EXPECT_NE(box->text.find("MaxSelectionMove: yours 7, saved meanwhile 9"), std::string::npos) << box->text;
  }
  const std::string file = Bytes(UserFile());
  EXPECT_NE(file.find(c.saved), std::string::npos) << file;
}

INSTANTIATE_TEST_SUITE_P(
    Choices, OptionsConflictTest,
    ::testing::Values(
        ConflictCase{"Headless", false, VUNOptionsDialog::ConflictChoice::kMine, "MaxSelectionMove = 7"},
        ConflictCase{"KeepMine", true, VUNOptionsDialog::ConflictChoice::kMine, "MaxSelectionMove = 7"},
        ConflictCase{"TakeTheirs", true, VUNOptionsDialog::ConflictChoice::kTheirs, "MaxSelectionMove = 9"}),
    [](const auto& info) { return std::string(info.param.name); });
}  // namespace
