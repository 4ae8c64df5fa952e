// The settings file format: the writer's layout, the reader's checks, and hostile files
// read through a repository (table-driven).
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>

#include "VUNSettingFile.h"
#include "VUNSettingTestSupport.h"

namespace {
using namespace vuntest;

// The writer takes each value as doubles and lets the type choose the text: 1 becomes true for a
// Bool, and 7 becomes 7.0 for a Real. The line break in the header has to turn into a space, since
// its second half would otherwise stand outside the comment and be read as a statement.
TEST(SettingFileWriter, Layout) {
  VUNSettingFileWriter writer("Header\nwith a line break");
  const double t = 1, i = -42, r = 0.25, c[3] = {1, 2, 255}, ints[2] = {3, 4}, one = 7;
  writer.Value("On", VUNSettingType::Bool, false, &t, 1);
  writer.Value("N", VUNSettingType::Int, false, &i, 1);
  writer.Value("R", VUNSettingType::Real, false, &r, 1);
  writer.Value("C", VUNSettingType::Color, true, c, 3);
  writer.Value("P", VUNSettingType::Int, true, ints, 2);
  // The flag, and not the number of values, decides on the brackets. A one-element array has to
  // stay [7.0], because the reader tells arrays from scalars and a repository refuses an array for
  // a scalar setting, as the WrongArraySizes case shows for Count = [7].
  writer.Value("A", VUNSettingType::Real, true, &one, 1);
  // Locks are held back until Finish, which puts them after the values under one [locks] header.
  // In TOML a plain key after that header would belong to the table, so the values have to come
  // first.
  writer.Lock("N");
  writer.Lock("odd key");
  EXPECT_EQ(writer.Finish(),
            "# Header with a line break\n"
            "On = true\n"
            "N = -42\n"
            "R = 0.25\n"
            "C = [1, 2, 255]\n"
            "P = [3, 4]\n"
            "A = [7.0]\n"
            "\n"
            "[locks]\n"
            "N = true\n"
            "\"odd key\" = true\n");
}

// A bare TOML key may hold ASCII letters, digits, underscores and hyphens. A dot would split the
// key into a table and a member, so a.b must be quoted to remain one name, and an empty key can be
// written in quotes alone.
TEST(SettingFileWriter, KeysAreQuotedWhenNeeded) {
  EXPECT_EQ(VUNFormatTomlKey("Plain_key-1"), "Plain_key-1");
  EXPECT_EQ(VUNFormatTomlKey("a.b"), "\"a.b\"");
  EXPECT_EQ(VUNFormatTomlKey(""), "\"\"");
  EXPECT_EQ(VUNFormatTomlKey("q\"b\\"), "\"q\\\"b\\\\\"");
  // Tab and newline have short escapes; the escape character has none and takes the four-digit
  // form. The next check shows that UTF-8 text is quoted but its bytes are kept as they are.
  EXPECT_EQ(VUNFormatTomlKey(std::string("t\tn\n\x1b", 5)), "\"t\\tn\\n\\u001B\"");
  EXPECT_EQ(VUNFormatTomlKey("caf\xc3\xa9"), "\"caf\xc3\xa9\"");
}

// The text must show that the value is a float: 1.0 written as 1 would come back as an integer. An
// exponent is mark enough, so 1e+20 gets no .0, while 1e6 is written out in full and does.
TEST(SettingFileWriter, FloatsAreShortAndExact) {
  EXPECT_EQ(VUNFormatTomlFloat(0.1), "0.1");
  EXPECT_EQ(VUNFormatTomlFloat(0.2), "0.2");
  EXPECT_EQ(VUNFormatTomlFloat(1.0), "1.0");
  EXPECT_EQ(VUNFormatTomlFloat(-0.0), "-0.0");
  EXPECT_EQ(VUNFormatTomlFloat(1e20), "1e+20");
  EXPECT_EQ(VUNFormatTomlFloat(1e6), "1000000.0");
  EXPECT_EQ(VUNFormatTomlFloat(0.00001), "0.00001");
  EXPECT_EQ(VUNFormatTomlFloat(2.5e-7), "2.5e-07");
  EXPECT_EQ(VUNFormatTomlFloat(-1234.5), "-1234.5");
  // Every value reads back as the same double.
  std::mt19937_64 random(7);
  // These are the ends of the range and values that need many digits: 5e-324 is the smallest
  // positive double, and 0.1f widened to double is no longer 0.1, so a text shortened to 0.1 would
  // read back as another number.
  std::vector<double> values = {1.0 / 3.0, 5e-324,         std::numeric_limits<double>::max(),
                                1.7,       123456.789e-10, static_cast<double>(0.1f)};
  // Random bit patterns reach exponents that hand-picked numbers miss. Infinities and NaNs are
  // skipped because the reader refuses them as settings. The fixed seed gives the same values on
  // each run, so a failure can be repeated.
  for (int k = 0; k < 200; ++k) {
    double v;
    const std::uint64_t bits = random();
    std::memcpy(&v, &bits, sizeof v);
    if (std::isfinite(v)) values.push_back(v);
  }
  for (const double v : values) {
    const std::string text = "x = " + VUNFormatTomlFloat(v) + "\n";
    const VUNSettingFileData data = VUNParseSettingText(text);
    // The message indexes damaged[0], which would be out of bounds for an empty list. That is fine
    // here, since GoogleTest evaluates the streamed part after the check has failed, when the list
    // has an entry.
    ASSERT_TRUE(data.damaged.empty()) << text << data.damaged[0].reason;
    ASSERT_EQ(data.items.size(), 1u);
    EXPECT_EQ(data.items[0].kind, VUNFileValueKind::Float) << text;
    EXPECT_EQ(data.items[0].values[0], v) << text;
  }
}

// Zeta comes before Alpha in the text and in the result, so the order is that of the file and not
// of the alphabet. Entries of [locks] go to a list of their own and do not count among the five
// items.
TEST(SettingFileReader, ItemsInFileOrderWithTheirKinds) {
  const VUNSettingFileData data = VUNParseSettingText(
      "Zeta = 1\nAlpha = 2.5\nMid = [true, false]\nMixed = [1, 2.5]\n\"quoted key\" = 3\n[locks]\nZeta = "
      "true\nAlpha = "
      "false\n");
  ASSERT_TRUE(data.damaged.empty());
  ASSERT_EQ(data.items.size(), 5u);
  EXPECT_EQ(data.items[0].key, "Zeta");
  EXPECT_EQ(data.items[0].line, 1);
  EXPECT_EQ(data.items[0].kind, VUNFileValueKind::Int);
  EXPECT_FALSE(data.items[0].isArray);
  EXPECT_EQ(data.items[1].key, "Alpha");
  EXPECT_EQ(data.items[1].kind, VUNFileValueKind::Float);
  EXPECT_EQ(data.items[2].kind, VUNFileValueKind::Bool);
  // Booleans share the vector of doubles with the other kinds: true is held as 1 and false as 0,
  // and the item's kind keeps them apart from the integers.
  EXPECT_EQ(data.items[2].values, (std::vector<double>{1, 0}));
  // One float makes the whole array Float: [1, 2.5] has a single kind, not one for each element.
  EXPECT_EQ(data.items[3].kind, VUNFileValueKind::Float);
  EXPECT_EQ(data.items[4].key, "quoted key");
  EXPECT_TRUE(data.hasLocks);
  ASSERT_EQ(data.locks.size(), 2u);
  // An entry set to false is kept in the list with locked false, rather than dropped as if it were
  // absent.
  EXPECT_EQ(data.locks[0].key, "Zeta");
  EXPECT_TRUE(data.locks[0].locked);
  EXPECT_FALSE(data.locks[1].locked);
}

// All of this is valid TOML, so nothing counts as damaged. Each value is instead listed as an item
// that carries a problem, which lets a repository name the key in its report. The integer
// 9007199254740993 is 2^53 + 1: as a double it would silently become 9007199254740992, so it is
// refused.
TEST(SettingFileReader, ValuesThatCannotBeSettings) {
  const VUNSettingFileData data = VUNParseSettingText(
      "d = 1979-05-27\nn = nan\ni = -inf\nbig = 9007199254740993\ne = []\nnest = [[1]]\nmix = "
      "[true, 1]\n"
      "t = { a = 1 }\ntexts = [\"a\", 1]\n[locks]\nx = 1\n");
  ASSERT_TRUE(data.damaged.empty());
  ASSERT_EQ(data.items.size(), 9u);
  for (const VUNSettingFileItem& item : data.items) EXPECT_FALSE(item.problem.empty()) << item.key;
  ASSERT_EQ(data.locks.size(), 1u);
  EXPECT_FALSE(data.locks[0].problem.empty());
  // A plain value named locks takes the place of the table, so the reader cannot tell what was
  // meant to be locked. mayHoldLocks passes that doubt on; in an administrator's file the same
  // text locks the whole repository, as the LocksNotATable case expects.
  const VUNSettingFileData notATable = VUNParseSettingText("locks = 3\n");
  ASSERT_EQ(notATable.damaged.size(), 1u);
  EXPECT_TRUE(notATable.damaged[0].mayHoldLocks);
}

// Strings are texts: their UTF-8 bytes, each text ended by a 0.
TEST(SettingFileReader, StringsAreTexts) {
  const VUNSettingFileData data = VUNParseSettingText("s = \"ab\"\nstrs = [\"a\", \"\"]\n");
  ASSERT_EQ(data.items.size(), 2u);
  EXPECT_EQ(data.items[0].kind, VUNFileValueKind::Text);
  EXPECT_EQ(data.items[0].values, (std::vector<double>{'a', 'b', 0}));
  EXPECT_EQ(data.items[1].kind, VUNFileValueKind::Text);
  EXPECT_TRUE(data.items[1].isArray);
  // The texts of an array are joined in one vector, and the closing 0 is what separates them: "a"
  // gives 'a', 0 and the empty text gives a lone 0. Without it an empty text would vanish.
  EXPECT_EQ(data.items[1].values, (std::vector<double>{'a', 0, 0}));
}

TEST(SettingFileReader, SyntaxErrorsCarryTheLine) {
  const VUNSettingFileData data = VUNParseSettingText("a = 1\nb = = 2\n");
  ASSERT_EQ(data.damaged.size(), 1u);
  EXPECT_EQ(data.damaged[0].line, 2);
  // The report puts the statement's line first; the reason adds only the column.
  EXPECT_EQ(data.damaged[0].reason.rfind("column ", 0), 0u) << data.damaged[0].reason;
  ASSERT_EQ(data.items.size(), 1u);  // the other statement is read
  EXPECT_EQ(data.items[0].key, "a");
}

TEST(SettingFileReader, PrintableCutsAndEscapes) {
  EXPECT_EQ(VUNPrintable("ok"), "ok");
  // The explicit length of 6 keeps the final NUL, which a plain C string would lose. Both control
  // bytes must come out as visible hex so that a report cannot pass them on to a terminal.
  EXPECT_EQ(VUNPrintable(std::string("\x1b[31m\0", 6)), "\\x1b[31m\\x00");
  EXPECT_EQ(VUNPrintable(std::string(200, 'k')), std::string(80, 'k') + "...");
}

// ---------------------------------------------------------------------------------------
// Hostile files, read as the user's Test.toml. Each case lists how many problems must be
// reported and the values that must be in force afterwards (the valid ones of the file,
// else the defaults).
struct HostileCase {
  // Both suites use this as the test's name, so it must be unique and made of letters, digits or
  // underscores, as GoogleTest requires.
  const char* name;
  // A std::string and not a C string, because some cases hold NUL bytes and need their full
  // length.
  std::string content;
  int problems;             // reports expected for the load; -1: at least one
  std::string mustMention;  // text one of the reports contains
  // Cases are initialised by position, so one that sets locksAll has to spell out the fields
  // before it even where they keep their defaults, as in 5, 0.5, 1, true.
  int count = 5;            // Count afterwards (default 5)
  double ratio = 0.5;       // Ratio afterwards (default 0.5)
  int flag = 1;             // Flag afterwards (default 1)
  // As an administrator file, its locks cannot all be read: every setting is locked.
  bool locksAll = false;
  bool copied = true;  // a save keeps a copy and replaces it; else the save is refused
};

// GoogleTest finds this function by argument-dependent lookup, so it has to stay in the namespace
// of HostileCase. Failure messages then show the case's name instead of its raw contents.
void PrintTo(const HostileCase& c, std::ostream* out) {
  *out << c.name;
}

// The C++ standard fixes the output of mt19937 for a given seed, so the bytes are the same on each
// run and platform. The junk cases depend on it: they expect definite values of Count after the
// load.
std::string Junk(std::size_t size, unsigned seed) {
  std::mt19937 random(seed);
  std::string s(size, '\0');
  for (char& c : s) c = static_cast<char>(random() & 0xFF);
  return s;
}

// Both suites below run this table, so a new row must hold for a user's file and for an
// administrator's. A row's report count excludes the extra report about locks, which the
// administrator suite adds itself.
std::vector<HostileCase> HostileCases() {
  std::vector<HostileCase> cases = {
      {"SyntaxError", "Count = 7\nFlag = tru\n", 1, "line 2", 7},
      {"WrongTypeBool", "Flag = 1\nCount = 7\n", 1, "Flag: expected true or false, found an integer", 7},
      {"FloatForAnInteger", "Count = 7.5\nRatio = 2\n", 1, "Count: expected an integer", 5, 2.0},
      {"StringValue", "Count = \"7\"\nFlag = false\n", 1, "found a text", 5, 0.5, 0},
      {"OutOfRange", "Count = 1000\nRatio = -1.0\nTint = [0, 256, 0]\nFlag = false\n", 3,
       "outside the allowed range", 5, 0.5, 0},
      {"NotFinite", "Ratio = inf\nCount = 8\nPair = [nan, 1]\n", 2, "not a finite number", 8},
      {"HugeFloat", "Count = 7\nRatio = 1e400\n", 1, "1e400", 7},
      {"HugeInteger", "Count = 99999999999999999999\n", 1, "not representable", 5},
      {"IntegerBeyondDoubles", "Free = 1152921504606846976\nCount = 9\n", 1, "too large", 9},
      {"IntegerBeyondInt", "Free = 8589934592\n", 1, "outside the range of an integer", 5},
      {"BinaryJunk", Junk(3000, 1), -1, "left out", 5},
      {"JunkAfterValues", "Count = 7\n" + Junk(100, 2), -1, "line 2: ", 7},
      {"NulBytes", std::string("Count = 7\0\nFlag = false\n", 24), 1, "line 1: column 10: not valid TOML", 5,
       0.5, 0},
      {"NulInAQuotedKey", "\"Co\\u0000unt\" = 7\nCount = 6\n", 1, "Co\\x00unt", 6},
      {"TerminalEscapesInAKey", "\"\\u001b[31mRed\" = 1\n", 1, "\\x1b[31mRed", 5},
      {"NestedArrays", "Pair = " + std::string(200, '[') + "1" + std::string(200, ']') + "\nCount = 3\n", 1,
       "nested too deeply", 3},
      {"TooDeeplyNested", "Pair = " + std::string(5000, '[') + std::string(5000, ']') + "\n", 1,
       "line 1: arrays or tables nested too deeply; left out", 5},
      {"VeryLongLine", "Count = 7\n# " + std::string(1 << 17, 'x') + "\nRatio = 3.5\n", 0, "", 7, 3.5},
      {"VeryLongKey", std::string(100000, 'k') + " = 1\nCount = 4\n", 1, std::string(80, 'k') + "...", 4},
      {"UnknownKeys", "Bogus = 1\nCount = 6\n[section]\nx = 1\n", 2, "not a setting of the Test repository",
       6},
      {"DottedKey", "Count.sub = 1\n", 1, "Count: a table is not a setting", 5},
      {"UnknownKeyOfAnyType", "Bogus = \"x\"\n", 1, "Bogus: not a setting of the Test repository", 5},
      {"WrongArraySizes", "Tint = [1, 2]\nPair = [1, 2, 3]\nCount = [7]\nRatio = 1.5\n", 3,
       "expected an array of", 5, 1.5},
      {"ScalarForAColor", "Tint = 7\n", 1, "expected an array of 3 values", 5},
      {"BooleanForAReal", "Ratio = true\nCount = 3\n", 1, "Ratio: expected a number, found a boolean", 3},
      {"DuplicateKey", "Count = 7\nCount = 8\n", 1, "line 2: Count: already set on line 1", 7},
      {"DateValue", "Count = 1979-05-27T07:32:00Z\n", 1, "found a date-time", 5},
      {"BooleanArrayForAColor", "Tint = [true, false, true]\n", 1, "found an array of 3 values (boolean)", 5},
      {"LocksNotATable", "locks = 1\nCount = 2\n", 1, "expected a [locks] table", 2, 0.5, 1, true},
      // Tables that look like [locks] and are not it: their entries are not read as locks.
      {"LocksInCapitals", "Count = 4\n[LOCKS]\nCount = true\n", 1,
       "lines 2-3: [LOCKS]: not the [locks] table", 4, 0.5, 1, true},
      {"LocksSubTable", "Count = 4\n[locks.sub]\nCount = true\n", 1, "[locks.sub]: not the [locks] table", 4,
       0.5, 1, true},
      {"ManyProblems",
       [] {
         // Reports for one file are capped: of the 50 unknown keys 20 are reported singly, and one
         // summary covers the other 30, which makes 21.
         std::string s;
         for (int k = 0; k < 50; ++k) s += "Unknown" + std::to_string(k) + " = 1\n";
         return s;
       }(),
       21 /* 20 shown, then a summary */, "30 more problems not shown", 5},
      // What must never reach the parser: its recursion has no bound for dotted keys and
      // table headers, and it fails on some non-ASCII text outside strings and comments.
      {"DeepDottedKey",
       "a" +
           [] {
             // This makes a key of 40001 parts. The statement is dropped whole with a single
             // report, and Count on the next line is still read.
             std::string s;
             for (int k = 0; k < 40000; ++k) s += ".a";
             return s;
           }() +
           " = 1\nCount = 4\n",
       1, "line 1: a dotted key of too many parts; left out", 4},
      {"DeepTableHeader",
       "Count = 4\n[a" +
           [] {
             // When a header is refused, the entries below it go too: x = 1 must not be taken for
             // a setting of the main table. The lost header might have concerned locks, so an
             // administrator's file like this locks everything.
             std::string s;
             for (int k = 0; k < 40000; ++k) s += ".a";
             return s;
           }() +
           "]\nx = 1\n",
       1, "lines 2-3: a dotted key of too many parts", 4, 0.5, 1, true},
      {"DeepInlineTables", "Pair = " + std::string(4000, '{') + "\nCount = 4\n", 1, "nested too deeply", 4},
      {"ArrayNestedOverLines",
       "Pair = " +
           [] {
             std::string s;
             for (int k = 0; k < 3000; ++k) s += "[\n";
             return s;
           }(),
       1, "lines 1-3000: line 9: arrays or tables nested too deeply", 5},
      {"NonAsciiOutsideStrings",
       "\xcd\xcd\xad = 1\n\xcd\xad = 2\nPair = [\n\xcd\xad]\nCount = 4 # \xcd\xad in a "
       "comment\n\"caf\xc3\xa9\" = 1\n",
       4, "a character outside ASCII outside a string or comment", 4},
      {"UnclosedArray", "Pair = [1,\nCount = 4\nFlag = false\n", 1, "not closed", 4, 0.5, 0},
      {"UnknownTableWithItsKeys", "Count = 4\n[extra]\nCount = 9\nFlag = false\n", 1,
       "line 2: extra: not a setting of the Test repository", 4},
      {"Empty", "", 0, "", 5},
      {"OnlyComments", "# nothing here\n\n", 0, "", 5},
      {"BomAndCrlf",
       "\xEF\xBB\xBF"
       "Count = 7\r\nRatio = 2.5\r\n",
       0, "", 7, 2.5},
      {"InvalidUtf8InAComment", "Count = 7 # caf\xe9\n# \xff\nFlag = false\n", 0, "", 7, 0.5, 0},
      {"FarLargerThanARealFile", "Count = 7\n#" + std::string(300 << 10, 'x') + "\n", 1, "too large", 5, 0.5,
       1, true, false},
      {"TooLarge", "Count = 7\n#" + std::string(VUNSettingFileMaxSize, 'x') + "\n", 1, "too large", 5, 0.5, 1,
       true, false},
  };
  // The last two rows are refused for their size before any value is used, so Count stays 5
  // although the first line sets it to 7. The 300 KiB file is already too large, whereas the line
  // of 131072 characters in VeryLongLine is accepted. As the locks of such a file stay unknown, an
  // administrator's copy locks all settings.
  return cases;
}

class HostileFileTest : public StoreTest, public ::testing::WithParamInterface<HostileCase> {};

// The steps build on each other: load the bad file, save without a change, save with a change,
// then load the result in a fresh repository. The stamp is taken before the load so that a load
// which touches the file is noticed as well.
TEST_P(HostileFileTest, ReportedOnceLeftAloneValidValuesUsed) {
  const HostileCase& c = GetParam();
  WriteBytes(UserFile(), c.content);
  const FileStamp stamp = Stamp(UserFile());

  VUNSettingRepository& rep = Repo();
  if (c.problems >= 0)
    EXPECT_EQ(static_cast<int>(reports_.size()), c.problems) << AllReports();
  else
    EXPECT_GE(reports_.size(), 1u);
  for (const std::string& r : reports_) EXPECT_NE(r.find(UserFile().string()), std::string::npos) << r;
  if (!c.mustMention.empty()) {
    EXPECT_GE(ReportsMentioning(c.mustMention), 1) << AllReports();
  }
  // The file's own text can appear in a report, so control characters, line breaks included, must
  // have been escaped. The cast matters where char is signed: a UTF-8 byte would be negative there
  // and count as below 0x20.
  for (const std::string& r : reports_)
    for (const char ch : r)
      ASSERT_FALSE(static_cast<unsigned char>(ch) < 0x20) << "control character in " << r;
  EXPECT_EQ(ReadInt(rep, "Count"), c.count);
  EXPECT_DOUBLE_EQ(ReadDouble(rep, "Ratio"), c.ratio);
  EXPECT_EQ(ReadInt(rep, "Flag"), c.flag);

  // Using the repository more, or saving without a change, reports nothing more and leaves
  // the file byte-identical.
  const std::size_t reported = reports_.size();
  EXPECT_EQ(VUNSettingStore::Current().Get("Test", false), &rep);
  // With nothing changed the save succeeds without writing, even for the files that are too large
  // to be replaced.
  EXPECT_EQ(rep.SaveRepository(), S_OK);
  EXPECT_EQ(reports_.size(), reported) << AllReports();
  EXPECT_EQ(Stamp(UserFile()), stamp);
  // Comparing inside EXPECT_TRUE keeps a failure from printing both contents, which may be binary
  // or hundreds of kilobytes long.
  EXPECT_TRUE(ReadBytes(UserFile()) == c.content);

  // A save that must replace the file keeps the original beside it first (only when the
  // file had problems), names the copy in a report, and writes a clean file.
  const int value = 11;
  // No case leaves Count at 11, so this write is a real change and the next save has to replace
  // the file.
  ASSERT_EQ(rep.WriteSetting("Count", &value, 1), S_OK);
  const fs::path copy = UserFile().string() + ".unreadable";
  if (!c.copied) {  // beyond what a copy may take: reported, and the file is left alone
    EXPECT_LT(rep.SaveRepository(), 0);
    EXPECT_EQ(ReportsMentioning("it is not replaced"), 1) << AllReports();
    EXPECT_TRUE(ReadBytes(UserFile()) == c.content);
    EXPECT_FALSE(fs::exists(copy));
    EXPECT_TRUE(HiddenEntries(UserDir()).empty());
    return;
  }
  ASSERT_EQ(rep.SaveRepository(), S_OK) << AllReports();
  // A count of -1 also means problems, hence the test against 0. A file that was read without any
  // is replaced with no copy beside it.
  if (c.problems != 0) {
    ASSERT_TRUE(fs::exists(copy));
    EXPECT_TRUE(ReadBytes(copy) == c.content);
    EXPECT_EQ(ReportsMentioning(copy.string()), 1) << AllReports();
  } else {
    EXPECT_FALSE(fs::exists(copy));
  }
  EXPECT_TRUE(HiddenEntries(UserDir()).empty());
  // Clearing the list makes the next check speak for the second load alone. Ratio and Flag must
  // still have the values of the first load, which shows that the save carried the good settings
  // of the damaged file into the new one.
  reports_.clear();
  VUNSettingRepository& again = Repo();
  EXPECT_TRUE(reports_.empty()) << AllReports();
  EXPECT_EQ(ReadInt(again, "Count"), 11);
  EXPECT_DOUBLE_EQ(ReadDouble(again, "Ratio"), c.ratio);
  EXPECT_EQ(ReadInt(again, "Flag"), c.flag);
}

INSTANTIATE_TEST_SUITE_P(Files, HostileFileTest, ::testing::ValuesIn(HostileCases()),
                         [](const ::testing::TestParamInfo<HostileCase>& info) {
                           return std::string(info.param.name);
                         });

// The same cases as administrator files: reported, valid values used, nothing written there.
class HostileAdminFileTest : public StoreTest, public ::testing::WithParamInterface<HostileCase> {};

TEST_P(HostileAdminFileTest, ReportedOnceValidValuesUsed) {
  const HostileCase& c = GetParam();
  WriteBytes(AdminFile(2), c.content);
  VUNSettingRepository& rep = Repo();
  // Unreadable locks add one report to those for the contents. LocksNotATable, for example, has
  // one problem and so gives two reports here.
  const int lockReport = c.locksAll ? 1 : 0;
  if (c.problems >= 0)
    EXPECT_EQ(static_cast<int>(reports_.size()), c.problems + lockReport) << AllReports();
  else
    EXPECT_GE(reports_.size(), 1u);
  for (const std::string& r : reports_) EXPECT_NE(r.find(AdminFile(2).string()), std::string::npos) << r;
  EXPECT_EQ(ReadInt(rep, "Count"), c.count);
  EXPECT_DOUBLE_EQ(ReadDouble(rep, "Ratio"), c.ratio);
  const int value = 11;
  EXPECT_EQ(ReportsMentioning("cannot all be read; every Test setting is locked"), lockReport)
      << AllReports();
  // When it is unclear which settings were locked, all of them are, so that a damaged file cannot
  // loosen what an administrator had set. The write is refused, and the steps below, which need it
  // to succeed, are left out.
  if (c.locksAll) {
    EXPECT_EQ(rep.WriteSetting("Count", &value, 1), E_ACCESSDENIED);
    EXPECT_EQ(LockOf(rep, "Count"), 'R');
    return;
  }
  ASSERT_EQ(rep.WriteSetting("Count", &value, 1), S_OK);
  ASSERT_EQ(rep.SaveRepository(), S_OK);
  // The change is saved without touching the administrator's file, and no .unreadable copy appears
  // beside it even when it had problems.
  EXPECT_TRUE(ReadBytes(AdminFile(2)) == c.content);
  EXPECT_FALSE(fs::exists(AdminFile(2).string() + ".unreadable"));
}

INSTANTIATE_TEST_SUITE_P(Files, HostileAdminFileTest, ::testing::ValuesIn(HostileCases()),
                         [](const ::testing::TestParamInfo<HostileCase>& info) {
                           return std::string(info.param.name);
                         });

// ---------------------------------------------------------------------------------------
class SettingFileRecoveryTest : public StoreTest {};

// The two broken files differ so that each copy can be traced to its source: the second must get
// the suffix .1 instead of overwriting the first, which may be the last trace of the user's
// settings.
TEST_F(SettingFileRecoveryTest, OlderCopiesAreNeverReplaced) {
  const std::string first = "Count = oops\n";
  const std::string second = "Count = [\n";
  WriteBytes(UserFile(), first);
  {
    VUNSettingRepository& rep = Repo();
    const int value = 11;
    ASSERT_EQ(rep.WriteSetting("Count", &value, 1), S_OK);
    ASSERT_EQ(rep.SaveRepository(), S_OK);
  }
  WriteBytes(UserFile(), second);
  {
    VUNSettingRepository& rep = Repo();
    const int value = 12;
    ASSERT_EQ(rep.WriteSetting("Count", &value, 1), S_OK);
    ASSERT_EQ(rep.SaveRepository(), S_OK);
  }
  EXPECT_EQ(ReadBytes(UserFile().string() + ".unreadable"), first);
  EXPECT_EQ(ReadBytes(UserFile().string() + ".unreadable.1"), second);
  // The full name is counted because the shorter .unreadable is part of it and would match the
  // reports of both copies.
  EXPECT_EQ(ReportsMentioning(UserFile().string() + ".unreadable.1"), 1) << AllReports();
}

// The repository loaded no bad file, so what it remembers from the load cannot show that a copy is
// needed. The save has to judge the file as it is on disk at that moment.
TEST_F(SettingFileRecoveryTest, AProblemFileWrittenAfterTheLoadIsKeptToo) {
  VUNSettingRepository& rep = Repo();
  const int value = 11;
  ASSERT_EQ(rep.WriteSetting("Count", &value, 1), S_OK);
  ASSERT_EQ(rep.SaveRepository(), S_OK);
  WriteBytes(UserFile(), "Count = \"edited by hand, badly\"\n");  // another program, after our save
  ASSERT_EQ(rep.WriteSetting("Flag", &value, 1), S_OK);
  const int zero = 0;
  // Flag starts at its default of 1, so it is this 0 that gives the save a change to store.
  ASSERT_EQ(rep.WriteSetting("Flag", &zero, 1), S_OK);
  ASSERT_EQ(rep.SaveRepository(), S_OK);
  EXPECT_EQ(ReadBytes(UserFile().string() + ".unreadable"), "Count = \"edited by hand, badly\"\n");
}

TEST_F(SettingFileRecoveryTest, AFolderInPlaceOfTheFile) {
  fs::create_directories(UserFile());
  VUNSettingRepository& rep = Repo();
  EXPECT_EQ(reports_.size(), 1u) << AllReports();
  EXPECT_GE(ReportsMentioning("is a folder"), 1) << AllReports();
  EXPECT_EQ(ReadInt(rep, "Count"), 5);
  const int value = 11;
  ASSERT_EQ(rep.WriteSetting("Count", &value, 1), S_OK);
  // The folder is neither removed nor renamed to make room. The save fails, and the session keeps
  // the 11 that it could not store.
  EXPECT_LT(rep.SaveRepository(), 0);
  EXPECT_TRUE(fs::is_directory(UserFile()));
  EXPECT_EQ(ReadInt(rep, "Count"), 11);
}

// Opening a FIFO for reading normally waits until some process opens it for writing. None does
// here, so a plain open would hang the test rather than fail it.
TEST_F(SettingFileRecoveryTest, AFifoInPlaceOfTheFileDoesNotBlock) {
  fs::create_directories(UserDir());
  ASSERT_EQ(::mkfifo(UserFile().c_str(), 0600), 0);
  VUNSettingRepository& rep = Repo();
  EXPECT_GE(ReportsMentioning("not a regular file"), 1) << AllReports();
  EXPECT_EQ(ReadInt(rep, "Count"), 5);
}

TEST_F(SettingFileRecoveryTest, AnUnreadableFile) {
  // Permission bits do not stop root from reading, so the load would succeed and there would be
  // nothing to test.
  if (::geteuid() == 0) GTEST_SKIP() << "root reads every file";
  WriteBytes(UserFile(), "Count = 7\n");
  fs::permissions(UserFile(), fs::perms::none);
  VUNSettingRepository& rep = Repo();
  EXPECT_GE(ReportsMentioning("Permission denied"), 1) << AllReports();
  EXPECT_EQ(ReadInt(rep, "Count"), 5);
  const int value = 11;
  ASSERT_EQ(rep.WriteSetting("Count", &value, 1), S_OK);
  ASSERT_EQ(rep.SaveRepository(), S_OK);
  // On POSIX systems a rename needs rights to the folder and not to the file, so the original can
  // be put aside although its contents cannot be read. For the same reason the test checks that
  // the copy exists and not what it holds.
  EXPECT_TRUE(fs::exists(UserFile().string() + ".unreadable"));
}

// Renaming a new file onto the link's own path would replace the link with a regular file and
// leave the target at its old value. The save must therefore reach the file behind the link, and a
// later save without changes must leave that file's stamp alone.
TEST_F(SettingFileRecoveryTest, ALinkedSettingsFileStaysALink) {
  const fs::path real = tmp_.path() / "dotfiles" / "Test.toml";
  WriteBytes(real, "Count = 7\n");
  fs::create_directories(UserDir());
  fs::create_symlink(real, UserFile());
  VUNSettingRepository& rep = Repo();
  EXPECT_EQ(ReadInt(rep, "Count"), 7);
  const int value = 8;
  ASSERT_EQ(rep.WriteSetting("Count", &value, 1), S_OK);
  ASSERT_EQ(rep.SaveRepository(), S_OK);
  EXPECT_TRUE(fs::is_symlink(UserFile()));
  EXPECT_NE(ReadBytes(real).find("Count = 8\n"), std::string::npos);
  EXPECT_TRUE(HiddenEntries(real.parent_path()).empty());
  const FileStamp stamp = Stamp(real);
  EXPECT_EQ(rep.SaveRepository(), S_OK);
  EXPECT_EQ(Stamp(real), stamp);
  EXPECT_TRUE(reports_.empty()) << AllReports();
}

// A link whose target is missing counts as a file that does not exist yet: defaults apply and
// nothing is reported, unlike the folder and the FIFO above.
TEST_F(SettingFileRecoveryTest, ASymbolicLinkToAMissingFileMeansDefaults) {
  fs::create_directories(UserDir());
  fs::create_symlink(tmp_.path() / "nowhere.toml", UserFile());
  VUNSettingRepository& rep = Repo();
  EXPECT_TRUE(reports_.empty()) << AllReports();
  EXPECT_EQ(ReadInt(rep, "Count"), 5);
}
}  // namespace
