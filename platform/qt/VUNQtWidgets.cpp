#include "VUNQtWidgets.h"

#include <QCloseEvent>
#include <QFontMetrics>
#include <QLinearGradient>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPolygonF>
#include <QStyleOptionSpinBox>
#include <QTimer>
#include <QVector>
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <limits>
#include <vector>

#include "VUN2DCustomRep.h"
#include "VUN2DLineGP.h"
#include "VUN2DViewer.h"
#include "VUNColorMap.h"
#include "VUNGraphicAttributeSet.h"
#include "VUNGraphicPrimitive.h"
#include "VUNViewer.h"

VUNQtCellPlacement VUNQtPlacement(int justification, int rowSpan, bool fixedWidth) {
  const bool left = justification & 0x4;
  const bool right = justification & 0x8;
  const bool top = justification & 0x10;
  const bool bottom = justification & 0x20;
  VUNQtCellPlacement placement;
  placement.grow = (justification & 0x40) && !fixedWidth;
  if (left && right)
    placement.alignment = fixedWidth ? Qt::AlignLeft : Qt::Alignment();
  else if (left)
    placement.alignment = Qt::AlignLeft;
  else if (right)
    placement.alignment = Qt::AlignRight;
  else
    placement.alignment = Qt::AlignHCenter;
  if (top && bottom) return placement;
  if (bottom)
    placement.alignment |= Qt::AlignBottom;
  else if (top && rowSpan > 1)
    placement.alignment |= Qt::AlignTop;
  else
    placement.alignment |= Qt::AlignVCenter;
  return placement;
}

// --- spin box ---------------------------------------------------------------------------

namespace {
// The precision of the format's conversion, 6 (printf's default) without one.
int FormatDecimals(const std::string& format) {
  const std::size_t percent = format.find('%');
  const std::size_t dot = format.find('.', percent == std::string::npos ? 0 : percent);
  if (percent == std::string::npos || dot == std::string::npos) return 6;
  int decimals = 0;
  for (std::size_t i = dot + 1; i < format.size() && std::isdigit(static_cast<unsigned char>(format[i])); ++i)
    decimals = decimals * 10 + (format[i] - '0');
  return std::min(decimals, 12);
}

// The whole trimmed text as a number.
bool ParseNumber(const QString& text, double& value) {
  const std::string s = text.trimmed().toStdString();
  if (s.empty()) return false;
  char* end = nullptr;
  value = std::strtod(s.c_str(), &end);
  return end == s.c_str() + s.size() && std::isfinite(value);
}
}  // namespace

VUNQtSpinBox::VUNQtSpinBox(QWidget* parent) : QDoubleSpinBox(parent) {
  // The value goes to the toolkit when the user is done typing, not at every key.
  setKeyboardTracking(false);
  setLocale(QLocale::c());
}

void VUNQtSpinBox::SetFormat(const std::string& format) {
  format_ = format.empty() ? "%g" : format;
  setDecimals(FormatDecimals(format_));
  updateGeometry();
}

void VUNQtSpinBox::SetVisibleCharacters(int count) {
  characters_ = std::max(count, 0);
  updateGeometry();
}

QString VUNQtSpinBox::textFromValue(double value) const {
  char buffer[128];
  std::snprintf(buffer, sizeof buffer, format_.c_str(), value);
  return QString::fromUtf8(buffer).trimmed();
}

double VUNQtSpinBox::valueFromText(const QString& text) const {
  double value = 0;
  return ParseNumber(text, value) ? value : this->value();
}

QValidator::State VUNQtSpinBox::validate(QString& input, int&) const {
  double value = 0;
  if (ParseNumber(input, value)) return QValidator::Acceptable;
  // What a number looks like while it is being typed.
  for (QChar c : input)
    if (!c.isDigit() && !QString("+-.eE ").contains(c)) return QValidator::Invalid;
  return QValidator::Intermediate;
}

void VUNQtSpinBox::stepBy(int steps) {
  // A value typed and not yet committed goes first, as it would before a step.
  interpretText();
  if (onStep) onStep(steps);
}

QSize VUNQtSpinBox::Hint(QSize natural) const {
  if (characters_ <= 0) return natural;
  QStyleOptionSpinBox option;
  initStyleOption(&option);
  const QFontMetrics metrics(font());
  const int text = metrics.horizontalAdvance(QString(characters_, QLatin1Char('0'))) + 6;
  const QSize size =
      style()->sizeFromContents(QStyle::CT_SpinBox, &option, QSize(text, natural.height()), this);
  return QSize(size.width(), natural.height());
}

QSize VUNQtSpinBox::sizeHint() const {
  return Hint(QDoubleSpinBox::sizeHint());
}

QSize VUNQtSpinBox::minimumSizeHint() const {
  return Hint(QDoubleSpinBox::minimumSizeHint());
}

// --- lock -------------------------------------------------------------------------------

QIcon VUNQtLockIcon(bool locked) {
  QPixmap pixmap(16, 16);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  const QColor body = locked ? QColor(176, 48, 32) : QColor(96, 140, 72);
  // The shackle: closed, both legs in the body; open, raised with its left leg out.
  QPainterPath shackle;
  if (locked) {
    shackle.moveTo(4.5, 8);
    shackle.lineTo(4.5, 5);
    shackle.arcTo(QRectF(4.5, 1.5, 7, 7), 180, -180);
    shackle.lineTo(11.5, 8);
  } else {
    shackle.moveTo(4.5, 4);
    shackle.arcTo(QRectF(4.5, 0.5, 7, 7), 180, -180);
    shackle.lineTo(11.5, 8);
  }
  p.setPen(QPen(QColor(80, 80, 80), 1.8));
  p.setBrush(Qt::NoBrush);
  p.drawPath(shackle);
  p.setPen(Qt::NoPen);
  p.setBrush(body);
  p.drawRoundedRect(QRectF(2.5, 7.5, 11, 8), 1.5, 1.5);
  p.setBrush(Qt::white);
  p.drawEllipse(QPointF(8, 11.2), 1.3, 1.3);
  return QIcon(pixmap);
}

VUNQtLockButton::VUNQtLockButton(QWidget* parent) : QToolButton(parent) {
  setCheckable(true);
  setAutoRaise(true);
  setToolButtonStyle(Qt::ToolButtonIconOnly);
  setIconSize(QSize(16, 16));
  SetLocked(false);
}

void VUNQtLockButton::SetLocked(bool locked) {
  locked_ = locked;
  setChecked(locked);
  setIcon(VUNQtLockIcon(locked));
  setText(locked ? "Locked" : "Unlocked");
  setAccessibleName(text());
}

// --- window -----------------------------------------------------------------------------

VUNQtWindow::VUNQtWindow(QWidget* parent) : QDialog(parent) {}

void VUNQtWindow::closeEvent(QCloseEvent* event) {
  if (onClose) onClose();
  // Not QDialog's: it would reject, which is Cancel, not closing.
  QWidget::closeEvent(event);
}

void VUNQtWindow::reject() {
  if (onEscape)
    onEscape();
  else
    QDialog::reject();
}

QWidget* VUNQtColumnDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                           const QModelIndex& index) const {
  if (!editableColumns.count(index.column())) return nullptr;
  return QStyledItemDelegate::createEditor(parent, option, index);
}

// --- 2D painting ------------------------------------------------------------------------

namespace {

// World to widget: the world area's centre on the target's centre, one scale for both axes,
// y upwards.
struct ViewTransform {
  double scale = 1;
  double worldX = 0, worldY = 0;
  double centerX = 0, centerY = 0;
  QPointF Map(float x, float y) const {
    return QPointF(centerX + (x - worldX) * scale, centerY - (y - worldY) * scale);
  }
};

// The points of the primitives that have some, for a viewer never reframed.
void AddBounds(const VUNGraphicPrimitive& primitive, double bounds[4]) {
  if (const auto* line = dynamic_cast<const VUN2DLineGP*>(&primitive)) {
    const std::vector<float>& p = line->GetPoints();
    for (std::size_t i = 0; i + 1 < p.size(); i += 2) {
      bounds[0] = std::min<double>(bounds[0], p[i]);
      bounds[1] = std::max<double>(bounds[1], p[i]);
      bounds[2] = std::min<double>(bounds[2], p[i + 1]);
      bounds[3] = std::max<double>(bounds[3], p[i + 1]);
    }
  }
}

ViewTransform Fit(VUN2DViewer& viewer, const QRectF& target) {
  const std::array<float, 4> reframe = viewer.GetReframe();
  double area[4] = {reframe[0], reframe[1], reframe[2], reframe[3]};
  if (!(area[1] > area[0] && area[3] > area[2])) {
    const double inf = std::numeric_limits<double>::infinity();
    double bounds[4] = {inf, -inf, inf, -inf};
    for (const VUN2DCustomRep* rep : viewer.GetReps())
      for (int i = 0; i < rep->GetGPSize(); ++i) AddBounds(*rep->GetGP(i), bounds);
    if (bounds[1] >= bounds[0] && bounds[3] >= bounds[2]) std::copy(bounds, bounds + 4, area);
    if (!(area[1] > area[0])) area[0] -= 1, area[1] += 1;
    if (!(area[3] > area[2])) area[2] -= 1, area[3] += 1;
  }
  ViewTransform t;
  t.scale = std::min(target.width() / (area[1] - area[0]), target.height() / (area[3] - area[2]));
  t.worldX = (area[0] + area[1]) / 2;
  t.worldY = (area[2] + area[3]) / 2;
  t.centerX = target.center().x();
  t.centerY = target.center().y();
  return t;
}

QColor ToColor(const std::array<float, 3>& rgb) {
  return QColor::fromRgbF(std::clamp(rgb[0], 0.0f, 1.0f), std::clamp(rgb[1], 0.0f, 1.0f),
                          std::clamp(rgb[2], 0.0f, 1.0f));
}

QColor PrimitiveColor(const VUNGraphicAttributeSet& attributes, VUN2DViewer& viewer) {
  if (attributes.HasColorRGBA()) {
    const std::array<int, 4>& c = attributes.GetColorRGBA();
    return QColor(std::clamp(c[0], 0, 255), std::clamp(c[1], 0, 255), std::clamp(c[2], 0, 255),
                  std::clamp(c[3], 0, 255));
  }
  const int index = attributes.GetColor();
  if (index >= 0 && index < VUNColorMap::kSize && viewer.GetVUNColormap())
    return ToColor(viewer.GetVUNColormap()->GetColor(index));
  return QColor::fromRgba(kVUNQtDefaultPrimitiveColor);
}

QColor StyleColor(const VUN2DDrawStyle& style) {
  if (!style.hasColor) return QColor::fromRgba(kVUNQtDefaultPrimitiveColor);
  const auto unit = [](float v) { return std::clamp(v, 0.0f, 1.0f); };
  return QColor::fromRgbF(unit(style.rgba[0]), unit(style.rgba[1]), unit(style.rgba[2]), unit(style.rgba[3]));
}

// A line primitive; its second option says how the points join: 0 separate segments (pairs
// of points), 1 an open polyline, 2 a closed outline. Other values draw the polyline.
void PaintLine(QPainter& painter, const VUN2DLineGP& line, const ViewTransform& t) {
  const std::vector<float>& p = line.GetPoints();
  QPolygonF points;
  points.reserve(static_cast<int>(p.size() / 2));
  for (std::size_t i = 0; i + 1 < p.size(); i += 2) points << t.Map(p[i], p[i + 1]);
  switch (line.GetSecondOption()) {
    case 0:
      for (int i = 0; i + 1 < points.size(); i += 2) painter.drawLine(points[i], points[i + 1]);
      break;
    case 2:
      painter.drawPolygon(points);
      break;
    default:
      painter.drawPolyline(points);
      break;
  }
}

// One case per primitive class.
void PaintPrimitive(QPainter& painter, const VUNGraphicPrimitive& primitive, const ViewTransform& t) {
  if (const auto* line = dynamic_cast<const VUN2DLineGP*>(&primitive)) PaintLine(painter, *line, t);
}

}  // namespace

void VUNQtPaint2DViewer(QPainter& painter, VUN2DViewer& viewer, const QRectF& target) {
  painter.save();
  const QColor background = ToColor(viewer.GetBackgroundColor());
  if (viewer.GetGraduatedBackground()) {
    QLinearGradient gradient(target.topLeft(), target.bottomLeft());
    gradient.setColorAt(0, background);
    gradient.setColorAt(1, background.darker(160));
    painter.fillRect(target, gradient);
  } else {
    painter.fillRect(target, background);
  }
  painter.setClipRect(target);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setBrush(Qt::NoBrush);
  const ViewTransform t = Fit(viewer, target);
  const VUNColorMap* colors = viewer.GetVUNColormap();
  auto paint = [&](const VUN2DCustomRep* rep) {
    for (int i = 0; i < rep->GetGPSize(); ++i) {
      // The representation's own settings (highlight, low-light, inherited colour and line
      // type) come first; without a colour map the primitive's attributes alone.
      const VUN2DDrawStyle style = colors ? rep->GetDrawStyle(i, *colors) : VUN2DDrawStyle{};
      QPen pen(colors ? StyleColor(style) : PrimitiveColor(rep->GetAttributes(i), viewer));
      pen.setWidthF(1.0);
      pen.setCosmetic(true);
      pen.setJoinStyle(Qt::MiterJoin);
      const QVector<qreal> dashes = VUNQtLineTypeDashes(style.lineType);
      if (!dashes.isEmpty()) pen.setDashPattern(dashes);
      painter.setPen(pen);
      PaintPrimitive(painter, *rep->GetGP(i), t);
    }
  };
  // Furtive representations are drawn over the others.
  for (const VUN2DCustomRep* rep : viewer.GetReps())
    if (!viewer.IsFurtive(rep)) paint(rep);
  for (const VUN2DCustomRep* rep : viewer.GetReps())
    if (viewer.IsFurtive(rep)) paint(rep);
  painter.restore();
}

QVector<qreal> VUNQtLineTypeDashes(unsigned int lineType) {
  // Dash and gap lengths in line widths; the kernel's types cycle through them.
  static const QVector<qreal> kPatterns[] = {
      {6, 3}, {2, 2}, {8, 3, 2, 3}, {12, 4}, {1, 2}, {8, 2, 1, 2, 1, 2}, {4, 4}, {10, 2, 2, 2, 2, 2},
  };
  if (lineType <= 1) return {};
  return kPatterns[(lineType - 2) % std::size(kPatterns)];
}

VUNQtViewerWidget::VUNQtViewerWidget(VUNViewer* viewer, QWidget* parent)
    : QWidget(parent), viewer_(viewer), life_(viewer->LifeToken()), seenDraws_(viewer->GetDrawCount()) {
  auto* viewer2D = dynamic_cast<VUN2DViewer*>(viewer);
  const int width = viewer2D && viewer2D->GetWidth() > 0 ? viewer2D->GetWidth() : 100;
  const int height = viewer2D && viewer2D->GetHeight() > 0 ? viewer2D->GetHeight() : 100;
  setFixedSize(width, height);
  // Draw requests that did not come through a change the presentation saw.
  auto* timer = new QTimer(this);
  connect(timer, &QTimer::timeout, this, [this] { CheckDraws(); });
  timer->start(100);
}

void VUNQtViewerWidget::CheckDraws() {
  if (life_.expired()) return;
  const int draws = viewer_->GetDrawCount();
  if (draws == seenDraws_) return;
  seenDraws_ = draws;
  update();
}

void VUNQtViewerWidget::paintEvent(QPaintEvent*) {
  ++paints_;
  QPainter painter(this);
  const QRectF area(rect());
  if (life_.expired()) {
    painter.fillRect(area, palette().window());
    return;
  }
  seenDraws_ = viewer_->GetDrawCount();
  if (auto* viewer2D = dynamic_cast<VUN2DViewer*>(viewer_)) {
    VUNQtPaint2DViewer(painter, *viewer2D, area);
  } else {
    painter.fillRect(area, ToColor(viewer_->GetNoShowBackgroundColor()));
  }
  painter.setPen(palette().color(QPalette::Mid));
  painter.drawRect(area.adjusted(0, 0, -1, -1));
}
