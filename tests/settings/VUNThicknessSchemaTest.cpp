// The schemas of the repositories the Thickness tab writes: the kernel's thickness table
// ("Thickness": 55 pixel sizes 1 to 16, 55 millimetre sizes 0 to 999.99) and the general
// settings' "SystemFonts" (an integer the page writes as 0 or 1). Each row says what the tab
// needs, written out here by hand: type, count, the range of its defaults, the lowest and
// highest values the tab writes (taken through a write and from a settings file) and values it
// never writes (refused).
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "VUNStandardRepositories.h"
#include "VUNTestStore.h"

namespace {

struct SchemaRow {
  const char* repository;
  const char* setting;
  VUNSettingType type;
  int count;
  double low, high;             // the tab's lowest and highest values; every default lies between
  std::vector<double> refused;  // values the tab never writes
  bool single;                  // a Real kept as a float
};

const SchemaRow kRows[] = {
    {"Thickness", "Pixel", VUNSettingType::Int, 55, 1, 16, {0, 17, -1}, false},
    {"Thickness", "MM", VUNSettingType::Real, 55, 0, static_cast<float>(999.99), {-0.01, 1000}, true},
    // Read and written as one int; a boolean would not take the page's integer reads and writes.
    {"FrameGeneral", "SystemFonts", VUNSettingType::Int, 1, 0, 1, {2, -1}, false},
};

void PrintTo(const SchemaRow& r, std::ostream* os) {
  *os << r.repository << "/" << r.setting;
}

const VUNSettingSchemaEntry* Find(VUNSettingRepository& rep, const char* name) {
  for (const VUNSettingSchemaEntry& e : rep.Schema().entries)
    if (e.name == name) return &e;
  return nullptr;
}

class ThicknessSchemaTest : public ::testing::TestWithParam<SchemaRow> {
 protected:
  VUNSettingRepository& Repository() { return *store.Repository(GetParam().repository); }
  std::vector<double> Read() {
    std::vector<double> v(static_cast<std::size_t>(GetParam().count), -12345);
    EXPECT_EQ(Repository().ReadSetting(GetParam().setting, v.data(), GetParam().count), S_OK);
    return v;
  }
  HRESULT Write(const std::vector<double>& v) {
    return Repository().WriteSetting(GetParam().setting, v.data(), static_cast<int>(v.size()));
  }
  VUNTestStore store;
};

TEST_P(ThicknessSchemaTest, TypeCountAndDefaultsAreTheTabs) {
  const SchemaRow& r = GetParam();
  ASSERT_FALSE(Repository().Schema().open) << r.repository << " has a schema";
  const VUNSettingSchemaEntry* e = Find(Repository(), r.setting);
  ASSERT_NE(e, nullptr) << r.setting << " is not in the schema";
  EXPECT_EQ(e->type, r.type);
  EXPECT_EQ(e->count, r.count);
  EXPECT_EQ(e->single, r.single);
  ASSERT_EQ(e->defaults.size(), static_cast<std::size_t>(r.count));
  for (double d : e->defaults) {
    EXPECT_GE(d, r.low) << "a default outside what the page accepts";
    EXPECT_LE(d, r.high);
  }
  EXPECT_EQ(Read(), e->defaults) << "a new session reads the defaults";
}

TEST_P(ThicknessSchemaTest, TakesTheTabsValuesAndRefusesOthers) {
  const SchemaRow& r = GetParam();
  for (const double v : {r.low, r.high}) {
    std::vector<double> values = Read();
    values.back() = v;
    EXPECT_EQ(Write(values), S_OK) << v;
    EXPECT_EQ(Read(), values) << "the value reads back unchanged";
  }
  const std::vector<double> kept = Read();
  for (const double v : r.refused) {
    std::vector<double> values = kept;
    values.front() = v;
    EXPECT_LT(Write(values), 0) << v;
    EXPECT_EQ(Read(), kept) << "a refused write keeps the values";
  }
  EXPECT_LT(Write(std::vector<double>(static_cast<std::size_t>(r.count) + 1, r.low)), 0) << "count";
}

// A user's file holding the tab's highest values loads them without a report.
TEST_P(ThicknessSchemaTest, AFileWithTheHighestValuesLoads) {
  const SchemaRow& r = GetParam();
  std::string line = std::string(r.setting) + " = ";
  char value[64];
  // As the store writes them: a float's shortest text ("999.99").
  std::snprintf(value, sizeof value, r.type == VUNSettingType::Real ? "%.7g" : "%.0f", r.high);
  if (r.count == 1) {
    line += value;
  } else {
    line += "[";
    for (int i = 0; i < r.count; ++i) line += std::string(i ? ", " : "") + value;
    line += "]";
  }
  std::ofstream(store.userDir / (std::string(r.repository) + ".toml")) << line << "\n";
  store.Reopen();
  for (double v : Read()) EXPECT_EQ(static_cast<float>(v), static_cast<float>(r.high));
  EXPECT_TRUE(store.reports.empty()) << (store.reports.empty() ? "" : store.reports.front());
}

INSTANTIATE_TEST_SUITE_P(Settings, ThicknessSchemaTest, ::testing::ValuesIn(kRows),
                         [](const auto& info) { return std::string(info.param.setting); });

// The table carries the lock the page's lock widget shows: both sizes can be locked.
TEST(ThicknessSchemaLockTest, BothSizesHaveALock) {
  VUNTestStore store(true);
  VUNSettingRepository& rep = *store.Repository(VUNRepThickness);
  for (const char* name : {VUNThicknessPixelSetting, VUNThicknessMMSetting}) {
    EXPECT_EQ(rep.SetLock(name, true), S_OK) << name;
    VUNSettingInfo info;
    ASSERT_EQ(rep.GetInfo(name, info), S_OK);
    EXPECT_TRUE(info.IsLocked()) << name;
  }
}
}  // namespace
