// Numeric entry fields (editor style 0x400000): typing plays the keystrokes silently and the
// end of input notifies once for a number or refuses anything else; the integer and real
// values they hold and show; their line in the text print.
#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <string>
#include <vector>

#include "VUNDialogPrinter.h"
#include "VUNDialogTestSupport.h"
#include "VUNDlgEditor.h"

namespace {

using vuntest::RecorderFrame;

// Records the editor's text at each change the observer is told of.
class TextObserver : public VUNDialogObserver {
 public:
  // Installs itself as the current observer and keeps the one it replaced. Members are built in
  // declaration order, so texts already exists when SetCurrent(this) runs.
  explicit TextObserver(const VUNDlgEditor& editor) : editor_(editor), previous_(SetCurrent(this)) {}
  // Puts the earlier observer back, so no pointer to this object stays installed once its scope
  // ends.
  ~TextObserver() override { SetCurrent(previous_); }
  void OnChanged(const VUNDialog& widget, VUNDialogChange change) override {
    // Other widgets and other kinds of change are skipped. The text is copied at the moment of the
    // call, so texts holds the intermediate states in order.
    if (&widget == &editor_ && change == VUNDialogChange::kValue) texts.push_back(editor_.GetText().str());
  }
  std::vector<std::string> texts;

 private:
  const VUNDlgEditor& editor_;
  VUNDialogObserver* previous_;
};

class NumericEditorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The text goes in before the listener is attached, so nothing from the setup can land in
    // frame.events.
    editor->SetText("1.7");
    frame.Listen(editor, VUNDlgEditor::GetEditModifyNotification());
  }
  RecorderFrame frame;
  // The frame owns the editor and deletes it with its children. It is declared first because its
  // address is needed here.
  VUNDlgEditor* editor = new VUNDlgEditor(&frame, "HeightEditor", VUNDlgEdtNumeric);
};

struct TypedCase {
  const char* name;
  const char* typed;
  bool number;
  double value;  // when it is a number
};

// The nan, inf and 0x10 rows are texts that strtod would read as numbers, yet the field refuses
// them. 1e39 fits a double but not a float, whose largest value is about 3.4028235e38. The last
// row, 3.40282347e+38, is slightly above FLT_MAX as a double but rounds to it as a float, so a
// plain comparison of the double with FLT_MAX would refuse it.
const TypedCase kTypedCases[] = {
    {"Negative", "-12.5", true, -12.5},
    {"MinusSign", "\u221212.5", true, -12.5},
    {"Plus", "+3", true, 3},
    {"Blanks", "  7 ", true, 7},
    {"LeadingPoint", ".5", true, 0.5},
    {"TrailingPoint", "12.", true, 12},
    {"Exponent", "1e6", true, 1e6},
    {"Zero", "0", true, 0},
    {"Empty", "", false, 0},
    {"Blank", "   ", false, 0},
    {"Word", "abc", false, 0},
    {"Unit", "12 m", false, 0},
    {"TwoPoints", "1.2.3", false, 0},
    {"TwoSigns", "--5", false, 0},
    {"SignAlone", "-", false, 0},
    {"SpaceAfterSign", "- 5", false, 0},
    {"Comma", "12,5", false, 0},
    {"Hexadecimal", "0x10", false, 0},
    {"NotANumber", "nan", false, 0},
    {"Infinity", "inf", false, 0},
    {"BeyondDouble", "1e400", false, 0},
    {"BeyondFloat", "1e39", false, 0},
    {"LargestFloatAsShown", "3.40282347e+38", true, FLT_MAX},
};

void PrintTo(const TypedCase& c, std::ostream* os) {
  *os << '"' << c.typed << '"';
}

class NumericTypingTest : public NumericEditorTest, public ::testing::WithParamInterface<TypedCase> {};

TEST_P(NumericTypingTest, ANumberNotifiesOnceAtTheEndAnythingElseIsRefused) {
  const TypedCase& c = GetParam();
  std::string textSeen;
  frame.hook = [&](VUNCommand*, VUNNotification*) { textSeen = editor->GetText().str(); };
  // AcceptsText must give the same verdict as UserType without notifying, since the event count
  // below allows for one input only.
  EXPECT_EQ(editor->AcceptsText(c.typed), c.number);
  EXPECT_EQ(editor->UserType(c.typed), c.number);
  if (c.number) {
    ASSERT_EQ(frame.events.size(), 1u);
    EXPECT_EQ(textSeen, c.typed) << "the listener sees the whole number";
    EXPECT_EQ(editor->GetText(), c.typed);
    EXPECT_FLOAT_EQ(editor->GetFloatValue(), static_cast<float>(c.value));
  } else {
    EXPECT_TRUE(frame.events.empty());
    EXPECT_EQ(editor->GetText(), "1.7") << "a refused text leaves the previous one";
  }
}

// Parameter names must be unique and alphanumeric, so the tests are named after the name column
// and not the typed text.
INSTANTIATE_TEST_SUITE_P(Texts, NumericTypingTest, ::testing::ValuesIn(kTypedCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(NumericEditorTest, KeystrokesChangeTheTextOneCharacterAtATimeWithoutNotifying) {
  TextObserver observer(*editor);
  ASSERT_TRUE(editor->UserType("\u22122.5"));  // the minus sign U+2212, three bytes
  // Six bytes make four keystrokes: the sign arrives whole and not as three broken pieces of
  // UTF-8.
  EXPECT_EQ(observer.texts, (std::vector<std::string>{"\u2212", "\u22122", "\u22122.", "\u22122.5"}))
      << "a character of several bytes is one keystroke";
  EXPECT_EQ(frame.events.size(), 1u);

  observer.texts.clear();
  EXPECT_FALSE(editor->UserType("4x"));
  // The refusal shows up as a third change: 4, then 4x, then the text from before the typing. The
  // event count stays at the one from the first input.
  EXPECT_EQ(observer.texts, (std::vector<std::string>{"4", "4x", "\u22122.5"}))
      << "a presentation mirroring the field sees the previous text come back";
  EXPECT_EQ(frame.events.size(), 1u);
}

// The listener of a height field shows the typed height made positive, as the navigation
// settings do: with a notification per keystroke it would rewrite "-" into "0" mid-typing.
TEST_F(NumericEditorTest, AListenerThatRewritesTheFieldGetsTheWholeTypedNumber) {
  std::vector<float> heights;
  frame.hook = [&](VUNCommand*, VUNNotification*) {
    const float height = std::fabs(editor->GetFloatValue());
    heights.push_back(height);
    // Notify 0 keeps this from calling the hook again from inside itself.
    editor->SetFloatValue(height, 0);
  };
  ASSERT_TRUE(editor->UserType("-12.5"));
  // -12.5 is read once as a whole and stored as 12.5; a second entry here would mean that the
  // listener ran more than once for one input.
  EXPECT_EQ(heights, (std::vector<float>{12.5f}));
  EXPECT_EQ(editor->GetText(), "12.5");
}

TEST_F(NumericEditorTest, RefusedWhileInsensitiveHiddenOrReadOnly) {
  frame.SetSensitivity(VUNDlgInsensitive);
  EXPECT_FALSE(editor->UserType("5"));
  frame.SetSensitivity(VUNDlgSensitive);
  editor->SetVisibility(VUNDlgHidden);
  EXPECT_FALSE(editor->UserType("5"));
  // It has no parent and is not hidden, so the read-only bit alone refuses the input.
  VUNDlgEditor readOnly(nullptr, "Shown", VUNDlgEdtNumeric | VUNDlgEdtReadOnly);
  EXPECT_FALSE(readOnly.UserType("5"));
  EXPECT_EQ(editor->GetText(), "1.7");
  EXPECT_TRUE(frame.events.empty());
}

TEST(TextEditorTest, TakesAnyTextAtOnce) {
  RecorderFrame frame;
  auto* editor = new VUNDlgEditor(&frame, "Print");
  frame.Listen(editor, VUNDlgEditor::GetEditModifyNotification());
  EXPECT_FALSE(editor->IsNumeric());
  EXPECT_TRUE(editor->AcceptsText("not a number"));
  TextObserver observer(*editor);
  ASSERT_TRUE(editor->UserType("not a number"));
  // Without the numeric style the whole text arrives as one change, not as twelve keystrokes.
  EXPECT_EQ(observer.texts, (std::vector<std::string>{"not a number"}));
  EXPECT_EQ(frame.events.size(), 1u);
}

struct FloatTextCase {
  const char* name;
  float value;
  const char* text;
};

void PrintTo(const FloatTextCase& c, std::ostream* os) {
  *os << c.name;
}

class FloatTextTest : public ::testing::TestWithParam<FloatTextCase> {};

TEST_P(FloatTextTest, ShowsTheShortestTextThatReadsBackAsTheSameFloat) {
  VUNDlgEditor editor(nullptr, "Radius", VUNDlgEdtNumeric);
  editor.SetFloatValue(GetParam().value, 0);
  EXPECT_EQ(editor.GetText(), GetParam().text);
  // The comparison is exact, since the shown text must lose nothing. 1234567 needs seven digits
  // and FLT_MAX eight; with the usual six of %g they would show as 1.23457e+06 and 3.40282e+38 and
  // read back as other floats.
  EXPECT_EQ(editor.GetFloatValue(), GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(Values, FloatTextTest,
                         ::testing::Values(FloatTextCase{"Half", 12.5f, "12.5"},
                                           FloatTextCase{"Tenth", 0.1f, "0.1"},
                                           FloatTextCase{"Negative", -1.5f, "-1.5"},
                                           FloatTextCase{"SevenDigits", 1234567.0f, "1234567"},
                                           FloatTextCase{"Hundreds", 100000.0f, "100000"},
                                           FloatTextCase{"Million", 1e6f, "1e+06"},
                                           FloatTextCase{"Largest", FLT_MAX, "3.4028235e+38"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(NumericValueTest, IntegersAreTruncatedTowardZeroAndKeptWithinAnInt) {
  VUNDlgEditor editor(nullptr, "Max", VUNDlgEdtNumeric);
  editor.SetIntegerValue(9999999, 0);
  EXPECT_EQ(editor.GetText(), "9999999");
  EXPECT_EQ(editor.GetIntegerValue(), 9999999);
  // Truncation gives -12 for -12.9, where rounding down would give -13. 1e10 is beyond 2147483647
  // and stops at INT_MAX, and a text without a number reads as 0.
  const struct {
    const char* text;
    int value;
  } cases[] = {{"12.9", 12}, {"-12.9", -12}, {"1e3", 1000}, {"1e10", INT_MAX}, {"-1e10", INT_MIN}, {"x", 0}};
  for (const auto& c : cases) {
    editor.SetText(c.text);
    EXPECT_EQ(editor.GetIntegerValue(), c.value) << c.text;
  }
  editor.SetText("1e300");
  EXPECT_EQ(editor.GetFloatValue(), FLT_MAX) << "a text set by the code saturates";
}

TEST(NumericPrintTest, ANumericFieldSaysSoInItsLine) {
  VUNDlgEditor numeric(nullptr, "HeightEditor", VUNDlgEdtNumeric);
  numeric.SetFloatValue(12.5f, 0);
  numeric.SetGridConstraints(1, 2, 3, 1, 30);
  EXPECT_EQ(VUNDialogPrinter::Line(numeric),
            "VUNDlgEditor \"HeightEditor\" @1,2 span 3x1 j30 numeric text=\"12.5\" sensitive shown "
            "\"HeightEditor\"");
  VUNDlgEditor text(nullptr, "Print");
  // The same text in a field without the style prints no numeric word, and without grid
  // constraints the position is a dash.
  text.SetText("12.5");
  EXPECT_EQ(VUNDialogPrinter::Line(text),
            "VUNDlgEditor \"Print\" @- text=\"12.5\" sensitive shown \"Print\"");
}

// Integer entry fields (editor style 0x200000): the end of input takes a whole number within
// the range of an int, and refuses anything else with the previous text back.
struct IntegerCase {
  const char* name;
  const char* typed;
  bool accepted;
  int value;
};

// Both limits are accepted and 2147483648, one above, is refused. The magnitude of the smallest
// int does not fit an int, so the sign has to count in the range check. 1e3 is refused although it
// equals 1000, unlike in a field of the numeric style.
const IntegerCase kIntegerCases[] = {
    {"Plain", "60", true, 60},
    {"Blanks", "  75 ", true, 75},
    {"Negative", "-5", true, -5},
    {"MinusSign", "\u22125", true, -5},
    {"Plus", "+7", true, 7},
    {"Largest", "2147483647", true, INT_MAX},
    {"Smallest", "-2147483648", true, INT_MIN},
    {"Decimals", "12.5", false, 0},
    {"Exponent", "1e3", false, 0},
    {"Letters", "abc", false, 0},
    {"Trailing", "7x", false, 0},
    {"Empty", "", false, 0},
    {"SignOnly", "-", false, 0},
    {"TooLarge", "2147483648", false, 0},
    {"ManyDigits", "99999999999", false, 0},
};

class IntegerEditorTest : public ::testing::TestWithParam<IntegerCase> {
 protected:
  void SetUp() override {
    editor->SetText("40");
    frame.Listen(editor, VUNDlgEditor::GetEditModifyNotification());
  }
  RecorderFrame frame;
  VUNDlgEditor* editor = new VUNDlgEditor(&frame, "MaxFreq", VUNDlgEdtInteger);
};

TEST_P(IntegerEditorTest, EndOfInputTakesWholeNumbersOnly) {
  const IntegerCase& c = GetParam();
  EXPECT_TRUE(editor->IsNumeric());
  EXPECT_TRUE(editor->IsInteger());
  EXPECT_EQ(editor->AcceptsText(c.typed), c.accepted);
  EXPECT_EQ(editor->UserType(c.typed), c.accepted);
  EXPECT_EQ(frame.events.size(), c.accepted ? 1u : 0u);
  if (c.accepted) {
    EXPECT_EQ(editor->GetText(), c.typed);
    EXPECT_EQ(editor->GetIntegerValue(), c.value);
  } else {
    EXPECT_EQ(editor->GetText(), "40");
  }
  std::string state;
  editor->DescribeState(state);
  // rfind with position 0 looks only at the start, so this tests that the state begins with the
  // integer word.
  EXPECT_EQ(state.rfind(" integer text=", 0), 0u) << state;
}

INSTANTIATE_TEST_SUITE_P(Typed, IntegerEditorTest, ::testing::ValuesIn(kIntegerCases),
                         [](const auto& info) { return std::string(info.param.name); });
}  // namespace
