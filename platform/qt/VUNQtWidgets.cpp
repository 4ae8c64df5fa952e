/*
 * Paints 2D viewers with QPainter and supplies the Qt widgets that stand for the toolkit's spin
 * boxes, lock buttons, windows and viewers. VUNQtPaint2DViewer derives one model-to-pixel
 * transform with Fit and passes it down to the painters of lines, texts, markers and arrows; mouse
 * input goes back through the same Fit, so a click lands on what is drawn there. A viewer widget
 * holds a plain pointer beside a life token, and the token has to be tested before the pointer is
 * used. Repainting is driven by the viewer's draw count, which CheckDraws compares with the last
 * one seen. Scrolling works by reframing the viewer at the same size around another height.
 */
#include "VUNQtWidgets.h"

#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QFont>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPointer>
#include <QPolygonF>
#include <QStyleOptionSpinBox>
#include <QTimer>
#include <QVector>
#include <QWheelEvent>
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <limits>
#include <vector>

#include "VUN2DCustomRep.h"
#include "VUN2DFixedArrowGP.h"
#include "VUN2DGeometricTextGP.h"
#include "VUN2DLineGP.h"
#include "VUN2DLineRep.h"
#include "VUN2DMarkerGP.h"
#include "VUN2DPolygonRep.h"
#include "VUN2DRectangleGP.h"
#include "VUN2DViewer.h"
#include "VUNColorMap.h"
#include "VUNDynamicGP.h"
#include "VUNFont.h"
#include "VUNGraphicAttributeSet.h"
#include "VUNGraphicPrimitive.h"
#include "VUNLinetypeDrawing.h"
#include "VUNLinetypeTable.h"
#include "VUNMsgCatalog.h"
#include "VUNRender.h"
#include "VUNViewer.h"
#include "VUNViewport.h"
#include "VUNVizDisplayContext.h"

// Turns justification bits into a cell placement: 0x4 is left, 0x8 right, 0x10 top, 0x20 bottom
// and 0x40 grow. Opposite bits together mean filling, which Qt expresses by no alignment flag on
// that axis; for example 0x4 and 0x8 give no horizontal flag unless the width is fixed, when the
// widget goes to the left.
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
  // With both bits no vertical flag is set, so the widget takes the full height of its cell. Top
  // alone counts only for a cell of several rows; in a single row the widget is centred.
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
  // The search starts at the percent sign, so a dot in the text before it is not taken for the
  // precision. "%.3f" gives 3 and "%g" gives 6.
  const std::size_t dot = format.find('.', percent == std::string::npos ? 0 : percent);
  if (percent == std::string::npos || dot == std::string::npos) return 6;
  int decimals = 0;
  for (std::size_t i = dot + 1; i < format.size() && std::isdigit(static_cast<unsigned char>(format[i])); ++i)
    decimals = decimals * 10 + (format[i] - '0');
  // A larger precision is cut, so "%.15f" gives 12.
  return std::min(decimals, 12);
}

// The whole trimmed text as a number.
bool ParseNumber(const QString& text, double& value) {
  const std::string s = text.trimmed().toStdString();
  if (s.empty()) return false;
  char* end = nullptr;
  value = std::strtod(s.c_str(), &end);
  // The parse must end at the end of the text, so "12abc" is refused; "inf", "nan" and numbers too
  // large for a double are refused as not finite.
  return end == s.c_str() + s.size() && std::isfinite(value);
}
}  // namespace

VUNQtSpinBox::VUNQtSpinBox(QWidget* parent) : QDoubleSpinBox(parent) {
  // The value goes to the toolkit when the user is done typing, not at every key.
  setKeyboardTracking(false);
  // The C locale writes the decimal point as '.', the character validate lets through.
  setLocale(QLocale::c());
}

// The format must hold a single conversion, and one for a double, since textFromValue hands it to
// snprintf with one double. An empty format stands for "%g".
void VUNQtSpinBox::SetFormat(const std::string& format) {
  format_ = format.empty() ? "%g" : format;
  // The base class rounds its value to this many decimals, so the precision has to follow the
  // format or the box would hold a coarser value than it shows.
  setDecimals(FormatDecimals(format_));
  updateGeometry();
}

void VUNQtSpinBox::SetVisibleCharacters(int count) {
  // 0 means no wish for a width: Hint then returns the natural size.
  characters_ = std::max(count, 0);
  updateGeometry();
}

QString VUNQtSpinBox::textFromValue(double value) const {
  // snprintf cuts a longer text at 127 characters and still terminates it.
  char buffer[128];
  std::snprintf(buffer, sizeof buffer, format_.c_str(), value);
  // A format with a field width, such as "%8.2f", pads with blanks, which are removed here.
  return QString::fromUtf8(buffer).trimmed();
}

// A text that is no number gives back the current value, so leaving the field with half a number
// in it does not set it to 0.
double VUNQtSpinBox::valueFromText(const QString& text) const {
  double value = 0;
  return ParseNumber(text, value) ? value : this->value();
}

// Acceptable means the whole text is a number. A text such as "-", "1e" or an empty one is
// Intermediate: typing may go on, but it is not yet a value. Any other character is refused as it
// is typed.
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
  // The base class does not step here: the count, negative for down, goes to onStep, and the
  // number shown changes only when someone sets a new value. Without onStep the arrows do no more
  // than commit the typed text.
  if (onStep) onStep(steps);
}

// Replaces the width of a size hint by the one that the wanted number of characters needs and
// keeps the height. The style adds the room for the frame and the arrows around the text.
QSize VUNQtSpinBox::Hint(QSize natural) const {
  if (characters_ <= 0) return natural;
  QStyleOptionSpinBox option;
  initStyleOption(&option);
  const QFontMetrics metrics(font());
  // Measured on zeros, since the field shows numbers: 8 characters take the width of "00000000"
  // and 6 pixels more.
  const int text = metrics.horizontalAdvance(QString(characters_, QLatin1Char('0'))) + 6;
  const QSize size =
      style()->sizeFromContents(QStyle::CT_SpinBox, &option, QSize(text, natural.height()), this);
  return QSize(size.width(), natural.height());
}

QSize VUNQtSpinBox::sizeHint() const {
  return Hint(QDoubleSpinBox::sizeHint());
}

// The minimum takes the same character count as the preferred size, so a layout does not squeeze
// the field below it.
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
    // The arc starts at its left end, 180 degrees, and sweeps clockwise over the top to the right
    // end at (11.5, 5), from where the right leg goes down.
    shackle.arcTo(QRectF(4.5, 1.5, 7, 7), 180, -180);
    shackle.lineTo(11.5, 8);
  } else {
    shackle.moveTo(4.5, 4);
    // Same arc one pixel higher: the left leg ends at y = 4, clear of the body, whose top is at
    // 7.5, while the right leg still reaches down to 8.
    shackle.arcTo(QRectF(4.5, 0.5, 7, 7), 180, -180);
    shackle.lineTo(11.5, 8);
  }
  p.setPen(QPen(QColor(80, 80, 80), 1.8));
  p.setBrush(Qt::NoBrush);
  p.drawPath(shackle);
  p.setPen(Qt::NoPen);
  p.setBrush(body);
  // Drawn after the shackle, so that the body covers the leg ends that reach below its top edge.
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
  // Gives the button its icon, text and accessible name before anyone sets a state.
  SetLocked(false);
}

// Keeps the stored state, the checked look, the icon and the text together; setting one of them
// elsewhere would let them drift apart. A click toggles a checkable button by itself, and
// setChecked brings it back to the given state. It emits toggled on a change, but not clicked.
void VUNQtLockButton::SetLocked(bool locked) {
  locked_ = locked;
  setChecked(locked);
  setIcon(VUNQtLockIcon(locked));
  setText(QString::fromStdString(VUNMsgCatalog::BuildMessage("VUNDlgLock", locked ? "Locked" : "Unlocked",
                                                             nullptr, 0, locked ? "Locked" : "Unlocked")
                                     .str()));
  // The button shows only its icon, so the text reaches the user through assistive tools.
  setAccessibleName(text());
}

// --- window -----------------------------------------------------------------------------

VUNQtWindow::VUNQtWindow(QWidget* parent) : QDialog(parent) {}

// mayClose is asked first and gets the very action that would run; when it returns false the event
// is ignored and the window stays open with onClose not called. A window without onClose closes
// unasked.
void VUNQtWindow::closeEvent(QCloseEvent* event) {
  if (onClose && mayClose && !mayClose(onClose)) {
    event->ignore();
    return;
  }
  if (onClose) onClose();
  // Not QDialog's: it would reject, which is Cancel, not closing.
  QWidget::closeEvent(event);
}

// QDialog calls this for the Escape key. With onEscape set, the dialog does not hide itself: what
// happens is up to that action, once mayClose has agreed. Without it, the usual reject closes the
// dialog.
void VUNQtWindow::reject() {
  if (onEscape && mayClose && !mayClose(onEscape)) return;
  if (onEscape)
    onEscape();
  else
    QDialog::reject();
}

QWidget* VUNQtColumnDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                           const QModelIndex& index) const {
  // A null editor tells the view that the cell cannot be edited, which leaves the columns outside
  // the set read-only.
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
  // The y term is subtracted because widget pixels count downwards. With scale 2, worldX 10 and
  // centerX 50, x = 13 maps to 56; with worldY 0 and centerY 40, y = 5 maps to 30.
  QPointF Map(float x, float y) const {
    return QPointF(centerX + (x - worldX) * scale, centerY - (y - worldY) * scale);
  }
};

// The points of the primitives that have some, for a viewer never reframed.
void AddBounds(const VUNGraphicPrimitive& primitive, double bounds[4]) {
  // Only line primitives widen the box, held as lowest x, highest x, lowest y, highest y; other
  // classes leave it as it is.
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

// Chooses the model area to show and centres it in the target. A reframed area with a positive
// width and height wins; otherwise the box of the line primitives is taken. Painting and
// VUNQt2DViewerModelPoint both rely on it giving the same result for the same viewer and target.
ViewTransform Fit(VUN2DViewer& viewer, const QRectF& target) {
  const std::array<float, 4> reframe = viewer.GetReframe();
  double area[4] = {reframe[0], reframe[1], reframe[2], reframe[3]};
  if (!(area[1] > area[0] && area[3] > area[2])) {
    const double inf = std::numeric_limits<double>::infinity();
    // The box starts inside out, so the first point sets all four sides. If no point is found it
    // stays so, the test below fails and the reframe values are kept.
    double bounds[4] = {inf, -inf, inf, -inf};
    for (const VUN2DCustomRep* rep : viewer.GetReps())
      for (int i = 0; i < rep->GetGPSize(); ++i) AddBounds(*rep->GetGP(i), bounds);
    if (bounds[1] >= bounds[0] && bounds[3] >= bounds[2]) std::copy(bounds, bounds + 4, area);
    // A flat area is widened by 1 on both sides, so that the scale below does not divide by zero:
    // a horizontal line at y = 5 gets the range 4 to 6.
    if (!(area[1] > area[0])) area[0] -= 1, area[1] += 1;
    if (!(area[3] > area[2])) area[2] -= 1, area[3] += 1;
  }
  ViewTransform t;
  // The smaller scale lets the whole area fit. An area of 10 by 10 in a target of 200 by 100 gets
  // min(20, 10) = 10, with 50 pixels left free on either side.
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

// An explicit RGBA colour comes before the colour-map index; an index outside the map, or a viewer
// without a map, gives the default colour.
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

// Keeps the alpha of the style, whereas ToColor gives opaque colours.
QColor StyleColor(const VUN2DDrawStyle& style) {
  if (!style.hasColor) return QColor::fromRgba(kVUNQtDefaultPrimitiveColor);
  const auto unit = [](float v) { return std::clamp(v, 0.0f, 1.0f); };
  return QColor::fromRgbF(unit(style.rgba[0]), unit(style.rgba[1]), unit(style.rgba[2]), unit(style.rgba[3]));
}

// Millimetres of the screen per pixel, at 96 pixels per inch, as the kernel counts them.
constexpr double kMMPerPixel = 25.4 / 96.0;

// What one primitive is drawn with: the pen (colour, width) and the line type the kernel
// would ink its lines with, with the font of the glyph line types.
struct Ink {
  QPen pen;
  VUNLinetypeDefinition lineType;
  // While this is true the line type is not looked at.
  bool solid = true;
  // Set by ChooseLineType for line types of kind 2 only.
  const VUNFont* font = nullptr;
  // The inverse of the transform's scale, by which sizes on the screen become model lengths.
  double modelPerPixel = 1;
};

// The line type `index` as the viewer's display context holds it, else as the kernel's
// table does; 0 and indices outside the table are solid.
void ChooseLineType(Ink& ink, unsigned int index, const VUN2DViewer& viewer) {
  if (index < 1 || index > static_cast<unsigned int>(VUNLinetypeDefinition::kCount)) return;
  const int k = static_cast<int>(index);
  const VUNVizDisplayContext* context = viewer.GetDisplayContext();
  ink.lineType = context ? context->GetDefinition(k) : VUNGetLinetypeDefinition(k);
  // A pattern with all 16 bits set has no gaps, so it counts as solid and takes the simpler path
  // in StrokePolyline.
  ink.solid = !(ink.lineType.kind == 2 || (ink.lineType.kind == 1 && ink.lineType.pattern != 0xFFFF));
  if (ink.lineType.kind == 2) {
    VUNString name, folder;
    if (context) context->GetLineTypeFontName(name, folder);
    // The font named by the display context comes first; without a context, or with an empty name,
    // the current line type font shared by all contexts is used.
    const std::string font =
        context && !name.str().empty() ? name.str() : VUNVizDisplayContext::currentLineTypeFont.str();
    ink.font = VUNFont::sGetFont(font.c_str(), 0);
  }
}

// Draws one polyline of model points with the ink's line type: solid lines as one path (a
// closed one as a polygon), dash patterns and glyphs as the pieces the kernel inks.
void StrokePolyline(QPainter& painter, const std::vector<float>& p, bool closed, const Ink& ink,
                    const ViewTransform& t) {
  // The points are x, y pairs; a left-over single number is dropped by the division.
  const int count = static_cast<int>(p.size() / 2);
  if (count < 1) return;
  if (ink.solid) {
    QPolygonF points;
    points.reserve(count);
    for (int i = 0; i < count; ++i) points << t.Map(p[2 * i], p[2 * i + 1]);
    // drawPolygon also fills with the painter's brush, so the outline stays hollow only while the
    // brush is NoBrush, as VUNQtPaint2DViewer sets it.
    if (closed)
      painter.drawPolygon(points);
    else
      painter.drawPolyline(points);
    return;
  }
  std::vector<float> path(p.begin(), p.begin() + 2 * count);
  // The line type drawing takes an open path, so a closed one repeats its first point: a triangle
  // goes in as 4 points and its last side is dashed like the others.
  if (closed && count > 1) path.insert(path.end(), {p[0], p[1]});
  for (const VUNPolyline2D& piece :
       VUNDrawWithLinetype(ink.lineType, path.data(), static_cast<int>(path.size() / 2),
                           static_cast<float>(ink.modelPerPixel), ink.font)) {
    QPolygonF points;
    points.reserve(static_cast<int>(piece.size()));
    for (const VUNMathPoint2Df& q : piece) points << t.Map(q.x, q.y);
    // A polyline of one point draws nothing, so a piece that is a dot is drawn as a point.
    if (points.size() == 1)
      painter.drawPoint(points[0]);
    else
      painter.drawPolyline(points);
  }
}

// A line primitive; its second option says how the points join: 0 separate segments (pairs
// of points), 1 an open polyline, 2 a closed outline. Other values draw the polyline.
void PaintLine(QPainter& painter, const VUN2DLineGP& line, const Ink& ink, const ViewTransform& t) {
  const std::vector<float>& p = line.GetPoints();
  switch (line.GetSecondOption()) {
    case 0:
      // Four numbers make one segment, and an incomplete last one is skipped. Each segment is
      // stroked by itself, so its line type starts afresh.
      for (std::size_t i = 0; i + 3 < p.size(); i += 4)
        StrokePolyline(painter,
                       std::vector<float>(p.begin() + static_cast<std::ptrdiff_t>(i),
                                          p.begin() + static_cast<std::ptrdiff_t>(i + 4)),
                       false, ink, t);
      break;
    case 2:
      StrokePolyline(painter, p, true, ink, t);
      break;
    default:
      StrokePolyline(painter, p, false, ink, t);
      break;
  }
}

// A marker symbol of about 7 pixels centred on `at`: 1 a dot, 2 a plus, 3 an asterisk, 4 a
// circle, 5 a cross, 6 a square, 7 a triangle, 8 a filled square; others a cross.
void PaintSymbol(QPainter& painter, const QPointF& at, int symbol) {
  const double r = 3.5;
  // Half-axes of the symbol in pixels: right, down and the two diagonals. As y counts downwards,
  // subtracting dy goes up.
  const QPointF dx(r, 0), dy(0, r), d1(r, r), d2(r, -r);
  switch (symbol) {
    case 1:
      painter.drawEllipse(at, 1.0, 1.0);
      break;
    case 2:
      painter.drawLine(at - dx, at + dx);
      painter.drawLine(at - dy, at + dy);
      break;
    case 3:
      painter.drawLine(at - dx, at + dx);
      painter.drawLine(at - dy, at + dy);
      // The diagonals are shortened to about the length of the upright arms: 3.5 * 1.41 * 0.75 is
      // about 3.7, against 3.5.
      painter.drawLine(at - d1 * 0.75, at + d1 * 0.75);
      painter.drawLine(at - d2 * 0.75, at + d2 * 0.75);
      break;
    case 4:
      painter.drawEllipse(at, r, r);
      break;
    case 6:
      painter.drawRect(QRectF(at - d1, at + d1));
      break;
    case 7:
      painter.drawPolygon(QPolygonF{at - dy, at + d1, at + QPointF(-r, r)});
      break;
    case 8:
      // The brush is NoBrush while painting, so the pen's colour is given to the fill. The side is
      // 2 * 3.5 * 0.7 = 4.9 pixels.
      painter.fillRect(QRectF(at - d1 * 0.7, at + d1 * 0.7), painter.pen().color());
      break;
    default:
      painter.drawLine(at - d1, at + d1);
      painter.drawLine(at - d2, at + d2);
      break;
  }
}

// A text in the kernel's fixed-width font: each character in a cell kFixedAdvance of the
// height wide, the base line at `baseline`, `height` pixels high.
void PaintFixedText(QPainter& painter, const QPointF& baseline, const std::string& text, double height,
                    double advance) {
  // Texts of half a pixel or less are skipped; written this way round, the test also refuses a
  // height that is not a number.
  if (text.empty() || !(height > 0.5)) return;
  QFont font("Monospace");
  font.setStyleHint(QFont::TypeWriter);
  // Capitals and digits fill the text's height.
  font.setPixelSize(std::max(1, static_cast<int>(std::lround(height / 0.73))));
  painter.setFont(font);
  const QFontMetricsF metrics(font);
  for (std::size_t i = 0; i < text.size(); ++i) {
    const QString c = QString::fromLatin1(&text[i], 1);
    // Centres the glyph in its cell, so the columns keep the given advance whatever font the
    // system picks: a glyph 5 wide in a cell of 6 moves right by 0.5.
    const double x =
        baseline.x() + advance * static_cast<double>(i) + (advance - metrics.horizontalAdvance(c)) / 2;
    painter.drawText(QPointF(x, baseline.y()), c);
  }
}

// A text with a font is drawn from its strokes, which are model points. One without is placed in
// equal cells, its whole width shared among its characters: a width of 40 at scale 2 with 8
// characters gives 10 pixels each.
void PaintText(QPainter& painter, const VUN2DGeometricTextGP& text, const Ink& ink, const ViewTransform& t) {
  if (text.GetFont()) {
    // A stroke font: the glyphs' strokes, solid.
    Ink solid = ink;
    solid.solid = true;
    for (const std::vector<VUNMathPoint2Df>& stroke : text.GetStrokes()) {
      std::vector<float> p;
      p.reserve(2 * stroke.size());
      for (const VUNMathPoint2Df& q : stroke) p.insert(p.end(), {q.x, q.y});
      // A stroke of one point is doubled, as a polyline needs two points to leave a mark.
      if (p.size() == 2) p.insert(p.end(), {p[0], p[1]});
      StrokePolyline(painter, p, false, solid, t);
    }
    return;
  }
  VUNMathPoint2Df at;
  float width = 0, height = 0;
  text.Get(&at, &width, &height);
  PaintFixedText(painter, t.Map(at.x, at.y), text.GetText(), height * t.scale,
                 text.GetText().empty() ? 0 : width * t.scale / static_cast<double>(text.GetText().size()));
}

// An arrow of a fixed size on the screen, its head two strokes back from the tip, its text
// just beyond the tip.
void PaintArrow(QPainter& painter, const VUN2DFixedArrowGP& arrow, const ViewTransform& t) {
  const VUNMathPoint2Df& d = arrow.GetDirection();
  const double norm = std::hypot(d.x, d.y);
  // A zero direction cannot be normalised, so nothing is drawn, not even the text.
  if (!(norm > 0)) return;
  // Screen direction: y downwards.
  const double ux = d.x / norm, uy = -d.y / norm;
  const QPointF origin = t.Map(arrow.GetOrigin().x, arrow.GetOrigin().y);
  // The lengths are divided by millimetres per pixel and not multiplied by the scale, so zooming
  // leaves the arrow's size alone: 10 mm gives about 37.8 pixels.
  const double length = arrow.GetLength() / kMMPerPixel;
  const double head = arrow.GetHeadLength() / kMMPerPixel;
  // Half the width of the head. The floor of 0.05 keeps the head from closing to a line; a head of
  // 10 pixels with a ratio of 0.5 gives 7.5.
  const double half = head * std::max(0.05f, arrow.GetHeadRatio()) * 1.5;
  const QPointF tip = origin + QPointF(ux, uy) * length;
  const QPointF back = tip - QPointF(ux, uy) * head;
  // The direction turned by a quarter, so the two strokes of the head end at equal distances on
  // either side of the shaft.
  const QPointF side(-uy * half, ux * half);
  painter.drawLine(origin, tip);
  painter.drawLine(tip, back + side);
  painter.drawLine(tip, back - side);
  if (arrow.GetText().empty()) return;
  const double height = 9;
  const double advance = height * VUN2DGeometricTextGP::kFixedAdvance;
  const double width = advance * static_cast<double>(arrow.GetText().size());
  // Beyond the tip along the arrow, centred on its line.
  QPointF centre = tip + QPointF(ux * (width / 2 + 3), uy * (height / 2 + 3));
  // Kept inside the viewer: an axis along its edge keeps its name readable.
  const QRectF area = painter.clipBoundingRect();
  // The clip is the one VUNQtPaint2DViewer sets to its target; with a painter that has none the
  // text stays where the arrow puts it.
  if (!area.isEmpty()) {
    centre.setX(std::clamp(centre.x(), area.left() + width / 2 + 1,
                           std::max(area.left(), area.right() - width / 2 - 1)));
    centre.setY(std::clamp(centre.y(), area.top() + height / 2 + 1,
                           std::max(area.top(), area.bottom() - height / 2 - 1)));
  }
  // PaintFixedText wants the left end of the base line, which is half the width left of the centre
  // and half the height below it.
  PaintFixedText(painter, centre + QPointF(-width / 2, height / 2), arrow.GetText(), height, advance);
}

// One case per primitive class.
void PaintPrimitive(QPainter& painter, const VUNGraphicPrimitive& primitive, const Ink& ink,
                    const ViewTransform& t) {
  if (const auto* line = dynamic_cast<const VUN2DLineGP*>(&primitive)) {
    PaintLine(painter, *line, ink, t);
  } else if (const auto* text = dynamic_cast<const VUN2DGeometricTextGP*>(&primitive)) {
    PaintText(painter, *text, ink, t);
  } else if (const auto* marker = dynamic_cast<const VUN2DMarkerGP*>(&primitive)) {
    const std::vector<float>& p = marker->GetPoints();
    for (std::size_t i = 0; i + 1 < p.size(); i += 2)
      PaintSymbol(painter, t.Map(p[i], p[i + 1]), marker->GetSymbol());
  } else if (const auto* rect = dynamic_cast<const VUN2DRectangleGP*>(&primitive)) {
    // The flip of y can turn the corners round, so the rectangle is normalised to a positive width
    // and height before it is filled or drawn.
    const QRectF area = QRectF(t.Map(rect->GetCorner().x, rect->GetCorner().y),
                               t.Map(rect->GetOpposite().x, rect->GetOpposite().y))
                            .normalized();
    if (rect->GetFill())
      painter.fillRect(area, painter.pen().color());
    else
      painter.drawRect(area);
  } else if (const auto* arrow = dynamic_cast<const VUN2DFixedArrowGP*>(&primitive)) {
    PaintArrow(painter, *arrow, t);
  }
}

// Replays what a dynamic primitive draws into a render: its lines, texts and markers, in the
// colour-map entry of the attribute word's top byte when the word sets it.
void PaintDynamic(QPainter& painter, VUNDynamicGP& dynamic, const VUNColorMap* colors, const Ink& ink,
                  const ViewTransform& t) {
  // Model units per millimetre of the screen: 0.5 model units per pixel gives 0.5 / 0.2646, about
  // 1.89.
  VUNRender render(static_cast<float>(ink.modelPerPixel / kMMPerPixel));
  VUNViewport viewport(2);
  dynamic.Draw(render, 1, &viewport);
  QPen pen = ink.pen;
  Ink solid = ink;
  // Replayed lines are drawn solid, whatever line type the primitive's ink holds.
  solid.solid = true;
  for (const VUNRender::Call& call : render.GetCalls()) {
    switch (call.op) {
      case VUNRender::Op::Attribute:
        // The top byte of the word is the colour index, so 0x05000000 picks entry 5. The colour
        // holds for the calls that follow, until another attribute call changes it.
        if ((call.mask & 0xFF000000u) && colors)
          pen.setColor(ToColor(colors->GetColor(static_cast<int>(call.attribute >> 24))));
        break;
      case VUNRender::Op::Line:
        painter.setPen(pen);
        if (call.mode == VUNRender::kSegments) {
          for (std::size_t i = 0; i + 3 < call.points.size(); i += 4)
            painter.drawLine(t.Map(call.points[i], call.points[i + 1]),
                             t.Map(call.points[i + 2], call.points[i + 3]));
        } else {
          StrokePolyline(painter, call.points, call.mode == VUNRender::kLoop, solid, t);
        }
        break;
      case VUNRender::Op::Text:
        painter.setPen(pen);
        // A call with no full x, y pair has no place to go and is skipped.
        if (call.points.size() >= 2)
          PaintFixedText(painter, t.Map(call.points[0], call.points[1]), call.text, 9,
                         9 * VUN2DGeometricTextGP::kFixedAdvance);
        break;
      case VUNRender::Op::Marker:
        painter.setPen(pen);
        if (call.points.size() >= 2) PaintSymbol(painter, t.Map(call.points[0], call.points[1]), call.mode);
        break;
    }
  }
  painter.setPen(ink.pen);
}

}  // namespace

// Paints the background, then filled polygons, the custom representations with the furtive ones
// last, and at the end lines and outlines. The painter's state is saved and restored, so clip,
// brush and pen do not leak to the caller.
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
  // The helpers draw outlines, circles and squares that must stay hollow, so code that sets a
  // brush has to put this back.
  painter.setBrush(Qt::NoBrush);
  const ViewTransform t = Fit(viewer, target);
  const VUNColorMap* colors = viewer.GetVUNColormap();
  auto paint = [&](const VUN2DCustomRep* rep) {
    if (rep->GetGraphicAttributeSet().HasFlag(VUNGraphicAttributeSet::kHidden)) return;
    for (int i = 0; i < rep->GetGPSize(); ++i) {
      const VUNGraphicAttributeSet attributes = rep->GetAttributes(i);
      // The flag is tested twice: on the representation, which hides all it holds, and here for a
      // single primitive.
      if (attributes.HasFlag(VUNGraphicAttributeSet::kHidden)) continue;
      // The representation's own settings (highlight, low-light, inherited colour and line
      // type) come first; without a colour map the primitive's attributes alone.
      const VUN2DDrawStyle style = colors ? rep->GetDrawStyle(i, *colors) : VUN2DDrawStyle{};
      Ink ink;
      // A scale of 0, from a target without width or height, would divide by zero, so 1 stands in.
      ink.modelPerPixel = t.scale > 0 ? 1 / t.scale : 1;
      ink.pen = QPen(colors ? StyleColor(style) : PrimitiveColor(attributes, viewer));
      ink.pen.setWidthF(std::clamp(attributes.GetThickness(), 1, 8));
      // A cosmetic pen keeps its width in pixels under any transform of the painter.
      ink.pen.setCosmetic(true);
      ink.pen.setJoinStyle(Qt::MiterJoin);
      const bool inherits = rep->GetInheritanceMode() & VUN2DCustomRep::kInheritLineType;
      ChooseLineType(ink, inherits ? style.lineType : static_cast<unsigned int>(attributes.GetLineType()),
                     viewer);
      painter.setPen(ink.pen);
      VUNGraphicPrimitive* gp = rep->GetGP(i);
      if (auto* dynamic = dynamic_cast<VUNDynamicGP*>(gp))
        PaintDynamic(painter, *dynamic, colors, ink, t);
      else
        PaintPrimitive(painter, *gp, ink, t);
    }
  };
  // Line and polygon representations: one colour and line type each. Filled polygons (the
  // highlights of rows) go under the primitives, lines and outlines over them.
  auto paintOther = [&](const VUN2DRep* rep, bool filled) {
    const VUNGraphicAttributeSet& attributes = rep->GetGraphicAttributeSet();
    if (attributes.HasFlag(VUNGraphicAttributeSet::kHidden)) return;
    const auto* polygon = dynamic_cast<const VUN2DPolygonRep*>(rep);
    const auto* line = dynamic_cast<const VUN2DLineRep*>(rep);
    if (!polygon && !line) return;
    // This test puts a representation into exactly one of the two passes: a filled polygon into
    // the first, a line or an unfilled polygon into the second.
    if ((polygon && polygon->GetFill()) != filled) return;
    Ink ink;
    ink.modelPerPixel = t.scale > 0 ? 1 / t.scale : 1;
    ink.pen = QPen(PrimitiveColor(attributes, viewer));
    ink.pen.setWidthF(std::clamp(attributes.GetThickness(), 1, 8));
    ink.pen.setCosmetic(true);
    // A negative line type becomes 0, which is solid.
    ChooseLineType(ink, static_cast<unsigned int>(std::max(0, rep->GetLineType())), viewer);
    painter.setPen(ink.pen);
    const std::vector<float>& p = polygon ? polygon->GetPoints() : line->GetPoints();
    if (filled) {
      QPolygonF points;
      for (std::size_t i = 0; i + 1 < p.size(); i += 2) points << t.Map(p[i], p[i + 1]);
      painter.setBrush(ink.pen.color());
      painter.drawPolygon(points);
      // Back to no brush, or the closed shapes drawn next would be filled.
      painter.setBrush(Qt::NoBrush);
    } else {
      // Only a polygon is closed; a line representation stays open.
      StrokePolyline(painter, p, polygon != nullptr, ink, t);
    }
  };
  for (const VUN2DRep* rep : viewer.GetOtherReps()) paintOther(rep, true);
  // Furtive representations are drawn over the others.
  for (const VUN2DCustomRep* rep : viewer.GetReps())
    if (!viewer.IsFurtive(rep)) paint(rep);
  for (const VUN2DCustomRep* rep : viewer.GetReps())
    if (viewer.IsFurtive(rep)) paint(rep);
  for (const VUN2DRep* rep : viewer.GetOtherReps()) paintOther(rep, false);
  painter.restore();
}

QVector<qreal> VUNQtLineTypeDashes(unsigned int lineType) {
  if (lineType < 1 || lineType > static_cast<unsigned int>(VUNLinetypeDefinition::kCount)) return {};
  const VUNLinetypeDefinition d = VUNGetLinetypeDefinition(static_cast<int>(lineType));
  // A solid or glyph line type gives no dashes. The zero pattern must leave here too, since the
  // search below for the first inked cell would not end without a set bit.
  if (d.kind != 1 || d.pattern == 0xFFFF || d.pattern == 0) return {};
  // The 16 cells as runs of `ratio` line widths, turned to start with an inked run as a
  // QPen pattern does (its phase is lost, its look kept).
  int first = 0;
  while (!((d.pattern >> first) & 1u)) ++first;
  QVector<qreal> runs;
  bool on = true;
  int length = 0;
  for (int n = 0; n < 16; ++n) {
    // Reads the cells from the lowest bit up, beginning at the first inked one and wrapping round.
    // 0xFF00 starts at cell 8 and gives 8 on, 8 off, the same as 0x00FF.
    const bool bit = (d.pattern >> ((first + n) % 16)) & 1u;
    if (bit != on) {
      runs << static_cast<qreal>(length * std::max<int>(1, d.ratio));
      on = bit;
      length = 0;
    }
    ++length;
  }
  runs << static_cast<qreal>(length * std::max<int>(1, d.ratio));
  // QPen wants dashes and gaps in pairs, so a pattern ending in ink gets a gap of 0: 0x8001 with
  // ratio 1 gives 1, 14, 1, 0.
  if (runs.size() % 2) runs << 0;
  return runs;
}

// Takes the life token while the viewer is known to exist, and its present draw count, so only
// later draws count as new. A viewer without a size of its own, or one that is not 2D, gets 100
// pixels.
VUNQtViewerWidget::VUNQtViewerWidget(VUNViewer* viewer, QWidget* parent)
    : QWidget(parent), viewer_(viewer), life_(viewer->LifeToken()), seenDraws_(viewer->GetDrawCount()) {
  auto* viewer2D = dynamic_cast<VUN2DViewer*>(viewer);
  const int width = viewer2D && viewer2D->GetWidth() > 0 ? viewer2D->GetWidth() : 100;
  const int height = viewer2D && viewer2D->GetHeight() > 0 ? viewer2D->GetHeight() : 100;
  setFixedSize(width, height);
  // Moves without a button go to the viewer too (its indicator follows the mouse).
  if (viewer2D) setMouseTracking(true);
  // Draw requests that did not come through a change the presentation saw.
  auto* timer = new QTimer(this);
  // A tick costs only a comparison while nothing was drawn. The timer is a child of the widget, so
  // it ends with it.
  connect(timer, &QTimer::timeout, this, [this] { CheckDraws(); });
  timer->start(100);
}

namespace {
// What a 2D viewer scrolls over: the union of its representations' boxes and its reframed
// area, and the height it shows (more than the reframed height when the viewer is taller than
// the area's aspect).
struct ScrollExtent {
  // Model heights, where top is the larger number.
  float top = 0, bottom = 0, visible = 0;
};
bool Extent(VUN2DViewer& viewer, ScrollExtent& e) {
  const std::array<float, 4> r = viewer.GetReframe();
  const float h = r[3] - r[2];
  // A viewer not yet reframed to a positive height has nothing to scroll, and the callers then
  // report no movement.
  if (!(h > 0)) return false;
  e.top = r[3];
  e.bottom = r[2];
  for (const VUN2DCustomRep* rep : viewer.GetReps()) {
    const VUNMathBox2D& box = rep->GetBoundingElement();
    // A box without height says nothing about the scene and is left out.
    if (box.ymax <= box.ymin) continue;
    e.top = std::max(e.top, box.ymax);
    e.bottom = std::min(e.bottom, box.ymin);
  }
  // With a reframed height of 10, 0.1 model units per pixel and 200 pixels, the viewer shows 20
  // units.
  e.visible = std::max(h, viewer.GetModelPerPixel() * static_cast<float>(viewer.GetHeight()));
  return true;
}

// Reframes on the same width and height centred at height `centre`, kept within the scene.
bool ScrollCentreTo(VUN2DViewer& viewer, const ScrollExtent& e, float centre) {
  const std::array<float, 4> r = viewer.GetReframe();
  const float h = r[3] - r[2];
  const float lowest = e.bottom + e.visible / 2, highest = e.top - e.visible / 2;
  // The centre stays half a view away from both ends: a scene from 0 to 100 with 20 visible allows
  // 10 to 90. When the scene is smaller than the view the limits cross, and the present centre is
  // kept.
  const float clamped = lowest > highest ? (r[2] + r[3]) / 2 : std::clamp(centre, lowest, highest);
  if (clamped == (r[2] + r[3]) / 2) return false;
  // Uses the reframed height and not the visible one, so the scale does not change with scrolling.
  viewer.ReframeOn(r[0], r[1], clamped - h / 2, clamped + h / 2);
  viewer.Draw();
  return true;
}
}  // namespace

// Gives the scene's height, the shown height and the offset from the top, all in pixels. A scene
// from 0 to 100 with 20 visible at 0.1 per pixel gives 1000 and 200; centred at 50 its top edge is
// at 60, so the offset is 400.
VUNQt2DViewerScroll VUNQt2DViewerScrollState(VUN2DViewer& viewer) {
  ScrollExtent e;
  const float perPixel = viewer.GetModelPerPixel();
  if (!Extent(viewer, e) || !(perPixel > 0)) return {};
  const std::array<float, 4> r = viewer.GetReframe();
  const float shownTop = (r[2] + r[3]) / 2 + e.visible / 2;
  return {static_cast<int>(std::lround((e.top - e.bottom) / perPixel)),
          static_cast<int>(std::lround(e.visible / perPixel)),
          static_cast<int>(std::lround(std::max(0.0f, e.top - shownTop) / perPixel))};
}

// The inverse of the offset above: 400 at 0.1 per pixel gives the centre 100 - 40 - 10 = 50.
bool VUNQtScroll2DViewerTo(VUN2DViewer& viewer, int offset) {
  ScrollExtent e;
  const float perPixel = viewer.GetModelPerPixel();
  if (!Extent(viewer, e) || !(perPixel > 0)) return false;
  return ScrollCentreTo(viewer, e, e.top - static_cast<float>(offset) * perPixel - e.visible / 2);
}

bool VUNQtScroll2DViewer(VUN2DViewer& viewer, int steps) {
  ScrollExtent e;
  if (steps == 0 || !Extent(viewer, e)) return false;
  const std::array<float, 4> r = viewer.GetReframe();
  // Positive steps go down the scene, which is towards smaller y.
  return ScrollCentreTo(viewer, e, (r[2] + r[3]) / 2 - static_cast<float>(steps) * (r[3] - r[2]) / 6);
}

void VUNQtViewerWidget::wheelEvent(QWheelEvent* event) {
  auto* viewer2D = life_.expired() ? nullptr : dynamic_cast<VUN2DViewer*>(viewer_);
  // One notch (120) moves a sixth of the view; down on the wheel shows the rows below.
  wheelRest_ += event->angleDelta().y();
  // Touchpads send parts of a notch, so the remainder is kept. Three events of -50 add up to -150,
  // which gives one step down and leaves -30.
  const int steps = -wheelRest_ / 120;
  wheelRest_ += steps * 120;
  if (viewer2D && steps != 0 && VUNQtScroll2DViewer(*viewer2D, steps)) {
    update();
    if (onViewChanged) onViewChanged();
  }
  // Accepted even at the end of the scene, so the wheel does not pass on to a scrolling parent.
  event->accept();
}

// Undoes ViewTransform::Map for the same target: with scale 2, centerX 50 and worldX 10, pixel 56
// gives x = 13. Without a positive scale it returns the centre of the area.
QPointF VUNQt2DViewerModelPoint(VUN2DViewer& viewer, const QRectF& target, const QPointF& pixel) {
  const ViewTransform t = Fit(viewer, target);
  if (!(t.scale > 0)) return {t.worldX, t.worldY};
  return {t.worldX + (pixel.x() - t.centerX) / t.scale, t.worldY - (pixel.y() - t.centerY) / t.scale};
}

bool VUNQtPlay2DViewerMouse(VUN2DViewer& viewer, VUNQtMouseInput input, float x, float y) {
  switch (input) {
    case VUNQtMouseInput::kMove:
      return viewer.UserMouseMove(x, y);
    case VUNQtMouseInput::kClick:
      return viewer.UserMouseClick(x, y);
    case VUNQtMouseInput::kDoubleClick:
      return viewer.UserMouseDoubleClick(x, y);
    case VUNQtMouseInput::kContext:
      return viewer.UserMouseContext(x, y);
  }
  return false;
}

// Turns a pixel into a model point and sends the input through inputRunner, or straight to the
// viewer when there is none.
void VUNQtViewerWidget::Play(VUNQtMouseInput input, const QPointF& pixel) {
  auto* viewer2D = life_.expired() ? nullptr : dynamic_cast<VUN2DViewer*>(viewer_);
  if (!viewer2D) return;
  const QPointF model = VUNQt2DViewerModelPoint(*viewer2D, QRectF(rect()), pixel);
  const auto x = static_cast<float>(model.x()), y = static_cast<float>(model.y());
  const std::weak_ptr<const void> life = life_;
  // The runner may keep this for later, so it captures the point and the life token and not the
  // widget; the token is tested when it runs.
  const std::function<void()> play = [viewer2D, life, input, x, y] {
    if (!life.expired()) VUNQtPlay2DViewerMouse(*viewer2D, input, x, y);
  };
  // The input may close the panel holding this widget: it goes later, not now.
  const QPointer<VUNQtViewerWidget> self(this);
  if (inputRunner)
    inputRunner(play);
  else
    play();
  // The widget may be gone by now, which empties the guarded pointer. If it is still there, a draw
  // caused by the input shows at once and not at the next tick.
  if (self) CheckDraws();
}

void VUNQtViewerWidget::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton)
    Play(VUNQtMouseInput::kClick, event->position());
  else if (event->button() == Qt::RightButton)
    Play(VUNQtMouseInput::kContext, event->position());
  // Other buttons do nothing but are accepted too, so the press does not reach the parent.
  event->accept();
}

void VUNQtViewerWidget::mouseMoveEvent(QMouseEvent* event) {
  Play(VUNQtMouseInput::kMove, event->position());
  event->accept();
}

void VUNQtViewerWidget::mouseDoubleClickEvent(QMouseEvent* event) {
  // Qt sends a double click in place of the second press, so a quick second right click is treated
  // as a press here. With the left button the viewer has already had a click for the first press.
  if (event->button() != Qt::LeftButton) {
    mousePressEvent(event);
    return;
  }
  Play(VUNQtMouseInput::kDoubleClick, event->position());
  event->accept();
}

void VUNQtViewerWidget::contextMenuEvent(QContextMenuEvent* event) {
  // A right press has already sent kContext from mousePressEvent; only a request from elsewhere,
  // such as the menu key, is sent here.
  if (event->reason() != QContextMenuEvent::Mouse) Play(VUNQtMouseInput::kContext, event->pos());
  event->accept();
}

// Schedules a repaint when the viewer's draw count has changed. Safe to call often, as an equal
// count ends it.
void VUNQtViewerWidget::CheckDraws() {
  if (life_.expired()) return;
  const int draws = viewer_->GetDrawCount();
  if (draws == seenDraws_) return;
  // Stored before the callback, so a call of CheckDraws from within it finds nothing new.
  seenDraws_ = draws;
  update();
  if (onViewChanged) onViewChanged();
}

void VUNQtViewerWidget::paintEvent(QPaintEvent*) {
  ++paints_;
  QPainter painter(this);
  const QRectF area(rect());
  // The viewer is gone while its widget still stands, so only the window colour is painted and the
  // pointer is not touched.
  if (life_.expired()) {
    painter.fillRect(area, palette().window());
    return;
  }
  // Taken before painting: this paint covers the draws so far, and one requested during it still
  // counts as new.
  seenDraws_ = viewer_->GetDrawCount();
  if (auto* viewer2D = dynamic_cast<VUN2DViewer*>(viewer_)) {
    VUNQtPaint2DViewer(painter, *viewer2D, area);
  } else {
    painter.fillRect(area, ToColor(viewer_->GetNoShowBackgroundColor()));
  }
  painter.setPen(palette().color(QPalette::Mid));
  // drawRect covers one pixel more than the width it is given, so a widget of 100 pixels needs 99
  // for its right and bottom edges to show.
  painter.drawRect(area.adjusted(0, 0, -1, -1));
}
