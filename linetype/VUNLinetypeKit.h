// Small pieces the line type pages and panels share: the writes of a line type to the
// kernel's table or to a display context's, the colours of the line type viewers. Typed
// callback registration and the pointer to a panel that may destroy itself come with it.
#pragma once

#include "VUNCommand.h"
#include "VUNConnect.h"
#include "VUNLinetypeDefinition.h"
#include "VUNPanelRef.h"
#include "VUNTypes.h"

class VUNVizDisplayContext;

// The definition of line type `index` in `context`'s table, or the kernel's without one.
VUNLinetypeDefinition VUNReadLinetype(const VUNVizDisplayContext* context, int index);
// Writes pattern, ratio and kind of line type `index` into `context` or the kernel.
HRESULT VUNWriteLinetype(VUNVizDisplayContext* context, int index, unsigned short pattern,
                         unsigned short ratio, unsigned short kind);
// Writes the print segments of line type `index` into `context` or the kernel.
HRESULT VUNWriteLinetypeSegments(VUNVizDisplayContext* context, int index, int count, const float* values);

class VUN2DViewer;
// The background and the colour-map entries of the kernel colour indices the line type
// viewers draw with (0xF4 axes, 0xF7 hidden, 0xF9 cells off, 0xFB highlight, 0xFC fixed,
// 0xFD editable and cells on): dark lines on a light background.
void VUNSetLinetypeViewerColors(VUN2DViewer* viewer);

// Gives a viewer of the Linetype tab its input shorthand (VUN2DViewer::SetInputShorthand),
// by its key: LineViewer=K (1 to 63) a double click on the sample of line type K, which
// opens its editor panel, label:K one on its label (which hides or shows the line type on a
// standard's page); BiLineViewer=G (1 to 254) a click on the label of glyph G, open:G a
// double click, which opens the drawing editor; MonoDimViewer=C (0 to 15) a click on dash
// cell C; BiDimViewer the viewer's own mouse input in font units. The same words refuse a bad
// value before any input is played (VUNDialogInput::RegisterEarlyCheck), since the panels'
// OK writes the line font at once. The rows of line types and glyphs are picked anywhere on the
// row, as a person clicks them.
void VUNInstallViewerShorthand(VUN2DViewer* viewer);

// Whether a document window is open: the current layout's current window has a viewer with a
// display context. The Linetype and Thickness pages then warn that open documents keep their
// tables.
bool VUNDocumentWindowOpen();
