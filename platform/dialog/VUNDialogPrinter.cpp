/*
 * Writes a widget tree as text by walking it depth first, a parent's line before those of its
 * children. Print handles the recursion and indentation, Line gathers one widget's fields, and
 * Quote and Number format single values.
 */
#include "VUNDialogPrinter.h"

#include <cstdio>

#include "VUNDialog.h"

namespace {

void PrintTree(const VUNDialog& widget, int depth, std::string& out) {
  out.append(static_cast<std::size_t>(depth) * 2, ' ');
  out += VUNDialogPrinter::Line(widget);
  out += '\n';
  for (const VUNDialog* child : widget.GetChildren()) PrintTree(*child, depth + 1, out);
}

}  // namespace

void VUNDialogPrinter::Print(const VUNDialog* root, std::string& out) {
  if (root) PrintTree(*root, 0, out);
}

std::string VUNDialogPrinter::Line(const VUNDialog& widget) {
  std::string line = widget.IsA();
  line += ' ';
  line += Quote(widget.GetKey().str());
  if (widget.HasGridConstraints()) {
    const VUNGridConstraints& g = widget.GetGridConstraints();
    line += " @" + std::to_string(g.row) + "," + std::to_string(g.column) + " span " +
            std::to_string(g.columnSpan) + "x" + std::to_string(g.rowSpan) + " j" +
            std::to_string(g.justification);
  } else {
    line += " @-";
  }
  widget.DescribeState(line);
  line += widget.IsEffectivelySensitive() ? " sensitive" : " insensitive";
  line += widget.GetVisibility() == VUNDlgShown ? " shown" : " hidden";
  line += ' ';
  line += Quote(widget.GetDisplayedTitle().str());
  return line;
}

// Escaping the newline keeps a widget on one line, and escaping the backslash keeps a literal \n
// in a text distinct from a real line break.
std::string VUNDialogPrinter::Quote(const std::string& text) {
  std::string out = "\"";
  for (char c : text) {
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      default:
        out += c;
    }
  }
  out += '"';
  return out;
}

std::string VUNDialogPrinter::Number(double value) {
  char buffer[64];
  // Six significant digits: 0.1234567 prints as 0.123457 and 1000000 as 1e+06, so the buffer has
  // ample room.
  std::snprintf(buffer, sizeof buffer, "%g", value);
  return buffer;
}
