// The statement splitter of settings files: which lines make one statement, what of them the
// parser reads, and which lines are left out on their own (table-driven).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "VUNSettingStatementSplitter.h"

namespace {

// What the splitter handed on, one line of text per piece:
//   S <line>-<lastLine> [<begin>,<end>) t<trailing> [unclosed] [damage@<line>] "<body>"
//   L <line> [<begin>,<end>) <reason>
class Recorder : public VUNSettingStatementSplitter::Sink {
 public:
  // Statements and left-out lines go into one list, so comparing it also checks the order between
  // the two kinds.
  std::vector<std::string> pieces;

  void OnStatement(const VUNSettingStatement& s) override {
    // Line numbers count from 1; span and trailing are byte offsets into the whole text. In "\n#
    // header\nCount = 4   # four\n" the statement starts at 1 + 9 = 10, its value ends at 10 + 9 =
    // 19 (t19), and the span runs on over the comment and newline to 29.
    std::string piece = "S " + std::to_string(s.line) + "-" + std::to_string(s.lastLine) + " " +
                        Span(s.span) + " t" + std::to_string(s.trailing);
    // Set when the brackets are still open where the statement ends, at the next setting or at the
    // end of the text.
    if (s.unclosed) piece += " unclosed";
    // The line is printed only with the flag, so a damageLine without damage goes unchecked.
    if (s.damage) piece += " damage@" + std::to_string(s.damageLine);
    // The body ends in a newline even where the text has none: "Count = 4" has span [0,9) but body
    // "Count = 4\n". Comments are cut from it, the blanks before them stay.
    piece += " \"" + s.body + "\"";
    pieces.push_back(piece);
  }
  void OnLineLeftOut(int line, VUNSettingFileSpan span, const char* reason) override {
    // The reason is compared word for word, so rewording a message in the splitter means changing
    // the rows here.
    pieces.push_back("L " + std::to_string(line) + " " + Span(span) + " " + reason);
  }

 private:
  // Half-open: end is the offset after the last byte, so neighbouring pieces share a number, as in
  // [0,27) and [27,37).
  static std::string Span(VUNSettingFileSpan span) {
    return "[" + std::to_string(span.begin) + "," + std::to_string(span.end) + ")";
  }
};

// One text and the pieces expected of it, in order; an empty list means that the splitter hands on
// nothing.
struct SplitCase {
  const char* name;
  std::string text;
  std::vector<std::string> pieces;
};

// Found by googletest through the argument's namespace; a failure then shows the row's name
// instead of the raw bytes of the struct.
void PrintTo(const SplitCase& c, std::ostream* os) {
  *os << c.name;
}

// Offsets in the rows count bytes, not characters: é takes two, and a byte order mark shifts the
// first statement to 3. The mark's literal is closed before "Count" because C is a hex digit and
// would be read as part of \xBF. A damaged line inside an open array becomes an empty line in the
// body, so later lines keep their numbers.
std::vector<SplitCase> SplitCases() {
  return {
      {"Empty", "", {}},
      {"BlankAndCommentLinesAreSkipped", "\n  \t\n# a comment\n", {}},
      {"OneLineWithItsCommentKeptFromTheParser",
       "\n# header\nCount = 4   # four\n",
       {"S 3-3 [10,29) t19 \"Count = 4   \n\""}},
      {"NoNewlineAtTheEnd", "Count = 4", {"S 1-1 [0,9) t9 \"Count = 4\n\""}},
      {"AByteOrderMarkIsNotText",
       "\xEF\xBB\xBF"
       "Count = 4\n",
       {"S 1-1 [3,13) t12 \"Count = 4\n\""}},
      {"AnArrayOverLinesIsOneStatement",
       "Tint = [1,\n  2, # two\n  3]\nCount = 4\n",
       {"S 1-3 [0,27) t26 \"Tint = [1,\n  2, \n  3]\n\"", "S 4-4 [27,37) t36 \"Count = 4\n\""}},
      {"AnArrayLeftOpenEndsBeforeTheNextSetting",
       "Tint = [1,\nCount = 4\n",
       {"S 1-1 [0,11) t10 unclosed \"Tint = [1,\n\"", "S 2-2 [11,21) t20 \"Count = 4\n\""}},
      {"AnArrayLeftOpenAtTheEnd", "Tint = [1,\n  2,\n", {"S 1-2 [0,16) t15 unclosed \"Tint = [1,\n  2,\n\""}},
      {"AMultiLineStringHoldsHashesAndBrackets",
       "Path = \"\"\"a # [\nb\"\"\"\nCount = 4\n",
       {"S 1-2 [0,21) t20 \"Path = \"\"\"a # [\nb\"\"\"\n\"", "S 3-3 [21,31) t30 \"Count = 4\n\""}},
      {"AnEscapedQuoteDoesNotEndAString",
       "Path = \"a\\\"#b\" # c\n",
       {"S 1-1 [0,19) t14 \"Path = \"a\\\"#b\" \n\""}},
      {"CommentsMayHoldAnyBytes", "Count = 4 # \xff\xfe\n", {"S 1-1 [0,15) t9 \"Count = 4 \n\""}},
      {"NonAsciiOutsideAStringLeavesItsLineOut",
       "Count = \xc3\xa9\nFlag = true\n",
       {"L 1 [0,11) a character outside ASCII outside a string or comment",
        "S 2-2 [11,23) t22 \"Flag = true\n\""}},
      {"NonAsciiInAStringIsText",
       "Name = \"caf\xc3\xa9\"\n",
       {"S 1-1 [0,15) t14 \"Name = \"caf\xc3\xa9\"\n\""}},
      {"InvalidUtf8InAStringLeavesItsLineOut",
       "Name = \"caf\xe9\"\n",
       {"L 1 [0,14) the line is not valid UTF-8"}},
      {"ADamagedLaterLineStaysInItsStatement",
       "Tint = [1,\n  \xc3\xa9,\n  3]\n",
       {"S 1-3 [0,22) t21 damage@2 \"Tint = [1,\n\n  3]\n\""}},
      {"TooDeepANestingLeavesItsLineOut",
       "Pair = [[[[[[[[[1]]]]]]]]]\nCount = 4\n",
       {"L 1 [0,27) arrays or tables nested too deeply", "S 2-2 [27,37) t36 \"Count = 4\n\""}},
      {"ADottedKeyOfTooManyParts", "a.b.c.d.e.f.g.h.i = 1\n", {"L 1 [0,22) a dotted key of too many parts"}},
      {"AMultiLineStringEndsAtThreeQuotesBeforeATable",
       "Note = \"\"\"a\nb\"\"\"\n[locks]\nNote = true\n",
       {"S 1-2 [0,17) t16 \"Note = \"\"\"a\nb\"\"\"\n\"", "S 3-3 [17,25) t24 \"[locks]\n\"",
        "S 4-4 [25,37) t36 \"Note = true\n\""}},
      {"AMultiLineLiteralStringEndsAtThreeQuotes",
       "Note = '''a\n'''\n[locks]\n",
       {"S 1-2 [0,16) t15 \"Note = '''a\n'''\n\"", "S 3-3 [16,24) t23 \"[locks]\n\""}},
      {"AnEscapedQuoteBeforeAHashInAMultiLineString",
       "Path = \"\"\"a\\\"#b\"\"\" # c\nCount = 4\n",
       {"S 1-1 [0,23) t18 \"Path = \"\"\"a\\\"#b\"\"\" \n\"", "S 2-2 [23,33) t32 \"Count = 4\n\""}},
      {"AnEscapedBackslashThenAQuoteEndsTheString",
       "Path = \"a\\\\\" # \"\n",
       {"S 1-1 [0,17) t12 \"Path = \"a\\\\\" \n\""}},
      {"ASettingLineInsideAMultiLineStringOfAnArrayContinuesIt",
       "Paths = [\"\"\"a\nName = 1\n\"\"\", \"b\"]\nCount = 4\n",
       {"S 1-3 [0,33) t32 \"Paths = [\"\"\"a\nName = 1\n\"\"\", \"b\"]\n\"",
        "S 4-4 [33,43) t42 \"Count = 4\n\""}},
      {"TableHeadersAreStatements",
       "[locks]\nCount = true\n",
       {"S 1-1 [0,8) t7 \"[locks]\n\"", "S 2-2 [8,21) t20 \"Count = true\n\""}},
  };
}

class SettingStatementSplitterTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SettingStatementSplitterTest, PiecesInTextOrder) {
  const SplitCase& c = GetParam();
  Recorder recorder;
  VUNSettingStatementSplitter(c.text).Split(recorder);
  // Compares the whole list, so a missing, extra or reordered piece fails the row.
  EXPECT_EQ(recorder.pieces, c.pieces);
}

// The row's name becomes part of the test's name, so it must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Texts, SettingStatementSplitterTest, ::testing::ValuesIn(SplitCases()),
                         [](const ::testing::TestParamInfo<SplitCase>& info) { return info.param.name; });

}  // namespace
