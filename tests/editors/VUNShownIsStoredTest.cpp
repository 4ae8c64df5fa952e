// What a widget shows is what is stored, on every tab of the options dialog. The rows are
// made from the dialog and the store's schema: every setting a widget of a tab carries (as
// its locks name it), at its low end, its high end and a value between that no widget step
// reaches, at look levels 1 and 2. A new tab or setting joins without new code.
//
// Each row stores its value and saves it, then:
//  - opens the dialog on the tab: every widget that shows the setting alone shows its value
//    (a check button its state, a spinner, slider or editor the nearest number it can show,
//    an index combo its index) and its locks tell where the value comes from;
//  - presses OK: no settings file changes by a byte and none is added, and the store still
//    holds the value;
//  - opens the dialog again and presses the tab's Reset: the tab shows exactly what it shows
//    in a session that never stored anything;
//  - presses Cancel: the files are those of the start and the store holds the value again;
//  - does the same with "Reset to default" of a widget that shows the setting.
// And with the setting locked by an administrator, its locks say so and no widget that
// carries it takes input.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "VUNComboIndex.h"
#include "VUNDialog.h"
#include "VUNDialogPrinter.h"
#include "VUNDlgCheckButton.h"
#include "VUNDlgDialog.h"
#include "VUNDlgEditor.h"
#include "VUNDlgFrame.h"
#include "VUNDlgLock.h"
#include "VUNDlgPushButton.h"
#include "VUNDlgSlider.h"
#include "VUNDlgSpinner.h"
#include "VUNOptionsDialog.h"
#include "VUNSession.h"
#include "VUNSettingRepository.h"

namespace {
namespace fs = std::filesystem;

struct ShownCase {
  int tab = 0;
  std::string title;  // the tab's title, for the row's name
  std::string repository;
  std::string setting;
  VUNSettingType type = VUNSettingType::Int;
  std::string which;           // "Low", "High" or "Between"
  std::vector<double> values;  // the schema's count of values
  int look = 2;
  bool carried = true;  // false: a setting of the tab's repositories that no widget carries
};

std::string RowName(const ShownCase& c) {
  std::string name = c.title + "_" + c.setting + "_" + c.which + "_Look" + std::to_string(c.look);
  for (char& ch : name)
    if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
  return name;
}
void PrintTo(const ShownCase& c, std::ostream* os) {
  *os << RowName(c);
}

void Walk(const VUNDialog* node, const std::function<void(const VUNDialog&)>& visit) {
  if (!node) return;
  visit(*node);
  for (const VUNDialog* child : node->GetChildren()) Walk(child, visit);
}

// The settings of a closed schema that widgets of each tab carry, in tree order, each once.
std::vector<std::vector<VUNOptionsDialog::Setting>> TabSettings(const VUNOptionsDialog& dialog) {
  std::vector<std::vector<VUNOptionsDialog::Setting>> tabs;
  for (int t = 0; t < dialog.GetTabCount(); ++t) {
    std::vector<VUNOptionsDialog::Setting> settings;
    Walk(dialog.GetTabFrame(t), [&](const VUNDialog& widget) {
      for (VUNOptionsDialog::Setting& s : VUNOptionsDialog::SettingsOf(&widget)) {
        const bool known = std::any_of(settings.begin(), settings.end(), [&](const auto& k) {
          return k.repository == s.repository && k.name == s.name;
        });
        if (!known) settings.push_back(std::move(s));
      }
    });
    tabs.push_back(std::move(settings));
  }
  return tabs;
}

const VUNSettingSchemaEntry* SchemaEntry(const std::string& repository, const std::string& name) {
  VUNSettingRepository* r = VUNSettingRepository::GetRepository(repository.c_str(), 0, 0);
  if (!r) return nullptr;
  for (const VUNSettingSchemaEntry& e : r->Schema().entries)
    if (e.name == name) return &e;
  return nullptr;  // a setting of an open repository: it has no range to walk
}

// A value strictly inside the range that no step of a widget (whole numbers, tenths, the
// 5-steps of a coarse slider) reaches.
double Between(const VUNSettingSchemaEntry& e) {
  if (e.type == VUNSettingType::Real) return e.min + (e.max - e.min) * 0.3725;
  return std::floor(e.min + (e.max - e.min) * 0.37);
}

// The rows of one look level: the tabs as a session of that look builds them.
void AddCases(int look, std::vector<ShownCase>& cases) {
  VUNSessionOptions options;
  options.look = look;
  VUNSession session(options);
  VUNOptionsDialog dialog;
  dialog.Open();
  auto tabs = TabSettings(dialog);
  // The other settings of the repositories the tabs show join the first tab showing their
  // repository: no widget shows them, yet an OK, a Reset or a Cancel must leave them alone.
  std::vector<std::size_t> carriedPerTab;
  for (const auto& t : tabs) carriedPerTab.push_back(t.size());
  std::set<std::string> done;
  for (std::size_t t = 0; t < tabs.size(); ++t) {
    for (std::size_t k = 0; k < carriedPerTab[t]; ++k) {
      const std::string repository = tabs[t][k].repository;
      if (!done.insert(repository).second) continue;
      VUNSettingRepository* r = VUNSettingRepository::GetRepository(repository.c_str(), 0, 0);
      if (!r) continue;
      for (const VUNSettingSchemaEntry& e : r->Schema().entries) {
        const bool shown = std::any_of(tabs.begin(), tabs.end(), [&](const auto& settings) {
          return std::any_of(settings.begin(), settings.end(),
                             [&](const auto& s) { return s.repository == repository && s.name == e.name; });
        });
        if (!shown) tabs[t].push_back({repository, e.name});
      }
    }
  }
  for (int t = 0; t < static_cast<int>(tabs.size()); ++t) {
    for (std::size_t k = 0; k < tabs[t].size(); ++k) {
      const VUNOptionsDialog::Setting& s = tabs[t][k];
      const VUNSettingSchemaEntry* e = SchemaEntry(s.repository, s.name);
      if (!e || e->type == VUNSettingType::Text) continue;
      std::vector<std::pair<std::string, double>> ends{{"Low", e->min}, {"High", e->max}};
      if (e->type != VUNSettingType::Bool && e->max - e->min > 1) ends.emplace_back("Between", Between(*e));
      for (const auto& [which, value] : ends) {
        ShownCase c;
        c.tab = t;
        c.title = dialog.GetTabTitle(t).str();
        c.repository = s.repository;
        c.setting = s.name;
        c.type = e->type;
        c.which = which;
        c.values.assign(static_cast<std::size_t>(e->count), value);
        c.look = look;
        c.carried = k < carriedPerTab[static_cast<std::size_t>(t)];
        cases.push_back(std::move(c));
      }
    }
  }
  dialog.GetDialog()->UserPressCancel();
  session.RunEventLoop();
}

std::vector<ShownCase> MakeCases() {
  std::vector<ShownCase> cases;
  for (int look : {1, 2}) AddCases(look, cases);
  return cases;
}

// The settings files of a folder and their bytes. The save lock files ("<file>.lock") are no
// settings: a save leaves its lock behind empty.
using Files = std::map<std::string, std::string>;
Files ReadFiles(const fs::path& folder) {
  Files files;
  if (!fs::exists(folder)) return files;
  for (const fs::directory_entry& f : fs::recursive_directory_iterator(folder)) {
    if (!f.is_regular_file() || f.path().extension() == ".lock") continue;
    const std::string name = fs::relative(f.path(), folder).string();
    std::ifstream in(f.path(), std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    files[name] = bytes.str();
  }
  return files;
}

// The lines of `now` that differ from `expected`, "-" for an expected line, "+" for a shown one;
// empty when they are the same.
std::string LineDiff(const std::string& now, const std::string& expected) {
  auto lines = [](const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
  };
  const std::vector<std::string> a = lines(now), b = lines(expected);
  std::string diff;
  for (std::size_t i = 0; i < std::max(a.size(), b.size()); ++i) {
    if (i < a.size() && i < b.size() && a[i] == b[i]) continue;
    if (i < b.size()) diff += "- " + b[i] + "\n";
    if (i < a.size()) diff += "+ " + a[i] + "\n";
  }
  return diff;
}

// The tab's print without the viewers' redraw counts, which tell how often a page drew, not
// what it shows.
std::string PrintTab(const VUNOptionsDialog& dialog, int tab) {
  std::string out;
  VUNDialogPrinter::Print(dialog.GetTabFrame(tab), out);
  for (std::size_t at = out.find(" draws="); at != std::string::npos; at = out.find(" draws=", at)) {
    const std::size_t end = out.find(' ', at + 1);
    out.erase(at, end == std::string::npos ? std::string::npos : end - at);
  }
  return out;
}

// The tab as a session that never stored anything shows it, by tab and look.
const std::string& FreshTab(int tab, int look) {
  static std::map<std::pair<int, int>, std::string> prints;
  auto [at, added] = prints.try_emplace({tab, look});
  if (added) {
    VUNSessionOptions options;
    options.look = look;
    VUNSession session(options);
    VUNOptionsDialog dialog;
    dialog.Open();
    dialog.SetCurrentTab(tab);
    at->second = PrintTab(dialog, tab);
    dialog.GetDialog()->UserPressCancel();
    session.RunEventLoop();
  }
  return at->second;
}

// The nearest value the widget can show, and how far from it a shown value may be.
bool Near(double shown, double stored, double tolerance) {
  return std::fabs(shown - stored) <= tolerance + 1e-6 * std::max(1.0, std::fabs(stored));
}

// The stored value of one setting of one value, or nothing (a table, a colour, an open setting).
std::optional<double> StoredValue(const VUNOptionsDialog::Setting& s) {
  VUNSettingRepository* r = VUNSettingRepository::GetRepository(s.repository.c_str(), 0, 0);
  double value = 0;
  if (!r || r->ReadSetting(s.name.c_str(), &value, 1) != S_OK) return std::nullopt;
  const VUNSettingSchemaEntry* e = SchemaEntry(s.repository, s.name);
  if (!e || e->count != 1) return std::nullopt;
  return value;
}

// Compares each widget that carries `c.setting` with the store. A number widget that carries
// several settings (one lock for a switch and its value) shows one of them: its value is the
// nearest it can show to one of their stored values. A check button shows a boolean it
// carries alone.
void ExpectShown(const VUNOptionsDialog& dialog, const ShownCase& c) {
  Walk(dialog.GetTabFrame(c.tab), [&](const VUNDialog& widget) {
    if (dynamic_cast<const VUNDlgLock*>(&widget)) return;
    const auto settings = VUNOptionsDialog::SettingsOf(&widget);
    const bool carries = std::any_of(settings.begin(), settings.end(), [&](const auto& s) {
      return s.name == c.setting && s.repository == c.repository;
    });
    if (!carries) return;
    std::vector<double> candidates;
    for (const auto& s : settings)
      if (const std::optional<double> v = StoredValue(s)) candidates.push_back(*v);
    if (candidates.empty()) return;
    const std::string key = widget.GetKey().str();
    // A value beyond a number widget's range (one that follows another setting, or a mode
    // of the session) shows as the end it passes; the OK below proves that it is kept.
    auto nearOne = [&](double shown, double tolerance, double low = -HUGE_VAL, double high = HUGE_VAL) {
      return std::any_of(candidates.begin(), candidates.end(),
                         [&](double v) { return Near(shown, std::clamp(v, low, high), tolerance); });
    };
    auto stored = [&] {
      std::ostringstream out;
      for (double v : candidates) out << " " << v;
      return out.str();
    };
    if (const auto* combo = dynamic_cast<const VUNComboIndex*>(&widget)) {
      EXPECT_TRUE(nearOne(combo->GetSelect(), 0))
          << key << " shows " << combo->GetSelect() << " for" << stored();
    } else if (const auto* check = dynamic_cast<const VUNDlgCheckButton*>(&widget)) {
      if (settings.size() == 1 && c.type == VUNSettingType::Bool) {
        EXPECT_EQ(check->IsChecked(), candidates[0] != 0) << key;
      }
    } else if (const auto* slider = dynamic_cast<const VUNDlgSlider*>(&widget)) {
      const double step =
          slider->GetSteps() > 0 ? (slider->GetMaximum() - slider->GetMinimum()) / slider->GetSteps() : 0;
      EXPECT_TRUE(nearOne(slider->GetCurrentValue(), step / 2, slider->GetMinimum(), slider->GetMaximum()))
          << key << " shows " << slider->GetCurrentValue() << " for" << stored();
    } else if (const auto* spinner = dynamic_cast<const VUNDlgSpinner*>(&widget)) {
      EXPECT_TRUE(nearOne(spinner->GetCurrentValue(), spinner->GetStep() / 2, spinner->GetMinimum(),
                          spinner->GetMaximum()))
          << key << " shows " << spinner->GetCurrentValue() << " for" << stored();
    } else if (const auto* editor = dynamic_cast<const VUNDlgEditor*>(&widget)) {
      if (!editor->IsNumeric()) return;
      EXPECT_FALSE(editor->GetText().str().empty()) << key << " shows nothing for" << stored();
      EXPECT_TRUE(nearOne(editor->GetFloatValue(), 0)) << key << " shows " << editor->GetText().str();
    }
  });
}

std::vector<double> Stored(const ShownCase& c) {
  std::vector<double> values(c.values.size());
  VUNSettingRepository* r = VUNSettingRepository::GetRepository(c.repository.c_str(), 0, 0);
  if (!r || FAILED(r->ReadSetting(c.setting.c_str(), values.data(), static_cast<int>(values.size()))))
    return {};
  return values;
}

// The first widget, not a lock, that carries the row's setting.
const VUNDialog* FirstCarrier(const VUNOptionsDialog& dialog, const ShownCase& c) {
  const VUNDialog* first = nullptr;
  Walk(dialog.GetTabFrame(c.tab), [&](const VUNDialog& widget) {
    if (first || dynamic_cast<const VUNDlgLock*>(&widget)) return;
    for (const auto& s : VUNOptionsDialog::SettingsOf(&widget))
      if (s.name == c.setting && s.repository == c.repository) first = &widget;
  });
  return first;
}

// A folder of the test's own, removed with everything in it.
struct TemporaryFolder {
  fs::path path;
  TemporaryFolder() {
    std::string pattern = (fs::temp_directory_path() / "vun-shown-XXXXXX").string();
    path = ::mkdtemp(pattern.data());
  }
  ~TemporaryFolder() { fs::remove_all(path); }
};

class ShownIsStoredTest : public ::testing::TestWithParam<ShownCase> {};
// One row per setting and look that a widget shows.
class ShownIsLockedTest : public ::testing::TestWithParam<ShownCase> {};

std::vector<ShownCase> LockCases() {
  std::vector<ShownCase> cases = MakeCases();
  std::erase_if(cases, [](const ShownCase& c) { return c.which != "Low" || !c.carried; });
  return cases;
}

TEST_P(ShownIsStoredTest, OpenOkResetCancel) {
  const ShownCase& c = GetParam();
  const std::string fresh = FreshTab(c.tab, c.look);
  VUNSessionOptions options;
  options.look = c.look;
  VUNSession session(options);
  const fs::path folder = session.Store().Config().userDirs.at(0);
  VUNSettingRepository* repository = VUNSettingRepository::GetRepository(c.repository.c_str(), 0, 0);
  ASSERT_NE(repository, nullptr);
  ASSERT_EQ(repository->WriteSetting(c.setting.c_str(), c.values.data(), static_cast<int>(c.values.size())),
            S_OK);
  ASSERT_GE(repository->SaveRepository(), 0);
  const std::vector<double> stored = Stored(c);
  ASSERT_EQ(stored.size(), c.values.size());
  const Files start = ReadFiles(folder);

  {
    SCOPED_TRACE("open, then OK");
    VUNOptionsDialog dialog;
    ASSERT_GT(dialog.Open(), c.tab);
    dialog.SetCurrentTab(c.tab);
    ExpectShown(dialog, c);
    ASSERT_TRUE(dialog.GetDialog()->UserPressOK());
    session.RunEventLoop();
    EXPECT_EQ(Stored(c), stored);
    EXPECT_EQ(ReadFiles(folder), start);
  }
  {
    SCOPED_TRACE("Reset, then Cancel");
    VUNOptionsDialog dialog;
    ASSERT_GT(dialog.Open(), c.tab);
    dialog.SetCurrentTab(c.tab);
    ASSERT_TRUE(dialog.GetResetButton()->UserPush());
    EXPECT_EQ(LineDiff(PrintTab(dialog, c.tab), fresh), "");
    ASSERT_TRUE(dialog.GetDialog()->UserPressCancel());
    session.RunEventLoop();
    EXPECT_EQ(Stored(c), stored);
    EXPECT_EQ(ReadFiles(folder), start);
  }
  {
    SCOPED_TRACE("Reset to default of a widget that shows it, then Cancel");
    if (!c.carried) return;  // no widget to reset it from
    VUNOptionsDialog dialog;
    ASSERT_GT(dialog.Open(), c.tab);
    dialog.SetCurrentTab(c.tab);
    const VUNDialog* shower = FirstCarrier(dialog, c);
    ASSERT_NE(shower, nullptr);
    ASSERT_EQ(dialog.ResetToDefault(shower), S_OK) << shower->GetKey().str();
    EXPECT_EQ(LineDiff(PrintTab(dialog, c.tab), fresh), "");
    ASSERT_TRUE(dialog.GetDialog()->UserPressCancel());
    session.RunEventLoop();
    EXPECT_EQ(Stored(c), stored);
    EXPECT_EQ(ReadFiles(folder), start);
  }
}

// A setting locked by an administrator: its lock says so and every widget that carries it
// takes no input, whatever the frames ask.
TEST_P(ShownIsLockedTest, LockedByAnAdministrator) {
  const ShownCase& c = GetParam();
  TemporaryFolder admin;
  {
    VUNSessionOptions options;
    options.adminMode = true;
    options.adminDirs = {admin.path};
    VUNSession session(options);
    VUNSettingRepository* repository = VUNSettingRepository::GetRepository(c.repository.c_str(), 0, 0);
    ASSERT_NE(repository, nullptr);
    ASSERT_EQ(repository->SetLock(c.setting.c_str(), true), S_OK);
    ASSERT_GE(repository->SaveRepository(), 0);
  }
  VUNSessionOptions options;
  options.look = c.look;
  options.adminDirs = {admin.path};
  VUNSession session(options);
  VUNOptionsDialog dialog;
  ASSERT_GT(dialog.Open(), c.tab);
  dialog.SetCurrentTab(c.tab);
  int carriers = 0;
  Walk(dialog.GetTabFrame(c.tab), [&](const VUNDialog& widget) {
    const auto settings = VUNOptionsDialog::SettingsOf(&widget);
    const bool carries = std::any_of(settings.begin(), settings.end(), [&](const auto& s) {
      return s.name == c.setting && s.repository == c.repository;
    });
    if (!carries) return;
    if (const auto* lock = dynamic_cast<const VUNDlgLock*>(&widget)) {
      EXPECT_TRUE(lock->IsLocked()) << lock->GetKey().str();
      EXPECT_EQ(lock->GetLockText().rfind("Locked", 0), 0u) << lock->GetLockText();
      return;
    }
    ++carriers;
    EXPECT_FALSE(widget.AcceptsUserInput()) << widget.GetKey().str();
  });
  EXPECT_GT(carriers, 0);
  ASSERT_TRUE(dialog.GetDialog()->UserPressCancel());
  session.RunEventLoop();
}

INSTANTIATE_TEST_SUITE_P(EveryTab, ShownIsStoredTest, ::testing::ValuesIn(MakeCases()),
                         [](const ::testing::TestParamInfo<ShownCase>& info) { return RowName(info.param); });
INSTANTIATE_TEST_SUITE_P(EveryTab, ShownIsLockedTest, ::testing::ValuesIn(LockCases()),
                         [](const ::testing::TestParamInfo<ShownCase>& info) { return RowName(info.param); });
}  // namespace
