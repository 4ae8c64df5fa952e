/*
 * Fetches the host's texts from the catalogue and builds choices and suggestions from word lists;
 * the connecting words come from the catalogue too.
 */
#include "VUNHostWords.h"

#include <vector>

#include "VUNMsgCatalog.h"
#include "VUNNearestNames.h"

namespace {
// False at first: help texts asked for before VUNHostSetHelpShown(true) come back empty.
bool helpShown = false;

std::string Text(const char* key, std::initializer_list<std::string_view> parts) {
  return VUNMsgCatalog::Text(kVUNHostCatalogue, key, parts);
}
}  // namespace

std::string VUNHostText(const char* key, std::initializer_list<std::string_view> parts) {
  return Text(key, parts);
}

std::string VUNHostAlternatives(const std::vector<std::string>& words) {
  if (words.empty()) return "";
  std::string list;
  // Joins all but the last word: a, b, c give "a, b", which Usage.Or joins to c. A single word
  // needs no catalogue.
  for (std::size_t i = 0; i + 1 < words.size(); ++i) list += (i == 0 ? "" : ", ") + words[i];
  return list.empty() ? words.back() : VUNHostText("Usage.Or", {list, words.back()});
}

std::string VUNHostDidYouMean(std::string_view given, const std::vector<std::string>& names) {
  const std::vector<std::string> near = VUNNearestNames(given, names);
  return near.empty() ? "" : VUNHostText("Usage.DidYouMean", {VUNHostAlternatives(near)});
}

void VUNHostSetHelpShown(bool shown) {
  helpShown = shown;
}

std::string VUNHostHelpText(const char* key, std::initializer_list<std::string_view> parts) {
  return helpShown ? Text(key, parts) : std::string();
}
