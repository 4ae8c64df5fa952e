// The changes journal of a session: one human-readable line for each state change told to a
// viewer, a window or the visualization manager, so that a host program can print what the
// plug-in did ("window 1: background 0.039 0.078 0.118").
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class VUNChangeJournal {
 public:
  VUNChangeJournal() = default;
  VUNChangeJournal(const VUNChangeJournal&) = delete;
  VUNChangeJournal& operator=(const VUNChangeJournal&) = delete;

  // Lines are recorded only while the journal is enabled.
  void SetEnabled(bool on) { enabled_ = on; }
  bool IsEnabled() const { return enabled_; }
  void Add(std::string line) { lines_.push_back(std::move(line)); }
  const std::vector<std::string>& Lines() const { return lines_; }
  void Clear() { lines_.clear(); }
  // Every line followed by a newline.
  std::string Text() const;

  // The current journal when it records, else null.
  static VUNChangeJournal* Active();
  // Makes `journal` current (null for none); returns the previous one.
  static VUNChangeJournal* SetCurrent(VUNChangeJournal* journal);

  // Adds the line that `describe()` formats. Nothing is formatted or allocated when no
  // journal records, which keeps state changes cheap for many viewers.
  template <class Describe>
  static void Record(Describe&& describe) {
    if (VUNChangeJournal* journal = Active()) journal->Add(describe());
  }

  // The text of `key` in the journal's catalogue (VUNChangeJournal) with /p1, /p2 ... replaced
  // by `parts`: the words of a line come from the catalogue, its numbers and names are parts.
  static std::string Words(const char* key, std::initializer_list<std::string_view> parts = {});

  // How the lines of viewers begin, in the language they are written in: every viewer line
  // starts with ViewerWord() ("viewer "), the lines a viewer's own state gives with
  // ViewerLineStart(its journal name) ("viewer 1 (2D):").
  static std::string ViewerWord();
  static std::string ViewerLineStart(const std::string& journalName);

  // A number as the lines show it: at most three decimals, no trailing zeros ("0.039", "3").
  static std::string Number(double value);
  // Three numbers separated by spaces.
  static std::string Numbers(double a, double b, double c);

 private:
  bool enabled_ = true;
  std::vector<std::string> lines_;
};
