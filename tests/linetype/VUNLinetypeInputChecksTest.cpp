// The input checks the Linetype and Thickness tabs register: a bad value for one of their
// widgets stops a run before any input is played, in the tab's words, even where the widget
// is only made by an earlier input (a panel the run opens).
#include <gtest/gtest.h>

#include <string>

#include "VUNDialogInput.h"
#include "VUNDlgFrame.h"

namespace {

TEST(LinetypeInputChecksTest, BadValuesAreRefusedBeforeTheWidgetExists) {
  const struct {
    const char* input;
    const char* problem;  // for a good value: the widget is looked for, and missing here
  } rows[] = {
      {"LineViewer=12", "unknown key LineViewer on this page"},
      {"LineViewer=64", "bad value \"64\" for LineViewer: expected a line type from 1 to 63"},
      {"LineViewer=x", "expected a line type from 1 to 63"},
      {"Panel/BiLineViewer=open:254", "unknown key Panel/BiLineViewer on this page"},
      {"Panel/BiLineViewer=open:0", "for Panel/BiLineViewer: expected a glyph from 1 to 254, or open:G"},
      {"BiLineViewer=255", "expected a glyph from 1 to 254, or open:G"},
      {"MonoDimViewer=15", "unknown key MonoDimViewer on this page"},
      {"MonoDimViewer=16", "expected a cell from 0 to 15"},
      {"BiDimViewer=end:-1.5,2", "unknown key BiDimViewer on this page"},
      {"BiDimViewer=jump:1,2", "expected move:X,Y, click:X,Y, double:X,Y or end:X,Y in font units"},
      {"BiDimViewer=click:1", "expected move:X,Y, click:X,Y, double:X,Y or end:X,Y in font units"},
      {"ThicknessList=54,2,999.99", "unknown key ThicknessList on this page"},
      {"ThicknessList=55,1,3", "expected a row from 0 to 54 (thickness ROW + 1)"},
      {"ThicknessList=2,1,17", "expected a size in pixels from 1 to 16 in column 1"},
      {"ThicknessList=2,1,3.5", "expected a size in pixels from 1 to 16 in column 1"},
      {"ThicknessList=2,2,-1", "expected a size in mm from 0 to 999.99 in column 2"},
      {"ThicknessList=2,0,3", "column 0 is not editable"},
      {"ThicknessList=2,3,3", "column 1 (pixels) or 2 (mm)"},
      {"ThicknessList=2,1", "expected ROW,COLUMN,TEXT"},
      {"ThicknessList=-1,1,3", "expected ROW,COLUMN,TEXT"},
  };
  VUNDlgFrame page(nullptr, "Page", 0);
  for (const auto& row : rows) {
    std::string problem;
    // The good first input is never played: the bad one after it stops the run first.
    EXPECT_FALSE(VUNDialogInput::Play(&page, {"Nothing=1", row.input}, problem)) << row.input;
    if (std::string(row.problem).starts_with("unknown"))
      EXPECT_EQ(problem, "unknown key Nothing on this page") << row.input;
    else
      EXPECT_NE(problem.find(row.problem), std::string::npos) << row.input << ": " << problem;
    EXPECT_FALSE(VUNDialogInput::Play(&page, {row.input}, problem)) << row.input;
    EXPECT_NE(problem.find(row.problem), std::string::npos) << row.input << ": " << problem;
  }
}
}  // namespace
