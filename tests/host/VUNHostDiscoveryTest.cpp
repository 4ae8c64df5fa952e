// End-to-end runs of what a user reads to find names: the nearest names suggested for a
// misspelt one in every route, the --do keys of each tab with their value forms, the
// commands `vunhost run` takes and the environment variables the help lists.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "VUNHostRunTest.h"

namespace {

using HostRun = VUNHostRun;
using HostDiscoveryTest = VUNHostRunTest;

TEST_F(HostDiscoveryTest, AMisspeltNameGetsTheNearestNames) {
  // Each row is a command line and the complete error text expected for it. The misspellings cover
  // a missing letter (StaticSlidr), swapped letters (StaticLDO) and a wrong case (performance).
  // When several names are near enough, they are joined by "or".
  const struct {
    const char* arguments;
    const char* message;
  } rows[] = {
      {"settings get staticlod",
       "vunhost settings get: unknown attribute staticlod (did you mean StaticLOD?). Run 'vunhost settings "
       "list' "
       "for the attributes.\n"},
      {"settings set StaticLDO=2",
       "vunhost settings set: unknown attribute StaticLDO (did you mean StaticLOD?). Run 'vunhost settings "
       "list' "
       "for the attributes.\n"},
      {"options --page performance",
       "vunhost options: no page titled \"performance\" (did you mean Performance?); nothing was "
       "committed\n"},
      {"options --page Performance --do StaticSlidr=1",
       "vunhost options: unknown key StaticSlidr on this page (did you mean StaticSlider or "
       "StaticCullSlider?); "
       "nothing was committed\n"},
      {"settings list --repository thickness",
       "vunhost settings list: unknown repository thickness (did you mean Thickness?). Run 'vunhost settings "
       "repositories' for the repositories.\n"},
      {"run VUNCmdTrianglesCont",
       "vunhost run: unknown command VUNCmdTrianglesCont (did you mean VUNCmdTrianglesCount?)\n"},
  };
  // A wrong name is a usage error with status 2, and the message is compared whole, final newline
  // included.
  for (const auto& row : rows) {
    const HostRun run = Host(row.arguments);
    EXPECT_EQ(run.status, 2) << row.arguments;
    EXPECT_EQ(run.err, row.message) << row.arguments;
  }
  // A name far from all of them still gets the list to choose from.
  EXPECT_EQ(Lines(Host("options --page Foo").err, "no page titled \"Foo\" (\"Performance\", \""), 1);
  // Unlike an unknown page, an unknown key with nothing near it gets neither a suggestion nor a
  // list.
  EXPECT_EQ(Host("options --page Performance --do Foo=1").err,
            "vunhost options: unknown key Foo on this page; nothing was committed\n");
}

TEST_F(HostDiscoveryTest, KeysListEveryInputOfEachTabWithItsValueForm) {
  const HostRun all = Host("options --keys");
  ASSERT_EQ(all.status, 0) << all.err;
  EXPECT_EQ(all.err, "");
  std::vector<std::string> tabs;
  for (const auto& fields : Fields(all.out)) {
    // A row is the tab, the key and the value form. The count is asserted because fields[2] is
    // read next.
    ASSERT_EQ(fields.size(), 3u) << all.out;
    EXPECT_FALSE(fields[2].empty()) << fields[1];
    // Only neighbouring repeats are merged. A tab whose rows came in two separate groups would
    // appear twice in the list and fail the comparison below, so this checks grouping as well as
    // order.
    if (tabs.empty() || tabs.back() != fields[0]) tabs.push_back(fields[0]);
  }
  EXPECT_EQ(tabs, (std::vector<std::string>{"Performance", "Visualization", "Navigation", "Linetype",
                                            "Thickness", "VR", "VRML"}));
  EXPECT_EQ(Lines(all.out, "Performance\tStaticSlider\ta number from 0 to 40"), 1) << all.out;
  EXPECT_EQ(Lines(all.out, "Performance\tFPSCheckButton\ton|off"), 1) << all.out;
  EXPECT_TRUE(std::filesystem::is_empty(user_)) << "a list writes nothing";

  // One page alone; a key that is not unique comes qualified, and --do takes it as listed.
  const HostRun page = Host("options --keys --page Performance");
  ASSERT_EQ(page.status, 0) << page.err;
  // This loop would also pass on an empty output; the row asserted next rules that out.
  for (const auto& fields : Fields(page.out)) EXPECT_EQ(fields[0], "Performance");
  ASSERT_EQ(Lines(page.out, "Performance\tPerfoAccuracy/AccuracySlider\ta number from"), 1) << page.out;
  // Plays another key with the same PerfoAccuracy/ qualifier, to show that --do understands the
  // qualified form.
  const HostRun played = Host("options --page Performance --do PerfoAccuracy/FixRadioButton=on --press ok");
  EXPECT_EQ(played.status, 0) << played.err;

  // Listing the keys and searching with --find exclude each other, which counts as a usage error.
  const HostRun both = Host("options --keys --find lod");
  EXPECT_EQ(both.status, 2);
}

TEST_F(HostDiscoveryTest, RunListsTheCommandsItTakes) {
  const HostRun list = Host("run --list");
  ASSERT_EQ(list.status, 0) << list.err;
  EXPECT_EQ(Lines(list.out, "VUNCmdTrianglesCount"), 1) << list.out;
  EXPECT_EQ(Lines(list.out, "VUNCmdDecodeAxisNamedViews"), 1) << list.out;
  // A single field per line means the bare command name, with no description after a tab.
  for (const auto& fields : Fields(list.out)) EXPECT_EQ(fields.size(), 1u) << list.out;
  EXPECT_EQ(Host("run VUNCmdGauge --list").status, 2) << "--list takes no COMMAND";
  EXPECT_EQ(Host("run").err, "vunhost run: COMMAND is required. Run 'vunhost run --help' for usage.\n");
}

TEST_F(HostDiscoveryTest, TheHelpListsEveryEnvironmentVariableTheProgramReads) {
  const HostRun help = Host("--help");
  ASSERT_EQ(help.status, 0);
  // The names each entry of the environment section begins with: "  NAME[=V][, NAME...]  text".
  std::vector<std::string> listed;
  // Adding 1 skips the newline before the heading, so the scan starts at the "environment:" line
  // itself.
  std::istringstream in(help.out.substr(help.out.find("\nenvironment:\n") + 1));
  for (std::string line; std::getline(in, line);) {
    // An entry is indented by exactly two spaces. Headings have less and the continuation lines of
    // a text have more, so both are skipped.
    if (line.rfind("  ", 0) != 0 || line[2] == ' ') continue;
    // The names end at the next double space. The search starts at 2 to pass over the indentation,
    // and the single space after a comma does not end them.
    std::string names = line.substr(2, line.find("  ", 2) - 2);
    // For "A=V, B" the first pass cuts "A=V" at 3, keeps A and moves to 5; the second finds no
    // comma, takes B up to the size 6, moves to 8 and ends the loop.
    for (std::size_t at = 0; at < names.size();) {
      const std::size_t end = std::min(names.find(", ", at), names.size());
      const std::string name = names.substr(at, end - at);
      listed.push_back(name.substr(0, name.find('=')));
      at = end + 2;
    }
  }
  // The check goes one way: each of these names must be in the help, while further names listed
  // there do not fail the test.
  for (const char* name : {"VUNUserSettingPath",
                           "VUNAdminSettingPath",
                           "VUNAdminMode",
                           "VUNPluginPath",
                           "VUNPresentationPath",
                           "VUNProcessorsNumber",
                           "VUNRecordMode",
                           "VUNRecordReplay",
                           "VUNRecordCapture",
                           "VUNSceneReadSeconds",
                           "VUNModelReadMemory",
                           "VUNFontPath",
                           "VUNResourcePath",
                           "VUNImagePath",
                           "VUN_Vis_Dev_R201",
                           "VUNVisDev201",
                           "VUN_ALLOWED_ACCURACY_MICRON_ONLYFOR_QMW_LMT",
                           "VUN_QT_VERBOSE",
                           "DISPLAY",
                           "WAYLAND_DISPLAY",
                           "QT_QPA_PLATFORM",
                           "XDG_CONFIG_HOME",
                           "HOME"})
    EXPECT_NE(std::find(listed.begin(), listed.end(), name), listed.end()) << name << "\n" << help.out;
}
// Runs the completion in a real bash. Complete writes a script that sets the variables bash would
// set when Tab is pressed and calls the completion function; Bash runs that script against the
// test's own settings folders and collects its output.
class HostCompletionTest : public VUNHostRunTest {
 protected:
  // What the completion offers for the words of a command line, the last one being completed
  // (bash's COMP_WORDS), after the script vunhost printed was sourced: one word per line (an
  // empty line for nothing).
  std::string Complete(const std::string& words) {
    const std::filesystem::path script = root_ / "complete.sh";
    {
      // The inner block closes the stream, so the script is completely written before bash reads
      // it.
      std::ofstream out(script);
      // The words are pasted in as shell source, so spaces separate them and '' stands for an
      // empty last word. For "settings re" COMP_WORDS has three entries, counting the program, and
      // COMP_CWORD becomes 2. With an empty COMPREPLY, printf still prints one newline, which is
      // why a row offering nothing expects "\n".
      out << "source <(\"$VUNHOST\" --completion bash) || exit 9\n"
             "COMP_WORDS=(\"$VUNHOST\" "
          << words
          << ")\n"
             "COMP_CWORD=$((${#COMP_WORDS[@]} - 1))\n"
             "_vunhost\n"
             "printf '%s\\n' \"${COMPREPLY[@]}\"\n";
    }
    const HostRun run = Bash(script);
    EXPECT_EQ(run.status, 0) << words << "\n" << run.err;
    return run.out;
  }
  HostRun Bash(const std::filesystem::path& script) {
    const std::filesystem::path out = root_ / "out.txt", err = root_ / "err.txt";
    // The display variables are removed so that the run does not depend on the desktop it is
    // started from. The paths are in single quotes, so a space in a folder name does not split
    // them.
    const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY VUNHOST='" VUN_BINARY_DIR
                                "/vunhost' "
                                "VUNUserSettingPath='" +
                                user_.string() + "' VUNAdminSettingPath='" + admin_.string() + "' bash '" +
                                script.string() + "' >'" + out.string() + "' 2>'" + err.string() + "'";
    const int raw = std::system(command.c_str());
    // std::system returns a wait status, not the exit code. A shell that did not exit normally
    // gives -1, which matches no status these tests expect. The output goes through files because
    // std::system hands back only the status.
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, Slurp(out), Slurp(err)};
  }
};

TEST_F(HostCompletionTest, TheScriptRegistersItselfForVunhost) {
  const std::filesystem::path script = root_ / "registered.sh";
  // The temporary stream is destroyed at the end of this statement, which closes the file before
  // Bash runs it. The && makes complete -p print the registration only if sourcing succeeded.
  std::ofstream(script) << "source <(\"$VUNHOST\" --completion bash) && complete -p vunhost\n";
  const HostRun run = Bash(script);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "complete -F _vunhost vunhost\n");
  EXPECT_EQ(Host("--completion zsh").status, 2) << "only bash has a script";
}

TEST_F(HostCompletionTest, CompletesCommandsOptionsSettingNamesAndDoKeys) {
  // Each row holds the words typed and everything that must be offered, in order, so an extra or
  // misplaced word fails too. Setting names get a trailing = after "settings set" but not after
  // "settings get", and earlier words narrow the choice: with --repository Thickness, P offers
  // only Pixel=.
  const struct {
    const char* words;
    const char* offered;
  } rows[] = {
      {"se", "settings\n"},
      {"settings re", "repositories\nreset\n"},
      {"--tr", "--trace\n"},
      {"options --pr", "--press\n"},
      {"options --press ''", "ok\ncancel\nreset\n"},
      {"settings get StaticL", "StaticLOD\n"},
      {"settings set Dynamic", "DynamicLOD=\nDynamicCull=\n"},
      {"settings set StaticLOD = ''", "\n"},  // bash splits NAME=VALUE: the value is free text
      {"settings set --repository Thick", "Thickness\n"},
      {"settings set --repository Thickness P", "Pixel=\n"},
      {"settings get --controller v", "visualization\nvrml\n"},
      {"options --page Perf", "Performance\n"},
      {"options --page Performance --do StaticS", "StaticSlider=\n"},
      {"options --page Performance --do PerfoAccuracy/AccuracySl", "PerfoAccuracy/AccuracySlider=\n"},
      {"options --text --page Navigation --do GravityC", "GravityCheckButton=\n"},
      {"run VUNCmdGau", "VUNCmdGauge\n"},
      {"--completion ''", "bash\n"},
  };
  for (const auto& row : rows) EXPECT_EQ(Complete(row.words), row.offered) << row.words;
}

}  // namespace
