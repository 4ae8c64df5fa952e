/*
 * Runs one text search over the tabs of an open options dialog and keeps an entry for each tab,
 * matching or not; the two counters add up such a result.
 */
#include "VUNOptionsSearch.h"

#include "VUNDlgFrame.h"
#include "VUNOptionsDialog.h"

std::vector<VUNOptionsSearch::Tab> VUNOptionsSearch::Find(const VUNOptionsDialog& dialog,
                                                          std::string_view text) {
  std::vector<Tab> tabs;
  const VUNDialogSearch search(text);
  if (search.IsEmpty() || !dialog.IsOpen()) return tabs;
  for (int i = 0; i < dialog.GetTabCount(); ++i) {
    Tab tab;
    tab.index = i;
    tab.title = dialog.GetTabTitle(i);
    tab.titleMatches = search.Matches(std::vector<std::string>{tab.title.str()});
    if (const VUNDlgFrame* frame = dialog.GetTabFrame(i)) tab.widgets = search.Find(*frame);
    tabs.push_back(std::move(tab));
  }
  return tabs;
}

int VUNOptionsSearch::CountTabs(const std::vector<Tab>& tabs) {
  int count = 0;
  for (const Tab& tab : tabs) count += tab.HasMatches() ? 1 : 0;
  return count;
}

// Title matches add nothing here: a tab found by its title alone counts in CountTabs but gives 0
// widgets.
int VUNOptionsSearch::CountWidgets(const std::vector<Tab>& tabs) {
  int count = 0;
  for (const Tab& tab : tabs) count += static_cast<int>(tab.widgets.size());
  return count;
}
