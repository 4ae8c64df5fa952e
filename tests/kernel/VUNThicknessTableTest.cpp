// The kernel's thickness table read whole (VUNGetThicknesses): the same sizes as the getters
// of each index, after writes of both sizes, and zeros when the store has no table.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "VUNSession.h"
#include "VUNStandardRepositories.h"
#include "VUNThicknessTable.h"

namespace {
VUNSessionOptions Options(std::vector<std::string> absent = {}) {
  VUNSessionOptions o;
  o.journal = false;
  o.absentRepositories = std::move(absent);
  return o;
}

void ExpectSameAsEachGetter() {
  std::array<int, VUNThicknessCount> pixels{};
  std::array<float, VUNThicknessCount> mm{};
  pixels.fill(-1);
  mm.fill(-1);
  VUNGetThicknesses(pixels, mm);
  for (int index = 1; index <= VUNThicknessCount; ++index) {
    const auto i = static_cast<std::size_t>(index - 1);
    EXPECT_EQ(pixels[i], VUNGetPixelThickness(index)) << "thickness " << index;
    EXPECT_EQ(mm[i], VUNGetMMThickness(index)) << "thickness " << index;
  }
}

TEST(ThicknessTableTest, TheWholeTableReadsAsEachIndexDoes) {
  VUNSession session(Options());
  ExpectSameAsEachGetter();
  // The first, a middle and the last row, in both sizes.
  for (const int index : {1, 28, VUNThicknessCount}) {
    ASSERT_EQ(VUNSetPixelThickness(index, 16 - index % 15), S_OK);
    ASSERT_EQ(VUNSetMMThickness(index, 0.25f * static_cast<float>(index)), S_OK);
  }
  ExpectSameAsEachGetter();
  std::array<int, VUNThicknessCount> pixels{};
  std::array<float, VUNThicknessCount> mm{};
  VUNGetThicknesses(pixels, mm);
  EXPECT_EQ(pixels[27], 16 - 28 % 15);
  EXPECT_EQ(mm[VUNThicknessCount - 1], 0.25f * VUNThicknessCount);
}

TEST(ThicknessTableTest, WithoutTheTableEverySizeReadsZero) {
  VUNSession session(Options({VUNRepThickness}));
  ExpectSameAsEachGetter();
  std::array<int, VUNThicknessCount> pixels{};
  std::array<float, VUNThicknessCount> mm{};
  pixels.fill(-1);
  mm.fill(-1);
  VUNGetThicknesses(pixels, mm);
  for (std::size_t i = 0; i < pixels.size(); ++i) {
    EXPECT_EQ(pixels[i], 0);
    EXPECT_EQ(mm[i], 0.0f);
  }
}
}  // namespace
