// End-to-end runs of the vunhost program, each in settings directories of its own.
#include <charconv>
#include <filesystem>
#include <string>

#include "VUNHostRunTest.h"
#include "VUNSession.h"
#include "VUNSettingRepository.h"
#include "VUNStandardRepositories.h"

namespace {
namespace fs = std::filesystem;

using HostRun = VUNHostRun;
using HostTest = VUNHostRunTest;

// An empty argument string is a valid call: the program prints a session summary and exits with 0,
// while an option it does not know exits with 2. The summary has to name this test's own settings
// folder, which shows that the run does not read the settings of whoever starts the tests.
TEST_F(HostTest, HelpVersionAndTheDefaultSession) {
  HostRun help = Host("--help");
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("usage: vunhost"), std::string::npos);
  EXPECT_NE(help.out.find("vunhost settings set"), std::string::npos);

  HostRun version = Host("--version");
  EXPECT_EQ(version.status, 0);
  // Searching backwards from position 0 can match only at the very start, so this is a "starts
  // with" check: a version line with anything before the program name gives npos instead of 0.
  EXPECT_EQ(version.out.rfind("vunhost ", 0), 0u);

  HostRun summary = Host("");
  EXPECT_EQ(summary.status, 0) << summary.err;
  EXPECT_NE(summary.out.find("settings: " + user_.string()), std::string::npos);
  EXPECT_NE(summary.out.find("windows: 2"), std::string::npos);
  EXPECT_EQ(Lines(summary.out, "(3D with navigation), background"), 1);
  EXPECT_EQ(Lines(summary.out, "(2D with navigation), background"), 1);

  HostRun bad = Host("--frobnicate");
  EXPECT_EQ(bad.status, 2);
}

TEST_F(HostTest, EachCommandPrintsItsOwnPartOfTheUsage) {
  struct Case {
    const char* arguments;
    // Each row must fill all three slots. The loop below passes every element to find(), and a
    // slot left out would be a null pointer there.
    const char* has[3];
    // Text that belongs to another command's usage. Finding it means that the help of one command
    // has leaked into that of another, which the positive matches alone would not show.
    const char* hasNot;
  } cases[] = {
      {"--help", {"usage: vunhost", "vunhost options [--page TITLE]", "VUNUserSettingPath"}, "Positionals:"},
      {"settings --help", {"usage: vunhost settings", "unlock", "--save"}, "--press"},
      {"settings set --help", {"usage: vunhost settings set", "NAME=VALUE", "--save"}, "--press"},
      {"settings set --help", {"--dry-run", "NAME[N]=VALUE", "on/off"}, "--press"},
      {"settings import --help",
       {"usage: vunhost settings import", "--dry-run", "nothing was imported"},
       "NAME=VALUE"},
      {"options --help", {"usage: vunhost options", "--press", "radio buttons"}, "NAME=VALUE"},
  };
  for (const Case& c : cases) {
    HostRun r = Host(c.arguments);
    EXPECT_EQ(r.status, 0) << c.arguments << "\n" << r.err;
    for (const char* part : c.has)
      EXPECT_NE(r.out.find(part), std::string::npos) << c.arguments << "\n" << r.out;
    EXPECT_EQ(r.out.find(c.hasNot), std::string::npos) << c.arguments << "\n" << r.out;
    // Help that was asked for goes to standard output and leaves standard error empty, unlike the
    // usage errors in the next test.
    EXPECT_EQ(r.err, "") << c.arguments;
  }
}

// The hint names the deepest command that was recognised: "settings frob" points to 'vunhost
// settings --help', while "settings get" without a name points to 'vunhost settings get --help'.
TEST_F(HostTest, AnErrorOfTheCommandLineIsOneLineWithAHint) {
  struct Case {
    const char* arguments;
    const char* line;
  } cases[] = {
      {"--frob", "vunhost: unknown option --frob. Run 'vunhost --help' for usage."},
      {"frob", "vunhost: unknown command frob. Run 'vunhost --help' for usage."},
      {"settings", "vunhost settings: missing settings command. Run 'vunhost settings --help' for usage."},
      {"settings frob",
       "vunhost settings: unknown settings command frob. Run 'vunhost settings --help' for usage."},
      {"settings get",
       "vunhost settings get: NAME is required. Run 'vunhost settings get --help' for usage."},
      {"settings list HaloMode",
       "vunhost settings list: unexpected argument HaloMode. Run 'vunhost settings list --help' for usage."},
      {"settings set HaloMode",
       "vunhost settings set: expected NAME=VALUE, got HaloMode. Run 'vunhost settings set "
       "--help' for usage."},
      {"settings get HaloMode --controller cad",
       "vunhost settings get: --controller: needs visualization, vrml or pmb, got cad. Run 'vunhost settings "
       "get "
       "--help' for usage."},
      {"options --frob", "vunhost options: unknown option --frob. Run 'vunhost options --help' for usage."},
  };
  for (const Case& c : cases) {
    HostRun r = Host(c.arguments);
    EXPECT_EQ(r.status, 2) << c.arguments;
    // The whole of standard error is compared, not searched, so a second line, a missing newline
    // or a changed prefix fails the row.
    EXPECT_EQ(r.err, std::string(c.line) + "\n") << c.arguments;
    EXPECT_EQ(r.out, "") << c.arguments;
  }
}

// The variables are given to the run through the second argument of Host. The command itself is
// valid in each row, so a failure can come only from the environment.
TEST_F(HostTest, AMalformedProcessorCountOrRecordModeIsRefusedByName) {
  struct Case {
    const char* environment;
    const char* line;  // empty: accepted
  } cases[] = {
      {"VUNProcessorsNumber=abc",
       "vunhost: VUNProcessorsNumber=abc is not a number of processors from 1 to 4096."},
      {"VUNProcessorsNumber=0",
       "vunhost: VUNProcessorsNumber=0 is not a number of processors from 1 to 4096."},
      {"VUNRecordMode=3", "vunhost: VUNRecordMode=3 is not a record mode (0, 1 or 2)."},
      {"VUNProcessorsNumber=1 VUNRecordMode=2", ""},
  };
  for (const Case& c : cases) {
    HostRun r = Host("settings get HaloMode", c.environment);
    // Copied into a string so that the empty text of the accepted row can be tested with empty();
    // the same emptiness then selects the expected status, 0 or 2.
    const std::string line = c.line;
    EXPECT_EQ(r.status, line.empty() ? 0 : 2) << c.environment;
    if (!line.empty()) {
      EXPECT_EQ(r.err, line + " Run 'vunhost --help' for usage.\n") << c.environment;
      EXPECT_EQ(r.out, "") << c.environment;
    }
  }
}

TEST_F(HostTest, ASavedBackgroundReachesEveryWindowAndTheNextProcess) {
  HostRun set = Host("settings set BackgroundRGB=10,20,30 --save");
  ASSERT_EQ(set.status, 0) << set.err;
  EXPECT_EQ(Lines(set.out, "window 1: background 0.039 0.078 0.118"), 1) << set.out;
  EXPECT_EQ(Lines(set.out, "window 2: background 0.039 0.078 0.118"), 1) << set.out;
  EXPECT_TRUE(fs::exists(user_ / "Visualization.toml"));

  // A separate process: it can know 10,20,30 only from the file that the first run saved.
  HostRun get = Host("settings get BackgroundRGB");
  EXPECT_EQ(get.status, 0) << get.err;
  EXPECT_EQ(get.out, "BackgroundRGB=10,20,30\n");
}

TEST_F(HostTest, BadInputIsRefusedAndNothingIsWritten) {
  struct Case {
    const char* arguments;
    // Status 2 stands for input that cannot be understood, such as an unknown name or two colour
    // parts where three are needed. Status 1 stands for a well-formed request that is refused,
    // such as a colour part of 300 or a lock asked for by an ordinary user.
    int status;
    const char* message;
  } cases[] = {
      {"settings set NoSuchThing=1 --save", 2, "unknown attribute NoSuchThing"},
      {"settings set HaloMode=maybe --save", 2, "bad value for HaloMode"},
      {"settings set BackgroundRGB=1,2 --save", 2, "three"},
      {"settings set StaticLOD=1e999 --save", 2, "bad value for StaticLOD"},
      {"settings set HaloMode=1 BackgroundRGB=x --save", 2, "bad value for BackgroundRGB"},
      {"settings set BackgroundRGB=300,0,0 --save", 1, "BackgroundRGB: 300 is outside 0..255"},
      {"settings lock HaloMode --save", 1, "HaloMode: locks change only in an administrator session"},
      {"settings get Nope", 2, "unknown attribute Nope"},
      {"settings frob", 2, "unknown settings command"},
  };
  for (const Case& c : cases) {
    HostRun r = Host(c.arguments);
    EXPECT_EQ(r.status, c.status) << c.arguments << "\n" << r.err;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << c.arguments << "\n" << r.err;
    // The rows share one user folder, so a file written by any of them would also fail the rows
    // after it. The row with HaloMode=1 before a bad colour shows that a good assignment is not
    // saved on its own.
    EXPECT_FALSE(fs::exists(user_ / "Visualization.toml")) << c.arguments;
  }
  // After all the refused runs both attributes still have their default values.
  EXPECT_EQ(Host("settings get HaloMode BackgroundRGB").out, "HaloMode=false\nBackgroundRGB=51,51,102\n");
}

// The range the store's schema gives an attribute of the visualization settings, as the
// messages show it ("0..40").
std::string SchemaRange(const std::string& name) {
  // The limits are read from the schema at run time, so a changed range needs no change in the
  // expected messages.
  VUNSession session;
  // Without a format argument to_chars writes the shortest text that reads back as the same
  // number, so 40.0 becomes "40" and not "40.000000". It adds no terminating null, hence the
  // string is built from the start and end pointers. 32 characters are enough for any double in
  // this form.
  auto shortest = [](double v) {
    char text[32];
    return std::string(text, std::to_chars(text, text + sizeof text, v).ptr);
  };
  for (const VUNSettingSchemaEntry& e : session.Store().Get(VUNRepVisualization, false)->Schema().entries)
    if (e.name == name) return shortest(e.min) + ".." + shortest(e.max);
  // No message of the program matches this text, so an attribute missing from the schema shows up
  // as a failed comparison that names it.
  return "(no schema row " + name + ")";
}

TEST_F(HostTest, ARefusedWriteSaysWhyInWords) {
  struct Case {
    const char* assignment;
    // The refused number is expected as it was typed: 1e9 stays "1e9", where to_chars would give
    // "1e+09". Only the limits go through SchemaRange.
    std::string message;
  } cases[] = {
      {"StaticLOD=1e9", "StaticLOD: 1e9 is outside " + SchemaRange("StaticLOD") + ""},
      {"StaticLOD=-0.5", "StaticLOD: -0.5 is outside " + SchemaRange("StaticLOD") + ""},
      {"NbIsopars=5000", "NbIsopars: 5000 is outside " + SchemaRange("NbIsopars") + ""},
      {"BackgroundRGB=10,300,0", "BackgroundRGB: 300 is outside 0..255"},
  };
  for (const Case& c : cases) {
    // A valid HaloMode precedes the refused assignment in each run, so the missing file below also
    // proves that one refusal holds back the whole command.
    HostRun r = Host(std::string("settings set HaloMode=true ") + c.assignment + " --save");
    EXPECT_EQ(r.status, 1) << c.assignment;
    EXPECT_EQ(r.err, "vunhost settings set: " + c.message + "\n") << c.assignment;
    EXPECT_FALSE(fs::exists(user_ / "Visualization.toml")) << c.assignment;
  }
}

// The administrator first saves the value and then locks it, in two processes. The runs after that
// leave out VUNAdminMode and so act as an ordinary user.
TEST_F(HostTest, AnAdministratorLocksAndUsersAreRefused) {
  HostRun lock = Host("settings set StaticLOD=0.25 --save", "VUNAdminMode=1");
  ASSERT_EQ(lock.status, 0) << lock.err;
  lock = Host("settings lock StaticLOD --save", "VUNAdminMode=1");
  ASSERT_EQ(lock.status, 0) << lock.err;

  HostRun put = Host("settings set StaticLOD=0.9 --save");
  EXPECT_EQ(put.status, 1);
  // The refusal must be in words, without a hexadecimal error code.
  EXPECT_EQ(put.err.find("0x"), std::string::npos) << put.err;
  EXPECT_EQ(put.err, "vunhost settings set: StaticLOD: locked by the administrator\n");
  // The user still sees the administrator's 0.25, not the refused 0.9.
  EXPECT_EQ(Host("settings get StaticLOD").out, "StaticLOD=0.25\n");

  HostRun list = Host("settings list --controller visualization");
  EXPECT_EQ(list.status, 0);
  EXPECT_EQ(Lines(list.out, "StaticLOD real 0.25"), 1) << list.out;
  // A count of one shows that the lock applies to StaticLOD alone and has not spread to other
  // attributes of the controller.
  EXPECT_EQ(Lines(list.out, "Locked"), 1) << list.out;
}

TEST_F(HostTest, ListCoversEveryController) {
  struct Case {
    const char* controller;
    const char* attribute;
  } cases[] = {{"visualization", "HaloMode boolean false"},
               {"vrml", "ExportVersion integer 2"},
               {"pmb", "AdhesionMode boolean"}};
  // Each controller is checked through one attribute of its own, found once in its list. For pmb
  // the value is left out of the match, so only the name and type are fixed.
  for (const Case& c : cases) {
    HostRun r = Host(std::string("settings list --controller ") + c.controller);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(Lines(r.out, c.attribute), 1) << c.controller << "\n" << r.out;
  }
  HostRun trace = Host("--trace settings get HaloMode");
  EXPECT_EQ(Lines(trace.out, "method 275"), 2) << trace.out;
}
}  // namespace
