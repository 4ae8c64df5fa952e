// The reader of settings files and documents: each statement the splitter cuts out, parsed
// alone by toml++ and checked as far as the format allows without a schema, and the text
// checks that reports and keys rely on. The writer lives in VUNSettingFileWriter.cpp.
#include "VUNSettingFile.h"

#include <toml++/toml.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <exception>
#include <map>

#include "VUNMsgCatalog.h"
#include "VUNSettingStatementSplitter.h"

namespace {
// The catalogue of the reasons a statement cannot be read.
constexpr const char* kWords = "VUNSettingFile";

// Integers beyond this cannot be kept exactly as a double.
constexpr std::int64_t kLargestExactInteger = std::int64_t{1} << 53;

// Names the type found in the file for the messages about a wrong value.
std::string TypeName(const toml::node& node) {
  switch (node.type()) {
    case toml::node_type::table:
      return VUNMsgCatalog::Text(kWords, "Type.Table");
    case toml::node_type::array:
      return VUNMsgCatalog::Text(kWords, "Type.Array");
    case toml::node_type::string:
      return VUNMsgCatalog::Text(kWords, "Type.String");
    case toml::node_type::integer:
      return VUNMsgCatalog::Text(kWords, "Type.Integer");
    case toml::node_type::floating_point:
      return VUNMsgCatalog::Text(kWords, "Type.Real");
    case toml::node_type::boolean:
      return VUNMsgCatalog::Text(kWords, "Type.Boolean");
    case toml::node_type::date:
      return VUNMsgCatalog::Text(kWords, "Type.Date");
    case toml::node_type::time:
      return VUNMsgCatalog::Text(kWords, "Type.Time");
    case toml::node_type::date_time:
      return VUNMsgCatalog::Text(kWords, "Type.DateTime");
    default:
      return VUNMsgCatalog::Text(kWords, "Type.Unknown");
  }
}

// A reason of the statement splitter in the session's language.
std::string DamageWords(const char* damage) {
  // A null reason becomes an empty text, and a reason without a catalogue entry is passed on
  // untranslated.
  const std::string_view d = damage ? damage : "";
  if (d == kVUNDamageNonAscii) return VUNMsgCatalog::Text(kWords, "Damage.NonAscii");
  if (d == kVUNDamageNested) return VUNMsgCatalog::Text(kWords, "Damage.Nested");
  if (d == kVUNDamageDottedKey) return VUNMsgCatalog::Text(kWords, "Damage.DottedKey");
  if (d == kVUNDamageUtf8) return VUNMsgCatalog::Text(kWords, "Damage.Utf8");
  return std::string(d);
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
    // 9007199254740992 (2 to the 53rd) is still accepted; one more would be rounded back to it as
    // a double, so a different number would be stored.
    if (v > kLargestExactInteger || v < -kLargestExactInteger) {
      problem = VUNMsgCatalog::Text(kWords, "Problem.IntegerTooLarge", {std::to_string(v)});
      return false;
    }
    kind = VUNFileValueKind::Int;
    value = static_cast<double>(v);
    return true;
  }
  if (const auto* f = node.as_floating_point()) {
    const double v = f->get();
    // TOML can write inf and nan as floats, so parsing alone does not keep them out.
    if (!std::isfinite(v)) {
      problem = VUNMsgCatalog::Text(kWords, "Problem.NotFinite");
      return false;
    }
    kind = VUNFileValueKind::Float;
    value = v;
    return true;
  }
  problem = VUNMsgCatalog::Text(kWords, "Problem.ExpectedScalar", {TypeName(node)});
  return false;
}

// A text's bytes followed by its end; false with `problem` for a text that cannot be a setting.
bool AppendText(const std::string& text, std::vector<double>& values, std::string& problem) {
  // Zero marks the end of each text in values, so a zero inside would split one text into two.
  if (text.find('\0') != std::string::npos) {
    problem = VUNMsgCatalog::Text(kWords, "Problem.NulInText");
    return false;
  }
  // The cast keeps bytes above 127 positive: a UTF-8 "é" is stored as 195, 169, 0 and not as
  // negative numbers.
  for (const char c : text) values.push_back(static_cast<unsigned char>(c));
  values.push_back(0);
  return true;
}

// Turns one parsed value into an item whose position the caller fills in. A value that cannot be a
// setting still yields an item with its key and a problem; values may then hold the elements read
// before the fault, so problem has to be looked at first.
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
    if (array->empty()) {
      item.problem = VUNMsgCatalog::Text(kWords, "Problem.EmptyArray");
      return item;
    }
    // The first element decides whether this is an array of texts. The texts are laid end to end,
    // each with its zero: ["a", "bc"] gives 97, 0, 98, 99, 0.
    if (array->front().is_string()) {
      item.kind = VUNFileValueKind::Text;
      for (const toml::node& element : *array) {
        const auto* text = element.as_string();
        if (!text) {
          item.problem = VUNMsgCatalog::Text(kWords, "Problem.TextArray", {TypeName(element)});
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
      // Caught before Scalar so that [1, "a"] is reported as a wrong element of an array of
      // scalars. A date passes this test and is refused by Scalar below.
      if (element.is_array() || element.is_table() || element.is_string()) {
        item.problem = VUNMsgCatalog::Text(kWords, "Problem.ScalarArray", {TypeName(element)});
        return item;
      }
      if (!Scalar(element, kind, value, problem)) {
        item.problem = VUNMsgCatalog::Text(kWords, "Problem.InArray", {problem});
        return item;
      }
      anyBool |= kind == VUNFileValueKind::Bool;
      anyNumber |= kind != VUNFileValueKind::Bool;
      anyFloat |= kind == VUNFileValueKind::Float;
      item.values.push_back(value);
    }
    // Booleans are stored as 1 and 0, so [true, 1] would lose the difference if it were let
    // through.
    if (anyBool && anyNumber) {
      item.problem = VUNMsgCatalog::Text(kWords, "Problem.MixedArray");
      return item;
    }
    // One real makes the whole array real: [1, 2.5] is Float, [1, 2] is Int.
    item.kind = anyBool ? VUNFileValueKind::Bool : anyFloat ? VUNFileValueKind::Float : VUNFileValueKind::Int;
    return item;
  }
  if (node.is_table()) {
    item.problem = VUNMsgCatalog::Text(kWords, "Problem.TableNotSetting");
    return item;
  }
  double value = 0;
  // On failure values stays empty and Scalar has filled in the problem.
  if (Scalar(node, item.kind, value, item.problem)) item.values.push_back(value);
  return item;
}

// Receives the pieces of the text from the splitter and sorts them into items, locks and damage.
// section_ remembers which table the statements belong to, and each header changes it. The same
// walk serves a settings file, with its root values and [locks], and a document of repository
// tables; document_ chooses between them. The results are moved out at the end, so a reader serves
// for one text.
class SettingTextReader : private VUNSettingStatementSplitter::Sink {
 public:
  explicit SettingTextReader(std::string_view text) : text_(text) {}

  // The text as a document of tables (see VUNParseSettingDocument).
  VUNSettingDocumentData ReadDocument() {
    // Must be set before the walk, because headers and values are handled differently in a
    // document.
    document_ = true;
    VUNSettingFileData data = Read();
    // Damage is collected in data_ in both modes and has to be carried over to the document's
    // result.
    tables_.damaged = std::move(data.damaged);
    return std::move(tables_);
  }

  VUNSettingFileData Read() {
    VUNSettingStatementSplitter(text_).Split(*this);
    // New root values go after the last root statement. Placed after a header they would belong to
    // that table.
    data_.rootInsert = rootEnd_ != std::string::npos ? rootEnd_ : RootInsertBeforeHeaders();
    return std::move(data_);
  }

 private:
  // Root lasts until the first header. Other is a table in a settings file that is not [locks],
  // Unreadable one whose header was refused, and Table a repository's table in a document.
  enum class Section { Root, Locks, Other, Unreadable, Table };

  // Extends the table being skipped (another table, or one whose header is unreadable).
  bool InSkippedTable(int lastLine, std::size_t end) {
    // skipped_ is an index into items for Other but into damaged for Unreadable, so it has meaning
    // only together with section_.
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
  void OnLineLeftOut(int line, VUNSettingFileSpan span, const char* reason) override {
    if (InSkippedTable(line, span.end)) return;
    const bool header = text_[FirstSignificant(span.begin)] == '[';
    // Errs towards yes: a header that cannot be read might have been [locks], and everything under
    // it is skipped with it.
    const bool mayHoldLocks = section_ == Section::Locks || header || LooksLikeLocksKey(span);
    Damage(line, line, span, DamageWords(reason), mayHoldLocks);
    if (header) {  // a table header: its table goes with it
      // Another header ends the first [locks] table, so its insert position must not move any
      // further.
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

  void NoteEnd(const VUNSettingStatement& st) {
    // Moves the insert positions past the statement just handled, damaged or not, so that new
    // lines land after it. A second [locks] table extends its own span but leaves locksInsert in
    // the first.
    if (section_ == Section::Root) rootEnd_ = st.span.end;
    if (section_ == Section::Locks && firstLocksOpen_) data_.locksInsert = st.span.end;
    if (section_ == Section::Locks) data_.locksTables.back().end = st.span.end;
  }

  bool LooksLikeLocksKey(const VUNSettingFileSpan& span) const {
    std::string_view s = text_.substr(span.begin, span.end - span.begin);
    while (!s.empty() && VUNSettingStatementSplitter::IsBlank(s.front())) s.remove_prefix(1);
    // Works on the raw text because the statement may not parse. It compares only the beginning,
    // so a key such as locksmith counts too; that errs on the cautious side.
    return s.substr(0, 5) == "locks" || s.substr(0, 7) == "\"locks\"" || s.substr(0, 7) == "'locks'";
  }

  void OnStatement(const VUNSettingStatement& st) override {
    const bool header = text_[FirstSignificant(st.span.begin)] == '[';
    if (header) {
      // A header also ends a table being skipped, which is why only other statements are offered
      // to InSkippedTable.
      firstLocksOpen_ = false;
      if (firstHeader_ == std::string::npos) firstHeader_ = st.span.begin;
    } else if (InSkippedTable(st.lastLine, st.span.end)) {
      return;
    }
    const bool locksSection = !header && section_ == Section::Locks;
    const bool mayHoldLocks =
        header || locksSection || (section_ == Section::Root && LooksLikeLocksKey(st.span));
    if (st.damage) {
      // The statement's other lines go with the damaged one.
      Damage(st.line, st.lastLine, st.span,
             st.lastLine > st.line
                 ? VUNMsgCatalog::Text(kWords, "Problem.AtLine",
                                       {std::to_string(st.damageLine), DamageWords(st.damage)})
                 : DamageWords(st.damage),
             mayHoldLocks);
      // Skip takes the last damage entry as the one to extend, so it has to follow Damage
      // directly. After a damaged header NoteEnd changes nothing, since the section is Unreadable
      // by then.
      Skip(header);
      NoteEnd(st);
      return;
    }
    toml::table table;
    try {
      // Parsing each statement by itself confines a syntax error to that statement; the rest of
      // the text is still read.
      table = toml::parse(st.body);
    } catch (const toml::parse_error& error) {
      const auto& at = error.source().begin;
      const int line = st.line + static_cast<int>(at.line) - 1;
      // The report starts with the statement's lines; a statement of one line needs only the column.
      const std::string column = std::to_string(at.column), why = VUNPrintable(error.description(), 200);
      std::string reason =
          st.lastLine > st.line
              ? VUNMsgCatalog::Text(kWords, "Problem.NotTomlAtLine", {std::to_string(line), column, why})
              : VUNMsgCatalog::Text(kWords, "Problem.NotToml", {column, why});
      if (st.unclosed) reason = VUNMsgCatalog::Text(kWords, "Problem.Unclosed", {reason});
      Damage(st.line, st.lastLine, st.span, std::move(reason), mayHoldLocks);
      Skip(header);
      NoteEnd(st);
      return;
    } catch (const std::exception& error) {
      // Reached for exceptions other than a syntax error; parse_error is itself a std::exception
      // and must be caught first.
      Damage(st.line, st.lastLine, st.span,
             VUNMsgCatalog::Text(kWords, "Problem.CannotRead", {VUNPrintable(error.what(), 200)}),
             mayHoldLocks);
      Skip(header);
      NoteEnd(st);
      return;
    }
    if (table.empty()) return;  // nothing but blanks and comments: cannot happen
    const auto first = table.begin();
    // One statement gives one top-level entry. "[locks]" arrives as the key locks with an empty
    // table, "[a.b]" as the key a with a table that holds b.
    const std::string_view key = first->first.str();
    const toml::node& node = first->second;
    if (header) {
      Header(st, key, node);
      return;
    }
    // Tested first because a document has no lock section: a root "locks = true" there is just a
    // statement outside a table.
    if (document_) {
      TableValue(st, key, node);
    } else if (section_ == Section::Locks) {
      Lock(st, key, node);
    } else if (key == "locks") {
      // Something like "locks = true" may have been meant to lock, so it is recorded as damage
      // that may hold locks and not as a setting.
      Damage(st.line, st.lastLine, st.span,
             VUNMsgCatalog::Text(kWords, "Problem.LocksNotTable", {TypeName(node)}), true);
    } else {
      Value(st, key, node);
    }
    NoteEnd(st);
  }

  // After an unreadable header, its table is skipped as a whole.
  void Skip(bool header) {
    if (!header) return;
    section_ = Section::Unreadable;
    // From here on InSkippedTable stretches this damage entry over the statements that follow.
    skipped_ = data_.damaged.size() - 1;
  }

  // "locks" in any case: a header of that name other than the plain "[locks]".
  static bool LocksInAnotherForm(std::string_view key) {
    // Folds ASCII letters by hand, so the result does not depend on the locale. The plain "locks"
    // matches as well, which catches "[[locks]]" and "[locks.sub]" after Header has dealt with the
    // plain table.
    static constexpr std::string_view kLocks = "locks";
    return key.size() == kLocks.size() &&
           std::equal(key.begin(), key.end(), kLocks.begin(), [](char a, char b) {
             return (a >= 'A' && a <= 'Z' ? static_cast<char>(a - 'A' + 'a') : a) == b;
           });
  }

  void Header(const VUNSettingStatement& st, std::string_view key, const toml::node& node) {
    const toml::table* t = node.as_table();
    if (document_) {
      DocumentHeader(st, key, t);
      return;
    }
    if (key == "locks" && t && t->empty()) {
      section_ = Section::Locks;
      data_.locksTables.push_back(st.span);
      // Only the first [locks] sets the place for new locks. A repeated one is reported, but the
      // section is still Locks, so its entries are read; hence its damage is not marked as
      // possibly hiding any.
      if (!data_.hasLocks) {
        data_.hasLocks = true;
        data_.locksLine = st.line;
        data_.locksInsert = st.span.end;
        firstLocksOpen_ = true;
      } else {
        Damage(st.line, st.line, st.span, VUNMsgCatalog::Text(kWords, "Problem.SecondLocks"), false);
      }
      return;
    }
    if (LocksInAnotherForm(key)) {
      // "[LOCKS]", "[locks.sub]": meant as locks, perhaps, and not read as such; a lock
      // that cannot be read fails closed.
      std::string name(key);
      // Adds one level for the message, so "[locks.sub]" is named as locks.sub.
      if (t && !t->empty()) name += "." + std::string(t->begin()->first.str());
      Damage(st.line, st.lastLine, st.span,
             VUNMsgCatalog::Text(kWords, "Problem.LocksOtherForm", {VUNPrintable(name)}), true);
      Skip(true);
      return;
    }
    VUNSettingFileItem item;
    item.key = std::string(key);
    item.line = st.line;
    item.span = st.span;
    item.trailing = st.span.end;
    // In a settings file a table is kept as a single item with a problem; its statements are not
    // parsed but only lengthen the item's span.
    item.problem = VUNMsgCatalog::Text(kWords, "Problem.TableNotSetting");
    data_.items.push_back(std::move(item));
    section_ = Section::Other;
    skipped_ = data_.items.size() - 1;
  }

  void Value(const VUNSettingStatement& st, std::string_view key, const toml::node& node) {
    VUNSettingFileItem item = Item(key, node);
    item.line = st.line;
    item.span = st.span;
    item.trailing = st.trailing;
    if (const auto [it, added] = rootKeys_.emplace(item.key, st.line); !added && item.problem.empty())
      item.problem = VUNMsgCatalog::Text(kWords, "Problem.AlreadySet", {std::to_string(it->second)});
    data_.items.push_back(std::move(item));
  }

  // A document's "[Name]" starts the table of a repository; any other header, or a name
  // given twice, is left out with its table.
  void DocumentHeader(const VUNSettingStatement& st, std::string_view key, const toml::table* t) {
    std::string reason;
    // A null table comes from "[[Name]]", a filled one from "[A.B]"; neither is the plain header
    // of a repository.
    if (!t || !t->empty()) reason = VUNMsgCatalog::Text(kWords, "Problem.NotRepositoryTable");
    for (const VUNSettingFileTable& table : tables_.tables)
      if (reason.empty() && table.name == key)
        reason = VUNMsgCatalog::Text(kWords, "Problem.SecondTable",
                                     {VUNPrintable(key), std::to_string(table.line)});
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

  void TableValue(const VUNSettingStatement& st, std::string_view key, const toml::node& node) {
    // As in Value, but a repeated key counts only within its table. Statements before the first
    // header go to outside; those under a refused header never get here.
    VUNSettingFileItem item = Item(key, node);
    item.line = st.line;
    item.span = st.span;
    item.trailing = st.trailing;
    if (const auto [it, added] = rootKeys_.emplace(item.key, st.line); !added && item.problem.empty())
      item.problem = VUNMsgCatalog::Text(kWords, "Problem.AlreadySet", {std::to_string(it->second)});
    (section_ == Section::Table ? tables_.tables.back().items : tables_.outside).push_back(std::move(item));
  }

  void Lock(const VUNSettingStatement& st, std::string_view key, const toml::node& node) {
    VUNSettingFileLock lock;
    lock.key = std::string(key);
    lock.line = st.line;
    lock.span = st.span;
    lock.trailing = st.trailing;
    // Only a boolean counts as a lock's state: 1 or "true" gives a problem instead.
    if (const auto* b = node.as_boolean())
      lock.locked = b->get();
    else
      lock.problem = VUNMsgCatalog::Text(kWords, "Problem.ExpectedBoolean", {TypeName(node)});
    if (const auto [it, added] = lockKeys_.emplace(lock.key, st.line); !added && lock.problem.empty())
      lock.problem = VUNMsgCatalog::Text(kWords, "Problem.AlreadyGiven", {std::to_string(it->second)});
    data_.locks.push_back(std::move(lock));
  }

  std::size_t FirstSignificant(std::size_t pos) const {
    while (pos < text_.size() && VUNSettingStatementSplitter::IsBlank(text_[pos])) ++pos;
    // When only blanks follow, the last byte is returned so that callers can index the result. The
    // text must not be empty, or the subtraction would wrap around.
    return std::min(pos, text_.size() - 1);
  }

  // Without any top-level statement: before the blank lines that precede the first table.
  std::size_t RootInsertBeforeHeaders() const {
    // With neither a root statement nor a header, new values go at the end of the text.
    if (firstHeader_ == std::string::npos) return text_.size();
    std::size_t at = firstHeader_;  // the start of a line
    // Walks back one line at a time while the lines are blank. In "# c\n\n[a]" the header is at 5;
    // the empty line before it moves the position to 4, and the comment line stops it there, so
    // new values land between the comment and the blank line.
    while (at > 0) {
      const std::size_t prevEnd = at - 1;  // the newline that ends the line before
      // The test for 0 keeps prevEnd - 1 from wrapping around when the text starts with a newline.
      const std::size_t nl = prevEnd == 0 ? std::string_view::npos : text_.rfind('\n', prevEnd - 1);
      const std::size_t begin = nl == std::string_view::npos ? 0 : nl + 1;
      const std::string_view line = text_.substr(begin, prevEnd - begin);
      if (!std::all_of(line.begin(), line.end(), VUNSettingStatementSplitter::IsBlank)) break;
      at = begin;
    }
    return at;
  }

  // A view only: the caller's text has to outlive the reader.
  std::string_view text_;
  VUNSettingFileData data_;
  Section section_ = Section::Root;
  std::size_t skipped_ = 0;
  std::size_t rootEnd_ = std::string::npos;
  std::size_t firstHeader_ = std::string::npos;
  bool firstLocksOpen_ = false;
  bool document_ = false;
  VUNSettingDocumentData tables_;
  // The line on which each key was first seen. In a document it covers the current table and is
  // cleared at each new one.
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

// Decodes each character to its code point, because the byte patterns alone would let through
// forms that UTF-8 forbids.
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
    // The last continuation byte would lie past the end, so a text cut inside a character is
    // refused before any byte is read out of range.
    if (i + static_cast<std::size_t>(extra) >= text.size()) return false;
    for (int k = 1; k <= extra; ++k) {
      const auto d = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
      if ((d & 0xC0) != 0x80) return false;
      // Each continuation byte adds six bits: for C3 A9, cp starts as 3 and becomes 0xE9.
      cp = (cp << 6) | (d & 0x3F);
    }
    // Refuses code points written longer than needed (C0 80 decodes to 0, which fits in one byte),
    // those above 0x10FFFF, and the UTF-16 surrogates.
    if ((extra == 1 && cp < 0x80) || (extra == 2 && cp < 0x800) || (extra == 3 && cp < 0x10000) ||
        cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
      return false;
    i += static_cast<std::size_t>(extra) + 1;
  }
  return true;
}

// Makes text from a file fit for a one-line message: a newline becomes \x0a, while bytes from 0x80
// up pass unchanged. kLongest counts bytes of the input, so escapes can make the result longer
// than that.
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
  // Marks the cut, so a shortened text is not taken for the whole.
  if (text.size() > kLongest) out += "...";
  return out;
}
