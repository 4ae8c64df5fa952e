// Each widget kind's input given as text (VUNDialog::PlayInput): what it accepts and does,
// the words of what it refuses, and the refusals common to every kind (insensitive, hidden);
// then the page route (VUNDialogInput): keys, qualification and the panels' buttons.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "VUNComboColor.h"
#include "VUNComboIndex.h"
#include "VUNDialogInput.h"
#include "VUNDialogTestSupport.h"
#include "VUNDlgCheckButton.h"
#include "VUNDlgCombo.h"
#include "VUNDlgDialog.h"
#include "VUNDlgEditor.h"
#include "VUNDlgFile.h"
#include "VUNDlgMultiList.h"
#include "VUNDlgNotify.h"
#include "VUNDlgPushButton.h"
#include "VUNDlgRadioButton.h"
#include "VUNDlgSelectorList.h"
#include "VUNDlgSlider.h"
#include "VUNDlgSpinner.h"
#include "VUNEventLoop.h"

namespace {

using vuntest::RecorderFrame;
using Kind = VUNInputResult::Kind;

// A temporary folder with two files, one matching the file dialog's filter.
class FileFolder {
 public:
  FileFolder() {
    // `mkdtemp` replaces the six trailing X's in place, so it needs a writable buffer that ends
    // with them; a string literal would not do.
    std::string pattern = (std::filesystem::temp_directory_path() / "vun-input-XXXXXX").string();
    path_ = ::mkdtemp(pattern.data());
    // The stream is a temporary, closed at the end of the statement, so the file is complete on
    // disk before a test names it.
    std::ofstream(path_ / "config.xml") << "<x/>";
    std::ofstream(path_ / "notes.txt") << "x";
  }
  ~FileFolder() {
    std::error_code ec;
    // The overload with an error code reports a failure without throwing, which matters in a
    // destructor.
    std::filesystem::remove_all(path_, ec);
  }
  std::string File(const char* name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

// One folder for the whole run, made at the first call and removed at program exit. `Cases()` is
// called by the instantiation as well as by the refusal test, and both must get paths to files
// that still exist.
const FileFolder& Files() {
  static const FileFolder folder;
  return folder;
}

VUNDialog* MakeCombo(VUNDialog* parent) {
  auto* combo = new VUNDlgCombo(parent, "Combo");
  // Three lines make 0 to 2 the valid indexes, so the rows below use 3 and -1 as the nearest
  // values outside.
  combo->SetLines({"a", "b", "c"});
  return combo;
}

VUNDialog* MakeMultiList(VUNDialog* parent) {
  auto* list = new VUNDlgMultiList(parent, "List");
  VUNUnicodeString titles[] = {"Index", "Name", "Size"};
  list->SetColumnTitles(3, titles);
  // Filling the rows gives the list its three rows, 0 to 2, and the "x" in each cell differs from
  // the text "a,b" played later.
  for (int row = 0; row < 3; ++row)
    for (int c = 0; c < 3; ++c) list->SetColumnItem(c, "x", row);
  // Columns 1 and 2 become editable and column 0 stays fixed, which is what the refusal "an
  // editable column: 1 or 2" reports.
  list->SetColumnEditable(1, 1);
  list->SetColumnEditable(2, 1);
  return list;
}

VUNDialog* MakeSelector(VUNDialog* parent) {
  auto* list = new VUNDlgSelectorList(parent, "Selector");
  // Four lines, so "0,3" selects the first and the last, and 4 is the first index past the end.
  for (const char* line : {"a", "b", "c", "d"}) list->SetLine(line);
  return list;
}

VUNDialog* MakeFile(VUNDialog* parent) {
  auto* file = new VUNDlgFile(parent, "FileDialog");
  const VUNUnicodeString descriptions[] = {"Configurations"}, patterns[] = {"*.xml"};
  file->SetFilterStrings(descriptions, patterns, 1);
  // The dialog has to be shown: a hidden widget answers even a valid input with "is hidden", and
  // the matching file could not be played.
  file->SetVisibility(VUNDlgShown);
  return file;
}

// The widget's state as one string. The tests compare it before and after an input to prove that a
// refusal changed nothing.
std::string Text(const VUNDialog* w) {
  std::string state;
  w->DescribeState(state);
  return state;
}

// One row per input: the widget kind, the text, and either what the widget shows after it
// (a piece of its state line) or the kind and words of the refusal.
struct InputCase {
  const char* name;
  // A factory, not a widget: each test builds its own under its own parent, so no input leaves a
  // trace in another row.
  std::function<VUNDialog*(VUNDialog*)> make;
  std::string text;
  Kind kind;
  // Looked for in the state when `kind` is `kPlayed`, in the refusal's words otherwise. An empty
  // piece is found in any text, so `ButtonClick` checks the kind alone.
  std::string words;  // a piece of the state after the input, or of the refusal's words
};

std::vector<InputCase> Cases() {
  auto check = [](VUNDialog* p) { return new VUNDlgCheckButton(p, "Check"); };
  auto slider = [](VUNDialog* p) { return new VUNDlgSlider(p, "Slider"); };
  auto spinner = [](VUNDialog* p) { return new VUNDlgSpinner(p, "Spinner"); };
  auto editor = [](VUNDialog* p) { return new VUNDlgEditor(p, "Editor"); };
  auto number = [](VUNDialog* p) { return new VUNDlgEditor(p, "Number", VUNDlgEdtNumeric); };
  auto integer = [](VUNDialog* p) { return new VUNDlgEditor(p, "Integer", VUNDlgEdtInteger); };
  auto button = [](VUNDialog* p) { return new VUNDlgPushButton(p, "Button"); };
  auto color = [](VUNDialog* p) { return new VUNComboColor(p, "Color", 0, 0, 0, 0, 0, 0, 0); };
  auto index = [](VUNDialog* p) { return new VUNComboIndex(p, "Index", 0, 1, 8, 0, 0); };
  // A plain `VUNDialog` stands for the widgets without any input, the one row whose kind is
  // `kRefused` and not `kBadValue`.
  auto label = [](VUNDialog* p) { return new VUNDialog(p, "Label"); };
  // The folder's name is new in each run, so these two paths can't be written into the table as
  // literals.
  const std::string xml = Files().File("config.xml"), txt = Files().File("notes.txt");
  // The rows probe both sides of each limit: a slider takes 100 and refuses 101 and -0.5. In a
  // list cell only the first two commas separate, so "1,2,a,b" writes "a,b" into row 1, column 2.
  // A selector takes several lines at once, "0,3", but `activate:` takes exactly one.
  return {
      {"CheckOn", check, "on", Kind::kPlayed, "checked"},
      {"CheckOff", check, "off", Kind::kPlayed, "unchecked"},
      // Every boolean word of the settings commands switches a check button too.
      {"CheckYes", check, "yes", Kind::kPlayed, "checked"},
      {"CheckTrue", check, "true", Kind::kPlayed, "checked"},
      {"CheckOne", check, "1", Kind::kPlayed, "checked"},
      {"CheckNo", check, "no", Kind::kPlayed, "unchecked"},
      {"CheckZero", check, "0", Kind::kPlayed, "unchecked"},
      {"CheckWord", check, "maybe", Kind::kBadValue, "true/false, on/off, yes/no or 1/0"},
      {"CheckCapital", check, "On", Kind::kBadValue, "true/false, on/off, yes/no or 1/0"},
      {"SliderNumber", slider, "40", Kind::kPlayed, "40"},
      {"SliderText", slider, "4x", Kind::kBadValue, "a number"},
      {"SliderInfinite", slider, "inf", Kind::kBadValue, "a number"},
      {"SliderPastTheEnd", slider, "101", Kind::kBadValue, "a number from 0 to 100"},
      {"SliderBelowTheStart", slider, "-0.5", Kind::kBadValue, "a number from 0 to 100"},
      {"SliderAtTheEnd", slider, "100", Kind::kPlayed, "value=100"},
      {"SpinnerNumber", spinner, "12.5", Kind::kPlayed, "12.5"},
      {"SpinnerEmpty", spinner, "", Kind::kBadValue, "a number"},
      {"SpinnerPastTheEnd", spinner, "400", Kind::kBadValue, "a number from 0 to 100"},
      {"ComboLine", MakeCombo, "2", Kind::kPlayed, "select=2"},
      {"ComboPastTheEnd", MakeCombo, "3", Kind::kBadValue, "a line index from 0 to 2"},
      {"ComboNegative", MakeCombo, "-1", Kind::kBadValue, "a line index from 0 to 2"},
      {"ColorComponents", color, "10,20,30", Kind::kPlayed, "color=10,20,30"},
      {"ColorTooBright", color, "10,256,30", Kind::kBadValue, "R,G,B with each component from 0 to 255"},
      {"ColorTwoComponents", color, "10,20", Kind::kBadValue, "R,G,B"},
      {"ColorFourComponents", color, "1,2,3,4", Kind::kBadValue, "R,G,B"},
      {"IndexInRange", index, "8", Kind::kPlayed, "value=8"},
      {"IndexBelow", index, "0", Kind::kBadValue, "an index from 1 to 8"},
      {"IndexAbove", index, "9", Kind::kBadValue, "an index from 1 to 8"},
      {"EditorText", editor, "hello, world", Kind::kPlayed, "hello, world"},
      {"NumericEditorNumber", number, "2.5", Kind::kPlayed, "2.5"},
      {"NumericEditorText", number, "abc", Kind::kBadValue, "a number"},
      {"IntegerEditorFraction", integer, "2.5", Kind::kBadValue, "a whole number"},
      {"ButtonClick", button, "click", Kind::kPlayed, ""},
      {"ButtonPress", button, "press", Kind::kBadValue, "click"},
      {"ListCell", MakeMultiList, "1,2,a,b", Kind::kPlayed, "a,b"},
      {"ListNoText", MakeMultiList, "1,2", Kind::kBadValue, "ROW,COLUMN,TEXT"},
      {"ListRowWord", MakeMultiList, "x,1,3", Kind::kBadValue, "ROW,COLUMN,TEXT"},
      {"ListRowPastTheEnd", MakeMultiList, "3,1,a", Kind::kBadValue, "a row from 0 to 2"},
      {"ListFixedColumn", MakeMultiList, "0,0,a", Kind::kBadValue, "an editable column: 1 or 2"},
      {"SelectorLine", MakeSelector, "2", Kind::kPlayed, "select=[2]"},
      {"SelectorLines", MakeSelector, "0,3", Kind::kPlayed, "select=[0,3]"},
      {"SelectorActivate", MakeSelector, "activate:1", Kind::kPlayed, "select=[1]"},
      {"SelectorActivateTwo", MakeSelector, "activate:1,2", Kind::kBadValue, "or activate:N"},
      {"SelectorPastTheEnd", MakeSelector, "4", Kind::kBadValue, "a line index from 0 to 3"},
      {"FileMatching", MakeFile, xml, Kind::kPlayed, "config.xml"},
      {"FileNotMatching", MakeFile, txt, Kind::kBadValue, "a file matching *.xml"},
      {"FileMissing", MakeFile, xml + ".gone", Kind::kBadValue, "the path of an existing file"},
      {"LabelTakesNothing", label, "x", Kind::kRefused, "takes no input"},
  };
}

class PlayInputTest : public testing::TestWithParam<InputCase> {
 protected:
  RecorderFrame page_;
};

TEST_P(PlayInputTest, PlaysOrRefusesInItsWords) {
  const InputCase& c = GetParam();
  VUNDialog* widget = c.make(&page_);
  // Taken before the input is played, as the refusal branch needs the earlier state to compare
  // with.
  const std::string before = Text(widget);
  const VUNInputResult result = widget->PlayInput(c.text);
  EXPECT_EQ(result.GetKind(), c.kind) << result.GetWords();
  if (c.kind == Kind::kPlayed) {
    EXPECT_NE(Text(widget).find(c.words), std::string::npos) << Text(widget);
  } else {
    EXPECT_NE(result.GetWords().find(c.words), std::string::npos) << result.GetWords();
    EXPECT_EQ(Text(widget), before) << "a refused input changes nothing";
  }
}

// A refusal through a page names the widget by the key the user typed and says what it
// takes, never the toolkit's class: "bad value "4x" for Slider: expected a number".
TEST(PlayInputRefusalTest, ARefusalNamesTheKeyNotTheClass) {
  // All refused rows run inside one test, so the trace below is what names the failing row.
  for (const InputCase& c : Cases()) {
    if (c.kind == Kind::kPlayed) continue;
    SCOPED_TRACE(c.name);
    // A new page for each row leaves the widget alone on it, so its key needs no parent to qualify
    // it.
    RecorderFrame page;
    VUNDialog* widget = c.make(&page);
    const std::string key = VUNDialogInput::NameOf(&page, widget);
    std::string problem;
    EXPECT_FALSE(VUNDialogInput::Play(&page, key, c.text, problem));
    // `rfind` with position 0 can only match at the start, so this is a prefix test. For "4x" on
    // the slider the prefix is `bad value "4x" for Slider: expected `; for the label, which takes
    // no input, it is just `Label `.
    EXPECT_EQ(
        problem.rfind(
            c.kind == Kind::kBadValue ? "bad value \"" + c.text + "\" for " + key + ": expected " : key + " ",
            0),
        0u)
        << problem;
    // The toolkit's class names start with these capitals. The search is case-sensitive, so the
    // "vun-input-" in the temporary file's path doesn't count as one.
    EXPECT_EQ(problem.find("VUN"), std::string::npos) << problem;
  }
}

// Every input a kind accepts is refused, and changes nothing, on a grey or a hidden widget;
// a value of the wrong kind is still reported as such there.
TEST_P(PlayInputTest, InsensitiveAndHiddenWidgetsRefuse) {
  const InputCase& c = GetParam();
  // Such a widget refuses with its own words whether it is grey, hidden or neither, so the words
  // expected below would not apply.
  if (c.kind == Kind::kRefused) GTEST_SKIP() << "takes no input at all";
  for (const bool grey : {true, false}) {
    RecorderFrame page;
    // The widget is put in a frame so that greying the frame, not the widget, is what makes it
    // refuse. Hiding is done on the widget itself.
    auto* holder = new VUNDlgFrame(&page, "Holder", 0);
    VUNDialog* widget = c.make(holder);
    if (grey)
      holder->SetSensitivity(VUNDlgInsensitive);
    else
      widget->SetVisibility(VUNDlgHidden);
    // Taken after the greying or hiding, so that a difference found later can only come from the
    // input.
    const std::string before = Text(widget);
    const VUNInputResult result = widget->PlayInput(c.text);
    // The value is judged before the widget's condition: "4x" on a grey slider is a bad value, not
    // an insensitive widget.
    if (c.kind == Kind::kBadValue) {
      EXPECT_EQ(result.GetKind(), Kind::kBadValue);
      continue;
    }
    EXPECT_EQ(result.GetKind(), Kind::kRefused);
    EXPECT_EQ(result.GetWords(), grey ? "is insensitive" : "is hidden");
    EXPECT_EQ(Text(widget), before);
  }
}

// Each row runs through both `TEST_P` bodies of the fixture. GoogleTest needs the row names unique
// and made of letters and digits, since they become part of the test names.
INSTANTIATE_TEST_SUITE_P(Kinds, PlayInputTest, testing::ValuesIn(Cases()),
                         [](const testing::TestParamInfo<InputCase>& info) { return info.param.name; });

TEST(PlayInputResultTest, DescribesRefusalsAsSentences) {
  EXPECT_EQ(VUNInputResult::BadValue("a number").Describe("S (VUNDlgSlider)", "x"),
            "bad value \"x\" for S (VUNDlgSlider): expected a number");
  // Only a bad value quotes the input. A refusal joins the widget's name and the reason, so the
  // "4" doesn't appear.
  EXPECT_EQ(VUNInputResult::Refused("is hidden").Describe("S (VUNDlgSlider)", "4"),
            "S (VUNDlgSlider) is hidden");
  // `Of` turns a plain success flag into a result: false becomes a refusal whose words carry the
  // text that was played.
  EXPECT_EQ(VUNInputResult::Of(false, "4").GetWords(), "refused the input 4");
  // A played input has nothing to report, so its sentence is empty.
  EXPECT_EQ(VUNInputResult::Played().Describe("S", "4"), "");
}

// A radio button is switched off only by choosing another of its group; the refusal names
// them as the user names them on the page: a key alone where it is unique, else its path.
TEST(PlayInputRadioTest, OffNamesTheOtherButtonsOfTheGroup) {
  RecorderFrame page;
  auto* group = new VUNDlgFrame(&page, "Group", 0);
  auto* other = new VUNDlgFrame(&page, "Other", 0);
  auto* x = new VUNDlgRadioButton(group, "X");
  // `Y` is unique on the page, while `Z` exists in both groups. Seen from the page the refusal
  // must therefore say `Y` but `Group/Z`.
  new VUNDlgRadioButton(group, "Y");
  new VUNDlgRadioButton(group, "Z");
  new VUNDlgRadioButton(other, "Z");
  auto* lonely = new VUNDlgRadioButton(other, "Alone");
  // A check button in the same group, there to prove that the refusal offers only radio buttons.
  new VUNDlgCheckButton(group, "NotARadio");

  EXPECT_TRUE(x->PlayInput("on", &page));
  EXPECT_EQ(x->GetState(), VUNDlgChecked);
  EXPECT_EQ(x->PlayInput("off", &page).GetWords(), "cannot be switched off: choose Y or Group/Z instead");
  EXPECT_EQ(x->GetState(), VUNDlgChecked);
  // A word that is neither on nor off is a bad value; the advice to choose another button is kept
  // for a real "off".
  EXPECT_EQ(x->PlayInput("of", &page).GetKind(), Kind::kBadValue);
  // Below the group alone, Z is unique.
  EXPECT_EQ(x->PlayInput("off", group).GetWords(), "cannot be switched off: choose Y or Z instead");
  // This button was not switched on by the test, yet "off" is refused in the same way, naming the
  // one other button of its own group.
  EXPECT_EQ(lonely->PlayInput("off", &page).GetWords(), "cannot be switched off: choose Other/Z instead");
}

TEST(PlayInputListTest, AFramesCellCheckRefusesInItsWordsFirst) {
  RecorderFrame page;
  // The factory returns the base pointer but creates a `VUNDlgMultiList`, so the static cast is
  // valid.
  auto* list = static_cast<VUNDlgMultiList*>(MakeMultiList(&page));
  // The check returns an empty string to accept a cell, or the words of the refusal. Its limits
  // are narrower than the list's own, with rows 0 to 1 and column 2 alone, so the words show which
  // of the two answered.
  list->SetCellCheck([](int row, int column, std::string_view text) -> std::string {
    if (row > 1) return "a row from 0 to 1";
    if (column != 2) return "column 2; the others are not editable";
    return text == "ok" ? "" : "the word ok";
  });
  // Row 5 is outside the list as well, whose own words would be "a row from 0 to 2"; getting the
  // check's words proves that it is asked first.
  EXPECT_EQ(list->PlayInput("5,2,ok").GetWords(), "a row from 0 to 1");
  EXPECT_EQ(list->PlayInput("0,0,ok").GetWords(), "column 2; the others are not editable");
  EXPECT_EQ(list->PlayInput("0,2,no").GetWords(), "the word ok");
  // Without a text there is no complete cell to check, so the form of the input is refused before
  // the check has a say.
  EXPECT_EQ(list->PlayInput("0,2").GetWords(), "ROW,COLUMN,TEXT");
  EXPECT_TRUE(list->PlayInput("1,2,ok"));
  VUNUnicodeString cell;
  // Here the column comes first and the row last, the reverse of the played text: "1,2,ok" is row
  // 1, column 2.
  ASSERT_TRUE(list->GetColumnItem(2, cell, 1));
  EXPECT_EQ(cell.str(), "ok");
}

// --- The page route -------------------------------------------------------------------------

class DialogInputTest : public testing::Test {
 protected:
  // Builds `A/Inner/Same`, `B/Same` and `B/Slider`. The two equal keys lie at different depths,
  // which gives the tests an ambiguous key and a path with a level to leave out. The order of
  // creation matters too: the expected lists name the widget under `A` first.
  DialogInputTest() {
    auto* a = new VUNDlgFrame(&page_, "A", 0);
    auto* b = new VUNDlgFrame(&page_, "B", 0);
    auto* inner = new VUNDlgFrame(a, "Inner", 0);
    first_ = new VUNDlgCheckButton(inner, "Same");
    second_ = new VUNDlgCheckButton(b, "Same");
    new VUNDlgSlider(b, "Slider");
  }
  RecorderFrame page_;
  VUNDlgCheckButton* first_ = nullptr;
  VUNDlgCheckButton* second_ = nullptr;
};

TEST_F(DialogInputTest, KeysAreResolvedOrRefusedInWords) {
  // A qualified key may skip levels, so `A/Same` finds the check inside `Inner`. The parents it
  // does name must be real ancestors: `B/Inner/Same` fails because `Inner` is not below `B`.
  const struct {
    const char* key;
    const char* problem;  // empty: resolved
  } rows[] = {
      {"Slider", ""},
      {"A/Same", ""},
      {"A/Inner/Same", ""},
      {"Inner/Same", ""},
      {"Same", "ambiguous key Same (2 widgets: A/Inner/Same B/Same); qualify it with a parent key"},
      {"Nope", "unknown key Nope on this page"},
      {"B/Inner/Same", "unknown key B/Inner/Same on this page"},
      {"A//Same", "malformed key \"A//Same\" (an empty part between slashes)"},
      {"", "malformed key \"\" (an empty part between slashes)"},
  };
  for (const auto& row : rows) {
    std::string problem;
    const VUNDialog* widget = VUNDialogInput::Resolve(&page_, row.key, problem);
    // A row with an empty problem must give a widget and any other row null, so the result and the
    // message can't disagree.
    EXPECT_EQ(widget != nullptr, *row.problem == '\0') << row.key;
    EXPECT_EQ(problem, row.problem) << row.key;
  }
  EXPECT_EQ(VUNDialogInput::NameOf(&page_, second_), "B/Same");
}

TEST_F(DialogInputTest, PlaysInOrderAndStopsAtTheFirstRefusal) {
  std::string problem;
  // The second of three inputs is refused. The first stays played, as the state of `first_` shows
  // below: a refusal ends the list but takes nothing back.
  EXPECT_FALSE(VUNDialogInput::Play(&page_, {"A/Same=on", "B/Same=maybe", "Slider=20"}, problem));
  EXPECT_EQ(problem, "bad value \"maybe\" for B/Same: expected true/false, on/off, yes/no or 1/0");
  EXPECT_EQ(first_->GetState(), VUNDlgChecked);
  second_->SetSensitivity(VUNDlgInsensitive);
  EXPECT_FALSE(VUNDialogInput::Play(&page_, {"B/Same=on"}, problem));
  EXPECT_EQ(problem, "B/Same is insensitive");
  EXPECT_TRUE(VUNDialogInput::Play(&page_, {"Slider=20", "A/Same=off"}, problem));
  EXPECT_EQ(first_->GetState(), VUNDlgUnchecked);
}

// A panel that closes on its OK is destroyed at the next turn of the event loop; one that
// stays open says why with the message it showed.
class Panel : public VUNDlgDialog {
 public:
  // The panel shows itself because a hidden widget refuses its input. The receiver registered is
  // this very object, so the method behind the cast is called on the class it belongs to.
  Panel(VUNDialog* parent, bool closes) : VUNDlgDialog(parent, "Panel"), closes_(closes) {
    SetVisibility(VUNDlgShown);
    AddAnalyseNotificationCB(this, GetDiaOKNotification(), (VUNCommandMethod)&Panel::OnOK, nullptr);
  }

 private:
  void OnOK(VUNCommand*, VUNNotification*, VUNCommandClientData) {
    if (closes_) {
      // This runs inside the panel's own OK notification, so the panel may not be deleted on the
      // spot; the request leaves that to the event loop.
      RequestDelayedDestruction();
      return;
    }
    auto* notice = new VUNDlgNotify(this, "Notice", 0);
    notice->SetText("Name the pattern first");
    notice->SetVisibility(VUNDlgShown);
    // The delay keeps the notice alive after this method returns, long enough for its text to be
    // found and reported as the reason the panel stayed open.
    notice->RequestDelayedDestruction();
  }
  bool closes_;
};

TEST_F(DialogInputTest, APanelThatStaysOpenSaysWhy) {
  std::string problem;
  new Panel(&page_, false);
  EXPECT_FALSE(VUNDialogInput::Play(&page_, {"Panel=ok"}, problem));
  EXPECT_EQ(problem, "the panel Panel stayed open: Name the pattern first");
  // The panel is still there after the failed OK and takes further inputs, though only the two
  // words named in the refusal.
  EXPECT_FALSE(VUNDialogInput::Play(&page_, {"Panel=apply"}, problem));
  EXPECT_EQ(problem, "bad value \"apply\" for Panel: expected ok or cancel");
  EXPECT_TRUE(VUNDialogInput::Play(&page_, {"Panel=cancel"}, problem)) << problem;
  // Lets the pending destructions happen while the page still exists, before the fixture is torn
  // down.
  VUNEventLoop::ProcessPending();
}

TEST_F(DialogInputTest, APanelThatClosesIsGoneForTheNextInput) {
  std::string problem;
  new Panel(&page_, true);
  EXPECT_TRUE(VUNDialogInput::Play(&page_, {"Panel=ok"}, problem)) << problem;
  // The test runs no event loop between the two calls. The key can only be unknown here if the
  // first `Play` let the loop turn and destroy the panel before it returned.
  EXPECT_FALSE(VUNDialogInput::Play(&page_, {"Panel=ok"}, problem));
  EXPECT_EQ(problem, "unknown key Panel on this page");
}
TEST_F(DialogInputTest, AnUnknownKeySuggestsTheNearestKeysOfThePage) {
  std::string problem;
  EXPECT_EQ(VUNDialogInput::Resolve(&page_, "Slidr", problem), nullptr);
  // "Slidr" lacks one letter of `Slider`. A key with nothing near it, such as "Nope" above, gets
  // the message without a suggestion.
  EXPECT_EQ(problem, "unknown key Slidr on this page (did you mean Slider?)");
  // Only the last part of a qualified key is compared.
  EXPECT_EQ(VUNDialogInput::Resolve(&page_, "A/same1", problem), nullptr);
  // The suggestion is the bare key, given once although two widgets carry it, and without the `A/`
  // that was typed.
  EXPECT_EQ(problem, "unknown key A/same1 on this page (did you mean Same?)");
}

TEST_F(DialogInputTest, KeysListEveryInputByItsShortestKeyAndEachResolvesToItsWidget) {
  const std::vector<VUNDialogInput::Key> keys = VUNDialogInput::Keys(&page_);
  std::vector<std::string> names;
  // Key and form are joined into one string, so a single comparison covers the order, the names
  // and the forms together.
  for (const VUNDialogInput::Key& key : keys) names.push_back(key.key + " " + key.form);
  // Frames take no input; two checks of one key are qualified by the nearest ancestor that
  // tells them apart.
  EXPECT_EQ(names, (std::vector<std::string>{"Inner/Same on|off", "B/Same on|off",
                                             "Slider a number from 0 to 100"}));
  // The listed keys have to work as input: each is resolved again, so a key shortened so far that
  // it became ambiguous would fail here.
  for (const VUNDialogInput::Key& key : keys) {
    std::string problem;
    EXPECT_NE(VUNDialogInput::Resolve(&page_, key.key, problem), nullptr) << key.key << ": " << problem;
  }
  std::string problem;
  // The second key must lead to the check under `B` itself; a non-null result alone would also
  // accept its namesake.
  EXPECT_EQ(VUNDialogInput::Resolve(&page_, keys[1].key, problem), second_);
}

TEST(DialogInputFormTest, EachWidgetKindSaysWhatItTakes) {
  RecorderFrame page;
  auto* slider = new VUNDlgSlider(&page, "Slider");
  // The third argument is the number of steps: 79 steps over 39.5 make 0.5 each. The form names
  // only the two ends of the range.
  slider->SetRange(0.5f, 40, 79);
  auto* spinner = new VUNDlgSpinner(&page, "Spinner");
  spinner->SetRange(1, 30, 29);
  auto* combo = new VUNDlgCombo(&page, "Combo");
  // Left without lines on purpose: there is no last index to name, so the form has to say so
  // instead of giving a range.
  auto* emptyCombo = new VUNDlgCombo(&page, "EmptyCombo");
  combo->SetLines({"a", "b", "c"});
  auto* integer = new VUNDlgEditor(&page, "Integer", VUNDlgEdtInteger);
  auto* number = new VUNDlgEditor(&page, "Number", VUNDlgEdtNumeric);
  auto* text = new VUNDlgEditor(&page, "Text");
  // The radio button's form is "on" alone, as "off" is refused for it, while the check button
  // offers both. The frame's empty form marks a widget that takes no input.
  const std::pair<const VUNDialog*, const char*> rows[] = {
      {new VUNDlgCheckButton(&page, "Check"), "on|off"},
      {new VUNDlgRadioButton(&page, "Radio"), "on"},
      {new VUNDlgPushButton(&page, "Push"), "click"},
      {slider, "a number from 0.5 to 40"},
      {spinner, "a number from 1 to 30"},
      {combo, "a line from 0 to 2"},
      {emptyCombo, "a line index (it has no lines)"},
      {integer, "a whole number"},
      {number, "a number"},
      {text, "a text"},
      {new VUNDlgFrame(&page, "Frame", 0), ""},
  };
  for (const auto& [widget, form] : rows) EXPECT_EQ(widget->InputForm(), form) << widget->GetKey().str();
}

}  // namespace
