// The text format of settings files (private to platform/settings): TOML read with toml++,
// written in a fixed, human-readable layout:
//
//   # <comment header>
//   Name = true                 Bool
//   Name = 42                   Int
//   Name = 0.25                 Real
//   Name = [51, 51, 102]        Color, and arrays for counts above 1
//
//   [locks]                     administrator files only
//   Name = true
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "VUNSettingRepository.h"

// Files larger than this are refused.
inline constexpr std::size_t VUNSettingFileMaxSize = 4u << 20;

enum class VUNFileValueKind { Bool, Int, Float };

// A top-level key of a settings file, checked as far as the format allows without a schema.
struct VUNSettingFileItem {
  std::string key;
  int line = 0;
  bool isArray = false;
  // Bool when every value is a boolean, Int when every value is an integer, else Float.
  VUNFileValueKind kind = VUNFileValueKind::Int;
  std::vector<double> values;
  // Non-empty when the value cannot be a setting (a string, a table, a non-finite number...).
  std::string problem;
};

struct VUNSettingFileLock {
  std::string key;
  int line = 0;
  bool locked = false;
  std::string problem;
};

struct VUNSettingFileData {
  bool parsed = false;                    // valid TOML
  std::string syntaxError;                // when not parsed: "line L, column C: <toml++ message>"
  std::vector<VUNSettingFileItem> items;  // in file order
  bool hasLocks = false;                  // a "locks" key is present
  int locksLine = 0;
  std::string locksProblem;  // "locks" is not a table
  std::vector<VUNSettingFileLock> locks;
};

VUNSettingFileData VUNParseSettingText(std::string_view text);

// Builds the text of a settings file.
class VUNSettingFileWriter {
 public:
  explicit VUNSettingFileWriter(std::string_view headerComment);
  // `array` writes a TOML array even for a single value.
  void Value(std::string_view key, VUNSettingType type, bool array, const double* values, int count);
  void Lock(std::string_view key);
  std::string Finish();

 private:
  std::string text_;
  std::string locks_;
};

// A key as TOML needs it: bare when it can be, else a quoted basic string.
std::string VUNFormatTomlKey(std::string_view key);
// Shortest text that reads back as the same double, always with a '.' or an exponent.
std::string VUNFormatTomlFloat(double value);
// A key or text from a file made safe for a report: control characters escaped, long text cut.
std::string VUNPrintable(std::string_view text, std::size_t longest = 80);
