/*
 * Converts between the text a user types and the doubles the store works with. Parse fixes the
 * type, from the description or from the words themselves, then converts the parts between commas
 * one by one; Format goes the other way. A text setting differs in each direction: it is parsed
 * whole into `text`, but shown from values that are its bytes, each text ended by a zero. Ranges
 * are not checked here.
 */
#include "VUNHostSettingValue.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

#include "VUNBooleanWord.h"
#include "VUNHostWords.h"

namespace {
// The store's limit for the values of a setting of an open repository.
constexpr std::size_t kMostValues = 1024;

// The whole text has to be consumed, so "12x", " 12", "+5" and the empty text give none, as does
// 9999999999, which overflows an int.
std::optional<int> ParseInt(std::string_view text) {
  int value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return value;
}

// One value of a typed text, or false.
bool ParseOne(VUNSettingType type, std::string_view text, double& value) {
  switch (type) {
    case VUNSettingType::Bool:
      if (const std::optional<bool> b = VUNBooleanWord(text)) {
        value = *b ? 1 : 0;
        return true;
      }
      return false;
    case VUNSettingType::Int:
    case VUNSettingType::Color:
      // Colour components pass as any integer here: 300 parses, and its range is left to the
      // write.
      if (auto i = ParseInt(text)) {
        value = *i;
        return true;
      }
      return false;
    case VUNSettingType::Real: {
      // strtod needs a terminated string, which a view into the middle of a list is not, hence the
      // copy.
      const std::string s(text);
      char* end = nullptr;
      value = s.empty() ? 0 : std::strtod(s.c_str(), &end);
      // `end` is still null for an empty text, so that test must come first. "2.5mm" fails on the
      // leftover characters, "1e999" and "nan" on isfinite.
      return !s.empty() && *end == '\0' && std::isfinite(value);
    }
    case VUNSettingType::Text:
      return false;  // a text is taken whole, never value by value
  }
  return false;
}

std::string Expected(VUNSettingType type) {
  switch (type) {
    case VUNSettingType::Bool:
      return VUNHostText("Value.Boolean");
    case VUNSettingType::Int:
      return VUNHostText("Value.Integer");
    case VUNSettingType::Real:
      return VUNHostText("Value.Real");
    case VUNSettingType::Color:
      return VUNHostText("Value.Colour");
    case VUNSettingType::Text:
      return VUNHostText("Value.Text");
  }
  return VUNHostText("Value.Any");
}

// Empty parts are kept: "1,,2" gives three parts and an empty text gives one, so the result is
// never empty. The parts are views into `text`, which must outlive them.
std::vector<std::string_view> SplitAtCommas(const std::string& text) {
  std::vector<std::string_view> parts;
  for (std::size_t start = 0;;) {
    const std::size_t comma = text.find(',', start);
    parts.push_back(
        std::string_view(text).substr(start, comma == std::string::npos ? std::string::npos : comma - start));
    if (comma == std::string::npos) return parts;
    start = comma + 1;
  }
}

// The type the values of a new setting of an open repository give it, or false.
bool TypeOfNewSetting(const std::vector<std::string_view>& parts, VUNSettingType& type) {
  double v = 0;
  auto all = [&](VUNSettingType t) {
    return std::all_of(parts.begin(), parts.end(), [&](std::string_view p) {
      // 1 and 0 make an integer: a boolean is told by its words.
      return t == VUNSettingType::Bool ? VUNBooleanWord(p) && p != "1" && p != "0" : ParseOne(t, p, v);
    });
  };
  // Goes from the narrowest type to the widest and needs one type to fit every part: "1,2" is Int,
  // "1,2.5" is Real, and "3000000000" is Real because it overflows an int. "true,1" fits none, as
  // 1 is no boolean here and "true" no number.
  for (const VUNSettingType t : {VUNSettingType::Bool, VUNSettingType::Int, VUNSettingType::Real})
    if (all(t)) {
      type = t;
      return true;
    }
  return false;
}

// What a typed text of `count` values each of `type` is expected to be, after "expected".
std::string ExpectedValues(VUNSettingType type, std::size_t count) {
  if (type == VUNSettingType::Color) return VUNHostText("Value.Components");
  if (count == 1) return Expected(type);
  return VUNHostText("Value.Several", {std::to_string(count), Expected(type)});
}

// Each zero closes a text, so {65, 66, 0, 67, 0} becomes "AB","C" with the quotes, and a lone zero
// becomes an empty pair. Quotes and backslashes are escaped to keep the borders between texts
// readable. Bytes after the last zero are not shown.
std::string FormatTexts(const std::vector<double>& bytes) {
  std::string text, current;
  for (const double byte : bytes) {
    if (byte != 0) {
      current += static_cast<char>(static_cast<unsigned char>(byte));
      continue;
    }
    if (!text.empty()) text += ",";
    text += '"';
    for (const char c : current) {
      if (c == '"' || c == '\\') text += '\\';
      text += c;
    }
    text += '"';
    current.clear();
  }
  return text;
}

void AppendNumber(std::string& text, VUNSettingType type, bool single, double v) {
  switch (type) {
    case VUNSettingType::Bool:
      text += v != 0 ? "true" : "false";
      return;
    case VUNSettingType::Int:
    case VUNSettingType::Color:
      text += std::to_string(std::lround(v));
      return;
    case VUNSettingType::Real: {
      char buffer[32];
      // A value stored in single precision is shortened as a float: 0.1f widened to double would
      // otherwise print as 0.10000000149011612 instead of 0.1.
      const auto result = single ? std::to_chars(buffer, buffer + sizeof buffer, static_cast<float>(v))
                                 : std::to_chars(buffer, buffer + sizeof buffer, v);
      text.append(buffer, result.ptr);
      return;
    }
    case VUNSettingType::Text:
      return;
  }
}
}  // namespace

// `why` is set only when none is returned. The result keeps the typed text beside the numbers, so
// that a message can quote it.
std::optional<VUNHostSettingValue> VUNHostSettingValue::Parse(const VUNSettingDescription* known,
                                                              const std::string& text, std::string& why) {
  VUNHostSettingValue value;
  value.text = text;
  // A text setting takes the whole value as one text (a path may hold commas).
  if (known && known->type == VUNSettingType::Text) {
    value.type = VUNSettingType::Text;
    return value;
  }
  const std::vector<std::string_view> parts = SplitAtCommas(text);
  if (parts.size() > kMostValues) {
    why = VUNHostText("Value.TooMany", {std::to_string(kMostValues)});
    return std::nullopt;
  }
  if (known) {
    value.type = known->type;
    // A colour needs three parts whatever its description counts; for other types a count of 0
    // accepts any number of parts.
    const int count = known->type == VUNSettingType::Color ? 3 : known->count;
    if (count > 0 && parts.size() != static_cast<std::size_t>(count)) {
      why = VUNHostText("Value.Expected", {ExpectedValues(value.type, static_cast<std::size_t>(count))});
      return std::nullopt;
    }
  } else if (!TypeOfNewSetting(parts, value.type)) {
    why = VUNHostText("Value.ExpectedNew");
    return std::nullopt;
  }
  value.numbers.resize(parts.size());
  for (std::size_t k = 0; k < parts.size(); ++k)
    if (!ParseOne(value.type, parts[k], value.numbers[k])) {
      why = parts.size() > 1 && value.type != VUNSettingType::Color
                ? VUNHostText("Value.ExpectedEach", {Expected(value.type)})
                : VUNHostText("Value.Expected", {Expected(value.type)});
      return std::nullopt;
    }
  return value;
}

// A count of 0, meaning any number of values, makes a list too, even while it holds one.
bool VUNHostSettingValue::IsList(const VUNSettingDescription& d) {
  return d.type != VUNSettingType::Color && d.type != VUNSettingType::Text && d.count != 1;
}

// Replaces one value of a list: {1, 2, 3} with index 1 and "5" gives {1, 5, 3}, while `text` stays
// "5". Meant for settings where IsList holds, since a text parses to no numbers and a colour asks
// for three parts. An index past the end throws from at().
std::optional<VUNHostSettingValue> VUNHostSettingValue::ParseOneOf(const VUNSettingDescription& d,
                                                                   std::vector<double> values,
                                                                   std::size_t index, const std::string& text,
                                                                   std::string& why) {
  VUNSettingDescription one = d;
  // Makes Parse demand exactly one part, so "5,6" is refused.
  one.count = 1;
  std::optional<VUNHostSettingValue> value = Parse(&one, text, why);
  if (!value) return std::nullopt;
  values.at(index) = value->numbers.front();
  value->numbers = std::move(values);
  return value;
}

std::string VUNHostSettingValue::Format(const VUNSettingDescription& d, const std::vector<double>& values) {
  if (values.empty()) return "(no value)";
  if (d.type == VUNSettingType::Text) return FormatTexts(values);
  std::string text;
  for (std::size_t k = 0; k < values.size(); ++k) {
    if (k) text += ",";
    AppendNumber(text, d.type, d.single, values[k]);
  }
  return text;
}

const char* VUNHostSettingValue::TypeName(VUNSettingType type) {
  switch (type) {
    case VUNSettingType::Bool:
      return "boolean";
    case VUNSettingType::Int:
      return "integer";
    case VUNSettingType::Real:
      return "real";
    case VUNSettingType::Color:
      return "colour";
    case VUNSettingType::Text:
      return "text";
  }
  return "?";
}

// The number in brackets is the fixed count where there is one, else the count of present values:
// a count of 3 gives "real[3]", and an open setting holding one value gets no brackets.
std::string VUNHostSettingValue::TypeLabel(const VUNSettingDescription& d,
                                           const std::vector<double>& values) {
  const std::string label = TypeName(d.type);
  if (d.type == VUNSettingType::Text) {
    // Counts the closing zeros, not the bytes: {65, 0, 66, 0} is "text[2]", and no values at all
    // is "text[0]".
    const auto texts = std::count(values.begin(), values.end(), 0.0);
    return texts == 1 ? label : label + "[" + std::to_string(texts) + "]";
  }
  if (d.type != VUNSettingType::Color && d.count > 1) return label + "[" + std::to_string(d.count) + "]";
  if (d.count == 0 && values.size() != 1) return label + "[" + std::to_string(values.size()) + "]";
  return label;
}
