// The defaults of every attribute of the three automation controllers, written out here
// rather than taken from the attribute tables: a default changed in a table fails this
// test. Read by name through each controller's dispatch on an empty store.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "VUNComponentModel.h"
#include "VUNDispatch.h"
#include "VUNIAPMBAdhesionSettingAtt.h"
#include "VUNIAVisualizationSettingAtt.h"
#include "VUNIAVrmlSettingAtt.h"
#include "VUNTestStore.h"

namespace {
// The values index kComponents and kIids in Automation and kTags in CaseName, so the enum stays
// unscoped and its order must match all three arrays. A new controller needs an entry at the same
// position in each.
enum Controller { kVisualization, kVrml, kPMBAdhesion };
// Culling: the integer form 0 to 3 (its boolean form is checked beside it).
enum class Kind { Bool, Int, Real, Color, Culling };

// One attribute and the value its getter must return when nothing is stored. The kind selects how
// many values are requested and which member of the variant is read.
struct DefaultCase {
  Controller controller;
  const char* name;
  Kind kind;
  // Doubles hold the booleans, integers and colour components of this table exactly. The test
  // reads entries by index without checking the size, so a Color row must have three and the
  // others at least one.
  std::vector<double> value;  // three components for a colour
};

// Lets GoogleTest show the attribute name in a failure instead of the bytes of the row; it must
// stay in the namespace of DefaultCase.
void PrintTo(const DefaultCase& c, std::ostream* os) {
  *os << c.name;
}

// The names are appended to get_ to form the method called, so they must keep the spelling of the
// interface, as in Viz3DProportionnalAccuracy. A new attribute needs its own row, since the test
// visits only what is listed here.
const DefaultCase kDefaults[] = {
    {kVisualization, "ColorBackgroundMode", Kind::Bool, {1}},
    {kVisualization, "BackgroundRGB", Kind::Color, {51, 51, 102}},
    {kVisualization, "NoShowBackgroundRGB", Kind::Color, {60, 90, 60}},
    {kVisualization, "SelectedElementRGB", Kind::Color, {255, 165, 0}},
    {kVisualization, "SelectedEdgeRGB", Kind::Color, {255, 128, 0}},
    {kVisualization, "PreselectedElementRGB", Kind::Color, {255, 215, 0}},
    {kVisualization, "PreselectedElementLinetype", Kind::Int, {4}},
    {kVisualization, "UnderIntensifiedRGB", Kind::Color, {200, 200, 200}},
    {kVisualization, "UpdateNeededRGB", Kind::Color, {255, 0, 0}},
    {kVisualization, "HandlesRGB", Kind::Color, {0, 255, 0}},
    {kVisualization, "BorderEdgesMode", Kind::Bool, {0}},
    {kVisualization, "BorderEdgesRGB", Kind::Color, {0, 192, 0}},
    {kVisualization, "BorderEdgesThickness", Kind::Int, {1}},
    {kVisualization, "AllZBufferElementMode", Kind::Bool, {0}},
    {kVisualization, "AntiAliasingMode", Kind::Bool, {0}},
    {kVisualization, "AntiAliasingOffset", Kind::Real, {0.0}},
    {kVisualization, "FullSceneAntiAliasingMode", Kind::Int, {0}},
    {kVisualization, "StereoMode", Kind::Bool, {0}},
    {kVisualization, "DisplayCurrentScale", Kind::Bool, {1}},
    {kVisualization, "PreSelectionMode", Kind::Bool, {1}},
    {kVisualization, "OtherSelectionTimeoutActivity", Kind::Bool, {1}},
    {kVisualization, "OtherSelectionTimeout", Kind::Real, {2.0}},
    {kVisualization, "PreSelNavigatorStartedByArrowKeys", Kind::Bool, {0}},
    {kVisualization, "NoZBufferSelectionMode", Kind::Bool, {0}},
    {kVisualization, "BoundingBoxSelectionMode", Kind::Bool, {0}},
    {kVisualization, "MaxSelectionMove", Kind::Int, {5}},
    {kVisualization, "DisplayDrillList", Kind::Bool, {1}},
    {kVisualization, "AuxiliaryDrillViewer", Kind::Bool, {0}},
    {kVisualization, "FaceHLDrill", Kind::Bool, {0}},
    {kVisualization, "DisplayImmersiveDrillViewer", Kind::Bool, {0}},
    {kVisualization, "Gravity", Kind::Bool, {0}},
    {kVisualization, "GravityAxis", Kind::Int, {0}},
    {kVisualization, "FollowGroundMode", Kind::Bool, {0}},
    {kVisualization, "FollowGroundAltitude", Kind::Real, {1.7}},
    {kVisualization, "ViewpointAnimationMode", Kind::Bool, {1}},
    {kVisualization, "RotationSphereMode", Kind::Bool, {1}},
    {kVisualization, "FlyCollisionMode", Kind::Bool, {0}},
    {kVisualization, "FlyCollisionType", Kind::Int, {0}},
    {kVisualization, "FlyCollisionSphereRadius", Kind::Real, {1.0}},
    {kVisualization, "FlySensitivity", Kind::Int, {5}},
    {kVisualization, "FlySpeedMode", Kind::Int, {0}},
    {kVisualization, "FlySpeed", Kind::Int, {5}},
    {kVisualization, "MouseSpeedValue", Kind::Int, {10}},
    {kVisualization, "KeyboardRotationAngleValue", Kind::Int, {15}},
    {kVisualization, "OcclusionCullingMode", Kind::Bool, {1}},
    {kVisualization, "Viz3DAccuracyMode", Kind::Bool, {0}},
    {kVisualization, "Viz3DProportionnalAccuracy", Kind::Real, {0.2}},
    {kVisualization, "Viz3DFixedAccuracy", Kind::Real, {0.2}},
    {kVisualization, "Viz3DCurveAccuracy", Kind::Real, {1.0}},
    {kVisualization, "Viz2DAccuracyMode", Kind::Bool, {0}},
    {kVisualization, "Viz2DProportionnalAccuracy", Kind::Real, {0.2}},
    {kVisualization, "Viz2DFixedAccuracy", Kind::Real, {0.2}},
    {kVisualization, "StaticLOD", Kind::Real, {0.5}},
    {kVisualization, "DynamicLOD", Kind::Real, {3.0}},
    {kVisualization, "StaticCull", Kind::Int, {2}},
    {kVisualization, "DynamicCull", Kind::Int, {3}},
    {kVisualization, "TransparencyMode", Kind::Bool, {1}},
    {kVisualization, "MinimumFPSMode", Kind::Bool, {0}},
    {kVisualization, "NumberOfMinimumFPS", Kind::Int, {5}},
    {kVisualization, "MinimumSpaceFPSMode", Kind::Bool, {0}},
    {kVisualization, "NumberOfMinimumSpaceFPS", Kind::Int, {5}},
    {kVisualization, "IsoparGenerationMode", Kind::Bool, {0}},
    {kVisualization, "NbIsopars", Kind::Int, {0}},
    {kVisualization, "TwoSideLightingMode", Kind::Bool, {0}},
    {kVisualization, "BackFaceCullingMode", Kind::Culling, {0}},
    {kVisualization, "LightViewerMode", Kind::Bool, {0}},
    {kVisualization, "LineicPmbMode", Kind::Bool, {0}},
    {kVisualization, "ShaderMode", Kind::Bool, {0}},
    {kVisualization, "HaloMode", Kind::Bool, {0}},
    {kVisualization, "PickingWindowSize", Kind::Int, {5}},
    {kVisualization, "AccuratePickingMode", Kind::Bool, {0}},
    {kVisualization, "AccuratePickingWindowSize", Kind::Int, {3}},
    {kVisualization, "MouseDoubleClicDelay", Kind::Int, {400}},
    {kVisualization, "AmbientActivation", Kind::Int, {1}},
    {kVisualization, "DefaultDiffuseAmbientCoefficient", Kind::Real, {1.0}},
    {kVisualization, "DefaultSpecularCoefficient", Kind::Real, {1.0}},
    {kVisualization, "DefaultShininess", Kind::Real, {0.5}},
    {kVisualization, "OpaqueFaces", Kind::Bool, {0}},
    {kVrml, "ImportUnit", Kind::Int, {0}},
    {kVrml, "ImportCreaseAngle", Kind::Real, {0.5}},
    {kVrml, "ExportVersion", Kind::Int, {2}},
    {kVrml, "SaveNormals", Kind::Bool, {1}},
    {kVrml, "SaveEdges", Kind::Bool, {0}},
    {kVrml, "SaveTexture", Kind::Bool, {1}},
    {kVrml, "SaveTextureFile", Kind::Int, {0}},
    {kVrml, "TextureSizeMode", Kind::Int, {0}},
    {kVrml, "BackgroundColor", Kind::Color, {255, 255, 255}},
    {kPMBAdhesion, "AdhesionMode", Kind::Bool, {1}},
    {kPMBAdhesion, "AdhesionOnPoints", Kind::Bool, {1}},
    {kPMBAdhesion, "AdhesionOnEdges", Kind::Bool, {1}},
    {kPMBAdhesion, "AdhesionOnFaces", Kind::Bool, {0}},
    {kPMBAdhesion, "AdhesionHighlight", Kind::Bool, {1}},
};

// Instantiates the controller's component and asks for its own interface, held through the
// dispatch base so that one test body can call the getters of all three by name.
VUNRef<VUNIDispatch> Automation(Controller controller) {
  static const char* const kComponents[] = {"VUNVizVisualizationSettingCtrl", "VUNVisVrmlSettingCtrl",
                                            "VUNVisPMBAdhesionSettingCtrl"};
  // Kept in the same order as kComponents: the same index picks the component and the interface
  // requested from it.
  static const IID* const kIids[] = {&IID_VUNIAVisualizationSettingAtt, &IID_VUNIAVrmlSettingAtt,
                                     &IID_VUNIAPMBAdhesionSettingAtt};
  VUNRef<VUNIDispatch> itf;
  // An expectation, because GoogleTest's fatal assertions return without a value and cannot be
  // used in a function that returns one. The caller therefore asserts on the reference before
  // using it.
  EXPECT_EQ(VUNInstantiateComponent(kComponents[controller], *kIids[controller], itf.out()), S_OK);
  return itf;
}

// GoogleTest builds a new fixture for each parameter, so every attribute is read with a store of
// its own and no case depends on the order of the others.
class SettingDefaultsTest : public ::testing::TestWithParam<DefaultCase> {
 protected:
  // As a member it is constructed before the test body runs, and so before the controller is
  // instantiated.
  VUNTestStore store_;
};

// Builds the getter's name from the row, invokes it through dispatch, compares the variant member
// that suits the kind, and finally checks that the read left no report in the store.
TEST_P(SettingDefaultsTest, AnEmptyStoreGivesTheDefault) {
  const DefaultCase& c = GetParam();
  VUNRef<VUNIDispatch> itf = Automation(c.controller);
  ASSERT_TRUE(itf);
  const std::string get = std::string("get_") + c.name;
  // A colour getter returns its three components in separate arguments, the other getters return
  // one value. The size of this vector is also the argument count passed to the call, so StaticLOD
  // asks for one value and BackgroundRGB for three.
  std::vector<VUNVariant> out(c.kind == Kind::Color ? 3 : 1);
  ASSERT_EQ(VUNInvokeByName(itf.get(), get.c_str(), out.data(), static_cast<unsigned int>(out.size())), S_OK);
  // Only the member that belongs to the kind is read: b for booleans, i for integers and colour
  // components, d for reals.
  switch (c.kind) {
    case Kind::Bool:
      EXPECT_EQ(out[0].b, c.value[0]);
      break;
    case Kind::Int:
    // The integer form of a culling mode is checked like any other integer; its boolean form
    // follows after the switch.
    case Kind::Culling:
      EXPECT_EQ(out[0].i, c.value[0]);
      break;
    case Kind::Real:  // the store keeps a float
      // A default such as 0.2 has no exact float form, so it comes back as a slightly different
      // double. Narrowing both sides to float removes that difference, where comparing the doubles
      // directly would fail.
      EXPECT_FLOAT_EQ(static_cast<float>(out[0].d), static_cast<float>(c.value[0]));
      break;
    case Kind::Color:
      // The components are checked one by one, in the order of the row, so a failure shows which
      // of them is wrong.
      EXPECT_EQ(out[0].i, c.value[0]);
      EXPECT_EQ(out[1].i, c.value[1]);
      EXPECT_EQ(out[2].i, c.value[2]);
      break;
  }
  if (c.kind == Kind::Culling) {  // stored 1 or 2 read as on
    std::vector<VUNVariant> on(1);
    // The boolean getter has the same name with Bool added, here get_BackFaceCullingModeBool. A
    // separate vector receives its answer.
    ASSERT_EQ(VUNInvokeByName(itf.get(), (get + "Bool").c_str(), on.data(), 1), S_OK);
    // The expected value follows from the integer default: 1 or 2 gives 1, while 0 and 3 give 0.
    // The one culling row has the default 0, so 0 is expected.
    EXPECT_EQ(on[0].b, c.value[0] == 1 || c.value[0] == 2 ? 1 : 0);
  }
  // Falling back to a default is a normal read, so it must not add anything to the store's
  // reports.
  EXPECT_TRUE(store_.reports.empty());
}

// Gives names such as Vrml_ImportUnit. The tag tells which controller a failure belongs to and
// keeps names unique should two controllers share an attribute name, as GoogleTest rejects
// duplicates.
std::string CaseName(const ::testing::TestParamInfo<DefaultCase>& info) {
  static const char* const kTags[] = {"Visualization", "Vrml", "PMBAdhesion"};
  return std::string(kTags[info.param.controller]) + "_" + info.param.name;
}

// A single attribute can be run with a filter that ends in its case name, for example
// *Visualization_StaticLOD.
INSTANTIATE_TEST_SUITE_P(Attributes, SettingDefaultsTest, ::testing::ValuesIn(kDefaults), CaseName);
}  // namespace
