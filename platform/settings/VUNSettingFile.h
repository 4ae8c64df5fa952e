// The text format of settings files (private to platform/settings): flat TOML, one setting
// per statement, and an optional [locks] table in administrator files:
//
//   # <comment header>
//   Name = true                 Bool
//   Name = 42                   Int
//   Name = 0.25                 Real
//   Name = [51, 51, 102]        Color, and arrays for counts above 1
//
//   [locks]                     administrator files only
//   Name = true
//
// The reader splits the text into statements itself and hands each one, checked first, to
// toml++ on its own: a damaged line costs only its own statement, no input can reach the
// parser's deep recursion or its faults on non-ASCII text, and every statement keeps the
// bytes it came from so that a save can change single lines and leave the rest as written.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "VUNSettingRepository.h"

// Files larger than this are refused, and a save never writes one. Real files hold a few
// hundred short lines (a few KB); this leaves a margin of fifty times the largest of them
// while keeping a hostile file's cost to milliseconds.
inline constexpr std::size_t VUNSettingFileMaxSize = 256u << 10;
// Bounds of what reaches the parser: nesting of arrays and inline tables, and the parts of a
// dotted key or table header. A setting needs one level and one part.
inline constexpr int VUNSettingFileMaxNesting = 8;
inline constexpr int VUNSettingFileMaxKeyParts = 8;

// Text: a TOML string, or an array of them; the values are the texts' UTF-8 bytes, each
// text ended by a 0.
enum class VUNFileValueKind { Bool, Int, Float, Text };

// Bytes of whole lines of the text: [begin, end), end after the last line's newline.
struct VUNSettingFileSpan {
  std::size_t begin = 0;
  std::size_t end = 0;
};

// A top-level key of a settings file, checked as far as the format allows without a schema.
struct VUNSettingFileItem {
  std::string key;
  int line = 0;
  VUNSettingFileSpan span;
  std::size_t trailing = 0;  // where the blanks and comment after the value begin
  bool isArray = false;
  // Bool when every value is a boolean, Int when every value is an integer, Text when every
  // value is a string, else Float.
  VUNFileValueKind kind = VUNFileValueKind::Int;
  std::vector<double> values;
  // Non-empty when the value cannot be a setting (a string, a table, a non-finite number...).
  std::string problem;
};

// An entry of the [locks] table.
struct VUNSettingFileLock {
  std::string key;
  int line = 0;
  VUNSettingFileSpan span;
  std::size_t trailing = 0;
  bool locked = false;
  std::string problem;  // not a boolean, or a second entry of the key
};

// Lines left out: text the parser must not see, a statement it rejects, a table other than
// [locks] with everything in it.
struct VUNSettingFileDamage {
  int line = 0;
  int lastLine = 0;
  VUNSettingFileSpan span;
  std::string reason;
  // The lines could have been locks: a [locks] entry, a table header, a "locks" key.
  bool mayHoldLocks = false;
};

struct VUNSettingFileData {
  std::vector<VUNSettingFileItem> items;  // in file order
  std::vector<VUNSettingFileLock> locks;  // in file order
  std::vector<VUNSettingFileDamage> damaged;
  bool hasLocks = false;                        // a [locks] table is present
  int locksLine = 0;                            // its header
  std::vector<VUNSettingFileSpan> locksTables;  // each [locks] table, header to its end
  // Where a save inserts: after the last top-level statement, and after the last entry of
  // the first [locks] table (npos when there is none).
  std::size_t rootInsert = 0;
  std::size_t locksInsert = std::string::npos;
};

VUNSettingFileData VUNParseSettingText(std::string_view text);

// A document holding several repositories (an export of settings): one table per repository,
// "[Name]", holding its settings as a settings file does. Read by the same splitter and with
// the same limits as a settings file.
struct VUNSettingFileTable {
  std::string name;
  int line = 0;
  std::vector<VUNSettingFileItem> items;  // in document order
};

struct VUNSettingDocumentData {
  std::vector<VUNSettingFileTable> tables;  // in document order, each name once
  std::vector<VUNSettingFileItem> outside;  // statements before the first table
  // Lines left out, a table header that is not "[Name]" or repeats a name with all its table.
  std::vector<VUNSettingFileDamage> damaged;
};

VUNSettingDocumentData VUNParseSettingDocument(std::string_view text);

// Value text of a setting as a file holds it; `single` writes reals as single precision.
std::string VUNFormatSettingValue(VUNSettingType type, bool array, const double* values, int count,
                                  bool single = false);

// Builds the text of a new settings file.
class VUNSettingFileWriter {
 public:
  explicit VUNSettingFileWriter(std::string_view headerComment);
  // `array` writes a TOML array even for a single value.
  void Value(std::string_view key, VUNSettingType type, bool array, const double* values, int count,
             bool single = false);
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
// Shortest text that reads back as the same single-precision value.
std::string VUNFormatTomlSingle(float value);
// A key or text from a file made safe for a report: control characters escaped, long text cut.
std::string VUNPrintable(std::string_view text, std::size_t longest = 80);
// Whether the bytes are well-formed UTF-8 (no overlong forms, surrogates or values past U+10FFFF).
bool VUNValidUtf8(std::string_view text);
