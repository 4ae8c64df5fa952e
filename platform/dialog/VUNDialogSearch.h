// Finding widgets of a widget tree by a typed text, as an options search does.
//
// A text is split at blanks into words. A widget matches when every word, compared without
// regard to ASCII case, begins a word of at least one of its search texts; the words may come
// in any order and from different texts. Words of a text begin at its start, after a blank or
// a punctuation mark, and where a key or setting name changes case or between letters and
// digits ("GravityAxis" has "gravity" and "axis", "Viz3DAccuracy" "viz", "3d" and
// "accuracy"), so that "x" finds the X axis button and not every "Axis". A search word may
// run on over several words of the text ("staticlod", "while still"). The search texts of a widget are:
//  - the text it shows: the displayed title of the kinds that show one (check and radio
//    buttons, labels, push buttons, options boxes), nothing for the others;
//  - its key;
//  - the settings it carries: those of the locks associated with it or with an ancestor
//    (a value widget and its label follow the lock of their setting), and a lock's own.
// Help texts take no part: a lock's is its lock state and level, and the help of the
// others describes neighbouring settings as often as its own, so a word of it would light
// up widgets the user did not mean.
//
// Candidates are the widgets a user can point at below the root: plain containers (frames
// other than options boxes) show nothing of their own and are looked into, not matched;
// hidden widgets and their children, and windows below the root (a page's open panels), are
// skipped.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

class VUNDialog;

class VUNDialogSearch {
 public:
  struct Match {
    const VUNDialog* widget = nullptr;
    std::string path;                   // the keys from below the root down to the widget, '/'-separated
    std::string text;                   // the text it shows, empty when it shows none
    std::vector<std::string> settings;  // the settings it carries, in lock order, each once
  };

  explicit VUNDialogSearch(std::string_view text);

  // The words of the text, lower case. Empty for a text of blanks only.
  const std::vector<std::string>& GetWords() const { return words_; }
  bool IsEmpty() const { return words_.empty(); }

  // Whether every word is part of one of `texts`. False for an empty search.
  bool Matches(const std::vector<std::string>& texts) const;
  bool Matches(const VUNDialog& widget) const { return Matches(SearchTexts(widget)); }

  // Whether a word of `text` begins at byte `at` (see the top of the file).
  static bool StartsWord(std::string_view text, std::size_t at);

  // The matching candidates below `root` (the root itself is not one), in tree order.
  std::vector<Match> Find(const VUNDialog& root) const;
  // The matching candidates for which `keep` holds; with no words, every candidate for which
  // it holds (a search by another property than the texts).
  std::vector<Match> Find(const VUNDialog& root, const std::function<bool(const VUNDialog&)>& keep) const;

  // What a widget is searched by: its shown text (when not empty), its key, its settings.
  static std::vector<std::string> SearchTexts(const VUNDialog& widget);
  static std::string ShownText(const VUNDialog& widget);
  static std::vector<std::string> CarriedSettings(const VUNDialog& widget);
  // Whether the widget can match at all (see the top of the file).
  static bool IsCandidate(const VUNDialog& widget);
  // Whether the search looks below the widget: not hidden, not a window.
  static bool IsSearchedInto(const VUNDialog& widget);

 private:
  void Collect(const VUNDialog& root, const VUNDialog& node,
               const std::function<bool(const VUNDialog&)>& keep, std::vector<Match>& found) const;

  std::vector<std::string> words_;
};
