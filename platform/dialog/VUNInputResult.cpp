/*
 * Words input outcomes from the message catalogue: Of picks the refusal text, and Describe later
 * combines it with the widget's name.
 */
#include "VUNInputResult.h"

#include "VUNMsgCatalog.h"

VUNInputResult VUNInputResult::Of(bool played, std::string_view text) {
  return played ? Played() : Refused(VUNMsgCatalog::Text("VUNDialogInput", "Refused.Input", {text}));
}

std::string VUNInputResult::Describe(std::string_view name, std::string_view text) const {
  switch (kind_) {
    case Kind::kPlayed:
      return {};
    case Kind::kBadValue:
      return VUNMsgCatalog::Text("VUNDialogInput", "BadValue", {text, name, words_});
    case Kind::kRefused:
      return VUNMsgCatalog::Text("VUNDialogInput", "Refused", {name, words_});
  }
  // Reached only by a value outside the enumeration.
  return {};
}
