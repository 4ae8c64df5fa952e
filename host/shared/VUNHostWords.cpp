#include "VUNHostWords.h"

#include <vector>

#include "VUNMsgCatalog.h"

std::string VUNHostText(const char* key, std::initializer_list<std::string_view> parts) {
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
