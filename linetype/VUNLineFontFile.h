// The line font "LINE.font" as this module edits it: the stroke codes of a drawn glyph, the
// text of its record, the replacement of that record in the file's text, and the safe
// rewrite of the file followed by the reload of the font.
//
// The module never parses the file beyond a record's key and its end: a record starts with a
// line beginning with its key ("$ 00" and the glyph number in two upper-case hexadecimal
// digits) and ends with the first line, counted from the key line, that holds ";". Every other
// line is copied byte for byte, its line ending included.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

class VUNVizDisplayContext;

class VUNLineFontFile {
 public:
  static constexpr const char* kFontName = "LINE.font";
  // The file's place under a settings or font folder.
  static constexpr const char* kFolder = "Stroke";
  // A glyph holds at most this many pairs; a longer one is not written.
  static constexpr int kMaxPairs = 2047;
  // Values on the key line and on each continuation line.
  static constexpr int kValuesPerLine = 18;

  struct Point {
    int x = 0;
    int y = 0;
  };
  using Stroke = std::vector<Point>;

  // The key of glyph `glyph` (1..254): "$ 0001" ... "$ 00FE".
  static std::string Key(int glyph);

  // The stroke codes of `strokes` (polylines in the order they were started, every step of a
  // stroke within -63..63), as pairs flattened into values: the two leading (0, 0) pairs, the
  // pen moved to the first point shifted by the start offset, each stroke drawn and followed
  // by the pen-up marker (128, 0), the last marker dropped. Empty when there is no point or
  // when the glyph would need more than kMaxPairs pairs.
  static std::vector<int> EncodeStrokes(const std::vector<Stroke>& strokes);

  // The record of `glyph` holding `values` (pairs flattened): the key, each value printed
  // "%3d ", 18 values a line with continuation lines of seven blanks, then ";" and `eol`.
  static std::string FormatRecord(int glyph, const std::vector<int>& values, std::string_view eol = "\n");

  // `text` with the record of `glyph` replaced by `record` (which ends with its line ending),
  // or with `record` appended when there is none. A key counts only at the start of a line and
  // outside another record; a record whose ";" never comes runs to the end of the text. A
  // second record of the same glyph (which no reader accepts) is dropped. The appended record
  // follows the last line, which gets a line ending first if it had none.
  static std::string ReplaceRecord(std::string_view text, int glyph, std::string_view record);

  // The line ending the text uses: that of its first line ("\r\n" or "\n"), "\n" for a text
  // without one.
  static std::string_view LineEnding(std::string_view text);

  // Where a rewrite reads and writes the font.
  struct Location {
    std::filesystem::path source;  // the file read
    std::filesystem::path output;  // the file written (the same as the source but for a first copy)
  };
  // Without a display context: the first "Stroke/LINE.font" along the settings store's user
  // folders, else along VUNFontPath; the output is always "Stroke/LINE.font" under the store's
  // first user folder (the folder the store writes). With a display context that names a
  // folder: the file it names (its folder joined with its file name), read and written in
  // place; one that names no folder is found and written as without a context. False, with
  // `error`, when there is no such file.
  static bool Locate(const VUNVizDisplayContext* context, Location& where, std::string& error);

  // Writes the glyph's record holding `values` into the line font and reloads the font. The
  // new text replaces the file atomically and durably (a temporary file in the same folder,
  // every write and the close checked, flushed, renamed over the file, the folder flushed): on
  // any failure the file is left as it was, nothing is reloaded, and `error` names the file and
  // the reason. A text the font manager could not read back is not written. `written` receives
  // the path written.
  static bool Write(int glyph, const std::vector<int>& values, const VUNVizDisplayContext* context,
                    std::filesystem::path& written, std::string& error);

  // Makes the font manager read the font from `path` from now on, as after a rewrite.
  static void Reload(const std::filesystem::path& path, const VUNVizDisplayContext* context);
};
