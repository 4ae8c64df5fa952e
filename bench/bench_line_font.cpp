// Cost of rewriting one glyph record of a line font holding all 254 glyphs (read the file,
// replace the record, check that the font manager reads the result, atomic and durable
// replacement, reload of the font) against copying the same file durably in the same run:
// read it, write a temporary file, fsync, rename over the copy, fsync the folder. Goal: at
// most 2 times. The ratio is printed from the medians of the repetitions.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "VUNBenchMedians.h"
#include "VUNEnv.h"
#include "VUNFont.h"
#include "VUNLineFontFile.h"
#include "VUNSession.h"

namespace {
namespace fs = std::filesystem;

// A font of 254 glyphs of about 40 pairs each.
std::string FullFont() {
  std::string text = "# every glyph\n";
  for (int g = 1; g <= 254; ++g) {
    std::vector<int> values{0, 0, 0, 0};
    for (int k = 0; k < 38; ++k) {
      values.push_back((g + k) % 20);
      values.push_back(k % 2 ? 5 : -5);
    }
    text += VUNLineFontFile::FormatRecord(g, values);
  }
  return text;
}

struct Bench {
  Bench() : fonts(session.TemporaryFolder() / "fonts"), env("VUNFontPath", fonts.string()) {
    fs::create_directories(session.TemporaryFolder() / "user" / "Stroke");
    font = session.TemporaryFolder() / "user" / "Stroke" / "LINE.font";
    std::ofstream(font, std::ios::binary) << FullFont();
  }
  VUNSession session;
  fs::path fonts;
  VUNScopedEnv env;
  fs::path font;
};

void BM_RewriteRecord(benchmark::State& state) {
  Bench bench;
  int i = 0;
  for (auto _ : state) {
    std::vector<int> values{0, 0, 0, 0, 1 + i++ % 40, 0};  // a different record every time
    fs::path written;
    std::string error;
    if (!VUNLineFontFile::Write(100, values, nullptr, written, error)) {
      state.SkipWithError(error.c_str());
      break;
    }
  }
  VUNFont::sChangeFontPath(VUNLineFontFile::kFontName, "");
}

void BM_CopyFsyncRename(benchmark::State& state) {
  Bench bench;
  const fs::path copy = bench.font.parent_path() / "COPY.font";
  const std::string temp = (bench.font.parent_path() / ".COPY.font.tmp").string();
  const std::string folder = bench.font.parent_path().string();
  for (auto _ : state) {
    std::ifstream in(bench.font, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0 || ::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()) ||
        ::fsync(fd) != 0 || ::close(fd) != 0 || ::rename(temp.c_str(), copy.c_str()) != 0) {
      state.SkipWithError("copy failed");
      break;
    }
    const int dfd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ::fsync(dfd);
    ::close(dfd);
  }
}

}  // namespace

BENCHMARK(BM_RewriteRecord)->UseRealTime()->MinTime(0.5)->Repetitions(5);
BENCHMARK(BM_CopyFsyncRename)->UseRealTime()->MinTime(0.5)->Repetitions(5);

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  VUNBenchMedians reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const double rewrite = reporter.Median("BM_RewriteRecord"), copy = reporter.Median("BM_CopyFsyncRename");
  if (rewrite > 0 && copy > 0)
    std::printf("rewrite of one record / durable copy of the file (medians): %.2f (goal: at most 2)\n",
                rewrite / copy);
  benchmark::Shutdown();
  return 0;
}
