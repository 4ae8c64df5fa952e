// The line font file as the module writes it: keys, stroke codes, record text, the
// replacement of one record with every other byte kept, and the rewrite of the real file with
// its reload, every file operation of which a test makes fail in turn.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "VUNEnv.h"
#include "VUNFileOperations.h"
#include "VUNFont.h"
#include "VUNLineFontFile.h"
#include "VUNLinetypeTable.h"
#include "VUNSession.h"
#include "VUNVizDisplayContext.h"

namespace {
namespace fs = std::filesystem;
using Stroke = VUNLineFontFile::Stroke;

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}
// Makes the missing folders first, since an ofstream creates only the file. The temporary stream
// closes at the end of the statement, so the text can be read back as soon as this returns.
void WriteAll(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

// The two digits follow a fixed "$ 00": 171 is 10 * 16 + 11, so AB. Upper case and the leading
// zero matter because the key is searched for as text.
TEST(LineFontKey, IsTheGlyphNumberInTwoUpperCaseHexDigits) {
  const struct {
    int glyph;
    const char* key;
  } rows[] = {{1, "$ 0001"}, {15, "$ 000F"}, {16, "$ 0010"}, {171, "$ 00AB"}, {254, "$ 00FE"}};
  for (const auto& row : rows) EXPECT_EQ(VUNLineFontFile::Key(row.glyph), row.key) << row.glyph;
}

// Strokes as lists of absolute points, and the flat list of value pairs expected for them: two
// leading 0 0 pairs, then relative steps.
struct EncodingCase {
  const char* name;
  std::vector<Stroke> strokes;
  std::vector<int> values;
};

class LineFontEncoding : public ::testing::TestWithParam<EncodingCase> {};

TEST_P(LineFontEncoding, GivesTheStrokeCodes) {
  EXPECT_EQ(VUNLineFontFile::EncodeStrokes(GetParam().strokes), GetParam().values);
}

// A pair 128 0 marks the next pair as a move without drawing. The opening move's y is the first
// point's y plus one extreme of the drawing: 0 + 5 = 5 and 1 + 3 = 4 with Ymax, -2 + -2 = -4 with
// Ymin. When that move is 0 0, as in OneStroke, it is left out. Moves are cut at 63, so 130
// becomes 63, 63 and 4, each with its own 128 0. A move of exactly 126 becomes 63 and 63 followed
// by two moves of 0 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, LineFontEncoding,
    ::testing::Values(
        EncodingCase{"OneStroke", {{{0, 0}, {10, 0}}}, {0, 0, 0, 0, 10, 0}},
        EncodingCase{"TwoStrokesAboveTheAxisStartAtYmax",
                     {{{0, 0}, {10, 0}}, {{20, 0}, {30, 5}}},
                     {0, 0, 0, 0, 128, 0, 0, 5, 10, 0, 128, 0, 10, 0, 10, 5}},
        EncodingCase{"FirstPointFarOnTheAxis",
                     {{{130, 0}, {131, 0}}},
                     {0, 0, 0, 0, 128, 0, 63, 0, 128, 0, 63, 0, 128, 0, 4, 0, 1, 0}},
        EncodingCase{"MoveOfExactly126",
                     {{{0, 0}, {1, 0}}, {{127, 0}, {128, 0}}},
                     {0, 0, 0, 0, 1, 0, 128, 0, 63, 0, 128, 0, 63, 0, 128, 0, 0, 0, 128, 0, 0, 0, 1, 0}},
        EncodingCase{
            "EntirelyAboveTheAxisStartsAtYmax", {{{0, 1}, {0, 3}}}, {0, 0, 0, 0, 128, 0, 0, 4, 0, 2}},
        EncodingCase{
            "SymmetricAboutTheAxisStartsAtYmin", {{{0, -2}, {0, 2}}}, {0, 0, 0, 0, 128, 0, 0, -4, 0, 4}},
        EncodingCase{"NoStroke", {}, {}}),
    [](const ::testing::TestParamInfo<EncodingCase>& info) { return std::string(info.param.name); });

TEST(LineFontEncoding, RefusesAGlyphOf2048PairsAndKeeps2047) {
  // Two leading pairs, then one pair per further point.
  auto line = [](int points) {
    Stroke s;
    for (int i = 0; i < points; ++i) s.push_back({i % 2, 0});
    return std::vector<Stroke>{s};
  };
  // 2046 points give 2 + 2045 = 2047 pairs, two values each. One point more gives 2048 and an
  // empty result, the same result as for no stroke at all.
  EXPECT_EQ(VUNLineFontFile::EncodeStrokes(line(2046)).size(), 2u * 2047);
  EXPECT_TRUE(VUNLineFontFile::EncodeStrokes(line(2047)).empty());
}

TEST(LineFontRecord, HoldsEighteenValuesALine) {
  EXPECT_EQ(VUNLineFontFile::FormatRecord(9, {0, 0, 0, 0, 10, 0}), "$ 0009  0   0   0   0  10   0 ;\n");
  EXPECT_EQ(VUNLineFontFile::FormatRecord(12, {0, 0, 0, 0, 128, 0, 0, 5, 10, 0, 128, 0, 10, 0, 10, 5}),
            "$ 000C  0   0   0   0 128   0   0   5  10   0 128   0  10   0  10   5 ;\n");
  // 26 values fill one line of 18 and leave 8 for the second.
  std::vector<int> values(26, 1);
  values[0] = values[1] = values[2] = values[3] = 0;
  const std::string record = VUNLineFontFile::FormatRecord(13, values);
  // The key takes 6 characters, the first value 3 and each of the other 17 takes 4, which makes
  // 77. The closing " ;" stands only on the last line.
  EXPECT_EQ(record.substr(0, record.find('\n')).size(), 6u + 18 * 4 - 1);
  EXPECT_EQ(record.substr(record.find('\n') + 1), "         1   1   1   1   1   1   1   1 ;\n");
  EXPECT_EQ(std::count(record.begin(), record.end(), '\n'), 2);
}

struct ReplaceCase {
  const char* name;
  std::string before;
  int glyph;
  std::string after;  // with "@" standing for the new record
};

class LineFontReplace : public ::testing::TestWithParam<ReplaceCase> {};

// The record's own key is not a glyph's, which shows that the old record is found by the glyph
// number and the new text goes in as given.
TEST_P(LineFontReplace, KeepsEveryOtherByte) {
  const std::string record = "$ 00NEW ;\n";
  std::string expected = GetParam().after;
  // Each expected text needs its "@": without one, find gives npos and replace throws.
  expected.replace(expected.find('@'), 1, record);
  EXPECT_EQ(VUNLineFontFile::ReplaceRecord(GetParam().before, GetParam().glyph, record), expected);
}

// Makes both a comment line and a record's first line longer than 150 characters, so a search that
// took lines in short pieces would lose its place.
const std::string kLong(150, 'x');

// A key counts only at the start of a line and outside a record that is still open: in the case
// with "$ 0009  0" the following "$ 000A" line belongs to glyph 9, so the new record is appended.
// A record runs through the line with its ";", or to the end of the text if there is none. Further
// records of the same glyph are removed, and only the first one's place is filled.
INSTANTIATE_TEST_SUITE_P(
    Cases, LineFontReplace,
    ::testing::Values(
        ReplaceCase{"AppendsAMissingRecord", "# font\n$ 0009  0   0 ;\n\n", 10,
                    "# font\n$ 0009  0   0 ;\n\n@"},
        ReplaceCase{"AppendsAfterALastLineWithoutEnding", "$ 0009  0   0 ;", 10, "$ 0009  0   0 ;\n@"},
        ReplaceCase{"ReplacesARecordOfThreeLines",
                    "$ 0009 1 ;\n$ 000A  0   0\n         1   1\n         2   2 ;\n# after\n$ 000B 3 ;\n", 10,
                    "$ 0009 1 ;\n@# after\n$ 000B 3 ;\n"},
        ReplaceCase{"FindsTheKeyOfALongLine", "# " + kLong + "\n$ 000A " + kLong + "\n   1 ;\nend\n", 10,
                    "# " + kLong + "\n@end\n"},
        ReplaceCase{"IgnoresTheKeyInsideALine", "# $ 000A\n x $ 000A ;\n", 10, "# $ 000A\n x $ 000A ;\n@"},
        ReplaceCase{"IgnoresTheKeyInsideAnotherRecord", "$ 0009  0\n$ 000A\n ;\n", 10,
                    "$ 0009  0\n$ 000A\n ;\n@"},
        ReplaceCase{"KeepsCarriageReturns", "# a\r\n$ 000A 1 ;\r\n# b\r\n", 10, "# a\r\n@# b\r\n"},
        ReplaceCase{"RunsAnUnendedRecordToTheEnd", "# a\n$ 000A 1\n 2\n", 10, "# a\n@"},
        ReplaceCase{"DropsASecondRecordOfTheGlyph", "$ 000A 1 ;\n# b\n$ 000A 2\n ;\n# c\n", 10,
                    "@# b\n# c\n"}),
    [](const ::testing::TestParamInfo<ReplaceCase>& info) { return std::string(info.param.name); });

// A session whose user folder and font folder are temporary, with a font in the font folder.
class LineFontWrite : public ::testing::Test {
 protected:
  // Glyph 10 (000A) takes two lines, glyph 20 (0014) is there and glyph 30 (001E) is not, so the
  // tests can replace a long record, replace a short one and append.
  static constexpr const char* kFont =
      "# test font\n$ 0001  0   0   0   0  12   0 ;\n$ 000A  0   0   0   0   1   0\n"
      "         2   0 ;\n$ 0014  0   0   0   0   3   0 ;\n";

  // fontEnv_ is built from the session's temporary folder, so session_ has to stay declared before
  // it.
  LineFontWrite() : fontEnv_("VUNFontPath", (session_.TemporaryFolder() / "fonts").string()) {
    fontFile_ = session_.TemporaryFolder() / "fonts" / "Stroke" / "LINE.font";
    userFile_ = session_.TemporaryFolder() / "user" / "Stroke" / "LINE.font";
    WriteAll(fontFile_, kFont);
    VUNFont::sChangeFontPath("LINE.font", "");
    VUNFont::sUnloadFont("LINE.font");
  }
  ~LineFontWrite() override {
    // The font manager is static and would otherwise go on using a font from this test's temporary
    // folder.
    VUNFont::sChangeFontPath("LINE.font", "");
    VUNFont::sUnloadFont("LINE.font");
  }

  // Writes one fixed glyph with no display context, which must lead to the user's file. A failure
  // is returned rather than reported, because several tests expect it.
  bool Write(int glyph, std::string& error) {
    fs::path written;
    const bool ok = VUNLineFontFile::Write(glyph, {0, 0, 0, 0, 5, 5}, nullptr, written, error);
    if (ok) {
      EXPECT_EQ(written, userFile_);
    }
    return ok;
  }

  VUNSession session_;
  VUNScopedEnv fontEnv_;
  fs::path fontFile_, userFile_;
};

TEST_F(LineFontWrite, CopiesTheFontFromVUNFontPathIntoTheFirstUserFolder) {
  // The counter outlives a test, so only its difference is checked.
  const int modified = VUNGetModifyLineFontCount();
  std::string error;
  ASSERT_TRUE(Write(10, error)) << error;
  // The font found through VUNFontPath is only the source of the copy and keeps its text.
  EXPECT_EQ(ReadAll(fontFile_), kFont);
  EXPECT_EQ(ReadAll(userFile_),
            "# test font\n$ 0001  0   0   0   0  12   0 ;\n$ 000A  0   0   0   0   5   5 ;\n"
            "$ 0014  0   0   0   0   3   0 ;\n");
  EXPECT_EQ(VUNGetModifyLineFontCount(), modified + 1);
  // The font manager reads the new file at once.
  VUNFont* font = VUNFont::sGetFont("LINE.font", 0);
  ASSERT_TRUE(font);
  ASSERT_TRUE(font->GetGlyph(10));
  EXPECT_EQ(font->GetGlyph(10)->values, (std::vector<int>{0, 0, 0, 0, 5, 5}));
  // A second write edits the user's copy.
  ASSERT_TRUE(Write(30, error)) << error;
  EXPECT_NE(ReadAll(userFile_).find("$ 001E  0   0   0   0   5   5 ;\n"), std::string::npos);
}

TEST_F(LineFontWrite, WithoutAFontWritesNothing) {
  // VUNFontPath is set, so the font in the resources is not used instead, and removing this file
  // leaves nothing to start from.
  fs::remove(fontFile_);
  std::string error;
  EXPECT_FALSE(Write(10, error));
  EXPECT_NE(error.find("Stroke/LINE.font"), std::string::npos) << error;
  EXPECT_FALSE(fs::exists(userFile_));
}

TEST_F(LineFontWrite, RefusesAFontItCouldNotReadBack) {
  // The bad record is glyph 1's while glyph 10 is being written: the font is judged as a whole,
  // and one that would not load again is left as it was.
  WriteAll(userFile_, "$ 0001 0 0 0 0 99 0 ;\n");
  std::string error;
  EXPECT_FALSE(Write(10, error));
  EXPECT_NE(error.find(userFile_.string()), std::string::npos) << error;
  EXPECT_EQ(ReadAll(userFile_), "$ 0001 0 0 0 0 99 0 ;\n");
}

// The reader refuses a font larger than 8 MiB: a file that large, or one the new record would
// make that large, is not written, and what is there stays as it was.
TEST_F(LineFontWrite, RefusesToWriteAFontLargerThanTheReaderReads) {
  // Glyph 30 is not in the font, so the write appends and the file grows by exactly this record's
  // length. In the first case below that ends one byte past the limit.
  const std::string record = VUNLineFontFile::FormatRecord(30, {0, 0, 0, 0, 5, 5});
  struct {
    const char* name;
    std::size_t size;  // of the user's font before the write
    const char* says;
  } cases[] = {
      {"the record would pass the limit", VUNFont::kMaxFileBytes - record.size() + 1, "larger than 8 MiB"},
      {"the font is beyond the limit already", VUNFont::kMaxFileBytes + 4096, "at most 8388608 are read"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // One long "#" line pads the font to the wanted size; the 2 taken off are the "#" and the line
    // ending.
    const std::string font =
        std::string(kFont) + "#" + std::string(c.size - std::strlen(kFont) - 2, 'x') + "\n";
    ASSERT_EQ(font.size(), c.size);
    WriteAll(userFile_, font);
    std::string error;
    fs::path written;
    EXPECT_FALSE(VUNLineFontFile::Write(30, {0, 0, 0, 0, 5, 5}, nullptr, written, error));
    EXPECT_NE(error.find(userFile_.string()), std::string::npos) << error;
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
    // EXPECT_EQ would print both texts of about 8 MiB if they differed.
    EXPECT_TRUE(ReadAll(userFile_) == font);
  }
  // Just at the limit the font is written, and read.
  const std::string font = std::string(kFont) + "#" +
                           std::string(VUNFont::kMaxFileBytes - record.size() - std::strlen(kFont) - 2, 'x') +
                           "\n";
  WriteAll(userFile_, font);
  std::string error;
  ASSERT_TRUE(Write(30, error)) << error;
  EXPECT_EQ(fs::file_size(userFile_), VUNFont::kMaxFileBytes);
  EXPECT_TRUE(VUNFont::sGetFont("LINE.font", 0)) << VUNFont::sGetLoadError("LINE.font");
}

TEST_F(LineFontWrite, EachFailingFileOperationLeavesTheOldFileAndReloadsNothing) {
  WriteAll(userFile_, kFont);
  int failures = 0;
  // Round n makes the nth file operation fail. The first round whose n is past the last operation
  // has nothing to fail, so the write succeeds and ends the loop, and failures is then the number
  // of operations a write makes.
  for (int n = 1;; ++n) {
    // A new object each round starts its count from one again.
    VUNFileFaults faults;
    VUNFileSystem* previous = VUNFileSystem::Replace(&faults);
    faults.FailNth(n);
    const int modified = VUNGetModifyLineFontCount();
    std::string error;
    const bool ok = Write(10, error);
    // Put back before the break and the checks, since faults ends with this round.
    VUNFileSystem::Replace(previous);
    if (ok) break;
    ++failures;
    SCOPED_TRACE("operation " + std::to_string(n));
    EXPECT_EQ(ReadAll(userFile_), kFont);
    EXPECT_NE(error.find(userFile_.parent_path().string()), std::string::npos) << error;
    EXPECT_EQ(VUNGetModifyLineFontCount(), modified);
    // Nothing but the font is left in its folder.
    int entries = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(userFile_.parent_path())) ++entries;
    // A temporary file left behind by the failed write would be a second entry.
    EXPECT_EQ(entries, 1);
    // Ends the loop if the write never succeeds.
    ASSERT_LT(n, 50);
  }
  // Open, write, fsync, close, rename and the folder's open and fsync at least.
  EXPECT_GE(failures, 6);
  EXPECT_NE(ReadAll(userFile_).find("$ 000A  0   0   0   0   5   5 ;\n"), std::string::npos);
}

TEST_F(LineFontWrite, ADisplayContextNamesItsFileJoinedWithASlash) {
  // A folder deeper than 260 characters.
  fs::path folder = session_.TemporaryFolder() / "standard";
  // Six names of 60 characters and their separators add 366 characters, while each single name
  // stays short enough for the file system.
  for (int i = 0; i < 6; ++i) folder /= std::string(60, static_cast<char>('a' + i));
  WriteAll(folder / "MY.font", kFont);
  VUNVizDisplayContext context;
  // The folder given here comes before the user's: the font is changed in place and no user copy
  // appears.
  context.SetLineTypeFontName("MY.font", folder.string());
  fs::path written;
  std::string error;
  ASSERT_TRUE(VUNLineFontFile::Write(20, {0, 0, 0, 0, 7, 0}, &context, written, error)) << error;
  EXPECT_EQ(written, folder / "MY.font");
  EXPECT_NE(ReadAll(written).find("$ 0014  0   0   0   0   7   0 ;\n"), std::string::npos);
  EXPECT_FALSE(fs::exists(userFile_));
  EXPECT_EQ(VUNVizDisplayContext::currentLineTypeFont, "MY.font");
  // This is a static, so without the reset later tests would go on with MY.font.
  VUNVizDisplayContext::currentLineTypeFont = "LINE.font";
}
}  // namespace

namespace {
// The inner block ends the first session before the variable is read, so the null shows that no
// value is left behind. The second session starts with the variable set and must keep that value,
// even though the folder does not exist.
TEST(LineFontSession, FindsTheStartingFontInTheResourcesWhenVUNFontPathIsUnset) {
  VUNScopedEnv unset("VUNFontPath", std::nullopt);
  {
    VUNSession session;
    EXPECT_EQ(VUNFont::sFindFontFile("LINE.font"), VUNSession::ResourceFolder() / "Stroke" / "LINE.font");
  }
  EXPECT_EQ(VUNGetEnv("VUNFontPath"), nullptr);
  VUNScopedEnv set("VUNFontPath", "/nowhere");
  VUNSession session;
  EXPECT_STREQ(VUNGetEnv("VUNFontPath"), "/nowhere");
}
}  // namespace
