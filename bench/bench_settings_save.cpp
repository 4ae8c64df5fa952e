// Cost of saving the Visualization repository against the bare minimum of writing the same
// bytes durably: write, fsync, rename and fsync of the folder, as a save does. Goal: the save
// costs at most 1.5 times the baseline; the program prints the ratio of the two medians of the
// run. Every iteration changes a value so that the save really writes. Both run in the same
// temporary folder (on the file system of std::filesystem::temp_directory_path(); set TMPDIR
// to measure another one). Wall-clock time: the cost is mostly waiting for the disk.
//
//   BM_SettingsSave                  VUNSettingRepository::SaveRepository (serialise, atomic
//                                    write, fsync of the file and of the folder)
//   BM_PlainWriteFsyncRenameDirSync  open, write, fsync, close, rename, fsync of the folder:
//                                    the baseline of the goal
//   BM_PlainWriteFsyncRename         the same without the folder's fsync, for reference (a
//                                    rename that a crash may lose)
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

#include "VUNBenchMedians.h"
#include "VUNIVizVisualizationSettingAtt.h"
#include "VUNSettingRepository.h"
#include "VUNStandardRepositories.h"

namespace {
namespace fs = std::filesystem;

struct BenchDir {
  BenchDir() {
    std::string pattern = (fs::temp_directory_path() / "vun-bench-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    path = pattern;
  }
  ~BenchDir() {
    std::error_code ec;
    fs::remove_all(path, ec);
  }
  fs::path path;
};

// A store on a fresh folder, current, with a typical number of changed settings.
struct BenchStore {
  BenchStore() : store(Config(dir.path)) {
    previous = VUNSettingStore::SetCurrent(&store);
    viz = store.Get(VUNRepVisualization, false);
    const double on = 1, rgb[3] = {10, 20, 30}, lod = 1.25;
    viz->WriteAt(VUNVizSlot_HaloMode, &on, 1);
    viz->WriteAt(VUNVizSlot_BackgroundRGB, rgb, 3);
    viz->WriteAt(VUNVizSlot_DynamicLOD, &lod, 1);
    viz->WriteAt(VUNVizSlot_AntiAliasingMode, &on, 1);
    viz->WriteAt(VUNVizSlot_SelectedEdgeRGB, rgb, 3);
    viz->SaveRepository();
  }
  ~BenchStore() { VUNSettingStore::SetCurrent(previous); }
  static VUNSettingStoreConfig Config(const fs::path& dir) {
    VUNSettingStoreConfig config;
    config.userDirs = {dir};
    config.report = [](const std::string&) {};
    return config;
  }
  BenchDir dir;
  VUNSettingStore store;
  VUNSettingStore* previous = nullptr;
  VUNSettingRepository* viz = nullptr;
};

void BM_SettingsSave(benchmark::State& state) {
  BenchStore bench;
  long long i = 0;
  for (auto _ : state) {
    const double lod = 1.0 + static_cast<double>(i++ % 1000) / 8.0;  // a change every iteration
    bench.viz->WriteAt(VUNVizSlot_StaticLOD, &lod, 1);
    if (bench.viz->SaveRepository() != S_OK) {
      state.SkipWithError("save failed");
      break;
    }
  }
  state.SetBytesProcessed(state.iterations() * static_cast<long long>(fs::file_size(bench.viz->FilePath())));
}

// The bytes a save of the Visualization repository writes.
std::string SavedBytes() {
  BenchStore bench;
  std::ifstream in(bench.viz->FilePath(), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void PlainWrite(benchmark::State& state, bool syncFolder) {
  BenchDir dir;
  std::string bytes = SavedBytes();
  const std::string target = (dir.path / "Visualization.toml").string();
  const std::string temp = (dir.path / ".Visualization.toml.tmp").string();
  const std::string folder = dir.path.string();
  long long i = 0;
  for (auto _ : state) {
    bytes[bytes.size() - 2] = static_cast<char>('0' + i++ % 10);  // different bytes every time, same size
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0 || ::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()) ||
        ::fsync(fd) != 0 || ::close(fd) != 0 || ::rename(temp.c_str(), target.c_str()) != 0) {
      state.SkipWithError("plain write failed");
      break;
    }
    if (syncFolder) {
      const int dfd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
      ::fsync(dfd);
      ::close(dfd);
    }
  }
  state.SetBytesProcessed(state.iterations() * static_cast<long long>(bytes.size()));
}

void BM_PlainWriteFsyncRename(benchmark::State& state) {
  PlainWrite(state, false);
}
void BM_PlainWriteFsyncRenameDirSync(benchmark::State& state) {
  PlainWrite(state, true);
}

// The in-memory part of a save alone: what the store adds besides the system calls.
void BM_SettingsSaveNoChange(benchmark::State& state) {
  BenchStore bench;
  for (auto _ : state) benchmark::DoNotOptimize(bench.viz->SaveRepository());
}
}  // namespace

BENCHMARK(BM_SettingsSave)->UseRealTime()->MinTime(0.5)->Repetitions(9);
BENCHMARK(BM_PlainWriteFsyncRenameDirSync)->UseRealTime()->MinTime(0.5)->Repetitions(9);
BENCHMARK(BM_PlainWriteFsyncRename)->UseRealTime()->MinTime(0.5)->Repetitions(9);
BENCHMARK(BM_SettingsSaveNoChange)->UseRealTime();

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  VUNBenchMedians reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const double save = reporter.Median("BM_SettingsSave"),
               plain = reporter.Median("BM_PlainWriteFsyncRenameDirSync");
  if (save > 0 && plain > 0)
    std::printf(
        "save of the Visualization repository / write, fsync, rename and folder fsync of the same bytes "
        "(medians): %.2f (goal: at most 1.5)\n",
        save / plain);
  benchmark::Shutdown();
  return 0;
}
