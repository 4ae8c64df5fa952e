#include "VUNSettingFile.h"

#include <toml++/toml.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <exception>

namespace {
// Integers beyond this cannot be kept exactly as a double.
constexpr std::int64_t kLargestExactInteger = std::int64_t{1} << 53;

const char* TypeName(const toml::node& node) {
  switch (node.type()) {
    case toml::node_type::table:
      return "a table";
    case toml::node_type::array:
      return "an array";
    case toml::node_type::string:
      return "a string";
    case toml::node_type::integer:
      return "an integer";
    case toml::node_type::floating_point:
      return "a floating-point number";
    case toml::node_type::boolean:
      return "a boolean";
    case toml::node_type::date:
      return "a date";
    case toml::node_type::time:
      return "a time";
    case toml::node_type::date_time:
      return "a date-time";
    default:
      return "an unknown value";
  }
}

int LineOf(const toml::node& node) {
  return static_cast<int>(node.source().begin.line);
}

// One scalar: false with `problem` set when it cannot be a setting value.
bool Scalar(const toml::node& node, VUNFileValueKind& kind, double& value, std::string& problem) {
  if (const auto* b = node.as_boolean()) {
    kind = VUNFileValueKind::Bool;
    value = b->get() ? 1 : 0;
    return true;
  }
  if (const auto* i = node.as_integer()) {
    const std::int64_t v = i->get();
    if (v > kLargestExactInteger || v < -kLargestExactInteger) {
      problem = "the integer " + std::to_string(v) + " is too large";
      return false;
    }
    kind = VUNFileValueKind::Int;
    value = static_cast<double>(v);
    return true;
  }
  if (const auto* f = node.as_floating_point()) {
    const double v = f->get();
    if (!std::isfinite(v)) {
      problem = "the value is not a finite number";
      return false;
    }
    kind = VUNFileValueKind::Float;
    value = v;
    return true;
  }
  problem = std::string("expected a number or a boolean, found ") + TypeName(node);
  return false;
}

VUNSettingFileItem Item(std::string_view key, const toml::node& node) {
  VUNSettingFileItem item;
  item.key = std::string(key);
  item.line = LineOf(node);
  if (const auto* array = node.as_array()) {
    item.isArray = true;
    if (array->empty()) {
      item.problem = "the array is empty";
      return item;
    }
    bool anyBool = false, anyNumber = false, anyFloat = false;
    item.values.reserve(array->size());
    for (const toml::node& element : *array) {
      VUNFileValueKind kind{};
      double value = 0;
      std::string problem;
      if (element.is_array() || element.is_table()) {
        item.problem = std::string("an array may only hold numbers or booleans, found ") + TypeName(element);
        return item;
      }
      if (!Scalar(element, kind, value, problem)) {
        item.problem = "in the array: " + problem;
        return item;
      }
      anyBool |= kind == VUNFileValueKind::Bool;
      anyNumber |= kind != VUNFileValueKind::Bool;
      anyFloat |= kind == VUNFileValueKind::Float;
      item.values.push_back(value);
    }
    if (anyBool && anyNumber) {
      item.problem = "the array mixes booleans and numbers";
      return item;
    }
    item.kind = anyBool ? VUNFileValueKind::Bool : anyFloat ? VUNFileValueKind::Float : VUNFileValueKind::Int;
    return item;
  }
  if (node.is_table()) {
    item.problem = "a table is not a setting";
    return item;
  }
  double value = 0;
  if (Scalar(node, item.kind, value, item.problem)) item.values.push_back(value);
  return item;
}
}  // namespace

VUNSettingFileData VUNParseSettingText(std::string_view text) {
  VUNSettingFileData data;
  toml::table table;
  try {
    table = toml::parse(text);
  } catch (const toml::parse_error& error) {
    const auto& begin = error.source().begin;
    data.syntaxError = "line " + std::to_string(begin.line) + ", column " + std::to_string(begin.column) +
                       ": " + VUNPrintable(error.description(), 300);
    return data;
  } catch (const std::exception& error) {
    data.syntaxError = "cannot be read: " + VUNPrintable(error.what(), 300);
    return data;
  }
  data.parsed = true;
  for (const auto& [key, node] : table) {
    if (key.str() == "locks") {
      data.hasLocks = true;
      data.locksLine = LineOf(node);
      const toml::table* locks = node.as_table();
      if (!locks) {
        data.locksProblem = std::string("expected a [locks] table, found ") + TypeName(node);
        continue;
      }
      for (const auto& [lockKey, lockNode] : *locks) {
        VUNSettingFileLock lock;
        lock.key = std::string(lockKey.str());
        lock.line = LineOf(lockNode);
        if (const auto* b = lockNode.as_boolean())
          lock.locked = b->get();
        else
          lock.problem = std::string("expected true or false, found ") + TypeName(lockNode);
        data.locks.push_back(std::move(lock));
      }
      continue;
    }
    data.items.push_back(Item(key.str(), node));
  }
  // toml++ keeps keys sorted; report and apply in the order of the file.
  std::stable_sort(data.items.begin(), data.items.end(),
                   [](const VUNSettingFileItem& a, const VUNSettingFileItem& b) { return a.line < b.line; });
  std::stable_sort(data.locks.begin(), data.locks.end(),
                   [](const VUNSettingFileLock& a, const VUNSettingFileLock& b) { return a.line < b.line; });
  return data;
}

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
  if (text.find_first_of(".eEn") == std::string::npos) text += ".0";  // "n": inf/nan never get here
  return text;
}

std::string VUNPrintable(std::string_view text, std::size_t kLongest) {
  std::string out;
  for (std::size_t i = 0; i < text.size() && i < kLongest; ++i) {
    const auto u = static_cast<unsigned char>(text[i]);
    if (u < 0x20 || u == 0x7F) {
      static constexpr char kHex[] = "0123456789abcdef";
      out += "\\x";
      out += kHex[u >> 4];
      out += kHex[u & 0xF];
    } else {
      out += text[i];
    }
  }
  if (text.size() > kLongest) out += "...";
  return out;
}

VUNSettingFileWriter::VUNSettingFileWriter(std::string_view headerComment) {
  text_.reserve(4096);
  text_ += "# ";
  for (const char c : headerComment) text_ += (c == '\n' || c == '\r') ? ' ' : c;
  text_ += '\n';
}

void VUNSettingFileWriter::Value(std::string_view key, VUNSettingType type, bool array, const double* values,
                                 int count) {
  text_ += VUNFormatTomlKey(key);
  text_ += " = ";
  if (array) text_ += '[';
  for (int i = 0; i < count; ++i) {
    if (i) text_ += ", ";
    const double v = values[i];
    switch (type) {
      case VUNSettingType::Bool:
        text_ += v != 0 ? "true" : "false";
        break;
      case VUNSettingType::Int:
      case VUNSettingType::Color: {
        char buffer[32];
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, std::llround(v));
        text_.append(buffer, result.ptr);
        break;
      }
      case VUNSettingType::Real:
        text_ += VUNFormatTomlFloat(v);
        break;
    }
  }
  if (array) text_ += ']';
  text_ += '\n';
}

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
  text_.clear();
  locks_.clear();
  return out;
}
