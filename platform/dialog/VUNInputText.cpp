/*
 * Converts typed text to numbers, giving nullopt for bad input, and cuts it into parts.
 */
#include "VUNInputText.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

namespace VUNInputText {
std::optional<int> Int(std::string_view text) {
  int value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The end check refuses "12x"; a number too large for int sets ec.
  if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::optional<float> Number(std::string_view text) {
  if (text.empty()) return std::nullopt;
  const std::string copy(text);  // strtod needs the terminating zero
  char* end = nullptr;
  const double d = std::strtod(copy.c_str(), &end);
  // The limit lies under the largest float, about 3.4e38, so the cast cannot overflow.
  if (*end != '\0' || !std::isfinite(d) || std::fabs(d) > 3.0e38) return std::nullopt;
  return static_cast<float>(d);
}

// The parts point into the caller's text, which must outlive them; empty text gives one empty
// part.
std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  for (;;) {
    const std::size_t at = text.find(separator);
    parts.push_back(text.substr(0, at));
    if (at == std::string_view::npos) return parts;
    text.remove_prefix(at + 1);
  }
}
}  // namespace VUNInputText
