// The search over an open options dialog, shared by the text route (vunhost options --find)
// and the window's search field: for each tab, whether its title matches and which of its
// widgets match (VUNDialogSearch). The dialog builds and loads every tab when it opens, so
// every page is searched whichever one is current; the search only reads the widgets.
//
// The word "changed:" in a text (any case) asks for the widgets that carry a setting whose
// value differs from its default (VUNOptionsDialog::ChangedSettingsOf), as the store holds it
// at the time of the search: alone, every such widget; with other words, those of them that
// match the words. No tab title matches such a search.
#pragma once

#include <string_view>
#include <vector>

#include "VUNDialogSearch.h"
#include "VUNUnicodeString.h"

class VUNOptionsDialog;

class VUNOptionsSearch {
 public:
  struct Tab {
    int index = -1;
    VUNUnicodeString title;
    bool titleMatches = false;
    std::vector<VUNDialogSearch::Match> widgets;  // below the tab frame, paths from below it
    bool HasMatches() const { return titleMatches || !widgets.empty(); }
  };

  // The word that asks for the changed widgets.
  static constexpr std::string_view kChangedWord = "changed:";

  // One entry per tab of the dialog, in tab order; nothing for a closed dialog or a text of
  // blanks only. For a search of changed widgets, each match's settings are those of its
  // settings that differ from their defaults.
  static std::vector<Tab> Find(const VUNOptionsDialog& dialog, std::string_view text);
  // Whether the text holds the word "changed:".
  static bool AsksForChanged(std::string_view text);
  // The number of tabs with a match and of widgets matching.
  static int CountTabs(const std::vector<Tab>& tabs);
  static int CountWidgets(const std::vector<Tab>& tabs);
};
