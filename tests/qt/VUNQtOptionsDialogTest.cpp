// The host's options dialog in a window: its pages as tabs, OK, Cancel and closing the window,
// Reset, and one PNG per page; and a setting frame of the module written through the window.
#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QImage>
#include <QKeyEvent>
#include <QLayout>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QTabWidget>
#include <QToolTip>
#include <QTreeWidget>
#include <QWheelEvent>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>

#include "VUN2DViewer.h"
#include "VUNComponentModel.h"
#include "VUNDlgCheckButton.h"
#include "VUNDlgFrame.h"
#include "VUNDlgLock.h"
#include "VUNDlgSlider.h"
#include "VUNEventLoop.h"
#include "VUNFrameTestSupport.h"
#include "VUNHaloFrame.h"
#include "VUNIVizVisualizationSettingAtt.h"
#include "VUNLinetypeEditorPanel.h"
#include "VUNLinetypeToolsFrame.h"
#include "VUNMiscellaneousFrame.h"
#include "VUNOptionsDialog.h"
#include "VUNQtTestSupport.h"
#include "VUNQtWidgets.h"

namespace {
namespace fs = std::filesystem;

// The administrator's StaticLOD, different from the built-in default.
constexpr float kAdminStaticLOD = 7.5f;

// A fixture around one live options dialog. The constructor starts a session on a scratch
// administrator folder, opens the toolkit dialog and presents it as a Qt window. Tests then act on
// the Qt widgets and check the result on the toolkit side (options_) or in the setting itself
// (core_). Tests that close the dialog have to open and present it again to go on, because window_
// then points at a window about to be destroyed.
class QtOptionsDialogTest : public ::testing::Test {
 protected:
  // Options(admin_) is evaluated before the session's constructor runs, so the administrator's
  // file is already on disk when the session starts.
  QtOptionsDialogTest() : session_(Options(admin_)) {
    VUNInstantiateComponent("VUNVizVisualizationSettingCtrl", IID_VUNIVizVisualizationSettingAtt,
                            core_.out());
    options_ = std::make_unique<VUNOptionsDialog>();
    options_->Open();
    presentation_ = std::make_unique<VUNQtPresentation>();
    window_ = presentation_->PresentOptionsDialog(*options_);
  }
  // The presentation is dropped before the dialog it was given by reference, and pending toolkit
  // events run before the setting reference is released. The session itself is still alive
  // throughout this body, since members are destroyed after it.
  ~QtOptionsDialogTest() override {
    presentation_.reset();
    options_.reset();
    VUNEventLoop::ProcessPending();
    core_.reset();
    fs::remove_all(admin_);
  }
  // The temporary stream is closed at the end of its statement, so "StaticLOD = 7.5" is flushed to
  // the file before the options are returned.
  static VUNSessionOptions Options(const fs::path& admin) {
    fs::create_directories(admin);
    std::ofstream(admin / "Visualization.toml") << "StaticLOD = " << kAdminStaticLOD << "\n";
    VUNSessionOptions o = vuntest::QuietSession();
    o.adminDirs = {admin};
    return o;
  }

  // Answers the question the window asks before it closes; false when it asks none.
  static bool Answer(QWidget* window, QMessageBox::StandardButton answer) {
    // The question is looked up by its object name among the window's descendants. One that exists
    // but is hidden counts as not asked, so an already answered question is not answered twice.
    auto* question = window->findChild<QMessageBox*>("DiscardChanges");
    if (!question || !question->isVisible()) return false;
    question->button(answer)->click();
    // No event loop runs in the test, so a deferred delete has to be delivered by an explicit
    // request. Doing it here keeps an answered question from being found by the next call.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return true;
  }
  // Returns the first button whose text matches exactly, or null. It searches all descendants of
  // the current window_, which must not be null.
  QPushButton* Button(const QString& text) {
    for (QPushButton* b : window_->findChildren<QPushButton*>())
      if (b->text() == text) return b;
    return nullptr;
  }
  // Finds the Qt widget that mirrors a toolkit widget: first the frame on tab 0, then the key
  // inside that frame. The result is null if the frame is missing or the widget is not a Q. The
  // function's name does not hide the Qt namespace, because name lookup before "::" ignores
  // functions, so Qt::Key_Escape still works in the tests.
  template <class Q>
  Q* Qt(const char* frame, const char* key) {
    VUNDialog* setting = options_->GetTabFrame(0)->FindDescendant(frame);
    return setting ? dynamic_cast<Q*>(presentation_->WidgetOf(setting->FindDescendant(key))) : nullptr;
  }
  // The toolkit's slider, which holds the value in the setting's units, as opposed to the QSlider
  // from Qt<QSlider>(), which holds a step position. Callers dereference the result without
  // checking it.
  VUNDlgSlider* StaticSlider() {
    return dynamic_cast<VUNDlgSlider*>(options_->GetTabFrame(0)->FindDescendant("StaticSlider"));
  }
  // Reads the stored mode, not the check box. The returned status is ignored, but 9 is neither of
  // the values the tests expect, so a read that leaves the argument alone shows up as a failed
  // comparison.
  unsigned char Halo() {
    unsigned char halo = 9;
    core_->GetHaloMode(halo);
    return halo;
  }

  // Must stay declared before session_: members are initialised in declaration order, and session_
  // is built from this path. The process id keeps test processes running side by side out of each
  // other's folder.
  fs::path admin_ = fs::temp_directory_path() / ("vun-qt-admin-" + std::to_string(::getpid()));
  VUNSession session_;
  VUNRef<VUNIVizVisualizationSettingAtt> core_;
  std::unique_ptr<VUNOptionsDialog> options_;
  std::unique_ptr<VUNQtPresentation> presentation_;
  // A QPointer becomes null when Qt destroys the widget, which is how the tests see that a closed
  // window is really gone.
  QPointer<QWidget> window_;
};

TEST_F(QtOptionsDialogTest, PagesAreTabsTitledByTheirEditors) {
  ASSERT_TRUE(window_);
  // Without this, a dialog with no tabs would pass the count comparison and skip the loop.
  ASSERT_GT(options_->GetTabCount(), 0);
  auto* tabs = window_->findChild<QTabWidget*>();
  ASSERT_NE(tabs, nullptr);
  EXPECT_EQ(tabs->count(), options_->GetTabCount());
  for (int i = 0; i < tabs->count(); ++i)
    EXPECT_EQ(tabs->tabText(i).toStdString(), options_->GetTabTitle(i).str());
  EXPECT_EQ(tabs->currentIndex(), options_->GetCurrentTab());
  for (const char* text : {"OK", "Cancel", "Reset"}) EXPECT_NE(Button(text), nullptr) << text;
}

// Runs the three ways of closing through the same steps: change the halo setting, close, then
// compare the stored value with the one read before the click.
TEST_F(QtOptionsDialogTest, OKCommitsCancelAndClosingRollBackAndTheWindowGoes) {
  struct Case {
    const char* name;
    std::function<void(QWidget* window, QPushButton* ok, QPushButton* cancel)> close;
    VUNOptionsDialog::Closing closing;
    bool keepsTheClick;
  };
  const Case cases[] = {
      {"OK", [](QWidget*, QPushButton* ok, QPushButton*) { ok->click(); }, VUNOptionsDialog::Closing::kOK,
       true},
      {"Cancel", [](QWidget*, QPushButton*, QPushButton* cancel) { cancel->click(); },
       VUNOptionsDialog::Closing::kCancel, false},
      // The window holds a change: closing it asks first, and the user lets the change go.
      {"window closed",
       [](QWidget* window, QPushButton*, QPushButton*) {
         // close() returns while the question is still showing, so the answer can be given by the
         // next statement. The result of Answer is not checked here; if no question came up, the
         // checks on the closing kind and the stored value still apply.
         window->close();
         Answer(window, QMessageBox::Discard);
       },
       VUNOptionsDialog::Closing::kCancel, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The first round uses the dialog opened by the fixture. Later rounds find it closed, and need
    // a new window because the old one has been destroyed.
    if (!options_->IsOpen()) {
      ASSERT_GT(options_->Open(), 0);
      window_ = presentation_->PresentOptionsDialog(*options_);
    }
    ASSERT_TRUE(window_);
    auto* halo = Qt<QCheckBox>("PerfoHalo", "Halo");
    ASSERT_NE(halo, nullptr);
    // Read afresh in each round because the OK round commits its change. Starting from 0, OK
    // leaves 1; the Cancel round then begins at 1, clicks to 0 and must roll back to 1.
    const unsigned char before = Halo();
    halo->click();
    EXPECT_EQ(Halo(), before ? 0 : 1);  // written at once, not yet committed
    c.close(window_, Button("OK"), Button("Cancel"));
    EXPECT_EQ(options_->GetLastClosing(), c.closing);
    // The window is hidden but must still exist at this point, since window_ is dereferenced. It
    // is destroyed further down, once the deferred deletes are delivered.
    EXPECT_FALSE(window_->isVisible());
    EXPECT_EQ(Halo() != before, c.keepsTheClick);
    QCoreApplication::processEvents();  // the event loop destroys the closed dialog
    // Processing events without a running event loop can leave deferred deletes waiting, so they
    // are asked for by type before window_ is expected to be null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(window_);
  }
}

TEST_F(QtOptionsDialogTest, EscapeOrClosingAWindowHoldingChangesAsksFirst) {
  auto escape = [this] {
    // The key goes to the OK button, as if that had the focus. A button that is not held down
    // ignores Escape, and Qt then passes the event up to the parent widgets. The button is looked
    // up on each call, so the lambda also works on the window presented later.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(Button("OK"), &press);
    presentation_->Flush();
  };
  const unsigned char before = Halo();
  // Nothing changed: Escape cancels at once.
  escape();
  EXPECT_FALSE(options_->IsOpen());
  // Has to come before the deferred deletes below: Answer searches the children of the closed
  // window, which must still exist.
  EXPECT_FALSE(Answer(window_, QMessageBox::Discard));
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

  ASSERT_GT(options_->Open(), 0);
  window_ = presentation_->PresentOptionsDialog(*options_);
  Qt<QCheckBox>("PerfoHalo", "Halo")->click();
  // Both routes are tried on the same open dialog. Answering Cancel to the question leaves the
  // dialog and its change in place, which is what the second route needs to start from.
  for (auto close : {std::function<void()>(escape), std::function<void()>([this] { window_->close(); })}) {
    close();
    EXPECT_TRUE(options_->IsOpen()) << "asked first";
    EXPECT_TRUE(window_->isVisible());
    EXPECT_TRUE(Answer(window_, QMessageBox::Cancel)) << "a question was asked";
    EXPECT_TRUE(options_->IsOpen());
    EXPECT_NE(Halo(), before) << "the change is kept";
  }
  // A change the user undid is no change: nothing to ask.
  Qt<QCheckBox>("PerfoHalo", "Halo")->click();
  EXPECT_EQ(Halo(), before);
  escape();
  EXPECT_FALSE(Answer(window_, QMessageBox::Discard));
  EXPECT_FALSE(options_->IsOpen());
  EXPECT_EQ(options_->GetLastClosing(), VUNOptionsDialog::Closing::kCancel);
}

TEST_F(QtOptionsDialogTest, AListTakesTheHeightItsTabHas) {
  const int tab = options_->FindTab("Thickness");
  ASSERT_GE(tab, 0);
  auto* tabs = window_->findChild<QTabWidget*>();
  tabs->setCurrentIndex(tab);
  presentation_->Flush();
  auto* list = dynamic_cast<QTreeWidget*>(
      presentation_->WidgetOf(options_->GetTabFrame(tab)->FindDescendant("ThicknessList")));
  ASSERT_NE(list, nullptr);
  // The limits below are counted in rows of this height, so they follow the font and style in use.
  const int row = list->sizeHintForRow(0);
  for (const int height : {500, 900}) {
    window_->resize(window_->width(), height);
    // Resizing alone leaves layout work queued. The window's layout is applied first, then the
    // posted events are delivered, then the page's own layout is applied; measured earlier, the
    // list could still have its old height.
    window_->layout()->activate();
    QCoreApplication::sendPostedEvents();
    auto* page = qobject_cast<QScrollArea*>(tabs->currentWidget());
    ASSERT_NE(page, nullptr);
    page->widget()->layout()->activate();
    // The list grows with the page, and what is below it stays at the page's foot.
    EXPECT_GE(list->height(), 8 * row) << height;
    // The distance from the list's bottom edge to the foot of the visible page. With a viewport
    // 700 high and the list ending at 640, it is 60, which is under the limit of 120.
    const int below =
        page->viewport()->height() - list->mapTo(page->viewport(), QPoint(0, list->height())).y();
    EXPECT_LT(below, 120) << height << ": the room is the list's";
  }
  // Checked after the loop, so it measures the list at the last size, a window 900 high.
  EXPECT_GT(list->height(), 30 * row) << "a tall window shows most of the table";
}

// A size the Thickness tab does not take goes back to the stored one, and the user is told why
// where he typed it.
TEST_F(QtOptionsDialogTest, ACellTheTabRefusesSaysWhyAtTheCell) {
  const int tab = options_->FindTab("Thickness");
  ASSERT_GE(tab, 0);
  window_->findChild<QTabWidget*>()->setCurrentIndex(tab);
  presentation_->Flush();
  auto* list = dynamic_cast<QTreeWidget*>(
      presentation_->WidgetOf(options_->GetTabFrame(tab)->FindDescendant("ThicknessList")));
  ASSERT_NE(list, nullptr);
  QTreeWidgetItem* item = list->topLevelItem(1);
  ASSERT_NE(item, nullptr);
  const QString before = item->text(1);
  // 17 is one above the largest size named in the expected message.
  item->setText(1, "17");
  presentation_->Flush();
  // The row is fetched again instead of reusing item, so the check does not depend on the refresh
  // having kept the same item object.
  EXPECT_EQ(list->topLevelItem(1)->text(1), before);
  EXPECT_TRUE(QToolTip::text().contains("1 to 16")) << QToolTip::text().toStdString();
}

// In the dialog's own window, as a person uses it: a double click on a user line type opens
// its editor panel, anywhere on its row (here 3 units below its dashes, where a person's click
// on the row lands as often as on the dashes).
TEST_F(QtOptionsDialogTest, ADoubleClickOnALineTypeOpensItsPanel) {
  const int tab = options_->FindTab("Linetype");
  ASSERT_GE(tab, 0);
  window_->findChild<QTabWidget*>()->setCurrentIndex(tab);
  presentation_->Flush();
  auto* viewer = dynamic_cast<VUN2DViewer*>(options_->GetTabFrame(tab)->FindDescendant("LineViewer"));
  ASSERT_NE(viewer, nullptr);
  QWidget* widget = presentation_->WidgetOf(viewer);
  ASSERT_NE(widget, nullptr);
  // The row is given in the viewer's model coordinates and converted to the widget's pixels. Row
  // 12 is also the line type index the opened panel must report.
  const VUNMathPoint2Df p = viewer->GetPixelCoordinates({150, VUNLinetypeToolsFrame::RowY(12) - 3});
  const QPointF at(std::lround(p.x), std::lround(p.y));
  // Events sent directly do not pass through the window system's double click detection, so the
  // whole sequence is spelled out: press, release, double click, release.
  for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease,
                                  QEvent::MouseButtonDblClick, QEvent::MouseButtonRelease}) {
    QMouseEvent event(type, at, widget->mapToGlobal(at), Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
  }
  presentation_->Flush();
  const auto* panel =
      dynamic_cast<VUNLinetypeEditorPanel*>(options_->GetTabFrame(tab)->FindDescendant("LinetypeEditor"));
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->GetLineTypeIndex(), 12);
}

// The mouse at model point (x, y) of a 2D viewer, scrolled into view first as a user scrolls.
void MouseAt(VUNQtPresentation& presentation, VUN2DViewer* viewer, QEvent::Type type, Qt::MouseButton button,
             float x, float y) {
  // Scrolling has to come before the conversion to pixels, because it changes where the model
  // point lies in the widget.
  viewer->ScrollTo(x, y);
  presentation.Flush();
  QWidget* widget = presentation.WidgetOf(viewer);
  // A fatal failure here leaves this helper, not the test that called it, so the test goes on with
  // its next step.
  ASSERT_NE(widget, nullptr);
  const VUNMathPoint2Df p = viewer->GetPixelCoordinates({x, y});
  const QPointF at(std::lround(p.x), std::lround(p.y));
  // Qt reports the buttons held after the event, so a release has none. A move has none either,
  // which makes it a hover and not a drag.
  const Qt::MouseButtons held = type == QEvent::MouseButtonRelease || type == QEvent::MouseMove
                                    ? Qt::MouseButtons(Qt::NoButton)
                                    : Qt::MouseButtons(button);
  QMouseEvent event(type, at, widget->mapToGlobal(at), button, held, Qt::NoModifier);
  QApplication::sendEvent(widget, &event);
  presentation.Flush();
}
void ClickAt(VUNQtPresentation& presentation, VUN2DViewer* viewer, float x, float y,
             Qt::MouseButton button = Qt::LeftButton) {
  MouseAt(presentation, viewer, QEvent::MouseButtonPress, button, x, y);
  MouseAt(presentation, viewer, QEvent::MouseButtonRelease, button, x, y);
}
// The viewer first receives an ordinary click at the point, then the double click, in the order Qt
// delivers them to a widget.
void DoubleClickAt(VUNQtPresentation& presentation, VUN2DViewer* viewer, float x, float y) {
  ClickAt(presentation, viewer, x, y);
  MouseAt(presentation, viewer, QEvent::MouseButtonDblClick, Qt::LeftButton, x, y);
  MouseAt(presentation, viewer, QEvent::MouseButtonRelease, Qt::LeftButton, x, y);
}

// The drawing editor with the mouse, and its panels' OK buttons clicked in their windows, write
// the same line font record as the shell route "LineViewer=12 BiLineViewer=open:20 BiDimViewer=
// move:0.4,0 click:0,0 double:10,0 click:20,0 click:30,5 end:30,5 BiDimEditor=ok".
TEST_F(QtOptionsDialogTest, AGlyphDrawnWithTheMouseIsTheOneTheShellRouteDraws) {
  const int tab = options_->FindTab("Linetype");
  ASSERT_GE(tab, 0);
  window_->findChild<QTabWidget*>()->setCurrentIndex(tab);
  presentation_->Flush();
  VUNDialog* page = options_->GetTabFrame(tab);
  auto viewer = [&](const char* key) { return dynamic_cast<VUN2DViewer*>(page->FindDescendant(key)); };
  // Looks for OK inside the panel's own window, since Button("OK") could return the dialog's
  // button. After the click, pending toolkit events are run first and their effects are then
  // flushed to the Qt side.
  auto pressOK = [&](const char* panelKey) {
    VUNDialog* panel = page->FindDescendant(panelKey);
    ASSERT_NE(panel, nullptr) << panelKey;
    QWidget* window = presentation_->WidgetOf(panel);
    ASSERT_NE(window, nullptr) << panelKey;
    QPushButton* ok = nullptr;
    for (QPushButton* b : window->findChildren<QPushButton*>())
      if (b->text() == "OK") ok = b;
    ASSERT_NE(ok, nullptr) << panelKey;
    ok->click();
    VUNEventLoop::ProcessPending();
    presentation_->Flush();
  };
  ASSERT_NE(viewer("LineViewer"), nullptr);
  DoubleClickAt(*presentation_, viewer("LineViewer"), 180, VUNLinetypeToolsFrame::RowY(12));
  // The panels are found as descendants of the page. Checking for each viewer before using it
  // shows which step failed to open its panel, and avoids passing a null viewer to the mouse
  // helpers.
  ASSERT_NE(viewer("BiLineViewer"), nullptr);
  DoubleClickAt(*presentation_, viewer("BiLineViewer"), 110, VUNLinetypeToolsFrame::RowY(20));
  VUN2DViewer* drawing = viewer("BiDimViewer");
  ASSERT_NE(drawing, nullptr);
  MouseAt(*presentation_, drawing, QEvent::MouseMove, Qt::NoButton, 0.4f, 0);
  ClickAt(*presentation_, drawing, 0, 0);
  // A double click ends the stroke there: press and release, then the double click.
  DoubleClickAt(*presentation_, drawing, 10, 0);
  ClickAt(*presentation_, drawing, 20, 0);
  ClickAt(*presentation_, drawing, 30, 5);
  // The right button plays the part of "end:30,5" in the shell route: it ends the stroke at the
  // point just clicked.
  ClickAt(*presentation_, drawing, 30, 5, Qt::RightButton);
  pressOK("BiDimEditor");
  // The font is read while the options dialog is still open, so the panel's OK must have written
  // it without waiting for the dialog's own OK.
  std::ifstream in(session_.TemporaryFolder() / "user" / "Stroke" / "LINE.font");
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The search text includes the line breaks on both sides, so the record must match as a whole
  // line. On failure the entire font is printed.
  EXPECT_NE(text.find("\n$ 0014  0   0   0   0 128   0   0   5  10   0 128   0  10   0  10   5 ;\n"),
            std::string::npos)
      << text;
}

TEST_F(QtOptionsDialogTest, ResetShowsTheAdministratorValuesAtOnce) {
  auto* slider = Qt<QSlider>("PerfoLOD", "StaticSlider");
  ASSERT_NE(slider, nullptr);
  // Moves the value off the administrator's 7.5 so that Reset has something to undo; the assertion
  // that follows confirms it moved.
  slider->triggerAction(QAbstractSlider::SliderPageStepAdd);
  ASSERT_NE(StaticSlider()->GetCurrentValue(), kAdminStaticLOD);
  Button("Reset")->click();
  EXPECT_FLOAT_EQ(StaticSlider()->GetCurrentValue(), kAdminStaticLOD);
  const VUNDlgSlider& s = *StaticSlider();
  // The slider's position is the value's share of the range, scaled to the number of steps. With a
  // range of 0 to 10 in 100 steps, 7.5 would sit at 75.
  EXPECT_EQ(slider->value(), std::lround((kAdminStaticLOD - s.GetMinimum()) /
                                         (s.GetMaximum() - s.GetMinimum()) * s.GetSteps()));
  EXPECT_TRUE(options_->IsOpen());
}

TEST_F(QtOptionsDialogTest, APageTallerThanTheScreenScrollsAndTheButtonsStayInTheWindow) {
  ASSERT_TRUE(window_ && window_->isVisible());
  const QRect available = window_->screen()->availableGeometry();
  auto* page = qobject_cast<QScrollArea*>(window_->findChild<QTabWidget*>()->currentWidget());
  ASSERT_NE(page, nullptr);
  // A precondition of the test: on a screen where the whole page fits there would be nothing to
  // scroll.
  ASSERT_GT(page->widget()->sizeHint().height(), available.height()) << "the page fits this screen";
  QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);  // the scroll bars' queued updates

  // As tall as the screen allows, and no taller.
  EXPECT_LE(window_->frameGeometry().width(), available.width());
  EXPECT_LE(window_->frameGeometry().height(), available.height());
  // The window must also use the room it has. With 800 available, its height has to be at least
  // 720.
  EXPECT_GE(window_->frameGeometry().height(), available.height() * 9 / 10);
  for (const char* text : {"OK", "Cancel", "Reset"}) {
    QPushButton* button = Button(text);
    ASSERT_NE(button, nullptr) << text;
    EXPECT_TRUE(button->isVisible()) << text;
    // The button's rectangle is mapped into the window's coordinates and must lie inside
    // completely; a button cut off at the edge fails.
    EXPECT_TRUE(window_->rect().contains(QRect(button->mapTo(window_, QPoint()), button->size()))) << text;
  }
  // Up and down only: the page keeps its width.
  EXPECT_TRUE(page->verticalScrollBar()->isVisible());
  EXPECT_FALSE(page->horizontalScrollBar()->isVisible());
  EXPECT_GE(page->viewport()->width(), page->widget()->minimumSizeHint().width());

  // The last setting comes into view at the bottom of the scroll.
  VUNDialog* picking = options_->GetTabFrame(0)->FindDescendant("PerfoAccuratePicking");
  ASSERT_NE(picking, nullptr);
  QWidget* last = presentation_->WidgetOf(picking);
  ASSERT_NE(last, nullptr);
  // True if the whole widget lies within the visible part of the page; a partly visible one does
  // not count. It is checked once before scrolling, so that the scroll is shown to be what brings
  // the widget into view.
  const auto inView = [&] {
    return page->viewport()->rect().contains(QRect(last->mapTo(page->viewport(), QPoint()), last->size()));
  };
  EXPECT_FALSE(inView());
  page->verticalScrollBar()->setValue(page->verticalScrollBar()->maximum());
  EXPECT_TRUE(inView());
}

TEST_F(QtOptionsDialogTest, TheWheelScrollsThePageOverAControlUnlessTheControlHasTheFocus) {
  auto* page = qobject_cast<QScrollArea*>(window_->findChild<QTabWidget*>()->currentWidget());
  auto* slider = Qt<QSlider>("PerfoLOD", "StaticSlider");
  ASSERT_TRUE(page && slider);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
  // Sends a wheel turn to the slider itself, at its centre. 120 is one notch of an ordinary wheel;
  // a negative value scrolls down.
  const auto wheel = [&](int delta) {
    const QPointF at(slider->width() / 2.0, slider->height() / 2.0);
    QWheelEvent event(at, slider->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(slider, &event);
  };
  const float before = StaticSlider()->GetCurrentValue();
  wheel(-120);
  EXPECT_GT(page->verticalScrollBar()->value(), 0);
  EXPECT_FLOAT_EQ(StaticSlider()->GetCurrentValue(), before);
  EXPECT_FALSE(slider->hasFocus()) << "the wheel took the focus";

  // A widget gets the focus only in the active window, so the window is activated before setFocus.
  QApplication::setActiveWindow(window_);
  slider->setFocus();
  ASSERT_TRUE(slider->hasFocus());
  // The page is already scrolled down by the first turn, so an upward turn could move it back. An
  // unchanged position therefore shows that the slider took the event.
  const int scrolled = page->verticalScrollBar()->value();
  wheel(120);
  EXPECT_GT(StaticSlider()->GetCurrentValue(), before);
  EXPECT_EQ(page->verticalScrollBar()->value(), scrolled);
}

TEST_F(QtOptionsDialogTest, EachPageRendersToAPngFileWhole) {
  const fs::path dir = session_.TemporaryFolder() / "png";
  // The call returns the number of pages drawn, and each picture is named after its tab's title.
  ASSERT_EQ(VUNQtRenderOptionsDialogToPng(*options_, dir.string()), options_->GetTabCount());
  const fs::path first = dir / (options_->GetTabTitle(0).str() + ".png");
  const QImage image(QString::fromStdString(first.string()));
  ASSERT_FALSE(image.isNull()) << first;
  EXPECT_GT(image.width(), 300);
  // A picture is not bounded by the screen: it holds the whole page.
  auto* page = qobject_cast<QScrollArea*>(window_->findChild<QTabWidget*>()->widget(0));
  ASSERT_NE(page, nullptr);
  EXPECT_GT(image.height(), page->widget()->sizeHint().height());
  // Drawing all the pages must leave the dialog on the tab it was showing.
  EXPECT_EQ(options_->GetCurrentTab(), 0);
}

// A setting frame of the module, built directly, in a window.
class QtSettingFrameTest : public VUNFrameTest {
 protected:
  // A member of the derived class, so it is destroyed before the base fixture and the parent
  // dialog it presents.
  VUNQtPresentation presentation_;
};

TEST_F(QtSettingFrameTest, AClickWritesTheSettingAndTheFramesSetterShowsAtOnce) {
  auto* frame = new VUNHaloFrame(Parent(), "PerfoHalo", 0xC0001);
  presentation_.Present(Parent());
  auto* halo = dynamic_cast<QCheckBox*>(presentation_.WidgetOf(Find(frame, "Halo")));
  ASSERT_NE(halo, nullptr);
  EXPECT_EQ(halo->text(), Find(frame, "Halo")->GetDisplayedTitle().str().c_str());
  halo->click();
  unsigned char stored = 9;
  Core()->GetHaloMode(stored);
  EXPECT_EQ(stored, 1);
  // The first half went from the widget to the setting; this goes the other way. There is no Flush
  // before the check, so the setter has to update the check box directly.
  frame->SetHaloMode(0);
  EXPECT_FALSE(halo->isChecked());
}

TEST_F(QtSettingFrameTest, ALockedSettingsWidgetsAreDisabledAndItsLockSaysSo) {
  VUNAdminFrameSession admin(Session().TemporaryFolder() / "admin");
  // The lock is set before the frame is built, so the frame meets a setting that is already
  // locked.
  ASSERT_EQ(admin.Core()->SetHaloModeLock(1), S_OK);
  auto* frame = new VUNHaloFrame(admin.Parent(), "PerfoHalo", 0xC0001);
  presentation_.Present(admin.Parent());
  auto* halo = dynamic_cast<QCheckBox*>(presentation_.WidgetOf(Find(frame, "Halo")));
  auto* lock = Find<VUNDlgLock>(frame, "HaloLock");
  auto* button = dynamic_cast<VUNQtLockButton*>(presentation_.WidgetOf(lock));
  ASSERT_TRUE(halo && button);
  EXPECT_FALSE(halo->isEnabled());
  EXPECT_TRUE(button->IsLocked());
  EXPECT_EQ(button->toolTip().toStdString(), lock->GetLockText());
  // click() on a disabled button does nothing. The value read back must be 0: 1 would mean that
  // the click was written, and 9 that nothing was read.
  halo->click();
  unsigned char stored = 9;
  admin.Core()->GetHaloMode(stored);
  EXPECT_EQ(stored, 0);
}

// A lock over two settings names each in its tooltip by the label the window shows for it.
TEST_F(QtSettingFrameTest, ALockOverSeveralSettingsNamesThemByTheirLabelsInItsTooltip) {
  auto* frame = new VUNMiscellaneousFrame(Parent(), "PerfoMiscellaneous", 0xC0001);
  presentation_.Present(Parent());
  auto* lock = Find<VUNDlgLock>(frame, "IsoparLock");
  auto* button = dynamic_cast<VUNQtLockButton*>(presentation_.WidgetOf(lock));
  auto* isopar = dynamic_cast<QCheckBox*>(presentation_.WidgetOf(Find(frame, "PerfoIsopar")));
  ASSERT_TRUE(button && isopar);
  // The tooltip has the lock's state on its first line, then one line for each setting it covers.
  // The first label is taken from the check box, so the two texts must agree.
  EXPECT_EQ(button->toolTip().toStdString(),
            "Unlocked\n" + isopar->text().toStdString() +
                ": Default value\nNumber of isoparametric curves: Default value");
}

}  // namespace
