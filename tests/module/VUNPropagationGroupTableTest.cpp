// Which propagation group each visualization attribute triggers, written out here rather
// than taken from the group table: a row lost from the table (a setting saved that updates
// no viewer) or added to it fails this test.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "VUNSession.h"
#include "VUNSettingsPropagation.h"

namespace {

// Each update writes one journal line that no other update writes.
struct UpdateMark {
  const char* group;
  const char* line;  // start of the line
};
const UpdateMark kMarks[] = {
    {"Visualization", "viewer 1 (3D with navigation): jittering samples "},
    {"Performance", "visualization viewers: session dynamic quality "},
    {"Navigation", "viewer 1 (3D with navigation): ground "},
    {"Colors", "viewer 1 (3D with navigation): colour 251 "},
    {"Accuracy", "visualization manager: representations rebuilt"},
};

struct AttributeGroup {
  const char* name;
  const char* group;  // "" when saving it updates no viewer
};

// Every attribute of the visualization controller, in its interface order, and the names
// other modules send.
const AttributeGroup kAttributeGroups[] = {
    {"ColorBackgroundMode", "Colors"},
    {"BackgroundRGB", "Colors"},
    {"NoShowBackgroundRGB", "Colors"},
    {"SelectedElementRGB", "Colors"},
    {"SelectedEdgeRGB", "Colors"},
    {"PreselectedElementRGB", "Colors"},
    {"PreselectedElementLinetype", "Colors"},
    {"UnderIntensifiedRGB", "Colors"},
    {"UpdateNeededRGB", "Colors"},
    {"HandlesRGB", "Colors"},
    {"BorderEdgesMode", "Colors"},
    {"BorderEdgesRGB", "Colors"},
    {"BorderEdgesThickness", "Colors"},
    {"AllZBufferElementMode", ""},
    {"AntiAliasingMode", "Visualization"},
    {"AntiAliasingOffset", ""},
    {"FullSceneAntiAliasingMode", "Visualization"},
    {"StereoMode", ""},
    {"DisplayCurrentScale", "Visualization"},
    {"PreSelectionMode", ""},
    {"OtherSelectionTimeoutActivity", ""},
    {"OtherSelectionTimeout", ""},
    {"PreSelNavigatorStartedByArrowKeys", ""},
    {"NoZBufferSelectionMode", ""},
    {"BoundingBoxSelectionMode", ""},
    {"MaxSelectionMove", ""},
    {"DisplayDrillList", ""},
    {"AuxiliaryDrillViewer", ""},
    {"FaceHLDrill", ""},
    {"DisplayImmersiveDrillViewer", ""},
    {"Gravity", "Navigation"},
    {"GravityAxis", "Navigation"},
    {"FollowGroundMode", ""},
    {"FollowGroundAltitude", ""},
    {"ViewpointAnimationMode", ""},
    {"RotationSphereMode", ""},
    {"FlyCollisionMode", ""},
    {"FlyCollisionType", ""},
    {"FlyCollisionSphereRadius", ""},
    {"FlySensitivity", ""},
    {"FlySpeedMode", ""},
    {"FlySpeed", ""},
    {"MouseSpeedValue", ""},
    {"KeyboardRotationAngleValue", ""},
    {"OcclusionCullingMode", "Performance"},
    {"Viz3DAccuracyMode", "Accuracy"},
    {"Viz3DProportionnalAccuracy", "Accuracy"},
    {"Viz3DFixedAccuracy", "Accuracy"},
    {"Viz3DCurveAccuracy", "Accuracy"},
    {"Viz2DAccuracyMode", "Accuracy"},
    {"Viz2DProportionnalAccuracy", "Accuracy"},
    {"Viz2DFixedAccuracy", "Accuracy"},
    {"StaticLOD", "Performance"},
    {"DynamicLOD", "Performance"},
    {"StaticCull", "Performance"},
    {"DynamicCull", "Performance"},
    {"TransparencyMode", "Performance"},
    {"MinimumFPSMode", ""},
    {"NumberOfMinimumFPS", ""},
    {"MinimumSpaceFPSMode", ""},
    {"NumberOfMinimumSpaceFPS", ""},
    {"IsoparGenerationMode", ""},
    {"NbIsopars", "Accuracy"},
    {"TwoSideLightingMode", ""},
    {"BackFaceCullingMode", "Performance"},
    {"LightViewerMode", ""},
    {"LineicPmbMode", ""},
    {"ShaderMode", ""},
    {"HaloMode", ""},
    {"PickingWindowSize", ""},
    {"AccuratePickingMode", ""},
    {"AccuratePickingWindowSize", ""},
    {"MouseDoubleClicDelay", ""},
    {"AmbientActivation", ""},
    {"DefaultDiffuseAmbientCoefficient", ""},
    {"DefaultSpecularCoefficient", ""},
    {"DefaultShininess", ""},
    {"OpaqueFaces", ""},
    {"HighlightActivation", "Navigation"},  // not an attribute: sent by other modules
};

void PrintTo(const AttributeGroup& row, std::ostream* os) {
  *os << row.name;
}

class PropagationGroupTableTest : public ::testing::TestWithParam<AttributeGroup> {
 protected:
  PropagationGroupTableTest() : session_(Options()) {}
  static VUNSessionOptions Options() {
    VUNSessionOptions options;
    options.windows = {VUNWindowKind::kNavigation3D, VUNWindowKind::kNavigation2D, VUNWindowKind::k3D,
                       VUNWindowKind::k2D};
    return options;
  }
  // The groups that ran, in order, as the journal shows them.
  std::vector<std::string> Runs() {
    std::vector<std::string> runs;
    for (const std::string& line : session_.Journal().Lines())
      for (const UpdateMark& mark : kMarks)
        if (line.starts_with(mark.line)) runs.push_back(mark.group);
    return runs;
  }
  VUNSession session_;
};

// From the attribute to the group: the name alone runs its group and no other.
TEST_P(PropagationGroupTableTest, TheAttributeTriggersItsGroup) {
  const AttributeGroup& row = GetParam();
  VUNListValVUNUnicodeString names;
  names.Append(row.name);
  ASSERT_EQ(VUNUpdateVisuFromSettings(names), S_OK);
  const std::vector<std::string> expected =
      std::string(row.group).empty() ? std::vector<std::string>{} : std::vector<std::string>{row.group};
  EXPECT_EQ(Runs(), expected);
}

INSTANTIATE_TEST_SUITE_P(Attributes, PropagationGroupTableTest, ::testing::ValuesIn(kAttributeGroups),
                         [](const auto& info) { return std::string(info.param.name); });

// From the group table to the attributes: every name of a group is one written out above,
// in the same group; nothing else (a misspelt or unknown name) is matched.
TEST(PropagationGroupTableNamesTest, EveryNameOfAGroupIsAnAttributeOfThatGroup) {
  struct Row {
    const char* group;
    const char* name;
  };
  const Row rows[] = {
#define VUN_PROPAGATION_NAME(Group, Name) {#Group, #Name},
#include "VUNPropagationGroups.def"
  };
  for (const Row& row : rows) {
    const AttributeGroup* written = nullptr;
    for (const AttributeGroup& a : kAttributeGroups)
      if (std::string(a.name) == row.name) written = &a;
    ASSERT_NE(written, nullptr) << row.name << " is not an attribute";
    EXPECT_STREQ(written->group, row.group) << row.name;
  }
}
}  // namespace
