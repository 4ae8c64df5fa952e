// The kernel's font manager and its stroke fonts. A stroke font is a text file of glyph
// records, one glyph per character code 1..254:
//
//   $ 00XX  v v v v ...        the key ("$ 00" and the code in two upper-case hexadecimal
//                              digits), then
//          v v ... ;           integer values, on as many lines as needed, ended by ";"
//
// The values are pairs (dx, dy) of pen steps in font units, each component in -63..63; the
// pair (128, 0) lifts the pen, so that the pair after it moves without drawing. Every glyph
// starts with the pairs (0, 0), (0, 0) and holds at most 2047 pairs. Blank lines and lines
// beginning with "#" may stand between records; nothing else may.
//
// The reader refuses a file it cannot read entirely: the message names the file and the
// line ("LINE.font:12: value 70 is outside -63..63"), the font is not loaded and whatever was
// loaded under another name stays as it was. It never reads beyond its input.
//
// Fonts are found by name: "Stroke/<name>" in the user's settings folders (those of the
// current settings store: VUNUserSettingPath or its default), then along the directories of
// VUNFontPath (':'-separated), unless sChangeFontPath named the file.
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class VUNFont {
 public:
  static constexpr int kMaxPairs = 2047;
  // A larger text is not a line font: neither read nor written.
  static constexpr std::size_t kMaxFileBytes = std::size_t{8} << 20;
  static constexpr int kPenUp = 128;
  // The advance of a code that has no record: an empty cell.
  static constexpr float kEmptyAdvance = 16;

  struct Point {
    int x = 0;
    int y = 0;
    friend bool operator==(const Point&, const Point&) = default;
  };
  struct Glyph {
    std::vector<int> values;                  // the record's values, pairs in order
    std::vector<std::vector<Point>> strokes;  // the drawn polylines, pen positions from (0, 0)
    int advance = 0;                          // largest x the pen reaches, at least 1
  };

  // The loaded font `name`, loading it now when needed; null when its file is not found or
  // is malformed (the reason goes to the report once, until the font is unloaded or its path
  // changed). `mode` is not used.
  static VUNFont* sGetFont(const char* name, int mode);
  // Forgets the loaded font (and a failure to load it); the next sGetFont reads the file
  // again. The font object itself stays valid for the primitives made with it.
  static void sUnloadFont(const char* name);
  // Reads font `name` from `path` from now on (an empty path returns to the search).
  static void sChangeFontPath(const char* name, const char* path);
  // Where font `name` is read from: the path set for it or the first found in the folders;
  // empty when there is none.
  static std::filesystem::path sFindFontFile(const char* name);
  // The reason the last load of font `name` failed, empty after a success.
  static std::string sGetLoadError(const char* name);
  // Receives every load failure (default: standard error); null restores the default.
  static void sSetReport(std::function<void(const std::string&)> report);

  // Reads a font from `text`; `fileName` names it in messages. Null, with `error` set, when
  // the text is malformed or larger than kMaxFileBytes.
  static std::unique_ptr<VUNFont> Parse(std::string_view text, const std::string& fileName,
                                        std::string& error);
  // Reads the file at `path`.
  static std::unique_ptr<VUNFont> Load(const std::filesystem::path& path, std::string& error);

  const std::string& GetFileName() const { return fileName_; }
  // Number of codes that have a record.
  int GetGlyphCount() const;
  // The glyph of `code` (1..254), null when it has no record.
  const Glyph* GetGlyph(int code) const;
  // The width the glyph takes in a text: its advance, kEmptyAdvance without a record.
  float GetAdvance(int code) const;

 private:
  std::string fileName_;
  std::vector<std::unique_ptr<Glyph>> glyphs_ = std::vector<std::unique_ptr<Glyph>>(256);
};
