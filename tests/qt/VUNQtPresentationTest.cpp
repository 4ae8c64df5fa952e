// The widget tree mirrored in Qt: user input in the window takes the toolkit's user path,
// silent changes show without notifying, sensitivity, locks, radio groups, the grid,
// catalogue texts, and widgets made or destroyed while the window is up.
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QToolButton>
#include <QTreeWidget>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "VUNDialogPrinter.h"
#include "VUNDlgCheckButton.h"
#include "VUNDlgCombo.h"
#include "VUNDlgDialog.h"
#include "VUNDlgEditor.h"
#include "VUNDlgLabel.h"
#include "VUNDlgLock.h"
#include "VUNDlgMultiList.h"
#include "VUNDlgNotify.h"
#include "VUNDlgPushButton.h"
#include "VUNDlgRadioButton.h"
#include "VUNDlgSelectorList.h"
#include "VUNDlgSlider.h"
#include "VUNDlgSpinner.h"
#include "VUNDlgToolsOptionsFrame.h"
#include "VUNMsgCatalog.h"
#include "VUNQtTestSupport.h"
#include "VUNQtWidgets.h"

namespace {

using vuntest::RecorderFrame;
using Event = RecorderFrame::Event;

// Typing as a user does: the keys, then Return.
void Type(QWidget* widget, const QString& text) {
  // The key code is 0 and the character travels in the event's text, which is what Qt's text
  // fields insert. sendEvent delivers at once, so the whole text has been handled before Return is
  // sent.
  for (QChar c : text) {
    QKeyEvent key(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
    QCoreApplication::sendEvent(widget, &key);
  }
  // Return ends the entry. The cases that type expect a single modify notification, so it has to
  // come once for the finished text and not once per character.
  QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  QCoreApplication::sendEvent(widget, &enter);
}

// For keys that act by their code and carry no text, such as the Up arrow on a combo.
void Key(QWidget* widget, int key) {
  QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
  QCoreApplication::sendEvent(widget, &event);
}

// One row per widget kind: how to make it, a silent change and what Qt shows of it, a
// user's input in the Qt widget, the notifications it raises and the state it leaves.
struct WidgetCase {
  // Shown by SCOPED_TRACE, so a failure names the row it comes from.
  const char* name;
  // Gets the parent and returns a new widget, which the test running the row deletes at its end.
  std::function<VUNDialog*(VUNDialog*)> make;
  // Changes the widget from the program's side, with 0 as the notify argument where the setter
  // takes one. It also sets the state the user's input starts from: the check button is silently
  // checked, so a click leaves it unchecked.
  std::function<void(VUNDialog*)> silentSet;
  // Looks at the Qt widget alone, so it proves that the change reached the window and not just the
  // toolkit's state.
  std::function<bool(QWidget*)> showsSilentSet;
  std::function<void(QWidget*)> user;
  // Exactly what the input must raise, in order. Make() listens for these, and the recorded events
  // are compared with them as a whole, so a missing, repeated or swapped one fails.
  std::vector<VUNNotification*> notifications;
  // Searched for as a substring, so the spaces matter: " checked" does not match inside
  // "unchecked", and the space after " value=0.3 " keeps 0.35 from passing.
  const char* stateAfterUser;  // a part of the widget's text print line
};

// Unchecked cast: a row must name the class that its own `make` creates.
template <class W>
W* As(VUNDialog* w) {
  return static_cast<W*>(w);
}
// Gives null if the presentation built another Qt class. The rows use the result directly, so the
// class named must be the one built for that widget.
template <class Q>
Q* AsQt(QWidget* w) {
  return dynamic_cast<Q*>(w);
}

std::vector<WidgetCase> WidgetCases() {
  using Spin = VUNDlgSpinner;
  using Slide = VUNDlgSlider;
  // The lambdas capture nothing and the widgets are made when a test calls `make`, so rows share
  // no state and can be added or reordered freely. In the radio row the button is already checked
  // when it is clicked: the click must still notify and leave it checked.
  return {
      {"check",
       [](VUNDialog* p) { return new VUNDlgCheckButton(p, "Widget"); },
       [](VUNDialog* w) { As<VUNDlgCheckButton>(w)->SetState(VUNDlgChecked, 0); },
       [](QWidget* q) { return AsQt<QCheckBox>(q)->isChecked(); },
       [](QWidget* q) { AsQt<QCheckBox>(q)->click(); },
       {VUNDlgCheckButton::GetChkBModifyNotification()},
       " unchecked"},
      {"radio",
       [](VUNDialog* p) { return new VUNDlgRadioButton(p, "Widget"); },
       [](VUNDialog* w) { As<VUNDlgRadioButton>(w)->SetState(VUNDlgChecked, 0); },
       [](QWidget* q) { return AsQt<QRadioButton>(q)->isChecked(); },
       [](QWidget* q) { AsQt<QRadioButton>(q)->click(); },
       {VUNDlgRadioButton::GetRadBModifyNotification()},
       " checked"},
      {"slider step",
       [](VUNDialog* p) {
         auto* s = new Slide(p, "Widget");
         // 20 steps over 0 to 1 make 0.05 a step. The silent 0.25 is therefore Qt position 5, and
         // one single step leads to position 6, which is 0.3.
         s->SetRange(0.0f, 1.0f, 20);
         s->SetDecimalPoint(2);
         return s;
       },
       [](VUNDialog* w) { As<Slide>(w)->SetCurrentValue(0.25f, 0); },
       [](QWidget* q) { return AsQt<QSlider>(q)->value() == 5; },
       [](QWidget* q) { AsQt<QSlider>(q)->triggerAction(QAbstractSlider::SliderSingleStepAdd); },
       {Slide::GetSliderModifyNotification()},
       " value=0.3 "},
      {"slider drag",
       [](VUNDialog* p) {
         auto* s = new Slide(p, "Widget");
         // 5 steps over 10 to 20 make 2 a step: 14 is position 2, and the drag to position 4 gives
         // 10 + 4 * 2 = 18.
         s->SetRange(10.0f, 20.0f, 5);
         return s;
       },
       [](VUNDialog* w) { As<Slide>(w)->SetCurrentValue(14.0f, 0); },
       [](QWidget* q) { return AsQt<QSlider>(q)->value() == 2; },
       [](QWidget* q) {
         auto* slider = AsQt<QSlider>(q);
         // A drag is press, move, release. The move must come while the slider is down to count as
         // a drag; the release then brings the modify notification, hence the two notifications in
         // that order.
         slider->setSliderDown(true);
         slider->setSliderPosition(4);
         slider->setSliderDown(false);
       },
       {Slide::GetSliderDragNotification(), Slide::GetSliderModifyNotification()},
       " value=18 "},
      {"spinner typed",
       [](VUNDialog* p) {
         auto* s = new Spin(p, "Widget");
         // 100 steps over 0 to 10 make 0.1 a step. The typed 4.25 lies between two steps and must
         // be kept as typed, not rounded to one.
         s->SetRange(0.0f, 10.0f, 100);
         // The format asks for a width of 5, yet the field is expected to show "3.50" without the
         // leading blank that printf would add.
         s->SetFormat("%5.2f");
         return s;
       },
       [](VUNDialog* w) { As<Spin>(w)->SetCurrentValue(3.5f, 0); },
       [](QWidget* q) { return AsQt<QDoubleSpinBox>(q)->text() == "3.50"; },
       [](QWidget* q) {
         // Selects the old text so that the typed keys replace it instead of being inserted into
         // "3.50".
         AsQt<QDoubleSpinBox>(q)->selectAll();
         Type(q, "4.25");
       },
       {Spin::GetSpinnerModifyNotification()},
       " value=4.25 "},
      {"spinner up",
       [](VUNDialog* p) {
         auto* s = new Spin(p, "Widget");
         // 20 steps over 0 to 10 make 0.5 a step, so one step up from 1.0 gives 1.5. The arrow has
         // a notification of its own, distinct from the one for typed text.
         s->SetRange(0.0f, 10.0f, 20);
         return s;
       },
       [](VUNDialog* w) { As<Spin>(w)->SetCurrentValue(1.0f, 0); },
       [](QWidget* q) { return AsQt<QDoubleSpinBox>(q)->value() == 1.0; },
       [](QWidget* q) { AsQt<QDoubleSpinBox>(q)->stepUp(); },
       {Spin::GetSpinnerBtnUpNotification()},
       " value=1.5 "},
      {"combo",
       [](VUNDialog* p) {
         auto* c = new VUNDlgCombo(p, "Widget");
         for (const char* line : {"Low", "Medium", "High"}) c->SetLine(line);
         c->SetSelect(0, 0);
         return c;
       },
       [](VUNDialog* w) { As<VUNDlgCombo>(w)->SetSelect(2, 0); },
       [](QWidget* q) { return AsQt<QComboBox>(q)->currentText() == "High"; },
       [](QWidget* q) { Key(q, Qt::Key_Up); },
       {VUNDlgCombo::GetComboSelectNotification()},
       " select=1 "},
      {"editor",
       [](VUNDialog* p) { return new VUNDlgEditor(p, "Widget"); },
       [](VUNDialog* w) { As<VUNDlgEditor>(w)->SetText("silent"); },
       [](QWidget* q) { return AsQt<QLineEdit>(q)->text() == "silent"; },
       [](QWidget* q) {
         // Without this the keys would be added to "silent" and the field would not end as
         // "typed".
         AsQt<QLineEdit>(q)->selectAll();
         Type(q, "typed");
       },
       {VUNDlgEditor::GetEditModifyNotification()},
       " text=\"typed\""},
      {"push",
       [](VUNDialog* p) { return new VUNDlgPushButton(p, "Widget"); },
       [](VUNDialog* w) { w->SetTitle("Renamed"); },
       [](QWidget* q) { return AsQt<QPushButton>(q)->text() == "Renamed"; },
       [](QWidget* q) { AsQt<QPushButton>(q)->click(); },
       {VUNDlgPushButton::GetPushBActivateNotification()},
       "\"Renamed\""},
      {"multi-column list",
       [](VUNDialog* p) {
         auto* l = new VUNDlgMultiList(p, "Widget");
         // Column 0 fills three rows; column 1 has a cell in row 0 alone and is the editable one.
         // The user's edit changes that cell while row 2 is selected, so the expected "select=2"
         // also shows that editing a cell leaves the selection where it was.
         for (int row = 0; row < 3; ++row) l->SetColumnItem(0, std::to_string(row), row);
         l->SetColumnItem(1, "x", 0);
         l->SetColumnEditable(1, 1);
         return l;
       },
       [](VUNDialog* w) { As<VUNDlgMultiList>(w)->SetSelect(2, 0); },
       [](QWidget* q) {
         auto* tree = AsQt<QTreeWidget>(q);
         return tree->selectedItems().size() == 1 && tree->indexOfTopLevelItem(tree->selectedItems()[0]) == 2;
       },
       [](QWidget* q) { AsQt<QTreeWidget>(q)->topLevelItem(0)->setText(1, "edited"); },
       {VUNDlgMultiList::GetListCellModifyNotification()},
       " rows=3 select=2"},
      {"selector list",
       [](VUNDialog* p) {
         auto* l = new VUNDlgSelectorList(p, "Widget");
         for (const char* line : {"a", "b", "c"}) l->SetLine(line);
         return l;
       },
       [](VUNDialog* w) {
         const int lines[] = {0, 2};
         As<VUNDlgSelectorList>(w)->SetSelect(lines, 2, 0);
       },
       [](QWidget* q) { return AsQt<QListWidget>(q)->selectedItems().size() == 2; },
       // What a click on line 1 does to the selection.
       [](QWidget* q) { AsQt<QListWidget>(q)->setCurrentRow(1, QItemSelectionModel::ClearAndSelect); },
       {VUNDlgSelectorList::GetListSelectNotification()},
       " select=[1]"},
  };
}

// Adds to the shared fixture what the table-driven tests need: making a row's widget under the
// recorder, and turning its notifications into the events the recorder should hold.
class QtPresentationTest : public vuntest::QtTest {
 protected:
  // Makes a widget under the recorder and lets the presentation build it.
  VUNDialog* Make(const WidgetCase& c) {
    VUNDialog* w = c.make(Recorder());
    // Builds the Qt widget now instead of waiting for the event loop. Listening starts after it,
    // so nothing raised while building can be taken for the result of a later step.
    Presentation().Flush();
    for (VUNNotification* n : c.notifications) Recorder()->Listen(w, n);
    return w;
  }
  // The recorder stores pairs of sender and notification, so the comparison also checks which
  // widget sent each one.
  std::vector<Event> Expected(VUNDialog* w, const std::vector<VUNNotification*>& notifications) {
    std::vector<Event> events;
    for (VUNNotification* n : notifications) events.push_back({w, n});
    return events;
  }
};

TEST_F(QtPresentationTest, UserInputInTheWindowTakesTheToolkitsUserPath) {
  for (const WidgetCase& c : WidgetCases()) {
    SCOPED_TRACE(c.name);
    // The recorder outlives the rows, so the events of the previous row, which point to a deleted
    // widget, must go first.
    Recorder()->events.clear();
    VUNDialog* w = Make(c);
    QWidget* q = Presentation().WidgetOf(w);
    ASSERT_NE(q, nullptr);
    // Comes after listening has started: if the silent change did notify, its event would come
    // before the user's and fail the comparison.
    c.silentSet(w);
    c.user(q);
    EXPECT_EQ(Recorder()->events, Expected(w, c.notifications));
    EXPECT_NE(VUNDialogPrinter::Line(*w).find(c.stateAfterUser), std::string::npos)
        << VUNDialogPrinter::Line(*w);
    // The rows all name their widget "Widget" under the same recorder, so this one goes before the
    // next is made.
    delete w;
  }
}

TEST_F(QtPresentationTest, SilentChangesShowAtOnceWithoutNotifying) {
  for (const WidgetCase& c : WidgetCases()) {
    SCOPED_TRACE(c.name);
    Recorder()->events.clear();
    VUNDialog* w = Make(c);
    c.silentSet(w);
    // There is no Flush() between the change and this check, because a silent change to a built
    // widget must show without one.
    EXPECT_TRUE(c.showsSilentSet(Presentation().WidgetOf(w)));
    EXPECT_TRUE(Recorder()->events.empty());
    delete w;
  }
}

TEST_F(QtPresentationTest, AnInsensitiveWidgetIsDisabledAndAForcedClickChangesNothing) {
  VUNSettingInfo locked;
  locked.Set(1, true, 1, false, false);
  struct Case {
    const char* name;
    // The first case acts on the check button itself; the other two reach it through the frame
    // that holds it, so they test that insensitivity passes down.
    std::function<void(VUNDlgFrame* frame, VUNDlgCheckButton* check)> makeInsensitive;
  };
  const Case cases[] = {
      {"own sensitivity",
       [](VUNDlgFrame*, VUNDlgCheckButton* check) { check->SetSensitivity(VUNDlgInsensitive); }},
      {"frame's sensitivity",
       [](VUNDlgFrame* frame, VUNDlgCheckButton*) { frame->SetSensitivity(VUNDlgInsensitive); }},
      {"locked lock of the frame",
       [&](VUNDlgFrame* frame, VUNDlgCheckButton*) {
         (new VUNDlgLock(frame, "Lock", 0, locked))->AddAssociatedDialog(frame);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new frame and check button per case, so that one case's insensitivity cannot hide a
    // failure of the next.
    auto* frame = new VUNDlgFrame(Recorder(), "Frame");
    auto* check = new VUNDlgCheckButton(frame, "Check");
    Recorder()->Listen(check, VUNDlgCheckButton::GetChkBModifyNotification());
    Recorder()->events.clear();
    Presentation().Flush();
    auto* box = Qt<QCheckBox>(check);
    // Enabled before the change, so that being disabled afterwards can be put down to
    // makeInsensitive().
    ASSERT_TRUE(box && box->isEnabled());
    c.makeInsensitive(frame, check);
    // The lock case adds a widget while the window is up, so the presentation gets to take it in
    // before the state is read.
    Presentation().Flush();
    EXPECT_FALSE(box->isEnabled());
    // Qt ignores click() on a disabled button, so this one never gets as far as the toolkit.
    box->click();
    // Forced past Qt's refusal: the toolkit refuses and the window shows its state again.
    box->setChecked(true);
    // setChecked() does not emit clicked(), so the signal is sent by hand to reach the toolkit as
    // a real click would. The box, now checked, must be unchecked again afterwards.
    emit box->clicked(true);
    EXPECT_FALSE(check->IsChecked());
    EXPECT_FALSE(box->isChecked());
    EXPECT_TRUE(Recorder()->events.empty());
    delete frame;
  }
}

TEST_F(QtPresentationTest, ALockedLockDisablesItsWidgetsNotItselfAndTellsWhy) {
  VUNSettingInfo locked, unlocked;
  locked.Set(1, true, 1, false, false);
  auto* frame = new VUNDlgFrame(Recorder(), "Frame");
  auto* lock = new VUNDlgLock(frame, "Lock", 0, locked);
  auto* check = new VUNDlgCheckButton(frame, "Check");
  // The lock is itself a child of the frame it locks. Its button must stay enabled all the same,
  // or the user could no longer operate it.
  lock->AddAssociatedDialog(frame);
  auto* button = Qt<VUNQtLockButton>(lock);
  ASSERT_NE(button, nullptr);
  EXPECT_TRUE(button->IsLocked());
  EXPECT_TRUE(button->isEnabled());
  EXPECT_FALSE(Qt<QCheckBox>(check)->isEnabled());
  EXPECT_EQ(button->toolTip().toStdString(), lock->GetLockText());
  // The state once, then where the setting's value comes from.
  EXPECT_EQ(button->toolTip().toStdString(), "Locked\nSet at administration level 1");

  // The same lock gets new infos while shown: its button, the sensitivity of the check button and
  // the tooltip must all follow.
  lock->Refresh(&unlocked, 1);
  EXPECT_FALSE(button->IsLocked());
  EXPECT_TRUE(Qt<QCheckBox>(check)->isEnabled());
  EXPECT_EQ(button->toolTip().toStdString(), lock->GetLockText());
  // An info lock only shows its infos: a click does not lock.
  button->click();
  EXPECT_FALSE(button->IsLocked());
}

TEST_F(QtPresentationTest, ARadioSelectionNotifiesBothButtonsAndTheGroupMayHaveNone) {
  auto* first = new VUNDlgRadioButton(Recorder(), "First");
  auto* second = new VUNDlgRadioButton(Recorder(), "Second");
  // Done before listening starts and without notifying, so the events below come from the click
  // alone.
  first->SetState(VUNDlgChecked, 0);
  for (VUNDlgRadioButton* r : {first, second})
    Recorder()->Listen(r, VUNDlgRadioButton::GetRadBModifyNotification());
  auto* q1 = Qt<QRadioButton>(first);
  auto* q2 = Qt<QRadioButton>(second);
  ASSERT_TRUE(q1 && q2);
  EXPECT_TRUE(q1->isChecked());

  q2->click();
  const VUNNotification* modify = VUNDlgRadioButton::GetRadBModifyNotification();
  // One click gives two events, first from the button that becomes checked, then from the one that
  // loses the selection. The const_cast is there because an Event holds a pointer to non-const.
  EXPECT_EQ(Recorder()->events, (std::vector<Event>{{second, const_cast<VUNNotification*>(modify)},
                                                    {first, const_cast<VUNNotification*>(modify)}}));
  EXPECT_TRUE(second->IsChecked());
  EXPECT_FALSE(first->IsChecked());
  EXPECT_TRUE(q2->isChecked());
  EXPECT_FALSE(q1->isChecked());

  // Qt by itself refuses to uncheck the checked button of an exclusive group. The toolkit allows a
  // group with no selection, so both Qt buttons must show unchecked here.
  second->SetState(VUNDlgUnchecked, 0);
  EXPECT_FALSE(q1->isChecked());
  EXPECT_FALSE(q2->isChecked());
}

TEST_F(QtPresentationTest, WidgetsMadeOrDestroyedWhileTheWindowIsUpFollow) {
  auto* frame = new VUNDlgFrame(Recorder(), "Frame");
  Presentation().Flush();
  // The frame has no children yet; its grid must exist already for later widgets to be placed in
  // it.
  auto* grid = dynamic_cast<QGridLayout*>(Qt<QWidget>(frame)->layout());
  ASSERT_NE(grid, nullptr);
  auto* check = new VUNDlgCheckButton(frame, "Later");
  check->SetGridConstraints(1, 2, 1, 1, 30);
  QCoreApplication::processEvents();  // the event loop builds it
  // A QPointer turns null when its object is destroyed, which lets the end of the test see that
  // the Qt widget is really gone.
  QPointer<QCheckBox> box = Qt<QCheckBox>(check);
  ASSERT_TRUE(box);
  // The starting values of -1 cannot pass for a place in the grid, so a box that was never put
  // there fails the comparison with row 1, column 2.
  int row = -1, column = -1, rowSpan = 0, columnSpan = 0;
  grid->getItemPosition(grid->indexOf(box.data()), &row, &column, &rowSpan, &columnSpan);
  EXPECT_EQ((std::vector<int>{row, column}), (std::vector<int>{1, 2}));

  // A callback destroying the widget that is being clicked.
  Recorder()->Listen(check, VUNDlgCheckButton::GetChkBModifyNotification());
  // Runs inside click(), while Qt is still working on the box. The toolkit's widget goes at once,
  // but the Qt one must live until the click has returned.
  Recorder()->hook = [&](VUNCommand*, VUNNotification*) { delete check; };
  box->click();
  EXPECT_EQ(frame->GetChildCount(), 0);
  EXPECT_EQ(Presentation().WidgetOf(check), nullptr);
  // The box has left the grid already, though the Qt object may still be waiting for its deletion.
  EXPECT_EQ(grid->indexOf(box.data()), -1);
  // Carries out the deletions Qt has put off, which a plain sendPostedEvents() call does not
  // promise outside an event loop.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(box);
}

TEST_F(QtPresentationTest, TheGridHonoursPlacesSpansResizableColumnsAndVisibility) {
  auto* box = new VUNDlgToolsOptionsFrame(Recorder(), "Box", "Options");
  VUNDlgFrame* inner = box->GetOptionsFrame();
  auto* a = new VUNDlgLabel(inner, "A");
  auto* b = new VUNDlgLabel(inner, "B");
  auto* c = new VUNDlgCheckButton(inner, "C");
  a->SetGridConstraints(0, 0, 1, 1, 22);
  // The toolkit takes row, column, column span, row span and code, while Qt reports the row span
  // before the column span. So 0, 1, 1, 2 here is expected as 0, 1, 2, 1 below, and the 2, 0, 2, 1
  // of `c` as 2, 0, 1, 2.
  b->SetGridConstraints(0, 1, 1, 2, 30);
  c->SetGridConstraints(2, 0, 2, 1, 94);
  inner->SetGridColumnResizable(1);
  Presentation().Flush();
  EXPECT_EQ(Qt<QGroupBox>(box)->title(), "Options");
  auto* grid = dynamic_cast<QGridLayout*>(Qt<QWidget>(inner)->layout());
  ASSERT_NE(grid, nullptr);
  // Returns row, column, row span and column span as the Qt grid has them now, so it can be asked
  // again after a move.
  auto place = [&](VUNDialog* w) {
    int r, col, rs, cs;
    grid->getItemPosition(grid->indexOf(Presentation().WidgetOf(w)), &r, &col, &rs, &cs);
    return std::vector<int>{r, col, rs, cs};
  };
  EXPECT_EQ(place(a), (std::vector<int>{0, 0, 1, 1}));
  EXPECT_EQ(place(b), (std::vector<int>{0, 1, 2, 1}));
  EXPECT_EQ(place(c), (std::vector<int>{2, 0, 1, 2}));
  EXPECT_EQ(grid->itemAtPosition(0, 0)->alignment(), Qt::AlignLeft | Qt::AlignVCenter);
  EXPECT_EQ(grid->columnStretch(1), 1);
  EXPECT_EQ(grid->columnStretch(0), 0);

  // No Flush() follows: new constraints on a widget already shown must move it in the grid at
  // once.
  a->SetGridConstraints(3, 1, 1, 1, 2);  // moved while shown
  EXPECT_EQ(place(a), (std::vector<int>{3, 1, 1, 1}));
  inner->SetGridColumnResizable(1, 0);
  EXPECT_EQ(grid->columnStretch(1), 0);

  b->SetVisibility(VUNDlgHidden);
  // isHidden() tells whether this widget itself was hidden, whatever the state of its parents,
  // which isVisible() would mix in.
  EXPECT_TRUE(Presentation().WidgetOf(b)->isHidden());
  b->SetVisibility(VUNDlgShown);
  EXPECT_FALSE(Presentation().WidgetOf(b)->isHidden());
}

// A dialog window's own grid takes the extra space in the columns it marks, as a frame's does.
TEST_F(QtPresentationTest, ADialogWindowsResizableColumnStretches) {
  // Has no parent and so gets a window of its own beside the fixture's dialog.
  auto* dialog = new VUNDlgDialog(nullptr, "Window", 0);
  auto* wide = new VUNDlgFrame(dialog, "Wide", 1);
  auto* side = new VUNDlgFrame(dialog, "Side", 1);
  wide->SetGridConstraints(0, 0, 1, 1, 30);
  side->SetGridConstraints(0, 1, 1, 1, 30);
  dialog->SetGridColumnResizable(0);
  Presentation().Present(dialog, false);
  QWidget* inner = Presentation().WidgetOf(wide);
  ASSERT_NE(inner, nullptr);
  QGridLayout* grid = nullptr;
  // Climbs from the frame to the nearest ancestor whose grid holds it directly. The window may
  // nest other widgets and layouts around its contents, so the grid is recognised by what it
  // contains and not by its depth.
  for (QWidget* w = inner->parentWidget(); w && !grid; w = w->parentWidget())
    if (auto* g = dynamic_cast<QGridLayout*>(w->layout()); g && g->indexOf(inner) >= 0) grid = g;
  ASSERT_NE(grid, nullptr);
  EXPECT_EQ(grid->columnStretch(0), 1);
  EXPECT_EQ(grid->columnStretch(1), 0);
  // Unmarked, the column no longer takes the extra width alone: both frames share it again.
  dialog->SetGridColumnResizable(0, 0);
  EXPECT_EQ(grid->columnStretch(0), grid->columnStretch(1));
  dialog->RequestDelayedDestruction();
}

// Needs no window or session: VUNQtPlacement() works from its three arguments alone.
TEST(QtPlacementTest, JustificationCodesMapToAlignments) {
  struct Case {
    int code;
    int rowSpan;
    bool fixedWidth;
    Qt::Alignment alignment;
    // Checked apart from the alignment because codes 30 and 78 give the same alignment and differ
    // in this alone.
    bool grow;
  };
  // Pairs of rows show what changes the result. Code 22 is centred vertically in one row but goes
  // to the top when it spans 3. Code 94 grows, but with a fixed width it goes left and does not.
  // An alignment with no horizontal part lets Qt fill the cell's width, and the empty one of 126
  // fills both directions.
  const Case cases[] = {
      {2, 1, false, Qt::AlignHCenter | Qt::AlignVCenter, false},
      {22, 1, false, Qt::AlignLeft | Qt::AlignVCenter, false},
      {22, 3, false, Qt::AlignLeft | Qt::AlignTop, false},
      {30, 1, false, Qt::AlignVCenter, false},
      {34, 1, false, Qt::AlignHCenter | Qt::AlignBottom, false},
      {78, 1, false, Qt::AlignVCenter, true},
      {94, 1, false, Qt::AlignVCenter, true},
      {94, 1, true, Qt::AlignLeft | Qt::AlignVCenter, false},  // a width in characters is kept
      {126, 1, false, Qt::Alignment(), true},
  };
  for (const Case& c : cases) {
    const VUNQtCellPlacement placement = VUNQtPlacement(c.code, c.rowSpan, c.fixedWidth);
    EXPECT_EQ(placement.alignment, c.alignment) << c.code << " span " << c.rowSpan;
    EXPECT_EQ(placement.grow, c.grow) << c.code;
  }
}

TEST_F(QtPresentationTest, SlidersAndSpinnersShowTheToolkitsRangeStepsAndFormat) {
  auto* slider = new VUNDlgSlider(Recorder(), "Slider");
  slider->SetDecimalPoint(2);
  // 99 steps over 0.01 to 1.0 make 0.01 a step, and Qt counts positions from 0. So 0.5 is position
  // (0.5 - 0.01) / 0.01 = 49, and one step up gives position 50, which is 0.51.
  slider->SetRange(0.01f, 1.0f, 99);
  slider->SetCurrentValue(0.5f, 0);
  auto* narrow = new VUNDlgSpinner(Recorder(), "Narrow");
  narrow->SetRange(0.01f, 10.0f, 999, 1);
  narrow->SetFormat("%5.2f");
  // Set to 4 characters here and 12 in the other spinner; the size hints are compared with each
  // other because pixel widths depend on the font.
  narrow->SetVisibleTextWidth(4);
  narrow->SetCurrentValue(0.5f, 0);
  auto* wide = new VUNDlgSpinner(Recorder(), "Wide");
  wide->SetVisibleTextWidth(12);
  Presentation().Flush();

  auto* qslider = Qt<QSlider>(slider);
  EXPECT_EQ((std::vector<int>{qslider->minimum(), qslider->maximum(), qslider->value()}),
            (std::vector<int>{0, 99, 49}));
  qslider->triggerAction(QAbstractSlider::SliderSingleStepAdd);
  EXPECT_FLOAT_EQ(slider->GetCurrentValue(), 0.51f);

  auto* spin = Qt<QDoubleSpinBox>(narrow);
  // Compared with a tolerance because 0.01f widened to double is not exactly 0.01. The maximum of
  // 10 is exact in both types.
  EXPECT_NEAR(spin->minimum(), 0.01, 1e-6);
  EXPECT_DOUBLE_EQ(spin->maximum(), 10.0);
  EXPECT_NEAR(spin->singleStep(), narrow->GetStep(), 1e-6);
  // Taken from the format's precision: 2 for "%5.2f". The later "%6.3f" must show a third decimal
  // at once, with the value unchanged.
  EXPECT_EQ(spin->decimals(), 2);
  EXPECT_EQ(spin->text(), "0.50");
  EXPECT_LT(spin->sizeHint().width(), Qt<QDoubleSpinBox>(wide)->sizeHint().width());

  narrow->SetFormat("%6.3f");
  EXPECT_EQ(spin->text(), "0.500");
  // The range still has 999 steps over 0.01 to 10, so a step is 0.01 and 0.5 goes to 0.49 whatever
  // the format.
  spin->stepDown();
  EXPECT_NEAR(narrow->GetCurrentValue(), 0.49f, 1e-6);
  EXPECT_EQ(spin->text(), "0.490");
}

TEST_F(QtPresentationTest, DialogButtonsAndNotifyBoxesPressTheToolkitsButtons) {
  QWidget* window = Presentation().WindowOf(Dialog());
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->isVisible());
  // Finds a button by its exact text and gives null if there is none. The cast makes both returns
  // the same type, as the lambda's deduced return type requires.
  auto button = [](QWidget* w, const QString& text) {
    for (QPushButton* b : w->findChildren<QPushButton*>())
      if (b->text() == text) return b;
    return static_cast<QPushButton*>(nullptr);
  };
  Recorder()->Listen(Dialog(), VUNDlgDialog::GetDiaOKNotification());
  Recorder()->Listen(Dialog(), VUNDlgDialog::GetDiaCANCELNotification());
  button(window, "OK")->click();
  button(window, "Cancel")->click();
  EXPECT_EQ(Recorder()->events, (std::vector<Event>{{Dialog(), VUNDlgDialog::GetDiaOKNotification()},
                                                    {Dialog(), VUNDlgDialog::GetDiaCANCELNotification()}}));

  // A warning a frame shows while the window is up: its own window, on top of the dialog.
  auto* notify = new VUNDlgNotify(Recorder(), "Warning");
  notify->SetTitle("Careful");
  notify->SetText("This takes effect in new windows.");
  notify->SetVisibility(VUNDlgShown);
  Recorder()->Listen(notify, VUNDlgNotify::GetNfyOKNotification());
  // Drops the OK and Cancel events from above, so the last comparison sees the box's own
  // notification alone.
  Recorder()->events.clear();
  // The box is built by the event loop, as in a running program, not by a Flush().
  QCoreApplication::processEvents();
  QWidget* box = Presentation().WidgetOf(notify);
  ASSERT_NE(box, nullptr);
  EXPECT_TRUE(box->isWindow());
  EXPECT_TRUE(box->isVisible());
  EXPECT_EQ(box->windowTitle(), "Careful");
  ASSERT_NE(box->findChild<QLabel*>(), nullptr);
  // The box may hold other labels besides the message, so one of them having the text is enough.
  bool shown = false;
  for (QLabel* label : box->findChildren<QLabel*>())
    shown |= label->text() == "This takes effect in new windows.";
  EXPECT_TRUE(shown);
  button(box, "OK")->click();
  EXPECT_EQ(Recorder()->events, (std::vector<Event>{{notify, VUNDlgNotify::GetNfyOKNotification()}}));
  EXPECT_FALSE(box->isVisible());
}

TEST_F(QtPresentationTest, ATreeRendersToAPngAndRunsOnlyWithADisplay) {
  new VUNDlgCheckButton(Recorder(), "Check");
  const std::string path = (Session().TemporaryFolder() / "tree.png").string();
  ASSERT_TRUE(VUNQtRenderToPng(Dialog(), path));
  // Reading the file back proves that it holds a picture Qt can decode; a missing or damaged file
  // gives a null image.
  const QImage image(QString::fromStdString(path));
  EXPECT_FALSE(image.isNull());
  EXPECT_FALSE(VUNQtHasDisplay());
  EXPECT_EQ(VUNQtRunDialog(Dialog()), -1);  // offscreen: no event loop waits for a user
}

// A frame naming a catalogue of the test's own, in a folder of the test's own.
class CatalogueFrame : public VUNDlgFrame {
 public:
  using VUNDlgFrame::VUNDlgFrame;
  // Null for the other levels, so the frame names no catalogue but the test's own.
  const char* GetResourceFilename(int level) const override {
    return level == 0 ? "VUNQtTestFrame" : nullptr;
  }
};

TEST_F(QtPresentationTest, TextsComeFromTheCatalogueElseTheKeyAndMissingOnesAreListed) {
  const std::filesystem::path folder = Session().TemporaryFolder() / "msg";
  std::filesystem::create_directories(folder);
  // The stream is a temporary, closed at the end of this statement, so the file is complete before
  // the catalogue is read.
  std::ofstream(folder / "VUNQtTestFrame.msg")
      << "Known.Title = \"Known & shown\";\nKnown.ShortHelp = \"Help\";\n";
  // The folder applies to the whole process. The previous one is kept and put back at the end, or
  // later tests would look for their texts in this temporary folder.
  const std::string previous = VUNMsgCatalog::SetResourceFolder(folder.string());
  auto* frame = new CatalogueFrame(Recorder(), "Texts");
  auto* known = new VUNDlgCheckButton(frame, "Known");
  auto* unknown = new VUNDlgLabel(frame, "Unknown");
  new VUNDlgSlider(frame, "Untitled");  // shows no title
  Presentation().Flush();
  // Qt reads a single & in a button's text as the mark of a shortcut key, so the catalogue's &
  // must be doubled to show as one.
  EXPECT_EQ(Qt<QCheckBox>(known)->text(), "Known && shown");
  EXPECT_EQ(Qt<QCheckBox>(known)->toolTip(), "Help");
  EXPECT_EQ(Qt<QLabel>(unknown)->text(), "Unknown");
  // Exactly one entry: Known has its title in the catalogue, and the slider's lack of one does not
  // count.
  EXPECT_EQ(VUNQtMissingTitles(frame), (std::vector<std::string>{"VUNQtTestFrame: Unknown.Title"}));
  // A title set by the program replaces the key and also takes the widget off the list of missing
  // ones.
  unknown->SetTitle("Set by the code");
  EXPECT_EQ(Qt<QLabel>(unknown)->text(), "Set by the code");
  EXPECT_TRUE(VUNQtMissingTitles(frame).empty());
  VUNMsgCatalog::SetResourceFolder(previous);
}

}  // namespace
