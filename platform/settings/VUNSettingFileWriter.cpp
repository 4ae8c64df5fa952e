// The writer of settings files: value texts as a file holds them (shortest round-trip
// numbers, quoted keys and texts) and the text of a new file.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "VUNSettingFile.h"

// A key made only of ASCII letters, digits, '_' and '-' goes out as it is; any other key, the
// empty one included, is quoted. The dot matters most: a.b left bare would be read as a dotted key
// of two parts, so it becomes "a.b" in quotes.
std::string VUNFormatTomlKey(std::string_view key) {
  const bool bare = !key.empty() && std::all_of(key.begin(), key.end(), [](char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
  });
  if (bare) return std::string(key);
  std::string out = "\"";
  for (const char c : key) {
    const auto u = static_cast<unsigned char>(c);
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\b':
        out += "\\b";
        break;
      case '\t':
        out += "\\t";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\f':
        out += "\\f";
        break;
      case '\r':
        out += "\\r";
        break;
      default:
        if (u < 0x20 || u == 0x7F) {
          static constexpr char kHex[] = "0123456789ABCDEF";
          out += "\\u00";
          out += kHex[u >> 4];
          out += kHex[u & 0xF];
        } else {
          out += c;
        }
    }
  }
  out += '"';
  return out;
}

std::string VUNFormatTomlFloat(double value) {
  char buffer[400];
  // Plain decimals for the values people write (0.00001 to 1e15), else an exponent; either
  // way the shortest text that reads back as the same double.
  const double magnitude = std::fabs(value);
  const bool fixed = magnitude == 0 || (magnitude >= 1e-5 && magnitude < 1e15);
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value,
                                    fixed ? std::chars_format::fixed : std::chars_format::scientific);
  std::string text(buffer, result.ptr);
  // Without a point or exponent TOML would read the number back as an integer: 42 comes out of
  // to_chars as "42" and is written as 42.0, while 1e15 is already "1e+15" and stays.
  if (text.find_first_of(".eEn") == std::string::npos) text += ".0";  // "n": inf/nan never get here
  return text;
}

// Uses the float overload of to_chars, so the digits are the fewest that identify the
// single-precision value: 0.1f gives 0.1, where the same value widened to double would need
// 0.10000000149011612.
std::string VUNFormatTomlSingle(float value) {
  char buffer[80];
  const float magnitude = std::fabs(value);
  const bool fixed = magnitude == 0 || (magnitude >= 1e-5f && magnitude < 1e15f);
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value,
                                    fixed ? std::chars_format::fixed : std::chars_format::scientific);
  std::string text(buffer, result.ptr);
  if (text.find_first_of(".eEn") == std::string::npos) text += ".0";
  return text;
}

VUNSettingFileWriter::VUNSettingFileWriter(std::string_view headerComment) {
  text_.reserve(4096);
  text_ += "# ";
  // A line break in the header would end the comment and leave the rest to be parsed as a
  // statement, so it becomes a blank.
  for (const char c : headerComment) text_ += (c == '\n' || c == '\r') ? ' ' : c;
  text_ += '\n';
}

namespace {
// A TOML basic string: quotes, backslashes and control characters escaped.
void AppendQuoted(std::string& out, std::string_view text) {
  out += '"';
  for (const char c : text) {
    // Where char is signed, UTF-8 bytes are negative and would pass the test for control
    // characters below; the unsigned copy prevents that.
    const auto u = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (u < 0x20 || u == 0x7F) {
      char buffer[8];
      std::snprintf(buffer, sizeof buffer, "\\u%04X", u);
      out += buffer;
    } else {
      out += c;
    }
  }
  out += '"';
}

// Texts: one as a string, several as an array of strings.
std::string FormatTexts(const double* values, int count) {
  // Each double carries one byte and a 0 ends a text: 'a', 'b', 0, 'c', 0 gives ["ab", "c"].
  std::vector<std::string> texts;
  std::string current;
  for (int i = 0; i < count; ++i) {
    if (values[i] == 0) {
      texts.push_back(std::move(current));
      current.clear();
    } else {
      current.push_back(static_cast<char>(static_cast<unsigned char>(values[i])));
    }
  }
  // Bytes after the last 0 still count as a text, and a count of 0 gives one empty text, so there
  // is always something to write.
  if (!current.empty() || texts.empty()) texts.push_back(std::move(current));
  std::string out;
  if (texts.size() == 1) {
    AppendQuoted(out, texts.front());
    return out;
  }
  out += '[';
  for (std::size_t i = 0; i < texts.size(); ++i) {
    if (i) out += ", ";
    AppendQuoted(out, texts[i]);
  }
  out += ']';
  return out;
}
}  // namespace

// Pass `array` for counts above 1: without it the values are joined by commas but get no brackets,
// which is not a TOML value. Texts ignore the flag, since FormatTexts picks the form from the
// number of texts.
std::string VUNFormatSettingValue(VUNSettingType type, bool array, const double* values, int count,
                                  bool single) {
  if (type == VUNSettingType::Text) return FormatTexts(values, count);
  std::string text;
  if (array) text += '[';
  for (int i = 0; i < count; ++i) {
    if (i) text += ", ";
    const double v = values[i];
    switch (type) {
      case VUNSettingType::Bool:
        text += v != 0 ? "true" : "false";
        break;
      case VUNSettingType::Int:
      case VUNSettingType::Color: {
        char buffer[32];
        // Rounds to the nearest whole number, halves away from zero, instead of cutting off: 2.5
        // is written as 3.
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, std::llround(v));
        text.append(buffer, result.ptr);
        break;
      }
      case VUNSettingType::Real: {
        const auto f = static_cast<float>(v);
        // A value beyond the range of float, such as 1e300, is not finite after the cast and is
        // written with double precision instead.
        text += single && std::isfinite(f) ? VUNFormatTomlSingle(f) : VUNFormatTomlFloat(v);
        break;
      }
      case VUNSettingType::Text:
        break;  // formatted above
    }
  }
  if (array) text += ']';
  return text;
}

void VUNSettingFileWriter::Value(std::string_view key, VUNSettingType type, bool array, const double* values,
                                 int count, bool single) {
  text_ += VUNFormatTomlKey(key);
  text_ += " = ";
  text_ += VUNFormatSettingValue(type, array, values, count, single);
  text_ += '\n';
}

// Locks collect in their own buffer because every key after a table header belongs to that table.
// Value and Lock can therefore be called in any order.
void VUNSettingFileWriter::Lock(std::string_view key) {
  locks_ += VUNFormatTomlKey(key);
  locks_ += " = true\n";
}

std::string VUNSettingFileWriter::Finish() {
  std::string out = std::move(text_);
  if (!locks_.empty()) {
    out += "\n[locks]\n";
    out += locks_;
  }
  // A moved-from string has unspecified contents, so it is cleared explicitly. The header comment
  // went out with the text: anything added after Finish starts without one.
  text_.clear();
  locks_.clear();
  return out;
}
