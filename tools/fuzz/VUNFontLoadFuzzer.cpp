// libFuzzer target: one input is a line font file. The reader either accepts it, and then
// every glyph keeps the limits of the format and can be drawn along a line, or refuses it
// with a message that names the file and a line of it. Reading the same bytes from a file
// gives the same answer.
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "VUNFont.h"
#include "VUNLinetypeDrawing.h"

namespace {
namespace fs = std::filesystem;

fs::path Scratch() {
  static const fs::path path = [] {
    const fs::path base = fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    std::string pattern = (base / "vun-font-fuzz-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) std::abort();
    return fs::path(pattern) / "LINE.font";
  }();
  return path;
}

void Check(bool ok, const char* what) {
  if (ok) return;
  std::fprintf(stderr, "broken: %s\n", what);
  std::abort();
}

void CheckFont(const VUNFont& font) {
  for (int code = 0; code <= 255; ++code) {
    const VUNFont::Glyph* g = font.GetGlyph(code);
    if (code < 1 || code > 254) {
      Check(!g, "a glyph outside 1..254");
      continue;
    }
    if (!g) continue;
    Check(g->values.size() % 2 == 0 && g->values.size() >= 4, "values are not whole pairs");
    Check(g->values.size() <= 2 * VUNFont::kMaxPairs, "more than 2047 pairs");
    Check(g->advance >= 1, "an advance below 1");
    for (const auto& stroke : g->strokes) Check(stroke.size() >= 2, "a stroke of one point");
    // Drawn along a line, as the viewers draw a glyph line type.
    VUNLinetypeDefinition d;
    d.kind = 2;
    d.pattern = static_cast<unsigned short>(code);
    d.ratio = 0;
    const float line[] = {0, 0, 120, 35, 240, 0};
    Check(VUNDrawWithLinetype(d, line, 3, 0.5f, &font, 5000).size() <= 5000, "more pieces than allowed");
  }
}

void CheckError(const std::string& error, const std::string& name, std::string_view text) {
  Check(error.rfind(name + ":", 0) == 0, "a message that does not name the file");
  const std::size_t lines = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1;
  const long line = std::strtol(error.c_str() + name.size() + 1, nullptr, 10);
  Check(line >= 1 && static_cast<std::size_t>(line) <= lines,
        "a message naming a line the file does not have");
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string error;
  auto font = VUNFont::Parse(text, "LINE.font", error);
  if (font) {
    Check(error.empty(), "an accepted font with a message");
    CheckFont(*font);
  } else {
    CheckError(error, "LINE.font", text);
  }

  const fs::path path = Scratch();
  {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
  }
  std::string fileError;
  auto loaded = VUNFont::Load(path, fileError);
  Check((loaded != nullptr) == (font != nullptr), "the file and the text read differently");
  if (loaded)
    Check(loaded->GetGlyphCount() == font->GetGlyphCount(), "the file and the text hold other glyphs");
  return 0;
}
