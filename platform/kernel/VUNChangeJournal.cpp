/*
 * Keeps the pointer to the current journal, which it does not own, and formats the pieces of its
 * lines. SetCurrent hands back the previous journal so that a caller can restore it.
 */
#include "VUNChangeJournal.h"

#include <cstdio>

#include "VUNMsgCatalog.h"

namespace {
VUNChangeJournal* current = nullptr;
}  // namespace

std::string VUNChangeJournal::Text() const {
  std::string text;
  for (const std::string& line : lines_) {
    text += line;
    text += '\n';
  }
  return text;
}

VUNChangeJournal* VUNChangeJournal::Active() {
  return current && current->enabled_ ? current : nullptr;
}

VUNChangeJournal* VUNChangeJournal::SetCurrent(VUNChangeJournal* journal) {
  VUNChangeJournal* previous = current;
  current = journal;
  return previous;
}

std::string VUNChangeJournal::Words(const char* key, std::initializer_list<std::string_view> parts) {
  return VUNMsgCatalog::Text("VUNChangeJournal", key, parts);
}

std::string VUNChangeJournal::ViewerWord() {
  return Words("Viewer.Name", {""});
}

std::string VUNChangeJournal::ViewerLineStart(const std::string& journalName) {
  return Words("Viewer.Line", {journalName});
}

std::string VUNChangeJournal::Number(double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%.3f", value);
  std::string s = text;
  // The three decimals put a point before the zeros, which protects those of whole numbers: 100
  // goes from "100.000" to "100." and then "100". A tiny negative such as -0.0001 ends as "-0",
  // hence the last test.
  s.erase(s.find_last_not_of('0') + 1);
  if (s.back() == '.') s.pop_back();
  if (s == "-0") s = "0";
  return s;
}

std::string VUNChangeJournal::Numbers(double a, double b, double c) {
  return Number(a) + " " + Number(b) + " " + Number(c);
}
