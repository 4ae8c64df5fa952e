// A page of a tabbed window that scrolls when the window is shorter than the page.
#pragma once

#include <QScrollArea>

// A frameless scroll area holding one page. Its size hint is the whole page (a QScrollArea's
// own stops at 36 x 24 lines of text), so a window opens at its pages' natural size and only
// a smaller screen makes a page scroll. It is never narrower than the page and a vertical
// scroll bar, so a page scrolls up and down only.
class VUNQtPageArea : public QScrollArea {
 public:
  explicit VUNQtPageArea(QWidget* parent = nullptr);

  // The widget the page is laid out in; the caller gives it its layout.
  QWidget* Content() const { return widget(); }

  // Makes the wheel over `control` (a slider, spin box or combo on the page) scroll the page
  // unless the control has the keyboard focus, so that scrolling never changes a value it
  // passes over; a control clicked or tabbed to takes the wheel. The control no longer
  // takes the focus from the wheel.
  void ScrollOverControl(QWidget* control);

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};
