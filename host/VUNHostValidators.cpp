#include "VUNHostValidators.h"

#include <charconv>

#include "VUNHostWords.h"

CLI::Validator VUNOneOf(std::vector<std::string> words) {
  // The refusal's words are made only for a refused value: a run that is given a right one
  // reads no catalogue.
  return CLI::Validator(
      [words](std::string& value) -> std::string {
        for (const std::string& w : words)
          if (value == w) return {};
        return VUNHostText("Usage.Needs", {VUNHostAlternatives(words), value});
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
