// End-to-end runs of `vunhost options --find`: one line per tab or widget that matches, a path
// that --do takes, the exit statuses, the smaller layouts of look level 1, and nothing written.
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "VUNHostRunTest.h"

namespace {

using HostRun = VUNHostRun;

using HostOptionsFindTest = VUNHostRunTest;

TEST_F(HostOptionsFindTest, PrintsTabPathTextAndSettingOfEachMatch) {
  // The shell quotes make both words one argument. They match StaticLOD although their order and
  // case differ.
  const HostRun run = Host("options --find 'lod STATIC'");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  // The three matches share the tab and the frame path, and differ only in the widget's name, text
  // and setting.
  const std::string page = "Performance\tVUNPerfoToolsEditor/PerfoLOD/LODFrame/OptionsFrame/";
  EXPECT_EQ(run.out, page + "StaticLabel\t\"While still:\"\tStaticLOD\n" + page +
                         "StaticSlider\t-\tStaticLOD\n" + page + "StaticLock\t-\tStaticLOD\n");

  // A tab whose title matches has a line of its own; a lock over several settings names them all.
  const HostRun tabs = Host("options --find linetype");
  ASSERT_EQ(tabs.status, 0) << tabs.err;
  EXPECT_EQ(Lines(tabs.out, "Linetype\t-\t\"Linetype\"\t-"), 1) << tabs.out;
  const HostRun gravity = Host("options --find 'gravity along'");
  ASSERT_EQ(gravity.status, 0) << gravity.err;
  // Asserted first because the next check takes the first line and its last field.
  ASSERT_EQ(Fields(gravity.out).size(), 1u) << gravity.out;
  EXPECT_EQ(Fields(gravity.out)[0].back(), "Gravity,GravityAxis");
  EXPECT_FALSE(std::filesystem::exists(user_ / "Visualization.toml")) << "a search writes nothing";
}

TEST_F(HostOptionsFindTest, ThePathOfAMatchIsAKeyForDo) {
  const HostRun found = Host("options --find staticslider");
  ASSERT_EQ(found.status, 0) << found.err;
  const auto lines = Fields(found.out);
  // The second run needs exactly one match, since it uses the title and path of the first line as
  // they stand.
  ASSERT_EQ(lines.size(), 1u) << found.out;
  ASSERT_EQ(lines[0].size(), 4u) << found.out;
  // Field 0 is the page title and field 1 the widget path. The path goes to --do unchanged, which
  // proves that the search prints keys the dialog accepts.
  const HostRun played = Host("options --page " + lines[0][0] + " --do " + lines[0][1] + "=7 --press ok");
  ASSERT_EQ(played.status, 0) << played.err;
  EXPECT_EQ(Host("settings get StaticLOD").out, "StaticLOD=7\n");
}

TEST_F(HostOptionsFindTest, ChangedListsTheWidgetsWhoseSettingsDifferFromTheirDefaults) {
  HostRun none = Host("options --find changed:");
  EXPECT_EQ(none.status, 1);
  EXPECT_EQ(none.out, "");
  EXPECT_EQ(none.err, "vunhost options: no setting differs from its default\n");

  ASSERT_EQ(Host("settings set StaticLOD=7").status, 0);
  ASSERT_EQ(Host("settings set --repository VirtualReality CompassWithVR=" +
                 std::string(Host("settings get --repository VirtualReality CompassWithVR").out ==
                                     "CompassWithVR=true\n"
                                 ? "false"
                                 : "true"))
                .status,
            0);
  const HostRun run = Host("options --find changed:");
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string page = "Performance\tVUNPerfoToolsEditor/PerfoLOD/LODFrame/OptionsFrame/";
  EXPECT_EQ(run.out,
            page + "StaticLabel\t\"While still:\"\tStaticLOD\n" + page + "StaticSlider\t-\tStaticLOD\n" +
                page + "StaticLock\t-\tStaticLOD\n" +
                "VR\tVRSettings/VROptionsFrame/OptionsFrame/VROptionsLock\t-\tCompassWithVR\n"
                "VR\tVRSettings/VROptionsFrame/OptionsFrame/VRGlider\t\"Move the compass with the VR "
                "devices\"\tCompassWithVR\n");

  // With --page and with words, the changed widgets among those.
  const HostRun vr = Host("options --find changed: --page VR");
  ASSERT_EQ(vr.status, 0) << vr.err;
  EXPECT_EQ(Fields(vr.out).size(), 2u) << vr.out;
  const HostRun slider = Host("options --find 'slider CHANGED:'");
  ASSERT_EQ(slider.status, 0) << slider.err;
  EXPECT_EQ(slider.out, page + "StaticSlider\t-\tStaticLOD\n");
  const HostRun nav = Host("options --find changed: --page Navigation");
  EXPECT_EQ(nav.status, 1);
  EXPECT_EQ(nav.err, "vunhost options: no setting differs from its default on the page \"Navigation\"\n");
  EXPECT_EQ(Host("options --find 'changed: occlusion'").err,
            "vunhost options: nothing matches \"changed: occlusion\"\n");
}

TEST_F(HostOptionsFindTest, ExitStatusesAndTheLookLevel) {
  // The statuses separate three outcomes: 0 for at least one match, 1 for a valid search that
  // finds nothing, and 2 for arguments that are refused. Occlusion is found in the full dialog but
  // not on the Performance page at look level 1.
  struct Case {
    const char* name;
    const char* arguments;
    int status;
    const char* err;  // a part of standard error
  };
  const Case cases[] = {
      {"matches", "--find occlusion", 0, ""},
      {"not on the smaller Performance page", "--find occlusion --look 1 --page Performance", 1,
       "nothing matches \"occlusion\" on the page \"Performance\""},
      {"nowhere", "--find zzzz", 1, "nothing matches \"zzzz\"\n"},
      {"halo is on both layouts", "--find halo --look 1", 0, ""},
      {"an unknown page", "--find gravity --page Nope", 2, "no page titled \"Nope\""},
      {"an empty text", "--find ''", 2, "--find needs a text"},
      {"blanks only", "--find '  '", 2, "--find needs a text"},
      {"input is not a search", "--find halo --page Performance --do Halo=on", 2, "excludes"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const HostRun run = Host(std::string("options ") + c.arguments);
    EXPECT_EQ(run.status, c.status) << run.out << run.err;
    EXPECT_NE(run.err.find(c.err), std::string::npos) << run.err;
    // A search that fails or is refused keeps standard output empty, so a caller reading the
    // result lines never takes a message for a match.
    if (c.status != 0) {
      EXPECT_EQ(run.out, "");
    }
  }
}

}  // namespace
