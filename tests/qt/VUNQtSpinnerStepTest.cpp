// Every spinner of every tab of the options dialog, stepped with its arrow in the window: the
// setting behind it changes in the store at once and OK saves it. The spinners are found by
// walking the tabs, so that a tab added later is covered without a change here.
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QPointer>
#include <QPushButton>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "VUNDlgFrame.h"
#include "VUNDlgSpinner.h"
#include "VUNOptionsDialog.h"
#include "VUNQtTestSupport.h"
#include "VUNSettingRepository.h"

namespace {
namespace fs = std::filesystem;

// The repositories a tab may write.
constexpr const char* kRepositories[] = {
    "Visualization",  "VrmlFormat",           "PMBAdhesion", "Linetype",     "Thickness",
    "VirtualReality", "VisualizationCluster", "VRCommands",  "FrameGeneral", "NamedViews"};

// Every value of every schema setting, by "<repository>/<setting>".
using StoreValues = std::map<std::string, std::vector<double>>;

StoreValues ReadStore() {
  StoreValues values;
  for (const char* name : kRepositories) {
    VUNSettingRepository* repository = VUNSettingRepository::GetRepository(name, 0, 0);
    // A repository that cannot be had is skipped, and so is a setting whose read fails below;
    // neither gets a key in the map.
    if (!repository) continue;
    for (const VUNSettingSchemaEntry& entry : repository->Schema().entries) {
      std::vector<double> v(static_cast<std::size_t>(entry.count));
      if (SUCCEEDED(repository->ReadSetting(entry.name.c_str(), v.data(), entry.count)))
        values[std::string(name) + "/" + entry.name] = v;
    }
  }
  return values;
}

// Reports keys that are new or whose values differ. A key present only in the earlier reading is
// not reported.
std::vector<std::string> Changed(const StoreValues& before, const StoreValues& after) {
  std::vector<std::string> changed;
  for (const auto& [key, value] : after)
    if (auto it = before.find(key); it == before.end() || it->second != value) changed.push_back(key);
  return changed;
}

void CollectSpinners(VUNDialog* widget, std::vector<VUNDlgSpinner*>& out) {
  // A parent comes before its children and children keep their order, so the same tab gives the
  // same sequence each time. The test relies on this to find a spinner again by index.
  if (auto* spinner = dynamic_cast<VUNDlgSpinner*>(widget)) out.push_back(spinner);
  for (VUNDialog* child : widget->GetChildren()) CollectSpinners(child, out);
}

std::vector<VUNDlgSpinner*> Spinners(VUNDlgFrame* tab) {
  std::vector<VUNDlgSpinner*> spinners;
  if (tab) CollectSpinners(tab, spinners);
  return spinners;
}

std::string Slurp(const fs::path& p) {
  // A file that cannot be opened gives an empty text, so a search in it simply finds nothing.
  std::ifstream in(p);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

class QtSpinnerStepTest : public ::testing::Test {
 protected:
  QtSpinnerStepTest() : session_(vuntest::QuietSession()) {}
  // Also closes the dialog when an assertion ends the test halfway. session_ outlives it, as
  // members go after this body.
  ~QtSpinnerStepTest() override { Close(); }

  void OpenOnTab(int tab) {
    options_ = std::make_unique<VUNOptionsDialog>();
    options_->Open();
    // The tab is chosen before presenting, so the window comes up on it.
    options_->SetCurrentTab(tab);
    presentation_ = std::make_unique<VUNQtPresentation>();
    window_ = presentation_->PresentOptionsDialog(*options_);
  }
  void Close() {
    // The presentation refers to the dialog and therefore goes first.
    presentation_.reset();
    options_.reset();
    VUNEventLoop::ProcessPending();
  }
  QPushButton* Button(const QString& text) {
    if (!window_) return nullptr;
    for (QPushButton* b : window_->findChildren<QPushButton*>())
      if (b->text() == text) return b;
    return nullptr;
  }
  fs::path SettingsFile(const std::string& key) {
    // The part before the slash names the file: a key "Linetype/X" leads to Linetype.toml in the
    // first user folder.
    return session_.Store().Config().userDirs.front() / (key.substr(0, key.find('/')) + ".toml");
  }

  VUNSession session_;
  std::unique_ptr<VUNOptionsDialog> options_;
  std::unique_ptr<VUNQtPresentation> presentation_;
  // Turns null by itself once the window is destroyed, which Button checks for.
  QPointer<QWidget> window_;
};

TEST_F(QtSpinnerStepTest, AnArrowStepOfEverySpinnerWritesItsSettingAndOKSavesIt) {
  OpenOnTab(0);
  const int tabs = options_->GetTabCount();
  ASSERT_GT(tabs, 0);
  std::vector<int> counts;
  // Only the numbers are kept: the spinner pointers die with this dialog.
  for (int tab = 0; tab < tabs; ++tab)
    counts.push_back(static_cast<int>(Spinners(options_->GetTabFrame(tab)).size()));
  Close();

  int stepped = 0;
  for (int tab = 0; tab < tabs; ++tab) {
    for (int index = 0; index < counts[static_cast<std::size_t>(tab)]; ++index) {
      // Every spinner gets a new dialog because OK closes the one before. The session stays the
      // same, so saved steps add up, and the values to compare with are read anew each time.
      OpenOnTab(tab);
      VUNDlgSpinner* spinner = Spinners(options_->GetTabFrame(tab))[static_cast<std::size_t>(index)];
      SCOPED_TRACE(options_->GetTabTitle(tab).str() + " / " + spinner->GetKey().str());
      // A spinner that waits for another widget (a mode, a check box) is let in directly:
      // what is tested is the arrow, not the switch that enables it.
      spinner->SetSensitivity(VUNDlgSensitive);
      presentation_->Flush();
      ASSERT_TRUE(spinner->AcceptsUserInput());
      auto* box = dynamic_cast<QDoubleSpinBox*>(presentation_->WidgetOf(spinner));
      ASSERT_NE(box, nullptr);

      const StoreValues before = ReadStore();
      const float value = spinner->GetCurrentValue();
      // At its maximum a spinner cannot go up, so it is stepped down instead; either way the value
      // must change.
      const bool atTop = value >= spinner->GetMaximum();
      box->stepBy(atTop ? -1 : 1);  // the arrow's own path in Qt
      EXPECT_NE(spinner->GetCurrentValue(), value);
      // The toolkit's text may be padded by its format, as in " 3.50", while the box shows it
      // without the blanks.
      EXPECT_EQ(box->text().toStdString(),
                QString::fromStdString(spinner->GetDisplayedText()).trimmed().toStdString());

      // Read before OK is pressed, so a change seen here was written by the step itself.
      const std::vector<std::string> changed = Changed(before, ReadStore());
      EXPECT_FALSE(changed.empty()) << "the step reached no setting";

      QPushButton* ok = Button("OK");
      ASSERT_NE(ok, nullptr);
      ok->click();
      EXPECT_EQ(options_->GetLastClosing(), VUNOptionsDialog::Closing::kOK);
      for (const std::string& key : changed) {
        const std::string name = key.substr(key.find('/') + 1);
        // Looks for the setting's assignment in the file; the comparison after it checks that OK
        // did not bring the old value back.
        EXPECT_NE(Slurp(SettingsFile(key)).find(name + " = "), std::string::npos) << key << " was not saved";
      }
      const StoreValues saved = ReadStore();
      for (const std::string& key : changed) EXPECT_NE(saved.at(key), before.at(key)) << key;
      Close();
      ++stepped;
    }
  }
  // Guards against a walk that finds no spinner and would pass without testing one.
  EXPECT_GT(stepped, 0);
}

}  // namespace
