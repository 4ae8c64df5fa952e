// The glyph drawing editor through its viewer's simulated mouse: snapping and guides, the
// splitting of long segments, ending strokes, Reset, Delete and Reframe, the grid; and its
// panel's OK, reached from the glyph browser, writing the glyph into the line font file,
// with the browser showing it after the reload, or telling the user why it could not.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "VUN2DCustomRep.h"
#include "VUN2DGeometricTextGP.h"
#include "VUN2DLineGP.h"
#include "VUNBiDimEditor.h"
#include "VUNBiDimEditorPanel.h"
#include "VUNDlgDialog.h"
#include "VUNDlgNotify.h"
#include "VUNDlgPushButton.h"
#include "VUNFileOperations.h"
#include "VUNFont.h"
#include "VUNLinetypeEditor.h"
#include "VUNLinetypeEditorPanel.h"
#include "VUNLinetypeTable.h"
#include "VUNLinetypeToolsFrame.h"
#include "VUNNavigation2DViewer.h"
#include "VUNPatternCursorGP.h"
#include "VUNPatternGridGP.h"
#include "VUNRender.h"
#include "VUNSession.h"

namespace {
namespace fs = std::filesystem;

// A file that cannot be opened reads as an empty string, so a test that needs the file to be
// absent asks fs::exists instead. Binary mode keeps line endings as they are on disk.
std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The session is declared first and so destroyed last: the dialog, the panel and the viewer live
// inside it. Click, Press and the other helpers act on whatever editor_ and viewer_ point to,
// which lets a derived fixture aim them at another panel.
class BiDimEditorTest : public ::testing::Test {
 protected:
  BiDimEditorTest() : session_(Options()) {
    // The font manager's path and loaded font are static and outlive a test. They are cleared here
    // and again in the destructor, or one test would draw with the font another one wrote.
    VUNFont::sChangeFontPath("LINE.font", "");
    VUNFont::sUnloadFont("LINE.font");
    dialog_ = std::make_unique<VUNDlgDialog>(nullptr, "OptionsDialog", 0);
    dialog_->SetVisibility(VUNDlgShown);
    panel_ = new VUNBiDimEditorPanel(dialog_.get(), "BiDimEditor", 0x200, 9);
    panel_->SetVisibility(VUNDlgShown);
    editor_ = panel_->GetEditor();
    viewer_ = editor_->GetViewer();
  }
  ~BiDimEditorTest() override {
    // The dialog is closed by hand, not left to the member destructors, so that the event loop can
    // run once more after it while the session still exists.
    dialog_.reset();
    session_.RunEventLoop();
    VUNFont::sChangeFontPath("LINE.font", "");
    VUNFont::sUnloadFont("LINE.font");
  }
  // Static because the constructor calls it to build session_, before any member exists.
  static VUNSessionOptions Options() {
    VUNSessionOptions o;
    o.journal = false;
    return o;
  }
  // One model unit a pixel, the area x -100..300, y -200..200 in view.
  void ZoomOut() { viewer_->ReframeOn(-100, 300, -200, 200); }
  // An ASSERT in a helper leaves only the helper: a refused click is reported, but the calling
  // test goes on.
  void Click(float x, float y) { ASSERT_TRUE(viewer_->UserMouseClick(x, y)) << x << "," << y; }
  void Press(const char* button) { ASSERT_TRUE(editor_->GetButton(button)->UserPush()); }
  std::vector<float> Points() const { return editor_->GetPoints(); }
  // The stroke container can be null, as it is after Reset, and that counts as no stroke. A stroke
  // with a single point is not counted either, since it has no segment to draw.
  int StrokeCount() const {
    return editor_->GetStrokeContainer() ? editor_->GetStrokeContainer()->GetGPSize() : 0;
  }
  fs::path UserFont() const { return session_.TemporaryFolder() / "user" / "Stroke" / "LINE.font"; }

  VUNSession session_;
  std::unique_ptr<VUNDlgDialog> dialog_;
  VUNBiDimEditorPanel* panel_ = nullptr;
  VUNBiDimEditor* editor_ = nullptr;
  VUNNavigation2DViewer* viewer_ = nullptr;
};

// The second click of a segment that starts at 0,0, and the resulting points as a flat list of x,y
// pairs.
struct SegmentCase {
  const char* name;
  float x, y;
  std::vector<float> points;
};

class BiDimSegments : public BiDimEditorTest, public ::testing::WithParamInterface<SegmentCase> {};

// No step is longer than 63 units on either axis. Flat covers 130 as 63, 126 and the remaining 4.
// Steep is split by its longer side: 200 gives full steps at y 63, 126 and 189, with x following
// in proportion in whole units (10 * 63 / 200 is 3.15, so 3), and then the end point itself. Short
// is exactly 63 both ways and stays whole.
TEST_P(BiDimSegments, ALongSegmentIsSplitIntoSteps) {
  ZoomOut();
  Click(0, 0);
  Click(GetParam().x, GetParam().y);
  EXPECT_EQ(Points(), GetParam().points);
  ASSERT_EQ(StrokeCount(), 1);
  auto* line = dynamic_cast<VUN2DLineGP*>(editor_->GetStrokeContainer()->GetGP(0));
  ASSERT_TRUE(line);
  // The points in between belong to the drawn line as well, not only to the editor's list.
  EXPECT_EQ(line->GetPoints(), GetParam().points);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BiDimSegments,
    ::testing::Values(SegmentCase{"Flat", 130, 0, {0, 0, 63, 0, 126, 0, 130, 0}},
                      SegmentCase{"Steep", 10, 200, {0, 0, 3, 63, 6, 126, 9, 189, 10, 200}},
                      SegmentCase{"Short", 63, -63, {0, 0, 63, -63}}),
    [](const ::testing::TestParamInfo<SegmentCase>& info) { return std::string(info.param.name); });

// At 0.4 the cursor snaps to x 0, which is on the axis, so a vertical guide appears from -500 to
// 500. At 0.6 it snaps to 1 and the guide must go away again.
TEST_F(BiDimEditorTest, TheCursorSnapsAndShowsTheAxisGuideWithinHalfAUnit) {
  ASSERT_TRUE(viewer_->UserMouseMove(0.4f, 5));
  EXPECT_EQ(editor_->GetCursor(), (VUNMathPoint2Df{0, 5}));
  ASSERT_EQ(editor_->GetGuides()->GetGPSize(), 1);
  auto* guide = dynamic_cast<VUN2DLineGP*>(editor_->GetGuides()->GetGP(0));
  ASSERT_TRUE(guide);
  EXPECT_EQ(guide->GetPoints(), (std::vector<float>{0, -500, 0, 500}));
  EXPECT_EQ(editor_->GetCursorPrimitive()->GetXText(), "0");
  EXPECT_EQ(viewer_->GetCursor(), VUNViewer::kCursorCross);
  ASSERT_TRUE(viewer_->UserMouseMove(0.6f, 5));
  EXPECT_EQ(editor_->GetCursor(), (VUNMathPoint2Df{1, 5}));
  EXPECT_EQ(editor_->GetGuides()->GetGPSize(), 0);
}

// Half a unit from two grid points, a click takes the upper one, on both axes.
TEST_F(BiDimEditorTest, AClickHalfwayTakesTheUpperGridPoint) {
  // The negative rows tell this rounding from others: -2.5 becomes -2 and -0.5 becomes 0, where
  // rounding away from zero would give -3 and -1.
  const struct {
    float x, y;
    std::vector<float> point;
  } rows[] = {{0.5f, 0.5f, {1, 1}}, {3.5f, -2.5f, {4, -2}}, {1.5f, 0, {2, 0}}, {0, -0.5f, {0, 0}}};
  // Half a unit a pixel: every half is a pixel's own model point.
  viewer_->ReframeOn(0, 200, -100, 100);
  for (const auto& row : rows) {
    Click(row.x, row.y);
    EXPECT_EQ(Points(), row.point) << row.x << "," << row.y;
    // Without Reset the next row's click would extend the same stroke, and Points() would hold
    // both points.
    Press("Reset");
  }
}

TEST_F(BiDimEditorTest, GuidesLineTheCursorUpWithThePointsOfTheStroke) {
  Click(2, 3);
  ASSERT_TRUE(viewer_->UserMouseMove(2, 7));
  ASSERT_EQ(editor_->GetGuides()->GetGPSize(), 1);
  auto* guide = dynamic_cast<VUN2DLineGP*>(editor_->GetGuides()->GetGP(0));
  // The guide runs from the cursor at 2,7 to the stroke point 2,3 that has the same x. Neither is
  // on the axis x 0, so it is the only guide.
  EXPECT_EQ(guide->GetPoints(), (std::vector<float>{2, 7, 2, 3}));
  ASSERT_TRUE(editor_->GetRubberBand());
  ASSERT_TRUE(viewer_->UserMouseMove(2, 3));
  EXPECT_EQ(editor_->GetCursorPrimitive()->GetHighlight(), 1);
}

TEST_F(BiDimEditorTest, AClickOutsideTheAreaOrOnTheLastPointIsIgnored) {
  ZoomOut();
  // The view begins at x -100, so this click does reach the viewer and Click succeeds, yet x -1 is
  // left of the drawing area and adds no point.
  Click(-1, 0);
  EXPECT_TRUE(Points().empty());
  EXPECT_EQ(viewer_->GetCursor(), VUNViewer::kCursorForbidden);
  EXPECT_TRUE(viewer_->GetMain2DViewpoint());
  Click(3, 3);
  Click(3, 3);
  EXPECT_EQ(Points(), (std::vector<float>{3, 3}));
  EXPECT_EQ(StrokeCount(), 0);
}

TEST_F(BiDimEditorTest, EditAtTheLastPointAddsNothingAndEndsTheStroke) {
  Click(1, 1);
  // The double click adds 5,5 once and then ends the stroke: the line below has two points, not
  // three.
  ASSERT_TRUE(viewer_->UserMouseDoubleClick(5, 5));
  EXPECT_FALSE(editor_->IsStarted());
  EXPECT_TRUE(Points().empty());
  EXPECT_EQ(editor_->GetMarkers(), nullptr);
  EXPECT_EQ(editor_->GetRubberBand(), nullptr);
  ASSERT_EQ(StrokeCount(), 1);
  EXPECT_EQ(dynamic_cast<VUN2DLineGP*>(editor_->GetStrokeContainer()->GetGP(0))->GetPoints(),
            (std::vector<float>{1, 1, 5, 5}));
  // The context button ends a stroke as well; the next click starts a new one.
  Click(6, 0);
  Click(8, 0);
  ASSERT_TRUE(viewer_->UserMouseContext(9, 9));
  Click(10, 0);
  // Had the context button not ended the stroke, 6,0 and 8,0 would still stand before 10,0.
  EXPECT_EQ(Points(), (std::vector<float>{10, 0}));
  EXPECT_EQ(StrokeCount(), 2);
}

TEST_F(BiDimEditorTest, ReframeFitsTheStrokesWithAMargin) {
  Press("Reframe");
  EXPECT_EQ(viewer_->GetReframe(), (std::array<float, 4>{0, 40, -20, 20}));
  // The empty editor's frame ends at x 40, so the view is widened before the click at 50.
  viewer_->ReframeOn(0, 100, -50, 50);
  Click(10, -5);
  Click(50, 5);
  Press("Reframe");
  // The strokes span x 10 to 50 and y -5 to 5, and the frame adds one unit on each side.
  EXPECT_EQ(viewer_->GetReframe(), (std::array<float, 4>{9, 51, -6, 6}));
}

TEST_F(BiDimEditorTest, DeleteRemovesTheLastStrokeAndResetAll) {
  Click(1, 0);
  ASSERT_TRUE(viewer_->UserMouseDoubleClick(2, 0));
  Click(3, 0);
  Click(4, 0);
  Press("Delete");  // the stroke under way
  EXPECT_EQ(StrokeCount(), 1);
  EXPECT_EQ(dynamic_cast<VUN2DLineGP*>(editor_->GetStrokeContainer()->GetGP(0))->GetPoints(),
            (std::vector<float>{1, 0, 2, 0}));  // the first stroke stays
  EXPECT_FALSE(editor_->IsStarted());
  Press("Delete");
  EXPECT_EQ(StrokeCount(), 0);
  Press("Delete");  // nothing left: only ends the stroke
  Click(1, 0);
  Click(2, 0);
  Press("Reset");
  // Reset takes away the container itself, not just the strokes in it.
  EXPECT_EQ(editor_->GetStrokeContainer(), nullptr);
  EXPECT_TRUE(Points().empty());
}

TEST_F(BiDimEditorTest, TheFineGridShowsOnlyWhenCloseEnough) {
  // Looks for the fine grid's attribute among the calls of the last render, so Draw() has to come
  // before each check, or it would judge the previous picture.
  auto fine = [this] {
    for (const VUNRender::Call& call : viewer_->GetLastRender().GetCalls())
      if (call.op == VUNRender::Op::Attribute && call.attribute == VUNPatternGridGP::kFineAttribute)
        return true;
    return false;
  };
  viewer_->Draw();
  EXPECT_TRUE(fine());
  viewer_->ReframeOn(0, 1000, -500, 500);
  viewer_->Draw();
  EXPECT_FALSE(fine());
}

TEST_F(BiDimEditorTest, OKWithNothingDrawnWritesNothing) {
  Click(1, 0);
  Click(2, 0);
  Press("Delete");
  // The press itself succeeds; that nothing was written shows only in the missing file and the
  // empty path.
  ASSERT_TRUE(panel_->UserPressOK());
  EXPECT_FALSE(fs::exists(UserFont()));
  EXPECT_TRUE(panel_->GetWrittenPath().empty());
}

// The whole route: the Linetype page, a row, the glyph browser, a double click on glyph 9,
// the strokes, OK.
class GlyphRouteTest : public BiDimEditorTest {
 protected:
  // Returns null at the first step that does not open, for the caller to assert on. On success
  // editor_ and viewer_ point to the browser's panel, so Click and Press no longer drive the one
  // the base fixture made, which panel_ still names.
  VUNBiDimEditorPanel* OpenFromBrowser() {
    page_ = new VUNLinetypeToolsFrame(dialog_.get(), "VUNLinetypeToolsEditor", 0xC0001, 0);
    if (!page_->GetViewer()->UserMouseDoubleClick(180, VUNLinetypeToolsFrame::RowY(12))) return nullptr;
    VUNLinetypeEditorPanel* panel = page_->GetLinetypeEditorPanel();
    if (!panel) return nullptr;
    browser_ = panel->GetEditor();
    if (!browser_->GetViewer()->UserMouseDoubleClick(110, VUNLinetypeEditor::RowY(9))) return nullptr;
    VUNBiDimEditorPanel* biDim = browser_->GetBiDimEditorPanel();
    if (!biDim) return nullptr;
    editor_ = biDim->GetEditor();
    viewer_ = editor_->GetViewer();
    return biDim;
  }
  VUNLinetypeToolsFrame* page_ = nullptr;
  VUNLinetypeEditor* browser_ = nullptr;
};

TEST_F(GlyphRouteTest, OKWritesTheRecordAndTheBrowserShowsTheNewGlyph) {
  VUNBiDimEditorPanel* biDim = OpenFromBrowser();
  ASSERT_TRUE(biDim);
  EXPECT_EQ(biDim->GetGlyph(), 9);
  EXPECT_EQ(browser_->GetSelectedGlyph(), 9);
  Click(0, 0);
  ASSERT_TRUE(viewer_->UserMouseDoubleClick(10, 0));
  ASSERT_TRUE(biDim->UserPressOK());
  EXPECT_EQ(biDim->GetWrittenRecord(), "$ 0009  0   0   0   0  10   0 ;\n");
  EXPECT_EQ(biDim->GetWrittenPath(), UserFont());
  const std::string text = ReadAll(UserFont());
  EXPECT_NE(text.find("\n$ 0009  0   0   0   0  10   0 ;\n"), std::string::npos) << text;
  // Every other line is the starting font's.
  const std::string start = ReadAll(VUNSession::ResourceFolder() / "Stroke" / "LINE.font");
  // Both sides are the font's length without its glyph 9 record. The old record is measured from
  // its key to the next one, so the starting font must hold glyph 10 right after glyph 9.
  EXPECT_EQ(text.size() - std::string("$ 0009  0   0   0   0  10   0 ;\n").size(),
            start.size() - (start.find("$ 000A") - start.find("$ 0009")));
  EXPECT_EQ(browser_->GetBiDimEditorPanel(), nullptr);
  // Each glyph row has three primitives and glyph 9 follows eight rows, so its text is at index
  // 25.
  auto* row = dynamic_cast<VUN2DGeometricTextGP*>(browser_->GetGlyphs()->GetGP(3 * 8 + 1));
  ASSERT_TRUE(row && row->GetFont());
  ASSERT_TRUE(row->GetFont()->GetGlyph(9));
  EXPECT_EQ(row->GetFont()->GetGlyph(9)->values, (std::vector<int>{0, 0, 0, 0, 10, 0}));
  // The browser's OK then makes line type 12 use glyph 9.
  ASSERT_TRUE(page_->GetLinetypeEditorPanel()->UserPressOK());
  unsigned short pattern = 0, kind = 0;
  VUNGetLinetype(12, &pattern, nullptr, &kind);
  EXPECT_EQ(pattern, 9);
  EXPECT_EQ(kind, 2);
}

TEST_F(GlyphRouteTest, AFailedWriteTellsTheUserAndKeepsThePanelAndItsStrokes) {
  VUNBiDimEditorPanel* biDim = OpenFromBrowser();
  ASSERT_TRUE(biDim);
  Click(0, 0);
  Click(10, 0);
  // Earlier notices are dropped so that the last record below can only come from this failure.
  VUNDlgNotify::ClearRecords();
  VUNFileFaults faults;
  // The faults object is on the stack, so the previous file system has to be put back before the
  // test ends.
  VUNFileSystem* previous = VUNFileSystem::Replace(&faults);
  // This goes through std::filesystem, not through the replaced file system, so it does not use up
  // one of the counted operations.
  fs::create_directories(UserFont().parent_path());
  faults.FailNth(2);  // the write of the temporary file, after its open
  // UserPressOK reports that the button was pressed, not that the file was written, so it is true
  // here too.
  ASSERT_TRUE(biDim->UserPressOK());
  VUNFileSystem::Replace(previous);
  EXPECT_FALSE(fs::exists(UserFont()));
  EXPECT_EQ(browser_->GetBiDimEditorPanel(), biDim);
  EXPECT_NE(biDim->GetLastError().find(UserFont().parent_path().string()), std::string::npos)
      << biDim->GetLastError();
  ASSERT_FALSE(VUNDlgNotify::Records().empty());
  EXPECT_EQ(VUNDlgNotify::Records().back().text, biDim->GetLastError());
  EXPECT_EQ(editor_->GetStrokes().size(), 1u);
  // Once the disk is back, the same strokes are written.
  ASSERT_TRUE(biDim->UserPressOK());
  EXPECT_NE(ReadAll(UserFont()).find("$ 0009  0   0   0   0  10   0 ;"), std::string::npos);
}
}  // namespace
