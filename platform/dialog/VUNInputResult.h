// What a widget made of a user's input given as text (VUNDialog::PlayInput): played, or
// refused with the words that say why. A refusal is either a value of the wrong kind for the
// widget (the words say what it expects) or an input the widget would not take (the words
// follow the widget's name: "is insensitive").
#pragma once

#include <string>
#include <string_view>
#include <utility>

class VUNInputResult {
 public:
  enum class Kind { kPlayed, kBadValue, kRefused };

  static VUNInputResult Played() { return VUNInputResult(Kind::kPlayed, {}); }
  // `expected` says what the widget takes: "on or off".
  static VUNInputResult BadValue(std::string expected) {
    return VUNInputResult(Kind::kBadValue, std::move(expected));
  }
  // `words` follow the widget's name: "cannot be switched off: choose Low instead".
  static VUNInputResult Refused(std::string words) {
    return VUNInputResult(Kind::kRefused, std::move(words));
  }
  // Played when the widget took the input, else refused in the toolkit's words.
  static VUNInputResult Of(bool played, std::string_view text);

  bool IsPlayed() const { return kind_ == Kind::kPlayed; }
  explicit operator bool() const { return IsPlayed(); }
  Kind GetKind() const { return kind_; }
  const std::string& GetWords() const { return words_; }

  // The refusal as one sentence about the widget called `name`, which was given `text`:
  // bad value "x" for Name: expected a number / Name is insensitive. Empty when played.
  std::string Describe(std::string_view name, std::string_view text) const;

 private:
  VUNInputResult(Kind kind, std::string words) : kind_(kind), words_(std::move(words)) {}

  Kind kind_;
  std::string words_;
};
