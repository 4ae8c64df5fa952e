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
    {VUNRepCluster, "ClusterFrustumCulling", VUNSettingType::Int, 0, {0, 1, 2, 3, 7}, {}},
    {VUNRepCluster, "ClusterPixelCulling", VUNSettingType::Int, 0, {0, 1, 2, 3, 7}, {}},
    {VUNRepCluster, "ClusterLODMode", VUNSettingType::Int, 0, {0, 1, 2, 3, 4, 5, 9}, {}},
    {VUNRepCluster, "ClusterMasterRendering", VUNSettingType::Int, 0, {0, 1, 2, 3}, {}},
    {VUNRepCluster, "ClusterStartupMouseMode", VUNSettingType::Int, 0, {0, 1, 2}, {}},
    {VUNRepCluster, "ClusterStartupOverlayMode", VUNSettingType::Int, 0, {0, 1, 2}, {}},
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

namespace {
// The cluster overrides are stored under the names their locks carry; files written under the
// names of earlier versions (without "Cluster") are read, and a save writes the names.
class ClusterNamesTest : public ::testing::Test {
 protected:
  std::string Read(const std::filesystem::path& path) {
    std::ifstream file(path);
    return std::string((std::istreambuf_iterator<char>(file)), {});
  }
  VUNTestStore store_;
};

TEST_F(ClusterNamesTest, AnAdministratorLockOfTheNameLocksTheSetting) {
  std::ofstream(store_.adminDir / "VisualizationCluster.toml")
      << "ClusterFrustumCulling = 2\n[locks]\nClusterFrustumCulling = true\n";
  store_.Reopen();
  EXPECT_EQ(VUNGetClusterFrustumCulling(), 2);
  EXPECT_EQ(VUNSetClusterFrustumCulling(1), E_ACCESSDENIED);
  EXPECT_EQ(VUNGetClusterFrustumCulling(), 2);
  EXPECT_TRUE(store_.reports.empty()) << store_.reports.front();
}

TEST_F(ClusterNamesTest, AUserFileUnderTheFormerNamesLosesNoValueAndTheNextSaveRenamesIt) {
  std::ofstream(store_.userDir / "VisualizationCluster.toml")
      << "# mine\nLODMode = 4\nPixelCulling = 2 # flat\nStartupMouseMode = 1\nClusterMasterRendering = 1\n";
  store_.Reopen();
  EXPECT_EQ(VUNGetClusterLODMode(), 4);
  EXPECT_EQ(VUNGetClusterPixelCulling(), 2);
  EXPECT_EQ(VUNGetClusterStartupMouseMode(), 1);
  EXPECT_EQ(VUNGetClusterMasterRendering(), 1);
  EXPECT_TRUE(store_.reports.empty()) << store_.reports.front();

  // One change, and a save: every former name goes, the values stay, the comment too.
  ASSERT_EQ(VUNSetClusterStartupMouseMode(2), S_OK);
  ASSERT_EQ(store_.Repository(VUNRepCluster)->SaveRepository(), S_OK);
  const std::string text = Read(store_.userDir / "VisualizationCluster.toml");
  EXPECT_EQ(text.find("\nLODMode"), std::string::npos) << text;
  EXPECT_EQ(text.find("\nPixelCulling"), std::string::npos) << text;
  EXPECT_EQ(text.find("\nStartupMouseMode"), std::string::npos) << text;
  EXPECT_NE(text.find("# mine\n"), std::string::npos) << text;
  EXPECT_NE(text.find("ClusterLODMode = 4\n"), std::string::npos) << text;
  EXPECT_NE(text.find("ClusterPixelCulling = 2\n"), std::string::npos) << text;
  EXPECT_NE(text.find("ClusterStartupMouseMode = 2\n"), std::string::npos) << text;
  EXPECT_NE(text.find("ClusterMasterRendering = 1\n"), std::string::npos) << text;
  EXPECT_FALSE(std::filesystem::exists(store_.userDir / "VisualizationCluster.toml.unreadable"));
  store_.Reopen();
  EXPECT_EQ(VUNGetClusterLODMode(), 4);
  EXPECT_EQ(VUNGetClusterStartupMouseMode(), 2);
  EXPECT_TRUE(store_.reports.empty()) << store_.reports.front();
}

// Without any change, the next save still writes the names, once.
TEST_F(ClusterNamesTest, ASaveWithoutChangesRenamesAndTheNameWinsOverAFormerOne) {
  std::ofstream(store_.userDir / "VisualizationCluster.toml")
      << "LODMode = 3\nFrustumCulling = 1\nClusterFrustumCulling = 2\n";
  store_.Reopen();
  EXPECT_EQ(VUNGetClusterLODMode(), 3);
  EXPECT_EQ(VUNGetClusterFrustumCulling(), 2);
  ASSERT_EQ(store_.Repository(VUNRepCluster)->SaveRepository(), S_OK);
  const std::string text = Read(store_.userDir / "VisualizationCluster.toml");
  EXPECT_EQ(text, "ClusterFrustumCulling = 2\nClusterLODMode = 3\n");
  ASSERT_EQ(store_.Repository(VUNRepCluster)->SaveRepository(), S_OK);
  EXPECT_EQ(Read(store_.userDir / "VisualizationCluster.toml"), text);
}
}  // namespace
