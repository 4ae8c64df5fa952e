/*
 * Searches the tabs of an open dialog, taking one special word as a filter on changed settings
 * instead of text to match. Find strips that word, searches with the rest and returns an entry for
 * each tab, even one without matches, which the counting functions then total.
 */
#include "VUNOptionsSearch.h"

#include <string>

#include "VUNDlgFrame.h"
#include "VUNOptionsDialog.h"

namespace {

bool IsChangedWord(std::string_view word) {
  if (word.size() != VUNOptionsSearch::kChangedWord.size()) return false;
  for (std::size_t i = 0; i < word.size(); ++i) {
    // Only the typed word is folded, and only ASCII letters, so kChangedWord must itself be lower
    // case.
    const char c = word[i] >= 'A' && word[i] <= 'Z' ? static_cast<char>(word[i] - 'A' + 'a') : word[i];
    if (c != VUNOptionsSearch::kChangedWord[i]) return false;
  }
  return true;
}

// The text without its "changed:" words, and whether it had one.
std::string WithoutChangedWord(std::string_view text, bool& changed) {
  changed = false;
  std::string rest;
  std::size_t start = 0;
  while (start < text.size()) {
    // "Changed:  line  width" gives "line width" and sets the flag. Doubled blanks yield empty
    // words, which are dropped.
    const std::size_t blank = text.find_first_of(" \t\r\n", start);
    const std::size_t end = blank == std::string_view::npos ? text.size() : blank;
    const std::string_view word = text.substr(start, end - start);
    if (IsChangedWord(word)) {
      changed = true;
    } else if (!word.empty()) {
      rest += rest.empty() ? "" : " ";
      rest += word;
    }
    // After the last word this passes the end of the text, which ends the loop.
    start = end + 1;
  }
  return rest;
}

bool CarriesChangedSetting(const VUNDialog& widget) {
  return !VUNOptionsDialog::ChangedSettingsOf(&widget).empty();
}

}  // namespace

bool VUNOptionsSearch::AsksForChanged(std::string_view text) {
  bool changed = false;
  WithoutChangedWord(text, changed);
  return changed;
}

std::vector<VUNOptionsSearch::Tab> VUNOptionsSearch::Find(const VUNOptionsDialog& dialog,
                                                          std::string_view text) {
  std::vector<Tab> tabs;
  bool changed = false;
  const VUNDialogSearch search(WithoutChangedWord(text, changed));
  // An empty text finds nothing, but the special word alone is a valid search for every changed
  // widget.
  if ((search.IsEmpty() && !changed) || !dialog.IsOpen()) return tabs;
  for (int i = 0; i < dialog.GetTabCount(); ++i) {
    Tab tab;
    tab.index = i;
    tab.title = dialog.GetTabTitle(i);
    // A title carries no setting, so it cannot match a search for changed ones.
    tab.titleMatches = !changed && search.Matches(std::vector<std::string>{tab.title.str()});
    if (const VUNDlgFrame* frame = dialog.GetTabFrame(i))
      tab.widgets = changed ? search.Find(*frame, CarriesChangedSetting) : search.Find(*frame);
    if (changed)
      for (VUNDialogSearch::Match& match : tab.widgets) {
        // A widget may carry several settings of which some are unchanged; the match keeps the
        // changed names only.
        match.settings.clear();
        for (VUNOptionsDialog::Setting& s : VUNOptionsDialog::ChangedSettingsOf(match.widget))
          match.settings.push_back(std::move(s.name));
      }
    tabs.push_back(std::move(tab));
  }
  return tabs;
}

int VUNOptionsSearch::CountTabs(const std::vector<Tab>& tabs) {
  int count = 0;
  for (const Tab& tab : tabs) count += tab.HasMatches() ? 1 : 0;
  return count;
}

int VUNOptionsSearch::CountWidgets(const std::vector<Tab>& tabs) {
  int count = 0;
  for (const Tab& tab : tabs) count += static_cast<int>(tab.widgets.size());
  return count;
}
