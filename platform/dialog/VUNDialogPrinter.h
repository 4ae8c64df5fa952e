// Text print of a widget tree: one line per widget, indented two spaces per depth:
//
//   <class> "<key>" <grid> <state fields> <sensitivity> <visibility> "<displayed title>"
//
// <grid> is "@row,column span columnSpan x rowSpan j justification" or "@-" when unplaced;
// <state fields> come from the widget's DescribeState; sensitivity is the effective one
// ("sensitive"/"insensitive"), visibility the widget's own ("shown"/"hidden"). Numbers use
// "%g"; texts are quoted with \" \\ \n escaped. The format is stable: tests and vunhost
// compare it.
#pragma once

#include <string>

class VUNDialog;

class VUNDialogPrinter {
 public:
  // Appends the lines of `root` and everything below it to `out`.
  static void Print(const VUNDialog* root, std::string& out);
  // One widget's line without indentation or newline.
  static std::string Line(const VUNDialog& widget);
  // Helpers for DescribeState overrides.
  static std::string Quote(const std::string& text);
  static std::string Number(double value);
};

inline void VUNPrintDialogTree(const VUNDialog* root, std::string& out) {
  VUNDialogPrinter::Print(root, out);
}
