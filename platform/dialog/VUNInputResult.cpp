#include "VUNInputResult.h"

VUNInputResult VUNInputResult::Of(bool played, std::string_view text) {
  return played ? Played() : Refused("refused the input " + std::string(text));
}

std::string VUNInputResult::Describe(std::string_view name, std::string_view text) const {
  switch (kind_) {
    case Kind::kPlayed:
      return {};
    case Kind::kBadValue:
      return "bad value \"" + std::string(text) + "\" for " + std::string(name) + ": expected " + words_;
    case Kind::kRefused:
      return std::string(name) + " " + words_;
  }
  return {};
}
