/*
 * Gives the line type pages table access that goes to a display context when there is one and to
 * the global table otherwise, the viewer colours, a test for an open document window, and short
 * text forms of viewer input. Each row of kShorthands ties a viewer key to a function that turns a
 * short value into mouse input at model coordinates. The same function serves twice: as an early
 * check registered under the key, and as the shorthand installed on the viewer, so both accept the
 * same values.
 */
#include "VUNLinetypeKit.h"

#include <cstdio>
#include <iterator>
#include <utility>
#include <vector>

#include "VUN2DViewer.h"
#include "VUNColorMap.h"
#include "VUNDialogInput.h"
#include "VUNFrmLayout.h"
#include "VUNFrmWindow.h"
#include "VUNInputText.h"
#include "VUNLinetypeTable.h"
#include "VUNViewer.h"
#include "VUNVizDisplayContext.h"

VUNLinetypeDefinition VUNReadLinetype(const VUNVizDisplayContext* context, int index) {
  return context ? context->GetDefinition(index) : VUNGetLinetypeDefinition(index);
}

HRESULT VUNWriteLinetype(VUNVizDisplayContext* context, int index, unsigned short pattern,
                         unsigned short ratio, unsigned short kind) {
  return context ? context->SetLinetype(index, pattern, ratio, kind)
                 : VUNSetLinetype(index, pattern, ratio, kind);
}

HRESULT VUNWriteLinetypeSegments(VUNVizDisplayContext* context, int index, int count, const float* values) {
  return context ? context->SetLinetypeSegments(index, count, values)
                 : VUNSetLinetypeSegments(index, count, values);
}

void VUNSetLinetypeViewerColors(VUN2DViewer* viewer) {
  if (!viewer) return;
  viewer->SetBackgroundColor(1, 1, 1, 0);
  VUNColorMap* map = viewer->GetVUNColormap();
  // Without a colour map the viewer still gets its background.
  if (!map) return;
  struct Entry {
    int index;
    float r, g, b;
  };
  const Entry entries[] = {{0xF4, 0.25f, 0.25f, 0.25f}, {0xF7, 0.75f, 0.75f, 0.75f},
                           {0xF9, 0.85f, 0.85f, 0.85f}, {0xFB, 0.80f, 0.88f, 1.00f},
                           {0xFC, 0.45f, 0.45f, 0.45f}, {0xFD, 0.0f, 0.0f, 0.0f}};
  for (const Entry& e : entries) map->SetColor(e.index, e.r, e.g, e.b);
}

// Any missing link in the chain from layout to window to viewer to display context counts as no
// open document.
bool VUNDocumentWindowOpen() {
  VUNFrmLayout* layout = VUNFrmLayout::GetCurrentLayout();
  VUNFrmWindow* window = layout ? layout->GetCurrentWindow() : nullptr;
  VUNViewer* viewer = window ? window->GetViewer() : nullptr;
  return viewer && viewer->GetDisplayContext();
}

namespace {
// Both bounds are included; text that is not an integer and a number out of range are refused
// alike.
std::optional<int> ReadIndex(std::string_view text, int first, int last) {
  const std::optional<int> index = VUNInputText::Int(text);
  if (!index || *index < first || *index > last) return std::nullopt;
  return index;
}

std::string MouseInput(const char* action, float x, float y) {
  char text[64];
  std::snprintf(text, sizeof text, "%s:%g,%g", action, static_cast<double>(x), static_cast<double>(y));
  return text;
}

// Rows and cells at the model coordinates the page documents: line type k and glyph g at
// y = -8 (k - 1), the samples from x 120, the glyph labels from x 105; the dash cells 16 units
// wide from x 0.
std::optional<std::string> LineTypeRow(std::string_view text) {
  const bool label = text.starts_with("label:");
  const std::optional<int> k = ReadIndex(label ? text.substr(6) : text, 1, 63);
  if (!k) return std::nullopt;
  // "5" becomes double:180,-32, on the sample, and "label:5" becomes double:110,-32, on the label.
  // Both are double clicks and differ only in x.
  return MouseInput("double", label ? 110 : 180, -8.0f * static_cast<float>(*k - 1));
}

std::optional<std::string> GlyphRow(std::string_view text) {
  const bool open = text.starts_with("open:");
  const std::optional<int> g = ReadIndex(open ? text.substr(5) : text, 1, 254);
  if (!g) return std::nullopt;
  // "3" becomes click:110,-16 and "open:3" the same point as a double click. The spacing of 8 must
  // match VUNLinetypeEditor::RowY.
  return MouseInput(open ? "double" : "click", 110, -8.0f * static_cast<float>(*g - 1));
}

std::optional<std::string> DashCell(std::string_view text) {
  const std::optional<int> c = ReadIndex(text, 0, 15);
  if (!c) return std::nullopt;
  // Aims at the middle of the cell: cell 3 spans x 48 to 64 and gives click:56,8.
  return MouseInput("click", 16.0f * static_cast<float>(*c) + 8, 8);
}

// The drawing viewer's own input; read here too, so that a bad one is refused before any input.
std::optional<std::string> DrawingPoint(std::string_view text) {
  const std::size_t colon = text.find(':');
  // Without a colon the whole text becomes the action; the npos test below refuses it before colon
  // + 1 could wrap to 0.
  const std::string_view action = text.substr(0, colon);
  if (colon == std::string_view::npos ||
      (action != "move" && action != "click" && action != "double" && action != "end"))
    return std::nullopt;
  const std::vector<std::string_view> point = VUNInputText::Split(text.substr(colon + 1), ',');
  if (point.size() != 2 || !VUNInputText::Number(point[0]) || !VUNInputText::Number(point[1]))
    return std::nullopt;
  // Already in the form the viewer reads, so it is passed on unchanged.
  return std::string(text);
}

// A translate function returns nullopt to refuse a value; `expected` is then the text that tells
// the user what is accepted.
struct Shorthand {
  const char* key;
  const char* expected;
  std::optional<std::string> (*translate)(std::string_view text);
  float pickTolerance;  // model units; 0 for the viewer's own few pixels
};
// The rows of line types and glyphs are 8 units apart: a click anywhere on a row picks it.
constexpr Shorthand kShorthands[] = {
    {"LineViewer", "a line type from 1 to 63, or label:K", &LineTypeRow, 4},
    {"BiLineViewer", "a glyph from 1 to 254, or open:G", &GlyphRow, 4},
    {"MonoDimViewer", "a cell from 0 to 15", &DashCell, 0},
    {"BiDimViewer", "move:X,Y, click:X,Y, double:X,Y or end:X,Y in font units", &DrawingPoint, 0},
};

// The early check is registered as a plain function, which cannot carry a table row with it, so
// each row gets its own instance through I. An empty result means the value is accepted.
template <std::size_t I>
std::string CheckEarly(std::string_view value) {
  return kShorthands[I].translate(value) ? std::string() : kShorthands[I].expected;
}

// The fold registers one check per index, so a new row in kShorthands needs no further change
// here.
template <std::size_t... I>
bool RegisterEarlyChecks(std::index_sequence<I...>) {
  (VUNDialogInput::RegisterEarlyCheck(kShorthands[I].key, &CheckEarly<I>), ...);
  return true;
}
// The value is not read; its initialiser is there to run the registration during static
// initialisation, before a viewer has to exist.
[[maybe_unused]] const bool registered =
    RegisterEarlyChecks(std::make_index_sequence<std::size(kShorthands)>());
}  // namespace

void VUNInstallViewerShorthand(VUN2DViewer* viewer) {
  if (!viewer) return;
  // The match is by the viewer's key, so renaming a viewer where it is created silently drops its
  // shorthand.
  for (const Shorthand& s : kShorthands)
    if (viewer->GetKey().str() == s.key) {
      viewer->SetInputShorthand(s.expected, s.translate);
      // A tolerance of 4 is half the row spacing of 8, so neighbouring rows meet without a gap. A
      // row with 0 leaves the viewer's tolerance alone.
      if (s.pickTolerance > 0) viewer->SetPickTolerance(s.pickTolerance);
    }
}
