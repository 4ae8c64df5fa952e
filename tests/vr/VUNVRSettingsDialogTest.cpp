// The VR tab through its editor, page, toolkit and the store: the cluster's state and the
// overrides, the VR options, the integer frequency editor, the daemons' rows, and the editor's
// commit, rollback and reset.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "VUNDlgCheckButton.h"
#include "VUNDlgCombo.h"
#include "VUNDlgEditor.h"
#include "VUNDlgLabel.h"
#include "VUNDlgLock.h"
#include "VUNDlgToolsOptionsFrame.h"
#include "VUNEnv.h"
#include "VUNFrmLayout.h"
#include "VUNFrmWindow.h"
#include "VUNGliderAgent.h"
#include "VUNImagePathName.h"
#include "VUNNavigation3DViewer.h"
#include "VUNSettingRepository.h"
#include "VUNStandardRepositories.h"
#include "VUNVRKernelSettings.h"
#include "VUNVRPageFixture.h"
#include "VUNVRSettings.h"
#include "VUNVRTestDaemons.h"

namespace {
// Looks an option up by its setting name. The result refers to an element of the sequence
// ClusterOptions() yields, so it is valid only as long as that sequence. An unknown name throws,
// so a misspelt table entry ends its test with the name as the message instead of running against
// the wrong option.
const VUNVRSettingsDialog::ClusterOption& Option(const char* setting) {
  for (const auto& option : VUNVRSettingsDialog::ClusterOptions())
    if (std::string(option.setting) == setting) return option;
  throw std::logic_error(setting);
}

// --- The cluster's current state ----------------------------------------------------------

struct StateCase {
  // Becomes the suffix of the generated test name, so it must be unique in its table and hold only
  // letters, digits and underscores.
  const char* name;
  VUNClusterEngineState state;
  // Key of the read-only editor that shows this part of the state. Each row looks at one editor,
  // the one its changed field feeds.
  const char* editor;
  const char* text;
};

// Builds a state that differs from the default in what the callback changes, so that a table row
// names just the field it is about. A lambda passed here must capture nothing, because only then
// does it convert to a plain function pointer.
VUNClusterEngineState With(void (*change)(VUNClusterEngineState&)) {
  VUNClusterEngineState s;
  change(s);
  return s;
}

// The number behind a text depends on the option: "Spherical" is 5 for the LOD mode but 3 for
// pixel culling, and "Not active" is 2 for pixel culling but false for the switches. A row
// therefore always pairs the value with its editor.
const StateCase kStates[] = {
    {"LOD5Spherical", With([](auto& s) { s.lodMode = 5; }), "ClusterLODModeDefault_Edt", "Spherical"},
    {"LOD2FixedMin", With([](auto& s) { s.lodMode = 2; }), "ClusterLODModeDefault_Edt", "Fixed minimum"},
    {"LOD1Flat", With([](auto& s) { s.lodMode = 1; }), "ClusterLODModeDefault_Edt", "Flat"},
    {"Pixel3Spherical", With([](auto& s) { s.pixelCullingMode = 3; }), "ClusterPixelCullingDefault_Edt",
     "Spherical"},
    {"Pixel2NotActive", With([](auto& s) { s.pixelCullingMode = 2; }), "ClusterPixelCullingDefault_Edt",
     "Not active"},
    {"FrustumOff", With([](auto& s) { s.frustumCulling = false; }), "ClusterFrustumCullingDefault_Edt",
     "Not active"},
    {"MasterOn", With([](auto& s) { s.masterRendering = true; }), "ClusterMasterRenderingDefault_Edt",
     "Active"},
    {"MouseOn", With([](auto& s) { s.startupMouseMode = true; }), "ClusterMouseModeDefault_Edt ", "Active"},
    {"OverlayOff", With([](auto& s) { s.startupOverlayMode = false; }), "ClusterOverlayModeDefault_Edt",
     "Not active"},
};

// The cluster's state has to reach the base constructor, since the session is created there from
// its options. GetParam() can already be called at that point: it is static, and the framework
// sets the parameter before it constructs the fixture.
class VRClusterStateTest : public VUNVRPageTest, public ::testing::WithParamInterface<StateCase> {
 protected:
  VRClusterStateTest() : VUNVRPageTest(GetParam().state) {}
};

// Nothing is written to the store here, so the expected text can only come from the engine state
// given to the session.
TEST_P(VRClusterStateTest, DefaultEditorShowsTheClustersState) {
  ASSERT_TRUE(Open());
  auto* editor = Find<VUNDlgEditor>(GetParam().editor);
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(editor->GetText(), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(States, VRClusterStateTest, ::testing::ValuesIn(kStates),
                         [](const auto& info) { return std::string(info.param.name); });

class VRPageTest : public VUNVRPageTest {};

// The plain fixture passes no cluster state, which is the case of a session without an engine. The
// second text check matters as much as the refusal: a rejected entry must leave "No cluster"
// standing.
TEST_F(VRPageTest, WithoutClusterEngineTheStateEditorsSayThereIsNoneAndTakeNoTyping) {
  ASSERT_TRUE(Open());
  for (const auto& option : VUNVRSettingsDialog::ClusterOptions()) {
    auto* editor = Find<VUNDlgEditor>(option.defaultKey);
    ASSERT_NE(editor, nullptr) << option.defaultKey;
    EXPECT_EQ(editor->GetText(), "No cluster") << option.defaultKey;
    EXPECT_FALSE(editor->UserType("Active")) << option.defaultKey;
    EXPECT_EQ(editor->GetText(), "No cluster") << option.defaultKey;
  }
}

// --- Stored overrides ---------------------------------------------------------------------

struct OverrideCase {
  const char* name;
  const char* setting;
  // Raw number put in the store before the page opens; it may lie outside the lines the combo
  // offers.
  int stored;
  // Zero-based combo line expected after the load, and also the number the store must hold
  // afterwards.
  int line;
};

const OverrideCase kOverrides[] = {
    {"Pixel7NoOverride", "ClusterPixelCulling", 7, 0},
    {"Frustum7NotActive", "ClusterFrustumCulling", 7, 2},
    {"Pixel3Spherical", "ClusterPixelCulling", 3, 3},
    {"LOD5Spherical", "ClusterLODMode", 5, 5},
    {"LOD6NoOverride", "ClusterLODMode", 6, 0},
    {"LODNegativeNoOverride", "ClusterLODMode", -1, 0},
    {"MasterNegativeNotActive", "ClusterMasterRendering", -3, 2},
    {"Mouse1Active", "ClusterStartupMouseMode", 1, 1},
    {"Overlay0NoOverride", "ClusterStartupOverlayMode", 0, 0},
};

class VROverrideTest : public VUNVRPageTest, public ::testing::WithParamInterface<OverrideCase> {};

TEST_P(VROverrideTest, StoredValueSelectsItsLineAndIsWrittenAsShown) {
  const OverrideCase& c = GetParam();
  const auto& option = Option(c.setting);
  ASSERT_EQ(option.set(c.stored), S_OK);
  ASSERT_TRUE(Open());
  auto* combo = Find<VUNDlgCombo>(option.comboKey);
  ASSERT_NE(combo, nullptr);
  EXPECT_EQ(combo->GetSelect(), c.line);
  // The load selects with notify 1: the store holds what the page shows.
  EXPECT_EQ(option.get(), c.line);
}

INSTANTIATE_TEST_SUITE_P(Overrides, VROverrideTest, ::testing::ValuesIn(kOverrides),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(VRPageTest, ChoosingAComboLineWritesItsIndex) {
  ASSERT_TRUE(Open());
  for (const auto& option : VUNVRSettingsDialog::ClusterOptions()) {
    auto* combo = Find<VUNDlgCombo>(option.comboKey);
    ASSERT_NE(combo, nullptr);
    const int last = combo->GetLineCount() - 1;
    ASSERT_TRUE(combo->UserSelect(last)) << option.comboKey;
    EXPECT_EQ(option.get(), last) << option.setting;
  }
  // A fixed number beside the computed ones: the LOD combo has six lines, so its last index is 5.
  // Were lines missing, the loop alone would still pass.
  EXPECT_EQ(VUNGetClusterLODMode(), 5);
}

TEST_F(VRPageTest, ComboWidthsFollowTheLongestLine) {
  ASSERT_TRUE(Open());
  auto* combo = Find<VUNDlgCombo>("ClusterLODModeOverride_cmb");
  auto* editor = Find<VUNDlgEditor>("ClusterLODModeDefault_Edt");
  ASSERT_TRUE(combo && editor);
  // "Cluster default" is the longest line: 15 / 2 + 1.
  EXPECT_EQ(combo->GetVisibleTextWidth(), 8);
  EXPECT_EQ(combo->GetDropDownTextWidth(), 8);
  // The state editor takes the same width as the combo although it shows a single text.
  EXPECT_EQ(editor->GetVisibleTextWidth(), 8);
}

// --- VR options and frequency -------------------------------------------------------------

TEST_F(VRPageTest, TheFrequencyShowsItsStoredNumberZeroIncluded) {
  ASSERT_TRUE(Open());
  auto* frequency = Find<VUNDlgEditor>("MaxFreq");
  ASSERT_NE(frequency, nullptr);
  EXPECT_TRUE(frequency->IsInteger());
  EXPECT_EQ(frequency->GetText(), "0");
  // Written straight to the store, past the page, so the editor still shows the old number until
  // the refresh loads it again.
  ASSERT_EQ(VUNSetMaxFrequency(60), S_OK);
  Editor()->RefreshEditorFrame(nullptr);
  EXPECT_EQ(frequency->GetText(), "60");
}

// Covers two stages of refusal. Text that is no int is turned down by the editor and nothing
// changes; a proper int that the setting does not accept passes the editor and is turned down by
// the store.
TEST_F(VRPageTest, TypedFrequencyIsStoredAndWhatIsNoWholeNumberIsRefused) {
  ASSERT_EQ(VUNSetMaxFrequency(60), S_OK);
  ASSERT_TRUE(Open());
  auto* frequency = Find<VUNDlgEditor>("MaxFreq");
  ASSERT_NE(frequency, nullptr);
  // Blanks around the number are accepted and stay in the shown text, while the store receives 75.
  // The loop below relies on this: finding " 75 " with its blanks proves that the text was left
  // alone and not rewritten from the store.
  EXPECT_TRUE(frequency->UserType(" 75 "));
  EXPECT_EQ(VUNGetMaxFrequency(), 75);
  // "99999999999" is all digits but exceeds a 32-bit int, so it is refused like the malformed
  // entries. The empty text is refused too and does not count as 0.
  for (const char* bad : {"abc", "12.5", "1e3", "", "99999999999", "7x"}) {
    EXPECT_FALSE(frequency->UserType(bad)) << bad;
    EXPECT_EQ(frequency->GetText(), " 75 ") << bad;
    EXPECT_EQ(VUNGetMaxFrequency(), 75) << bad;
  }
  // A whole number the setting cannot hold: refused by the store, the stored one shown again.
  EXPECT_TRUE(frequency->UserType("-5"));
  EXPECT_EQ(VUNGetMaxFrequency(), 75);
  // No blanks any more: the text was rebuilt from the stored number, unlike after a refusal by the
  // editor itself.
  EXPECT_EQ(frequency->GetText(), "75");
  EXPECT_TRUE(frequency->UserType("0"));
  EXPECT_EQ(VUNGetMaxFrequency(), 0);
}

// Both check buttons write 0 or 1 at once, without waiting for a commit. The compass is reset on
// switching the glider off as well as on, so the count goes to 1 and then to 2.
TEST_F(VRPageTest, CursorLookAndGliderWriteAndTheGliderResetsTheCompass) {
  ASSERT_TRUE(Open());
  auto* cursor = Find<VUNDlgCheckButton>("VRCursorLook");
  auto* glider = Find<VUNDlgCheckButton>("VRGlider");
  ASSERT_TRUE(cursor && glider);
  ASSERT_TRUE(cursor->UserSetState(VUNDlgChecked));
  EXPECT_EQ(VUNGetVRCursorLook(), 1);
  // The agent counted below belongs to the viewer of the session's current window, so the page
  // must act on that same viewer. The cast gives null for a viewer without 3D navigation.
  auto* viewer = dynamic_cast<VUNNavigation3DViewer*>(Session().Layout().GetCurrentWindow()->GetViewer());
  ASSERT_NE(viewer, nullptr);
  ASSERT_TRUE(glider->UserSetState(VUNDlgChecked));
  EXPECT_EQ(VUNGetMoveCompassWithVR(), 1);
  EXPECT_EQ(viewer->GetGliderAgent()->GetCompassResetCount(), 1);
  ASSERT_TRUE(glider->UserSetState(VUNDlgUnchecked));
  EXPECT_EQ(VUNGetMoveCompassWithVR(), 0);
  EXPECT_EQ(viewer->GetGliderAgent()->GetCompassResetCount(), 2);
}

TEST_F(VRPageTest, TheGliderShowsTheStoredStateAtEachLoad) {
  ASSERT_TRUE(Open());
  auto* glider = Find<VUNDlgCheckButton>("VRGlider");
  ASSERT_NE(glider, nullptr);
  // Notify 0 changes the button without telling the page, so the store keeps its 0. That makes
  // button and store disagree, and the refresh must settle it in the store's favour. The second
  // half does the same the other way round.
  glider->SetState(VUNDlgChecked, 0);
  Editor()->RefreshEditorFrame(nullptr);  // stored 0, as after a reset or a rollback
  EXPECT_EQ(glider->GetState(), VUNDlgUnchecked);
  ASSERT_EQ(VUNSetMoveCompassWithVR(1), S_OK);
  glider->SetState(VUNDlgUnchecked, 0);
  Editor()->RefreshEditorFrame(nullptr);
  EXPECT_EQ(glider->GetState(), VUNDlgChecked);
}

// --- Daemons ------------------------------------------------------------------------------

TEST_F(VRPageTest, DaemonListHoldsTheInstalledDaemonsWithTheirFlags) {
  VUNListValVUNString names;
  VUNListOfInt flags;
  VUNVRSettings::BuildDaemonList(names, flags);
  // The two lists are parallel: a daemon's flag stands at the same place as its name, so their
  // sizes must agree before one index is used for both.
  ASSERT_EQ(names.Size(), flags.Size());
  auto flagOf = [&](const std::string& name) {
    // Places count from 1 and Locate() gives 0 for a name that is absent. The -1 returned then
    // cannot be mistaken for flag 0, which marks a daemon that is listed but unavailable.
    const int at = names.Locate(VUNString(name));
    return at ? flags[at] : -1;
  };
  EXPECT_EQ(flagOf("SpaceDaemon"), 1);
  EXPECT_EQ(flagOf("Tracker"), 1);
  EXPECT_EQ(flagOf("Glove"), 0);
  EXPECT_EQ(flagOf(VUNTestLongDaemonName()), 1);
  EXPECT_EQ(flagOf("NotInstalled"), -1);  // left out
}

TEST_F(VRPageTest, NoDaemonClassGivesEmptyListsAndNoRow) {
  // Has to be in place before both the list is built and the page is opened, and lasts to the end
  // of the test.
  VUNWithoutDaemons none;
  // Old entries go in on purpose: BuildDaemonList() must empty its arguments, not merely append
  // nothing to them.
  VUNListValVUNString names{"stale"};
  VUNListOfInt flags{1};
  VUNVRSettings::BuildDaemonList(names, flags);
  EXPECT_EQ(names.Size(), 0);
  EXPECT_EQ(flags.Size(), 0);
  ASSERT_TRUE(Open());
  EXPECT_TRUE(Page()->GetDaemonButtons().empty());
  auto* box = Find("daemonFrame");
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->GetVisibility(), VUNDlgHidden);
  EXPECT_EQ(Find<VUNDlgFrame>("daemonFrame")->GetChildCount(), 1);  // its inner frame only
}

TEST_F(VRPageTest, SpaceDaemonRowIsCheckedInsensitiveWithoutVisibleLock) {
  // Stores the opposite of what the row must show, so a checked button cannot come from the
  // setting.
  ASSERT_EQ(VUNSetAutoDaemon("SpaceDaemon", 0), S_OK);
  ASSERT_TRUE(Open());
  auto* button = Find<VUNDlgCheckButton>("SpaceDaemonBtn");
  auto* lock = Find<VUNDlgLock>("SpaceDaemonlock");
  auto* label = Find<VUNDlgLabel>("SpaceDaemon");
  ASSERT_TRUE(button && lock && label);
  EXPECT_EQ(button->GetState(), VUNDlgChecked);  // whatever is stored
  EXPECT_FALSE(button->IsEffectivelySensitive());
  EXPECT_FALSE(button->UserSetState(VUNDlgUnchecked));
  EXPECT_FALSE(lock->IsEffectivelyVisible());
  // The lock is taken out of the grid as well as hidden, unlike the Tracker's lock, which keeps
  // column 0.
  EXPECT_FALSE(lock->HasGridConstraints());
  EXPECT_EQ(label->GetTitle(), "   Space mouse (always started)");
  // The row is copied from the button itself, so only the other four values are compared and the
  // daemon's position in the list does not matter.
  EXPECT_EQ(button->GetGridConstraints(), (VUNGridConstraints{button->GetGridConstraints().row, 1, 1, 1, 2}));
  // No picture file "I_SpaceDaemon.bmp" is installed: the application's logo.
  EXPECT_EQ(button->GetIconName(), "I_Logo");
}

// Three daemons, three outcomes: Tracker has flag 1 and a usable row, Glove has flag 0 and a
// greyed button and label, and NotInstalled is not in the list and gets no row.
TEST_F(VRPageTest, DaemonRowsWithoutCatalogueShowTheirNameAndUnavailableOnesAreGrey) {
  ASSERT_EQ(VUNSetAutoDaemon("Tracker", 1), S_OK);
  ASSERT_TRUE(Open());
  auto* tracker = Find<VUNDlgCheckButton>("TrackerBtn");
  auto* trackerLabel = Find<VUNDlgLabel>("Tracker");
  auto* trackerLock = Find<VUNDlgLock>("Trackerlock");
  ASSERT_TRUE(tracker && trackerLabel && trackerLock);
  EXPECT_EQ(tracker->GetState(), VUNDlgChecked);
  EXPECT_TRUE(tracker->IsEffectivelySensitive());
  EXPECT_EQ(trackerLabel->GetTitle(), "   Tracker");
  // The short help has no fallback: the title can use the daemon's name, but the help stays null.
  EXPECT_TRUE(tracker->GetShortHelp().IsNull());
  EXPECT_EQ(trackerLock->GetGridConstraints().column, 0);
  auto* glove = Find<VUNDlgCheckButton>("GloveBtn");
  auto* gloveLabel = Find<VUNDlgLabel>("Glove");
  ASSERT_TRUE(glove && gloveLabel);
  EXPECT_FALSE(glove->IsEffectivelySensitive());
  EXPECT_FALSE(gloveLabel->IsEffectivelySensitive());
  EXPECT_EQ(Find("NotInstalledBtn"), nullptr);
}

TEST_F(VRPageTest, DaemonIconComesFromItsCatalogueWhenThePictureIsInstalled) {
  const std::filesystem::path icons = Session().TemporaryFolder() / "icons";
  std::filesystem::create_directories(icons);
  std::ofstream(icons / "I_SpaceDaemon.bmp") << "BM";
  // Set before Open(), because the rows pick their icons while the page is built and loaded. The
  // former value returns when the object goes out of scope.
  VUNScopedEnv imagePath("VUNImagePath", icons.string());
  EXPECT_EQ(VUNGetImagePathName("I_SpaceDaemon.bmp"), (icons / "I_SpaceDaemon.bmp").string());
  // This path does lead to the existing file, since icons/../icons is the same folder. It still
  // gives null: a name with a folder part is not looked up.
  EXPECT_TRUE(VUNGetImagePathName("../icons/I_SpaceDaemon.bmp").IsNull());
  EXPECT_TRUE(VUNGetImagePathName("").IsNull());
  ASSERT_TRUE(Open());
  EXPECT_EQ(Find<VUNDlgCheckButton>("SpaceDaemonBtn")->GetIconName(), "I_SpaceDaemon");
  EXPECT_EQ(Find<VUNDlgCheckButton>("TrackerBtn")->GetIconName(), "I_Logo");  // no catalogue
}

// The daemon is the one at the button's place in the list, not a name cut from its title:
// a name of any length, and a button whose title a catalogue changed.
TEST_F(VRPageTest, DaemonSwitchWritesTheListsNameAndShowsTheRestartNotice) {
  ASSERT_TRUE(Open());
  const std::string& longName = VUNTestLongDaemonName();
  auto* button = Find<VUNDlgCheckButton>(longName + "Btn");
  ASSERT_NE(button, nullptr);
  // The new title no longer contains the daemon's name, so the right setting can be written only
  // if the page finds the daemon by the button's place.
  button->SetTitle("Something a catalogue says");
  ASSERT_TRUE(button->UserSetState(VUNDlgChecked));
  EXPECT_EQ(VUNGetAutoDaemon(longName.c_str()), 1);
  ASSERT_EQ(VUNDlgNotify::Records().size(), 1u);
  EXPECT_EQ(VUNDlgNotify::Records().back().key, "NotifyMode");
  EXPECT_EQ(VUNDlgNotify::Records().back().text,
            "The change takes effect the next time the application starts.");
  auto* tracker = Find<VUNDlgCheckButton>("TrackerBtn");
  ASSERT_TRUE(tracker->UserSetState(VUNDlgChecked));
  EXPECT_EQ(VUNGetAutoDaemon("Tracker"), 1);
  ASSERT_TRUE(tracker->UserSetState(VUNDlgUnchecked));
  EXPECT_EQ(VUNGetAutoDaemon("Tracker"), 0);
  // One notice for each switch, in either direction: one for the long name and two for Tracker.
  // The fixture clears the records before the test, so the count starts at zero.
  EXPECT_EQ(VUNDlgNotify::Records().size(), 3u);
}

// --- Without catalogues -------------------------------------------------------------------

TEST_F(VRPageTest, WithoutCataloguesTheLinesAreEmptyAndTheDaemonsNamed) {
  // Must exist before Open(), since the page takes its texts from the catalogues while it is built
  // and loaded.
  VUNWithoutCatalogues none;
  ASSERT_TRUE(Open());
  auto* combo = Find<VUNDlgCombo>("ClusterLODModeOverride_cmb");
  ASSERT_NE(combo, nullptr);
  // The number of lines does not depend on the texts. Empty lines keep their indexes, so stored
  // values still select the right place.
  ASSERT_EQ(combo->GetLineCount(), 6);
  // Starts non-empty so that the null check below proves GetLine() overwrote it with an empty
  // line.
  VUNUnicodeString line = "x";
  combo->GetLine(5, line);
  EXPECT_TRUE(line.IsNull());
  // The usual width rule with a longest line of no characters: 0 / 2 + 1.
  EXPECT_EQ(combo->GetVisibleTextWidth(), 1);
  EXPECT_TRUE(Find<VUNDlgEditor>("VRConfigEdt")->GetText().IsNull());
  EXPECT_EQ(Find<VUNDlgLabel>("SpaceDaemon")->GetTitle(), "   SpaceDaemon");
}

// --- Locks --------------------------------------------------------------------------------

TEST_F(VRPageTest, LockedOverrideGreysItsComboAndRefusedWritesKeepTheStoredValue) {
  // The stream is a temporary that closes at the end of the statement, so the file is complete on
  // disk before Open(). The [locks] table names the setting that users may not change, next to its
  // value.
  std::ofstream(Session().TemporaryFolder() / "admin" / "VisualizationCluster.toml")
      << "LODMode = 3\n[locks]\nLODMode = true\n";
  std::ofstream(Session().TemporaryFolder() / "admin" / "VirtualReality.toml")
      << "MaxFrequency = 30\n[locks]\nMaxFrequency = true\n";
  ASSERT_TRUE(Open());
  auto* combo = Find<VUNDlgCombo>("ClusterLODModeOverride_cmb");
  ASSERT_NE(combo, nullptr);
  EXPECT_EQ(combo->GetSelect(), 3);
  EXPECT_FALSE(combo->IsEffectivelySensitive());
  combo->SetSelect(1, 1);  // as a script would: refused, the stored line comes back
  EXPECT_EQ(VUNGetClusterLODMode(), 3);
  EXPECT_EQ(combo->GetSelect(), 3);
  auto* frequency = Find<VUNDlgEditor>("MaxFreq");
  EXPECT_EQ(frequency->GetText(), "30");
  EXPECT_FALSE(frequency->IsEffectivelySensitive());
  // The label beside the field is greyed together with it.
  EXPECT_FALSE(Find("MFreq")->IsEffectivelySensitive());
}

// --- The editor ---------------------------------------------------------------------------

TEST_F(VRPageTest, CommitSavesTheThreeRepositoriesAndRollbackReturnsToTheStart) {
  ASSERT_EQ(VUNSetMaxFrequency(40), S_OK);  // before the editor: committed by its construction
  ASSERT_TRUE(Open());
  ASSERT_TRUE(Find<VUNDlgEditor>("MaxFreq")->UserType("90"));
  ASSERT_TRUE(Find<VUNDlgCombo>("ClusterLODModeOverride_cmb")->UserSelect(4));
  // Reverts the store and not just the page: both settings are read back from it with no refresh
  // in between. The LOD mode, never set before the editor opened, returns to 0.
  Editor()->RollbackEditorValues(nullptr);
  EXPECT_EQ(VUNGetMaxFrequency(), 40);
  EXPECT_EQ(VUNGetClusterLODMode(), 0);

  // Entered again because the rollback discarded the first entries; without this the commit would
  // save 40 and 0.
  ASSERT_TRUE(Find<VUNDlgEditor>("MaxFreq")->UserType("90"));
  ASSERT_TRUE(Find<VUNDlgCombo>("ClusterLODModeOverride_cmb")->UserSelect(4));
  Editor()->CommitEditorValues(nullptr);
  // The files are read directly, since the getters would return the new values even if nothing had
  // been saved.
  const auto user = Session().TemporaryFolder() / "user";
  std::ifstream vr(user / "VirtualReality.toml"), cluster(user / "VisualizationCluster.toml");
  const std::string vrText((std::istreambuf_iterator<char>(vr)), {});
  const std::string clusterText((std::istreambuf_iterator<char>(cluster)), {});
  EXPECT_NE(vrText.find("MaxFrequency = 90"), std::string::npos) << vrText;
  EXPECT_NE(clusterText.find("LODMode = 4"), std::string::npos) << clusterText;
}

// Pixel culling and Tracker have administrator values and return to 2 and 1. The frequency has
// none, so it returns to 0 instead of keeping the user's 90.
TEST_F(VRPageTest, ResetGivesTheAdministratorValuesAndTheRefreshShowsThem) {
  std::ofstream(Session().TemporaryFolder() / "admin" / "VisualizationCluster.toml") << "PixelCulling = 2\n";
  std::ofstream(Session().TemporaryFolder() / "admin" / "VirtualReality.toml") << "Tracker = 1\n";
  ASSERT_TRUE(Open());
  ASSERT_TRUE(Find<VUNDlgCombo>("ClusterPixelCullingOverride_cmb")->UserSelect(3));
  ASSERT_TRUE(Find<VUNDlgCheckButton>("TrackerBtn")->UserSetState(VUNDlgUnchecked));
  ASSERT_TRUE(Find<VUNDlgEditor>("MaxFreq")->UserType("90"));
  Editor()->ResetEditorToAdminValues();
  // The reset changes the stored values; this refresh brings the widgets into line with them.
  Editor()->RefreshEditorFrame(nullptr);
  EXPECT_EQ(VUNGetClusterPixelCulling(), 2);
  EXPECT_EQ(Find<VUNDlgCombo>("ClusterPixelCullingOverride_cmb")->GetSelect(), 2);
  EXPECT_EQ(VUNGetAutoDaemon("Tracker"), 1);
  EXPECT_EQ(Find<VUNDlgCheckButton>("TrackerBtn")->GetState(), VUNDlgChecked);
  EXPECT_EQ(Find<VUNDlgEditor>("MaxFreq")->GetText(), "0");
}

// Cancel after a Reset gives every repository of the page its values back, the VR commands'
// too: a later OK keeps the user's own command setting in its file.
TEST_F(VRPageTest, CancelAfterAResetKeepsTheUsersOwnVRCommands) {
  const auto file = Session().TemporaryFolder() / "user" / "VRCommands.toml";
  // Written before Open() so that the editor starts with the user's value as the state to roll
  // back to. The page has no widget for Foo, so only the repository and its file can show whether
  // it survived.
  std::ofstream(file) << "Foo = 5\n";
  ASSERT_TRUE(Open());
  Editor()->ResetEditorToAdminValues();
  Editor()->RefreshEditorFrame(nullptr);
  Editor()->RollbackEditorValues(nullptr);
  double foo = 0;
  VUNSettingRepository* commands = VUNSettingRepository::GetRepository("VRCommands");
  ASSERT_NE(commands, nullptr);
  EXPECT_EQ(commands->ReadSetting("Foo", &foo, 1), S_OK);
  EXPECT_EQ(foo, 5);
  // The commit is the real test: had the rollback left out this repository, saving now would drop
  // Foo from the user's file.
  Editor()->CommitEditorValues(nullptr);
  std::ifstream in(file);
  const std::string text((std::istreambuf_iterator<char>(in)), {});
  EXPECT_NE(text.find("Foo = 5"), std::string::npos) << text;
}

TEST_F(VRPageTest, TitleAndRecordFollowTheHost) {
  ASSERT_TRUE(Open());
  VUNRef<VUNBaseUnknown> object;
  // Goes through the base interface because the fixture holds the editor only as VUNIUserSettings;
  // the cast then reaches the implementing class.
  ASSERT_EQ(Editor()->QueryInterface(IID_VUNBaseUnknown, object.out()), S_OK);
  auto* editor = dynamic_cast<VUNEditor*>(object.get());
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(editor->GetEditorTitle(), "VR");
  EXPECT_STREQ(VUNVRSettings::MetaObject()->GetBase()->GetName(), "VUNEditor");
  EXPECT_STREQ(Page()->GetResourceFilename(0), "VUNVRSettingsDialog");
  // Index 0 is the page's own resource file and index 1 continues with the base frame's first. The
  // qualified call skips the page's override to get that name.
  EXPECT_STREQ(Page()->GetResourceFilename(1), Page()->VUNDlgFrame::GetResourceFilename(0));
}

TEST_F(VRPageTest, RefreshWithoutPageDoesNothing) {
  // Created directly instead of through Open(), which would build the page. The refresh is tried
  // before any frame exists and again after creation with a null parent; the test passes if both
  // calls return.
  VUNRef<VUNIUserSettings> editor = VUNNewOptionsEditor("VUNVRSettings");
  ASSERT_TRUE(editor);
  editor->RefreshEditorFrame(nullptr);
  editor->CreateEditorFrame(nullptr);
  editor->RefreshEditorFrame(nullptr);
}
}  // namespace
