#include "VUNLineFontFile.h"

#include <cstdio>
#include <cstdlib>
#include <system_error>

#include "VUNChangeJournal.h"
#include "VUNEnv.h"
#include "VUNFileOperations.h"
#include "VUNFont.h"
#include "VUNLinetypeTable.h"
#include "VUNRepositoryFunctions.h"
#include "VUNSettingRepository.h"
#include "VUNVizDisplayContext.h"

namespace fs = std::filesystem;

namespace {
constexpr int kStep = 63;
// Appends one pair. Codes go out only in twos, so the size of `out` stays even, which the trimming
// and the pair count at the end of EncodeStrokes rely on.
void Emit(std::vector<int>& out, int a, int b) {
  out.push_back(a);
  out.push_back(b);
}

// The first `relative` found under one of `dirs`.
fs::path FindAlong(const std::vector<fs::path>& dirs, const fs::path& relative) {
  for (const fs::path& dir : dirs) {
    // With an error code the test does not throw on an unreadable folder: it counts as a miss and
    // the search goes on. An empty path means not found.
    std::error_code ec;
    const fs::path candidate = dir / relative;
    if (fs::is_regular_file(candidate, ec)) return candidate;
  }
  return {};
}

// Calls `visit` for every line of `text`, its ending included; the last line may have none.
template <class Visit>
void ForEachLine(std::string_view text, Visit visit) {
  std::size_t begin = 0;
  while (begin < text.size()) {
    std::size_t end = text.find('\n', begin);
    // The '\n' stays with its line: "a\nb" is visited as "a\n" then "b", and a final '\n' gives no
    // extra empty line.
    end = end == std::string_view::npos ? text.size() : end + 1;
    visit(text.substr(begin, end - begin));
    begin = end;
  }
}

bool StartsRecord(std::string_view line) {
  return line.substr(0, 4) == "$ 00";
}
bool EndsRecord(std::string_view line) {
  return line.find(';') != std::string_view::npos;
}
}  // namespace

std::string VUNLineFontFile::Key(int glyph) {
  char key[16];
  // The mask leaves two hexadecimal digits: 10 gives "$ 000A", but 257 would give glyph 1's key,
  // so the range has to be checked before, as Write does.
  std::snprintf(key, sizeof key, "$ 00%02X", static_cast<unsigned>(glyph) & 0xFFu);
  return key;
}

std::vector<int> VUNLineFontFile::EncodeStrokes(const std::vector<Stroke>& strokes) {
  bool any = false;
  int ymin = 0, ymax = 0;
  for (const Stroke& stroke : strokes)
    for (const Point& p : stroke) {
      if (!any || p.y < ymin) ymin = p.y;
      if (!any || p.y > ymax) ymax = p.y;
      any = true;
    }
  if (!any) return {};
  // The glyph is shifted so that it lies on the axis when it is entirely above or below it,
  // and by its larger side otherwise.
  int offset = 0;
  // The offset enters only the first point's move; all later codes are differences, so the whole
  // glyph shifts with it. For y from -10 to 30 the sum is 20 and the offset 30, and a first point
  // at y = -10 is placed at 20.
  if (ymin > 0)
    offset = ymax;
  else if (ymax < 0)
    offset = ymin;
  else
    offset = ymax + ymin > 0 ? ymax : ymin;

  std::vector<int> out;
  int cx = 0, cy = 0;
  bool first = true;
  for (const Stroke& stroke : strokes) {
    if (stroke.empty()) continue;
    for (std::size_t k = 0; k < stroke.size(); ++k) {
      const Point& p = stroke[k];
      if (k == 0 && first) {
        Emit(out, 0, 0);
        Emit(out, 0, 0);
        // Pen-up moves to the first point, at most 63 units each.
        auto move = [&out](int dx, int dy) {
          Emit(out, VUNFont::kPenUp, 0);
          Emit(out, dx, dy);
        };
        // x = 150 goes out as moves of 63, 63 and 24, each after its own pen-up pair. Exactly 63
        // takes one move, 0 takes none.
        int x = p.x;
        for (; x > kStep; x -= kStep) move(kStep, 0);
        for (; x < -kStep; x += kStep) move(-kStep, 0);
        if (x != 0) move(x, 0);
        int y = p.y + offset;
        for (; y > kStep; y -= kStep) move(0, kStep);
        for (; y < -kStep; y += kStep) move(0, -kStep);
        if (y != 0) move(0, y);
        first = false;
      } else if (k == 0) {
        // The pen is up (the previous stroke ended with the marker): a move.
        const int dx = p.x - cx, dy = p.y - cy;
        if (std::abs(dx) <= kStep && std::abs(dy) <= kStep) {
          Emit(out, dx, dy);
        } else {
          // The previous stroke's marker serves the first move, so markers go between the moves.
          // For dx = 150, dy = 10: (63, 0), marker, (63, 0), marker, (24, 0), marker, (0, 10). cx
          // and cy advance with the full steps, so the differences emitted last are the
          // remainders.
          const int sx = dx > 0 ? kStep : -kStep, sy = dy > 0 ? kStep : -kStep;
          const int nx = std::abs(dx) / kStep, ny = std::abs(dy) / kStep;
          for (int i = 0; i < nx; ++i) {
            Emit(out, sx, 0);
            Emit(out, VUNFont::kPenUp, 0);
            cx += sx;
          }
          Emit(out, p.x - cx, 0);
          for (int i = 0; i < ny; ++i) {
            Emit(out, VUNFont::kPenUp, 0);
            Emit(out, 0, sy);
            cy += sy;
          }
          Emit(out, VUNFont::kPenUp, 0);
          Emit(out, 0, p.y - cy);
        }
      } else {
        // A drawn step is emitted whole, without splitting, so it must already lie within -63..63.
        Emit(out, p.x - cx, p.y - cy);
      }
      cx = p.x;
      cy = p.y;
    }
    Emit(out, VUNFont::kPenUp, 0);
  }
  out.resize(out.size() - 2);  // the last pen-up marker
  // A glyph that is too long gives the same empty result as one without points; the result alone
  // does not tell them apart.
  if (out.size() / 2 > static_cast<std::size_t>(kMaxPairs)) return {};
  return out;
}

std::string VUNLineFontFile::FormatRecord(int glyph, const std::vector<int>& values, std::string_view eol) {
  std::string record = Key(glyph);
  char value[16];
  for (std::size_t i = 0; i < values.size(); ++i) {
    // With 20 values, 18 stand on the key line and 2 on a continuation line. Without values the
    // record is just the key and ";".
    if (i > 0 && i % kValuesPerLine == 0) {
      record.pop_back();  // the line's final blank
      record += eol;
      record += "       ";
    }
    std::snprintf(value, sizeof value, "%3d ", values[i]);
    record += value;
  }
  record += ';';
  record += eol;
  return record;
}

std::string_view VUNLineFontFile::LineEnding(std::string_view text) {
  const std::size_t end = text.find('\n');
  if (end != std::string_view::npos && end > 0 && text[end - 1] == '\r') return "\r\n";
  return "\n";
}

std::string VUNLineFontFile::ReplaceRecord(std::string_view text, int glyph, std::string_view record) {
  const std::string key = Key(glyph);
  std::string out;
  out.reserve(text.size() + record.size() + 2);
  bool written = false;
  // Inside a record (another glyph's, or the one being replaced when `skipping`).
  bool inRecord = false;
  bool skipping = false;
  ForEachLine(text, [&](std::string_view line) {
    if (!inRecord && StartsRecord(line)) {
      inRecord = true;
      skipping = line.substr(0, key.size()) == key;
      if (skipping && !written) {
        out += record;
        written = true;
      }
    }
    // Comes before the end test, so the line holding the ";" of a replaced record is dropped with
    // it. A one-line record starts and ends within the same visit.
    if (!skipping) out += line;
    if (inRecord && EndsRecord(line)) inRecord = skipping = false;
  });
  if (!written) {
    if (!out.empty() && out.back() != '\n') out += LineEnding(text);
    out += record;
  }
  return out;
}

bool VUNLineFontFile::Locate(const VUNVizDisplayContext* context, Location& where, std::string& error) {
  where = {};
  if (context) {
    VUNString name, folder;
    context->GetLineTypeFontName(name, folder);
    // A context that names no folder draws with the font the search finds (that of the
    // options dialog): it is read and written where the search reads and the store writes,
    // never relative to the working folder.
    if (!folder.IsNull()) {
      where.source = where.output = fs::path(folder.str()) / name.str();
      return true;
    }
  }
  const fs::path relative = fs::path(kFolder) / kFontName;
  const std::vector<fs::path>& userDirs = VUNSettingStore::Current().Config().userDirs;
  if (userDirs.empty()) {
    error = "cannot write the line font " + relative.string() + ": there is no user settings folder";
    return false;
  }
  where.output = userDirs.front() / relative;
  where.source = FindAlong(userDirs, relative);
  if (where.source.empty()) where.source = FindAlong(VUNSplitPathList(VUNGetEnv("VUNFontPath")), relative);
  if (where.source.empty()) {
    error = "cannot write the line font: no file " + relative.string() +
            " in the user settings folders or along VUNFontPath";
    return false;
  }
  return true;
}

bool VUNLineFontFile::Write(int glyph, const std::vector<int>& values, const VUNVizDisplayContext* context,
                            fs::path& written, std::string& error) {
  written.clear();
  if (glyph < 1 || glyph > 254) {
    error = "cannot write glyph " + std::to_string(glyph) + " of the line font: glyphs are numbered 1 to 254";
    return false;
  }
  Location where;
  if (!Locate(context, where, error)) return false;

  std::string text;
  VUNFileIdentity identity;
  std::string why;
  switch (VUNReadFileLimited(where.source, VUNFont::kMaxFileBytes, text, identity, why)) {
    case VUNReadStatus::Ok:
      break;
    case VUNReadStatus::Missing:
      error = "cannot read the line font " + where.source.string() + ": there is no such file";
      return false;
    case VUNReadStatus::Failed:
      error = "cannot read the line font " + where.source.string() + ": " + why;
      return false;
  }

  const std::string record = FormatRecord(glyph, values, LineEnding(text));
  const std::string result = ReplaceRecord(text, glyph, record);
  // The font manager must be able to read what is written: a file it refuses would lose
  // every line type drawn with the font.
  std::string parseError;
  if (!VUNFont::Parse(result, where.output.filename().string(), parseError)) {
    error = "the line font " + where.source.string() + " was not rewritten: " + parseError;
    return false;
  }

  if (where.output != where.source) {
    if (!VUNCreateDirectories(where.output.parent_path(), 0777, error)) return false;
  }
  if (!VUNWriteFileAtomically(where.output, result, {}, error)) return false;
  written = where.output;
  // What a run of the host reports: the file and the record, one journal line each line.
  VUNChangeJournal::Record([&] { return "line font written: " + where.output.string(); });
  ForEachLine(record, [](std::string_view line) {
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);
    VUNChangeJournal::Record([&] { return "line font record: " + std::string(line); });
  });
  Reload(where.output, context);
  return true;
}

void VUNLineFontFile::Reload(const fs::path& path, const VUNVizDisplayContext* context) {
  // Unloaded before the path changes, so that the next sGetFont reads the new file instead of
  // handing back the font already loaded.
  VUNFont::sUnloadFont(kFontName);
  VUNFont::sChangeFontPath(kFontName, path.c_str());
  if (!context) {
    VUNSetModifyLineFont();
    VUNCommitLinetypeRepository();
    return;
  }
  // A display context draws with the file it names, loaded at once under the font's name.
  VUNFont::sGetFont(kFontName, 0);
  VUNString name, folder;
  context->GetLineTypeFontName(name, folder);
  VUNVizDisplayContext::currentLineTypeFont = name;
}
