/*
 * Fills, shows and reads back the combos whose lines are drawn as colour swatches, dash patterns
 * or line thicknesses. The fill, show and activate functions each pick their case by dynamic_cast
 * on the widget and return false for any other combo, which the caller then handles itself. A
 * combo must be filled before a value is shown, because line positions are computed and not looked
 * up. The widget holds the value: a choice goes to it first, and a colour combo is then redrawn
 * from it.
 */
#include "VUNQtFrameCombos.h"

#include <QColorDialog>
#include <QComboBox>
#include <QIcon>
#include <QPainter>
#include <QPen>
#include <QPixmap>
#include <utility>

#include "VUNComboColor.h"
#include "VUNComboDashed.h"
#include "VUNComboIndex.h"
#include "VUNComboWeight.h"
#include "VUNMsgCatalog.h"
#include "VUNQtMirror.h"
#include "VUNQtWidgets.h"

namespace {
// Lines of a colour combo after its palette.
constexpr int kMoreColorsLine = VUNComboColor::kPaletteSize;
constexpr int kOwnColorLine = VUNComboColor::kPaletteSize + 1;
// Item data telling the lines apart.
constexpr int kRole = Qt::UserRole + 1;
const QSize kSwatchSize(44, 14);
const QSize kPatternSize(60, 14);

QIcon Swatch(const QColor& color) {
  QPixmap pixmap(kSwatchSize);
  pixmap.fill(color);
  QPainter painter(&pixmap);
  painter.setPen(QColor(96, 96, 96));
  // A one-pixel outline covers one pixel more than the size given, so 43 by 13 just fits the 44 by
  // 14 swatch.
  painter.drawRect(0, 0, kSwatchSize.width() - 1, kSwatchSize.height() - 1);
  return QIcon(pixmap);
}

// A horizontal line across the icon, `width` pixels thick, dashed for the line type.
QIcon Pattern(unsigned int lineType, int width) {
  QPixmap pixmap(kPatternSize);
  // A new pixmap has undefined contents, so it is cleared before the line is drawn.
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  QPen pen(Qt::black);
  pen.setWidth(width);
  // Qt's default square cap would lengthen every dash by half the pen width at both ends and
  // narrow the gaps.
  pen.setCapStyle(Qt::FlatCap);
  const QVector<qreal> dashes = VUNQtLineTypeDashes(lineType);
  // Without a dash pattern the pen stays solid.
  if (!dashes.isEmpty()) pen.setDashPattern(dashes);
  painter.setPen(pen);
  const int y = kPatternSize.height() / 2;
  painter.drawLine(2, y, kPatternSize.width() - 2, y);
  return QIcon(pixmap);
}

QColor ShownColor(const VUNComboColor& widget) {
  unsigned int r = 0, g = 0, b = 0;
  widget.GetSelectedColor(&r, &g, &b);
  return QColor(static_cast<int>(r), static_cast<int>(g), static_cast<int>(b));
}

QString ColorText(const QColor& c) {
  return QString("%1,%2,%3").arg(c.red()).arg(c.green()).arg(c.blue());
}

VUNQtColorChooser& Chooser() {
  // QColorDialog reports a cancelled dialog as an invalid colour; it becomes nullopt here, so that
  // callers can tell it from a choice.
  static VUNQtColorChooser chooser = [](const QColor& initial, QWidget* parent) -> std::optional<QColor> {
    const QColor chosen = QColorDialog::getColor(initial, parent);
    if (!chosen.isValid()) return std::nullopt;
    return chosen;
  };
  return chooser;
}
}  // namespace

// Replaces the chooser for all colour combos at once and returns the previous one, so that a
// caller can put it back.
VUNQtColorChooser VUNQtSetColorChooser(VUNQtColorChooser chooser) {
  return std::exchange(Chooser(), std::move(chooser));
}

// Does not block the combo's signals itself; the combo mirror holds a blocker around the call.
bool VUNQtFillFrameCombo(QComboBox& combo, const VUNDlgCombo& widget) {
  if (const auto* color = dynamic_cast<const VUNComboColor*>(&widget)) {
    combo.clear();
    combo.setIconSize(kSwatchSize);
    for (int i = 0; i < VUNComboColor::kPaletteSize; ++i) {
      unsigned int r = 0, g = 0, b = 0;
      VUNComboColor::GetPaletteColor(i, r, g, b);
      const QColor c(static_cast<int>(r), static_cast<int>(g), static_cast<int>(b));
      combo.addItem(Swatch(c), QString());
      combo.setItemData(i, ColorText(c), Qt::ToolTipRole);
      combo.setItemData(i, i, kRole);
    }
    combo.addItem(VUNQtText(
        VUNMsgCatalog::BuildMessage("VUNOptionsDialog", "MoreColors.Title", nullptr, 0, "More Colors...")));
    combo.setItemData(kMoreColorsLine, kMoreColorsLine, kRole);
    // The clear above also dropped the line of a colour outside the palette; showing the value
    // adds it again when needed.
    VUNQtShowFrameComboValue(combo, *color);
    return true;
  }
  if (const auto* index = dynamic_cast<const VUNComboIndex*>(&widget)) {
    const bool weight = dynamic_cast<const VUNComboWeight*>(&widget) != nullptr;
    combo.clear();
    combo.setIconSize(kPatternSize);
    for (int i = index->GetFirstIndex(); i <= index->GetLastIndex(); ++i) {
      const auto value = static_cast<unsigned int>(i);
      // The same number is drawn in two ways: 3 is a line three pixels thick in a weight combo,
      // and line type 3 at one pixel in the others.
      combo.addItem(weight ? Pattern(1, i) : Pattern(value, 1), QString::number(i));
    }
    return true;
  }
  return false;
}

bool VUNQtShowFrameComboValue(QComboBox& combo, const VUNDlgCombo& widget) {
  if (const auto* color = dynamic_cast<const VUNComboColor*>(&widget)) {
    const int line = color->GetSelect();
    if (line >= 0 && line < VUNComboColor::kPaletteSize) {
      // Removed once a palette colour is set, so the list does not go on offering the former
      // colour.
      if (combo.count() > kOwnColorLine) combo.removeItem(kOwnColorLine);
      combo.setCurrentIndex(line);
      return true;
    }
    // A colour outside the palette gets a line of its own.
    const QColor c = ShownColor(*color);
    // addItem appends, so the new line lands on kOwnColorLine only when the palette and "More
    // Colors" lines are already there. An existing line is reused for the next colour.
    if (combo.count() <= kOwnColorLine) combo.addItem(QString());
    combo.setItemIcon(kOwnColorLine, Swatch(c));
    combo.setItemData(kOwnColorLine, ColorText(c), Qt::ToolTipRole);
    combo.setItemData(kOwnColorLine, kOwnColorLine, kRole);
    combo.setCurrentIndex(kOwnColorLine);
    return true;
  }
  if (const auto* index = dynamic_cast<const VUNComboIndex*>(&widget)) {
    const int value = index->GetSelect();
    combo.setCurrentIndex(value < 0 ? -1 : value - index->GetFirstIndex());
    return true;
  }
  return false;
}

bool VUNQtFrameComboActivated(QComboBox& combo, VUNDlgCombo& widget, int line) {
  if (auto* color = dynamic_cast<VUNComboColor*>(&widget)) {
    if (line >= 0 && line < VUNComboColor::kPaletteSize) {
      color->UserSelect(line);
    } else if (line == kMoreColorsLine) {
      // When the dialog is cancelled the widget keeps its colour, and the call below moves the
      // combo off the "More Colors" line again.
      if (const std::optional<QColor> chosen = Chooser()(ShownColor(*color), combo.window()))
        color->UserSelectColor(static_cast<unsigned int>(chosen->red()),
                               static_cast<unsigned int>(chosen->green()),
                               static_cast<unsigned int>(chosen->blue()));
    }
    // The line of a colour of its own changes nothing; every case shows the value again.
    VUNQtShowFrameComboValue(combo, *color);
    return true;
  }
  if (auto* index = dynamic_cast<VUNComboIndex*>(&widget)) {
    if (line >= 0) index->UserSelectValue(static_cast<unsigned int>(line + index->GetFirstIndex()));
    return true;
  }
  return false;
}
