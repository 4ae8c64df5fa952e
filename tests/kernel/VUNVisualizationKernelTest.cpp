// What the kernel offers the Visualization page: how a representation's highlight, low-light,
// colour, line type and inheritance decide the drawing of its primitives, furtive
// representations, the journal lines of those settings and of a viewer's anti-aliasing, the
// integer RGB/HSL conversions and the replay flag of the application's recording.
#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "VUN2DCustomRep.h"
#include "VUN2DLineGP.h"
#include "VUN2DViewer.h"
#include "VUNChangeJournal.h"
#include "VUNColorConversions.h"
#include "VUNColorMap.h"
#include "VUNEnv.h"
#include "VUNGraphicAttributeSet.h"
#include "VUNRecord.h"

namespace {

// Resolves how a square is drawn, then checks the viewer's bookkeeping of representations, the
// colour conversions and the record settings. A square made by Square goes into the fixture's
// viewer, and Style resolves its primitive 0 against that viewer's colour map, giving a style to
// compare with one built by Colour. The tests create representations with new and end them with
// Destroy, while the viewer belongs to the fixture. The record tests change environment variables
// through VUNScopedEnv for one row at a time.
const float kSquare[] = {0, 0, 1, 0, 1, 1, 0, 1};

// A representation of one square outline drawn with `attributes`.
VUN2DCustomRep* Square(VUNGraphicAttributeSet attributes = VUNGraphicAttributeSet(0xFD040400u, 0xFFu)) {
  auto* rep = new VUN2DCustomRep;
  // The 4 counts points, so kSquare's eight floats are read as four x, y pairs; DescribeState
  // prints this primitive as line(1,2) 4 points.
  rep->AddGP(new VUN2DLineGP(kSquare, 4, 1, 2), attributes);
  return rep;
}

// A 2D viewer whose colour map holds the highlight and low-light entries and one more.
class RepDrawingTest : public ::testing::Test {
 protected:
  RepDrawingTest() : viewer_(nullptr, "Preview", 0, 100, 150, 0) {
    VUNColorMap& map = *viewer_.GetVUNColormap();
    // The three entries differ, so the colour of a style tells which rule picked it: orange for
    // highlight, light grey for low-light, blue for a primitive with index 7.
    map.SetColor(VUNColorMap::kSelectedElement, 1, 0.5f, 0);
    map.SetColor(VUNColorMap::kUnderIntensified, 0.8f, 0.8f, 0.8f);
    map.SetColor(7, 0, 0, 1);
  }
  VUN2DDrawStyle Style(const VUN2DCustomRep& rep) { return rep.GetDrawStyle(0, *viewer_.GetVUNColormap()); }

  VUN2DViewer viewer_;
};

// Line type 0 is the default because rows that inherit no line type expect 0, even where the
// representation has one set.
VUN2DDrawStyle Colour(float r, float g, float b, float a, unsigned int lineType = 0) {
  return VUN2DDrawStyle{true, {r, g, b, a}, lineType};
}

struct DrawingRow {
  const char* name;
  // A plain function pointer, so the lambdas in the rows cannot capture; whatever a row needs must
  // be written inside its lambda.
  void (*setUp)(VUN2DCustomRep& rep);
  VUNGraphicAttributeSet attributes;
  VUN2DDrawStyle expected;
};

// Starts from the same two values as Square's default, which alone give no colour (see the row
// NothingSetLeavesTheDrawersDefault), so a colour in the result comes from the index.
VUNGraphicAttributeSet WithIndex(int index) {
  VUNGraphicAttributeSet set(0xFD040400u, 0xFFu);
  set.SetColor(index);
  return set;
}

// Index 7 is set first so that the RGBA has something to override. For 0, 0, 255, 51 both are blue
// and alpha alone tells them apart: 51 / 255 = 0.2, where the index would give 1.
VUNGraphicAttributeSet WithRGBA(int r, int g, int b, int a) {
  VUNGraphicAttributeSet set = WithIndex(7);
  set.SetColorRGBA(r, g, b, a);
  return set;
}

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// DrawingRow; failures then print the row's name instead of its bytes.
void PrintTo(const DrawingRow& row, std::ostream* os) {
  *os << row.name;
}

class RepDrawingRowTest : public RepDrawingTest, public ::testing::WithParamInterface<DrawingRow> {};

TEST_P(RepDrawingRowTest, DecidesColourAndLineType) {
  VUN2DCustomRep* rep = Square(GetParam().attributes);
  // The settings are made before the representation is shown; the style is read after, with the
  // viewer's map.
  GetParam().setUp(*rep);
  viewer_.AddRep(rep);
  EXPECT_EQ(Style(*rep), GetParam().expected);
  rep->Destroy();
}

// The lambda at the end turns the row's name into the test's suffix, so names must be unique and
// hold nothing but letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Rows, RepDrawingRowTest,
    ::testing::Values(
        // The preview's five representations.
        DrawingRow{"SelectedBoxIsHighlighted", [](VUN2DCustomRep& r) { r.SetHighlightMode(1, 0); },
                   VUNGraphicAttributeSet(0xFD040400u, 0xFFu), Colour(1, 0.5f, 0, 1)},
        DrawingRow{"LowlightedBoxIsUnderIntensified", [](VUN2DCustomRep& r) { r.SetLowlightMode(1); },
                   VUNGraphicAttributeSet(0xFD040400u, 0xFFu), Colour(0.8f, 0.8f, 0.8f, 1)},
        DrawingRow{"PreselectedFaceInheritsColourAndLineType",
                   [](VUN2DCustomRep& r) {
                     r.SetColorRGBA(255, 0, 0, 255);
                     r.SetLineType(4);
                     // With 0x1044 both the colour and the line type of the representation replace
                     // the primitive's: red wins over the primitive's own blue RGBA, and line type
                     // 4 is expected.
                     r.SetInheritanceMode(0x1044);
                   },
                   WithRGBA(0, 0, 255, 255), Colour(1, 0, 0, 1, 4)},
        DrawingRow{"UpdateNeededBoxInheritsOnlyItsColour",
                   [](VUN2DCustomRep& r) {
                     r.SetColorRGBA(0, 255, 0, 255);
                     r.SetLineType(4);
                     // 0x1004 lacks the 0x40 of the row above, and the line type 4 set here is not
                     // drawn: the expected style has the green and line type 0.
                     r.SetInheritanceMode(0x1004);
                   },
                   VUNGraphicAttributeSet(0xFD040400u, 0xFFu), Colour(0, 1, 0, 1)},
        // Highlight wins over an inherited colour; low-light gives way to highlight.
        DrawingRow{"HighlightWinsOverEverything",
                   [](VUN2DCustomRep& r) {
                     r.SetColorRGBA(0, 255, 0, 255);
                     r.SetInheritanceMode(0x1044);
                     r.SetLowlightMode(1);
                     r.SetHighlightMode(1, 0);
                   },
                   VUNGraphicAttributeSet(0xFD040400u, 0xFFu), Colour(1, 0.5f, 0, 1)},
        // Without inheritance the primitive's own attributes decide.
        DrawingRow{"ColourWithoutInheritanceIsNotDrawn",
                   [](VUN2DCustomRep& r) { r.SetColorRGBA(0, 255, 0, 255); }, WithRGBA(0, 0, 255, 51),
                   Colour(0, 0, 1, 0.2f)},
        DrawingRow{"InheritanceWithoutColourKeepsThePrimitives",
                   [](VUN2DCustomRep& r) { r.SetInheritanceMode(0x1004); }, WithIndex(7), Colour(0, 0, 1, 1)},
        DrawingRow{"NothingSetLeavesTheDrawersDefault", [](VUN2DCustomRep&) {},
                   VUNGraphicAttributeSet(0xFD040400u, 0xFFu), VUN2DDrawStyle{}}),
    [](const ::testing::TestParamInfo<DrawingRow>& info) { return std::string(info.param.name); });

TEST_F(RepDrawingTest, StyleFollowsTheViewersColourMapAndIsDefaultOutOfRange) {
  VUN2DCustomRep* rep = Square();
  rep->SetHighlightMode(1, 0);
  viewer_.AddRep(rep);
  // The map changes after the representation was added, so this fails if the style were worked out
  // once and stored. Black is still a decided colour with alpha 1, not the default style.
  viewer_.GetVUNColormap()->SetColor(VUNColorMap::kSelectedElement, 0, 0, 0);
  EXPECT_EQ(Style(*rep), Colour(0, 0, 0, 1));
  // The square has one primitive, so 1 and -1 are the nearest indexes outside the range on either
  // side.
  EXPECT_EQ(rep->GetDrawStyle(1, *viewer_.GetVUNColormap()), VUN2DDrawStyle{});
  EXPECT_EQ(rep->GetDrawStyle(-1, *viewer_.GetVUNColormap()), VUN2DDrawStyle{});
  rep->Destroy();
}

TEST_F(RepDrawingTest, FurtiveRepresentationsAreShownMarkedAndForgotten) {
  VUN2DCustomRep* box = Square();
  VUN2DCustomRep* face = Square();
  viewer_.AddRep(box);
  viewer_.AddRepFurtive(face);
  viewer_.AddRepFurtive(face);  // repeats are ignored
  viewer_.AddRepFurtive(box);   // already shown as a plain one
  viewer_.AddRepFurtive(nullptr);
  // Five calls leave two entries in the order of their first adding: the repeat, the null and the
  // furtive adding of box change nothing, and box stays a plain one.
  EXPECT_EQ(viewer_.GetReps(), (std::vector<VUN2DCustomRep*>{box, face}));
  EXPECT_FALSE(viewer_.IsFurtive(box));
  EXPECT_TRUE(viewer_.IsFurtive(face));

  face->SetLineType(4);
  face->SetInheritanceMode(0x1044);
  std::string state;
  viewer_.DescribeState(state);
  // Box prints just its primitive; face adds the furtive mark and the settings made on it. The
  // search is for a part of the text because the state also describes the viewer.
  EXPECT_NE(
      state.find(" reps=2 [line(1,2) 4 points] furtive [line(1,2) 4 points] line type 4 inheritance 0x1044"),
      std::string::npos)
      << state;

  // Destroying a shown representation also takes it out of the viewer, so GetReps holds no pointer
  // to it afterwards.
  face->Destroy();
  EXPECT_FALSE(viewer_.IsFurtive(face));
  EXPECT_EQ(viewer_.GetReps(), (std::vector<VUN2DCustomRep*>{box}));
  box->Destroy();
}

TEST_F(RepDrawingTest, SettingsOfAShownRepresentationAreJournalled) {
  VUNChangeJournal journal;
  // The current journal is shared, so the one in place before is kept and put back at the end of
  // the test.
  VUNChangeJournal* previous = VUNChangeJournal::SetCurrent(&journal);
  VUN2DCustomRep* box = Square();
  VUN2DCustomRep* face = Square();
  face->SetColorRGBA(1, 2, 3, 255);  // not shown yet: no line
  viewer_.AddRep(box);
  viewer_.AddRepFurtive(face);
  face->SetColorRGBA(255, 215, 0, 255);
  face->SetLineType(6);
  box->SetHighlightMode(1, 0);
  // Switching low-light to 0 still gives a line, so the journal records the call and not just
  // settings that turn something on.
  box->SetLowlightMode(0);
  face->SetInheritanceMode(0x1044);
  viewer_.SetAntiAliasingMode(1);
  // Lines name a representation by its place in the viewer counted from 1: box was added first and
  // is 1, face is 2.
  const std::string name = viewer_.JournalName();
  EXPECT_EQ(journal.Lines(), (std::vector<std::string>{
                                 name + " representation 2: colour 255 215 0 255",
                                 name + " representation 2: line type 6",
                                 name + " representation 1: highlight 1 0",
                                 name + " representation 1: low-light 0",
                                 name + " representation 2: inheritance 0x1044",
                                 name + ": anti-aliasing 1",
                             }));
  EXPECT_EQ(viewer_.GetAntiAliasingMode(), 1);
  // The journal is a local and must stop being the current one before it ends. The checks above
  // are EXPECTs, which go on after a failure, so this line is still reached.
  VUNChangeJournal::SetCurrent(previous);
  face->Destroy();
  box->Destroy();
}

using HSL = std::array<int, 3>;
using RGBi = std::array<int, 3>;

struct ConversionRow {
  RGBi rgb;
  // Hue in degrees, then saturation and lightness on a scale of 0 to 255.
  HSL hsl;
};

TEST(ColorConversionsTest, ConvertsBothWays) {
  // For 200, 40, 40 the lightness is (200 + 40) / 2 = 120 and the saturation 160 / 240 * 255 =
  // 170. For 255, 165, 0 the hue is 60 * 165 / 255 = 38.8, rounded to 39. Greys have hue and
  // saturation 0.
  const ConversionRow rows[] = {
      {{255, 0, 0}, {0, 255, 128}},   {{0, 255, 0}, {120, 255, 128}}, {{0, 0, 255}, {240, 255, 128}},
      {{0, 0, 0}, {0, 0, 0}},         {{255, 255, 255}, {0, 0, 255}}, {{128, 128, 128}, {0, 0, 128}},
      {{200, 40, 40}, {0, 170, 120}}, {{51, 51, 102}, {240, 85, 77}}, {{255, 165, 0}, {39, 255, 128}},
  };
  for (const ConversionRow& row : rows) {
    // No valid component is -1, so an output left unwritten shows up in the comparison.
    HSL hsl{-1, -1, -1};
    ASSERT_EQ(VUNConvertIntRGBToIntHSL(row.rgb[0], row.rgb[1], row.rgb[2], &hsl[0], &hsl[1], &hsl[2]), S_OK);
    EXPECT_EQ(hsl, row.hsl) << row.rgb[0] << "," << row.rgb[1] << "," << row.rgb[2];
    RGBi back{-1, -1, -1};
    ASSERT_EQ(VUNConvertIntHSLToIntRGB(hsl[0], hsl[1], hsl[2], &back[0], &back[1], &back[2]), S_OK);
    // Integer HSL loses a little, so the way back may be off by one: 51, 51, 102 has lightness
    // 76.5, stored as 77, which leads to a blue of about 102.7.
    for (int i = 0; i < 3; ++i)
      EXPECT_NEAR(back[i], row.rgb[i], 1) << row.rgb[0] << "," << row.rgb[1] << "," << row.rgb[2];
  }
}

TEST(ColorConversionsTest, SaturationZeroGivesTheGreyOfTheSameLightness) {
  // The colours frame's grey for a background of 200, 40, 40.
  int h = 0, s = 0, l = 0;
  VUNConvertIntRGBToIntHSL(200, 40, 40, &h, &s, &l);
  RGBi grey{};
  // With saturation 0 the hue has no effect and the three components equal the lightness, here
  // 120.
  VUNConvertIntHSLToIntRGB(h, 0, l, &grey[0], &grey[1], &grey[2]);
  EXPECT_EQ(grey, (RGBi{120, 120, 120}));
}

TEST(ColorConversionsTest, ClampsInputsWrapsHueAndSkipsNullOutputs) {
  HSL clamped{}, plain{};
  // 300 is taken as 255 and -5 as 0, so the result must equal that of the plain call below.
  VUNConvertIntRGBToIntHSL(300, -5, 40, &clamped[0], &clamped[1], &clamped[2]);
  VUNConvertIntRGBToIntHSL(255, 0, 40, &plain[0], &plain[1], &plain[2]);
  EXPECT_EQ(clamped, plain);
  RGBi wrapped{}, red{};
  // A hue of -360 is one full turn below 0 and a saturation of 999 is cut to 255, which makes this
  // the same red as the next call.
  VUNConvertIntHSLToIntRGB(-360, 999, 128, &wrapped[0], &wrapped[1], &wrapped[2]);
  VUNConvertIntHSLToIntRGB(0, 255, 128, &red[0], &red[1], &red[2]);
  EXPECT_EQ(wrapped, red);
  int l = -1;
  // One output is enough for S_OK; the lightness is (10 + 30) / 2 = 20. With the three outputs
  // null the call fails instead.
  EXPECT_EQ(VUNConvertIntRGBToIntHSL(10, 20, 30, nullptr, nullptr, &l), S_OK);
  EXPECT_EQ(l, 20);
  EXPECT_EQ(VUNConvertIntRGBToIntHSL(10, 20, 30, nullptr, nullptr, nullptr), E_POINTER);
  EXPECT_EQ(VUNConvertIntHSLToIntRGB(0, 0, 0, nullptr, nullptr, nullptr), E_POINTER);
}

TEST(RecordTest, ReplaysOnlyWhenTheVariableIsOne) {
  ASSERT_NE(VUNRecord::GetMain(), nullptr);
  const std::optional<std::string> values[] = {std::nullopt, "1", "0", "", "yes"};
  for (const std::optional<std::string>& value : values) {
    VUNScopedEnv env("VUNRecordReplay", value);
    // The same main record answers for each value, so the variable is read at the call and not
    // once at the start. An unset optional compares unequal to "1", which gives the expected 0.
    EXPECT_EQ(VUNRecord::GetMain()->IsReplay(), value == "1" ? 1 : 0) << value.value_or("(unset)");
  }
}

TEST(RecordTest, TheRecordModeComesFromItsVariableElseFromTheReplay) {
  struct Row {
    std::optional<std::string> mode;
    std::optional<std::string> replay;
    VUNRecordMode expected;
  };
  // A mode of 0, 1 or 2 decides alone, so "0" switches recording off even with the replay variable
  // at "1". An ignored mode counts as unset: "12" with replay "1" ends in replay, "3" without it
  // in off.
  const Row rows[] = {
      {std::nullopt, std::nullopt, VUNRecordModeOff},
      {std::nullopt, "1", VUNRecordModeReplay},
      {"0", "1", VUNRecordModeOff},
      {"1", std::nullopt, VUNRecordModeCapture},
      {"2", std::nullopt, VUNRecordModeReplay},
      // Other values are ignored.
      {"3", std::nullopt, VUNRecordModeOff},
      {"12", "1", VUNRecordModeReplay},
      {"", std::nullopt, VUNRecordModeOff},
      {"x", std::nullopt, VUNRecordModeOff},
  };
  for (const Row& row : rows) {
    // Both variables are set or unset for each row, so values from the surrounding environment
    // cannot leak into the result.
    VUNScopedEnv mode("VUNRecordMode", row.mode);
    VUNScopedEnv replay("VUNRecordReplay", row.replay);
    EXPECT_EQ(VUNRecord::GetMain()->RecordMod(), row.expected)
        << row.mode.value_or("(unset)") << " " << row.replay.value_or("(unset)");
  }
}

}  // namespace
