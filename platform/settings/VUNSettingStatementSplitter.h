// Cuts the text of a settings file or document into statements (private to platform/settings).
// The scan knows strings, comments and brackets well enough to find where each statement ends
// and to keep from the parser what it must not see; the reader then hands each statement alone
// to toml++.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "VUNSettingFile.h"

// Why the splitter leaves a line out, in the source language; the reader says them in the
// session's (VUNSettingFile.cpp).
inline constexpr const char* kVUNDamageNonAscii = "a character outside ASCII outside a string or comment";
inline constexpr const char* kVUNDamageNested = "arrays or tables nested too deeply";
inline constexpr const char* kVUNDamageDottedKey = "a dotted key of too many parts";
inline constexpr const char* kVUNDamageUtf8 = "the line is not valid UTF-8";

// One statement: whole lines, from the one it starts on to the one it ends on.
struct VUNSettingStatement {
  VUNSettingFileSpan span;
  int line = 0;
  int lastLine = 0;
  std::size_t trailing = 0;      // where the blanks and comment after the value begin
  const char* damage = nullptr;  // why a line after its first cannot be parsed
  int damageLine = 0;
  bool unclosed = false;  // an array or string was left open
  std::string body;       // its lines without their comments: what the parser reads
};

class VUNSettingStatementSplitter {
 public:
  // Receives what the splitter finds, in text order.
  class Sink {
   public:
    virtual void OnStatement(const VUNSettingStatement& statement) = 0;
    // The first line of a statement that the parser must not see, left out on its own.
    virtual void OnLineLeftOut(int line, VUNSettingFileSpan span, const char* reason) = 0;

   protected:
    ~Sink() = default;
  };

  explicit VUNSettingStatementSplitter(std::string_view text) : text_(text) {}

  // Every statement of the text (after a byte order mark), blank and comment lines skipped.
  void Split(Sink& sink) const;

  // A blank within a line.
  static bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

 private:
  std::string_view text_;
};
