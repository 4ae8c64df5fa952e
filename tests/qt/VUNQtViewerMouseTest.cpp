// The mouse on a 2D viewer's window widget: presses, moves, double clicks and the right
// button reach the kernel viewer at the model point under the mouse, the point the painter
// draws there; on the Linetype page a double click on a row opens its editor panel in a
// window and a click on a dash cell of the mono-dimensional editor toggles it and repaints.
#include <QApplication>
#include <QMouseEvent>
#include <QPushButton>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "VUN2DCustomRep.h"
#include "VUN2DLineGP.h"
#include "VUN2DViewer.h"
#include "VUNDlgPushButton.h"
#include "VUNLinetypeEditorPanel.h"
#include "VUNLinetypeToolsFrame.h"
#include "VUNManipulator.h"
#include "VUNMonoDimEditor.h"
#include "VUNMonoDimEditorPanel.h"
#include "VUNQtPresentation.h"
#include "VUNQtTestSupport.h"
#include "VUNQtWidgets.h"

namespace {

// Sends a mouse event of `type` with `button` at `pixel` of `widget`, as the window system does.
void Mouse(QWidget* widget, QEvent::Type type, Qt::MouseButton button, QPoint pixel) {
  const QPointF at(pixel);
  const Qt::MouseButtons held = type == QEvent::MouseButtonRelease || type == QEvent::MouseMove
                                    ? Qt::MouseButtons(Qt::NoButton)
                                    : Qt::MouseButtons(button);
  QMouseEvent event(type, at, widget->mapToGlobal(at), button, held, Qt::NoModifier);
  QApplication::sendEvent(widget, &event);
}
void Click(QWidget* widget, QPoint pixel, Qt::MouseButton button = Qt::LeftButton) {
  Mouse(widget, QEvent::MouseButtonPress, button, pixel);
  Mouse(widget, QEvent::MouseButtonRelease, button, pixel);
}
// Press, release, double click, release: what a window system sends for a double click.
void DoubleClick(QWidget* widget, QPoint pixel) {
  Click(widget, pixel);
  Mouse(widget, QEvent::MouseButtonDblClick, Qt::LeftButton, pixel);
  Mouse(widget, QEvent::MouseButtonRelease, Qt::LeftButton, pixel);
}

// The pixel the kernel maps a model point to.
QPoint PixelOf(const VUN2DViewer& viewer, float x, float y) {
  const VUNMathPoint2Df p = viewer.GetPixelCoordinates({x, y});
  return {static_cast<int>(std::lround(p.x)), static_cast<int>(std::lround(p.y))};
}

// A viewer of 200 x 100 pixels on 0..20 x 0..5: half its height is blank above and below.
class QtViewerMouseTest : public vuntest::QtTest {
 protected:
  QtViewerMouseTest() {
    viewer_ = new VUN2DViewer(Recorder(), "Viewer", 0x80000, 200, 100, 0);
    viewer_->ReframeOn(0, 20, 0, 5);
    indicator_ = viewer_->GetIndicator();
    for (VUNNotification* n : {VUNManipulator::GetVUNMove(), VUNManipulator::GetVUNActivate(),
                               VUNManipulator::GetVUNEdit(), VUNManipulator::GetVUNContext()})
      if (indicator_) Recorder()->Listen(indicator_, n);
  }

  QWidget* Widget() {
    Presentation().Flush();
    return Presentation().WidgetOf(viewer_);
  }
  std::vector<std::string> Seen() {
    std::vector<std::string> names;
    for (const auto& e : Recorder()->events) names.emplace_back(e.notification->GetName());
    return names;
  }
  QPoint MousePosition() {
    int x = -1, y = -1;
    viewer_->GetMousePosition(&x, &y);
    return {x, y};
  }

  VUN2DViewer* viewer_ = nullptr;
  VUNManipulator* indicator_ = nullptr;
};

TEST_F(QtViewerMouseTest, TheWidgetMapsPixelsToTheModelPointsTheKernelPutsThere) {
  QWidget* widget = Widget();
  ASSERT_NE(widget, nullptr);
  const QRectF area(widget->rect());
  for (const QPoint pixel :
       {QPoint(0, 0), QPoint(199, 99), QPoint(37, 21), QPoint(100, 50), QPoint(150, 80)}) {
    SCOPED_TRACE(testing::Message() << pixel.x() << "," << pixel.y());
    const QPointF model = VUNQt2DViewerModelPoint(*viewer_, area, pixel);
    const VUNMathPoint2Df kernel = viewer_->GetModelCoordinates({float(pixel.x()), float(pixel.y())});
    EXPECT_NEAR(model.x(), kernel.x, 1e-4);
    EXPECT_NEAR(model.y(), kernel.y, 1e-4);
    EXPECT_EQ(PixelOf(*viewer_, float(model.x()), float(model.y())), pixel);
  }
}

TEST_F(QtViewerMouseTest, EachMouseInputReachesTheViewerAtThePixelUnderTheMouse) {
  ASSERT_NE(indicator_, nullptr);
  QWidget* widget = Widget();
  ASSERT_NE(widget, nullptr);
  struct Case {
    const char* name;
    std::function<void(QWidget*, QPoint)> input;
    std::vector<std::string> seen;
  };
  const std::string move = "VUNManipulator.Move", activate = "VUNManipulator.Activate",
                    edit = "VUNManipulator.Edit", context = "VUNManipulator.Context";
  const std::vector<Case> cases = {
      {"move", [](QWidget* w, QPoint p) { Mouse(w, QEvent::MouseMove, Qt::NoButton, p); }, {move}},
      {"click", [](QWidget* w, QPoint p) { Click(w, p); }, {move, activate}},
      // The first press is a click of its own; the double click then activates and edits.
      {"double click", DoubleClick, {move, activate, move, activate, edit}},
      {"right button", [](QWidget* w, QPoint p) { Click(w, p, Qt::RightButton); }, {move, context}},
      {"middle button", [](QWidget* w, QPoint p) { Click(w, p, Qt::MiddleButton); }, {}},
  };
  const QPoint at(37, 21);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Recorder()->events.clear();
    c.input(widget, at);
    EXPECT_EQ(Seen(), c.seen);
    if (!c.seen.empty()) {
      EXPECT_EQ(MousePosition(), at);
    }
  }
}

TEST_F(QtViewerMouseTest, AnInsensitiveViewerTakesNoMouseInput) {
  QWidget* widget = Widget();
  ASSERT_NE(widget, nullptr);
  viewer_->SetSensitivity(VUNDlgInsensitive);
  Click(widget, {37, 21});
  DoubleClick(widget, {37, 21});
  EXPECT_TRUE(Recorder()->events.empty());
}

class QtLinetypeMouseTest : public vuntest::QtTest {
 protected:
  QtLinetypeMouseTest() {
    frame_ = new VUNLinetypeToolsFrame(Recorder(), "LinetypeTools", 0, 0);
    viewer_ = frame_->GetViewer();
  }
  QWidget* Widget(VUN2DViewer* viewer) {
    Presentation().Flush();
    return Presentation().WidgetOf(viewer);
  }

  VUNLinetypeToolsFrame* frame_ = nullptr;
  VUN2DViewer* viewer_ = nullptr;
};

TEST_F(QtLinetypeMouseTest, ADoubleClickOnARowOpensItsEditorPanelInAWindow) {
  for (int k : {9, 12, 17}) {
    SCOPED_TRACE(k);
    QWidget* widget = Widget(viewer_);
    ASSERT_NE(widget, nullptr);
    // A click alone opens nothing.
    Click(widget, PixelOf(*viewer_, 180, VUNLinetypeToolsFrame::RowY(k)));
    EXPECT_EQ(frame_->GetLinetypeEditorPanel(), nullptr);
    DoubleClick(widget, PixelOf(*viewer_, 180, VUNLinetypeToolsFrame::RowY(k)));
    VUNLinetypeEditorPanel* panel = frame_->GetLinetypeEditorPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->GetLineTypeIndex(), k);
    // The panel is in the window once control is back in the event loop.
    QCoreApplication::processEvents();
    QWidget* window = Presentation().WidgetOf(panel);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    ASSERT_TRUE(panel->UserPressOK());
    QCoreApplication::processEvents();
    EXPECT_EQ(frame_->GetLinetypeEditorPanel(), nullptr);
  }
}

TEST_F(QtLinetypeMouseTest, AClickOnADashCellTogglesItAndTheCellsRepaint) {
  DoubleClick(Widget(viewer_), PixelOf(*viewer_, 180, VUNLinetypeToolsFrame::RowY(12)));
  ASSERT_NE(frame_->GetLinetypeEditorPanel(), nullptr);
  auto* mono = dynamic_cast<QPushButton*>(
      Presentation().WidgetOf(frame_->GetLinetypeEditorPanel()->FindDescendant("MonoDimButton")));
  ASSERT_NE(mono, nullptr);
  mono->click();
  QCoreApplication::processEvents();
  ASSERT_NE(frame_->GetMonoDimEditorPanel(), nullptr);
  VUNMonoDimEditor* editor = frame_->GetMonoDimEditorPanel()->GetEditor();
  VUN2DViewer* cells = editor->GetCellViewer();
  auto* widget = dynamic_cast<VUNQtViewerWidget*>(Widget(cells));
  ASSERT_NE(widget, nullptr);
  for (int cell : {0, 7, 15, 7}) {
    SCOPED_TRACE(cell);
    const unsigned short before = editor->GetPattern();
    const float x = VUNMonoDimEditor::kCellSize * (static_cast<float>(cell) + 0.5f);
    Click(widget, PixelOf(*cells, x, 8));
    EXPECT_EQ(editor->GetPattern(), before ^ (1u << cell));
    const bool on = (editor->GetPattern() >> cell) & 1u;
    EXPECT_EQ(editor->GetCells()->GetAttributes(cell).GetColor(),
              on ? VUNMonoDimEditor::kOnColor : VUNMonoDimEditor::kOffColor);
    // The widget saw the viewer draw again, so it repaints.
    EXPECT_EQ(widget->GetSeenDrawCount(), cells->GetDrawCount());
  }
}

}  // namespace
