#include "VUNHostWords.h"

#include <vector>

#include "VUNMsgCatalog.h"
#include "VUNNearestNames.h"

namespace {
bool helpShown = false;

std::string Text(const char* key, std::initializer_list<std::string_view> parts) {
  VUNMsgCatalog catalogue;
  VUNUnicodeString text;
  if (!catalogue.LoadMsgCatalog(kVUNHostCatalogue) || !catalogue.FindMsg(key, text)) {
    std::string shown = std::string("[") + key;
    for (std::size_t i = 0; i < parts.size(); ++i) shown += (i ? ", " : ": ") + std::string(parts.begin()[i]);
    return shown + "]";
  }
  std::vector<VUNUnicodeString> values;
  values.reserve(parts.size());
  for (std::string_view part : parts) values.emplace_back(std::string(part));
  return VUNMsgCatalog::Substitute(text, values.data(), static_cast<int>(values.size())).str();
}
}  // namespace

std::string VUNHostText(const char* key, std::initializer_list<std::string_view> parts) {
  return Text(key, parts);
}

std::string VUNHostAlternatives(const std::vector<std::string>& words) {
  if (words.empty()) return "";
  std::string list;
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
