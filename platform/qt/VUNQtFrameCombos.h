// How the application frame's combos show in Qt: a colour combo as swatches of its palette,
// a "More Colors..." line that opens a colour chooser and, for a colour outside the palette,
// one more line with its swatch; a dashed combo as its line types' patterns; a weight combo
// as line thicknesses. Plain toolkit combos are not handled here.
#pragma once

#include <QColor>
#include <functional>
#include <optional>

class QComboBox;
class QWidget;
class VUNDlgCombo;

// Fills `combo` with the lines of `widget` when it is a colour, dashed or weight combo;
// false (nothing done) for any other combo.
bool VUNQtFillFrameCombo(QComboBox& combo, const VUNDlgCombo& widget);
// Shows the value of `widget` (its colour, its index); false for other combos.
bool VUNQtShowFrameComboValue(QComboBox& combo, const VUNDlgCombo& widget);
// The user activated line `line` of `combo`: plays the choice on `widget` as a user's input
// (a palette colour, a colour from the chooser, an index). False for other combos.
bool VUNQtFrameComboActivated(QComboBox& combo, VUNDlgCombo& widget, int line);

// The colour chooser "More Colors..." opens; a QColorDialog by default. Tests replace it.
// Returns no colour when the user cancels.
using VUNQtColorChooser = std::function<std::optional<QColor>(const QColor& initial, QWidget* parent)>;
VUNQtColorChooser VUNQtSetColorChooser(VUNQtColorChooser chooser);
