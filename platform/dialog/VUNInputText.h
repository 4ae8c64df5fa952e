// Readers of the pieces of a user's input given as text, shared by the widget kinds'
// grammars (VUNDialog::PlayInput) and the tabs that translate shorthands into them.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

namespace VUNInputText {
// A whole decimal integer ("12", "-3"); nothing else around it.
std::optional<int> Int(std::string_view text);
// A finite number that fits a float ("2.5", "-1e3").
std::optional<float> Number(std::string_view text);
// The parts of `text` between `separator`s; "a,,b" has an empty part.
std::vector<std::string_view> Split(std::string_view text, char separator);
}  // namespace VUNInputText
