// Text as the host passes it around: UTF-8 held in a std::string.
#pragma once

#include <compare>
#include <string>
#include <string_view>

class VUNUnicodeString {
 public:
  VUNUnicodeString() = default;
  VUNUnicodeString(const char* text) : text_(text ? text : "") {}  // NOLINT: implicit by design
  VUNUnicodeString(std::string text) : text_(std::move(text)) {}   // NOLINT
  VUNUnicodeString(std::string_view text) : text_(text) {}         // NOLINT

  const char* ConvertToChar() const { return text_.c_str(); }
  const std::string& str() const { return text_; }
  int GetLengthInChar() const { return static_cast<int>(text_.size()); }
  bool IsNull() const { return text_.empty(); }
  void Append(std::string_view more) { text_.append(more); }

  friend bool operator==(const VUNUnicodeString&, const VUNUnicodeString&) = default;
  friend auto operator<=>(const VUNUnicodeString&, const VUNUnicodeString&) = default;
  bool operator==(const char* other) const { return other && text_ == other; }

 private:
  std::string text_;
};

// Narrow text of the system library; same representation here.
class VUNString : public VUNUnicodeString {
 public:
  using VUNUnicodeString::VUNUnicodeString;
  VUNString(const VUNUnicodeString& other) : VUNUnicodeString(other) {}  // NOLINT
  const char* CastToCharPtr() const { return ConvertToChar(); }
};
