// The statement splitter of settings files and documents; see VUNSettingStatementSplitter.h.
#include "VUNSettingStatementSplitter.h"

#include <algorithm>

namespace {
constexpr auto Blank = VUNSettingStatementSplitter::IsBlank;

enum class Lex { Normal, Basic, Literal, MlBasic, MlLiteral };

struct LineScan {
  const char* damage = nullptr;  // why the line cannot be parsed
  Lex state = Lex::Normal;
  int depth = 0;
  std::size_t trailing = 0;  // end of the last byte that is not a blank or a comment
  std::size_t code = 0;      // end of the line without its comment
};

bool BareKeyChar(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
}

// The bytes of a line as strings, comments and brackets; see ScanLine.
LineScan Scan(std::string_view text, std::size_t begin, std::size_t end, Lex state, int depth) {
  LineScan scan;
  scan.trailing = begin;
  scan.code = end;
  int dots = 0;  // dots of the current key or value: a dotted key's parts
  std::size_t i = begin;
  while (i < end) {
    const char c = text[i];
    const auto u = static_cast<unsigned char>(c);
    switch (state) {
      case Lex::Normal:
        if (c == '#') {
          scan.code = i;
          i = end;
          continue;
        }
        if (u >= 0x80) {
          scan.damage = kVUNDamageNonAscii;
          return scan;
        }
        if (c == '"' || c == '\'') {
          const bool triple = i + 2 < end && text[i + 1] == c && text[i + 2] == c;
          state =
              triple ? (c == '"' ? Lex::MlBasic : Lex::MlLiteral) : (c == '"' ? Lex::Basic : Lex::Literal);
          i += triple ? 3 : 1;
          scan.trailing = i;
          continue;
        }
        if (c == '[' || c == '{') {
          if (++depth > VUNSettingFileMaxNesting) {
            scan.damage = kVUNDamageNested;
            return scan;
          }
          dots = 0;
        } else if (c == ']' || c == '}') {
          if (depth > 0) --depth;
          dots = 0;
        } else if (c == '=' || c == ',') {
          dots = 0;
        } else if (c == '.' && ++dots >= VUNSettingFileMaxKeyParts) {
          scan.damage = kVUNDamageDottedKey;
          return scan;
        }
        ++i;
        if (!Blank(c)) scan.trailing = i;
        continue;
      case Lex::Basic:
      case Lex::MlBasic:
        if (c == '\\') {
          i += 2;
          scan.trailing = std::min(i, end);
          continue;
        }
        [[fallthrough]];
      case Lex::Literal:
      case Lex::MlLiteral: {
        const bool multi = state == Lex::MlBasic || state == Lex::MlLiteral;
        const char quote = state == Lex::Basic || state == Lex::MlBasic ? '"' : '\'';
        if (c == quote) {
          std::size_t run = 1;
          while (i + run < end && text[i + run] == quote) ++run;
          if (!multi) {
            state = Lex::Normal;
            i += 1;
          } else if (run >= 3) {
            state = Lex::Normal;
            i += std::min<std::size_t>(run, 5);
          } else {
            i += run;
          }
        } else {
          ++i;
        }
        scan.trailing = std::min(i, end);
        continue;
      }
    }
  }
  // A one-line string ends with its line (the parser reports it when it is not closed).
  if (state == Lex::Basic || state == Lex::Literal) state = Lex::Normal;
  scan.state = state;
  scan.depth = depth;
  return scan;
}

// Scans bytes [begin, end) of one line (without its newline) from `state` and `depth`.
// Comments are not read: whatever bytes they hold stay in the file and never reach the parser.
LineScan ScanLine(std::string_view text, std::size_t begin, std::size_t end, Lex state, int depth) {
  LineScan scan = Scan(text, begin, end, state, depth);
  if (!scan.damage && !VUNValidUtf8(text.substr(begin, scan.code - begin))) scan.damage = kVUNDamageUtf8;
  return scan;
}

// Whether a line inside an open array starts a new statement ("Name =" cannot continue an
// array): the array was left open, and its statement ends before that line.
bool StartsAStatement(std::string_view line) {
  std::size_t i = 0;
  while (i < line.size() && Blank(line[i])) ++i;
  bool any = false;
  while (i < line.size()) {
    if (BareKeyChar(line[i])) {
      while (i < line.size() && BareKeyChar(line[i])) ++i;
    } else if (line[i] == '"' || line[i] == '\'') {
      const std::size_t close = line.find(line[i], i + 1);
      if (close == std::string_view::npos) return false;
      i = close + 1;
    } else {
      return false;
    }
    any = true;
    while (i < line.size() && Blank(line[i])) ++i;
    if (i < line.size() && line[i] == '.') {
      ++i;
      while (i < line.size() && Blank(line[i])) ++i;
      continue;
    }
    break;
  }
  return any && i < line.size() && line[i] == '=';
}
}  // namespace

void VUNSettingStatementSplitter::Split(Sink& sink) const {
  std::size_t pos = 0;
  if (text_.substr(0, 3) == "\xEF\xBB\xBF") pos = 3;  // a byte order mark
  int lineNo = 0;
  Lex state = Lex::Normal;
  int depth = 0;
  bool open = false;
  VUNSettingStatement st;
  while (pos < text_.size()) {
    ++lineNo;
    const std::size_t nl = text_.find('\n', pos);
    const std::size_t contentEnd = nl == std::string_view::npos ? text_.size() : nl;
    const std::size_t next = nl == std::string_view::npos ? text_.size() : nl + 1;
    const std::string_view content = text_.substr(pos, contentEnd - pos);
    if (open && state == Lex::Normal && depth > 0 && StartsAStatement(content)) {
      st.unclosed = true;
      sink.OnStatement(st);
      open = false;
      depth = 0;
    }
    if (!open) {
      std::size_t first = 0;
      while (first < content.size() && Blank(content[first])) ++first;
      if (first == content.size() || content[first] == '#') {  // blank or a comment
        pos = next;
        continue;
      }
      st = VUNSettingStatement{};
      st.span.begin = pos;
      st.line = lineNo;
      open = true;
    }
    const LineScan scan = ScanLine(text_, pos, contentEnd, state, depth);
    if (scan.damage) {
      // The line is left out; the scan goes on as though it were blank.
      if (lineNo == st.line) {
        open = false;
        sink.OnLineLeftOut(lineNo, {pos, next}, scan.damage);
        pos = next;
        continue;
      }
      if (!st.damage) {
        st.damage = scan.damage;
        st.damageLine = lineNo;
      }
    } else {
      state = scan.state;
      depth = scan.depth;
      st.trailing = scan.trailing;
      st.body.append(text_.substr(pos, scan.code - pos));
    }
    st.body += '\n';
    st.lastLine = lineNo;
    st.span.end = next;
    pos = next;
    if (state == Lex::Normal && depth == 0) {
      sink.OnStatement(st);
      open = false;
    }
  }
  if (open) {
    st.unclosed = true;
    sink.OnStatement(st);
  }
}
