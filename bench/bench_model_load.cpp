// Loading a large model file (an OBJ grid of 400000 triangles, made here) into the scene of a
// 3D viewpoint with the kernel's model reader, against Assimp's own import of the same file
// with the same post-processing in the same run. The reader adds the parts, the strips
// (meshoptimizer) and the representations. Goal: at most 1.5 times Assimp's import.
#include <assimp/postprocess.h>
#include <assimp/scene.h>
#include <benchmark/benchmark.h>

#include <assimp/Importer.hpp>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "VUN3DViewer.h"
#include "VUN3DViewpoint.h"
#include "VUNBenchMedians.h"
#include "VUNModelReader.h"

namespace {
namespace fs = std::filesystem;
constexpr int kColumns = 400, kRows = 500;  // two triangles a square

fs::path TheModel() {
  static const fs::path path = [] {
    const fs::path file = fs::temp_directory_path() / "vun-bench-grid.obj";
    std::ofstream out(file);
    out << "o Grid\n";
    for (int j = 0; j <= kRows; ++j)
      for (int i = 0; i <= kColumns; ++i)
        out << "v " << i << ' ' << j << ' ' << ((i * 7 + j * 3) % 5) * 0.1 << '\n';
    for (int j = 0; j < kRows; ++j)
      for (int i = 0; i < kColumns; ++i) {
        const int a = j * (kColumns + 1) + i + 1, b = a + 1, c = a + kColumns + 1, d = c + 1;
        out << "f " << a << ' ' << b << ' ' << d << "\nf " << a << ' ' << d << ' ' << c << '\n';
      }
    return file;
  }();
  return path;
}

void BM_ModelReader(benchmark::State& state) {
  const fs::path model = TheModel();
  for (auto _ : state) {
    VUNRef<VUN3DViewer> viewer = VUNRef<VUN3DViewer>::Adopt(new VUN3DViewer);
    std::string error;
    if (!VUNModelReader::ReadFile(model, *viewer->GetMain3DViewpoint(), error)) {
      state.SkipWithError(error.c_str());
      break;
    }
  }
}

void BM_AssimpImport(benchmark::State& state) {
  const fs::path model = TheModel();
  for (auto _ : state) {
    Assimp::Importer importer;
    const aiScene* scene =
        importer.ReadFile(model.string(), aiProcess_JoinIdenticalVertices | aiProcess_ValidateDataStructure);
    if (!scene) {
      state.SkipWithError(importer.GetErrorString());
      break;
    }
    benchmark::DoNotOptimize(scene);
  }
}
}  // namespace

BENCHMARK(BM_ModelReader)->UseRealTime()->Unit(benchmark::kMillisecond)->MinTime(1)->Repetitions(5);
BENCHMARK(BM_AssimpImport)->UseRealTime()->Unit(benchmark::kMillisecond)->MinTime(1)->Repetitions(5);

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  VUNBenchMedians reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const double reader = reporter.Median("BM_ModelReader"), assimp = reporter.Median("BM_AssimpImport");
  if (reader > 0 && assimp > 0)
    std::printf("model reader / Assimp's import of the same file (medians): %.2f (goal: at most 1.5)\n",
                reader / assimp);
  std::error_code ec;
  fs::remove(TheModel(), ec);
  benchmark::Shutdown();
  return 0;
}
