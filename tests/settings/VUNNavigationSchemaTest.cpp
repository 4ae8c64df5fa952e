// The visualization store's schema for the settings the Navigation tab writes: every value
// its widgets and setters can produce is taken, through a write and from a settings file,
// and values none of them produces are still refused. The ranges are the tab's own, written
// out here by hand.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "VUNKernelSettingGetters.h"
#include "VUNStandardRepositories.h"
#include "VUNTestStore.h"

namespace {

struct NavigationRange {
  const char* name;
  VUNSettingType type;
  double low, high;             // the lowest and highest value the tab writes
  std::vector<double> refused;  // values no widget or setter of the tab writes
};

constexpr double kFloatMax = FLT_MAX;
const std::vector<double> kNotABool{};  // booleans take any number, as true or false

const NavigationRange kRanges[] = {
    // Selection: check buttons, the timeout spinner 0.1..10 s, the manipulator maximum spinner.
    {"PreSelectionMode", VUNSettingType::Bool, 0, 1, kNotABool},
    {"OtherSelectionTimeoutActivity", VUNSettingType::Bool, 0, 1, kNotABool},
    {"OtherSelectionTimeout", VUNSettingType::Real, 0.1f, 10.0f, {-1}},
    {"PreSelNavigatorStartedByArrowKeys", VUNSettingType::Bool, 0, 1, kNotABool},
    {"NoZBufferSelectionMode", VUNSettingType::Bool, 0, 1, kNotABool},
    {"BoundingBoxSelectionMode", VUNSettingType::Bool, 0, 1, kNotABool},
    {"MaxSelectionMove", VUNSettingType::Int, 0, 9999999, {-1, 10000000}},
    {"DisplayDrillList", VUNSettingType::Bool, 0, 1, kNotABool},
    {"AuxiliaryDrillViewer", VUNSettingType::Bool, 0, 1, kNotABool},
    {"FaceHLDrill", VUNSettingType::Bool, 0, 1, kNotABool},
    {"DisplayImmersiveDrillViewer", VUNSettingType::Bool, 0, 1, kNotABool},
    // Navigation: gravity and its axis radios (0 Z, 1 X, 2 Y), ground following with a height
    // editor that stores the absolute value of any number typed.
    {"Gravity", VUNSettingType::Bool, 0, 1, kNotABool},
    {"GravityAxis", VUNSettingType::Int, 0, 2, {-1, 3}},
    {"FollowGroundMode", VUNSettingType::Bool, 0, 1, kNotABool},
    {"FollowGroundAltitude", VUNSettingType::Real, 0, kFloatMax, {-1}},
    {"ViewpointAnimationMode", VUNSettingType::Bool, 0, 1, kNotABool},
    {"RotationSphereMode", VUNSettingType::Bool, 0, 1, kNotABool},
    // Fly and walk: collision point or sphere, a radius editor without limit (0 becomes 1),
    // the sensitivity slider 1..255, the speed radios and the custom speed slider 0..1000.
    {"FlyCollisionMode", VUNSettingType::Bool, 0, 1, kNotABool},
    {"FlyCollisionType", VUNSettingType::Int, 0, 1, {-1, 2}},
    {"FlyCollisionSphereRadius", VUNSettingType::Real, FLT_TRUE_MIN, kFloatMax, {-1}},
    {"FlySensitivity", VUNSettingType::Int, 1, 255, {0, 256}},
    {"FlySpeedMode", VUNSettingType::Int, 0, 1, {-1}},
    {"FlySpeed", VUNSettingType::Int, 0, 1000, {-1, 1001}},
    // Mouse speed slider 0..100 and keyboard rotation angle spinner 0..360.
    {"MouseSpeedValue", VUNSettingType::Int, 0, 100, {-1, 101}},
    {"KeyboardRotationAngleValue", VUNSettingType::Int, 0, 360, {-1, 361}},
};

void PrintTo(const NavigationRange& r, std::ostream* os) {
  *os << r.name;
}

class NavigationSchemaTest : public ::testing::TestWithParam<NavigationRange> {
 protected:
  VUNSettingRepository& Repository() { return *store.Repository(VUNRepVisualization); }
  double Read(const char* name) {
    double v = -12345;
    EXPECT_EQ(Repository().ReadSetting(name, &v, 1), S_OK) << name;
    return v;
  }
  VUNTestStore store;
};

TEST_P(NavigationSchemaTest, TakesEveryValueTheTabWritesAndRefusesOthers) {
  const NavigationRange& r = GetParam();
  bool found = false;
  for (const VUNSettingSchemaEntry& e : Repository().Schema().entries) {
    if (e.name != r.name) continue;
    found = true;
    EXPECT_EQ(e.type, r.type);
  }
  ASSERT_TRUE(found) << r.name << " is not in the schema";

  const double middle = r.type == VUNSettingType::Real ? static_cast<float>((r.low + r.high) / 2)
                                                       : std::floor((r.low + r.high) / 2);
  for (const double v : {r.low, middle, r.high}) {
    EXPECT_EQ(Repository().WriteSetting(r.name, &v, 1), S_OK) << r.name << " = " << v;
    EXPECT_EQ(Read(r.name), v) << r.name;
  }
  const double kept = Read(r.name);
  for (const double v : r.refused) {
    EXPECT_LT(Repository().WriteSetting(r.name, &v, 1), 0) << r.name << " = " << v;
    EXPECT_EQ(Read(r.name), kept) << "a refused write keeps the value";
  }
}

INSTANTIATE_TEST_SUITE_P(Attributes, NavigationSchemaTest, ::testing::ValuesIn(kRanges),
                         [](const auto& info) { return std::string(info.param.name); });

// A user's file may hold what the tab saved: the highest values load without a report.
TEST(NavigationSchemaFileTest, AFileWithTheTabsHighestValuesLoadsWithoutAReport) {
  VUNTestStore store;
  std::string file;
  for (const NavigationRange& r : kRanges) {
    char value[64];
    std::snprintf(value, sizeof value, r.type == VUNSettingType::Real ? "%.17g" : "%.0f", r.high);
    file += std::string(r.name) + " = " +
            (r.type == VUNSettingType::Bool ? std::string(r.high != 0 ? "true" : "false") : value) + "\n";
  }
  {
    std::ofstream out(store.userDir / (std::string(VUNRepVisualization) + ".toml"));
    out << file;
  }
  store.Reopen();
  VUNSettingRepository& rep = *store.Repository(VUNRepVisualization);
  for (const NavigationRange& r : kRanges) {
    double v = -12345;
    EXPECT_EQ(rep.ReadSetting(r.name, &v, 1), S_OK) << r.name;
    EXPECT_EQ(v, r.high) << r.name;
  }
  EXPECT_TRUE(store.reports.empty()) << (store.reports.empty() ? "" : store.reports.front());
}

// The fly and walk page pushes its clamped speed (1..1000) and the speed mode straight into
// the kernel.
TEST(NavigationSchemaFileTest, KernelFlySettersReachTheTopOfTheCustomSpeedRange) {
  VUNTestStore store;
  VUNSetFlySpeed(1000);
  VUNSetFlySpeedMode(1);
  EXPECT_EQ(VUNGetFlySpeed(), 1000);
  EXPECT_EQ(VUNGetFlySpeedMode(), 1);
  VUNSetFlySpeed(1001);
  EXPECT_EQ(VUNGetFlySpeed(), 1000) << "a value beyond the range is refused, not wrapped";
}

}  // namespace
