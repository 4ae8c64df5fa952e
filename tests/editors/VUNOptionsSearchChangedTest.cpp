// The options search for "changed:" over the real tabs: exactly the widgets carrying a setting
// that differs from its default (the administrator's value where one is set, else the built-in
// one) are found, with those settings; the marks follow the user's input (a widget set back
// to its default loses its mark) and each lock's text says "Set by the user" exactly when the
// lock is found.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "VUNDialog.h"
#include "VUNDlgFrame.h"
#include "VUNDlgLock.h"
#include "VUNEventLoop.h"
#include "VUNOptionsDialog.h"
#include "VUNOptionsInput.h"
#include "VUNOptionsSearch.h"
#include "VUNSession.h"
#include "VUNSettingRepository.h"

namespace {
namespace fs = std::filesystem;

constexpr double kAdminStaticLOD = 3;

// The settings found per tab title, and the widgets found.
struct Found {
  std::map<std::string, std::set<std::string>> settings;
  std::set<const VUNDialog*> widgets;
};

void Walk(const VUNDialog* node, const std::function<void(const VUNDialog&)>& visit) {
  if (!node) return;
  visit(*node);
  for (const VUNDialog* child : node->GetChildren()) Walk(child, visit);
}

class OptionsSearchChangedTest : public ::testing::Test {
 protected:
  OptionsSearchChangedTest() : session_(Options(admin_)) {}
  ~OptionsSearchChangedTest() override {
    dialog_.reset();
    VUNEventLoop::ProcessPending();
    fs::remove_all(admin_);
  }
  static VUNSessionOptions Options(const fs::path& admin) {
    fs::create_directories(admin);
    std::ofstream(admin / "Visualization.toml") << "StaticLOD = " << kAdminStaticLOD << "\n";
    VUNSessionOptions o;
    o.journal = false;
    o.adminDirs = {admin};
    return o;
  }

  static void Write(const char* repository, const char* name, double value) {
    VUNSettingRepository* r = VUNSettingRepository::GetRepository(repository, 0, 0);
    ASSERT_TRUE(r) << repository;
    ASSERT_EQ(r->WriteSetting(name, &value, 1), S_OK) << name;
  }
  static std::vector<double> Read(const char* repository, const char* name) {
    for (const VUNSettingDescription& d : VUNSettingRepository::GetRepository(repository, 0, 0)->Describe())
      if (d.name == name) return d.value;
    return {};
  }

  void Open() {
    dialog_ = std::make_unique<VUNOptionsDialog>();
    ASSERT_GT(dialog_->Open(), 0);
  }
  int Tab(const char* title) const { return dialog_->FindTab(title); }

  Found Search(const std::string& text) const {
    Found found;
    for (const VUNOptionsSearch::Tab& tab : VUNOptionsSearch::Find(*dialog_, text)) {
      EXPECT_FALSE(tab.titleMatches) << tab.title.str();
      for (const VUNDialogSearch::Match& m : tab.widgets) {
        found.widgets.insert(m.widget);
        EXPECT_FALSE(m.settings.empty()) << m.path;
        found.settings[tab.title.str()].insert(m.settings.begin(), m.settings.end());
      }
    }
    return found;
  }

  // The search and the widgets agree: a candidate widget is found exactly when one of its
  // settings is changed, and a lock says "Set by the user" exactly when it is found.
  void ExpectMarksAgreeWithLocks(const Found& found) const {
    for (int t = 0; t < dialog_->GetTabCount(); ++t)
      Walk(dialog_->GetTabFrame(t), [&](const VUNDialog& w) {
        if (&w == dialog_->GetTabFrame(t) || !VUNDialogSearch::IsCandidate(w)) return;
        bool shown = true;
        for (const VUNDialog* p = &w; p && p != dialog_->GetTabFrame(t); p = p->GetParent())
          shown = shown && VUNDialogSearch::IsSearchedInto(*p);
        if (!shown) return;
        const bool changed = !VUNOptionsDialog::ChangedSettingsOf(&w).empty();
        EXPECT_EQ(found.widgets.count(&w) == 1, changed) << w.GetKey().str();
        const auto* lock = dynamic_cast<const VUNDlgLock*>(&w);
        if (!lock || lock->GetAssociatedDialogs().empty()) return;
        EXPECT_EQ(lock->GetLockText().find("Set by the user") != std::string::npos, changed)
            << w.GetKey().str() << ": " << lock->GetLockText();
      });
  }

  fs::path admin_ = fs::temp_directory_path() / ("vun-changed-" + std::to_string(::getpid()));
  VUNSession session_;
  std::unique_ptr<VUNOptionsDialog> dialog_;
};

TEST_F(OptionsSearchChangedTest, NothingIsFoundInAFreshSession) {
  Open();
  const Found found = Search("changed:");
  EXPECT_TRUE(found.widgets.empty());
  ExpectMarksAgreeWithLocks(found);
  // Every tab is there, each with nothing: the window dims them all.
  EXPECT_EQ(static_cast<int>(VUNOptionsSearch::Find(*dialog_, "changed:").size()), dialog_->GetTabCount());
}

TEST_F(OptionsSearchChangedTest, ExactlyTheSettingsThatDifferFromTheirDefaultsAreFound) {
  Write("Visualization", "HaloMode", 1);     // the built-in default is off
  Write("Visualization", "StaticLOD", 0.5);  // the built-in default, not the administrator's
  Write("Visualization", "DynamicLOD", Read("Visualization", "DynamicLOD")[0]);  // its own default
  Write("VirtualReality", "CompassWithVR", 1 - Read("VirtualReality", "CompassWithVR")[0]);
  Open();
  const Found found = Search("changed:");
  const std::map<std::string, std::set<std::string>> expected{
      {"Performance", {"HaloMode", "StaticLOD"}},
      {"VR", {"CompassWithVR"}},
  };
  EXPECT_EQ(found.settings, expected);
  ExpectMarksAgreeWithLocks(found);

  // With words, the changed widgets that match them; the case of the word does not matter.
  const Found halo = Search("Changed: halo");
  EXPECT_EQ(halo.settings, (std::map<std::string, std::set<std::string>>{{"Performance", {"HaloMode"}}}));
  EXPECT_TRUE(Search("changed: occlusion").widgets.empty());
  EXPECT_TRUE(VUNOptionsSearch::AsksForChanged("lod CHANGED:"));
  EXPECT_FALSE(VUNOptionsSearch::AsksForChanged("changed"));
}

TEST_F(OptionsSearchChangedTest, TheMarksFollowTheUsersInput) {
  Write("Visualization", "HaloMode", 1);
  Open();
  const int performance = Tab("Performance");
  ASSERT_GE(performance, 0);
  dialog_->SetCurrentTab(performance);
  ASSERT_EQ(Search("changed:").settings.size(), 1u);

  struct Step {
    const char* input;
    std::set<std::string> changed;  // on the Performance tab after the input
  };
  const Step steps[] = {
      {"StaticSlider=12", {"HaloMode", "StaticLOD"}},
      {"Halo=off", {"StaticLOD"}},  // back to its default: its mark goes
      // The built-in default is no default where the administrator gives a value.
      {"StaticSlider=0.5", {"StaticLOD"}},
      {"StaticSlider=3", {}},
  };
  for (const Step& step : steps) {
    std::string problem;
    ASSERT_TRUE(VUNOptionsInput::Play(*dialog_, performance, {step.input}, problem)) << problem;
    const Found found = Search("changed:");
    const auto it = found.settings.find("Performance");
    EXPECT_EQ(it == found.settings.end() ? std::set<std::string>{} : it->second, step.changed) << step.input;
    ExpectMarksAgreeWithLocks(found);
  }
}

}  // namespace
