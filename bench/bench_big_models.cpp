// Big models: a grid of 10 M triangles (5 M vertices) written as binary PLY, binary STL and OBJ
// (positions and triangles, as a mesh exporter writes them) in a temporary folder, read into the scene of a
// 3D viewpoint by the kernel's model reader (its checks, its child process, the scene handed back through the
// pipe, the representations) against Assimp's own import of the same file with the same flags (aiImportFile)
// in the same run. Goals: load time at most Assimp's import, and peak memory at most 3 times the model's raw
// vertex and index buffers (12 bytes a vertex, 12 a triangle).
//
// Peak memory is measured in a fresh run of this program per read, from its resident size just
// before the read: what the caller adds (VmHWM) and what the reader's child adds (its ru_maxrss
// over the caller's size when it was made). The child's peak, while it builds the
// strips, comes before the caller holds the answer, so the read's peak is the larger of the two.
#include <assimp/cimport.h>
#include <assimp/postprocess.h>
#include <assimp/scene.h>
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "VUN3DViewer.h"
#include "VUN3DViewpoint.h"
#include "VUNBenchMedians.h"
#include "VUNModelReader.h"

namespace {
namespace fs = std::filesystem;
constexpr int kColumns = 2500, kRows = 2000;  // two triangles a square: 10 M triangles
constexpr std::uint64_t kVertices = std::uint64_t{kColumns + 1} * (kRows + 1);
constexpr std::uint64_t kTriangles = std::uint64_t{2} * kColumns * kRows;
constexpr double kRawBytes = double(kVertices * 12 + kTriangles * 12);
constexpr int kMemoryRuns = 3;
constexpr unsigned kAssimpFlags = aiProcess_JoinIdenticalVertices | aiProcess_ValidateDataStructure;

const fs::path& Folder() {
  static const fs::path folder = [] {
    fs::path path = fs::temp_directory_path() / ("vun-bench-big-models-" + std::to_string(::getpid()));
    fs::create_directories(path);
    return path;
  }();
  return folder;
}

float Height(int i, int j) {
  return float((i * 7 + j * 3) % 5) * 0.1f;
}
std::uint32_t Index(int i, int j) {
  return static_cast<std::uint32_t>(j * (kColumns + 1) + i);
}

template <class T>
void Put(std::string& out, T value) {
  out.append(reinterpret_cast<const char*>(&value), sizeof value);
}

// The grid's two triangles of square (i, j), as corners.
void Square(int i, int j, int corners[2][3][2]) {
  const int t[2][3][2] = {{{i, j}, {i + 1, j}, {i + 1, j + 1}}, {{i, j}, {i + 1, j + 1}, {i, j + 1}}};
  std::memcpy(corners, t, sizeof t);
}

fs::path ThePly() {
  static const fs::path file = [] {
    const fs::path path = Folder() / "grid.ply";
    std::ofstream out(path, std::ios::binary);
    out << "ply\nformat binary_little_endian 1.0\nelement vertex " << kVertices
        << "\nproperty float x\nproperty float y\nproperty float z\nelement face " << kTriangles
        << "\nproperty list uchar int vertex_indices\nend_header\n";
    std::string chunk;
    for (int j = 0; j <= kRows; ++j) {
      for (int i = 0; i <= kColumns; ++i) {
        Put(chunk, float(i));
        Put(chunk, float(j));
        Put(chunk, Height(i, j));
      }
      out << chunk;
      chunk.clear();
    }
    for (int j = 0; j < kRows; ++j) {
      for (int i = 0; i < kColumns; ++i) {
        int corners[2][3][2];
        Square(i, j, corners);
        for (const auto& triangle : corners) {
          Put(chunk, std::uint8_t{3});
          for (const auto& c : triangle) Put(chunk, static_cast<std::int32_t>(Index(c[0], c[1])));
        }
      }
      out << chunk;
      chunk.clear();
    }
    return path;
  }();
  return file;
}

fs::path TheStl() {
  static const fs::path file = [] {
    const fs::path path = Folder() / "grid.stl";
    std::ofstream out(path, std::ios::binary);
    std::string chunk(80, ' ');
    Put(chunk, static_cast<std::uint32_t>(kTriangles));
    for (int j = 0; j < kRows; ++j) {
      for (int i = 0; i < kColumns; ++i) {
        int corners[2][3][2];
        Square(i, j, corners);
        for (const auto& triangle : corners) {
          for (float n : {0.0f, 0.0f, 1.0f}) Put(chunk, n);
          for (const auto& c : triangle) {
            Put(chunk, float(c[0]));
            Put(chunk, float(c[1]));
            Put(chunk, Height(c[0], c[1]));
          }
          Put(chunk, std::uint16_t{0});
        }
      }
      out << chunk;
      chunk.clear();
    }
    return path;
  }();
  return file;
}

fs::path TheObj() {
  static const fs::path file = [] {
    const fs::path path = Folder() / "grid.obj";
    std::ofstream out(path, std::ios::binary);
    std::string chunk;
    char number[32];
    auto put = [&](auto value) {
      const auto end = std::to_chars(number, number + sizeof number, value).ptr;
      chunk.append(number, end);
    };
    out << "# a grid of " << kTriangles << " triangles\no grid\n";
    for (int j = 0; j <= kRows; ++j) {
      for (int i = 0; i <= kColumns; ++i) {
        chunk += "v ";
        put(float(i));
        chunk += ' ';
        put(float(j));
        chunk += ' ';
        put(Height(i, j));
        chunk += '\n';
      }
      out << chunk;
      chunk.clear();
    }
    for (int j = 0; j < kRows; ++j) {
      for (int i = 0; i < kColumns; ++i) {
        int corners[2][3][2];
        Square(i, j, corners);
        for (const auto& triangle : corners) {
          chunk += 'f';
          for (const auto& c : triangle) {
            chunk += ' ';
            put(Index(c[0], c[1]) + 1);
          }
          chunk += '\n';
        }
      }
      out << chunk;
      chunk.clear();
    }
    return path;
  }();
  return file;
}

bool ReadWithTheReader(const fs::path& file, std::string& error) {
  VUNRef<VUN3DViewer> viewer = VUNRef<VUN3DViewer>::Adopt(new VUN3DViewer);
  return VUNModelReader::ReadFile(file, *viewer->GetMain3DViewpoint(), error);
}

bool ReadWithAssimp(const fs::path& file, std::string& error) {
  const aiScene* scene = aiImportFile(file.c_str(), kAssimpFlags);
  if (!scene) error = aiGetErrorString();
  aiReleaseImport(scene);
  return scene != nullptr;
}

void BM_Read(benchmark::State& state, fs::path (*model)(), bool (*read)(const fs::path&, std::string&)) {
  const fs::path file = model();
  for (auto _ : state) {
    std::string error;
    if (!read(file, error)) {
      state.SkipWithError(error.c_str());
      break;
    }
  }
}

std::uint64_t StatusKiB(const char* field) {
  std::ifstream in("/proc/self/status");
  for (std::string line; std::getline(in, line);)
    if (line.rfind(field, 0) == 0) return std::stoull(line.substr(std::strlen(field)));
  return 0;
}

// What one read adds to the caller's and to its children's resident memory, in bytes, measured
// by this program run again for that read alone (so that the high-water marks start low); both
// 0 when the read failed.
struct Peaks {
  double caller = 0, child = 0;
};

constexpr const char* kMeasureOption = "--measure-peak";

bool (*Reader(const std::string& name))(const fs::path&, std::string&) {
  return name == "assimp" ? &ReadWithAssimp : &ReadWithTheReader;
}

// In the program run again: reads `file` once and prints what the read added.
int PrintPeaks(const char* file, const std::string& reader) {
  const std::uint64_t before = StatusKiB("VmRSS:");
  std::string error;
  if (!Reader(reader)(file, error)) {
    std::fprintf(stderr, "%s: %s\n", file, error.c_str());
    return 1;
  }
  rusage children{};
  ::getrusage(RUSAGE_CHILDREN, &children);
  const std::uint64_t high = StatusKiB("VmHWM:"), child = static_cast<std::uint64_t>(children.ru_maxrss);
  std::printf("%llu %llu\n", static_cast<unsigned long long>(high > before ? high - before : 0),
              static_cast<unsigned long long>(child > before ? child - before : 0));
  return 0;
}

Peaks MeasurePeaks(const fs::path& file, const char* reader) {
  const std::string command =
      "/proc/" + std::to_string(::getpid()) + "/exe " + kMeasureOption + " '" + file.string() + "' " + reader;
  FILE* out = ::popen(command.c_str(), "r");
  if (!out) return {};
  unsigned long long caller = 0, child = 0;
  const bool read = std::fscanf(out, "%llu %llu", &caller, &child) == 2;
  const bool ended = ::pclose(out) == 0;
  if (!read || !ended) return {};
  return {double(caller) * 1024, double(child) * 1024};
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n == 0 ? 0 : n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

struct Format {
  const char* name;
  fs::path (*model)();
};
constexpr Format kFormats[] = {{"Ply", &ThePly}, {"Stl", &TheStl}, {"Obj", &TheObj}};
}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::string(argv[1]) == kMeasureOption) return PrintPeaks(argv[2], argv[3]);
  for (const Format& format : kFormats) {
    benchmark::RegisterBenchmark((std::string("BM_Reader") + format.name).c_str(), BM_Read, format.model,
                                 &ReadWithTheReader)
        ->UseRealTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1)
        ->Repetitions(3);
    benchmark::RegisterBenchmark((std::string("BM_Assimp") + format.name).c_str(), BM_Read, format.model,
                                 &ReadWithAssimp)
        ->UseRealTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1)
        ->Repetitions(3);
  }
  benchmark::Initialize(&argc, argv);
  VUNBenchMedians reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const double mib = 1024.0 * 1024.0;
  std::printf("raw vertex and index buffers: %.0f MiB (%llu vertices, %llu triangles)\n", kRawBytes / mib,
              static_cast<unsigned long long>(kVertices), static_cast<unsigned long long>(kTriangles));
  for (const Format& format : kFormats) {
    const double reader = reporter.Median(std::string("BM_Reader") + format.name);
    const double assimp = reporter.Median(std::string("BM_Assimp") + format.name);
    if (reader > 0 && assimp > 0)
      std::printf("%s: model reader / Assimp's import of the same file (medians): %.2f (goal: at most 1)\n",
                  format.name, reader / assimp);
  }
  for (const Format& format : kFormats) {
    // Only the formats whose times were measured (--benchmark_filter).
    if (reporter.Median(std::string("BM_Reader") + format.name) <= 0) continue;
    std::vector<double> callers, children, assimps;
    for (int run = 0; run < kMemoryRuns; ++run) {
      const Peaks reader = MeasurePeaks(format.model(), "reader");
      callers.push_back(reader.caller);
      children.push_back(reader.child);
      assimps.push_back(MeasurePeaks(format.model(), "assimp").caller);
    }
    const double caller = Median(callers), child = Median(children), assimp = Median(assimps);
    std::printf(
        "%s: peak memory of the read / raw buffers (medians of %d): %.2f (goal: at most 3); the reader's "
        "child %.0f MiB, the caller %.0f MiB; Assimp's import %.0f MiB, %.2f\n",
        format.name, kMemoryRuns, std::max(caller, child) / kRawBytes, child / mib, caller / mib,
        assimp / mib, assimp / kRawBytes);
  }
  std::error_code ec;
  fs::remove_all(Folder(), ec);
  benchmark::Shutdown();
  return 0;
}
