// The Thickness page's list in Qt: the 55 thicknesses under the column titles, eight rows tall
// (the rest scrolls), and a cell the user types into goes through the toolkit's cell edit, so
// the page takes it or shows the kernel's size again. A click on "Use the system fonts" shows
// one restart notice.
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QMessageBox>
#include <QTimer>
#include <QTreeWidget>

#include "VUNDlgMultiList.h"
#include "VUNQtTestSupport.h"
#include "VUNThicknessTable.h"
#include "VUNThicknessToolsFrame.h"

namespace {

class QtThicknessPageTest : public vuntest::QtTest {
 protected:
  QtThicknessPageTest() {
    frame_ = new VUNThicknessToolsFrame(Recorder(), "ThicknessTools", 0xC0001);
    frame_->LoadValues();
    Presentation().Flush();
    tree_ = Qt<QTreeWidget>(frame_->GetList());
  }
  // Types `text` into a cell as the item delegate does when the user ends the edit.
  void Type(int row, int column, const char* text) {
    tree_->topLevelItem(row)->setText(column, text);
    Presentation().Flush();
  }
  QString Shown(int row, int column) const { return tree_->topLevelItem(row)->text(column); }

  VUNThicknessToolsFrame* frame_ = nullptr;
  QTreeWidget* tree_ = nullptr;
};

TEST_F(QtThicknessPageTest, TheListShowsTheTableEightRowsTall) {
  ASSERT_TRUE(tree_);
  ASSERT_EQ(tree_->topLevelItemCount(), 55);
  EXPECT_EQ(tree_->headerItem()->text(1), "Size in pixels");
  EXPECT_EQ(Shown(54, 0), "55");
  EXPECT_EQ(Shown(2, 2), VUNThicknessToolsFrame::MMText(VUNGetMMThickness(3, 1)).str().c_str());
  const int row = tree_->sizeHintForRow(0);
  EXPECT_LT(tree_->height(), 10 * row) << "the list scrolls instead of growing";
  EXPECT_GE(tree_->height(), 8 * row);
}

TEST_F(QtThicknessPageTest, TypedCellsReachThePageAndRefusedOnesShowTheKernelsSize) {
  ASSERT_TRUE(tree_);
  Type(2, 1, "17");
  EXPECT_EQ(VUNGetPixelThickness(3, 1), 2);
  EXPECT_EQ(Shown(2, 1), "2");
  Type(2, 1, "16");
  EXPECT_EQ(VUNGetPixelThickness(3, 1), 16);
  EXPECT_EQ(Shown(2, 1), "16");
  Type(3, 2, "abc");
  EXPECT_EQ(Shown(3, 2), "  0.50");
  Type(3, 2, "999.99");
  EXPECT_EQ(VUNGetMMThickness(4, 1), 999.99f);
  EXPECT_EQ(Shown(3, 2), "999.99");
}

TEST_F(QtThicknessPageTest, AClickOnTheSystemFontsShowsOneRestartNotice) {
  auto* check = Qt<QCheckBox>(frame_->FindDescendant("SystemFonts"));
  ASSERT_TRUE(check);
  // What the user sees while the notice waits for him, then his OK.
  int boxes = 0, windows = 0;
  bool answered = false;
  std::function<void()> look = [&] {
    QMessageBox* notice = nullptr;
    boxes = windows = 0;
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (!w->isVisible() || w == Presentation().WindowOf(Dialog())) continue;
      if (auto* box = qobject_cast<QMessageBox*>(w)) {
        ++boxes;
        notice = box;
      } else if (qobject_cast<QDialog*>(w)) {
        ++windows;
      }
    }
    if (!notice) {
      QTimer::singleShot(10, look);
      return;
    }
    // Long enough for the presentation to have built what the toolkit shows.
    Presentation().Flush();
    QCoreApplication::processEvents();
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->isVisible() && w != notice && w != Presentation().WindowOf(Dialog()) &&
          qobject_cast<QDialog*>(w))
        ++windows;
    answered = true;
    notice->button(QMessageBox::Ok)->click();
  };
  QTimer::singleShot(0, look);
  check->click();
  EXPECT_TRUE(answered) << "the click returned before a notice was shown";
  EXPECT_EQ(boxes, 1);
  EXPECT_EQ(windows, 0) << "the notice shows once, not also as a window of its own";
  // Once answered, nothing of it is left to close.
  Presentation().Flush();
  Presentation().Flush();
  for (QWidget* w : QApplication::topLevelWidgets()) {
    const bool leftOpen =
        w != Presentation().WindowOf(Dialog()) && w->isVisible() && qobject_cast<QDialog*>(w);
    EXPECT_FALSE(leftOpen) << w->metaObject()->className();
  }
}
}  // namespace
