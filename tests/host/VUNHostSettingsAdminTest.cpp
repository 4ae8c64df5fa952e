// End-to-end runs of the administration verbs of vunhost settings: the repositories without
// a controller, per-setting reset, and export and import of settings documents.
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "VUNHostRunTest.h"

namespace {
namespace fs = std::filesystem;

// Fixture whose tests run vunhost once per command and check status, output and stored files. A
// test whose command must be refused takes a UserFiles snapshot first and compares it afterwards,
// or expects it empty when nothing was set up. Documents made by Write go to root_, outside that
// snapshot.
class HostSettingsAdminTest : public VUNHostRunTest {
 protected:
  // Every file of the user folder with its bytes: what "nothing is written" compares.
  std::map<std::string, std::string> UserFiles() {
    // A map is ordered by file name, so two snapshots compare equal whatever order the directory
    // iterator gives, which is unspecified.
    std::map<std::string, std::string> files;
    // Only .toml files directly in the folder count; the iterator does not descend, and a file
    // with another extension goes unnoticed. The iterator throws if user_ does not exist.
    for (const auto& entry : fs::directory_iterator(user_))
      if (entry.path().extension() == ".toml") files[entry.path().filename().string()] = Slurp(entry.path());
    return files;
  }
  fs::path Write(const std::string& name, const std::string& text) {
    const fs::path p = root_ / name;
    // The temporary stream closes at the end of this statement, so the whole text is on disk
    // before the path is returned and a vunhost process reads it. Binary mode keeps the bytes as
    // given.
    std::ofstream(p, std::ios::binary) << text;
    return p;
  }
  // An administrator's value and lock for a setting of a repository.
  void AdminLock(const std::string& repository, const std::string& assignment) {
    // set takes the whole assignment but lock only the name: "StaticLOD=7.5" gives StaticLOD.
    const std::string name = assignment.substr(0, assignment.find('='));
    // An empty repository leaves the option out, so both commands take the default route.
    const std::string where = repository.empty() ? "" : " --repository " + repository;
    // A failed ASSERT returns from this helper only, and the calling test goes on. GoogleTest
    // allows ASSERT in void functions only, so the helper cannot return a value.
    ASSERT_EQ(Host("settings set" + where + " " + assignment + " --save", "VUNAdminMode=1").status, 0);
    ASSERT_EQ(Host("settings lock" + where + " " + name + " --save", "VUNAdminMode=1").status, 0);
  }
};

TEST_F(HostSettingsAdminTest, EveryRepositoryIsListedWithItsControllerAndFile) {
  const VUNHostRun r = Host("settings repositories");
  ASSERT_EQ(r.status, 0) << r.err;
  // The path is given without its extension, so the expected text is only the beginning of the
  // file name in the output.
  for (const char* name : {"Linetype", "Thickness", "VirtualReality", "VisualizationCluster", "VRCommands",
                           "FrameGeneral", "NamedViews"})
    EXPECT_EQ(Lines(r.out, {(std::string(name) + ": ").c_str(), (user_ / name).c_str()}), 1) << name << r.out;
  // The count is fixed here: a setting added to or taken from the Visualization repository changes
  // the 78.
  EXPECT_EQ(Lines(r.out, {"Visualization: 78 settings", "through the visualization controller"}), 1) << r.out;
  EXPECT_EQ(Lines(r.out, {"Linetype: ", "open"}), 1) << r.out;
}

// The names of the settings a list prints, in its order.
std::vector<std::string> ListedNames(const std::string& out) {
  std::vector<std::string> names;
  std::istringstream lines(out);
  // The name ends at the first space: "HaloMode boolean true ..." gives HaloMode. A line without a
  // space is kept whole, because find then returns npos, and empty output gives an empty list.
  for (std::string line; std::getline(lines, line);) names.push_back(line.substr(0, line.find(' ')));
  return names;
}

TEST_F(HostSettingsAdminTest, ListChangedShowsExactlyTheSettingsThatDifferFromTheirDefaults) {
  // Nothing has been written yet, so the list must be empty; this is the baseline for the steps
  // below, whose order matters.
  VUNHostRun list = Host("settings list --changed");
  ASSERT_EQ(list.status, 0) << list.err;
  EXPECT_EQ(list.out, "");
  // get prints NAME=VALUE and a newline. Cutting the last character turns that into an assignment
  // for set, so the default of DynamicLOD need not be written down in this test.
  const VUNHostRun dynamic = Host("settings get DynamicLOD");
  ASSERT_EQ(dynamic.status, 0) << dynamic.err;
  ASSERT_EQ(Host("settings set StaticLOD=3", "VUNAdminMode=1").status, 0);  // an administrator's value
  // HaloMode off the built-in default, StaticLOD on it but off the administrator's, DynamicLOD
  // written with its default, and a setting of a repository without a controller.
  ASSERT_EQ(Host("settings set HaloMode=true StaticLOD=0.5 " + dynamic.out.substr(0, dynamic.out.size() - 1))
                .status,
            0);
  // This change must stay out of the list printed without a repository option, and show up only
  // when NamedViews is named.
  ASSERT_EQ(Host("settings set --repository NamedViews X_FirstAxis=0.5").status, 0);

  list = Host("settings list --changed");
  ASSERT_EQ(list.status, 0) << list.err;
  // DynamicLOD is missing although it was written, because its value equals its default. The names
  // come in the order of the list, not of the command, which named HaloMode first.
  EXPECT_EQ(ListedNames(list.out), (std::vector<std::string>{"StaticLOD", "HaloMode"})) << list.out;
  EXPECT_EQ(Lines(list.out, "HaloMode boolean true \"Set by the user\" \"Unlocked\""), 1) << list.out;
  // The repository's own route tells the same; each repository lists its own.
  EXPECT_EQ(Host("settings list --changed --repository Visualization").out, list.out);
  EXPECT_EQ(ListedNames(Host("settings list --changed --repository NamedViews").out),
            std::vector<std::string>{"X_FirstAxis"});
  EXPECT_EQ(Host("settings list --changed --repository Thickness").out, "");

  // A value given back its default is no longer listed.
  ASSERT_EQ(Host("settings set HaloMode=false StaticLOD=3").status, 0);
  // StaticLOD=3 counts as unchanged because the administrator's 3 is its default here, not the
  // built-in 0.5. X_FirstAxis is still changed, but belongs to another repository.
  EXPECT_EQ(Host("settings list --changed").out, "");
}

TEST_F(HostSettingsAdminTest, ARepositoryWithoutAControllerIsReadWrittenAndSaved) {
  // -1 is the lower end of the range -1..1 of these settings, so this also checks that the bound
  // itself is accepted.
  VUNHostRun set = Host("settings set --repository NamedViews X_FirstAxis=0.5 Y_FirstAxis=-1 --save");
  ASSERT_EQ(set.status, 0) << set.err;
  // get answers in the order asked, one line for each name. Z_FirstAxis was not set and shows its
  // default 0.
  EXPECT_EQ(Host("settings get --repository NamedViews X_FirstAxis Y_FirstAxis Z_FirstAxis").out,
            "X_FirstAxis=0.5\nY_FirstAxis=-1\nZ_FirstAxis=0\n");
  EXPECT_EQ(Lines(Host("settings list --repository NamedViews").out,
                  "X_FirstAxis real 0.5 \"Set by the user\" \"Unlocked\""),
            1);

  // An open repository takes new settings, typed by their values.
  set = Host("settings set --repository Linetype Widths=1,2,3 Scaled=true Factor=1.5 --save");
  ASSERT_EQ(set.status, 0) << set.err;
  const VUNHostRun list = Host("settings list --repository Linetype");
  // Three whole numbers make an integer list, and its length stands in the brackets; true makes a
  // boolean and 1.5 a real.
  EXPECT_EQ(Lines(list.out, "Widths integer[3] 1,2,3 "), 1) << list.out;
  EXPECT_EQ(Lines(list.out, "Scaled boolean true "), 1) << list.out;
  EXPECT_EQ(Lines(list.out, "Factor real 1.5 "), 1) << list.out;
  // Then they keep their type; the number of values of an open setting may change.
  EXPECT_EQ(Host("settings set --repository Linetype Widths=4,5").status, 0);
  // Widths became an integer setting with its first value, so 1.5 is a bad value now, although it
  // would have made a real of a new setting.
  EXPECT_EQ(Host("settings set --repository Linetype Widths=1.5").status, 2);
  EXPECT_EQ(Host("settings set --repository Linetype Factor=true").status, 2);

  // A repository with a controller goes through it, exactly as --controller does.
  ASSERT_EQ(Host("settings set --repository Visualization HaloMode=true --save").status, 0);
  // Written through --repository and read through --controller: both options must reach the same
  // stored value.
  EXPECT_EQ(Host("settings get --controller visualization HaloMode").out, "HaloMode=true\n");
}

TEST_F(HostSettingsAdminTest, BadInputToARepositoryIsRefusedAsForTheControllers) {
  // Status 2 stands for a command that does not fit: an unknown name, a value of the wrong type or
  // options that exclude each other. Status 1 stands for a well-formed request that is refused,
  // for a range or a lock.
  struct Case {
    const char* arguments;
    int status;
    // The complete error output, compared exactly, so a message reworded in vunhost must be
    // changed here as well.
    const char* message;
  } cases[] = {
      {"settings set --repository NamedViews Nope=1 --save", 2,
       "vunhost settings set: unknown setting Nope of the NamedViews repository. Run 'vunhost settings list "
       "--repository NamedViews' for its settings.\n"},
      {"settings set --repository NamedViews X_FirstAxis=abc --save", 2,
       "vunhost settings set: bad value for X_FirstAxis (real): expected a real number\n"},
      {"settings set --repository NamedViews X_FirstAxis=0.5 Y_FirstAxis=2 --save", 1,
       "vunhost settings set: Y_FirstAxis: 2 is outside -1..1\n"},
      {"settings set --repository FrameGeneral SystemFonts=2 --save", 1,
       "vunhost settings set: SystemFonts: 2 is outside 0..1\n"},
      {"settings set --repository Linetype Widths=1,x --save", 2,
       "vunhost settings set: bad value for Widths: expected booleans (true/false, on/off or yes/no), "
       "integers or real numbers, "
       "separated by commas\n"},
      {"settings get --repository Nowhere X", 2,
       "vunhost settings get: unknown repository Nowhere. Run 'vunhost settings repositories' for the "
       "repositories.\n"},
      {"settings get --repository NamedViews --controller vrml X_FirstAxis", 2,
       "vunhost settings get: --controller and --repository exclude each other. Run 'vunhost settings get "
       "--help' for usage.\n"},
      {"settings lock --repository NamedViews X_FirstAxis --save", 1,
       "vunhost settings lock: X_FirstAxis: locks change only in an administrator session "
       "(VUNAdminMode=1)\n"},
      {"settings reset --repository NamedViews Nope", 2,
       "vunhost settings reset: unknown setting Nope of the NamedViews repository. Run 'vunhost settings "
       "list "
       "--repository NamedViews' for its settings.\n"},
      {"settings reset Nope", 2,
       "vunhost settings reset: unknown attribute Nope. Run 'vunhost settings list' for the attributes.\n"},
      {"settings export --repository Nowhere", 2,
       "vunhost settings export: unknown repository Nowhere. Run 'vunhost settings repositories' for the "
       "repositories.\n"},
  };
  // In the case with X_FirstAxis=0.5 and Y_FirstAxis=2 the first value is good, yet the folder
  // must stay empty: one bad assignment stops the whole command. The cases share one user folder,
  // so a file left by one would fail those after it too.
  for (const Case& c : cases) {
    const VUNHostRun r = Host(c.arguments);
    EXPECT_EQ(r.status, c.status) << c.arguments;
    EXPECT_EQ(r.err, c.message) << c.arguments;
    EXPECT_TRUE(UserFiles().empty()) << c.arguments;
  }
}

TEST_F(HostSettingsAdminTest, ResetGivesTheAdministratorValueThroughTheController) {
  // The administrator's value must differ from the built-in 0.5; otherwise the reset below could
  // not show which of the two it returns to.
  ASSERT_EQ(Host("settings set StaticLOD=7.5 --save", "VUNAdminMode=1").status, 0);
  ASSERT_EQ(Host("settings set StaticLOD=2.5 HaloMode=true --save").status, 0);
  const VUNHostRun reset = Host("--trace settings reset StaticLOD --save");
  ASSERT_EQ(reset.status, 0) << reset.err;
  EXPECT_EQ(Lines(reset.out, "StaticLOD=7.5"), 1) << reset.out;
  // ResetToAdminValuesByName of the visualization interface: after its 314 attribute operations.
  EXPECT_EQ(Lines(reset.out, "method 318"), 2) << reset.out;
  // HaloMode was changed together with StaticLOD but not named in the reset, so it must keep the
  // user's value.
  EXPECT_EQ(Host("settings get StaticLOD HaloMode").out, "StaticLOD=7.5\nHaloMode=true\n");

  // The same check on the route without a controller: two values are saved, one is reset and the
  // other must survive.
  ASSERT_EQ(Host("settings set --repository NamedViews X_FirstAxis=0.5 Z_FirstAxis=0.25 --save").status, 0);
  ASSERT_EQ(Host("settings reset --repository NamedViews X_FirstAxis --save").out, "X_FirstAxis=1\n");
  EXPECT_EQ(Host("settings get --repository NamedViews X_FirstAxis Z_FirstAxis").out,
            "X_FirstAxis=1\nZ_FirstAxis=0.25\n");
  // Reset takes the entry out of the user's file instead of writing the value 1 there.
  EXPECT_EQ(Slurp(user_ / "NamedViews.toml").find("X_FirstAxis"), std::string::npos);
}

// One administrator folder is named by the same level in every route: the settings list, the
// list through the repository and the lock's tooltip of the options window.
TEST_F(HostSettingsAdminTest, EveryRouteNamesTheAdministratorsLevelInTheSameWords) {
  // Value and lock both come from the administrator, so the two quoted texts of the list line must
  // name the same level.
  AdminLock("", "StaticLOD=7.5");
  // Level 1 is the system folder where something stands at its name, else the first folder.
  const std::string level = fs::exists("/etc/vun") ? "administration level 2" : "administration level 1";
  // On a machine without /etc/vun these become "Set at administration level 1" and "Locked at
  // administration level 1". The expected texts follow the machine the test runs on.
  const std::string set = "Set at " + level, locked = "Locked at " + level;
  for (const char* arguments : {"settings list", "settings list --repository Visualization"}) {
    const VUNHostRun list = Host(arguments);
    ASSERT_EQ(list.status, 0) << list.err;
    EXPECT_EQ(Lines(list.out, "StaticLOD real 7.5 \"" + set + "\" \"" + locked + "\""), 1)
        << arguments << "\n"
        << list.out;
  }
  // The options window is printed as text here, so its tooltip can be compared with the words of
  // the list.
  const VUNHostRun text = Host("options --text --page Performance");
  ASSERT_EQ(text.status, 0) << text.err;
  // The lock says its state once, then where the value comes from.
  EXPECT_EQ(Lines(text.out, {"VUNDlgLock \"StaticLock\"", ("help=\"Locked\\n" + set + "\"").c_str()}), 1)
      << text.out;
  // Where /etc/vun exists, one line of the page names level 2; elsewhere none may.
  EXPECT_EQ(Lines(text.out, "administration level 2"), fs::exists("/etc/vun") ? 1 : 0) << text.out;
}

TEST_F(HostSettingsAdminTest, ALockedSettingRefusesSetResetAndImportAndNothingChanges) {
  // One lock on each route: StaticLOD behind the controller and Z_FirstAxis in the store.
  AdminLock("", "StaticLOD=7.5");
  AdminLock("NamedViews", "Z_FirstAxis=0.25");
  // These two unlocked values give a partly done command something to spoil. The resets below name
  // HaloMode and X_FirstAxis before the locked setting, so working name by name would already have
  // lost them.
  ASSERT_EQ(Host("settings set HaloMode=true --save").status, 0);
  ASSERT_EQ(Host("settings set --repository NamedViews X_FirstAxis=0.5 --save").status, 0);
  // Taken after the setup, so the comparison covers only what the refused commands do.
  const auto before = UserFiles();

  struct Case {
    std::string arguments;
    std::string message;
  } cases[] = {
      {"settings set --repository NamedViews Z_FirstAxis=0.5 --save",
       "vunhost settings set: Z_FirstAxis: locked by the administrator\n"},
      {"settings reset HaloMode StaticLOD --save",
       "vunhost settings reset: StaticLOD: locked by the administrator; nothing is reset\n"},
      {"settings reset --repository NamedViews X_FirstAxis Z_FirstAxis --save",
       "vunhost settings reset: Z_FirstAxis: locked by the administrator; nothing is reset\n"},
      {"settings import '" +
           Write("locked.toml", "[Visualization]\nHaloMode = false\nStaticLOD = 2.0\n").string() + "' --save",
       (root_ / "locked.toml").string() + ":3: Visualization.StaticLOD: locked by the administrator\n" +
           "vunhost settings import: " + (root_ / "locked.toml").string() +
           ": 1 problem; nothing is imported\n"},
  };
  for (const Case& c : cases) {
    const VUNHostRun r = Host(c.arguments);
    EXPECT_EQ(r.status, 1) << c.arguments;
    EXPECT_EQ(r.err, c.message) << c.arguments;
    EXPECT_EQ(UserFiles(), before) << c.arguments;
  }
  // Read back through vunhost as well: the user's HaloMode and the administrator's StaticLOD are
  // both still in force.
  EXPECT_EQ(Host("settings get HaloMode StaticLOD").out, "HaloMode=true\nStaticLOD=7.5\n");
  // The value the lock holds is no change: importing it is fine.
  EXPECT_EQ(Host("settings import '" + Write("same.toml", "[Visualization]\nStaticLOD = 7.5\n").string() +
                 "' --save")
                .status,
            0);
}

// An import that would give an open repository more settings than it holds is refused as a
// whole, with the reason, and nothing is written (it used to write 4096 of 4097 and exit 0).
TEST_F(HostSettingsAdminTest, AnImportPastAnOpenRepositorysLimitIsRefusedWhole) {
  // Gives Linetype a file of its own, so the snapshot is not empty and an overwritten file would
  // show.
  ASSERT_EQ(Host("settings set --repository Linetype Factor=1.5 --save").status, 0);
  const auto before = UserFiles();
  // StaticLOD is a good value for another repository. It must not be written either, since the
  // refusal covers the whole document and not just the Linetype table.
  std::string text = "[Visualization]\nStaticLOD = 2.5\n[Linetype]\n";
  // k runs from 0 to 4096, which makes 4097 new names, one above the limit of 4096 even without
  // the Factor already stored.
  for (int k = 0; k < 4097; ++k) text += "Added" + std::to_string(k) + " = 1\n";
  const fs::path file = Write("many.toml", text);
  const VUNHostRun r = Host("settings import '" + file.string() + "' --save");
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.out, "");
  EXPECT_NE(r.err.find("the repository would hold more than 4096 settings"), std::string::npos) << r.err;
  // Going past the limit counts as a single problem, not as one for each surplus line.
  EXPECT_NE(r.err.find("1 problem; nothing is imported"), std::string::npos) << r.err;
  EXPECT_EQ(UserFiles(), before);
}

TEST_F(HostSettingsAdminTest, ExportThenImportRoundTrips) {
  // The four commands cover both routes: Visualization and VrmlFormat through their controllers,
  // NamedViews and Linetype through the store. The values include a real, a boolean, a colour and
  // an integer list.
  ASSERT_EQ(Host("settings set StaticLOD=2.5 HaloMode=true BackgroundRGB=10,20,30 --save").status, 0);
  ASSERT_EQ(Host("settings set --controller vrml ExportVersion=1 --save").status, 0);
  ASSERT_EQ(Host("settings set --repository NamedViews X_FirstAxis=0.125 --save").status, 0);
  ASSERT_EQ(Host("settings set --repository Linetype Widths=1,2,3 Factor=1.5 Scaled=true --save").status, 0);

  // The document goes to root_ because export refuses a file inside a settings folder.
  const VUNHostRun exported = Host("settings export '" + (root_ / "seat.toml").string() + "'");
  ASSERT_EQ(exported.status, 0) << exported.err;
  const std::string document = Slurp(root_ / "seat.toml");
  EXPECT_EQ(Host("settings export").out, document);  // standard output without FILE
  for (const char* line : {"[Visualization]", "StaticLOD = 2.5", "BackgroundRGB = [10, 20, 30]",
                           "[VrmlFormat]", "ExportVersion = 1", "[NamedViews]", "X_FirstAxis = 0.125",
                           "[Linetype]", "Widths = [1, 2, 3]", "Scaled = true"})
    EXPECT_EQ(Lines(document, line), 1) << line << "\n" << document;
  // DynamicLOD was never set by the user, so an export without --all must not mention it.
  EXPECT_EQ(Lines(document, "DynamicLOD"), 0) << "an administrator value is left out\n" << document;

  // Another seat: nothing of its own, then the document.
  const auto saved = UserFiles();
  // Loops over the snapshot, not the folder, so removing files does not disturb the iteration.
  for (const auto& [name, bytes] : saved) fs::remove(user_ / name);
  const VUNHostRun check = Host("settings import '" + (root_ / "seat.toml").string() + "' --dry-run");
  ASSERT_EQ(check.status, 0) << check.err;
  EXPECT_EQ(Lines(check.out, "Visualization: StaticLOD = 2.5"), 1) << check.out;
  EXPECT_TRUE(UserFiles().empty()) << "a dry run only checks";
  const VUNHostRun imported = Host("settings import '" + (root_ / "seat.toml").string() + "'");
  ASSERT_EQ(imported.status, 0) << imported.err;
  // The dry run must print exactly the lines of the real import, plus its closing sentence. The
  // comparison appends that sentence to the real output.
  EXPECT_EQ(imported.out + "dry run: nothing was imported\n", check.out);
  // Exporting from the second seat gives the same bytes, which proves the round trip for every
  // value in the document at once.
  EXPECT_EQ(Host("settings export").out, document);
  EXPECT_EQ(Host("settings get BackgroundRGB").out, "BackgroundRGB=10,20,30\n");
  EXPECT_EQ(Host("settings get --repository Linetype Widths").out, "Widths=1,2,3\n");

  // --all writes the values equal to the administrator's too; --repository picks the tables.
  const std::string all = Host("settings export --all --repository NamedViews --repository FrameGeneral").out;
  // One table header for each repository named. The count also relies on no value of these two
  // repositories being an array, since that would bring another bracket.
  EXPECT_EQ(Lines(all, "["), 2) << all;
  // A real keeps a decimal point in the document even when it is whole, while the integer
  // SystemFonts is written as plain 1.
  EXPECT_EQ(Lines(all, "Y_SecondAxis = 1.0"), 1) << all;
  EXPECT_EQ(Lines(all, "SystemFonts = 1"), 1) << all;
}

TEST_F(HostSettingsAdminTest, ADocumentWithOneBadLineWritesNothing) {
  // Both values differ from those in the documents below, 3.5 and -0.5, so an import that wrote
  // even one good line would change the snapshot.
  ASSERT_EQ(Host("settings set StaticLOD=2.5 --save").status, 0);
  ASSERT_EQ(Host("settings set --repository NamedViews X_FirstAxis=0.5 --save").status, 0);
  const auto before = UserFiles();
  struct Case {
    const char* name;
    const char* bad;  // line 3 of the document
    const char* problem;
  } cases[] = {
      {"OutOfRange", "DynamicLOD = 1e9",
       "Visualization.DynamicLOD: 1000000000 is outside the allowed range 0 to 40"},
      {"WrongType", "HaloMode = 1", "Visualization.HaloMode: expected true or false, found an integer"},
      {"UnknownSetting", "NoSuchThing = 1", "Visualization.NoSuchThing: not a setting of the Visualization"},
      {"ColourOfTwo", "BackgroundRGB = [1, 2]", "Visualization.BackgroundRGB: expected an array of 3 values"},
      {"Repeated", "StaticLOD = 2.0", "Visualization.StaticLOD: already set on line 2"},
      {"NotToml", "DynamicLOD = = 2", "not valid TOML"},
      {"AString", "DynamicLOD = \"2\"", "expected a number, found a text"},
      {"UnknownRepository", "[Nowhere]", "unknown repository [Nowhere]"},
      {"DottedTable", "[Visualization.Colors]", "not a repository table"},
      {"Locks", "[locks]", "locks are not imported"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path file =
        Write(std::string(c.name) + ".toml", std::string("[Visualization]\nStaticLOD = 3.5\n") + c.bad +
                                                 "\n\n[NamedViews]\nX_FirstAxis = -0.5\n");
    const VUNHostRun r = Host("settings import '" + file.string() + "' --save");
    // A problem in a document gives status 2, even a value outside its range, for which settings
    // set gives 1. A locked setting in an import gives 1.
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(Lines(r.err, {(file.string() + ":3: ").c_str(), c.problem}), 1) << r.err;
    EXPECT_EQ(Lines(r.err, "nothing is imported"), 1) << r.err;
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(UserFiles(), before);
  }
  // A statement outside every table, and every problem of a document at once.
  const fs::path many = Write("many.toml", "StaticLOD = 3.5\n[Visualization]\nHaloMode = 2\n[Nowhere]\n");
  const VUNHostRun r = Host("settings import '" + many.string() + "' --save");
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(Lines(r.err, {(many.string() + ":1: StaticLOD: outside a repository table").c_str()}), 1)
      << r.err;
  EXPECT_EQ(Lines(r.err, (many.string() + ":3: ").c_str()), 1) << r.err;
  EXPECT_EQ(Lines(r.err, (many.string() + ":4: ").c_str()), 1) << r.err;
  EXPECT_EQ(UserFiles(), before);
}

TEST_F(HostSettingsAdminTest, ImportAndExportFilesAreCheckedBeforeUse) {
  // 300 * 1024 is 307200 bytes of '#', which TOML reads as one long comment, so the size is the
  // only reason to refuse it.
  std::ofstream(root_ / "big.toml") << std::string(300 * 1024, '#');
  std::ofstream(admin_ / "NamedViews.toml") << "X_FirstAxis = 0.5\n";
  fs::create_symlink(admin_ / "NamedViews.toml", root_ / "link.toml");  // where it leads counts
  // The /dev/zero case never reaches an end of file, so it has to be refused for its kind before
  // its content is read.
  struct Case {
    std::string arguments;
    int status;
    const char* message;
  } cases[] = {
      {"settings import '" + (root_ / "missing.toml").string() + "'", 2, "cannot be read: no such file"},
      {"settings import '" + (root_ / "big.toml").string() + "'", 2, "cannot be read: is too large"},
      {"settings import /dev/zero", 2, "cannot be read: is not a regular file"},
      // The store's own folder: the document would be read as a damaged settings file.
      {"settings export '" + (user_ / "Visualization.toml").string() + "'", 2, "is in a settings folder"},
      {"settings export '" + (root_ / "link.toml").string() + "'", 2, "is in a settings folder"},
  };
  for (const Case& c : cases) {
    const VUNHostRun r = Host(c.arguments);
    EXPECT_EQ(r.status, c.status) << c.arguments;
    // Only a part of the message is compared, because the full text also depends on paths that
    // change with the test folder.
    EXPECT_NE(r.err.find(c.message), std::string::npos) << c.arguments << "\n" << r.err;
  }
  // Covers the refused export to user_ / "Visualization.toml" too: it must not leave even an empty
  // file behind.
  EXPECT_TRUE(UserFiles().empty());
}

// Help is an answer and not an error, so each call must end with status 0 and print on standard
// output. Only one telling word is looked for, which leaves the rest of the help free to change.
TEST_F(HostSettingsAdminTest, EachNewVerbHasItsHelp) {
  struct Case {
    const char* arguments;
    const char* has;
  } cases[] = {
      {"settings --help", "repositories"},
      {"settings --help", "export"},
      {"settings reset --help", "--repository"},
      {"settings export --help", "--all"},
      {"settings import --help", "FILE:LINE"},
      {"settings set --help", "open repository"},
      {"--help", "vunhost settings import FILE [--save]"},
  };
  for (const Case& c : cases) {
    const VUNHostRun r = Host(c.arguments);
    EXPECT_EQ(r.status, 0) << c.arguments;
    EXPECT_NE(r.out.find(c.has), std::string::npos) << c.arguments << "\n" << r.out;
  }
}
}  // namespace
