// The Linetype page through the real toolkit, viewers, kernel table and store: the rows and
// their lock colouring, row picks opening the line type editor panel, the mono-dimensional
// editor's cells, ratio and print dashes with Cancel, the glyph browser, and the editor of
// the options dialog.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "VUN2DCustomRep.h"
#include "VUN2DGeometricTextGP.h"
#include "VUN2DLineGP.h"
#include "VUN2DLineRep.h"
#include "VUN2DPolygonRep.h"
#include "VUN2DRectangleGP.h"
#include "VUN2DViewer.h"
#include "VUNDlgDialog.h"
#include "VUNDlgEditor.h"
#include "VUNDlgLock.h"
#include "VUNDlgPushButton.h"
#include "VUNDlgSpinner.h"
#include "VUNEditorTestSupport.h"
#include "VUNFont.h"
#include "VUNIGenericFactory.h"
#include "VUNIUserSettings.h"
#include "VUNLinetypeEditor.h"
#include "VUNLinetypeEditorPanel.h"
#include "VUNLinetypeTable.h"
#include "VUNLinetypeToolsFrame.h"
#include "VUNMonoDimEditor.h"
#include "VUNMonoDimEditorPanel.h"
#include "VUNOptionsDialog.h"
#include "VUNRepositoryFunctions.h"
#include "VUNSession.h"
#include "VUNUserSettingsManager.h"
#include "VUNVizDisplayContext.h"

namespace {
using Frame = VUNLinetypeToolsFrame;

VUNSessionOptions Options(bool admin) {
  VUNSessionOptions o;
  o.journal = false;
  o.adminMode = admin;
  return o;
}

// The page is built on the first call of Page(), not in the constructor, so a test can set line
// types, print segments or the lock first and then see how the page opens on them.
class LinetypePageTest : public ::testing::Test {
 protected:
  explicit LinetypePageTest(bool admin = false) : session_(Options(admin)) {
    // The font calls are static, so the state they touch is not tied to this session. Resetting
    // the path and unloading LINE.font keeps a font from an earlier test, such as the two-glyph
    // file written further down, out of this one.
    VUNFont::sChangeFontPath("LINE.font", "");
    VUNFont::sUnloadFont("LINE.font");
    dialog_ = std::make_unique<VUNDlgDialog>(nullptr, "OptionsDialog", 0);
    dialog_->SetVisibility(VUNDlgShown);
  }
  ~LinetypePageTest() override {
    // The dialog goes while the session still exists, and the event loop then runs once more so
    // that work queued by the closing is done before session_ itself is destroyed.
    dialog_.reset();
    session_.RunEventLoop();
  }
  // The fixture does not delete the frame, which has the dialog as its parent. If page_ is already
  // set, as Open() does below, that frame is used.
  Frame* Page() {
    if (!page_) page_ = new Frame(dialog_.get(), "VUNLinetypeToolsEditor", 0xC0001, 0);
    return page_;
  }
  // Row k, counted from 1, has two neighbouring elements: the label at 2 * (k - 1) and the line
  // sample right after it. Row 12 thus has its label at 22 and its sample at 23; `which` is 0 or
  // 1.
  VUNGraphicAttributeSet Row(int k, int which) {
    return Page()->GetRows()->GetAttributes(2 * (k - 1) + which);
  }
  // A double click on the sample of row k, as a user opens its editor.
  bool PickSample(int k) { return Page()->GetViewer()->UserMouseDoubleClick(180, Frame::RowY(k)); }
  // A pick opens the line type panel, and its button swaps that for the dash panel. The panel is
  // tested as well as the pick, because a pick on a fixed row returns true and opens nothing. A
  // failed step gives null.
  VUNMonoDimEditorPanel* OpenMono(int k) {
    if (!PickSample(k) || !Page()->GetLinetypeEditorPanel()) return nullptr;
    auto* button =
        dynamic_cast<VUNDlgPushButton*>(Page()->GetLinetypeEditorPanel()->FindDescendant("MonoDimButton"));
    if (!button || !button->UserPush()) return nullptr;
    return Page()->GetMonoDimEditorPanel();
  }

  VUNSession session_;
  std::unique_ptr<VUNDlgDialog> dialog_;
  Frame* page_ = nullptr;
};

TEST_F(LinetypePageTest, ShowsTheRowsWithTheFirstEightFixed) {
  VUN2DCustomRep* rows = Page()->GetRows();
  ASSERT_EQ(rows->GetGPSize(), 126);
  auto* label = dynamic_cast<VUN2DGeometricTextGP*>(rows->GetGP(2 * 11));
  ASSERT_TRUE(label);
  EXPECT_EQ(label->GetText(), "12 -");
  auto* eighth = dynamic_cast<VUN2DLineGP*>(rows->GetGP(15));
  ASSERT_TRUE(eighth);
  EXPECT_EQ(eighth->GetPointCount(), 34);
  // Points are stored as x, y pairs, so index 66 is the x of the last of the 34 points, 2 * 33;
  // the sample ends at 245.
  EXPECT_FLOAT_EQ(eighth->GetPoints()[66], 245);
  for (int k : {1, 8}) {
    EXPECT_EQ(Row(k, 1).GetColor(), Frame::kFixedColor) << k;
    EXPECT_TRUE(Row(k, 1).HasFlag(VUNGraphicAttributeSet::kNoEdit)) << k;
  }
  for (int k : {9, 63}) {
    EXPECT_EQ(Row(k, 0).GetColor(), Frame::kEditableColor) << k;
    EXPECT_FALSE(Row(k, 1).HasFlag(VUNGraphicAttributeSet::kNoEdit)) << k;
  }
  EXPECT_TRUE(Page()->GetLock());
  EXPECT_EQ(Page()->FindDescendant("WarningLabel1"), nullptr);  // no document window has a context
}

TEST_F(LinetypePageTest, PickingRow12OpensItsEditorAndAFixedRowNothing) {
  EXPECT_TRUE(PickSample(3));
  EXPECT_EQ(Page()->GetLinetypeEditorPanel(), nullptr);
  ASSERT_TRUE(PickSample(12));
  VUNLinetypeEditorPanel* panel = Page()->GetLinetypeEditorPanel();
  ASSERT_TRUE(panel);
  EXPECT_EQ(panel->GetLineTypeIndex(), 12);
  EXPECT_EQ(Page()->GetPicked(), 23);
  EXPECT_EQ(panel->GetStyle(), 0x200u | 0x1441C01u);
}

TEST_F(LinetypePageTest, PanelOKWithoutAPickMakesTheLineTypeGlyph1) {
  ASSERT_TRUE(PickSample(12));
  ASSERT_TRUE(Page()->GetLinetypeEditorPanel()->UserPressOK());
  // The starting values differ from the expected 1, 0 and 2, so a call that left one of them
  // unwritten would show.
  unsigned short pattern = 0, ratio = 9, kind = 0;
  VUNGetLinetype(12, &pattern, &ratio, &kind);
  EXPECT_EQ(pattern, 1);
  EXPECT_EQ(ratio, 0);
  EXPECT_EQ(kind, 2);
  EXPECT_EQ(Page()->GetLinetypeEditorPanel(), nullptr);
  session_.RunEventLoop();
}

TEST_F(LinetypePageTest, TheGlyphBrowserSelectsTheRowOfAPickedMarker) {
  ASSERT_TRUE(PickSample(12));
  VUNLinetypeEditor* editor = Page()->GetLinetypeEditorPanel()->GetEditor();
  // 254 glyphs take three elements each, so glyph g starts at 3 * (g - 1); the text is the second
  // of the three and the markers are the third.
  ASSERT_EQ(editor->GetGlyphs()->GetGPSize(), 3 * 254);
  // Glyph 7's markers at the row's right end: sub-element 20.
  ASSERT_TRUE(editor->GetViewer()->UserMouseClick(245, VUNLinetypeEditor::RowY(7)));
  EXPECT_EQ(editor->GetSelectedGlyph(), 7);
  // Rows go down by 8 units from -4, so glyph 7 lies at -8 * 6 - 4 = -52; index 1 is the y of the
  // highlight's first point.
  EXPECT_FLOAT_EQ(editor->GetHighlight()->GetPoints()[1], -8 * 6 - 4);
  // Every glyph row is filled from 125 to 245 with whole copies of its glyph.
  auto* text = dynamic_cast<VUN2DGeometricTextGP*>(editor->GetGlyphs()->GetGP(3 * 0 + 1));
  ASSERT_TRUE(text);
  float width = 0, height = 0;
  VUNMathPoint2Df at;
  text->Get(&at, &width, &height);
  EXPECT_NEAR(width, 120, 1e-3);
  EXPECT_EQ(text->GetFont(), VUNFont::sGetFont("LINE.font", 0));
  ASSERT_TRUE(Page()->GetLinetypeEditorPanel()->UserPressOK());
  unsigned short pattern = 0;
  VUNGetLinetype(12, &pattern, nullptr, nullptr);
  EXPECT_EQ(pattern, 7);
}

// A glyph that never moves right (a vertical bar) is one font unit wide, a quarter of a model
// unit at height 4: its row shows it along the row, 480 copies from 125 to 245, not once.
TEST_F(LinetypePageTest, AVerticalBarGlyphFillsItsRow) {
  const std::filesystem::path font = session_.TemporaryFolder() / "user" / "Stroke" / "LINE.font";
  std::filesystem::create_directories(font.parent_path());
  // The stream is a temporary that closes at the end of this statement, so the file is complete
  // before the font is looked up.
  std::ofstream(font, std::ios::binary)
      << "$ 0001  0   0   0   0   0  10 ;\n$ 0002  0   0   0   0  -5   4 ;\n";
  ASSERT_EQ(VUNFont::sFindFontFile("LINE.font"), font);
  ASSERT_TRUE(PickSample(12));
  VUNLinetypeEditor* editor = Page()->GetLinetypeEditorPanel()->GetEditor();
  for (int glyph : {1, 2}) {
    auto* text = dynamic_cast<VUN2DGeometricTextGP*>(editor->GetGlyphs()->GetGP(3 * (glyph - 1) + 1));
    ASSERT_TRUE(text) << glyph;
    // The row is 120 units long and a copy takes a quarter unit, so 120 / 0.25 = 480 copies fit
    // exactly and the scale below can stay at 1.
    EXPECT_EQ(text->GetText(), std::string(480, static_cast<char>(glyph))) << glyph;
    EXPECT_FLOAT_EQ(text->GetHorizontalScale(), 1) << glyph;
  }
}

TEST_F(LinetypePageTest, CancelClosesTheEditorPanelWithoutAChange) {
  const VUNLinetypeDefinition before = VUNGetLinetypeDefinition(12);
  ASSERT_TRUE(PickSample(12));
  ASSERT_TRUE(Page()->GetLinetypeEditorPanel()->UserPressCancel());
  EXPECT_EQ(Page()->GetLinetypeEditorPanel(), nullptr);
  EXPECT_EQ(VUNGetLinetypeDefinition(12), before);
  session_.RunEventLoop();
  EXPECT_TRUE(PickSample(13));  // a new pick opens a new panel
  EXPECT_TRUE(Page()->GetLinetypeEditorPanel());
}

TEST_F(LinetypePageTest, TheMonoDimButtonReplacesThePanel) {
  VUNMonoDimEditorPanel* mono = OpenMono(12);
  ASSERT_TRUE(mono);
  EXPECT_EQ(Page()->GetLinetypeEditorPanel(), nullptr);
  EXPECT_EQ(mono->GetLineTypeIndex(), 12);
  ASSERT_TRUE(mono->UserPressOK());
  EXPECT_EQ(Page()->GetMonoDimEditorPanel(), nullptr);
  session_.RunEventLoop();
}

// A cell number is also a bit number, with cell 0 as the lowest bit; `toggled` is the pattern
// expected after one click, and `name` becomes the suffix of the test's name.
struct CellCase {
  const char* name;
  unsigned short pattern;
  int cell;
  unsigned short toggled;
};

class MonoDimCells : public LinetypePageTest, public ::testing::WithParamInterface<CellCase> {};

TEST_P(MonoDimCells, AClickTogglesOneBitAndItsColour) {
  // Kind 1 matters here: a kind 2 line type would be replaced by a copy of line type 1 on opening,
  // and the given pattern would be lost.
  ASSERT_EQ(VUNSetLinetype(12, GetParam().pattern, 3, 1), S_OK);
  VUNMonoDimEditorPanel* mono = OpenMono(12);
  ASSERT_TRUE(mono);
  VUNMonoDimEditor* editor = mono->GetEditor();
  // Adding a half aims at the middle of the cell, away from the border with its neighbour: cell 4
  // is hit at 4.5 cell sizes.
  const float x = VUNMonoDimEditor::kCellSize * (static_cast<float>(GetParam().cell) + 0.5f);
  ASSERT_TRUE(editor->GetCellViewer()->UserMouseClick(x, 8));
  unsigned short pattern = 0;
  VUNGetLinetype(12, &pattern, nullptr, nullptr);
  EXPECT_EQ(pattern, GetParam().toggled);
  const bool on = (GetParam().toggled >> GetParam().cell) & 1u;
  EXPECT_EQ(editor->GetCells()->GetAttributes(GetParam().cell).GetColor(),
            on ? VUNMonoDimEditor::kOnColor : VUNMonoDimEditor::kOffColor);
  EXPECT_EQ(editor->GetCells()->GetGPSize(), 16);
}

INSTANTIATE_TEST_SUITE_P(Cases, MonoDimCells,
                         ::testing::Values(CellCase{"Cell0Of0000", 0x0000, 0, 0x0001},
                                           CellCase{"Cell15OfFFFF", 0xFFFF, 15, 0x7FFF},
                                           CellCase{"Cell4Of00F0", 0x00F0, 4, 0x00E0}),
                         [](const ::testing::TestParamInfo<CellCase>& info) {
                           return std::string(info.param.name);
                         });

// Opening the dash editor on a glyph line type changes the table at once, before OK: kind, pattern
// and ratio of line type 1 replace those of line type 12.
TEST_F(LinetypePageTest, AGlyphLineTypeOpensAsACopyOfLineType1) {
  ASSERT_EQ(VUNSetLinetype(12, 5, 0, 2), S_OK);
  ASSERT_TRUE(OpenMono(12));
  const VUNLinetypeDefinition first = VUNGetLinetypeDefinition(1), now = VUNGetLinetypeDefinition(12);
  EXPECT_EQ(now.kind, first.kind);
  EXPECT_EQ(now.pattern, first.pattern);
  EXPECT_EQ(now.ratio, first.ratio);
}

TEST_F(LinetypePageTest, TheRatioSpinnerWritesTheRatio) {
  ASSERT_EQ(VUNSetLinetype(12, 0x0F0F, 4, 1), S_OK);
  VUNMonoDimEditorPanel* mono = OpenMono(12);
  ASSERT_TRUE(mono);
  VUNDlgSpinner* spinner = mono->GetEditor()->GetRatioSpinner();
  EXPECT_FLOAT_EQ(spinner->GetCurrentValue(), 4);
  // Typed and stepped values reach the table without OK. The step is 1, from 17 to 18.
  ASSERT_TRUE(spinner->UserType(17));
  EXPECT_EQ(VUNGetLinetypeDefinition(12).ratio, 17);
  ASSERT_TRUE(spinner->UserUp());
  EXPECT_EQ(VUNGetLinetypeDefinition(12).ratio, 18);
  EXPECT_EQ(mono->GetEditor()->GetPreview()->GetLineType(), 12);
}

struct PrintCase {
  const char* name;
  const char* text;
  std::vector<float> stored;
};

class MonoDimPrint : public LinetypePageTest, public ::testing::WithParamInterface<PrintCase> {};

TEST_P(MonoDimPrint, TheTextGivesThePrintSegments) {
  // Two segments are set beforehand, so the case that clears must really remove something and the
  // others must replace it.
  const float before[] = {1, 2};
  ASSERT_EQ(VUNSetLinetypeSegments(12, 2, before), S_OK);
  VUNMonoDimEditorPanel* mono = OpenMono(12);
  ASSERT_TRUE(mono);
  ASSERT_TRUE(mono->GetEditor()->GetPrintEditor()->UserType(GetParam().text));
  int count = 0;
  const float* values = VUNGetLinetypeSegments(12, &count);
  EXPECT_EQ(std::vector<float>(values, values + count), GetParam().stored);
}

// Split at spaces, each word gives its leading number, or 0 if it has none: "4.5mm x 2" becomes
// 4.5, 0, 2. A negative first value gets a 0 in front. A size above 1000 empties the whole list,
// so "5 1001" does not even keep the 5, while 1000 itself passes with either sign.
INSTANTIATE_TEST_SUITE_P(Cases, MonoDimPrint,
                         ::testing::Values(PrintCase{"NegativeFirstGetsAZeroBefore", "-2 3", {0, -2, 3}},
                                           PrintCase{"BeyondAThousandClears", "5 1001", {}},
                                           PrintCase{"AThousandIsKept", "-1000 1000", {0, -1000, 1000}},
                                           PrintCase{"LeadingNumericPart", "  4.5mm x 2", {4.5f, 0, 2}},
                                           PrintCase{"NoNumberGivesZero", "abc", {0}}),
                         [](const ::testing::TestParamInfo<PrintCase>& info) {
                           return std::string(info.param.name);
                         });

TEST_F(LinetypePageTest, MorePrintValuesThanTheKernelHoldsClearThePrintDefinition) {
  VUNMonoDimEditorPanel* mono = OpenMono(12);
  ASSERT_TRUE(mono);
  std::string text;
  for (int i = 0; i < 121; ++i) text += "1 ";
  ASSERT_TRUE(mono->GetEditor()->GetPrintEditor()->UserType(text));
  // Starting from -1 tells a written count of 0 from one left untouched.
  int count = -1;
  VUNGetLinetypeSegments(12, &count);
  EXPECT_EQ(count, 0);
}

// The print text holds every value of the line type, as it reads back: an edit of one value
// leaves the others as they were, however many there are.
TEST_F(LinetypePageTest, ThePrintTextShowsEveryValueAndAnEditOfOneKeepsTheOthers) {
  std::vector<float> print;
  for (int i = 1; i <= 100; ++i) print.push_back(static_cast<float>(i));
  print[98] = 1.25f;  // more decimals than the text's one
  print[99] = -1000;  // the widest value the editor takes
  ASSERT_EQ(VUNSetLinetypeSegments(12, 100, print.data()), S_OK);
  VUNMonoDimEditorPanel* mono = OpenMono(12);
  ASSERT_TRUE(mono);
  VUNDlgEditor* field = mono->GetEditor()->GetPrintEditor();
  const std::string text = field->GetText().str();
  EXPECT_EQ(VUNMonoDimEditor::ParsePrintText(text), print) << text;
  EXPECT_GE(field->GetMaxCharacterWidth(), static_cast<int>(text.size()));
  // A value as wide as "-1000.0" and its space take 8 characters, so this width leaves room for
  // the largest number of segments.
  EXPECT_GE(field->GetMaxCharacterWidth(), 8 * VUNLinetypeDefinition::kMaxSegments);
  // The user changes the first value only.
  ASSERT_EQ(text.substr(0, 7), "   1.0 ");
  ASSERT_TRUE(field->UserType("   9.0 " + text.substr(7)));
  print[0] = 9;
  EXPECT_EQ(VUNGetLinetypeDefinition(12).segments, print);
}

TEST_F(LinetypePageTest, ARatioOfZeroOpensAtOne) {
  ASSERT_EQ(VUNSetLinetype(12, 3, 0, 2), S_OK);  // a glyph line type keeps ratio 0
  // Line type 12 is a glyph, so the editor opens on a copy of line type 1. Setting that one's
  // ratio to 1 fixes what the spinner has to show.
  ASSERT_EQ(VUNSetLinetype(1, 0xFFFF, 1, 1), S_OK);
  VUNMonoDimEditorPanel* mono = OpenMono(12);
  ASSERT_TRUE(mono);
  EXPECT_FLOAT_EQ(mono->GetEditor()->GetRatioSpinner()->GetCurrentValue(), 1);
}

TEST_F(LinetypePageTest, CancelUndoesThisLineTypeAndKeepsTheOthers) {
  const float print[] = {3, -1};
  ASSERT_EQ(VUNSetLinetype(12, 0x00FF, 2, 1), S_OK);
  ASSERT_EQ(VUNSetLinetypeSegments(12, 2, print), S_OK);
  // Cancel must not touch this change of line type 13, which tells the undo of one line type from
  // a rollback of the table.
  ASSERT_EQ(VUNSetLinetype(13, 0x0F0F, 5, 1), S_OK);  // another uncommitted change
  VUNMonoDimEditorPanel* mono = OpenMono(12);
  ASSERT_TRUE(mono);
  ASSERT_TRUE(mono->GetEditor()->GetCellViewer()->UserMouseClick(8, 8));
  ASSERT_TRUE(mono->GetEditor()->GetRatioSpinner()->UserType(40));
  ASSERT_TRUE(mono->GetEditor()->GetPrintEditor()->UserType("7 7"));
  ASSERT_TRUE(mono->UserPressCancel());
  const VUNLinetypeDefinition d = VUNGetLinetypeDefinition(12);
  // The values line type 12 was given above are uncommitted too, so Cancel returns to the state
  // the panel opened on, not to the last saved one.
  EXPECT_EQ(d.pattern, 0x00FF);
  EXPECT_EQ(d.ratio, 2);
  EXPECT_EQ(d.segments, (std::vector<float>{3, -1}));
  EXPECT_EQ(VUNGetLinetypeDefinition(13).pattern, 0x0F0F);
  EXPECT_EQ(Page()->GetMonoDimEditorPanel(), nullptr);
  session_.RunEventLoop();
}

TEST_F(LinetypePageTest, WithADisplayContextThePanelsEditItsTable) {
  VUNVizDisplayContext context;
  // Set before the panel opens, so that the panel works on the context's table and the kernel's
  // definition stays as it is.
  Page()->SetDisplayContext(&context);
  const VUNLinetypeDefinition kernel = VUNGetLinetypeDefinition(12);
  VUNMonoDimEditorPanel* mono = OpenMono(12);
  ASSERT_TRUE(mono);
  ASSERT_TRUE(mono->GetEditor()->GetRatioSpinner()->UserType(33));
  EXPECT_EQ(context.GetDefinition(12).ratio, 33);
  EXPECT_EQ(VUNGetLinetypeDefinition(12), kernel);
  ASSERT_TRUE(mono->UserPressCancel());
  EXPECT_EQ(context.GetDefinition(12), kernel);
}

class LinetypeAdminPageTest : public LinetypePageTest {
 protected:
  LinetypeAdminPageTest() : LinetypePageTest(true) {}
};

TEST_F(LinetypeAdminPageTest, TheLockColoursAndFreezesRows9To63) {
  VUNDlgLock* lock = Page()->GetLock();
  ASSERT_TRUE(lock->UserClick());
  EXPECT_EQ(VUNGetLockLinetype(), 'L');
  for (int k : {9, 40, 63})
    for (int which : {0, 1}) {
      EXPECT_EQ(Row(k, which).GetColor(), Frame::kFixedColor) << k;
      EXPECT_TRUE(Row(k, which).HasFlag(VUNGraphicAttributeSet::kNoEdit)) << k;
    }
  EXPECT_EQ(Row(8, 1).GetColor(), Frame::kFixedColor);
  EXPECT_TRUE(PickSample(12));
  EXPECT_EQ(Page()->GetLinetypeEditorPanel(), nullptr);
  ASSERT_TRUE(lock->UserClick());
  EXPECT_EQ(Row(12, 1).GetColor(), Frame::kEditableColor);
  EXPECT_FALSE(Row(12, 1).HasFlag(VUNGraphicAttributeSet::kNoEdit));
  // Rows 1 to 8 are fixed with or without the lock, so unlocking gives back the rows from 9 on and
  // leaves row 8 frozen.
  EXPECT_TRUE(Row(8, 1).HasFlag(VUNGraphicAttributeSet::kNoEdit));
}

TEST_F(LinetypeAdminPageTest, ALockedTableOpensWithRows9To63Fixed) {
  // Works because the page does not exist yet: the first Row() call builds it on the locked table.
  ASSERT_EQ(VUNSetLockLinetype(1), S_OK);
  EXPECT_EQ(Row(9, 0).GetColor(), Frame::kFixedColor);
  EXPECT_TRUE(Row(63, 1).HasFlag(VUNGraphicAttributeSet::kNoEdit));
}

// The editor of the options dialog, reached through its factory.
class LinetypeEditorTest : public LinetypePageTest {
 protected:
  // Builds the frame through the editor rather than with new, then finds it under the dialog by
  // name and stores it in page_ for the inherited helpers. A frame that is not found leaves page_
  // null, which the test asserts separately.
  VUNIUserSettings* Open() {
    editor_ = VUNNewOptionsEditor("VUNLinetypeToolsEditor");
    if (!editor_) return nullptr;
    editor_->CreateEditorFrame(dialog_.get());
    page_ = dynamic_cast<Frame*>(dialog_->FindChild("VUNLinetypeToolsEditor"));
    return editor_.get();
  }
  VUNRef<VUNIUserSettings> editor_;
};

TEST_F(LinetypeEditorTest, CommitSavesRollbackRestoresAndTheTabIsListed) {
  VUNIUserSettings* editor = Open();
  ASSERT_TRUE(editor);
  ASSERT_TRUE(page_);
  EXPECT_EQ(VUNOptionsDialog::EditorTitle(editor, ""), "Linetype");
  const VUNLinetypeDefinition before = VUNGetLinetypeDefinition(12);
  ASSERT_EQ(VUNSetLinetype(12, 0x0FF0, 9, 1), S_OK);
  editor->RefreshEditorFrame(nullptr);  // changes nothing on the page
  EXPECT_EQ(page_->GetRows()->GetGPSize(), 126);
  editor->RollbackEditorValues(nullptr);
  EXPECT_EQ(VUNGetLinetypeDefinition(12), before);
  ASSERT_EQ(VUNSetLinetype(12, 0x0FF0, 9, 1), S_OK);
  const std::filesystem::path file = session_.TemporaryFolder() / "user" / "Linetype.toml";
  ASSERT_FALSE(std::filesystem::exists(file));
  editor->CommitEditorValues(nullptr);
  // OK saves the user's file: line type 12 alone, as its kind, pattern and ratio.
  std::ifstream in(file);
  const std::string saved((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // 0x0FF0 is 4080 in decimal, so the entry reads kind 1, pattern 4080, ratio 9.
  EXPECT_NE(saved.find("\nLinetype12 = [1, 4080, 9]\n"), std::string::npos) << saved;
  EXPECT_EQ(saved.find("Linetype = ["), std::string::npos) << saved;
  // The commit moved the point a rollback returns to, so ratio 9 stays; the reset goes further
  // back and here ends at the built-in default.
  editor->RollbackEditorValues(nullptr);
  EXPECT_EQ(VUNGetLinetypeDefinition(12).ratio, 9);
  editor->ResetEditorToAdminValues();
  EXPECT_EQ(VUNGetLinetypeDefinition(12), VUNLinetypeDefinition::Default(12));
  const auto& names = VUNOptionsDialog::EditorNames();
  EXPECT_NE(std::find(names.begin(), names.end(), "VUNLinetypeToolsEditor"), names.end());
}
}  // namespace
