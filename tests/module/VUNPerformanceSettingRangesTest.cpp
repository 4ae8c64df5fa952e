// The store's ranges of the settings the Performance page shows: each is the range its widgets
// allow, so the store refuses a value the page could not show and keeps the stored one. The
// expected ranges are written out here from the widgets, not read from the attribute table.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "VUNComponentModel.h"
#include "VUNIAVisualizationSettingAtt.h"
#include "VUNSettingRepository.h"
#include "VUNStandardRepositories.h"
#include "VUNTestStore.h"

namespace {

struct RangeCase {
  const char* name;
  VUNSettingType type;
  double min, max;
};

void PrintTo(const RangeCase& c, std::ostream* os) {
  *os << c.name;
}

constexpr auto kBool = VUNSettingType::Bool;
constexpr auto kInt = VUNSettingType::Int;
constexpr auto kReal = VUNSettingType::Real;

const RangeCase kPerformanceRanges[] = {
    // Accuracy: the proportional slider goes to 1.0, the fixed spinner to 10.0, from 0.01; the
    // 3D pair from 0.001 in micron mode. The curve slider goes from 0.1 to 1.0.
    {"Viz3DAccuracyMode", kBool, 0, 1},
    {"Viz3DProportionnalAccuracy", kReal, 0.001, 1.0},
    {"Viz3DFixedAccuracy", kReal, 0.001, 10.0},
    {"Viz3DCurveAccuracy", kReal, 0.1, 1.0},
    {"Viz2DAccuracyMode", kBool, 0, 1},
    {"Viz2DProportionnalAccuracy", kReal, 0.01, 1.0},
    {"Viz2DFixedAccuracy", kReal, 0.01, 10.0},
    // Level of detail and culling: sliders 0 to 40.
    {"StaticLOD", kReal, 0, 40},
    {"DynamicLOD", kReal, 0, 40},
    {"StaticCull", kInt, 0, 40},
    {"DynamicCull", kInt, 0, 40},
    // Frame rates: sliders 1 to 30.
    {"MinimumFPSMode", kBool, 0, 1},
    {"NumberOfMinimumFPS", kInt, 1, 30},
    {"MinimumSpaceFPSMode", kBool, 0, 1},
    {"NumberOfMinimumSpaceFPS", kInt, 1, 30},
    // Picking: spinners 1 to 100 (the accurate one never above the picking window).
    {"PickingWindowSize", kInt, 1, 100},
    {"AccuratePickingMode", kBool, 0, 1},
    {"AccuratePickingWindowSize", kInt, 1, 100},
    // Rendering switches; the isoparametric curve count spinner goes from 0 to 10, and the
    // two back-face culling boxes encode 0 to 3.
    {"HaloMode", kBool, 0, 1},
    {"OcclusionCullingMode", kBool, 0, 1},
    {"TransparencyMode", kBool, 0, 1},
    {"BackFaceCullingMode", kInt, 0, 3},
    {"IsoparGenerationMode", kBool, 0, 1},
    {"NbIsopars", kInt, 0, 10},
    {"TwoSideLightingMode", kBool, 0, 1},
    {"LightViewerMode", kBool, 0, 1},
    {"ShaderMode", kBool, 0, 1},
};

// The rows that have a range to refuse beyond: booleans are 0 or 1 whatever is written.
std::vector<RangeCase> Ranged() {
  std::vector<RangeCase> ranged;
  for (const RangeCase& c : kPerformanceRanges)
    if (c.type != VUNSettingType::Bool) ranged.push_back(c);
  return ranged;
}

class PerformanceRangeTest : public ::testing::TestWithParam<RangeCase> {
 protected:
  VUNTestStore store_;
  VUNSettingRepository* repository_ = VUNSettingRepository::GetRepository(VUNRepVisualization);

  const VUNSettingSchemaEntry* Entry(const char* name) const {
    for (const VUNSettingSchemaEntry& e : repository_->Schema().entries)
      if (e.name == name) return &e;
    return nullptr;
  }
  double Read(const char* name) const {
    double v = -1;
    repository_->ReadSetting(name, &v, 1);
    return v;
  }
};

TEST_P(PerformanceRangeTest, SchemaHoldsTheWidgetsRange) {
  const RangeCase& c = GetParam();
  const VUNSettingSchemaEntry* entry = Entry(c.name);
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->type, c.type);
  EXPECT_DOUBLE_EQ(entry->min, c.min);
  EXPECT_DOUBLE_EQ(entry->max, c.max);
  ASSERT_EQ(entry->defaults.size(), 1u);
  EXPECT_GE(entry->defaults[0], c.min);
  EXPECT_LE(entry->defaults[0], c.max);
}

class PerformanceRangeWriteTest : public PerformanceRangeTest {};

TEST_P(PerformanceRangeWriteTest, StoreTakesTheBoundsAndRefusesBeyondThem) {
  const RangeCase& c = GetParam();
  // Just beyond a bound: a whole step for integers, more than a float's rounding for reals.
  const double step = c.type == kInt ? 1.0 : 1e-3 * std::max(1.0, std::fabs(c.max));
  for (double bound : {c.min, c.max}) {
    ASSERT_EQ(repository_->WriteSetting(c.name, &bound, 1), S_OK) << bound;
    EXPECT_DOUBLE_EQ(Read(c.name), bound);
  }
  for (double outside : {c.min - step, c.max + step}) {
    EXPECT_EQ(repository_->WriteSetting(c.name, &outside, 1), E_INVALIDARG) << outside;
    EXPECT_DOUBLE_EQ(Read(c.name), c.max) << "the stored value is kept";
  }
}

INSTANTIATE_TEST_SUITE_P(PerformancePage, PerformanceRangeTest, ::testing::ValuesIn(kPerformanceRanges),
                         [](const auto& info) { return std::string(info.param.name); });
INSTANTIATE_TEST_SUITE_P(PerformancePage, PerformanceRangeWriteTest, ::testing::ValuesIn(Ranged()),
                         [](const auto& info) { return std::string(info.param.name); });

// A script's writes of values the page cannot show are refused as well, and leave the values
// the page shows.
TEST(PerformanceRangeScriptTest, PutsBeyondTheWidgetsAreRefused) {
  VUNTestStore store;
  VUNRef<VUNIAVisualizationSettingAtt> settings;
  ASSERT_EQ(VUNInstantiateComponent("VUNVizVisualizationSettingCtrl", IID_VUNIAVisualizationSettingAtt,
                                    settings.out()),
            S_OK);
  ASSERT_EQ(settings->put_StaticLOD(12.5), S_OK);
  ASSERT_EQ(settings->put_NbIsopars(4), S_OK);
  ASSERT_EQ(settings->put_Viz2DProportionnalAccuracy(0.5), S_OK);

  EXPECT_EQ(settings->put_StaticLOD(60), E_INVALIDARG);
  EXPECT_EQ(settings->put_NbIsopars(50), E_INVALIDARG);
  EXPECT_EQ(settings->put_Viz2DProportionnalAccuracy(10), E_INVALIDARG);
  EXPECT_EQ(settings->put_Viz2DFixedAccuracy(0.005), E_INVALIDARG);

  double lod = 0, sag = 0, fixed = 0;
  int isopars = 0;
  settings->get_StaticLOD(lod);
  settings->get_NbIsopars(isopars);
  settings->get_Viz2DProportionnalAccuracy(sag);
  settings->get_Viz2DFixedAccuracy(fixed);
  EXPECT_DOUBLE_EQ(lod, 12.5);
  EXPECT_EQ(isopars, 4);
  EXPECT_FLOAT_EQ(static_cast<float>(sag), 0.5f);
  EXPECT_FLOAT_EQ(static_cast<float>(fixed), 0.2f);

  // The page writes its lower bounds through a float.
  EXPECT_EQ(settings->put_Viz3DFixedAccuracy(static_cast<float>(0.001)), S_OK);
  EXPECT_EQ(settings->put_Viz2DFixedAccuracy(static_cast<float>(0.01)), S_OK);
}

}  // namespace
