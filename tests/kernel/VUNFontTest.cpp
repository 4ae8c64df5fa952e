// The stroke font reader and the font manager: the starting line font, a table of
// malformed inputs each refused with the file and line named, the search along
// VUNUserSettingPath and VUNFontPath, and every input the fuzzer kept, read in a child
// process so that a crash fails its own case only.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "VUNEnv.h"
#include "VUNFont.h"
#include "VUNTestStore.h"

namespace {
namespace fs = std::filesystem;
using Point = VUNFont::Point;
using Stroke = std::vector<Point>;

// Checks the path from font text to glyphs, and from a font name to a loaded font. Parse and Load
// return a font or null with an error text, and the tests compare decoded strokes, advances and
// exact messages. The manager tests go through static functions whose loaded fonts and report
// callback outlive a single test, so their fixture resets both on entry and on exit. The corpus
// tests ask only that an input either loads without an error or is refused with its path named.
const fs::path kResources = fs::path(VUN_SOURCE_DIR) / "resources";
const fs::path kCorpus = fs::path(VUN_SOURCE_DIR) / "tests" / "kernel" / "font-corpus";

// Binary mode keeps line ends as they are on disk, so a comparison shows whether the file was
// touched. A file that cannot be opened reads as an empty string.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(FontReaderTest, TheStartingLineFontHoldsTenGlyphs) {
  std::string error;
  auto font = VUNFont::Load(kResources / "Stroke" / "LINE.font", error);
  ASSERT_NE(font, nullptr) << error;
  EXPECT_EQ(font->GetGlyphCount(), 10);
  for (int code = 1; code <= 10; ++code) {
    ASSERT_NE(font->GetGlyph(code), nullptr) << code;
    EXPECT_FALSE(font->GetGlyph(code)->strokes.empty()) << code;
  }
  EXPECT_EQ(font->GetGlyph(11), nullptr);
  // A code without a glyph still has an advance, so a caller can lay out text without testing for
  // a missing glyph first.
  EXPECT_EQ(font->GetAdvance(11), VUNFont::kEmptyAdvance);
  // Glyph 1: a dash of 12 units, then a pen move to 16, which sets its advance.
  EXPECT_EQ(font->GetGlyph(1)->strokes, (std::vector<Stroke>{{{0, 0}, {12, 0}}}));
  EXPECT_EQ(font->GetAdvance(1), 16);
}

TEST(FontReaderTest, DecodesStrokesPenMovesAndContinuationLines) {
  // The keys are hexadecimal, so 000C is glyph 12 and 00FE is glyph 254. The last record runs over
  // two lines, ends them with CR LF and has blanks after its semicolon, none of which may change
  // the values.
  const std::string text =
      "# comment\n"
      "\n"
      "$ 0009  0   0   0   0  10   0 ;\n"
      "$ 000C  0   0   0   0 128   0   0   5  10   0 128   0  10   0  10   5 ;\n"
      "$ 00FE  0   0   0   0   1   0   1   0   1   0   1   0   1   0   1   0   1   0\r\n"
      "         1   0   1   0   1   0   1   0 ;   \r\n";
  std::string error;
  auto font = VUNFont::Parse(text, "LINE.font", error);
  ASSERT_NE(font, nullptr) << error;
  EXPECT_EQ(font->GetGlyph(9)->strokes, (std::vector<Stroke>{{{0, 0}, {10, 0}}}));
  // Values are steps from the current point, and 128 0 makes the next pair a move without ink.
  // Here the pen moves to (0,5) and draws 10 0 to (10,5), then moves by 10 0 to (20,5) and draws
  // 10 5 to (30,10). The advance is the x where the pen stops, 30.
  EXPECT_EQ(font->GetGlyph(12)->strokes, (std::vector<Stroke>{{{0, 5}, {10, 5}}, {{20, 5}, {30, 10}}}));
  EXPECT_EQ(font->GetAdvance(12), 30);
  EXPECT_EQ(font->GetGlyph(12)->values.size(), 16u);
  const VUNFont::Glyph* g = font->GetGlyph(254);
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->values.size(), 26u);  // 13 pairs over two lines
  ASSERT_EQ(g->strokes.size(), 1u);
  // Two of the 13 pairs are the leading zeros, and the other 11 each step by 1 0, so the single
  // stroke ends at x 11.
  EXPECT_EQ(g->strokes[0].back(), (Point{11, 0}));
}

TEST(FontReaderTest, TakesTheLongestGlyph) {
  std::string record = "$ 0001";
  // The first four values are the required leading zeros. After them even positions give 1 and odd
  // ones 0, so each further pair steps right by one unit.
  for (int i = 0; i < 2 * VUNFont::kMaxPairs; ++i) record += i < 4 ? "  0 " : (i % 2 ? "  0 " : "  1 ");
  std::string error;
  auto font = VUNFont::Parse(record + ";\n", "LINE.font", error);
  ASSERT_NE(font, nullptr) << error;
  // With the limit of 2047 pairs, less the two leading ones, 2045 steps of one unit remain, and
  // their sum is the advance.
  EXPECT_EQ(font->GetAdvance(1), VUNFont::kMaxPairs - 2);
  // The record was kept without its semicolon so that one more pair can be added here. Even a pair
  // that moves nowhere counts towards the limit.
  EXPECT_EQ(VUNFont::Parse(record + "  0   0 ;\n", "LINE.font", error), nullptr);
  EXPECT_EQ(error, "LINE.font:1: glyph 1 has more than 2047 pairs");
}

struct Malformed {
  const char* name;
  // A view carries its own length, so a text can hold a NUL byte in the middle. A plain C string
  // would end there and the case would test something else.
  std::string_view text;
  const char* message;  // after "LINE.font:"
};

// GoogleTest finds this function by argument lookup and uses it to show the parameter. Without it
// a failure would print the raw bytes of the struct.
void PrintTo(const Malformed& m, std::ostream* os) {
  *os << m.name;
}

class FontMalformedTest : public ::testing::TestWithParam<Malformed> {};

TEST_P(FontMalformedTest, IsRefusedNamingTheFileAndLine) {
  std::string error;
  EXPECT_EQ(VUNFont::Parse(GetParam().text, "LINE.font", error), nullptr);
  // The whole message is compared, not a part of it, so a change of wording in the reader has to
  // be made in the table too.
  EXPECT_EQ(error, std::string("LINE.font:") + GetParam().message);
}

const Malformed kMalformed[] = {
    {"TextOutsideARecord", "$ 0001  0   0   0   0 ;\nhello\n",
     "2: \"hello\" is not a glyph record (\"$ 00\" and two upper-case hexadecimal digits)"},
    {"ShortKey", "$ 0", "1: malformed glyph key \"$ 0\" (\"$ 00\" and two upper-case hexadecimal digits)"},
    {"KeyWithoutZeros", "$ 1001  0   0   0   0 ;",
     "1: malformed glyph key \"$ 1001\" (\"$ 00\" and two upper-case hexadecimal digits)"},
    {"KeyNotHex", "$ 00G1  0   0   0   0 ;",
     "1: malformed glyph key \"$ 00G1\" (\"$ 00\" and two upper-case hexadecimal digits)"},
    {"KeyRunsOn", "$ 00011  0   0   0   0 ;",
     "1: the glyph key \"$ 0001\" is followed by \"1  0   0   0   0 ;\""},
    {"GlyphZero", "$ 0000  0   0   0   0 ;", "1: glyph number 0 is outside 1..254"},
    {"Glyph255", "$ 00FF  0   0   0   0 ;", "1: glyph number 255 is outside 1..254"},
    {"TwiceTheSameGlyph", "$ 000A  0   0   0   0 ;\n$ 000A  0   0   0   0 ;\n",
     "2: glyph 10 is defined twice"},
    {"LowerCaseKey", "$ 000a  0   0   0   0 ;",
     "1: malformed glyph key \"$ 000a\" (\"$ 00\" and two upper-case hexadecimal digits)"},
    {"KeyInsideARecord", "$ 0001  0   0   0   0\n$ 0002  0   0   0   0 ;\n",
     "2: a new glyph key before the record of glyph 1 (line 1) ended with \";\""},
    {"NoEnd", "\n$ 0003  0   0   0   0\n  1   0\n", "2: the record of glyph 3 has no ending \";\""},
    {"NotANumber", "$ 0001  0   0   0   0  1x ;", "1: \"1x\" is not a whole number"},
    {"LoneSign", "$ 0001  0   0   0   0  - 1 ;", "1: \"-\" is not a whole number"},
    {"HugeNumber", "$ 0001  0   0   0   0  99999999999999999999 0 ;",
     "1: the value 99999999999999999999 is outside -63..63"},
    {"ValueTooLarge", "$ 0001  0   0   0   0  64   0 ;", "1: the value 64 is outside -63..63"},
    {"ValueTooSmall", "$ 0001  0   0   0   0\n       -64   0 ;", "2: the value -64 is outside -63..63"},
    {"OddCount", "$ 0001  0   0   0   0   5 ;", "1: glyph 1 has an odd number of values"},
    {"NoLeadingPairs", "$ 0001  0   0   1   0 ;", "1: glyph 1 does not start with the pairs 0 0 0 0"},
    {"EmptyRecord", "$ 0001 ;", "1: glyph 1 does not start with the pairs 0 0 0 0"},
    {"BadMarker", "$ 0001  0   0   0   0 128   1 ;", "1: glyph 1: the pen-up marker is 128 0, not 128 1"},
    {"MarkerSecond", "$ 0001  0   0   0   0   0 128 ;",
     "1: glyph 1: 128 stands only first in a pair (the pen-up marker 128 0)"},
    {"TextAfterEnd", "$ 0001  0   0   0   0 ; 5", "1: text after the end of the record: \"5\""},
    {"NulByte", std::string_view("$ 0001  0   0\0   0   0 ;", 25), "1: a control character in the text"},
};

INSTANTIATE_TEST_SUITE_P(Inputs, FontMalformedTest, ::testing::ValuesIn(kMalformed),
                         [](const ::testing::TestParamInfo<Malformed>& info) {
                           // The name becomes part of the test's name, so a new row needs one that
                           // is unique and made of letters and digits.
                           return std::string(info.param.name);
                         });

// A session's settings folder and a font folder under temporary folders, and the manager's
// state reset.
class FontManagerTest : public ::testing::Test {
 protected:
  FontManagerTest() {
    // mkdtemp replaces the X characters in place, so it needs a writable string and not the
    // temporary path itself.
    std::string pattern = (fs::temp_directory_path() / "vunfont-XXXXXX").string();
    root_ = ::mkdtemp(pattern.data());
    user = store.userDir;
    fonts = root_ / "fonts";
    fs::create_directories(user / "Stroke");
    fs::create_directories(fonts / "Stroke");
    // The callback captures this fixture, while the manager that holds it is static. The
    // destructor must therefore remove it, or a later report would write into a destroyed vector.
    VUNFont::sSetReport([this](const std::string& m) { reports.push_back(m); });
    VUNFont::sChangeFontPath("LINE.font", "");
  }
  ~FontManagerTest() override {
    VUNFont::sChangeFontPath("LINE.font", "");
    VUNFont::sSetReport(nullptr);
    // The overload with an error code keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    fs::remove_all(root_, ec);
  }
  // The temporary stream is closed at the end of the statement, so the text is on disk before the
  // manager looks for the file. An existing file is replaced.
  static void Write(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
  }

  VUNTestStore store;
  fs::path root_, user, fonts;
  std::vector<std::string> reports;
};

TEST_F(FontManagerTest, FindsTheUsersCopyFirstThenTheFontPath) {
  // The first folder of the colon-separated list does not exist, so the search has to pass over it
  // and go on to the next one.
  VUNScopedEnv f("VUNFontPath", (root_ / "none").string() + ":" + fonts.string());
  Write(fonts / "Stroke" / "LINE.font", "$ 0001  0   0   0   0   5   0 ;\n");
  VUNFont* font = VUNFont::sGetFont("LINE.font", 0);
  ASSERT_NE(font, nullptr);
  EXPECT_EQ(font->GetFileName(), (fonts / "Stroke" / "LINE.font").string());
  EXPECT_EQ(VUNFont::sGetFont("LINE.font", 0), font);  // loaded once

  // The user's copy appears only after the font was loaded from the font path. Its glyph has
  // another number, so the glyph found tells which file was read.
  Write(user / "Stroke" / "LINE.font", "$ 0002  0   0   0   0   7   0 ;\n");
  EXPECT_EQ(VUNFont::sGetFont("LINE.font", 0)->GetGlyph(2), nullptr);  // still the loaded one
  VUNFont::sUnloadFont("LINE.font");
  // After the unload the name is searched for again, and now the copy in the user's folder wins
  // over the one on the font path.
  font = VUNFont::sGetFont("LINE.font", 0);
  ASSERT_NE(font, nullptr);
  EXPECT_NE(font->GetGlyph(2), nullptr);

  const fs::path other = root_ / "other.font";
  Write(other, "$ 0003  0   0   0   0   9   0 ;\n");
  // A new path takes effect on the next request with no unload in between, and it names the file
  // directly instead of a folder to search.
  VUNFont::sChangeFontPath("LINE.font", other.string().c_str());
  font = VUNFont::sGetFont("LINE.font", 0);
  ASSERT_NE(font, nullptr);
  EXPECT_NE(font->GetGlyph(3), nullptr);
  EXPECT_TRUE(reports.empty());
}

TEST_F(FontManagerTest, AMalformedOrMissingFileIsReportedOnceAndNotLoaded) {
  VUNScopedEnv f("VUNFontPath", std::nullopt);
  EXPECT_EQ(VUNFont::sGetFont("LINE.font", 0), nullptr);
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0],
            "LINE.font: no font file Stroke/LINE.font in the user's settings folders or along VUNFontPath");

  const fs::path path = user / "Stroke" / "LINE.font";
  Write(path, "$ 0001  0   0   0   0  70   0 ;\n");
  VUNFont::sUnloadFont("LINE.font");
  EXPECT_EQ(VUNFont::sGetFont("LINE.font", 0), nullptr);
  // Asking again gives null again but no second report: these two calls together raise the count
  // from 1 to 2.
  EXPECT_EQ(VUNFont::sGetFont("LINE.font", 0), nullptr);
  ASSERT_EQ(reports.size(), 2u);
  EXPECT_EQ(reports[1], path.string() + ":1: the value 70 is outside -63..63");
  EXPECT_EQ(VUNFont::sGetLoadError("LINE.font"), reports[1]);
  EXPECT_EQ(ReadFile(path), "$ 0001  0   0   0   0  70   0 ;\n");  // left as it was

  // The folder exists, so this is a different failure from a missing file and has its own message.
  VUNFont::sChangeFontPath("LINE.font", user.string().c_str());  // a folder
  EXPECT_EQ(VUNFont::sGetFont("LINE.font", 0), nullptr);
  EXPECT_EQ(reports.back(), user.string() + ": is a folder, not a font file");
}

// The order in which a directory is listed is unspecified, so the names are sorted to keep the
// cases in a steady order. With the error code a folder that cannot be read gives an empty list
// instead of an exception.
std::vector<std::string> CorpusFiles() {
  std::vector<std::string> names;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(kCorpus, ec))
    if (entry.is_regular_file()) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

class FontCorpusTest : public ::testing::TestWithParam<std::string> {};

TEST_P(FontCorpusTest, ReadWithoutACrash) {
  const fs::path path = kCorpus / GetParam();
  // The child must end through exit, since a statement that merely finishes fails a death test.
  // Code 0 means a font with no error text, or no font and an error that begins with the path and
  // a colon. A signal is not an exit with code 0, so a crash fails the case.
  EXPECT_EXIT(
      {
        std::string error;
        auto font = VUNFont::Load(path, error);
        const bool named = font ? error.empty() : error.rfind(path.string() + ":", 0) == 0;
        std::exit(named ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

INSTANTIATE_TEST_SUITE_P(Inputs, FontCorpusTest, ::testing::ValuesIn(CorpusFiles()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                           std::string name = info.param;
                           // GoogleTest does not take dots or dashes in a test name. Two files
                           // that differ only in such characters, such as a-b and a.b, would both
                           // become a_b and clash, so corpus names must differ in their letters or
                           // digits.
                           for (char& c : name)
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           return name;
                         });

}  // namespace
