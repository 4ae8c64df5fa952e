// The colours frame: its colour list by environment, the graduated group by dialog look, the
// live preview each colour changes, the grey derived for the no-show background, the border
// edges, the replay-only buttons, and setters that never write.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "VUN2DCustomRep.h"
#include "VUN2DViewer.h"
#include "VUNColorMap.h"
#include "VUNColorsFrame.h"
#include "VUNComboColor.h"
#include "VUNComboDashed.h"
#include "VUNComboWeight.h"
#include "VUNDialogLook.h"
#include "VUNDlgCheckButton.h"
#include "VUNDlgLabel.h"
#include "VUNDlgRadioButton.h"
#include "VUNEnv.h"
#include "VUNFrameTestSupport.h"

namespace {
using RGB = std::array<unsigned int, 3>;

// Sets the dialog and P1 look levels while it lives.
class ScopedLooks {
 public:
  // Both setters hand back the level they replace, so the initializers apply the new levels and
  // remember the old ones in one step.
  ScopedLooks(int dialogLook, int p1Level)
      : dialogLook_(SetDialogLook(dialogLook)), p1Level_(SetP1LookLevel(p1Level)) {}
  ~ScopedLooks() {
    SetDialogLook(dialogLook_);
    SetP1LookLevel(p1Level_);
  }
  // A copy would restore the remembered levels a second time, possibly in the middle of another
  // scope.
  ScopedLooks(const ScopedLooks&) = delete;
  ScopedLooks& operator=(const ScopedLooks&) = delete;

 private:
  int dialogLook_;
  int p1Level_;
};

class ColorsFrameTest : public VUNFrameTest {
 protected:
  // Environment variables and look levels must be set before this call, since the frame decides
  // while it is built which rows and groups it has. A test may build several frames under the same
  // parent, so controls are searched for from the frame, never from Parent().
  VUNColorsFrame* NewFrame() { return new VUNColorsFrame(Parent(), "ColFrame", 0xC0001); }
  static VUN2DViewer* Preview(VUNColorsFrame* frame) { return Find<VUN2DViewer>(frame, "Preview"); }
  // The preview's representations in the order they were added: selected box, preselected
  // face, low-lighted box, update-needed box, handles.
  static const VUN2DCustomRep* Rep(VUNColorsFrame* frame, int index) {
    return Preview(frame)->GetReps().at(index);
  }
  static RGB MapColor(VUNColorsFrame* frame, int index) {
    // The map holds floats from 0 to 1. Adding 0.5 before the cast rounds to the nearest step: 10
    // / 255 scaled back may come out just under 10, and plain truncation would then give 9.
    const std::array<float, 3> c = Preview(frame)->GetVUNColormap()->GetColor(index);
    return {static_cast<unsigned>(c[0] * 255 + 0.5f), static_cast<unsigned>(c[1] * 255 + 0.5f),
            static_cast<unsigned>(c[2] * 255 + 0.5f)};
  }
  static RGB RepColor(const VUN2DCustomRep* rep) {
    // Representations hold whole numbers from 0 to 255, unlike the colour map, so nothing is
    // scaled; the alpha component is dropped.
    const std::array<int, 4>& c = rep->GetColorRGBA();
    return {static_cast<unsigned>(c[0]), static_cast<unsigned>(c[1]), static_cast<unsigned>(c[2])};
  }
  // Takes the getter as a member pointer so that the test tables can name the stored colour to
  // check. The getter is called on Core(), so this reads the store and not the frame's combos.
  RGB Stored(HRESULT (VUNIVizVisualizationSettingAtt::*get)(unsigned int&, unsigned int&, unsigned int&)) {
    RGB c{};
    (Core()->*get)(c[0], c[1], c[2]);
    return c;
  }
  // The labels of the colour list with their grid rows, top to bottom.
  static std::vector<std::string> ListRows(VUNColorsFrame* frame) {
    // Only labels are collected; the combos beside them are skipped. An entry joins the label's
    // key and its grid row, as in "Handle@7", so a wrong order and a wrong row both show up in one
    // comparison.
    std::vector<std::string> rows;
    for (const VUNDialog* child : frame->FindDescendant("ComboFrame")->GetChildren())
      if (dynamic_cast<const VUNDlgLabel*>(child))
        rows.push_back(child->GetKey().str() + "@" + std::to_string(child->GetGridConstraints().row));
    return rows;
  }
};

TEST_F(ColorsFrameTest, TheNoShowBackgroundRowExistsOnlyWithTheDevelopmentVariable) {
  const std::vector<std::string> eight = {
      "Background@0",         "SelectedElement@1",  "SelectedEdge@2", "PreselectedElementColor@3",
      "PreSelectedElement@4", "UnderIntensified@5", "UpdateNeeded@6", "Handle@7"};
  {
    VUNScopedEnv unset("VUN_Vis_Dev_R201", std::nullopt);
    VUNColorsFrame* frame = NewFrame();
    EXPECT_EQ(ListRows(frame), eight);
    EXPECT_EQ(frame->FindDescendant("ColorNoShowBackground"), nullptr);
    frame->SetNoShowBackgroundRGB(1, 2, 3);  // no combo: nothing happens
  }
  VUNScopedEnv set("VUN_Vis_Dev_R201", "");  // set, whatever its value
  // A second frame is needed because the first was built without the row and does not gain it
  // later. The new row takes position 1, and each row below it moves down by one: "Handle" goes
  // from 7 to 8.
  VUNColorsFrame* frame = NewFrame();
  const std::vector<std::string> nine = {"Background@0",
                                         "NoShowBackground@1",
                                         "SelectedElement@2",
                                         "SelectedEdge@3",
                                         "PreselectedElementColor@4",
                                         "PreSelectedElement@5",
                                         "UnderIntensified@6",
                                         "UpdateNeeded@7",
                                         "Handle@8"};
  EXPECT_EQ(ListRows(frame), nine);
  auto* noShow = Find<VUNComboColor>(frame, "ColorNoShowBackground");
  ASSERT_NE(noShow, nullptr);
  // The extra combo writes its choice to the store like the others; no separate apply step is
  // involved.
  ASSERT_TRUE(noShow->UserSelectColor(4, 5, 6));
  EXPECT_EQ(Stored(&VUNIVizVisualizationSettingAtt::GetNoShowBackgroundRGB), (RGB{4, 5, 6}));
}

// One pair of look levels and whether the graduated group is expected. Either level at 2 is enough
// to show it; with both at 1 it is left out.
struct GraduatedCase {
  const char* name;
  int dialogLook;
  int p1Level;
  bool shown;
};

TEST_F(ColorsFrameTest, TheGraduatedBackgroundGroupFollowsTheDialogLookOrTheP1Level) {
  const GraduatedCase cases[] = {
      {"fuller dialog look", 2, 1, true},
      {"fuller P1 level", 1, 2, true},
      {"simple looks", 1, 1, false},
  };
  for (const GraduatedCase& c : cases) {
    SCOPED_TRACE(c.name);
    VUNColorsFrame* frame = nullptr;
    {
      // The levels are restored at the end of this block, before the checks, so what is checked
      // depends only on the levels in force during construction.
      ScopedLooks looks(c.dialogLook, c.p1Level);
      frame = NewFrame();
    }
    // The look is taken when the frame is built.
    auto* graduated = Find<VUNDlgCheckButton>(frame, "ColorBackgroundMode");
    EXPECT_EQ(graduated != nullptr, c.shown);
    // The group takes row 0 when it exists, which puts the preview at row 1 and the border edges
    // at row 2. Without it both move up by one, leaving no empty row at the top.
    EXPECT_EQ(frame->FindDescendant("CVFrame")->GetGridConstraints().row, c.shown ? 1 : 0);
    EXPECT_EQ(frame->FindDescendant("BorderEdgesFrame")->GetGridConstraints().row, c.shown ? 2 : 1);
    VUNCallJournalScope journal;
    // Called in every case, including the one without the check button, where the setter has to
    // cope with the missing control.
    frame->SetColorBackgroundMode(0);
    if (graduated) {
      EXPECT_FALSE(graduated->IsChecked());
      frame->SetColorBackgroundMode(1);
      EXPECT_TRUE(graduated->IsChecked());
    }
    EXPECT_EQ(VUNCallJournalScope::CountAll(), 0);
  }
}

// A colour chosen in one combo, what the store then holds and what the preview shows.
struct PublisherCase {
  const char* combo;
  // Getter for the stored colour, called on Core() through Stored().
  HRESULT (VUNIVizVisualizationSettingAtt::*stored)(unsigned int&, unsigned int&, unsigned int&);
  // The preview's colour for the change, or null when the preview shows none of it.
  std::function<RGB(VUNColorsFrame*)> shown;
};

TEST_F(ColorsFrameTest, EachColourIsWrittenAtOnceAndShownInThePreview) {
  using C = VUNIVizVisualizationSettingAtt;
  using F = ColorsFrameTest;
  // The preview is coloured in two ways. Background, selected element, selected edge and low light
  // are entries 254, 251, 239 and 252 of its colour map, while preselection, update needed and
  // handles are set directly on representations 1, 3 and 4. The border edges colour has no
  // function because the preview has nothing to compare it with.
  const PublisherCase cases[] = {
      {"ColorBackground", &C::GetBackgroundRGB, [](VUNColorsFrame* f) { return F::MapColor(f, 254); }},
      {"ColorSelectedElement", &C::GetSelectedElementRGB,
       [](VUNColorsFrame* f) { return F::MapColor(f, 251); }},
      {"ColorSelectedEdge", &C::GetSelectedEdgeRGB, [](VUNColorsFrame* f) { return F::MapColor(f, 239); }},
      {"ColorUnderIntensified", &C::GetUnderIntensifiedRGB,
       [](VUNColorsFrame* f) { return F::MapColor(f, 252); }},
      {"ColorPreselectedElement", &C::GetPreselectedElementRGB,
       [](VUNColorsFrame* f) { return F::RepColor(F::Rep(f, 1)); }},
      {"ColorUpdateNeeded", &C::GetUpdateNeededRGB,
       [](VUNColorsFrame* f) { return F::RepColor(F::Rep(f, 3)); }},
      {"ColorHandle", &C::GetHandlesRGB, [](VUNColorsFrame* f) { return F::RepColor(F::Rep(f, 4)); }},
      {"BorderEdgesColor", &C::GetBorderEdgesRGB, nullptr},
  };
  VUNColorsFrame* frame = NewFrame();
  frame->SetBorderEdgesMode(1);  // the border colour takes input only while the box is checked
  // Three different channels, so that swapped red, green or blue would be noticed.
  const RGB chosen{10, 20, 30};
  for (const PublisherCase& c : cases) {
    SCOPED_TRACE(c.combo);
    const std::string before = Tree(frame);
    // The frame is shared by all cases and the count keeps growing, so it is taken again before
    // each choice. One choice must cause exactly one redraw, even for the border edges colour,
    // which the preview does not show.
    const int draws = Preview(frame)->GetDrawCount();
    ASSERT_TRUE(Find<VUNComboColor>(frame, c.combo)->UserSelectColor(chosen[0], chosen[1], chosen[2]));
    EXPECT_EQ(Stored(c.stored), chosen);
    EXPECT_EQ(Preview(frame)->GetDrawCount(), draws + 1);
    // An empty std::function converts to false, which skips the border edges case.
    if (c.shown) {
      EXPECT_EQ(c.shown(frame), chosen);
    }
  }
  // The background also becomes the preview's own background.
  EXPECT_EQ(Preview(frame)->GetBackgroundColor(), (std::array<float, 3>{10 / 255.f, 20 / 255.f, 30 / 255.f}));
  EXPECT_EQ(Preview(frame)->GetBackgroundFlag(), 1);
}

// Whether the deriving variable is set, and the no-show background expected afterwards, both in
// the store and in the combo.
struct GreyCase {
  const char* name;
  bool variable;
  RGB noShow;  // afterwards
};

TEST_F(ColorsFrameTest, ABackgroundChangeDerivesAGreyNoShowBackgroundOnlyWithItsVariable) {
  const GreyCase cases[] = {
      // Hue 0, lightness (200 + 40) / 2, saturation 0.
      {"VUNVisDev201 set", true, {120, 120, 120}},
      {"VUNVisDev201 unset", false, {1, 2, 3}},
  };
  // This variable only makes the no-show combo exist so that it can be read. The one that switches
  // the derivation on is set separately for each case.
  VUNScopedEnv row("VUN_Vis_Dev_R201", "1");
  for (const GreyCase& c : cases) {
    SCOPED_TRACE(c.name);
    VUNScopedEnv derive("VUNVisDev201", c.variable ? std::optional<std::string>("1") : std::nullopt);
    // The store and the combo are both set to 1, 2, 3, because the frame's setter does not write.
    // Without both calls, the case where nothing is derived would have no known starting value on
    // one of the sides.
    Core()->SetNoShowBackgroundRGB(1, 2, 3);
    VUNColorsFrame* frame = NewFrame();
    frame->SetNoShowBackgroundRGB(1, 2, 3);
    // The lightness is the mean of the largest and smallest channel, here 200 and 40. With
    // saturation 0 all three channels take it, giving 120, 120, 120.
    ASSERT_TRUE(Find<VUNComboColor>(frame, "ColorBackground")->UserSelectColor(200, 40, 40));
    EXPECT_EQ(Stored(&VUNIVizVisualizationSettingAtt::GetBackgroundRGB), (RGB{200, 40, 40}));
    EXPECT_EQ(Stored(&VUNIVizVisualizationSettingAtt::GetNoShowBackgroundRGB), c.noShow);
    RGB shown{};
    Find<VUNComboColor>(frame, "ColorNoShowBackground")->GetSelectedColor(&shown[0], &shown[1], &shown[2]);
    EXPECT_EQ(shown, c.noShow);
  }
}

TEST_F(ColorsFrameTest, TheBorderEdgesBoxGreysItsCombosOutAndWritesOnlyWhenClicked) {
  VUNColorsFrame* frame = NewFrame();
  auto* mode = Find<VUNDlgCheckButton>(frame, "BorderEdgesMode");
  auto* color = Find<VUNComboColor>(frame, "BorderEdgesColor");
  auto* thickness = Find<VUNComboWeight>(frame, "BorderEdgesThickness");
  ASSERT_TRUE(mode && color && thickness);
  // The store is made to disagree with the setter call below. Had the setter written its 0, the
  // check that 1 is still stored would fail.
  Core()->SetBorderEdgesMode(1);
  {
    VUNCallJournalScope journal;
    frame->SetBorderEdgesMode(0);
    EXPECT_EQ(VUNCallJournalScope::CountAll(), 0);
  }
  EXPECT_FALSE(mode->IsChecked());
  EXPECT_EQ(color->GetSensitivity(), VUNDlgInsensitive);
  EXPECT_EQ(thickness->GetSensitivity(), VUNDlgInsensitive);
  unsigned char stored = 9;
  Core()->GetBorderEdgesMode(stored);
  EXPECT_EQ(stored, 1);

  // Back to 0, so that the 1 read after the click can only come from the click. The box itself is
  // already unchecked from the setter call above.
  Core()->SetBorderEdgesMode(0);
  ASSERT_TRUE(mode->UserClick());
  Core()->GetBorderEdgesMode(stored);
  EXPECT_EQ(stored, 1);
  EXPECT_EQ(color->GetSensitivity(), VUNDlgSensitive);
  EXPECT_EQ(thickness->GetSensitivity(), VUNDlgSensitive);
  // Chosen only now, after the click has made the combos sensitive again.
  ASSERT_TRUE(thickness->UserSelectValue(5));
  int weight = 0;
  Core()->GetBorderEdgesThickness(weight);
  EXPECT_EQ(weight, 5);
  ASSERT_TRUE(mode->UserClick());
  Core()->GetBorderEdgesMode(stored);
  EXPECT_EQ(stored, 0);
  EXPECT_EQ(color->GetSensitivity(), VUNDlgInsensitive);
}

TEST_F(ColorsFrameTest, APreselectedLineTypeChangesTheTopFrontFaceAtOnce) {
  VUNColorsFrame* frame = NewFrame();
  const int draws = Preview(frame)->GetDrawCount();
  ASSERT_TRUE(Find<VUNComboDashed>(frame, "DashedPreSelectedElement")->UserSelectValue(7));
  // Representation 1 is the preselected face, and it takes the combo's value as its line type
  // without conversion.
  EXPECT_EQ(Rep(frame, 1)->GetLineType(), 7u);
  // The face must still be furtive after the change, and the new look has to appear with a single
  // redraw.
  EXPECT_TRUE(Preview(frame)->IsFurtive(Rep(frame, 1)));
  EXPECT_EQ(Preview(frame)->GetDrawCount(), draws + 1);
  int stored = 0;
  Core()->GetPreselectedElementLinetype(stored);
  EXPECT_EQ(stored, 7);
}

TEST_F(ColorsFrameTest, SettersShowTheValuesAndNeverWriteThroughTheController) {
  // Needed for the no-show combo; without it the lookup in the loop below would return null and be
  // dereferenced.
  VUNScopedEnv row("VUN_Vis_Dev_R201", "1");
  VUNColorsFrame* frame = NewFrame();
  // Started after the frame is built, so calls made during construction are not counted.
  VUNCallJournalScope journal;
  // Each colour setter gets its own grey, from 1 to 9, so that a setter reaching the wrong combo
  // shows a wrong number.
  frame->SetBackgroundRGB(1, 1, 1);
  frame->SetNoShowBackgroundRGB(2, 2, 2);
  frame->SetSelectedElementRGB(3, 3, 3);
  frame->SetSelectedEdgeRGB(4, 4, 4);
  frame->SetPreselectedElementRGB(5, 5, 5);
  frame->SetUnderIntensifiedRGB(6, 6, 6);
  frame->SetUpdateNeededRGB(7, 7, 7);
  frame->SetHandlesRGB(8, 8, 8);
  frame->SetBorderEdgesRGB(9, 9, 9);
  frame->SetPreselectedElementLinetype(12);
  frame->SetBorderEdgesThickness(3);
  frame->SetBorderEdgesMode(1);
  frame->SetColorBackgroundMode(1);
  EXPECT_EQ(VUNCallJournalScope::CountAll(), 0);
  // Listed in the order of the setter calls above, since the loop expects 1 for the first key, 2
  // for the second and so on. A new colour has to go into the same place in both lists.
  const char* const combos[] = {
      "ColorBackground",         "ColorNoShowBackground", "ColorSelectedElement", "ColorSelectedEdge",
      "ColorPreselectedElement", "ColorUnderIntensified", "ColorUpdateNeeded",    "ColorHandle",
      "BorderEdgesColor"};
  unsigned int expected = 1;
  for (const char* key : combos) {
    RGB shown{};
    Find<VUNComboColor>(frame, key)->GetSelectedColor(&shown[0], &shown[1], &shown[2]);
    EXPECT_EQ(shown, (RGB{expected, expected, expected})) << key;
    ++expected;
  }
  // Line type and thickness are compared with the selected index directly: 12 selects index 12 and
  // 3 selects index 3.
  EXPECT_EQ(Find<VUNComboDashed>(frame, "DashedPreSelectedElement")->GetSelect(), 12);
  EXPECT_EQ(Find<VUNComboWeight>(frame, "BorderEdgesThickness")->GetSelect(), 3);
}

TEST_F(ColorsFrameTest, UpdatePreviewTakesTheKernelsColoursAndLeavesTheSelectedEdgeEntry) {
  VUNColorsFrame* frame = NewFrame();
  // Puts 9, 9, 9 into the preview's entry 239 by way of the user. The store is later given 100,
  // 100, 100, so the two differ when the preview is refreshed.
  ASSERT_TRUE(Find<VUNComboColor>(frame, "ColorSelectedEdge")->UserSelectColor(9, 9, 9));
  Core()->SetBackgroundRGB(10, 20, 30);
  Core()->SetSelectedElementRGB(40, 50, 60);
  Core()->SetUnderIntensifiedRGB(70, 80, 90);
  Core()->SetUpdateNeededRGB(1, 2, 3);
  Core()->SetHandlesRGB(4, 5, 6);
  Core()->SetPreselectedElementRGB(7, 8, 9);
  Core()->SetPreselectedElementLinetype(9);
  Core()->SetSelectedEdgeRGB(100, 100, 100);
  Core()->SetColorBackgroundMode(0);
  // Taken after the store has been changed, to show that the whole refresh costs one redraw and
  // not one for each colour.
  const int draws = Preview(frame)->GetDrawCount();
  frame->UpdatePreview();
  EXPECT_EQ(MapColor(frame, 254), (RGB{10, 20, 30}));
  EXPECT_EQ(MapColor(frame, 251), (RGB{40, 50, 60}));
  EXPECT_EQ(MapColor(frame, 252), (RGB{70, 80, 90}));
  // The selected edge is the exception: the entry keeps the user's 9, 9, 9 although the store now
  // holds 100, 100, 100. The other colours checked here follow the store.
  EXPECT_EQ(MapColor(frame, 239), (RGB{9, 9, 9}));
  EXPECT_EQ(RepColor(Rep(frame, 3)), (RGB{1, 2, 3}));
  EXPECT_EQ(RepColor(Rep(frame, 4)), (RGB{4, 5, 6}));
  EXPECT_EQ(RepColor(Rep(frame, 1)), (RGB{7, 8, 9}));
  EXPECT_EQ(Rep(frame, 1)->GetLineType(), 9u);
  EXPECT_EQ(Preview(frame)->GetGraduatedBackground(), 0);
  EXPECT_EQ(Preview(frame)->GetDrawCount(), draws + 1);
  // The highlighted box is drawn in the selected element's entry, the low-lighted one in the
  // under-intensified entry.
  const VUNColorMap& map = *Preview(frame)->GetVUNColormap();
  // These two boxes get their colour through the map when they are drawn. Red is therefore 40 /
  // 255 from entry 251 for the first and 70 / 255 from entry 252 for the second.
  EXPECT_EQ(Rep(frame, 0)->GetDrawStyle(0, map).rgba[0], 40 / 255.f);
  EXPECT_EQ(Rep(frame, 2)->GetDrawStyle(0, map).rgba[0], 70 / 255.f);
}

TEST_F(ColorsFrameTest, TheSharpSmoothEdgeButtonsExistOnlyDuringAReplayAndOnlyRedraw) {
  {
    // Removed explicitly, because the variable might already be set in the environment the tests
    // run in.
    VUNScopedEnv replay("VUNRecordReplay", std::nullopt);
    EXPECT_EQ(NewFrame()->FindDescendant("button1"), nullptr);
  }
  VUNScopedEnv replay("VUNRecordReplay", "1");
  VUNColorsFrame* frame = NewFrame();
  auto* button = Find<VUNDlgRadioButton>(frame, "button2");
  ASSERT_NE(button, nullptr);
  ASSERT_NE(frame->FindDescendant("SharpeSmoothEdgesLock"), nullptr);
  const int draws = Preview(frame)->GetDrawCount();
  // The click has to succeed without any automation call, so the choice is not written through the
  // controller; the one additional draw is its visible effect here.
  VUNCallJournalScope journal;
  ASSERT_TRUE(button->UserClick());
  EXPECT_EQ(VUNCallJournalScope::CountAll(), 0);
  EXPECT_EQ(Preview(frame)->GetDrawCount(), draws + 1);
}
}  // namespace
