// Finding widgets by a typed text: every word begins a word of the text a widget shows, of its
// key or of a setting its lock names, in any order and any case; containers are looked into,
// hidden widgets and panels are not.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "VUNDialogSearch.h"
#include "VUNDlgCheckButton.h"
#include "VUNDlgDialog.h"
#include "VUNDlgFrame.h"
#include "VUNDlgLabel.h"
#include "VUNDlgLock.h"
#include "VUNDlgPushButton.h"
#include "VUNDlgSlider.h"
#include "VUNDlgToolsOptionsFrame.h"

namespace {

VUNSettingInfo Named(const char* name) {
  VUNSettingInfo info;
  info.SetName(name);
  return info;
}

// A page as the setting frames build them:
//   OcclusionFrame "Occlusion Culling"  (an options box)
//     OptionsFrame
//       OcclusionLock [OcclusionCullingMode]   Occlusion "Enable occlusion culling"
//       StaticLock [StaticLOD]   StaticLabel "While still:"   StaticSlider
//       Hidden "Hidden option" (hidden)
//   Buttons (a plain frame)   Apply "Apply now"
//   Panel (a dialog)   PanelCheck "Panel option"
class DialogSearchTest : public ::testing::Test {
 protected:
  DialogSearchTest() {
    auto* box = new VUNDlgToolsOptionsFrame(&page_, "OcclusionFrame", "Occlusion Culling");
    VUNDlgFrame* inner = box->GetOptionsFrame();
    auto* occlusionLock = new VUNDlgLock(inner, "OcclusionLock", 0, Named("OcclusionCullingMode"));
    auto* occlusion = new VUNDlgCheckButton(inner, "Occlusion", 0);
    occlusion->SetTitle("Enable occlusion culling");
    occlusionLock->AddAssociatedDialog(occlusion);
    auto* staticLock = new VUNDlgLock(inner, "StaticLock", 0, Named("StaticLOD"));
    auto* label = new VUNDlgLabel(inner, "StaticLabel", 0);
    label->SetTitle("While still:");
    staticLock->AddAssociatedDialog(label);
    staticLock->AddAssociatedDialog(new VUNDlgSlider(inner, "StaticSlider", 0));
    auto* hidden = new VUNDlgCheckButton(inner, "Hidden", 0);
    hidden->SetTitle("Hidden option");
    hidden->SetVisibility(VUNDlgHidden);
    auto* buttons = new VUNDlgFrame(&page_, "Buttons", 0);
    (new VUNDlgPushButton(buttons, "Apply", 0))->SetTitle("Apply now");
    auto* panel = new VUNDlgDialog(&page_, "Panel", 0);
    panel->SetVisibility(VUNDlgShown);
    (new VUNDlgCheckButton(panel, "PanelCheck", 0))->SetTitle("Panel option");
  }

  std::vector<std::string> Found(const char* text) const {
    std::vector<std::string> keys;
    for (const VUNDialogSearch::Match& m : VUNDialogSearch(text).Find(page_))
      keys.push_back(m.widget->GetKey().str());
    return keys;
  }

  VUNDlgFrame page_{nullptr, "Page", 0};
};

using Keys = std::vector<std::string>;

TEST_F(DialogSearchTest, FindsTheWidgetsWhoseTextsHoldEveryWord) {
  struct Case {
    const char* name;
    const char* text;
    Keys found;
  };
  const Case cases[] = {
      {"any case", "OCCLUSION culling", {"OcclusionFrame", "OcclusionLock", "Occlusion"}},
      {"words in any order", "still while", {"StaticLabel"}},
      {"a key", "staticslider", {"StaticSlider"}},
      {"a setting name, through the lock", "StaticLOD", {"StaticLock", "StaticLabel", "StaticSlider"}},
      {"a word inside a setting name", "culling mode", {"OcclusionLock", "Occlusion"}},
      {"the text shown", "enable", {"Occlusion"}},
      {"several words across texts", "static while", {"StaticLabel"}},
      {"a word begins a word of the text", "ccl", {}},
      {"no match", "gravity", {}},
      {"hidden widgets are skipped", "hidden option", {}},
      {"panels are skipped", "panel", {}},
      {"containers are looked into, not matched", "apply", {"Apply"}},
      {"a plain container's key", "buttons", {}},
      {"punctuation begins a word", ":", {"StaticLabel"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Found(c.text), c.found) << c.text;
  }
}

TEST_F(DialogSearchTest, AMatchSaysWhereTheWidgetIsWhatItShowsAndItsSettings) {
  const std::vector<VUNDialogSearch::Match> found = VUNDialogSearch("enable occlusion").Find(page_);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].path, "OcclusionFrame/OptionsFrame/Occlusion");
  EXPECT_EQ(found[0].text, "Enable occlusion culling");
  EXPECT_EQ(found[0].settings, std::vector<std::string>{"OcclusionCullingMode"});
  // A lock shows an icon: no text, its own setting.
  const std::vector<VUNDialogSearch::Match> lock = VUNDialogSearch("occlusionlock").Find(page_);
  ASSERT_EQ(lock.size(), 1u);
  EXPECT_EQ(lock[0].text, "");
  EXPECT_EQ(lock[0].settings, std::vector<std::string>{"OcclusionCullingMode"});
}

// A search by another property than the texts: without words every candidate it accepts, in
// tree order, past the same containers, hidden widgets and panels; with words, those of them
// that also match.
TEST_F(DialogSearchTest, AFilterAloneKeepsTheCandidatesItAccepts) {
  auto keys = [](const std::vector<VUNDialogSearch::Match>& found) {
    std::vector<std::string> out;
    for (const VUNDialogSearch::Match& m : found) out.push_back(m.widget->GetKey().str());
    return out;
  };
  const auto carriesStatic = [](const VUNDialog& w) {
    const std::vector<std::string> settings = VUNDialogSearch::CarriedSettings(w);
    return std::find(settings.begin(), settings.end(), "StaticLOD") != settings.end();
  };
  EXPECT_EQ(keys(VUNDialogSearch("").Find(page_, carriesStatic)),
            (std::vector<std::string>{"StaticLock", "StaticLabel", "StaticSlider"}));
  EXPECT_EQ(keys(VUNDialogSearch("slider").Find(page_, carriesStatic)),
            std::vector<std::string>{"StaticSlider"});
  const auto all = [](const VUNDialog&) { return true; };
  EXPECT_EQ(keys(VUNDialogSearch("  ").Find(page_, all)),
            (std::vector<std::string>{"OcclusionFrame", "OcclusionLock", "Occlusion", "StaticLock",
                                      "StaticLabel", "StaticSlider", "Apply"}));
  EXPECT_TRUE(VUNDialogSearch("").Find(page_).empty()) << "without words and without a filter, nothing";
}

TEST(DialogSearchWordsTest, BlanksSeparateWordsAndANameSplitsWhereItsCaseOrDigitsChange) {
  EXPECT_TRUE(VUNDialogSearch(" \t ").IsEmpty());
  EXPECT_EQ(VUNDialogSearch("  Static  LOD ").GetWords(), (std::vector<std::string>{"static", "lod"}));
  EXPECT_FALSE(VUNDialogSearch("").Matches(std::vector<std::string>{"anything"}));
  struct Case {
    const char* text;
    const char* word;
    bool matches;
  };
  const Case cases[] = {
      {"GravityAxis", "axis", true},         {"GravityAxis", "xis", false},
      {"Viz3DAccuracyMode", "3d", true},     {"Viz3DAccuracyMode", "accuracy", true},
      {"LODFrame", "frame", true},           {"LODFrame", "odf", false},
      {"Low (faster)", "faster", true},      {"Two-side lighting", "side", true},
      {"While still:", "whilestill", false}, {"StaticLOD", "staticlod", true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(VUNDialogSearch(c.word).Matches(std::vector<std::string>{c.text}), c.matches)
        << c.text << " / " << c.word;
}

}  // namespace
