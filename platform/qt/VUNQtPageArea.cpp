#include "VUNQtPageArea.h"

#include <QCoreApplication>
#include <QEvent>
#include <QScrollBar>
#include <QStyle>
#include <QVariant>
#include <algorithm>

namespace {
// The shortest a page gets, in lines of text, before its window stops shrinking.
constexpr int kMinimumLines = 8;
// Marks the controls whose wheel scrolls the page (the area filters its content's events too).
constexpr const char* kScrollsPage = "vunScrollsPage";
}  // namespace

VUNQtPageArea::VUNQtPageArea(QWidget* parent) : QScrollArea(parent) {
  setFrameShape(QFrame::NoFrame);
  setWidgetResizable(true);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  auto* content = new QWidget;
  // The tab's own background shows through, as on a page without a scroll area.
  content->setAutoFillBackground(false);
  viewport()->setAutoFillBackground(false);
  setWidget(content);
}

QSize VUNQtPageArea::sizeHint() const {
  const int frame = 2 * frameWidth();
  const QSize page = widget()->sizeHint().expandedTo(widget()->minimumSizeHint());
  return (page + QSize(frame, frame)).expandedTo(minimumSizeHint());
}

QSize VUNQtPageArea::minimumSizeHint() const {
  const int frame = 2 * frameWidth();
  const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, verticalScrollBar());
  const QSize page = widget()->minimumSizeHint();
  const int height = std::min(page.height(), kMinimumLines * fontMetrics().height());
  return {page.width() + bar + frame, height + frame};
}

void VUNQtPageArea::ScrollOverControl(QWidget* control) {
  if (control->focusPolicy() == Qt::WheelFocus) control->setFocusPolicy(Qt::StrongFocus);
  control->setProperty(kScrollsPage, true);
  control->installEventFilter(this);
}

bool VUNQtPageArea::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::Wheel || !watched->property(kScrollsPage).toBool() ||
      static_cast<QWidget*>(watched)->hasFocus())
    return QScrollArea::eventFilter(watched, event);
  QCoreApplication::sendEvent(viewport(), event);
  return true;
}
