/*
 * Turns settings text into keyed values with their source positions, and turns values back into
 * TOML text. The reader walks the text line by line, gathers lines into a statement until brackets
 * and strings are closed, then has toml++ parse that statement alone and files the result under
 * the section in force. Since the parser sees one statement at a time, repeated keys, section
 * membership and line numbers in the file are tracked here instead. Problems are recorded as data
 * beside the good entries, so reading goes on after a bad statement. The formatting functions and
 * the writer go the other way and share the reader's conventions, such as texts stored as byte
 * values ended by 0.
 */
#include "VUNSettingFile.h"

#include <toml++/toml.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <map>

namespace {
// Integers beyond this cannot be kept exactly as a double.
constexpr std::int64_t kLargestExactInteger = std::int64_t{1} << 53;

// The words carry their article so that they fit straight after "found " in the problem messages.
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

// One scalar: false with `problem` set when it cannot be a setting value.
bool Scalar(const toml::node& node, VUNFileValueKind& kind, double& value, std::string& problem) {
  if (const auto* b = node.as_boolean()) {
    kind = VUNFileValueKind::Bool;
    value = b->get() ? 1 : 0;
    return true;
  }
  if (const auto* i = node.as_integer()) {
    const std::int64_t v = i->get();
    // Both ends of the range are accepted. One step further, 9007199254740993 would silently
    // become 9007199254740992 when cast to double.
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

// A text's bytes followed by its end; false with `problem` for a text that cannot be a setting.
bool AppendText(const std::string& text, std::vector<double>& values, std::string& problem) {
  // The values use 0 to end a text, so a U+0000 written as an escape would split one text into two
  // when read back.
  if (text.find('\0') != std::string::npos) {
    problem = "a text may not hold the character U+0000";
    return false;
  }
  // The cast keeps bytes from 0x80 up as 128 to 255. A signed char would give negative values,
  // which FormatTexts could not turn back into the same bytes.
  for (const char c : text) values.push_back(static_cast<unsigned char>(c));
  values.push_back(0);
  return true;
}

// Converts one parsed node; the caller adds line, span and trailing. A failure leaves the values
// read so far in the item, for instance the 1 of [1, "a"], so `problem` has to be looked at before
// `values`.
VUNSettingFileItem Item(std::string_view key, const toml::node& node) {
  VUNSettingFileItem item;
  item.key = std::string(key);
  if (const auto* text = node.as_string()) {
    item.kind = VUNFileValueKind::Text;
    AppendText(text->get(), item.values, item.problem);
    return item;
  }
  if (const auto* array = node.as_array()) {
    item.isArray = true;
    // An empty array gives no element to take a kind from, so it is refused rather than guessed.
    if (array->empty()) {
      item.problem = "the array is empty";
      return item;
    }
    // The first element decides which rule the array follows. ["ab", "c"] becomes 97, 98, 0, 99, 0
    // in one flat list, while ["a", 1] and [1, "a"] both fail, each with its own message.
    if (array->front().is_string()) {
      item.kind = VUNFileValueKind::Text;
      for (const toml::node& element : *array) {
        const auto* text = element.as_string();
        if (!text) {
          item.problem = std::string("an array of texts may only hold texts, found ") + TypeName(element);
          return item;
        }
        if (!AppendText(text->get(), item.values, item.problem)) return item;
      }
      return item;
    }
    bool anyBool = false, anyNumber = false, anyFloat = false;
    item.values.reserve(array->size());
    for (const toml::node& element : *array) {
      VUNFileValueKind kind{};
      double value = 0;
      std::string problem;
      if (element.is_array() || element.is_table() || element.is_string()) {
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
    // Booleans are stored as 1 and 0, so after this point [true, 2] could no longer be told from
    // [1, 2].
    if (anyBool && anyNumber) {
      item.problem = "the array mixes booleans and numbers";
      return item;
    }
    // One float makes the whole array Float: [1, 2.5] gives the values 1 and 2.5 with kind Float.
    // Since mixing is ruled out above, anyBool means that the elements are all booleans.
    item.kind = anyBool ? VUNFileValueKind::Bool : anyFloat ? VUNFileValueKind::Float : VUNFileValueKind::Int;
    return item;
  }
  if (node.is_table()) {
    item.problem = "a table is not a setting";
    return item;
  }
  double value = 0;
  // Scalar writes the kind and the problem into the item itself; on failure `values` stays empty.
  if (Scalar(node, item.kind, value, item.problem)) item.values.push_back(value);
  return item;
}

// ---------------------------------------------------------------------------------------
// Splitting the text into statements. The scan knows strings, comments and brackets well
// enough to find where each statement ends and to keep from the parser what it must not
// see; toml++ then reads each statement alone.

enum class Lex { Normal, Basic, Literal, MlBasic, MlLiteral };

// What one line contributes to its statement. The offsets count from the start of the whole text,
// not of the line. When `damage` is set the other fields are not to be used, because Scan may have
// returned before storing state and depth.
struct LineScan {
  const char* damage = nullptr;  // why the line cannot be parsed
  Lex state = Lex::Normal;
  int depth = 0;
  std::size_t trailing = 0;  // end of the last byte that is not a blank or a comment
  std::size_t code = 0;      // end of the line without its comment
};

// The carriage return counts as blank, so in files with CRLF line ends an empty line is still
// empty and `trailing` does not include the '\r' before the newline.
bool Blank(char c) {
  return c == ' ' || c == '\t' || c == '\r';
}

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
        // A '#' starts a comment only in the Normal state. Jumping to the end leaves `trailing` at
        // the last real byte and `code` at the '#', so the comment's bytes are neither scanned nor
        // handed on.
        if (c == '#') {
          scan.code = i;
          i = end;
          continue;
        }
        if (u >= 0x80) {
          scan.damage = "a character outside ASCII outside a string or comment";
          return scan;
        }
        if (c == '"' || c == '\'') {
          // Three equal quotes open a multi-line string. An empty string "" followed by anything
          // else fails this test, opens as a one-line string and is closed by its second quote.
          const bool triple = i + 2 < end && text[i + 1] == c && text[i + 2] == c;
          state =
              triple ? (c == '"' ? Lex::MlBasic : Lex::MlLiteral) : (c == '"' ? Lex::Basic : Lex::Literal);
          i += triple ? 3 : 1;
          scan.trailing = i;
          continue;
        }
        if (c == '[' || c == '{') {
          // Counts brackets and braces together across the lines of a statement, since `depth` is
          // carried in from the line before. With a limit of 8 the ninth open bracket is refused,
          // before the parser could recurse into it.
          if (++depth > VUNSettingFileMaxNesting) {
            scan.damage = "arrays or tables nested too deeply";
            return scan;
          }
          dots = 0;
        } else if (c == ']' || c == '}') {
          // A stray closing bracket must not push the depth below zero, or a later opening one
          // would seem closed already. The parser still sees the stray bracket and rejects the
          // statement.
          if (depth > 0) --depth;
          dots = 0;
        } else if (c == '=' || c == ',') {
          dots = 0;
        } else if (c == '.' && ++dots >= VUNSettingFileMaxKeyParts) {
          scan.damage = "a dotted key of too many parts";
          return scan;
        }
        ++i;
        if (!Blank(c)) scan.trailing = i;
        continue;
      case Lex::Basic:
      case Lex::MlBasic:
        if (c == '\\') {
          // Skips the escaped byte as well, so that \" does not close the string. A backslash that
          // is the line's last byte takes `i` one past the end, which is why `trailing` is
          // clamped.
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
            // TOML lets one or two quotes stand directly before the closing three, so a run of up
            // to five belongs to this string: in a run of five, two are content and three close
            // it. A shorter run than three is plain content.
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
  // Reached only by a line without damage. The caller passes both values to the scan of the next
  // line, which is how multi-line strings and arrays are followed.
  scan.state = state;
  scan.depth = depth;
  return scan;
}

// Scans bytes [begin, end) of one line (without its newline) from `state` and `depth`.
// Comments are not read: whatever bytes they hold stay in the file and never reach the parser.
LineScan ScanLine(std::string_view text, std::size_t begin, std::size_t end, Lex state, int depth) {
  LineScan scan = Scan(text, begin, end, state, depth);
  // The check stops at `code`, so a comment in some other encoding does not cost the setting
  // before it.
  if (!scan.damage && !VUNValidUtf8(text.substr(begin, scan.code - begin)))
    scan.damage = "the line is not valid UTF-8";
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
      // Looks for the next quote of the same sort without regard to escapes. A line that is not
      // recognised here simply stays part of the open array.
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
  // `any` demands at least one key part, so a line starting with '=' does not count. "Name = 2"
  // and "a.b = 2" do, while "1, 2]" stops at the comma and does not.
  return any && i < line.size() && line[i] == '=';
}

// Lines gathered until brackets and strings are closed. `body` gets one newline for each line of
// the statement, which lets a parser position be mapped back to a line of the file. `trailing` is
// an offset into the whole text, not into `body`.
struct Statement {
  VUNSettingFileSpan span;
  int line = 0;
  int lastLine = 0;
  std::size_t trailing = 0;
  const char* damage = nullptr;
  int damageLine = 0;
  bool unclosed = false;
  std::string body;  // its lines without their comments: what the parser reads
};

// Good for one call of Read or ReadDocument, because both move their results out of the object. It
// keeps a view of the text, so the text must outlive the reader.
class SettingTextReader {
 public:
  explicit SettingTextReader(std::string_view text) : text_(text) {}

  // The text as a document of tables (see VUNParseSettingDocument).
  VUNSettingDocumentData ReadDocument() {
    // Must be set before Read, since Finish and Header choose their branch by it. In this mode
    // settings go to `tables_` and only the damage list is taken from `data_`.
    document_ = true;
    VUNSettingFileData data = Read();
    tables_.damaged = std::move(data.damaged);
    return std::move(tables_);
  }

  VUNSettingFileData Read() {
    std::size_t pos = 0;
    // Starting after the mark keeps its bytes out of the first statement, where they would count
    // as non-ASCII characters outside a string. Offsets still count from the true start of the
    // text.
    if (text_.substr(0, 3) == "\xEF\xBB\xBF") pos = 3;  // a byte order mark
    int lineNo = 0;
    Lex state = Lex::Normal;
    int depth = 0;
    bool open = false;
    Statement st;
    while (pos < text_.size()) {
      ++lineNo;
      const std::size_t nl = text_.find('\n', pos);
      const std::size_t contentEnd = nl == std::string_view::npos ? text_.size() : nl;
      const std::size_t next = nl == std::string_view::npos ? text_.size() : nl + 1;
      const std::string_view content = text_.substr(pos, contentEnd - pos);
      // Has to come before the line is scanned, so that an open array ends ahead of it. With "A =
      // [1," followed by "B = 2", A is finished as unclosed and B is read as a statement of its
      // own. Inside a multi-line string such a line is only text, hence the test for Normal.
      if (open && state == Lex::Normal && depth > 0 && StartsAStatement(content)) {
        st.unclosed = true;
        Finish(st);
        open = false;
        depth = 0;
      }
      if (!open) {
        std::size_t first = 0;
        while (first < content.size() && Blank(content[first])) ++first;
        // Only lines between statements are skipped here. Blank and comment lines within an open
        // array go through the scan and add a newline to the body, which keeps its line count
        // right.
        if (first == content.size() || content[first] == '#') {  // blank or a comment
          pos = next;
          continue;
        }
        st = Statement{};
        st.span.begin = pos;
        st.line = lineNo;
        open = true;
      }
      const LineScan scan = ScanLine(text_, pos, contentEnd, state, depth);
      if (scan.damage) {
        // The line is left out; the scan goes on as though it were blank.
        if (lineNo == st.line) {
          // Damage on the first line ends the statement at once. State and depth are still Normal
          // and 0, as they are whenever a statement opens, so the next line starts afresh.
          open = false;
          LineLeftOut(lineNo, {pos, next}, scan.damage);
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
      // The scanned range excludes the newline, so it is put back here: line k of the body is line
      // st.line + k - 1 of the file.
      st.body += '\n';
      st.lastLine = lineNo;
      st.span.end = next;
      pos = next;
      if (state == Lex::Normal && depth == 0) {
        Finish(st);
        open = false;
      }
    }
    // The text ended inside a bracket or a multi-line string; the statement is still finished so
    // that its lines are reported.
    if (open) {
      st.unclosed = true;
      Finish(st);
    }
    data_.rootInsert = rootEnd_ != std::string::npos ? rootEnd_ : RootInsertBeforeHeaders();
    return std::move(data_);
  }

 private:
  // Decides where the next statement goes. `skipped_` belongs to two of these: it is an index into
  // data_.items in Other and into data_.damaged in Unreadable. Locks and Other arise in settings
  // files, Table in documents.
  enum class Section { Root, Locks, Other, Unreadable, Table };

  // Extends the table being skipped (another table, or one whose header is unreadable).
  bool InSkippedTable(int lastLine, std::size_t end) {
    if (section_ == Section::Other) {
      data_.items[skipped_].span.end = end;
      return true;
    }
    if (section_ == Section::Unreadable) {
      data_.damaged[skipped_].span.end = end;
      data_.damaged[skipped_].lastLine = lastLine;
      return true;
    }
    return false;
  }

  // A line the parser must not see, on its own.
  void LineLeftOut(int line, VUNSettingFileSpan span, const char* reason) {
    if (InSkippedTable(line, span.end)) return;
    const bool header = text_[FirstSignificant(span.begin)] == '[';
    const bool mayHoldLocks = section_ == Section::Locks || header || LooksLikeLocksKey(span);
    // Must run before Skip below, which takes the newest damage entry as the one that stands for
    // the skipped table.
    Damage(line, line, span, reason, mayHoldLocks);
    if (header) {  // a table header: its table goes with it
      firstLocksOpen_ = false;
      if (firstHeader_ == std::string::npos) firstHeader_ = span.begin;
      Skip(true);
    }
  }

  void Damage(int line, int lastLine, VUNSettingFileSpan span, std::string reason, bool mayHoldLocks) {
    VUNSettingFileDamage d;
    d.line = line;
    d.lastLine = lastLine;
    d.span = span;
    d.reason = std::move(reason);
    d.mayHoldLocks = mayHoldLocks;
    data_.damaged.push_back(std::move(d));
  }

  void NoteEnd(const Statement& st) {
    // Finish calls this after Skip, so an unreadable header has already changed the section and
    // none of these offsets move over it. `locksInsert` stops moving at the next header, while the
    // span of each later [locks] table still grows.
    if (section_ == Section::Root) rootEnd_ = st.span.end;
    if (section_ == Section::Locks && firstLocksOpen_) data_.locksInsert = st.span.end;
    if (section_ == Section::Locks) data_.locksTables.back().end = st.span.end;
  }

  bool LooksLikeLocksKey(const VUNSettingFileSpan& span) const {
    // A prefix test on raw text, as the statement may not be parseable. It leans towards yes:
    // "locksmith = 1" matches as well.
    std::string_view s = text_.substr(span.begin, span.end - span.begin);
    while (!s.empty() && Blank(s.front())) s.remove_prefix(1);
    return s.substr(0, 5) == "locks" || s.substr(0, 7) == "\"locks\"" || s.substr(0, 7) == "'locks'";
  }

  // Ends a statement: settles whether it belongs to a skipped table, reports damage, parses the
  // body and passes its one key on by section. A header is recognised by its first non-blank byte
  // before parsing, because even an unreadable one must end the table before it.
  void Finish(const Statement& st) {
    const bool header = text_[FirstSignificant(st.span.begin)] == '[';
    if (header) {
      firstLocksOpen_ = false;
      if (firstHeader_ == std::string::npos) firstHeader_ = st.span.begin;
    } else if (InSkippedTable(st.lastLine, st.span.end)) {
      return;
    }
    const bool locksSection = !header && section_ == Section::Locks;
    const bool mayHoldLocks =
        header || locksSection || (section_ == Section::Root && LooksLikeLocksKey(st.span));
    // Tested before parsing: a damaged line is missing from the body, so what remains could parse
    // to a value the file does not hold.
    if (st.damage) {
      // The statement's other lines go with the damaged one.
      Damage(st.line, st.lastLine, st.span,
             st.lastLine > st.line ? "line " + std::to_string(st.damageLine) + ": " + st.damage : st.damage,
             mayHoldLocks);
      Skip(header);
      NoteEnd(st);
      return;
    }
    toml::table table;
    try {
      // Each call sees a single statement, so toml++ cannot notice a key given twice in the file.
      // The maps rootKeys_ and lockKeys_ do that job.
      table = toml::parse(st.body);
    } catch (const toml::parse_error& error) {
      const auto& at = error.source().begin;
      const int line = st.line + static_cast<int>(at.line) - 1;
      // The report starts with the statement's lines; a statement of one line needs only the column.
      std::string reason =
          (st.lastLine > st.line ? "line " + std::to_string(line) + ", column " : std::string("column ")) +
          std::to_string(at.column) + ": not valid TOML (" + VUNPrintable(error.description(), 200) + ")";
      if (st.unclosed) reason += "; an array or string is not closed";
      Damage(st.line, st.lastLine, st.span, std::move(reason), mayHoldLocks);
      Skip(header);
      NoteEnd(st);
      return;
    } catch (const std::exception& error) {
      Damage(st.line, st.lastLine, st.span, "cannot be read: " + VUNPrintable(error.what(), 200),
             mayHoldLocks);
      Skip(header);
      NoteEnd(st);
      return;
    }
    if (table.empty()) return;  // nothing but blanks and comments: cannot happen
    // A statement yields one top-level key. For "a.b = 1" that is "a" with a table as its value,
    // which Item and Lock then report as a problem.
    const auto first = table.begin();
    const std::string_view key = first->first.str();
    const toml::node& node = first->second;
    if (header) {
      Header(st, key, node);
      return;
    }
    if (document_) {
      TableValue(st, key, node);
    } else if (section_ == Section::Locks) {
      Lock(st, key, node);
    } else if (key == "locks") {
      Damage(st.line, st.lastLine, st.span,
             std::string("locks: expected a [locks] table, found ") + TypeName(node), true);
    } else {
      Value(st, key, node);
    }
    NoteEnd(st);
  }

  // After an unreadable header, its table is skipped as a whole.
  void Skip(bool header) {
    if (!header) return;
    section_ = Section::Unreadable;
    // Relies on the matching Damage call having just been made; later statements up to the next
    // header extend that entry.
    skipped_ = data_.damaged.size() - 1;
  }

  void Header(const Statement& st, std::string_view key, const toml::node& node) {
    const toml::table* t = node.as_table();
    if (document_) {
      DocumentHeader(st, key, t);
      return;
    }
    // A plain [locks] header parses to an empty table. [locks.x] gives a table that holds x, and
    // [[locks]] gives an array, so both fall through and are skipped like other tables.
    if (key == "locks" && t && t->empty()) {
      section_ = Section::Locks;
      data_.locksTables.push_back(st.span);
      if (!data_.hasLocks) {
        data_.hasLocks = true;
        data_.locksLine = st.line;
        // Start value for a table without entries: a new lock then goes directly below the header.
        // NoteEnd moves it on with each entry.
        data_.locksInsert = st.span.end;
        firstLocksOpen_ = true;
      } else {
        Damage(st.line, st.line, st.span, "a second [locks] table; its entries are read with the first",
               false);
      }
      return;
    }
    // Another table becomes a single item with a problem, standing for its header and contents;
    // InSkippedTable stretches the span as the statements go by.
    VUNSettingFileItem item;
    item.key = std::string(key);
    item.line = st.line;
    item.span = st.span;
    item.trailing = st.span.end;
    item.problem = "a table is not a setting";
    data_.items.push_back(std::move(item));
    section_ = Section::Other;
    skipped_ = data_.items.size() - 1;
  }

  void Value(const Statement& st, std::string_view key, const toml::node& node) {
    VUNSettingFileItem item = Item(key, node);
    item.line = st.line;
    item.span = st.span;
    item.trailing = st.trailing;
    // emplace keeps the line of the first use, so a third "A = ..." also points to the first. An
    // earlier problem is not overwritten, and a first entry with a problem still claims the key.
    if (const auto [it, added] = rootKeys_.emplace(item.key, st.line); !added && item.problem.empty())
      item.problem = "already set on line " + std::to_string(it->second);
    data_.items.push_back(std::move(item));
  }

  // A document's "[Name]" starts the table of a repository; any other header, or a name
  // given twice, is left out with its table.
  void DocumentHeader(const Statement& st, std::string_view key, const toml::table* t) {
    std::string reason;
    // "[a.b]" parses to a table that holds b, and "[[a]]" to an array, so neither passes as a
    // single name.
    if (!t || !t->empty()) reason = "not a repository table: a header holds one name, \"[Name]\"";
    for (const VUNSettingFileTable& table : tables_.tables)
      if (reason.empty() && table.name == key)
        reason = "a second [" + VUNPrintable(key) + "] table (the first is on line " +
                 std::to_string(table.line) + "); left out with its settings";
    if (!reason.empty()) {
      Damage(st.line, st.line, st.span, std::move(reason), false);
      Skip(true);
      return;
    }
    VUNSettingFileTable table;
    table.name = std::string(key);
    table.line = st.line;
    tables_.tables.push_back(std::move(table));
    section_ = Section::Table;
    rootKeys_.clear();  // keys repeat only within one table
  }

  void TableValue(const Statement& st, std::string_view key, const toml::node& node) {
    // Statements of skipped tables were turned away in Finish, so a section other than Table here
    // means that no header has come yet, and the item goes to `outside`.
    VUNSettingFileItem item = Item(key, node);
    item.line = st.line;
    item.span = st.span;
    item.trailing = st.trailing;
    if (const auto [it, added] = rootKeys_.emplace(item.key, st.line); !added && item.problem.empty())
      item.problem = "already set on line " + std::to_string(it->second);
    (section_ == Section::Table ? tables_.tables.back().items : tables_.outside).push_back(std::move(item));
  }

  void Lock(const Statement& st, std::string_view key, const toml::node& node) {
    // A value that is not a boolean leaves `locked` false and sets a problem. A repeated key keeps
    // its own value but is marked, also when the repeat stands in a second [locks] table, as
    // lockKeys_ is not cleared between them.
    VUNSettingFileLock lock;
    lock.key = std::string(key);
    lock.line = st.line;
    lock.span = st.span;
    lock.trailing = st.trailing;
    if (const auto* b = node.as_boolean())
      lock.locked = b->get();
    else
      lock.problem = std::string("expected true or false, found ") + TypeName(node);
    if (const auto [it, added] = lockKeys_.emplace(lock.key, st.line); !added && lock.problem.empty())
      lock.problem = "already given on line " + std::to_string(it->second);
    data_.locks.push_back(std::move(lock));
  }

  std::size_t FirstSignificant(std::size_t pos) const {
    while (pos < text_.size() && Blank(text_[pos])) ++pos;
    // Clamped so that the result can be used as an index; this needs a text that is not empty.
    return std::min(pos, text_.size() - 1);
  }

  // Without any top-level statement: before the blank lines that precede the first table.
  std::size_t RootInsertBeforeHeaders() const {
    if (firstHeader_ == std::string::npos) return text_.size();
    // Steps back one line at a time while the lines are blank. In "# c\n\n[locks]\n" the header
    // starts at 5, the empty line takes it to 4, and the comment stops it there, so new settings
    // go below the comment.
    std::size_t at = firstHeader_;  // the start of a line
    while (at > 0) {
      const std::size_t prevEnd = at - 1;  // the newline that ends the line before
      // For prevEnd 0 the position prevEnd - 1 would wrap round and search the whole text.
      const std::size_t nl = prevEnd == 0 ? std::string_view::npos : text_.rfind('\n', prevEnd - 1);
      const std::size_t begin = nl == std::string_view::npos ? 0 : nl + 1;
      const std::string_view line = text_.substr(begin, prevEnd - begin);
      if (!std::all_of(line.begin(), line.end(), Blank)) break;
      at = begin;
    }
    return at;
  }

  std::string_view text_;
  VUNSettingFileData data_;
  Section section_ = Section::Root;
  std::size_t skipped_ = 0;
  std::size_t rootEnd_ = std::string::npos;
  std::size_t firstHeader_ = std::string::npos;
  bool firstLocksOpen_ = false;
  bool document_ = false;
  VUNSettingDocumentData tables_;
  // First line of each key, for the root of a settings file, or for the current table of a
  // document.
  std::map<std::string, int, std::less<>> rootKeys_;
  std::map<std::string, int, std::less<>> lockKeys_;
};
}  // namespace

VUNSettingFileData VUNParseSettingText(std::string_view text) {
  return SettingTextReader(text).Read();
}

VUNSettingDocumentData VUNParseSettingDocument(std::string_view text) {
  return SettingTextReader(text).ReadDocument();
}

bool VUNValidUtf8(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    const auto c = static_cast<unsigned char>(text[i]);
    int extra = 0;
    unsigned int cp = 0;
    if (c < 0x80) {
      ++i;
      continue;
    } else if ((c & 0xE0) == 0xC0) {
      extra = 1;
      cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
      extra = 2;
      cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
      extra = 3;
      cp = c & 0x07;
    } else {
      return false;
    }
    // The sequence must fit completely: a lone 0xC3 as the last byte needs one more and is refused
    // before anything past the end is read.
    if (i + static_cast<std::size_t>(extra) >= text.size()) return false;
    for (int k = 1; k <= extra; ++k) {
      const auto d = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
      if ((d & 0xC0) != 0x80) return false;
      // Each following byte adds six bits: 0xC3 0xA9 starts with 3 and gives 3 * 64 + 0x29 = 0xE9.
      cp = (cp << 6) | (d & 0x3F);
    }
    // The smallest value for each length rules out overlong forms: 0xC0 0xAF decodes to 0x2F,
    // which fits in one byte.
    if ((extra == 1 && cp < 0x80) || (extra == 2 && cp < 0x800) || (extra == 3 && cp < 0x10000) ||
        cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
      return false;
    i += static_cast<std::size_t>(extra) + 1;
  }
  return true;
}

std::string VUNFormatTomlKey(std::string_view key) {
  // An empty key cannot be bare in TOML, so it comes out as a pair of quotes.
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
  // 2 prints as "2" and becomes "2.0"; otherwise it would be read back as an integer. 1e20 prints
  // as "1e+20" and already shows that it is a float.
  if (text.find_first_of(".eEn") == std::string::npos) text += ".0";  // "n": inf/nan never get here
  return text;
}

std::string VUNFormatTomlSingle(float value) {
  char buffer[80];
  const float magnitude = std::fabs(value);
  const bool fixed = magnitude == 0 || (magnitude >= 1e-5f && magnitude < 1e15f);
  // The float overload finds the shortest text for single precision: 0.1f gives "0.1", while the
  // same value widened to double would need "0.10000000149011612".
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value,
                                    fixed ? std::chars_format::fixed : std::chars_format::scientific);
  std::string text(buffer, result.ptr);
  if (text.find_first_of(".eEn") == std::string::npos) text += ".0";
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
  // The limit counts bytes of the input, so the result may be longer: a control byte takes four
  // characters, and the dots come on top.
  if (text.size() > kLongest) out += "...";
  return out;
}

VUNSettingFileWriter::VUNSettingFileWriter(std::string_view headerComment) {
  text_.reserve(4096);
  text_ += "# ";
  // A line break would end the comment and turn the rest of the header text into statements.
  for (const char c : headerComment) text_ += (c == '\n' || c == '\r') ? ' ' : c;
  text_ += '\n';
}

namespace {
// A TOML basic string: quotes, backslashes and control characters escaped.
void AppendQuoted(std::string& out, std::string_view text) {
  out += '"';
  for (const char c : text) {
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
  std::vector<std::string> texts;
  std::string current;
  for (int i = 0; i < count; ++i) {
    // Undoes AppendText: 97, 0, 98, 0 gives the texts "a" and "b".
    if (values[i] == 0) {
      texts.push_back(std::move(current));
      current.clear();
    } else {
      current.push_back(static_cast<char>(static_cast<unsigned char>(values[i])));
    }
  }
  // Keeps a last text that lacks its 0, and makes a count of 0 an empty string, so there is at
  // least one text to write.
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

std::string VUNFormatSettingValue(VUNSettingType type, bool array, const double* values, int count,
                                  bool single) {
  // For texts the number of texts decides between a string and an array; `array` is not consulted.
  // For the other types `array` must be true when count is above 1, as the values would otherwise
  // be joined by commas without brackets.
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
        // Rounds to the nearest integer, halves away from zero: 2.5 is written as 3. The buffer
        // has room for any 64-bit integer.
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, std::llround(v));
        text.append(buffer, result.ptr);
        break;
      }
      case VUNSettingType::Real: {
        const auto f = static_cast<float>(v);
        // A value beyond the range of a float is written with double precision instead of as
        // infinity.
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

void VUNSettingFileWriter::Lock(std::string_view key) {
  // Collected apart from the settings, so Lock and Value may be called in any order. In TOML
  // whatever follows the [locks] header belongs to that table, so a setting written after it would
  // be read as a lock.
  locks_ += VUNFormatTomlKey(key);
  locks_ += " = true\n";
}

std::string VUNSettingFileWriter::Finish() {
  std::string out = std::move(text_);
  if (!locks_.empty()) {
    out += "\n[locks]\n";
    out += locks_;
  }
  // A moved-from string has unspecified contents, so both are emptied explicitly. The header
  // comment is gone as well, which makes a writer good for one file.
  text_.clear();
  locks_.clear();
  return out;
}
