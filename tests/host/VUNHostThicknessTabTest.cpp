// The Thickness tab through vunhost: typed cells and the system fonts switch reach the
// settings files on OK, Cancel leaves the files as they were, and a bad row, column or size
// stops the run before anything is typed.
#include <string>

#include "VUNHostRunTest.h"

namespace {
// The table of sizes and the fonts switch are kept in separate files. A test that claims something
// was or wasn't saved has to look at both.
class HostThicknessTabTest : public VUNHostRunTest {
 protected:
  std::filesystem::path Thickness() const { return user_ / "Thickness.toml"; }
  std::filesystem::path General() const { return user_ / "FrameGeneral.toml"; }
};

// Rows count from 0 but thicknesses from 1, so row 2 is reported as thickness 3. Column 1 holds
// pixels and column 2 millimetres. 16 and 999.99 are the largest sizes accepted, so this also
// covers the upper limits.
TEST_F(HostThicknessTabTest, TypedSizesAndTheSwitchAreSavedOnOK) {
  const VUNHostRun run = Host(
      "options --page Thickness --do ThicknessList=2,1,16 --do ThicknessList=2,2,999.99 "
      "--do SystemFonts=off --press ok");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(Lines(run.out, "message \"Restart needed\": Restart "), 1) << run.out;
  EXPECT_EQ(Lines(run.out, "thickness 3: 16 pixels"), 1) << run.out;
  EXPECT_EQ(Lines(run.out, "thickness 3: 999.99 mm"), 1) << run.out;
  const std::string table = Slurp(Thickness());
  // Row 2 is the third element of each array. The two before it keep their values, which shows
  // that the edit hit the right row and that the table is saved as a whole.
  EXPECT_NE(table.find("Pixel = [1, 1, 16, "), std::string::npos) << table;
  EXPECT_NE(table.find("MM = [0.13, 0.25, 999.99, "), std::string::npos) << table;
  EXPECT_NE(Slurp(General()).find("SystemFonts = 0"), std::string::npos) << Slurp(General());

  // The next run shows what was saved.
  const VUNHostRun shown = Host("options --page Thickness");
  ASSERT_EQ(shown.status, 0) << shown.err;
  EXPECT_NE(shown.out.find("[\"3\",\"16\",\"999.99\"]"), std::string::npos) << shown.out;
  EXPECT_EQ(Lines(shown.out, {"VUNDlgCheckButton \"SystemFonts\"", " unchecked "}), 1) << shown.out;
}

// A cell typed with the size it shows changes nothing: nothing is printed or saved.
TEST_F(HostThicknessTabTest, ASizeTypedAsItWasChangesNothing) {
  const VUNHostRun run =
      Host("options --page Thickness --do ThicknessList=2,1,2 --do ThicknessList=2,2,0.35 --press ok");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "options dialog closed (OK)\n");
  EXPECT_FALSE(std::filesystem::exists(Thickness()));
}

TEST_F(HostThicknessTabTest, CancelLeavesTheFilesAsTheyWere) {
  // A first run with OK creates both files with values of their own, so the cancelled run has
  // something it could damage.
  ASSERT_EQ(Host("options --page Thickness --do ThicknessList=4,1,9 --do SystemFonts=off --press ok").status,
            0);
  const std::string table = Slurp(Thickness()), general = Slurp(General());
  // The cancelled edits change the saved row 4, a further row 6 and the switch, so a leak from one
  // of them would show in the comparison below.
  const VUNHostRun run = Host(
      "options --page Thickness --do ThicknessList=4,1,3 --do ThicknessList=6,2,12.5 --do SystemFonts=on "
      "--press cancel");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(Lines(run.out, "options dialog closed (Cancel)"), 1) << run.out;
  EXPECT_EQ(Slurp(Thickness()), table);
  EXPECT_EQ(Slurp(General()), general);
}

TEST_F(HostThicknessTabTest, ResetGivesTheAdministratorTableBeforeOK) {
  // The temporary stream is closed at the end of this statement, so the file is complete before
  // vunhost starts and reads it.
  std::ofstream(admin_ / "FrameGeneral.toml") << "SystemFonts = 0\n";
  const VUNHostRun run = Host("options --page Thickness --do ThicknessList=2,1,16 --press reset --press ok");
  ASSERT_EQ(run.status, 0) << run.err;
  // Values equal to the administrator's are not written into the user's files.
  EXPECT_EQ(Slurp(Thickness()).find("Pixel"), std::string::npos) << Slurp(Thickness());
  const VUNHostRun shown = Host("options --page Thickness");
  // No run here touched the switch, so its unchecked state must come from the administrator's
  // file.
  EXPECT_EQ(Lines(shown.out, {"VUNDlgCheckButton \"SystemFonts\"", " unchecked "}), 1) << shown.out;
}

TEST_F(HostThicknessTabTest, BadCellsStopTheRunBeforeAnythingIsTyped) {
  const struct {
    const char* value;
    const char* message;
  } rows[] = {
      {"2,1,17", "a size in pixels from 1 to 16"},
      {"2,1,0", "a size in pixels from 1 to 16"},
      {"2,1,3.5", "a size in pixels from 1 to 16"},
      {"2,2,1000", "a size in mm from 0 to 999.99"},
      {"2,2,abc", "a size in mm from 0 to 999.99"},
      {"2,2,-1", "a size in mm from 0 to 999.99"},
      {"2,2,0x10", "a size in mm from 0 to 999.99"},  // the page would not take it either
      {"55,1,3", "a row from 0 to 54"},
      {"-1,1,3", "ROW,COLUMN,TEXT"},
      {"2,0,3", "column 0 is not editable"},
      {"2,3,3", "column 1 (pixels) or 2 (mm)"},
      {"2,1", "ROW,COLUMN,TEXT"},
      {"x,1,3", "ROW,COLUMN,TEXT"},
  };
  for (const auto& row : rows) {
    // The bad cell comes after a good one: the check runs before any input.
    const VUNHostRun run =
        Host(std::string("options --page Thickness --do ThicknessList=3,1,12 --do SystemFonts=off "
                         "--do ThicknessList=") +
             row.value + " --press ok");
    EXPECT_EQ(run.status, 2) << row.value;
    EXPECT_NE(run.err.find(row.message), std::string::npos) << row.value << ": " << run.err;
    EXPECT_NE(run.err.find("nothing was committed"), std::string::npos) << run.err;
    EXPECT_FALSE(std::filesystem::exists(Thickness())) << row.value;
    EXPECT_FALSE(std::filesystem::exists(General())) << row.value;
  }
}

// The route takes the texts the page takes: blanks around a size and a leading "+".
TEST_F(HostThicknessTabTest, TheRouteTakesWhatThePageTakes) {
  const struct {
    const char* value;
    const char* printed;
  } rows[] = {
      {"2,1, 7 ", "thickness 3: 7 pixels"},
      {"2,1,+9", "thickness 3: 9 pixels"},
      {"2,2,\t12.5 ", "thickness 3: 12.5 mm"},
  };
  for (const auto& row : rows) {
    const VUNHostRun run =
        Host(std::string("options --page Thickness --do 'ThicknessList=") + row.value + "' --press ok");
    ASSERT_EQ(run.status, 0) << row.value << ": " << run.err;
    EXPECT_EQ(Lines(run.out, row.printed), 1) << row.value << ": " << run.out;
  }
}

// The key and its three-part value must be in the help, since the refusals above quote the same
// ROW,COLUMN,TEXT form.
TEST_F(HostThicknessTabTest, HelpDocumentsTheCellRoute) {
  const VUNHostRun run = Host("options --help");
  EXPECT_NE(run.out.find("ThicknessList=ROW,COLUMN,TEXT"), std::string::npos) << run.out;
}
}  // namespace
