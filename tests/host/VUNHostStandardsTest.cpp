// The standards editor through vunhost: a ".LineTypes" file written here is opened in the
// plug-in's Linetype page, edited as a user would and saved under its name; a read-only or a
// malformed standard, and input the page refuses, leave the file byte for byte.
#include <fstream>
#include <string>

#include "VUNHostRunTest.h"

namespace {
constexpr const char* kStandard = "# company line types\n12 = kind 1 pattern 0x00FF ratio 4\n";
// Line type 12 as a dash pattern: cell 0 switched, ratio 17.
constexpr const char* kEditTwelve =
    " --do LineViewer=12 --do MonoDimButton=click --do MonoDimViewer=0 --do MonoDimRatioSpinner=17"
    " --do MonoDimEditor=ok";

class HostStandardsTest : public VUNHostRunTest {
 protected:
  std::string Write(const std::string& name, const std::string& text) {
    const std::filesystem::path path = root_ / name;
    std::ofstream(path, std::ios::binary) << text;
    return path.string();
  }
};

TEST_F(HostStandardsTest, AnEditedLineTypeIsSavedUnderTheStandardsName) {
  const std::string path = Write("Company.LineTypes", kStandard);
  const VUNHostRun run = Host("standards --file '" + path + "'" + kEditTwelve + " --press save");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(Lines(run.out, "standard saved: " + path), 1) << run.out;
  EXPECT_EQ(Lines(run.out, "changed 12 = kind 1 pattern 0x00FE ratio 17"), 1) << run.out;
  const std::string text = Slurp(path);
  EXPECT_EQ(Lines(text, "12 = kind 1 pattern 0x00FE ratio 17"), 1) << text;
  EXPECT_EQ(Lines(text, "read-only = no"), 1) << text;
  // The kernel's own table is not the standard's: nothing goes to the user's settings.
  EXPECT_TRUE(std::filesystem::is_empty(user_));
}

TEST_F(HostStandardsTest, TheHelpGivesItsSynopsis) {
  const VUNHostRun run = Host("--help");
  EXPECT_EQ(
      Lines(run.out, "vunhost standards --file PATH.LineTypes [--do KEY=VALUE]... [--press save|cancel]"), 1)
      << run.out;
}

TEST_F(HostStandardsTest, CancelLeavesTheFileAsItWas) {
  const std::string path = Write("Company.LineTypes", kStandard);
  const VUNHostRun run = Host("standards --file '" + path + "'" + kEditTwelve + " --press cancel");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(Lines(run.out, "standard not saved"), 1) << run.out;
  EXPECT_EQ(Slurp(path), kStandard);
}

TEST_F(HostStandardsTest, RefusedStandardsAndInputWriteNothing) {
  const struct {
    const char* name;
    const char* text;
    std::string arguments;
    const char* message;
  } cases[] = {
      {"ReadOnly.LineTypes", "read-only = yes\n12 = kind 1 pattern 0x00FF ratio 4\n", " --press save",
       "read-only standard"},
      {"ReadOnly.LineTypes", "read-only = yes\n", std::string(kEditTwelve) + " --press cancel",
       "read-only standard"},
      {"Bad.LineTypes", "12 = kind 1 pattern 0x00FF ratio 4\n13 = kind 9\n", " --press save",
       "Bad.LineTypes:2:"},
      {"Company.txt", kStandard, " --press save", "must end in \".LineTypes\""},
      {"Company.LineTypes", kStandard, " --do LineViewer=64 --press save", "a line type from 1 to 63"},
      {"Company.LineTypes", kStandard, " --do NoSuchWidget=on --press save", "unknown key NoSuchWidget"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.name) + c.arguments);
    const std::string path = Write(c.name, c.text);
    const VUNHostRun run = Host("standards --file '" + path + "'" + c.arguments);
    EXPECT_EQ(run.status, 2) << run.out;
    EXPECT_EQ(Lines(run.err, {c.message, "nothing was written"}), 1) << run.err;
    EXPECT_EQ(Slurp(path), c.text);
  }
}

TEST_F(HostStandardsTest, ASaveKeepsEveryLineTheUserDidNotChange) {
  const std::string text =
      "# test\r\n12 = kind 1 pattern 0x00FF ratio 4\r\n\r\n40 = kind 2 glyph 7 hidden\r\n";
  const std::string path = Write("Company.LineTypes", text);
  const VUNHostRun run = Host("standards --file '" + path + "'" + kEditTwelve + " --press save");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(Slurp(path),
            "# test\r\nread-only = no\r\n12 = kind 1 pattern 0x00FE ratio 17\r\n\r\n40 = kind 2 glyph 7 "
            "hidden\r\n");
}

// The page shows every print value of a line type, not only as many as a short field holds.
TEST_F(HostStandardsTest, TheDashEditorShowsEveryPrintValue) {
  std::string line = "12 = kind 1 pattern 0x00FF ratio 4 print";
  for (int i = 1; i <= 100; ++i) line += " " + std::to_string(i);
  const std::string path = Write("Big.LineTypes", line + "\n");
  const VUNHostRun run = Host("standards --file '" + path + "' --do LineViewer=12 --do MonoDimButton=click");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(Lines(run.out, {"VUNDlgEditor \"MonoDimPrintEditor\"", "  73.0   74.0 ", "  99.0  100.0 \""}), 1)
      << run.out;
}

// A label pick hides or shows its line type (LineViewer=label:K), a panel open or not.
TEST_F(HostStandardsTest, ALabelPickHidesAndShowsItsLineType) {
  const std::string path = Write("Company.LineTypes", kStandard);
  VUNHostRun run =
      Host("standards --file '" + path + "' --do LineViewer=12 --do LineViewer=label:3 --press save");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(Lines(run.out, "changed 3 = kind 1 pattern 0x3333 ratio 1 hidden"), 1) << run.out;
  EXPECT_EQ(Lines(Slurp(path), "3 = kind 1 pattern 0x3333 ratio 1 hidden"), 1) << Slurp(path);
  EXPECT_EQ(Lines(Host("standards --help").out, "LineViewer=label:K picks the label"), 1);
  run = Host("standards --file '" + path + "' --do LineViewer=label:3 --press save");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(Lines(Slurp(path), "3 = kind 1 pattern 0x3333 ratio 1"), 1) << Slurp(path);
  EXPECT_EQ(Lines(Slurp(path), "hidden"), 0) << Slurp(path);
}

// The line font of a standard's page is the one the options dialog finds and writes (along
// the user's settings folders and VUNFontPath, written into the first settings folder), never
// a LINE.font of the working folder.
TEST_F(HostStandardsTest, ADrawnGlyphGoesToTheUsersLineFont) {
  const std::string path = Write("Company.LineTypes", kStandard);
  const std::filesystem::path work = root_ / "work";
  std::filesystem::create_directories(work);
  const std::string decoy = "$ 0001  0   0   0   0   9   0 ;\n";
  std::ofstream(work / "LINE.font", std::ios::binary) << decoy;
  const std::string draw =
      " --do LineViewer=12 --do BiLineViewer=open:20 --do BiDimViewer=click:0,0 --do BiDimViewer=double:10,0"
      " --do BiDimEditor=ok --do LinetypeEditor=ok --press save";
  const VUNHostRun run = Host("standards --file '" + path + "'" + draw, "-C '" + work.string() + "'");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(Lines(run.out, "changed 12 = kind 2 glyph 20"), 1) << run.out;
  EXPECT_EQ(Slurp(work / "LINE.font"), decoy);
  const std::string font = Slurp(user_ / "Stroke" / "LINE.font");
  EXPECT_NE(font.find("\n$ 0014  0   0   0   0  10   0 ;\n"), std::string::npos) << font;
  EXPECT_NE(font.find("$ 0001"), std::string::npos) << "the starting font's glyphs are kept";
}
}  // namespace
