#include "VUNHostValidators.h"

#include <charconv>

#include "VUNHostWords.h"

CLI::Validator VUNOneOf(std::vector<std::string> words) {
  // "a, b or c".
  std::string list;
  for (std::size_t i = 0; i + 1 < words.size(); ++i) list += (i == 0 ? "" : ", ") + words[i];
  if (!words.empty()) list = list.empty() ? words.back() : VUNHostText("Usage.Or", {list, words.back()});
  return CLI::Validator(
      [words, list](std::string& value) -> std::string {
        for (const std::string& w : words)
          if (value == w) return {};
        return VUNHostText("Usage.Needs", {list, value});
      },
      "");
}

CLI::Validator VUNInteger() {
  return CLI::Validator(
      [](std::string& value) -> std::string {
        int n = 0;
        auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), n);
        if (!value.empty() && ec == std::errc() && end == value.data() + value.size()) return {};
        return VUNHostText("Usage.NeedsInteger", {value});
      },
      "");
}

CLI::Validator VUNKeyValue() {
  return CLI::Validator(
      [](std::string& value) -> std::string {
        const std::size_t eq = value.find('=');
        if (eq != std::string::npos && eq != 0) return {};
        return VUNHostText("Usage.NeedsKeyValue", {value});
      },
      "");
}
