#include "VUNQtPageArea.h"

#include <QScrollBar>
#include <QStyle>
#include <algorithm>

namespace {
// The shortest a page gets, in lines of text, before its window stops shrinking.
constexpr int kMinimumLines = 8;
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
