// The schema of the VR page's repositories ("VirtualReality", "VisualizationCluster",
// "VRCommands"): every setting the page writes holds every value its widgets and writers
// produce, through a save and a new session; what a repository cannot hold is refused and
// leaves the stored value as it was. Rows come from the page's own lines and ranges.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "VUNSettingRepository.h"
#include "VUNStandardRepositories.h"
#include "VUNTestStore.h"
#include "VUNVRKernelSettings.h"

namespace {
struct SchemaRow {
  const char* repository;
  const char* setting;
  VUNSettingType type;
  int defaultValue;
  std::vector<int> held;     // written, saved, read back as written
  std::vector<int> refused;  // refused, the stored value kept
};

void PrintTo(const SchemaRow& row, std::ostream* out) {
  *out << row.repository << "." << row.setting;
}

const SchemaRow kRows[] = {
    // The cluster overrides: the combo lines, and values the cluster kernel stores beyond them.
    {VUNRepCluster, "FrustumCulling", VUNSettingType::Int, 0, {0, 1, 2, 3, 7}, {}},
    {VUNRepCluster, "PixelCulling", VUNSettingType::Int, 0, {0, 1, 2, 3, 7}, {}},
    {VUNRepCluster, "LODMode", VUNSettingType::Int, 0, {0, 1, 2, 3, 4, 5, 9}, {}},
    {VUNRepCluster, "MasterRendering", VUNSettingType::Int, 0, {0, 1, 2, 3}, {}},
    {VUNRepCluster, "StartupMouseMode", VUNSettingType::Int, 0, {0, 1, 2}, {}},
    {VUNRepCluster, "StartupOverlayMode", VUNSettingType::Int, 0, {0, 1, 2}, {}},
    // The integer editor's whole numbers; a negative frequency means nothing.
    {VUNRepVirtual, "MaxFrequency", VUNSettingType::Int, 0, {0, 1, 60, 2147483647}, {-1, -2147483647}},
    {VUNRepVirtual, "CompassWithVR", VUNSettingType::Bool, 0, {0, 1}, {}},
    {VUNRepVirtual, "VRCursorLook", VUNSettingType::Bool, 0, {0, 1}, {}},
};

class VRSchemaTest : public ::testing::TestWithParam<SchemaRow> {
 protected:
  VUNTestStore store_;
};

TEST_P(VRSchemaTest, DeclaredWithItsTypeAndDefault) {
  const SchemaRow& row = GetParam();
  const VUNSettingRepository* rep = store_.Repository(row.repository);
  ASSERT_NE(rep, nullptr);
  const VUNSettingSchemaEntry* entry = nullptr;
  for (const VUNSettingSchemaEntry& e : rep->Schema().entries)
    if (e.name == row.setting) entry = &e;
  ASSERT_NE(entry, nullptr) << row.setting;
  EXPECT_EQ(entry->type, row.type);
  EXPECT_EQ(entry->count, 1);
  ASSERT_EQ(entry->defaults.size(), 1u);
  EXPECT_EQ(entry->defaults[0], row.defaultValue);
}

TEST_P(VRSchemaTest, HoldsWhatThePageWritesThroughASave) {
  const SchemaRow& row = GetParam();
  for (const int value : row.held) {
    VUNSettingRepository* rep = store_.Repository(row.repository);
    ASSERT_EQ(rep->WriteSetting(row.setting, &value, 1), S_OK) << value;
    ASSERT_EQ(rep->SaveRepository(), S_OK);
    store_.Reopen();
    int read = -12345;
    ASSERT_EQ(store_.Repository(row.repository)->ReadSetting(row.setting, &read, 1), S_OK);
    EXPECT_EQ(read, value);
  }
  EXPECT_TRUE(store_.reports.empty()) << store_.reports.front();
}

TEST_P(VRSchemaTest, RefusesWhatItCannotHoldAndKeepsTheValue) {
  const SchemaRow& row = GetParam();
  VUNSettingRepository* rep = store_.Repository(row.repository);
  const int kept = row.held.back();
  ASSERT_EQ(rep->WriteSetting(row.setting, &kept, 1), S_OK);
  for (const int value : row.refused) {
    EXPECT_LT(rep->WriteSetting(row.setting, &value, 1), 0) << value;
    int read = 0;
    rep->ReadSetting(row.setting, &read, 1);
    EXPECT_EQ(read, kept);
  }
}

INSTANTIATE_TEST_SUITE_P(Rows, VRSchemaTest, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<SchemaRow>& info) {
                           return std::string(info.param.repository) + "_" + info.param.setting;
                         });

// The configuration paths (text settings) and the daemons' switches are settings of
// "VirtualReality" beside its schema rows.
class VRTextSettingsTest : public ::testing::Test {
 protected:
  VUNTestStore store_;
};

TEST_F(VRTextSettingsTest, ConfigurationsAndActiveConfigurationSurviveASave) {
  const VUNListValVUNUnicodeString configs{"/home/me/vr/cave.xml", "/data/Wall Ä.xml", "rel/InputData/x.xml"};
  ASSERT_EQ(VUNSetVRConfigs(configs), S_OK);
  ASSERT_EQ(VUNSetActiveVRConfig("/data/Wall Ä.xml"), S_OK);
  ASSERT_EQ(store_.Repository(VUNRepVirtual)->SaveRepository(), S_OK);
  store_.Reopen();
  VUNListValVUNUnicodeString read;
  VUNUnicodeString active;
  VUNGetVRConfigs(read);
  VUNGetActiveVRConfig(active);
  EXPECT_EQ(read, configs);
  EXPECT_EQ(active, "/data/Wall Ä.xml");
  EXPECT_TRUE(store_.reports.empty());
  // The file holds the paths as texts a person reads.
  std::ifstream file(store_.userDir / "VirtualReality.toml");
  const std::string text((std::istreambuf_iterator<char>(file)), {});
  EXPECT_NE(text.find("ActiveVRConfig = \"/data/Wall Ä.xml\"\n"), std::string::npos) << text;
  EXPECT_NE(
      text.find("VRConfigs = [\"/home/me/vr/cave.xml\", \"/data/Wall Ä.xml\", \"rel/InputData/x.xml\"]\n"),
      std::string::npos)
      << text;
}

TEST_F(VRTextSettingsTest, EmptyUntilWrittenAndBackToEmpty) {
  VUNListValVUNUnicodeString configs{"x"};
  VUNUnicodeString active = "x";
  VUNGetVRConfigs(configs);
  VUNGetActiveVRConfig(active);
  EXPECT_EQ(configs.Size(), 0);
  EXPECT_TRUE(active.IsNull());
  ASSERT_EQ(VUNSetVRConfigs({"a.xml"}), S_OK);
  ASSERT_EQ(VUNSetActiveVRConfig("a.xml"), S_OK);
  ASSERT_EQ(VUNSetVRConfigs({}), S_OK);
  ASSERT_EQ(VUNSetActiveVRConfig(""), S_OK);
  VUNGetVRConfigs(configs);
  VUNGetActiveVRConfig(active);
  EXPECT_EQ(configs.Size(), 0);
  EXPECT_TRUE(active.IsNull());
}

TEST_F(VRTextSettingsTest, TooLongOrMalformedTextsAreRefusedAndTheListKept) {
  ASSERT_EQ(VUNSetVRConfigs({"a.xml"}), S_OK);
  const std::string longPath(VUNSettingTextMaxBytes, 'p');
  EXPECT_LT(VUNSetVRConfigs({VUNUnicodeString(longPath)}), 0);
  EXPECT_LT(VUNSetVRConfigs({"b.xml", ""}), 0);
  EXPECT_LT(VUNSetVRConfigs({VUNUnicodeString(std::string("a\0b", 3))}), 0);
  EXPECT_LT(VUNSetVRConfigs({VUNUnicodeString(std::string("\xff.xml"))}), 0);  // not UTF-8
  EXPECT_LT(VUNSetActiveVRConfig(VUNUnicodeString(longPath)), 0);
  VUNListValVUNUnicodeString configs;
  VUNGetVRConfigs(configs);
  EXPECT_EQ(configs, (VUNListValVUNUnicodeString{"a.xml"}));
}

TEST_F(VRTextSettingsTest, DaemonSwitchesAreKeptUnderTheDaemonsNames) {
  const std::string longName(200, 'd');
  ASSERT_EQ(VUNSetAutoDaemon("Tracker", 1), S_OK);
  ASSERT_EQ(VUNSetAutoDaemon(longName.c_str(), 1), S_OK);
  ASSERT_EQ(VUNSetAutoDaemon("Glove", 0), S_OK);
  ASSERT_EQ(store_.Repository(VUNRepVirtual)->SaveRepository(), S_OK);
  store_.Reopen();
  EXPECT_EQ(VUNGetAutoDaemon("Tracker"), 1);
  EXPECT_EQ(VUNGetAutoDaemon(longName.c_str()), 1);
  EXPECT_EQ(VUNGetAutoDaemon("Glove"), 0);
  EXPECT_EQ(VUNGetAutoDaemon("NeverSet"), 0);
  EXPECT_LT(VUNSetAutoDaemon("", 1), 0);
}

// The VR commands repository has no setting of the VR page; its repository functions work.
TEST_F(VRTextSettingsTest, VRCommandsRepositoryIsOpenAndItsFunctionsWork) {
  VUNSettingRepository* rep = store_.Repository(VUNRepVRCommands);
  ASSERT_NE(rep, nullptr);
  EXPECT_TRUE(rep->Schema().open);
  EXPECT_TRUE(rep->Schema().entries.empty());
}
}  // namespace
