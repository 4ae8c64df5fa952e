/*
 * Loads line fonts from text files and caches them by name. sGetFont finds the file, Load reads it
 * within a size limit, and Parse lets a Reader turn its records into glyphs; the first problem
 * ends the reading and no font results. A failure is remembered with its message, so the file is
 * not tried again until sUnloadFont or sChangeFontPath resets the entry. Both of these retire a
 * loaded font instead of freeing it, since pointers to it may still be in use.
 */
#include "VUNFont.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>

#include "VUNEnv.h"
#include "VUNSettingRepository.h"

namespace fs = std::filesystem;

namespace {
// kMaxFileBytes is larger than any font of 254 full glyphs.
std::string TooLarge(const std::string& fileName) {
  return fileName + ": larger than " + std::to_string(VUNFont::kMaxFileBytes >> 20) + " MiB, not a line font";
}

struct Entry {
  std::unique_ptr<VUNFont> font;
  fs::path path;        // set by sChangeFontPath
  std::string error;    // why the last load failed
  bool failed = false;  // do not retry until unloaded
};

// A map does not move its nodes, so the Entry reference held by sGetFont stays valid when other
// names are added.
std::map<std::string, Entry>& Fonts() {
  static std::map<std::string, Entry> fonts;
  return fonts;
}

// Fonts unloaded while text primitives may still draw with them: kept until the process
// ends, so that a primitive never points to a freed font. A rewrite of the line font adds one.
std::vector<std::unique_ptr<VUNFont>>& Retired() {
  static std::vector<std::unique_ptr<VUNFont>> retired;
  return retired;
}

// The move leaves `font` null, which makes the next sGetFont load the file again.
void Retire(std::unique_ptr<VUNFont>& font) {
  if (font) Retired().push_back(std::move(font));
}

std::function<void(const std::string&)>& Report() {
  static std::function<void(const std::string&)> report;
  return report;
}

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

// Keys carry upper-case digits only: the font's writer finds a record by its exact key, so
// a key in lower case would be missed and the glyph written twice.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Shows a piece of the input in a message: printable ASCII only, at most 20 characters.
std::string Shown(std::string_view text) {
  std::string shown;
  for (char c : text.substr(0, 20)) {
    const auto u = static_cast<unsigned char>(c);
    shown += u >= 0x20 && u < 0x7F ? c : '?';
  }
  if (text.size() > 20) shown += "...";
  return shown;
}

using Glyphs = std::vector<std::unique_ptr<VUNFont::Glyph>>;

// The reader of one file: records in progress, the first problem found.
class Reader {
 public:
  Reader(std::string_view text, const std::string& fileName) : text_(text), fileName_(fileName) {}

  // Accepts both "\n" and "\r\n", and the last line needs no newline. A text that ends in a
  // newline gives one more empty line, which has no effect inside or outside a record.
  bool Run(Glyphs& glyphs) {
    std::size_t begin = 0;
    while (begin <= text_.size()) {
      std::size_t end = text_.find('\n', begin);
      const bool last = end == std::string_view::npos;
      if (last) end = text_.size();
      std::string_view line = text_.substr(begin, end - begin);
      ++lineNumber_;
      if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
      if (!Line(line, glyphs)) return false;
      if (last) break;
      begin = end + 1;
    }
    if (code_ != 0) {
      // Points the message at the line where the open record began, not at the end of the file.
      lineNumber_ = recordLine_;
      return Fail("the record of glyph " + std::to_string(code_) + " has no ending \";\"");
    }
    return true;
  }

  std::string error;

 private:
  bool Fail(const std::string& why) {
    error = fileName_ + ":" + std::to_string(lineNumber_) + ": " + why;
    return false;
  }

  bool Line(std::string_view line, Glyphs& glyphs) {
    // The cast lets bytes from 0x80 up pass, so comments may hold non-ASCII text; as a signed char
    // they would be negative and count as control characters.
    for (char c : line)
      if (static_cast<unsigned char>(c) < 0x20 && !IsBlank(c)) return Fail("a control character in the text");
    // code_ is the reader's state: at 0 a line must be blank, a comment or a new key, otherwise it
    // continues the open record.
    if (code_ == 0) {
      std::size_t first = 0;
      while (first < line.size() && IsBlank(line[first])) ++first;
      // Blanks may precede a comment, but a key must start in the first column. Within a record
      // "#" has no special meaning and fails as a value.
      if (first == line.size() || line[first] == '#') return true;
      if (line[0] != '$')
        return Fail("\"" + Shown(line) +
                    "\" is not a glyph record (\"$ 00\" and two upper-case hexadecimal digits)");
      if (line.size() < 6 || line.substr(0, 4) != "$ 00" || HexDigit(line[4]) < 0 || HexDigit(line[5]) < 0)
        return Fail("malformed glyph key \"" + Shown(line.substr(0, 6)) +
                    "\" (\"$ 00\" and two upper-case hexadecimal digits)");
      // "$ 0041" gives 4 * 16 + 1 = 65.
      const int code = HexDigit(line[4]) * 16 + HexDigit(line[5]);
      // Two digits can spell 0 to 255. Glyph 0 could not be read anyway, as code_ uses 0 for no
      // open record.
      if (code < 1 || code > 254) return Fail("glyph number " + std::to_string(code) + " is outside 1..254");
      if (glyphs[static_cast<std::size_t>(code)])
        return Fail("glyph " + std::to_string(code) + " is defined twice");
      if (line.size() > 6 && !IsBlank(line[6]) && line[6] != ';')
        return Fail("the glyph key \"" + Shown(line.substr(0, 6)) + "\" is followed by \"" +
                    Shown(line.substr(6)) + "\"");
      code_ = code;
      recordLine_ = lineNumber_;
      values_.clear();
      // Values, and even the closing ";", may follow the key on the same line.
      line.remove_prefix(6);
    } else if (line.substr(0, 4) == "$ 00") {
      return Fail("a new glyph key before the record of glyph " + std::to_string(code_) + " (line " +
                  std::to_string(recordLine_) + ") ended with \";\"");
    }
    return Values(line, glyphs);
  }

  // Collects values until ";", over as many lines as the record takes; values_ carries them from
  // one call to the next.
  bool Values(std::string_view line, Glyphs& glyphs) {
    std::size_t i = 0;
    while (i < line.size()) {
      if (IsBlank(line[i])) {
        ++i;
        continue;
      }
      if (line[i] == ';') {
        for (std::size_t j = i + 1; j < line.size(); ++j)
          if (!IsBlank(line[j]))
            return Fail("text after the end of the record: \"" + Shown(line.substr(j)) + "\"");
        return Finish(glyphs);
      }
      const std::size_t start = i;
      if (line[i] == '-' || line[i] == '+') ++i;
      const std::size_t digits = i;
      while (i < line.size() && line[i] >= '0' && line[i] <= '9') ++i;
      // `end` marks where the digits stop, while `i` runs on to the end of the token, so that
      // "12ab" is refused and shown in full.
      const std::size_t end = i;
      while (i < line.size() && !IsBlank(line[i]) && line[i] != ';') ++i;
      const std::string_view token = line.substr(start, i - start);
      if (end == digits || end != i) return Fail("\"" + Shown(token) + "\" is not a whole number");
      // At most four digits, leading zeros included, so the sum below stays under 10000 and cannot
      // overflow.
      if (end - digits > 4) return Fail("the value " + Shown(token) + " is outside -63..63");
      int value = 0;
      for (std::size_t k = digits; k < end; ++k) value = value * 10 + (line[k] - '0');
      if (line[start] == '-') value = -value;
      // The pen-up value passes here wherever it stands; Finish, which sees the pairs, checks its
      // place.
      if (value != VUNFont::kPenUp && (value < -63 || value > 63))
        return Fail("the value " + std::to_string(value) + " is outside -63..63");
      if (values_.size() >= 2 * static_cast<std::size_t>(VUNFont::kMaxPairs))
        return Fail("glyph " + std::to_string(code_) + " has more than " +
                    std::to_string(VUNFont::kMaxPairs) + " pairs");
      values_.push_back(value);
    }
    return true;
  }

  // Turns the pairs into strokes, each pair being a step from the last pen position. With the pen
  // starting at 0 0, the values 0 0 0 0 10 0 128 0 0 5 0 5 draw a line from (0,0) to (10,0), move
  // unseen to (10,5), and draw a second line to (10,10); the advance is 10.
  bool Finish(Glyphs& glyphs) {
    const std::string glyph = "glyph " + std::to_string(code_);
    if (values_.size() % 2) return Fail(glyph + " has an odd number of values");
    if (values_.size() < 4 || values_[0] || values_[1] || values_[2] || values_[3])
      return Fail(glyph + " does not start with the pairs 0 0 0 0");
    auto g = std::make_unique<VUNFont::Glyph>();
    VUNFont::Point pen;
    bool up = false;
    int maxX = 0;
    for (std::size_t k = 4; k < values_.size(); k += 2) {
      const int dx = values_[k], dy = values_[k + 1];
      if (dy == VUNFont::kPenUp)
        return Fail(glyph + ": 128 stands only first in a pair (the pen-up marker 128 0)");
      if (dx == VUNFont::kPenUp) {
        if (dy != 0) return Fail(glyph + ": the pen-up marker is 128 0, not 128 " + std::to_string(dy));
        up = true;
        continue;
      }
      const VUNFont::Point next{pen.x + dx, pen.y + dy};
      // The first pair after a pen-up only moves, so it opens an empty stroke that gets its start
      // point when something is drawn. Two moves in a row would leave such a stroke behind, so it
      // is dropped first.
      if (up) {
        up = false;
        if (!g->strokes.empty() && g->strokes.back().size() < 2) g->strokes.pop_back();
        g->strokes.emplace_back();
      } else {
        if (g->strokes.empty()) g->strokes.emplace_back();
        if (g->strokes.back().empty()) g->strokes.back().push_back(pen);
        g->strokes.back().push_back(next);
      }
      pen = next;
      // Moves with the pen up count too, which lets a blank glyph have a width: 0 0 0 0 128 0 8 0
      // has no strokes and advances by 8.
      maxX = std::max(maxX, pen.x);
    }
    if (!g->strokes.empty() && g->strokes.back().size() < 2) g->strokes.pop_back();
    g->advance = std::max(1, maxX);
    g->values = std::move(values_);
    // A moved-from vector has no guaranteed content, so it is emptied explicitly.
    values_.clear();
    glyphs[static_cast<std::size_t>(code_)] = std::move(g);
    code_ = 0;
    return true;
  }

  std::string_view text_;
  // Like text_, this refers to the caller's data, which must outlive the reader.
  const std::string& fileName_;
  int lineNumber_ = 0;
  int code_ = 0;  // the record being read, 0 between records
  int recordLine_ = 0;
  std::vector<int> values_;
};
}  // namespace

// Returns a complete font or null with `error` set, never a partly filled one. The size is tested
// here as well because callers may pass text that did not come through Load.
std::unique_ptr<VUNFont> VUNFont::Parse(std::string_view text, const std::string& fileName,
                                        std::string& error) {
  error.clear();
  if (text.size() > kMaxFileBytes) {
    error = TooLarge(fileName);
    return nullptr;
  }
  auto font = std::make_unique<VUNFont>();
  Reader reader(text, fileName);
  if (!reader.Run(font->glyphs_)) {
    error = reader.error;
    return nullptr;
  }
  font->fileName_ = fileName;
  return font;
}

std::unique_ptr<VUNFont> VUNFont::Load(const fs::path& path, std::string& error) {
  const std::string name = path.string();
  std::error_code ec;
  // On some platforms a folder opens as a stream and fails only when read, so it is caught first
  // and gets its own message.
  if (fs::is_directory(path, ec)) {
    error = name + ": is a folder, not a font file";
    return nullptr;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = name + ": cannot be opened";
    return nullptr;
  }
  std::string text;
  char buffer[65536];
  // The last, short read fails but still delivers bytes, which gcount reveals: 70000 bytes come as
  // 65536 and then 4464. The next round delivers none and ends the loop.
  while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
    text.append(buffer, static_cast<std::size_t>(in.gcount()));
    // Tested after each block, so an oversized file is given up at most one buffer past the limit.
    if (text.size() > kMaxFileBytes) {
      error = TooLarge(name);
      return nullptr;
    }
  }
  if (in.bad()) {
    error = name + ": cannot be read";
    return nullptr;
  }
  return Parse(text, name, error);
}

int VUNFont::GetGlyphCount() const {
  return static_cast<int>(
      std::count_if(glyphs_.begin(), glyphs_.end(), [](const auto& g) { return g != nullptr; }));
}

const VUNFont::Glyph* VUNFont::GetGlyph(int code) const {
  if (code < 1 || code > 254) return nullptr;
  return glyphs_[static_cast<std::size_t>(code)].get();
}

// A code out of range or without a glyph still advances the pen, by kEmptyAdvance.
float VUNFont::GetAdvance(int code) const {
  const Glyph* g = GetGlyph(code);
  return g ? static_cast<float>(g->advance) : kEmptyAdvance;
}

// A path set by sChangeFontPath wins and is not checked here, so a wrong one shows up as a load
// error. Otherwise the first regular file counts, user folders before VUNFontPath, and a user's
// copy hides a font of the same name further along.
fs::path VUNFont::sFindFontFile(const char* name) {
  if (!name || !*name) return {};
  auto it = Fonts().find(name);
  if (it != Fonts().end() && !it->second.path.empty()) return it->second.path;
  // The user's folders are those of the settings store (VUNUserSettingPath or its default),
  // where the user's own copy of a font is written.
  std::vector<fs::path> dirs = VUNSettingStore::Current().Config().userDirs;
  for (const fs::path& dir : VUNSplitPathList(VUNGetEnv("VUNFontPath"))) dirs.push_back(dir);
  for (const fs::path& dir : dirs) {
    const fs::path candidate = dir / "Stroke" / name;
    std::error_code ec;
    if (fs::is_regular_file(candidate, ec)) return candidate;
  }
  return {};
}

VUNFont* VUNFont::sGetFont(const char* name, int /*mode*/) {
  if (!name || !*name) return nullptr;
  // Creates the entry even when no file turns up, as it must hold the failure and its message.
  Entry& entry = Fonts()[name];
  if (entry.font) return entry.font.get();
  if (entry.failed) return nullptr;
  const fs::path path = sFindFontFile(name);
  std::string error;
  if (path.empty())
    error = std::string(name) + ": no font file Stroke/" + name +
            " in the user's settings folders or along VUNFontPath";
  else
    entry.font = Load(path, error);
  if (entry.font) {
    entry.error.clear();
    return entry.font.get();
  }
  // Set before the report goes out, so a callback that asks for the same font gets null instead of
  // starting another load.
  entry.failed = true;
  entry.error = error;
  if (Report())
    Report()(error);
  else
    std::fprintf(stderr, "%s\n", error.c_str());
  return nullptr;
}

// Keeps the path set by sChangeFontPath, so the next sGetFont reads that same file afresh. A name
// never used gets no entry.
void VUNFont::sUnloadFont(const char* name) {
  if (!name) return;
  auto it = Fonts().find(name);
  if (it == Fonts().end()) return;
  Retire(it->second.font);
  it->second.failed = false;
  it->second.error.clear();
}

void VUNFont::sChangeFontPath(const char* name, const char* path) {
  if (!name || !*name) return;
  Entry& entry = Fonts()[name];
  // A null path removes the override and brings back the search through the folders.
  entry.path = path ? fs::path(path) : fs::path();
  Retire(entry.font);
  entry.failed = false;
  entry.error.clear();
}

// Empty for a name never asked for as well as for a loaded font, so it does not tell the two
// apart.
std::string VUNFont::sGetLoadError(const char* name) {
  if (!name) return {};
  auto it = Fonts().find(name);
  return it == Fonts().end() ? std::string() : it->second.error;
}

void VUNFont::sSetReport(std::function<void(const std::string&)> report) {
  Report() = std::move(report);
}
