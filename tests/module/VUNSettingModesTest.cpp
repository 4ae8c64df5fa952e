// The encodings of the two settings whose stored value is not what a script or a page shows:
// full-scene anti-aliasing (stored modes, script values, jittering samples) and back-face
// culling (stored modes, the two check buttons). The expected values are written out here,
// so a slip in a table of settings/ fails this test before a viewer or a page shows it.
#include <gtest/gtest.h>

#include "VUNBackFaceCullingModes.h"
#include "VUNFullSceneAntiAliasing.h"

namespace {

struct AntiAliasingRow {
  int stored;
  int script;  // -1: no script value
  int samples;
};
constexpr AntiAliasingRow kAntiAliasingRows[] = {
    {-1, -1, 0}, {0, 0, 0}, {1, -1, 1}, {2, 1, 2}, {3, 2, 4}, {4, 3, 8}, {5, 4, 16}, {6, -1, 0},
};

TEST(FullSceneAntiAliasingTest, StoredModesMapToScriptValuesAndSamples) {
  for (const AntiAliasingRow& row : kAntiAliasingRows) {
    SCOPED_TRACE(row.stored);
    EXPECT_EQ(VUNScriptAntiAliasingOfStored(row.stored), row.script);
    EXPECT_EQ(VUNJitteringSamplesOfStored(row.stored), row.samples);
    if (row.script >= 0) {
      EXPECT_EQ(VUNStoredAntiAliasingOfScript(row.script), row.stored);
      EXPECT_EQ(VUNJitteringSamplesOfScript(row.script), row.samples);
    }
  }
}

TEST(FullSceneAntiAliasingTest, ScriptValuesOutsideTheRangeStoreNone) {
  for (int script : {-1, 5, 100}) {
    SCOPED_TRACE(script);
    EXPECT_EQ(VUNStoredAntiAliasingOfScript(script), 0);
    EXPECT_EQ(VUNJitteringSamplesOfScript(script), 0);
  }
}

struct CullingRow {
  int stored;
  bool culling;
  bool onSolids;
};
constexpr CullingRow kCullingRows[] = {
    {0, false, true}, {1, true, true}, {2, true, false}, {3, false, false}};

TEST(BackFaceCullingModesTest, EachStoredModeIsOnePairOfButtonStates) {
  for (const CullingRow& row : kCullingRows) {
    SCOPED_TRACE(row.stored);
    ASSERT_TRUE(VUNIsBackFaceCullingMode(row.stored));
    EXPECT_EQ(kVUNBackFaceCullingStates[row.stored].culling, row.culling);
    EXPECT_EQ(kVUNBackFaceCullingStates[row.stored].onSolids, row.onSolids);
    EXPECT_EQ(VUNBackFaceCullingModeOf(row.culling, row.onSolids), row.stored);
  }
  EXPECT_FALSE(VUNIsBackFaceCullingMode(-1));
  EXPECT_FALSE(VUNIsBackFaceCullingMode(4));
}

}  // namespace
