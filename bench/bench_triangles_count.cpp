// The triangles count command, created by name through the command dictionary, on a scene of
// ten million triangles (1000 parts of 10000: a quarter in triangle lists, half in strips of
// 20 triangles, a quarter in fans of 4), against the same figures (total, per kind, longest,
// averages) computed once from the same index buffers in a plain loop in the same run. Goal:
// the command at least half as fast as the loop (ratio loop / command at least 0.5).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "VUN3DBagRep.h"
#include "VUN3DViewpoint.h"
#include "VUNBenchMedians.h"
#include "VUNCommand.h"
#include "VUNCommandCreation.h"
#include "VUNDictionary.h"
#include "VUNDlgNotify.h"
#include "VUNFrmLayout.h"
#include "VUNFrmWindow.h"
#include "VUNSession.h"
#include "VUNSurfacicRep.h"
#include "VUNViewer.h"

namespace {
constexpr int kParts = 1000;
constexpr int kListTriangles = 2500;
constexpr int kStrips = 250, kStripTriangles = 20;
constexpr int kFans = 625, kFanTriangles = 4;

struct Scene {
  Scene() {
    VUN3DViewpoint& viewpoint = *session.Layout().GetCurrentWindow()->GetViewer()->GetMain3DViewpoint();
    std::vector<std::uint32_t> strip(kStripTriangles + 2), fan(kFanTriangles + 2);
    for (std::uint32_t i = 0; i < strip.size(); ++i) strip[i] = i;
    for (std::uint32_t i = 0; i < fan.size(); ++i) fan[i] = i;
    for (int p = 0; p < kParts; ++p) {
      auto* surface = new VUNSurfacicRep;
      surface->Triangles().indices.resize(kListTriangles * 3);
      for (std::size_t i = 0; i < surface->Triangles().indices.size(); ++i)
        surface->Triangles().indices[i] = static_cast<std::uint32_t>(i % 64);
      for (int s = 0; s < kStrips; ++s) surface->AddStrip(strip.data(), strip.size());
      for (int f = 0; f < kFans; ++f) surface->AddFan(fan.data(), fan.size());
      auto* bag = new VUN3DBagRep;
      bag->AddChild(surface);
      viewpoint.AddPart("Part", bag, nullptr);
      surfaces.push_back(surface);
    }
  }
  VUNSession session;
  std::vector<const VUNSurfacicRep*> surfaces;
};

Scene& TheScene() {
  static Scene scene;
  return scene;
}

void BM_TrianglesCountCommand(benchmark::State& state) {
  Scene& scene = TheScene();
  VUNCommandCreateFunction create = VUNDictionary::FindCommand("VUNCmdTrianglesCount");
  // The dictionary's entry is the plug-in's exported creation function (naming it here also
  // keeps the plug-in linked).
  if (!create || create != &fctCreateVUNCmdTrianglesCount) {
    state.SkipWithError("the plug-in gives no VUNCmdTrianglesCount");
    return;
  }
  for (auto _ : state) {
    benchmark::DoNotOptimize(create());
    scene.session.RunEventLoop();
    VUNDlgNotify::ClearRecords();
  }
}

struct Figures {
  std::uint64_t list = 0, stripCount = 0, stripTriangles = 0, longest = 0, fanCount = 0, fanTriangles = 0,
                largest = 0;
};

void Primitives(const VUNSurfacicRep::FaceBuffer& buffer, std::uint64_t& count, std::uint64_t& triangles,
                std::uint64_t& largest) {
  if (buffer.offsets.size() < 2) return;
  const std::uint32_t* offsets = buffer.offsets.data();
  const std::size_t primitives = buffer.offsets.size() - 1;
  for (std::size_t i = 0; i < primitives; ++i) {
    const std::uint64_t length = offsets[i + 1] - offsets[i];
    const std::uint64_t n = length >= 3 ? length - 2 : 0;
    triangles += n;
    largest = std::max(largest, n);
    count += n ? 1 : 0;
  }
}

void BM_PlainLoop(benchmark::State& state) {
  Scene& scene = TheScene();
  for (auto _ : state) {
    Figures f;
    for (const VUNSurfacicRep* surface : scene.surfaces) {
      f.list += surface->Triangles().indices.size() / 3;
      Primitives(surface->Strips(), f.stripCount, f.stripTriangles, f.longest);
      Primitives(surface->Fans(), f.fanCount, f.fanTriangles, f.largest);
    }
    benchmark::DoNotOptimize(f);
  }
}
}  // namespace

BENCHMARK(BM_TrianglesCountCommand)->UseRealTime()->MinTime(0.5)->Repetitions(5);
BENCHMARK(BM_PlainLoop)->UseRealTime()->MinTime(0.5)->Repetitions(5);

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  VUNBenchMedians reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const double command = reporter.Median("BM_TrianglesCountCommand"), loop = reporter.Median("BM_PlainLoop");
  if (command > 0 && loop > 0)
    std::printf(
        "speed of the command / the plain loop over the same buffers (medians): %.2f (goal: at least 0.5)\n",
        loop / command);
  benchmark::Shutdown();
  return 0;
}
