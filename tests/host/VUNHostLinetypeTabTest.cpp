// The Linetype tab through vunhost: a glyph drawn along the user's route lands in the user's
// line font file and is printed; the dash editor's changes are printed and kept or undone;
// a bad line type, glyph or point stops the run before anything is written.
#include <string>

#include "VUNHostRunTest.h"

namespace {
class HostLinetypeTabTest : public VUNHostRunTest {
 protected:
  std::filesystem::path Font() const { return user_ / "Stroke" / "LINE.font"; }
};

TEST_F(HostLinetypeTabTest, AGlyphDrawnThroughTheRouteIsWrittenAndPrinted) {
  const VUNHostRun run = Host(
      "options --page Linetype --do LineViewer=12 --do BiLineViewer=open:20 --do BiDimViewer=move:0.4,0 "
      "--do BiDimViewer=click:0,0 --do BiDimViewer=double:10,0 --do BiDimViewer=click:20,0 "
      "--do BiDimViewer=click:30,5 --do BiDimViewer=end:30,5 --do BiDimEditor=ok --do LinetypeEditor=ok "
      "--press ok");
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string record = "$ 0014  0   0   0   0 128   0   0   5  10   0 128   0  10   0  10   5 ;";
  EXPECT_EQ(Lines(run.out, {"line font written: ", Font().c_str()}), 1) << run.out;
  EXPECT_EQ(Lines(run.out, "line font record: " + record), 1) << run.out;
  EXPECT_EQ(Lines(run.out, "line type 12: kind 2 glyph 20 ratio 0"), 1) << run.out;
  const std::string text = Slurp(Font());
  EXPECT_NE(text.find("\n" + record + "\n"), std::string::npos) << text;
}

TEST_F(HostLinetypeTabTest, TheDashEditorChangesArePrintedAndCancelUndoesThem) {
  VUNHostRun run = Host(
      "options --page Linetype --do LineViewer=12 --do MonoDimButton=click --do MonoDimViewer=0 "
      "--do MonoDimRatioSpinner=17 --do MonoDimEditor=ok --press ok");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(Lines(run.out, {"line type 12: kind 1", "ratio 17"}), 1) << run.out;
  run = Host(
      "options --page Linetype --do LineViewer=13 --do MonoDimButton=click --do MonoDimRatioSpinner=9 "
      "--do MonoDimEditor=cancel --press ok");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(Lines(run.out, {"line type 13", "ratio 9"}), 1) << run.out;  // written at once...
  EXPECT_EQ(Lines(run.out, "line type 13:"), 2) << run.out;              // ...and put back
}

TEST_F(HostLinetypeTabTest, BadValuesStopTheRunBeforeAnythingIsWritten) {
  const struct {
    const char* input;
    const char* message;
  } rows[] = {
      {"--do LineViewer=64", "a line type from 1 to 63"},
      {"--do LineViewer=0", "a line type from 1 to 63"},
      {"--do BiLineViewer=255", "a glyph from 1 to 254"},
      {"--do BiLineViewer=open:0", "a glyph from 1 to 254"},
      {"--do BiDimViewer=click:1x2", "move:X,Y"},
      {"--do BiDimViewer=jump:1,2", "move:X,Y"},
      {"--do MonoDimViewer=16", "a cell from 0 to 15"},
  };
  for (const auto& row : rows) {
    // The bad value comes after a complete drawing: the check runs before any input.
    const VUNHostRun run =
        Host(std::string("options --page Linetype --do LineViewer=12 --do BiLineViewer=open:9 "
                         "--do BiDimViewer=click:0,0 --do BiDimViewer=double:5,0 --do BiDimEditor=ok ") +
             row.input + " --press ok");
    EXPECT_EQ(run.status, 2) << row.input;
    EXPECT_NE(run.err.find(row.message), std::string::npos) << row.input << ": " << run.err;
    EXPECT_FALSE(std::filesystem::exists(Font())) << row.input;
  }
}

TEST_F(HostLinetypeTabTest, HelpDocumentsTheRoutes) {
  const VUNHostRun run = Host("options --help");
  EXPECT_NE(run.out.find("BiLineViewer=open:G"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("LineViewer=K"), std::string::npos);
}

// A point on the right or bottom edge of the view is inside the drawing: the viewer scrolls
// until the mouse can reach it, and the pick or the click takes effect.
TEST_F(HostLinetypeTabTest, PointsOnTheEdgeOfTheViewAreReached) {
  const struct {
    const char* input;
    const char* shown;  // in the printed page
  } rows[] = {
      // Row 19 lies on the bottom edge of the page's view: its editor panel opens.
      {"--do LineViewer=19", "VUNLinetypeEditorPanel \"LinetypeEditor\""},
      // Glyph 19 on the browser's: its row is highlighted.
      {"--do LineViewer=12 --do BiLineViewer=19", "[polygon 4 points (100,-148)..(250,-140) filled]"},
      // The right and the bottom edge of the drawing's first view: the cursor is there.
      {"--do LineViewer=12 --do BiLineViewer=open:20 --do BiDimViewer=click:40,15", "pattern cursor (40,15)"},
      {"--do LineViewer=12 --do BiLineViewer=open:20 --do BiDimViewer=click:0,-20", "pattern cursor (0,-20)"},
  };
  for (const auto& row : rows) {
    const VUNHostRun run = Host(std::string("options --page Linetype ") + row.input);
    EXPECT_EQ(run.status, 0) << row.input << ": " << run.err;
    EXPECT_NE(run.out.find(row.shown), std::string::npos) << row.input;
  }
}

// One panel at a time: a pick that would open a second is refused in words, and the run stops
// before the OK writes anything.
TEST_F(HostLinetypeTabTest, ASecondPanelIsRefusedWithTheReason) {
  const struct {
    const char* input;
    const char* message;
  } rows[] = {
      {"--do LineViewer=12 --do LineViewer=14",
       "LineViewer cannot open line type 14: the panel LinetypeEditor of line type 12 is open"},
      {"--do LineViewer=12 --do MonoDimButton=click --do LineViewer=label:14",
       "cannot open line type 14: the panel MonoDimEditor of line type 12 is open"},
      {"--do LineViewer=12 --do BiLineViewer=open:20 --do BiDimViewer=click:0,0 --do BiDimViewer=double:5,0 "
       "--do BiLineViewer=open:21",
       "BiLineViewer cannot open glyph 21: the drawing panel BiDimEditor of glyph 20 is open"},
  };
  for (const auto& row : rows) {
    const VUNHostRun run =
        Host(std::string("options --page Linetype ") + row.input + " --do BiDimEditor=ok --press ok");
    EXPECT_EQ(run.status, 2) << row.input;
    EXPECT_EQ(Lines(run.err, {row.message, "press its ok or cancel first", "nothing was committed"}), 1)
        << row.input << ": " << run.err;
    EXPECT_FALSE(std::filesystem::exists(Font())) << row.input;
    EXPECT_FALSE(std::filesystem::exists(user_ / "Linetype.toml")) << row.input;
  }
}
}  // namespace
