// Value setters with notify 0 and 1, simulated user input and its refusal, radio groups,
// slider and spinner ranges, ownership of children.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <string>

#include "VUNDialogTestSupport.h"
#include "VUNDlgCheckButton.h"
#include "VUNDlgCombo.h"
#include "VUNDlgDialog.h"
#include "VUNDlgEditor.h"
#include "VUNDlgMultiList.h"
#include "VUNDlgNotify.h"
#include "VUNDlgPushButton.h"
#include "VUNDlgRadioButton.h"
#include "VUNDlgSelectorList.h"
#include "VUNDlgSlider.h"
#include "VUNDlgSpinner.h"
#include "VUNDlgToolsOptionsFrame.h"

namespace {

using vuntest::RecorderFrame;
using Event = RecorderFrame::Event;

// One row per widget kind: how to make it, the notification a change raises, a silent or
// notifying setter (none for widgets without one) and a user action.
struct WidgetCase {
  const char* name;
  std::function<VUNDialog*(VUNDialog*)> make;
  // A function and not the notification itself. Repeated calls have to give the same notification,
  // as the fixture listens with one call and the tests build their expected events from another.
  VUNNotification* (*notification)();
  std::function<void(VUNDialog*, int notify)> set;
  std::function<bool(VUNDialog*)> user;
  bool stateful = true;  // the user action changes what DescribeState shows
};

template <class W>
W* As(VUNDialog* w) {
  // The cast is unchecked: it holds only because each row pairs its lambdas with the type its own
  // make returns.
  return static_cast<W*>(w);
}

VUNDlgCombo* MakeCombo(VUNDialog* parent) {
  auto* combo = new VUNDlgCombo(parent, "Widget");
  for (const char* line : {"Low", "Medium", "High"}) combo->SetLine(line);
  return combo;
}

// Column 0 has a cell in rows 0 to 2, column 1 only in row 0, and only column 1 takes edits. The
// MultiListTest cases count on this layout.
VUNDlgMultiList* MakeMultiList(VUNDialog* parent) {
  auto* list = new VUNDlgMultiList(parent, "Widget");
  for (int row = 0; row < 3; ++row) list->SetColumnItem(0, std::to_string(row), row, 64);
  list->SetColumnItem(1, "x", 0, 64);
  list->SetColumnEditable(1, 1);
  return list;
}

VUNDlgSelectorList* MakeSelectorList(VUNDialog* parent) {
  auto* list = new VUNDlgSelectorList(parent, "Widget");
  for (const char* line : {"a", "b"}) list->SetLine(line);
  return list;
}

// A stateful row's user action has to move the widget away from the state make leaves it in, or
// UserInputChangesThenNotifies fails its last check. A widget kind appears once for each of its
// notifications under test, since the fixture listens to one only. A nullptr setter becomes an
// empty std::function.
const WidgetCase kWidgetCases[] = {
    {"CheckButton", [](VUNDialog* p) { return new VUNDlgCheckButton(p, "Widget"); },
     &VUNDlgCheckButton::GetChkBModifyNotification,
     [](VUNDialog* w, int n) { As<VUNDlgCheckButton>(w)->SetState(VUNDlgChecked, n); },
     [](VUNDialog* w) { return As<VUNDlgCheckButton>(w)->UserClick(); }},
    {"RadioButton", [](VUNDialog* p) { return new VUNDlgRadioButton(p, "Widget"); },
     &VUNDlgRadioButton::GetRadBModifyNotification,
     [](VUNDialog* w, int n) { As<VUNDlgRadioButton>(w)->SetState(VUNDlgChecked, n); },
     [](VUNDialog* w) { return As<VUNDlgRadioButton>(w)->UserClick(); }},
    {"SliderRelease", [](VUNDialog* p) { return new VUNDlgSlider(p, "Widget"); },
     &VUNDlgSlider::GetSliderModifyNotification,
     [](VUNDialog* w, int n) { As<VUNDlgSlider>(w)->SetCurrentValue(12, n); },
     [](VUNDialog* w) { return As<VUNDlgSlider>(w)->UserRelease(7); }},
    {"SliderDrag", [](VUNDialog* p) { return new VUNDlgSlider(p, "Widget"); },
     &VUNDlgSlider::GetSliderDragNotification, nullptr,
     [](VUNDialog* w) { return As<VUNDlgSlider>(w)->UserDrag(7); }},
    {"SpinnerType", [](VUNDialog* p) { return new VUNDlgSpinner(p, "Widget"); },
     &VUNDlgSpinner::GetSpinnerModifyNotification,
     [](VUNDialog* w, int n) { As<VUNDlgSpinner>(w)->SetCurrentValue(3, n); },
     [](VUNDialog* w) { return As<VUNDlgSpinner>(w)->UserType(5); }},
    {"SpinnerUp", [](VUNDialog* p) { return new VUNDlgSpinner(p, "Widget"); },
     &VUNDlgSpinner::GetSpinnerBtnUpNotification, nullptr,
     [](VUNDialog* w) { return As<VUNDlgSpinner>(w)->UserUp(); }},
    {"SpinnerDown",
     [](VUNDialog* p) {
       auto* s = new VUNDlgSpinner(p, "Widget");
       // A step down from the lower bound leaves the value unchanged, so the spinner starts at 50
       // to give the step room.
       s->SetCurrentValue(50, 0);
       return s;
     },
     &VUNDlgSpinner::GetSpinnerBtnDownNotification, nullptr,
     [](VUNDialog* w) { return As<VUNDlgSpinner>(w)->UserDown(); }},
    {"Combo", [](VUNDialog* p) { return MakeCombo(p); }, &VUNDlgCombo::GetComboSelectNotification,
     [](VUNDialog* w, int n) { As<VUNDlgCombo>(w)->SetSelect(1, n); },
     [](VUNDialog* w) { return As<VUNDlgCombo>(w)->UserSelect(2); }},
    {"Editor", [](VUNDialog* p) { return new VUNDlgEditor(p, "Widget"); },
     &VUNDlgEditor::GetEditModifyNotification,
     [](VUNDialog* w, int n) { As<VUNDlgEditor>(w)->SetFloatValue(1.5f, n); },
     [](VUNDialog* w) { return As<VUNDlgEditor>(w)->UserType("2.5"); }},
    {"MultiListSelect", [](VUNDialog* p) { return MakeMultiList(p); },
     &VUNDlgMultiList::GetListSelectNotification,
     [](VUNDialog* w, int n) { As<VUNDlgMultiList>(w)->SetSelect(1, n); },
     [](VUNDialog* w) { return As<VUNDlgMultiList>(w)->UserSelect(2); }},
    {"MultiListCell", [](VUNDialog* p) { return MakeMultiList(p); },
     &VUNDlgMultiList::GetListCellModifyNotification, nullptr,
     [](VUNDialog* w) { return As<VUNDlgMultiList>(w)->UserEditCell(2, 1, "y"); }, false},
    {"SelectorList", [](VUNDialog* p) { return MakeSelectorList(p); },
     &VUNDlgSelectorList::GetListSelectNotification,
     [](VUNDialog* w, int n) { As<VUNDlgSelectorList>(w)->SetSelect(1, n); },
     [](VUNDialog* w) { return As<VUNDlgSelectorList>(w)->UserSelect(0); }},
    {"SelectorListActivate", [](VUNDialog* p) { return MakeSelectorList(p); },
     &VUNDlgSelectorList::GetListActivateNotification, nullptr,
     [](VUNDialog* w) { return As<VUNDlgSelectorList>(w)->UserActivate(1); }},
    {"PushButton", [](VUNDialog* p) { return new VUNDlgPushButton(p, "Widget"); },
     &VUNDlgPushButton::GetPushBActivateNotification, nullptr,
     [](VUNDialog* w) { return As<VUNDlgPushButton>(w)->UserPush(); }, false},
    {"DialogOK", [](VUNDialog* p) { return new VUNDlgDialog(p, "Widget"); },
     &VUNDlgDialog::GetDiaOKNotification, nullptr,
     [](VUNDialog* w) { return As<VUNDlgDialog>(w)->UserPressOK(); }, false},
    {"DialogCancel", [](VUNDialog* p) { return new VUNDlgDialog(p, "Widget"); },
     &VUNDlgDialog::GetDiaCANCELNotification, nullptr,
     [](VUNDialog* w) { return As<VUNDlgDialog>(w)->UserPressCancel(); }, false},
    {"DialogApply", [](VUNDialog* p) { return new VUNDlgDialog(p, "Widget"); },
     &VUNDlgDialog::GetDiaAPPLYNotification, nullptr,
     [](VUNDialog* w) { return As<VUNDlgDialog>(w)->UserPressApply(); }, false},
    {"DialogClose", [](VUNDialog* p) { return new VUNDlgDialog(p, "Widget"); },
     &VUNDlgDialog::GetWindCloseNotification, nullptr,
     [](VUNDialog* w) { return As<VUNDlgDialog>(w)->UserPressClose(); }, false},
    {"NotifyOK", [](VUNDialog* p) { return new VUNDlgNotify(p, "Widget"); },
     &VUNDlgNotify::GetNfyOKNotification, nullptr,
     [](VUNDialog* w) { return As<VUNDlgNotify>(w)->UserPressOK(); }, false},
};

void PrintTo(const WidgetCase& c, std::ostream* os) {
  *os << c.name;
}

// Copies the rows that have a setter. Calling an empty std::function would throw
// std::bad_function_call, so the others must not reach WidgetSetterTest.
std::vector<WidgetCase> SetterCases() {
  std::vector<WidgetCase> cases;
  for (const WidgetCase& c : kWidgetCases)
    if (c.set) cases.push_back(c);
  return cases;
}

class WidgetNotifyTest : public ::testing::TestWithParam<WidgetCase> {
 protected:
  void SetUp() override {
    widget = GetParam().make(&frame);
    widget->SetVisibility(VUNDlgShown);  // top-level kinds start hidden
    // Only the row's own notification is listened to, so others raised by the same action stay out
    // of events: UserUp also raises the modify notification, but the SpinnerUp row records one
    // event.
    frame.Listen(widget, GetParam().notification());
  }
  std::string State() const {
    std::string state;
    widget->DescribeState(state);
    return state;
  }
  RecorderFrame frame;
  VUNDialog* widget = nullptr;
};

// A fixture type of its own gives the setter tests their own parameter list; the tests of
// WidgetNotifyTest are not repeated for it.
class WidgetSetterTest : public WidgetNotifyTest {};

TEST_P(WidgetSetterTest, NotifyOneRaisesEveryTimeNotifyZeroNever) {
  GetParam().set(widget, 0);
  const std::string silentState = State();
  EXPECT_TRUE(frame.events.empty());
  GetParam().set(widget, 1);  // same value again: frames rely on the callback running anyway
  EXPECT_EQ(State(), silentState);
  GetParam().set(widget, 1);
  const Event expected{widget, GetParam().notification()};
  // Two calls, two events, though neither changed the value: a check box already checked by the
  // silent call still notifies twice.
  EXPECT_EQ(frame.events, (std::vector<Event>{expected, expected}));
}

TEST_P(WidgetNotifyTest, UserInputChangesThenNotifies) {
  const std::string before = State();
  std::string seen;
  // The hook reads the state during the callback; had a stateful widget notified before storing
  // its value, seen would still equal before.
  frame.hook = [&](VUNCommand*, VUNNotification*) { seen = State(); };
  ASSERT_TRUE(GetParam().user(widget));
  EXPECT_EQ(frame.events, (std::vector<Event>{{widget, GetParam().notification()}}));
  EXPECT_EQ(seen, State());  // the callback saw the new value
  if (GetParam().stateful) {
    EXPECT_NE(State(), before);
  }
}

TEST_P(WidgetNotifyTest, InsensitiveOrHiddenWidgetRefusesUserInput) {
  const std::string before = State();
  frame.SetSensitivity(VUNDlgInsensitive);  // through an ancestor
  EXPECT_FALSE(GetParam().user(widget));
  // Sensitivity comes back first, so the second refusal can come only from the widget being
  // hidden.
  frame.SetSensitivity(VUNDlgSensitive);
  widget->SetVisibility(VUNDlgHidden);
  EXPECT_FALSE(GetParam().user(widget));
  EXPECT_EQ(State(), before);
  EXPECT_TRUE(frame.events.empty());
}

INSTANTIATE_TEST_SUITE_P(Kinds, WidgetNotifyTest, ::testing::ValuesIn(kWidgetCases),
                         [](const auto& info) { return std::string(info.param.name); });
INSTANTIATE_TEST_SUITE_P(Kinds, WidgetSetterTest, ::testing::ValuesIn(SetterCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// Three buttons of one group and one of another parent.
class RadioGroupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Each button is listened to, including those expected to stay quiet, so an unwanted
    // notification shows up in events. Both selections below are made with notify 0 and leave
    // events empty.
    for (VUNDlgRadioButton* radio : {a, b, c, other}) frame.Listen(radio, Notification());
    a->SetState(VUNDlgChecked, 0);
    other->SetState(VUNDlgChecked, 0);
  }
  static VUNNotification* Notification() { return VUNDlgRadioButton::GetRadBModifyNotification(); }
  std::vector<Event> EventsOf(std::initializer_list<VUNDlgRadioButton*> radios) {
    std::vector<Event> events;
    for (VUNDlgRadioButton* r : radios) events.push_back({r, Notification()});
    return events;
  }
  RecorderFrame frame;
  VUNDlgRadioButton* a = new VUNDlgRadioButton(&frame, "A");
  VUNDlgRadioButton* b = new VUNDlgRadioButton(&frame, "B");
  VUNDlgRadioButton* c = new VUNDlgRadioButton(&frame, "C");
  // The second parent makes a second group. Members are built top to bottom, so box has to stand
  // before other, and frame before them all.
  VUNDlgFrame* box = new VUNDlgFrame(&frame, "Box");
  VUNDlgRadioButton* other = new VUNDlgRadioButton(box, "Other");
};

TEST_F(RadioGroupTest, SilentSelectionMovesTheSelectionWithoutNotifying) {
  b->SetState(VUNDlgChecked, 0);
  EXPECT_EQ(a->GetState(), VUNDlgUnchecked);
  EXPECT_EQ(b->GetState(), VUNDlgChecked);
  EXPECT_EQ(other->GetState(), VUNDlgChecked);  // another parent, another group
  EXPECT_TRUE(frame.events.empty());
}

TEST_F(RadioGroupTest, GainingAndLosingButtonsBothNotify) {
  b->SetState(VUNDlgChecked, 1);
  // The button that gains the selection comes first, then the one that loses it; c, unchanged, is
  // silent.
  EXPECT_EQ(frame.events, EventsOf({b, a}));
  frame.events.clear();
  std::vector<int> statesSeen;
  frame.hook = [&](VUNCommand*, VUNNotification*) {
    // Only the first callback is kept. It already sees b unchecked and c checked, so the whole
    // group is updated before the first listener runs.
    if (statesSeen.empty()) statesSeen = {a->GetState(), b->GetState(), c->GetState()};
  };
  ASSERT_TRUE(c->UserClick());
  EXPECT_EQ(frame.events, EventsOf({c, b}));
  EXPECT_EQ(statesSeen, (std::vector<int>{VUNDlgUnchecked, VUNDlgUnchecked, VUNDlgChecked}));
}

TEST_F(RadioGroupTest, ReselectingOrUnselectingNotifiesOnlyThatButton) {
  a->SetState(VUNDlgChecked, 1);
  // Unchecking the selected button leaves the group with no selection; b is not picked in its
  // place.
  a->SetState(VUNDlgUnchecked, 1);
  EXPECT_EQ(frame.events, EventsOf({a, a}));
  EXPECT_EQ(b->GetState(), VUNDlgUnchecked);
}

struct SliderCase {
  float minimum, maximum;
  int steps;
  float value, shown;
};

TEST(SliderTest, ValueStaysInsideTheRangeAndOnTheStepGrid) {
  // A step is the range divided by the step count: 0.99 / 99 = 0.01 turns 0.223 into 0.22, and 40
  // / 40 = 1 turns 12.4 into 12. Values outside the range stop at the nearer bound, as 45 does at
  // 30. With 0 steps there is no grid, and that division must not be made.
  const SliderCase cases[] = {
      {0.01f, 1.0f, 99, 0.223f, 0.22f},  // accuracy slider
      {0.001f, 1.0f, 999, 0.0005f, 0.001f},
      {0.0f, 40.0f, 400, 12.5f, 12.5f},  // level of detail
      {0.0f, 40.0f, 40, 12.4f, 12.0f},   // culling
      {1.0f, 30.0f, 29, 45.0f, 30.0f},   // frame rate
      {1.0f, 30.0f, 29, 0.0f, 1.0f},
      {0.0f, 1.0f, 0, 0.333f, 0.333f},  // no steps: any value in the range
  };
  for (const SliderCase& c : cases) {
    VUNDlgSlider slider(nullptr, "Slider");
    slider.SetRange(c.minimum, c.maximum, c.steps);
    slider.SetCurrentValue(c.value, 0);
    EXPECT_FLOAT_EQ(slider.GetCurrentValue(), c.shown) << c.minimum << ".." << c.maximum << " / " << c.steps;
  }
}

TEST(SliderTest, NewRangeMovesTheValueSilently) {
  RecorderFrame frame;
  auto* slider = new VUNDlgSlider(&frame, "Slider");
  frame.Listen(slider, VUNDlgSlider::GetSliderModifyNotification());
  slider->SetDecimalPoint(2);
  slider->SetCurrentValue(0.01f, 0);  // the accuracy frame sets the value before the range
  slider->SetRange(0.01f, 1.0f, 99);
  EXPECT_FLOAT_EQ(slider->GetCurrentValue(), 0.01f);
  slider->SetCurrentValue(0.8f, 0);
  slider->SetRange(0.0f, 0.5f, 5);
  // 0.8 is above the new maximum and moves to 0.5. The range change raises no notification, so a
  // listener does not learn of the moved value.
  EXPECT_FLOAT_EQ(slider->GetCurrentValue(), 0.5f);
  EXPECT_EQ(slider->GetDecimalPoint(), 2);
  EXPECT_TRUE(frame.events.empty());
}

TEST(SpinnerTest, ValueIsClampedButNotSnapped) {
  // 2.5 in 0 to 10 with 10 steps stays 2.5, where a slider would move it to a whole number. In the
  // last row both bounds are 1, so 3 becomes 1.
  const SliderCase cases[] = {
      {1.0f, 100.0f, 99, 250.0f, 100.0f},                                       // picking window
      {1.0f, 100.0f, 99, 0.0f, 1.0f},     {0.01f, 10.0f, 999, 0.0005f, 0.01f},  // fixed accuracy
      {0.0f, 10.0f, 10, 2.5f, 2.5f},      {1.0f, 1.0f, 0, 3.0f, 1.0f},
  };
  for (const SliderCase& c : cases) {
    VUNDlgSpinner spinner(nullptr, "Spinner");
    spinner.SetRange(c.minimum, c.maximum, c.steps, 1);
    spinner.SetCurrentValue(c.value, 0);
    EXPECT_FLOAT_EQ(spinner.GetCurrentValue(), c.shown) << c.minimum << ".." << c.maximum << " / " << c.steps;
    EXPECT_EQ(spinner.GetRangeFlag(), 1);
  }
}

TEST(SpinnerTest, FormatsTheShownText) {
  // A format that does not fit one floating value falls back to %g, which shows 4: %s would
  // misread the argument, and a second %f would read one that was not passed. %% is literal text
  // and does not count as a conversion, so the last format is kept.
  const struct {
    const char* format;
    float value;
    const char* text;
  } cases[] = {
      {"%5.2f", 0.01f, " 0.01"}, {"%6.3f", 0.001f, " 0.001"},
      {"%3.f", 4.0f, "  4"},     {"%s", 4.0f, "4"},  // not a floating conversion: unsafe, so "%g"
      {"%f %f", 4.0f, "4"},      {"100%% of %3.1f", 2.5f, "100% of 2.5"},
  };
  for (const auto& c : cases) {
    VUNDlgSpinner spinner(nullptr, "Spinner");
    spinner.SetFormat(c.format);
    spinner.SetCurrentValue(c.value, 0);
    EXPECT_EQ(spinner.GetDisplayedText(), c.text) << c.format;
  }
}

TEST(SpinnerTest, UpAndDownMoveOneStepAndStopAtTheBounds) {
  RecorderFrame frame;
  auto* spinner = new VUNDlgSpinner(&frame, "Spinner");
  VUNNotification* const modify = VUNDlgSpinner::GetSpinnerModifyNotification();
  VUNNotification* const up = VUNDlgSpinner::GetSpinnerBtnUpNotification();
  VUNNotification* const down = VUNDlgSpinner::GetSpinnerBtnDownNotification();
  for (VUNNotification* n : {modify, up, down}) frame.Listen(spinner, n);
  std::vector<float> seen;
  frame.hook = [&](VUNCommand*, VUNNotification*) { seen.push_back(spinner->GetCurrentValue()); };
  spinner->SetRange(1.0f, 4.0f, 3, 1);  // the accurate picking spinner for a window of 4
  spinner->SetCurrentValue(3.0f, 0);
  ASSERT_TRUE(spinner->UserUp());
  EXPECT_FLOAT_EQ(spinner->GetCurrentValue(), 4.0f);
  ASSERT_TRUE(spinner->UserUp());  // at the bound: the value stays, the step still notifies
  EXPECT_FLOAT_EQ(spinner->GetCurrentValue(), 4.0f);
  ASSERT_TRUE(spinner->UserDown());
  EXPECT_FLOAT_EQ(spinner->GetCurrentValue(), 3.0f);
  // The value drops from 3 to 1 with the new range, silently: no entry for it appears in events or
  // seen.
  spinner->SetRange(1.0f, 1.0f, 0, 1);  // a window of 1: nowhere to go
  ASSERT_TRUE(spinner->UserUp());
  EXPECT_FLOAT_EQ(spinner->GetCurrentValue(), 1.0f);
  // Every step is a change of the value (modify) followed by the button's own notification,
  // both raised with the new value in place.
  EXPECT_EQ(frame.events, (std::vector<Event>{{spinner, modify},
                                              {spinner, up},
                                              {spinner, modify},
                                              {spinner, up},
                                              {spinner, modify},
                                              {spinner, down},
                                              {spinner, modify},
                                              {spinner, up}}));
  // Each value appears twice, once per notification of the step. The second 4, 4 pair is the step
  // tried at the upper bound, and 1, 1 the one in the one-value range.
  EXPECT_EQ(seen, (std::vector<float>{4, 4, 4, 4, 3, 3, 1, 1}));
}

TEST(SpinnerTest, StepStopsWhenTheModifyCallbackDestroysTheSpinner) {
  RecorderFrame frame;
  auto* spinner = new VUNDlgSpinner(&frame, "Spinner");
  frame.Listen(spinner, VUNDlgSpinner::GetSpinnerModifyNotification());
  frame.Listen(spinner, VUNDlgSpinner::GetSpinnerBtnUpNotification());
  // The spinner is deleted while its own UserUp is still running. After raising modify, UserUp has
  // to find out that the object is gone before it touches a member or raises the second
  // notification, which would also run this delete twice.
  frame.hook = [&](VUNCommand*, VUNNotification*) { delete spinner; };
  ASSERT_TRUE(spinner->UserUp());
  // One event means that the up notification was dropped. The child count of 0 shows that the
  // deleted spinner left its parent, which would otherwise delete it again.
  EXPECT_EQ(frame.events.size(), 1u);
  EXPECT_EQ(frame.GetChildCount(), 0);
}

TEST(ComboTest, InvalidSelectionIsIgnored) {
  RecorderFrame frame;
  VUNDlgCombo* combo = MakeCombo(&frame);
  frame.Listen(combo, VUNDlgCombo::GetComboSelectNotification());
  combo->SetSelect(1, 0);
  // Valid indices are 0 to 2 here, so 3 is one past the end. -2 lies below even the -1 that
  // GetSelect returns for no selection.
  combo->SetSelect(3, 1);
  combo->SetSelect(-2, 1);
  EXPECT_EQ(combo->GetSelect(), 1);
  EXPECT_TRUE(frame.events.empty());
  combo->SetLine("First", 0);  // the selected line keeps its selection
  // The insert at 0 pushed Medium from index 1 to 2, and the selection follows the line and not
  // the number.
  EXPECT_EQ(combo->GetSelect(), 2);
  combo->ClearLine();
  EXPECT_EQ(combo->GetSelect(), -1);
  EXPECT_EQ(combo->GetLineCount(), 0);
}

TEST(MultiListTest, CellEditsOnlyInEditableColumnsAndTellsTheCell) {
  RecorderFrame frame;
  VUNDlgMultiList* list = MakeMultiList(&frame);
  int column = -1, row = -1;
  EXPECT_FALSE(list->GetModifiedCell(&column, &row));
  // UserEditCell takes the row first, while GetModifiedCell and GetColumnItem take the column
  // first; swapped indices compile without complaint.
  EXPECT_FALSE(list->UserEditCell(1, 0, "no"));  // column 0 is not editable
  EXPECT_FALSE(list->UserEditCell(5, 1, "no"));  // no such row
  ASSERT_TRUE(list->UserEditCell(2, 1, "17"));
  ASSERT_TRUE(list->GetModifiedCell(&column, &row));
  EXPECT_EQ(column, 1);
  EXPECT_EQ(row, 2);
  VUNUnicodeString text;
  ASSERT_TRUE(list->GetColumnItem(1, text, 2));
  EXPECT_EQ(text, "17");
  EXPECT_EQ(list->GetLineCount(), 3);
}

TEST(MultiListTest, InsertGrowsTheListReplaceOnlyChangesExistingRowsAndThePrintShowsTheCells) {
  RecorderFrame frame;
  VUNDlgMultiList* list = MakeMultiList(&frame);
  list->SetColumnItem(1, "late", 5, VUNDlgMultiList::kReplace);  // no row 5: nothing
  EXPECT_EQ(list->GetLineCount(), 3);
  // Replace needs an existing row but not an existing cell: row 1 had nothing in column 1.
  list->SetColumnItem(1, "y", 1, VUNDlgMultiList::kReplace);
  // Inserting at row 4 of a three-row list also creates the empty row 3, hence five lines.
  list->SetColumnItem(1, "new", 4, VUNDlgMultiList::kInsert);
  EXPECT_EQ(list->GetLineCount(), 5);
  VUNUnicodeString text;
  ASSERT_TRUE(list->GetColumnItem(1, text, 1));
  EXPECT_EQ(text, "y");
  std::string line;
  list->DescribeState(line);
  // Cells after the last filled one are not printed, so row 2 shows one and row 3 none; row 4 has
  // an empty string in front to keep new in column 1.
  EXPECT_NE(line.find(R"(cells=[["0","x"],["1","y"],["2"],[],["","new"]])"), std::string::npos) << line;
}

TEST(OptionsBoxTest, AnIconTitleNamesTheIconAndLeavesTheTextToTheCatalogue) {
  VUNDlgToolsOptionsFrame box(nullptr, "SystemFontsFrame", "I_Empty", 1);
  EXPECT_EQ(box.GetIconName(), "I_Empty");
  EXPECT_NE(box.GetDisplayedTitle(), "I_Empty");
}

TEST(EditorTest, ReadOnlyEditorRefusesTypingAndNumbersReadTheText) {
  VUNDlgEditor editor(nullptr, "Editor", VUNDlgEdtReadOnly);
  EXPECT_FALSE(editor.UserType("x"));
  // The read-only style stops the user, not the code: SetText and SetFloatValue still work. The
  // getters read the leading 12.75 and ignore the rest, and the integer drops the fraction.
  editor.SetText("12.75 m");
  EXPECT_FLOAT_EQ(editor.GetFloatValue(), 12.75f);
  EXPECT_EQ(editor.GetIntegerValue(), 12);
  editor.SetFloatValue(-1.5f, 0);
  EXPECT_EQ(editor.GetText(), "-1.5");
}

// Records the keys of the widgets created and destroyed.
class KeyObserver : public VUNDialogObserver {
 public:
  // Keys are copied as strings, so they can be compared after the widgets are gone. The sets hide
  // duplicates, while changes keeps each report.
  void OnCreated(const VUNDialog& w) override { created.insert(w.GetKey().str()); }
  void OnChanged(const VUNDialog& w, VUNDialogChange change) override {
    changes.push_back(w.GetKey().str() + ":" + std::to_string(static_cast<int>(change)));
  }
  void OnDestroyed(const VUNDialog& w) override { destroyed.insert(w.GetKey().str()); }
  std::set<std::string> created, destroyed;
  std::vector<std::string> changes;
};

TEST(OwnershipTest, ParentDestroysItsChildrenAndTheObserverHearsOfIt) {
  KeyObserver observer;
  // Installed before the first widget is made and removed after the last is deleted; otherwise
  // some creations or destructions would go unheard. The observer is a local, so it must be
  // uninstalled before the test returns.
  VUNDialogObserver* previous = VUNDialogObserver::SetCurrent(&observer);
  auto* root = new VUNDlgFrame(nullptr, "Root");
  // The box makes its inner OptionsFrame itself, which is why five keys are expected from four new
  // expressions.
  auto* box = new VUNDlgToolsOptionsFrame(root, "Box", "", 1);
  auto* check = new VUNDlgCheckButton(box->GetOptionsFrame(), "Check");
  new VUNDlgSlider(box->GetOptionsFrame(), "Slider");
  check->SetState(VUNDlgChecked, 0);
  check->SetState(VUNDlgChecked, 0);  // no change, nothing to report
  check->SetGridConstraints(0, 1, 1, 1, 30);
  delete root;
  VUNDialogObserver::SetCurrent(previous);
  const std::set<std::string> all{"Root", "Box", "OptionsFrame", "Check", "Slider"};
  EXPECT_EQ(observer.created, all);
  EXPECT_EQ(observer.destroyed, all);
  const std::string state = std::to_string(static_cast<int>(VUNDialogChange::kState));
  const std::string grid = std::to_string(static_cast<int>(VUNDialogChange::kGrid));
  // Exactly one state change: the second SetState with the same value reports nothing, unlike
  // notifications, which notify 1 raises even then.
  EXPECT_EQ(std::count(observer.changes.begin(), observer.changes.end(), "Check:" + state), 1);
  EXPECT_EQ(std::count(observer.changes.begin(), observer.changes.end(), "Check:" + grid), 1);
}

TEST(OwnershipTest, ChildLeavesItsParentWhenDeleted) {
  VUNDlgFrame root(nullptr, "Root");
  auto* a = new VUNDlgCheckButton(&root, "A");
  auto* b = new VUNDlgCheckButton(&root, "B");
  // A deleted child takes itself out of the parent's list. If it stayed, the destructor of root
  // would delete it a second time.
  delete a;
  EXPECT_EQ(std::vector<VUNDialog*>(root.GetChildren().begin(), root.GetChildren().end()),
            std::vector<VUNDialog*>{b});
  EXPECT_EQ(root.FindChild("A"), nullptr);
}

TEST(FrameTest, StyleBitFourStartsHiddenAndOptionsBoxHasItsInnerFrame) {
  // The two styles differ only in bit 4: 0xC0005 has it and 0xC0001 does not.
  VUNDlgFrame hidden(nullptr, "Occlusion", 0xC0005);
  VUNDlgFrame shown(nullptr, "Halo", 0xC0001);
  EXPECT_EQ(hidden.GetVisibility(), VUNDlgHidden);
  EXPECT_EQ(shown.GetVisibility(), VUNDlgShown);
  auto* box = new VUNDlgToolsOptionsFrame(&shown, "HaloFrame", "", 1);
  ASSERT_NE(box->GetOptionsFrame(), nullptr);
  // FindPath follows the names level by level from the children of shown; FindDescendant finds the
  // same frame by its name alone, two levels down.
  EXPECT_EQ(shown.FindPath("HaloFrame/OptionsFrame"), box->GetOptionsFrame());
  EXPECT_EQ(shown.FindDescendant("OptionsFrame"), box->GetOptionsFrame());
  EXPECT_EQ(shown.FindPath("HaloFrame/Nothing"), nullptr);
  shown.SetGridColumnResizable(0, 1);
  shown.SetGridRowResizable(2, 1);
  shown.SetGridRowResizable(2, 0);
  EXPECT_EQ(shown.GetGridColumnResizable(0), 1);
  EXPECT_EQ(shown.GetGridRowResizable(2), 0);
}

}  // namespace
