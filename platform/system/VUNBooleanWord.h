// The words a user may type for a yes-or-no value, the same wherever a value is typed: the
// settings on the command line, the inputs of a dialog, a switch in a variable.
#pragma once

#include <optional>
#include <string_view>

// true/on/yes/1 or false/off/no/0; none for any other word (case matters: "On" is none).
inline std::optional<bool> VUNBooleanWord(std::string_view word) {
  if (word == "true" || word == "on" || word == "yes" || word == "1") return true;
  if (word == "false" || word == "off" || word == "no" || word == "0") return false;
  return std::nullopt;
}

// How the messages list the words VUNBooleanWord takes.
inline constexpr const char* kVUNBooleanWords = "true/false, on/off, yes/no or 1/0";
