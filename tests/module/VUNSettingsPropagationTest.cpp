// Propagation of the visualization settings to the open viewers and windows: which updates a
// name list runs and in what order, what each update tells every viewer and window, and what
// happens without a controller, a layout, a visualization manager or readable settings.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "VUN2DViewer.h"
#include "VUN3DViewer.h"
#include "VUN3DViewpoint.h"
#include "VUNColorMap.h"
#include "VUNComponentModel.h"
#include "VUNFrmLayout.h"
#include "VUNFrmWindow.h"
#include "VUNGraphicSupport.h"
#include "VUNIAVisualizationSettingAtt.h"
#include "VUNIVizVisualizationSettingAtt.h"
#include "VUNNavigation3DViewer.h"
#include "VUNRepositoryFunctions.h"
#include "VUNSession.h"
#include "VUNSettingDocument.h"
#include "VUNSettingRepository.h"
#include "VUNSettingReset.h"
#include "VUNSettingsPropagation.h"
#include "VUNVisManager.h"
#include "VUNViz3DViewer.h"
#include "VUNVizViewer.h"

namespace {

using Color = std::array<float, 3>;
using Names = std::vector<const char*>;

// Makes one Append call per entry, in order and with repeats kept, because the RepeatedName case
// depends on a name arriving twice. An empty initializer gives an empty list.
VUNListValVUNUnicodeString List(const Names& names) {
  VUNListValVUNUnicodeString list;
  for (const char* name : names) list.Append(name);
  return list;
}

// Case tables print their rows by name.
template <class Case>
requires requires(const Case& c) {
  // Limits the overload to types with a `name` member. GoogleTest finds PrintTo by
  // argument-dependent lookup, so it must stay in the namespace of the case structs; without it a
  // failing row would be printed as raw bytes.
  c.name;
}
void PrintTo(const Case& c, std::ostream* os) {
  *os << c.name;
}

// Dividing by 255.0f makes the result float: 51, 102, 153 gives 0.2, 0.4, 0.6. Colours are
// compared with the exact equality of std::array, so there is no tolerance for a different way of
// scaling.
Color Unit(int r, int g, int b) {
  return {r / 255.0f, g / 255.0f, b / 255.0f};
}

// Each update writes one journal line that no other update writes, once per run.
struct UpdateMark {
  const char* update;
  std::string line;  // start of the line
};
// A run writes the same kind of line for several viewers and several colour entries, so each
// prefix is narrowed to viewer 1 or to a line without a viewer. With only "colour " as the mark,
// one colours update would be counted once for every entry it sets. The `update` texts must equal
// the group names of the propagation table, since tests compare the two.
const UpdateMark kMarks[] = {
    {"Visualization", "viewer 1 (3D with navigation): jittering samples "},
    {"Performance", "visualization viewers: session dynamic quality "},
    {"Navigation", "viewer 1 (3D with navigation): ground "},
    {"Colors", "viewer 1 (3D with navigation): colour 251 "},
    {"Accuracy", "visualization manager: representations rebuilt"},
};

// The updates that ran, in order, as the journal shows them.
std::vector<std::string> Runs(const VUNChangeJournal& journal) {
  std::vector<std::string> runs;
  // The journal is the outer loop, so the result follows the order of running and not the order of
  // kMarks. An update that ran twice appears twice, which is how the tests notice a repeated run;
  // lines that match no mark are skipped.
  for (const std::string& line : journal.Lines())
    for (const UpdateMark& mark : kMarks)
      if (line.starts_with(mark.line)) runs.push_back(mark.update);
  return runs;
}

// Replaces how the host makes visualization controllers (null: it cannot make one) for the
// guard's lifetime.
class ScopedControllerFactory {
 public:
  explicit ScopedControllerFactory(VUNCreateFunction create)
      : record_(fct_FindMetaObject("VUNVizVisualizationSettingCtrl")),
        previous_(record_->GetCreateFunction()) {
    // Changes the class record shared by the whole process, so every controller created until the
    // destructor runs comes from `create`. Controllers made earlier, such as the fixture's core_,
    // are unaffected.
    record_->SetCreateFunction(create);
  }
  ~ScopedControllerFactory() { record_->SetCreateFunction(previous_); }
  // A copy would put the previous function back a second time, possibly while another guard is
  // still active.
  ScopedControllerFactory(const ScopedControllerFactory&) = delete;
  ScopedControllerFactory& operator=(const ScopedControllerFactory&) = delete;

 private:
  // Must stay declared before previous_, because members are initialized in declaration order and
  // previous_ is read through this pointer.
  VUNMetaClass* record_;
  VUNCreateFunction previous_;
};

// A visualization controller whose every operation fails, except the gets of the colours in
// `Colors()`: the settings a failing store would give.
class FailingController final : public VUNIAVisualizationSettingAtt {
 public:
  // The factory function takes no arguments, so a test cannot hand values to the instance it
  // causes to be made. This static map is the channel instead. It outlives each test, so
  // PropagationFailingReadsTest clears it both before and after.
  static std::map<std::string, std::array<int, 3>>& Colors() {
    static std::map<std::string, std::array<int, 3>> colors;
    return colors;
  }
  // Static and without parameters so that its address can serve as a VUNCreateFunction. The new
  // object is handed to the caller, and nothing here keeps a pointer to it.
  static VUNBaseUnknown* Create() { return new FailingController; }

  HRESULT GetTypeInfoCount(unsigned int*) override { return E_FAIL; }
  HRESULT GetTypeInfo(unsigned int, unsigned long, const VUNDispatchTable**) override { return E_FAIL; }
  HRESULT GetIDsOfNames(const char* const*, unsigned int, long*) override { return E_FAIL; }
  HRESULT Invoke(long, VUNVariant*, unsigned int) override { return E_FAIL; }
  HRESULT get_Application(VUNBaseUnknown*&) override { return E_FAIL; }
  HRESULT get_Parent(VUNBaseUnknown*&) override { return E_FAIL; }
  HRESULT get_Name(VUNBSTR&) override { return E_FAIL; }
  HRESULT put_Name(const VUNBSTR&) override { return E_FAIL; }
  HRESULT GetItem(const VUNBSTR&, VUNBaseUnknown*&) override { return E_FAIL; }
  HRESULT Commit() override { return E_FAIL; }
  HRESULT Rollback() override { return E_FAIL; }
  HRESULT ResetToAdminValues() override { return E_FAIL; }
  HRESULT ResetToAdminValuesByName(const SAFEARRAY&) override { return E_FAIL; }
  HRESULT SaveRepository() override { return E_FAIL; }

  // clang-format off
#define VUN_FAIL_INFO_LOCK(Name)                                                         \
  HRESULT Get##Name##Info(VUNBSTR&, VUNBSTR&, unsigned char&) override { return E_FAIL; } \
  HRESULT Set##Name##Lock(unsigned char) override { return E_FAIL; }
// The failing get leaves its reference argument unwritten. Whatever the caller had put there
// beforehand is therefore what it goes on with, and the default-value tests depend on that.
#define VUN_FAIL_PAIR(Name, T)                       \
  HRESULT get_##Name(T&) override { return E_FAIL; } \
  HRESULT put_##Name(T) override { return E_FAIL; }
#define VUN_FAIL_Bool(Name) VUN_FAIL_PAIR(Name, unsigned char) VUN_FAIL_INFO_LOCK(Name)
#define VUN_FAIL_Int(Name) VUN_FAIL_PAIR(Name, int) VUN_FAIL_INFO_LOCK(Name)
#define VUN_FAIL_Real(Name) VUN_FAIL_PAIR(Name, double) VUN_FAIL_INFO_LOCK(Name)
// A culling attribute has two overloaded pairs, one for unsigned char and one for int, but a
// single info and lock pair. Building it from VUN_FAIL_Bool and VUN_FAIL_Int would define the info
// and lock methods twice.
#define VUN_FAIL_Culling(Name) VUN_FAIL_PAIR(Name, unsigned char) VUN_FAIL_PAIR(Name, int) VUN_FAIL_INFO_LOCK(Name)
// The attribute name is turned into text and used as the key in Colors(), so get_BackgroundRGB
// looks up "BackgroundRGB". The put fails even for a colour that can be read.
#define VUN_FAIL_Color(Name)                                                              \
  HRESULT get_##Name(int& r, int& g, int& b) override { return ColorOf(#Name, r, g, b); } \
  HRESULT put_##Name(int, int, int) override { return E_FAIL; }                           \
  VUN_FAIL_INFO_LOCK(Name)
// The second column of the attribute table picks the macro by token pasting: a row of type Color
// expands VUN_FAIL_Color(Name). Further columns are dropped. A row with a type that has no
// VUN_FAIL_ macro above does not compile, so a new type needs one here.
#define VUN_ATTRIBUTE(Name, Type, ...) VUN_FAIL_##Type(Name)
#include "VUNVisualizationAttributes.def"
  // clang-format on

 protected:
  // Answers for the automation interface only; a request for another interface gets null from
  // here.
  VUNBaseUnknown* QueryOwnInterface(const IID& iid) override {
    return iid == IID_VUNIAVisualizationSettingAtt ? this : nullptr;
  }

 private:
  // On an unknown name r, g and b stay as the caller passed them. The colour reuse tests need
  // this: writing zeros here would hide whether the caller keeps the previous colour.
  static HRESULT ColorOf(const char* name, int& r, int& g, int& b) {
    auto it = Colors().find(name);
    if (it == Colors().end()) return E_FAIL;
    r = it->second[0];
    g = it->second[1];
    b = it->second[2];
    return S_OK;
  }
};

// A session whose layout has a window of each kind: navigation 3D (viewer 1), navigation 2D,
// 3D and 2D. Settings are written through the host's core interface.
class PropagationTest : public ::testing::Test {
 protected:
  PropagationTest() : session_(Options()) {}

  static VUNSessionOptions Options() {
    VUNSessionOptions options;
    // The order is relied on by position: Viewers()[0] must be the navigation 3D viewer, which the
    // journal calls viewer 1, and Windows()[2] the plain 3D window.
    options.windows = {VUNWindowKind::kNavigation3D, VUNWindowKind::kNavigation2D, VUNWindowKind::k3D,
                       VUNWindowKind::k2D};
    return options;
  }

  void SetUp() override {
    ASSERT_EQ(VUNInstantiateComponent("VUNVizVisualizationSettingCtrl", IID_VUNIVizVisualizationSettingAtt,
                                      core_.out()),
              S_OK);
    // The viewer list belongs to the class and not to the session, so a viewer left over from an
    // earlier test would show up here and shift every index the tests use.
    ASSERT_EQ(Viewers().size(), 4u) << "no viewer may outlive its test";
  }

  // Returns a copy of the layout's list. Entries can be null once a test has added a null window,
  // so callers that do so must check.
  std::vector<VUNFrmWindow*> Windows() {
    std::vector<VUNFrmWindow*> windows;
    for (VUNFrmWindow* window : session_.Layout().GetWindowList(0, 0)) windows.push_back(window);
    return windows;
  }
  // Every live viewer, in class list order.
  static std::vector<VUNViewer*> Viewers() {
    std::vector<VUNViewer*> viewers;
    // The walk keeps its position in the viewer class: this call rewinds it and
    // GetNextClassElement advances it until null. Collecting the pointers first lets the tests
    // loop over viewers while calling code that may walk the list itself.
    VUNViewer::InitViewerClassList();
    while (VUNViewer* viewer = VUNViewer::GetNextClassElement()) viewers.push_back(viewer);
    return viewers;
  }
  static std::vector<int> DrawCounts() {
    std::vector<int> counts;
    for (VUNViewer* viewer : Viewers()) counts.push_back(viewer->GetDrawCount());
    return counts;
  }
  static bool Is3D(VUNViewer* viewer) {
    return VUNSysDynamicCast(VUN3DViewer::MetaObject(), viewer) != nullptr;
  }
  // Null for the three viewers that are not navigation 3D, so the result also serves as the test
  // for that kind.
  static VUNViz3DViewer* Viz(VUNViewer* viewer) {
    auto* navigation = dynamic_cast<VUNNavigation3DViewer*>(viewer);
    return navigation ? navigation->GetViz3DViewer() : nullptr;
  }
  // The colour-map indices the journal shows set for viewer 1, in order.
  std::vector<int> ColorIndicesOfViewer1() {
    // stoi stops at the first character that is not a digit, so a line going on with "251 " after
    // the prefix yields 251. Repeats are kept, so an entry set twice is visible.
    const std::string prefix = "viewer 1 (3D with navigation): colour ";
    std::vector<int> indices;
    for (const std::string& line : session_.Journal().Lines())
      if (line.starts_with(prefix)) indices.push_back(std::stoi(line.substr(prefix.size())));
    return indices;
  }

  // GoogleTest builds a new fixture for each test, so the journal, draw counts and windows start
  // afresh every time.
  VUNSession session_;
  // Null until SetUp fills it. Being declared after session_, it is released before the session is
  // destroyed.
  VUNRef<VUNIVizVisualizationSettingAtt> core_;
};

// ---------------------------------------------------------------------------------------------
// The dispatcher.

struct DispatchCase {
  const char* name;
  Names names;
  // Expected updates in running order, spelled as in kMarks; empty means that nothing at all may
  // happen.
  std::vector<std::string> runs;
};

// Names must match whole and with the same case: "Background", "BackgroundRGB " with its trailing
// space and "Gravity2" select nothing. The order of the list does not matter: Viz2DFixedAccuracy
// followed by Gravity still runs Navigation before Accuracy. The last row also mixes in HaloMode,
// which belongs to no group and must not disturb the others.
const DispatchCase kDispatchCases[] = {
    {"EmptyList", {}, {}},
    {"NameOfNoGroup", {"HaloMode"}, {}},
    {"LowerCaseName", {"backgroundrgb"}, {}},
    {"PartOfAName", {"Background", "BackgroundRGB ", "Gravity2"}, {}},
    {"TwoNamesOfOneGroup", {"StaticLOD", "DynamicLOD"}, {"Performance"}},
    {"RepeatedName", {"Gravity", "GravityAxis", "Gravity"}, {"Navigation"}},
    {"AccuracyBeforeNavigation", {"Viz2DFixedAccuracy", "Gravity"}, {"Navigation", "Accuracy"}},
    {"EveryGroupInReverse",
     {"NbIsopars", "HaloMode", "BorderEdgesThickness", "HighlightActivation", "BackFaceCullingMode",
      "AntiAliasingMode"},
     {"Visualization", "Performance", "Navigation", "Colors", "Accuracy"}},
};

class PropagationDispatchTest : public PropagationTest, public ::testing::WithParamInterface<DispatchCase> {};

TEST_P(PropagationDispatchTest, RunsEachNamedGroupOnceInTheFixedOrder) {
  VUNListValVUNUnicodeString names = List(GetParam().names);
  const std::vector<int> draws = DrawCounts();
  EXPECT_EQ(VUNUpdateVisuFromSettings(names), S_OK);
  EXPECT_EQ(Runs(session_.Journal()), GetParam().runs);
  // When no group is selected, checking Runs alone would miss work that writes an unmarked line or
  // only redraws. The whole journal must be empty and the draw counts unchanged.
  if (GetParam().runs.empty()) {
    EXPECT_TRUE(session_.Journal().Lines().empty()) << session_.Journal().Text();
    EXPECT_EQ(DrawCounts(), draws);
  }
}

// The row name becomes part of the test name, so it must be unique within the table and consist of
// letters, digits and underscores. The same holds for the other case tables.
INSTANTIATE_TEST_SUITE_P(Lists, PropagationDispatchTest, ::testing::ValuesIn(kDispatchCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Two names of the same group must lead to one redraw of each viewer, not one per name.
TEST_F(PropagationTest, OneGroupRedrawsEveryViewerOnce) {
  VUNListValVUNUnicodeString names = List({"StaticLOD", "DynamicLOD"});
  ASSERT_EQ(VUNUpdateVisuFromSettings(names), S_OK);
  EXPECT_EQ(DrawCounts(), (std::vector<int>{1, 1, 1, 1}));
}

// Every name of the group table selects its own group and no other.
struct GroupRow {
  const char* group;
  const char* name;
};
// Each line of the group table becomes a pair of texts, so a name added there is tested without a
// change here. A new group also needs a row in kMarks, otherwise Runs cannot report it.
const GroupRow kGroupRows[] = {
#define VUN_PROPAGATION_NAME(Group, Name) {#Group, #Name},
#include "VUNPropagationGroups.def"
};

class PropagationGroupNameTest : public PropagationTest, public ::testing::WithParamInterface<GroupRow> {};

TEST_P(PropagationGroupNameTest, RunsItsGroupOnly) {
  VUNListValVUNUnicodeString names = List({GetParam().name});
  ASSERT_EQ(VUNUpdateVisuFromSettings(names), S_OK);
  EXPECT_EQ(Runs(session_.Journal()), std::vector<std::string>{GetParam().group});
}

INSTANTIATE_TEST_SUITE_P(Names, PropagationGroupNameTest, ::testing::ValuesIn(kGroupRows),
                         [](const auto& info) { return std::string(info.param.name); });

// The names travel as the attributes are named in the host's catalogue; a misspelt row would
// never be matched.
TEST(PropagationGroupTableTest, EveryNameIsAVisualizationAttribute) {
  // Expands the attribute table with another macro body than FailingController does: only the
  // first column is kept, as text.
  const std::set<std::string> catalogue = {
#define VUN_ATTRIBUTE(Name, ...) #Name,
#include "VUNVisualizationAttributes.def"
  };
  for (const GroupRow& row : kGroupRows) {
    if (std::string(row.name) == "HighlightActivation") continue;  // sent by other modules
    EXPECT_TRUE(catalogue.count(row.name)) << row.name;
  }
}

// ---------------------------------------------------------------------------------------------
// Visualization: full-scene anti-aliasing on every support, the scale on navigation 3D viewers.

struct VisualizationCase {
  const char* name;
  int storedMode;  // the store's value; the automation mode is its position in 0, 2, 3, 4, 5
  unsigned char scale;
  int samples;
};

// Position p in 0, 2, 3, 4, 5 gives 2 to the power p samples, except that position 0 gives none:
// stored value 4 is at position 3, hence 8 samples. The stored value 1 has no position and must
// end at 0 samples, while the scale is still applied.
const VisualizationCase kVisualizationCases[] = {
    {"Mode0", 0, 1, 0}, {"Mode1", 2, 0, 2},  {"Mode2", 3, 1, 4},
    {"Mode3", 4, 0, 8}, {"Mode4", 5, 1, 16}, {"StoredValueWithoutMode", 1, 1, 0},
};

class PropagationVisualizationTest : public PropagationTest,
                                     public ::testing::WithParamInterface<VisualizationCase> {};

TEST_P(PropagationVisualizationTest, SetsSamplesOnEverySupportAndScaleOnNavigation3DViewers) {
  const VisualizationCase& c = GetParam();
  ASSERT_EQ(core_->SetFullSceneAntiAliasingMode(c.storedMode), S_OK);
  ASSERT_EQ(core_->SetDisplayCurrentScale(c.scale), S_OK);
  // No row expects 99 samples here or a scale of 5 below, so a viewer the update passes over is
  // noticed.
  for (VUNViewer* viewer : Viewers()) viewer->GetSupport()->SetNbJitteringSamples(99);
  Viz(Viewers()[0])->SetCurrentScaleDisplay(5);

  // The update called directly does its full work with an empty list. Selecting by name is done by
  // the dispatcher, which runs nothing for an empty list.
  VUNListValVUNUnicodeString names;
  ASSERT_EQ(VUNUpdateVisualizationFromSettings(names), S_OK);

  for (VUNViewer* viewer : Viewers()) {
    SCOPED_TRACE(viewer->JournalName());
    EXPECT_EQ(viewer->GetSupport()->GetNbJitteringSamples(), c.samples);
    // Samples are expected on all four viewers, but the scale and the redraw on the navigation 3D
    // viewer alone.
    const bool navigation3D = Viz(viewer) != nullptr;
    if (navigation3D) {
      EXPECT_EQ(Viz(viewer)->GetCurrentScaleDisplay(), c.scale);
    }
    EXPECT_EQ(viewer->GetDrawCount(), navigation3D ? 1 : 0) << "only navigation 3D viewers are redrawn";
  }
}

INSTANTIATE_TEST_SUITE_P(Modes, PropagationVisualizationTest, ::testing::ValuesIn(kVisualizationCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------
// Performance: session dynamic quality, then every viewer's modes and qualities.

struct PerformanceCase {
  const char* name;
  unsigned char occlusion;
  unsigned char transparency;
};

class PropagationPerformanceTest : public PropagationTest,
                                   public ::testing::WithParamInterface<PerformanceCase> {};

TEST_P(PropagationPerformanceTest, TellsEveryViewerItsModesAndQualities) {
  const PerformanceCase& c = GetParam();
  // The static pair (0.25, 5) and the dynamic pair (1.5, 7) share no value, so a mix-up of static
  // and dynamic or of level of detail and culling cannot pass.
  ASSERT_EQ(core_->SetStaticLOD(0.25f), S_OK);
  ASSERT_EQ(core_->SetStaticCull(5), S_OK);
  ASSERT_EQ(core_->SetDynamicLOD(1.5f), S_OK);
  ASSERT_EQ(core_->SetDynamicCull(7), S_OK);
  ASSERT_EQ(core_->SetOcclusionCullingMode(c.occlusion), S_OK);
  ASSERT_EQ(core_->SetTransparencyMode(c.transparency), S_OK);
  for (VUNViewer* viewer : Viewers()) {
    viewer->SetOcclusionCullingMode(9);
    viewer->SetTransparencyMode(9);
  }

  VUNListValVUNUnicodeString names;
  ASSERT_EQ(VUNUpdatePerformanceFromSettings(names), S_OK);

  // The session values are static members of VUNVizViewer and are set apart from those of the
  // viewers, so both places are checked.
  EXPECT_FLOAT_EQ(VUNVizViewer::GetSessionDynamicLOD(), 1.5f);
  EXPECT_EQ(VUNVizViewer::GetSessionDynamicCull(), 7);
  for (VUNViewer* viewer : Viewers()) {
    SCOPED_TRACE(viewer->JournalName());
    EXPECT_EQ(viewer->GetOcclusionCullingMode(), c.occlusion);
    EXPECT_EQ(viewer->GetTransparencyMode(), c.transparency);
    EXPECT_FLOAT_EQ(viewer->GetStaticLOD(), 0.25f);
    EXPECT_EQ(viewer->GetStaticCull(), 5);
    EXPECT_FLOAT_EQ(viewer->GetDynamicLOD(), 1.5f);
    EXPECT_EQ(viewer->GetDynamicCull(), 7);
    // Six settings change, yet each viewer is redrawn once.
    EXPECT_EQ(viewer->GetDrawCount(), 1);
  }
}

// The two flags are opposite in both rows, so swapping them fails, and each flag is seen both on
// and off.
INSTANTIATE_TEST_SUITE_P(Modes, PropagationPerformanceTest,
                         ::testing::Values(PerformanceCase{"OcclusionOnTransparencyOff", 1, 0},
                                           PerformanceCase{"OcclusionOffTransparencyOn", 0, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------
// Navigation: gravity and ground on 3D viewers, a redraw for every viewer.

struct NavigationCase {
  const char* name;
  int axis;
  unsigned char gravity;
  VUNMathDirection first;
  VUNMathDirection second;
};

// The ground directions are two neighbouring coordinate axes chosen cyclically by the setting: 1
// gives X and Y, 2 gives Y and Z, and 0 wraps round to Z and X.
const NavigationCase kNavigationCases[] = {
    {"Axis1GravityOn", 1, 1, {1, 0, 0}, {0, 1, 0}},
    {"Axis2GravityOff", 2, 0, {0, 1, 0}, {0, 0, 1}},
    {"Axis0GravityOn", 0, 1, {0, 0, 1}, {1, 0, 0}},
};

class PropagationNavigationTest : public PropagationTest,
                                  public ::testing::WithParamInterface<NavigationCase> {};

TEST_P(PropagationNavigationTest, GroundsEvery3DViewerAndRedrawsEveryViewer) {
  const NavigationCase& c = GetParam();
  ASSERT_EQ(core_->SetGravityAxis(c.axis), S_OK);
  ASSERT_EQ(core_->SetGravity(c.gravity), S_OK);
  const VUNMathDirection untouched{9, 9, 9};
  for (VUNViewer* viewer : Viewers()) {
    // This check has to come before the static_cast, which does not verify the type itself; 2D
    // viewers have no ground or 3D viewpoint.
    if (!Is3D(viewer)) continue;
    static_cast<VUN3DViewer*>(viewer)->SetGround(untouched, untouched);
    static_cast<VUN3DViewer*>(viewer)->GetMain3DViewpoint()->SetGravity(5);
  }

  VUNListValVUNUnicodeString names;
  ASSERT_EQ(VUNUpdateNavigationFromSettings(names), S_OK);

  int grounded = 0;
  for (VUNViewer* viewer : Viewers()) {
    SCOPED_TRACE(viewer->JournalName());
    EXPECT_EQ(viewer->GetDrawCount(), 1);
    if (!Is3D(viewer)) continue;
    auto* viewer3D = static_cast<VUN3DViewer*>(viewer);
    EXPECT_EQ(viewer3D->GetGroundFirst(), c.first);
    EXPECT_EQ(viewer3D->GetGroundSecond(), c.second);
    // The stored flag is not passed on as it is: on becomes 2 at the viewpoint and off becomes 0.
    // The preset 5 is neither.
    EXPECT_EQ(viewer3D->GetMain3DViewpoint()->GetGravity(), c.gravity ? 2 : 0);
    ++grounded;
  }
  // Guards against a loop that skips every viewer and so checks nothing. The two are the
  // navigation 3D and the plain 3D viewer.
  EXPECT_EQ(grounded, 2);
}

INSTANTIATE_TEST_SUITE_P(Axes, PropagationNavigationTest, ::testing::ValuesIn(kNavigationCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------
// Colours: window backgrounds, no-show backgrounds, colour maps.

class PropagationColorsTest : public PropagationTest {
 protected:
  void SetUp() override {
    PropagationTest::SetUp();
    ASSERT_EQ(core_->SetBackgroundRGB(51, 102, 153), S_OK);
    ASSERT_EQ(core_->SetNoShowBackgroundRGB(10, 20, 30), S_OK);
    ASSERT_EQ(core_->SetSelectedElementRGB(255, 0, 0), S_OK);
    ASSERT_EQ(core_->SetSelectedEdgeRGB(0, 255, 0), S_OK);
    ASSERT_EQ(core_->SetUnderIntensifiedRGB(0, 0, 255), S_OK);
    ASSERT_EQ(core_->SetHandlesRGB(255, 255, 0), S_OK);
    ASSERT_EQ(core_->SetUpdateNeededRGB(0, 255, 255), S_OK);
    // The flag is preset to 1 because the update is expected to bring it to 0, and the grey 0.5 is
    // none of the colours stored above.
    for (VUNViewer* viewer : Viewers()) viewer->SetNoShowBackgroundColor(0.5f, 0.5f, 0.5f, 1);
    for (VUNFrmWindow* window : Windows()) window->SetBackgroundColor(0.5f, 0.5f, 0.5f);
    // Comes last, so that lines written during the setup are not taken for work of the update when
    // ColorIndicesOfViewer1 reads the journal.
    session_.Journal().Clear();
  }

  // Colour-map entries and the colours written to their attributes above.
  struct Entry {
    int index;
    Color color;
  };
  // Listed in the order the update sets the entries. The five colours all differ, so a colour that
  // lands in the wrong entry is caught.
  static std::vector<Entry> Entries() {
    return {{251, Unit(255, 0, 0)},
            {239, Unit(0, 255, 0)},
            {252, Unit(0, 0, 255)},
            {241, Unit(255, 255, 0)},
            {240, Unit(0, 255, 255)}};
  }

  // Expects exactly one colours update since SetUp: five entries set in viewer 1, in this order
  // and without repeats, and a single redraw of each viewer.
  void ExpectColorMaps() {
    for (VUNViewer* viewer : Viewers()) {
      SCOPED_TRACE(viewer->JournalName());
      for (const Entry& entry : Entries())
        EXPECT_EQ(viewer->GetVUNColormap()->GetColor(entry.index), entry.color);
      EXPECT_EQ(viewer->GetDrawCount(), 1);
    }
    EXPECT_EQ(ColorIndicesOfViewer1(), (std::vector<int>{251, 239, 252, 241, 240}));
  }
};

TEST_F(PropagationColorsTest, ColoursWindowsNoShowBackgroundsAndColourMaps) {
  // The 3D window shows the no-show space; the 2D viewers have no hide/show interface.
  static_cast<VUN3DViewer*>(Windows()[2]->GetViewer())->SetNoShowSpace(1);
  // A null entry and a window without a viewer are passed over.
  session_.Layout().AddWindow(nullptr);
  // The layout takes ownership and returns a plain pointer, which is used only to preset the grey.
  VUNFrmWindow* empty = session_.Layout().AddWindow(std::make_unique<VUNFrmWindow>(nullptr));
  empty->SetBackgroundColor(0.5f, 0.5f, 0.5f);

  VUNListValVUNUnicodeString names;
  ASSERT_EQ(VUNUpdateColorsFromSettings(names), S_OK);

  // The window without a viewer takes part in this loop too: having no viewer must not keep it
  // from getting the new background.
  for (VUNFrmWindow* window : Windows()) {
    if (!window) continue;
    EXPECT_EQ(window->GetBackgroundColor(), Unit(51, 102, 153)) << "window " << window->GetId();
  }
  const Color untouched{0.5f, 0.5f, 0.5f};
  const std::vector<VUNViewer*> viewers = Viewers();
  // Of the four viewers only this one is expected to change. Viewer 3 would as well, had it not
  // been switched to the no-show space at the start of the test.
  EXPECT_EQ(viewers[0]->GetNoShowBackgroundColor(), Unit(10, 20, 30)) << "shows the show space";
  EXPECT_EQ(viewers[0]->GetNoShowBackgroundFlag(), 0);
  EXPECT_EQ(viewers[1]->GetNoShowBackgroundColor(), untouched) << "no hide/show interface";
  EXPECT_EQ(viewers[2]->GetNoShowBackgroundColor(), untouched) << "shows the no-show space";
  EXPECT_EQ(viewers[3]->GetNoShowBackgroundColor(), untouched) << "no hide/show interface";
  ExpectColorMaps();
}

TEST_F(PropagationColorsTest, WithoutLayoutRecoloursTheViewersOnly) {
  VUNFrmLayout* layout = VUNFrmLayout::SetCurrentLayout(nullptr);
  VUNListValVUNUnicodeString names;
  const HRESULT hr = VUNUpdateColorsFromSettings(names);
  // The layout is put back before the ASSERT, which returns from the test on failure and would
  // otherwise leave the process without a current layout.
  VUNFrmLayout::SetCurrentLayout(layout);
  ASSERT_EQ(hr, S_OK);

  // The windows still exist in the session but cannot be reached by the update. The no-show
  // backgrounds stay grey too, since they are set by way of the windows, whereas the colour maps
  // are reached through the viewer list.
  for (VUNFrmWindow* window : Windows()) EXPECT_EQ(window->GetBackgroundColor(), (Color{0.5f, 0.5f, 0.5f}));
  for (VUNViewer* viewer : Viewers())
    EXPECT_EQ(viewer->GetNoShowBackgroundColor(), (Color{0.5f, 0.5f, 0.5f}));
  ExpectColorMaps();
}

// ---------------------------------------------------------------------------------------------
// Accuracy: one commit of a modification of every object.

TEST_F(PropagationTest, AccuracyCommitsOneModificationOfEveryObject) {
  VUNListValVUNUnicodeString names;
  ASSERT_EQ(VUNUpdateAccuracyFromSettings(names), S_OK);
  EXPECT_EQ(session_.VisManager().GetCommitCount(), 1);
  const std::optional<VUNModify>& last = session_.VisManager().GetLastNotification();
  // Must be an ASSERT, as the lines below dereference the optional.
  ASSERT_TRUE(last.has_value());
  // No object together with the class id of the base of all components is how the notification
  // stands for every object.
  EXPECT_EQ(last->GetObject(), nullptr);
  EXPECT_EQ(last->GetClassId(), VUNBaseUnknown::ClassId());
  EXPECT_EQ(last->GetKind(), 1);
}

TEST_F(PropagationTest, WithoutVisualizationManagerTheAccuracyNotificationIsDropped) {
  VUNVisManager* manager = VUNVisManager::SetVisManager(nullptr);
  VUNListValVUNUnicodeString names = List({"Viz3DFixedAccuracy"});
  const HRESULT direct = VUNUpdateAccuracyFromSettings(names);
  const HRESULT dispatched = VUNUpdateVisuFromSettings(names);
  // Restored before any check, so that the session has its manager back whatever the results. The
  // count is then read from that same manager and must be 0 after both calls.
  VUNVisManager::SetVisManager(manager);
  EXPECT_EQ(direct, S_OK);
  EXPECT_EQ(dispatched, S_OK);
  EXPECT_EQ(session_.VisManager().GetCommitCount(), 0);
}

// ---------------------------------------------------------------------------------------------
// Without a controller nothing is touched; with failing reads the defaults apply.

using Update = HRESULT (*)(VUNListValVUNUnicodeString&);
struct UpdateCase {
  const char* name;
  Update update;
};

class PropagationMissingControllerTest : public PropagationTest,
                                         public ::testing::WithParamInterface<UpdateCase> {};

// The accuracy update is left out of the table below because it reads no settings and works
// without a controller, as the next test shows.
TEST_P(PropagationMissingControllerTest, ReturnsTheInstantiationResultAndTouchesNothing) {
  ScopedControllerFactory noController(nullptr);
  VUNListValVUNUnicodeString names;
  EXPECT_EQ(GetParam().update(names), E_FAIL);
  EXPECT_TRUE(session_.Journal().Lines().empty()) << session_.Journal().Text();
}

INSTANTIATE_TEST_SUITE_P(Updates, PropagationMissingControllerTest,
                         ::testing::Values(UpdateCase{"Visualization", &VUNUpdateVisualizationFromSettings},
                                           UpdateCase{"Performance", &VUNUpdatePerformanceFromSettings},
                                           UpdateCase{"Navigation", &VUNUpdateNavigationFromSettings},
                                           UpdateCase{"Colors", &VUNUpdateColorsFromSettings}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PropagationTest, WithoutControllerTheDispatcherStillSendsTheAccuracyNotification) {
  ScopedControllerFactory noController(nullptr);
  // One name for each of the five groups. The first four updates fail for want of a controller,
  // yet the dispatcher goes on to the last one and returns S_OK.
  VUNListValVUNUnicodeString names =
      List({"DisplayCurrentScale", "StaticLOD", "Gravity", "HandlesRGB", "NbIsopars"});
  EXPECT_EQ(VUNUpdateVisuFromSettings(names), S_OK);
  EXPECT_EQ(Runs(session_.Journal()), std::vector<std::string>{"Accuracy"});
}

class PropagationFailingReadsTest : public PropagationTest {
 protected:
  void SetUp() override {
    PropagationTest::SetUp();
    FailingController::Colors().clear();
    // Presets differ from the defaults expected later, such as 99 samples against 0 and a static
    // quality of 9, 9 against 0.5, 2. A value that was simply not written therefore cannot pass
    // for a default.
    for (VUNViewer* viewer : Viewers()) {
      viewer->GetSupport()->SetNbJitteringSamples(99);
      viewer->SetStaticQuality(9, 9);
      viewer->SetDynamicQuality(9, 9);
      viewer->SetNoShowBackgroundColor(0.5f, 0.5f, 0.5f, 1);
      for (int index : {251, 239, 252, 241, 240}) viewer->GetVUNColormap()->SetColor(index, 0.5f, 0.5f, 0.5f);
      if (!Is3D(viewer)) continue;
      static_cast<VUN3DViewer*>(viewer)->SetGround({9, 9, 9}, {9, 9, 9});
      static_cast<VUN3DViewer*>(viewer)->GetMain3DViewpoint()->SetGravity(5);
    }
    Viz(Viewers()[0])->SetCurrentScaleDisplay(5);
    for (VUNFrmWindow* window : Windows()) window->SetBackgroundColor(0.5f, 0.5f, 0.5f);
  }
  void TearDown() override { FailingController::Colors().clear(); }

  // Colour-map entries in the order they are set.
  static constexpr int kIndices[] = {251, 239, 252, 241, 240};
};

TEST_F(PropagationFailingReadsTest, EveryValueTakesItsDefault) {
  // Created after SetUp, which needs the real controller for core_. From here on each update gets
  // a controller whose reads all fail, since Colors() is empty, and must still return S_OK.
  ScopedControllerFactory failing(&FailingController::Create);
  VUNListValVUNUnicodeString names;
  ASSERT_EQ(VUNUpdateVisualizationFromSettings(names), S_OK);
  ASSERT_EQ(VUNUpdatePerformanceFromSettings(names), S_OK);
  ASSERT_EQ(VUNUpdateNavigationFromSettings(names), S_OK);
  ASSERT_EQ(VUNUpdateColorsFromSettings(names), S_OK);

  EXPECT_EQ(Viz(Viewers()[0])->GetCurrentScaleDisplay(), 1);
  EXPECT_FLOAT_EQ(VUNVizViewer::GetSessionDynamicLOD(), 3.0f);
  EXPECT_EQ(VUNVizViewer::GetSessionDynamicCull(), 3);
  const Color black{};
  for (VUNViewer* viewer : Viewers()) {
    SCOPED_TRACE(viewer->JournalName());
    EXPECT_EQ(viewer->GetSupport()->GetNbJitteringSamples(), 0);
    EXPECT_EQ(viewer->GetOcclusionCullingMode(), 1);
    EXPECT_EQ(viewer->GetTransparencyMode(), 1);
    EXPECT_FLOAT_EQ(viewer->GetStaticLOD(), 0.5f);
    EXPECT_EQ(viewer->GetStaticCull(), 2);
    EXPECT_FLOAT_EQ(viewer->GetDynamicLOD(), 3.0f);
    EXPECT_EQ(viewer->GetDynamicCull(), 3);
    for (int index : kIndices) EXPECT_EQ(viewer->GetVUNColormap()->GetColor(index), black) << index;
    if (!Is3D(viewer)) continue;
    auto* viewer3D = static_cast<VUN3DViewer*>(viewer);
    EXPECT_EQ(viewer3D->GetMain3DViewpoint()->GetGravity(), 0);
    // The same directions as in the Axis0GravityOn row: a failed read of the axis acts like axis
    // 0.
    EXPECT_EQ(viewer3D->GetGroundFirst(), (VUNMathDirection{0, 0, 1}));
    EXPECT_EQ(viewer3D->GetGroundSecond(), (VUNMathDirection{1, 0, 0}));
  }
  for (VUNFrmWindow* window : Windows()) EXPECT_EQ(window->GetBackgroundColor(), black);
  // Only the first viewer is checked, because the 2D viewers have no hide/show interface.
  EXPECT_EQ(Viewers()[0]->GetNoShowBackgroundColor(), black);
}

// A failed colour read gives the colour read before it, across windows and viewers alike.
struct ReuseCase {
  const char* name;
  const char* readable;  // the only colour attribute that can be read: (60, 120, 180)
  bool layout;
  std::vector<int> readableFrom;  // the first viewer's entries that get the colour; earlier ones stay black
};

// With only SelectedEdgeRGB readable, entry 251 of the first viewer has no colour before it and
// stays black, 239 reads (60, 120, 180), and 252, 241 and 240 repeat it. The next viewer starts
// with that colour, so even its 251 gets it. Without a layout the background is never read, so
// that row stays black throughout.
const ReuseCase kReuseCases[] = {
    // The background is read before any colour-map entry; the no-show colour has its own.
    {"Background", "BackgroundRGB", true, {251, 239, 252, 241, 240}},
    {"BackgroundWithoutLayout", "BackgroundRGB", false, {}},
    {"SelectedEdge", "SelectedEdgeRGB", true, {239, 252, 241, 240}},
    {"UpdateNeeded", "UpdateNeededRGB", false, {240}},
};

class PropagationColorReuseTest : public PropagationFailingReadsTest,
                                  public ::testing::WithParamInterface<ReuseCase> {};

TEST_P(PropagationColorReuseTest, FailedReadKeepsThePreviousColour) {
  const ReuseCase& c = GetParam();
  FailingController::Colors()[c.readable] = {60, 120, 180};
  ScopedControllerFactory failing(&FailingController::Create);
  // Returns the layout that was current, so the same restoring call below serves both kinds of
  // row.
  VUNFrmLayout* layout = VUNFrmLayout::SetCurrentLayout(c.layout ? &session_.Layout() : nullptr);
  VUNListValVUNUnicodeString names;
  const HRESULT hr = VUNUpdateColorsFromSettings(names);
  VUNFrmLayout::SetCurrentLayout(layout);
  ASSERT_EQ(hr, S_OK);

  const Color read = Unit(60, 120, 180), black{};
  // Whether the readable colour is read at all. The background is read only when there is a
  // layout; the colour-map attributes are read for each viewer regardless.
  const bool anyRead = std::string(c.readable) != "BackgroundRGB" || c.layout;
  const std::vector<VUNViewer*> viewers = Viewers();
  for (std::size_t v = 0; v < viewers.size(); ++v) {
    SCOPED_TRACE(viewers[v]->JournalName());
    for (int index : kIndices) {
      const bool first = v == 0;
      // For the first viewer the row lists the entries that get the colour. For later viewers it
      // is all or none, because the last colour read carries over from the viewer before.
      const bool fromRead =
          first ? std::count(c.readableFrom.begin(), c.readableFrom.end(), index) > 0 : anyRead;
      EXPECT_EQ(viewers[v]->GetVUNColormap()->GetColor(index), fromRead ? read : black) << index;
    }
  }
  if (c.layout) {
    EXPECT_EQ(viewers[0]->GetNoShowBackgroundColor(), black) << "its own components start at 0";
  }
}

INSTANTIATE_TEST_SUITE_P(Colors, PropagationColorReuseTest, ::testing::ValuesIn(kReuseCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {
// The viewers follow the store whatever changes it besides a page's write: an import, a
// rollback (Cancel) and a reset of one setting give the viewers the value stored.
TEST_F(PropagationTest, AnImportARollbackAndAResetReachTheViewers) {
  VUNViz3DViewer* viz = Viz(Viewers()[0]);
  ASSERT_TRUE(viz);
  // Empty in spite of its name: a direct call to an update does not need names. It brings the
  // viewer to the stored value 1 as a starting point.
  VUNListValVUNUnicodeString all;
  ASSERT_EQ(VUNUpdateVisualizationFromSettings(all), S_OK);
  ASSERT_EQ(viz->GetCurrentScaleDisplay(), 1);

  VUNSettingDocument document(VUNSettingStore::Current());
  document.Read("[Visualization]\nDisplayCurrentScale = false\nBackgroundRGB = [51, 102, 153]\n");
  std::string error;
  // No update function is called between Apply and the checks, so Apply itself must carry the new
  // values to the viewers and windows. The background 51, 102, 153 is expected as 0.2, 0.4, 0.6.
  ASSERT_EQ(document.Apply(false, error), S_OK) << error;
  EXPECT_EQ(viz->GetCurrentScaleDisplay(), 0);
  for (VUNFrmWindow* window : Windows())
    EXPECT_EQ(window->GetBackgroundColor(), (std::array<float, 3>{0.2f, 0.4f, 0.6f}));

  // Brings back the value from before the import, which shows that the import had changed the
  // store without committing. The viewer must follow again without an update call.
  ASSERT_EQ(VUNRollbackVisualizationRepository(), S_OK);
  EXPECT_EQ(viz->GetCurrentScaleDisplay(), 1);

  const int off = 0;
  VUNSettingRepository* repository = VUNGetVisualizationRepository();
  ASSERT_EQ(repository->WriteSetting("DisplayCurrentScale", &off, 1), S_OK);
  // Committing makes 0 the saved value, so the return to 1 below can only come from the reset and
  // not from dropping a pending change.
  ASSERT_EQ(repository->Commit(), S_OK);
  VUNListValVUNUnicodeString names;
  names.Append(VUNUnicodeString("DisplayCurrentScale"));
  // After a plain write and commit the test sends the name itself, as a page does. The reset that
  // follows gets no such call and must inform the viewer on its own.
  ASSERT_EQ(VUNUpdateVisuFromSettings(names), S_OK);
  ASSERT_EQ(viz->GetCurrentScaleDisplay(), 0);
  ASSERT_EQ(VUNResetSettingsToAdminValues("Visualization", {"DisplayCurrentScale"}, nullptr), S_OK);
  EXPECT_EQ(viz->GetCurrentScaleDisplay(), 1);
}
}  // namespace
