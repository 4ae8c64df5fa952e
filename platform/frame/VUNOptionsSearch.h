// The search over an open options dialog, shared by the text route (vunhost options --find)
// and the window's search field: for each tab, whether its title matches and which of its
// widgets match (VUNDialogSearch). The dialog builds and loads every tab when it opens, so
// every page is searched whichever one is current; the search only reads the widgets.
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

  // One entry per tab of the dialog, in tab order; nothing for a closed dialog or a text of
  // blanks only.
  static std::vector<Tab> Find(const VUNOptionsDialog& dialog, std::string_view text);
  // The number of tabs with a match and of widgets matching.
  static int CountTabs(const std::vector<Tab>& tabs);
  static int CountWidgets(const std::vector<Tab>& tabs);
};
