/*
 * Adds up triangles, strips and fans from the face sets passed to DrawFaces. The totals are 64-bit
 * and nothing resets them, so a fresh count needs a new object. GetSceneSizeData narrows them to
 * int only when it reports.
 */
#include "VUNTrianglesCountRender.h"

#include <algorithm>
#include <limits>

namespace {
int Clamped(std::uint64_t value) {
  return static_cast<int>(std::min<std::uint64_t>(value, std::numeric_limits<int>::max()));
}

float Average(std::uint64_t triangles, std::uint64_t count) {
  // The zero test avoids dividing by zero when no strip or fan was counted.
  return count ? static_cast<float>(static_cast<double>(triangles) / static_cast<double>(count)) : 0.0f;
}
}  // namespace

VUNTrianglesCountRender::VUNTrianglesCountRender(VUNGraphicSupport* support) : support_(support) {}

void VUNTrianglesCountRender::DrawFaces(const Faces& faces) {
  if (faces.kind == Faces::kTriangles) {
    listTriangles_ += faces.indexCount / 3;
    return;
  }
  if (!faces.offsets) return;
  // Whatever is neither a list nor a strip counts as a fan.
  Primitives& primitives = faces.kind == Faces::kStrips ? strips_ : fans_;
  std::uint64_t triangles = 0, largest = primitives.largest;
  const std::uint32_t* offsets = faces.offsets;
  // Reads one offset more than there are primitives: {0, 4, 9} gives lengths 4 and 5, so 2 and 3
  // triangles.
  for (std::size_t i = 0; i < faces.primitiveCount; ++i) {
    const std::uint32_t length = offsets[i + 1] - offsets[i];
    // A primitive of fewer than three indices draws nothing; it is not counted.
    const std::uint64_t n = length >= 3 ? length - 2 : 0;
    triangles += n;
    largest = std::max(largest, n);
    primitives.count += n ? 1 : 0;
  }
  primitives.triangles += triangles;
  primitives.largest = largest;
}

// Either array may be null when the caller does not want it.
void VUNTrianglesCountRender::GetSceneSizeData(int counts[6], float averages[2]) const {
  if (counts) {
    counts[0] = Clamped(listTriangles_ + strips_.triangles + fans_.triangles);
    counts[1] = Clamped(listTriangles_);
    counts[2] = Clamped(strips_.count);
    counts[3] = Clamped(strips_.largest);
    counts[4] = Clamped(fans_.count);
    counts[5] = Clamped(fans_.largest);
  }
  if (averages) {
    averages[0] = Average(strips_.triangles, strips_.count);
    averages[1] = Average(fans_.triangles, fans_.count);
  }
}
