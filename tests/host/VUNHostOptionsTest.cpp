// End-to-end runs of `vunhost options`: the printed pages, a user's change committed by OK
// into the settings file and the viewers, Cancel and Reset, and refused input.
#include <filesystem>
#include <regex>
#include <sstream>
#include <string>

#include "VUNHostRunTest.h"

namespace {
namespace fs = std::filesystem;

using HostRun = VUNHostRun;

// Each test hands one command line to Host and judges the run by its exit status, its printed text
// and what is left on disk. A setting can travel the whole way: saved by one run, loaded into the
// page by the next, changed by --do, and committed by --press ok. Lines counts printed lines by
// fragments, so an expected 0 means that nothing of the kind was printed. Several tests check that
// the settings file does not exist, so they must not save anything before that check.
class HostOptionsTest : public VUNHostRunTest {
 protected:
  fs::path SettingsFile() const { return user_ / "Visualization.toml"; }
};

TEST_F(HostOptionsTest, PrintsEachTabWithItsLayoutAndLoadedValues) {
  ASSERT_EQ(Host("settings set StaticLOD=2.5 --save").status, 0);
  // Kept to compare at the end: printing the dialog, in either look, must leave the file byte for
  // byte as it was.
  const std::string stored = Slurp(SettingsFile());

  HostRun full = Host("options");
  EXPECT_EQ(Host("options --text").out, full.out) << "without a display the dialog prints as text";
  ASSERT_EQ(full.status, 0) << full.err;
  EXPECT_EQ(Lines(full.out, {"tab \"Performance\" (VUNPerfoToolsEditor)"}), 1) << full.out;
  EXPECT_EQ(Lines(full.out, {"VUNOcclusionFrame \"PerfoOcclusion\" @0,0", " shown"}), 1) << full.out;
  EXPECT_EQ(Lines(full.out, {"VUNAccuratePickingFrame \"PerfoAccuratePicking\" @11,0"}), 1) << full.out;
  EXPECT_EQ(Lines(full.out, {"\"StaticSlider\"", "value=2.5"}), 1) << full.out;
  // The accuracy previews show their representations.
  EXPECT_EQ(Lines(full.out, {"\"AccuracyViewer\"", "points"}), 2) << full.out;

  // Look 1 hides two frames, which then print "@-" for a position, and the accurate picking frame
  // moves up from @11,0 to @8,0.
  HostRun small = Host("options --page Performance --look 1");
  ASSERT_EQ(small.status, 0) << small.err;
  EXPECT_EQ(Lines(small.out, {"VUNOcclusionFrame \"PerfoOcclusion\" @-", " hidden"}), 1) << small.out;
  EXPECT_EQ(Lines(small.out, {"VUNFPSFrame \"PerfoFPS\" @-", " hidden"}), 1) << small.out;
  EXPECT_EQ(Lines(small.out, {"VUNAccuratePickingFrame \"PerfoAccuratePicking\" @8,0"}), 1) << small.out;
  EXPECT_EQ(Slurp(SettingsFile()), stored);
}

// Every lock's help says its state once; a lock over several settings names each by what the
// page shows for it, never by a stored name such as "BorderEdgesRGB".
TEST_F(HostOptionsTest, EveryLockNamesItsSettingsAsThePageShowsThem) {
  HostRun run = Host("options --text");
  ASSERT_EQ(run.status, 0) << run.err;
  // The delimiter "re" is needed because the pattern itself contains a parenthesis followed by a
  // quote, which would end a plain raw string. An escaped quote inside the help does not end the
  // capture.
  const std::regex help(R"re(VUNDlgLock "[^"]*" .* help="((?:[^"\\]|\\.)*)")re");
  // The captured help keeps its escapes, so a line break is a backslash and an n, matched here as
  // two characters. "\nBorderEdgesRGB: " matches; a label written as separate words does not.
  const std::regex storedName(R"(\\n[A-Z][a-z0-9]+[A-Z][A-Za-z0-9]*: )");
  // The state must open the help, and either stand alone or be followed by a printed line break.
  const std::regex state(R"(^(Locked|Unlocked)(\\n|$))");
  const std::regex repeatedState(R"(\\n(Locked|Unlocked)\b)");
  int locks = 0, several = 0;
  std::istringstream in(run.out);
  for (std::string line; std::getline(in, line);) {
    std::smatch m;
    if (!std::regex_search(line, m, help)) continue;
    ++locks;
    const std::string text = m[1];
    EXPECT_TRUE(std::regex_search(text, state)) << line;
    EXPECT_FALSE(std::regex_search(text, storedName)) << line;
    EXPECT_FALSE(std::regex_search(text, repeatedState)) << line;
    // Adds 1 for a help that has a "name: " part, the only kind in which a stored name could be
    // found.
    several += text.find(": ") != std::string::npos;
  }
  // Without these two counts the test would pass on output in which no lock, or no lock over
  // several settings, was found.
  EXPECT_GT(locks, 0) << run.out;
  EXPECT_GT(several, 0) << run.out;
}

struct CommitCase {
  const char* name;
  const char* actions;
  // Searched as written in the file, with blanks around the equals sign, unlike the KEY=VALUE of
  // the command line.
  const char* fileHas;
  int rebuilds;  // lines of the representations rebuilt
};

TEST_F(HostOptionsTest, AChangeAndOKReachTheSettingsFileAndTheViewers) {
  const CommitCase cases[] = {
      {"quality", "--do StaticSlider=12.5 --do Halo=on", "StaticLOD = 12.5", 0},
      {"accuracy", "--do PerfoAccuracy/AccuracySlider=0.5", "Viz3DProportionnalAccuracy = 0.5", 1},
  };
  for (const CommitCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts without a user file, so a value found afterwards was written by its own
    // run. Removing a file that does not exist is no error, which the first case relies on.
    fs::remove(SettingsFile());
    HostRun ok = Host(std::string("options --page Performance ") + c.actions + " --press ok");
    ASSERT_EQ(ok.status, 0) << ok.err;
    EXPECT_EQ(Lines(ok.out, {"options dialog closed (OK)"}), 1) << ok.out;
    // Expected in both cases, even in "accuracy", which touches neither the quality nor the halo.
    EXPECT_EQ(Lines(ok.out, {"viewer 1 (3D with navigation): static quality"}), 1) << ok.out;
    EXPECT_EQ(Lines(ok.out, {"viewer 1 (3D with navigation): transparency 1"}), 1) << ok.out;
    EXPECT_EQ(Lines(ok.out, {"viewer 2 (2D with navigation): redraw"}), 1) << ok.out;
    EXPECT_EQ(Lines(ok.out, {"viewer 2 (2D with navigation): transparency"}), 0) << ok.out;
    EXPECT_EQ(Lines(ok.out, {"visualization manager: representations rebuilt"}), c.rebuilds) << ok.out;
    // A line for any other viewer would make the left count larger than the sum.
    EXPECT_EQ(Lines(ok.out, {"viewer "}), Lines(ok.out, {"viewer 1 (3D with navigation): "}) +
                                              Lines(ok.out, {"viewer 2 (2D with navigation): "}))
        << "only the session's viewers are listed\n"
        << ok.out;
    EXPECT_NE(Slurp(SettingsFile()).find(c.fileHas), std::string::npos) << Slurp(SettingsFile());
  }
  EXPECT_EQ(Lines(Host("options --page Performance --do StaticSlider=12.5 --do Halo=on --press ok").out,
                  {"viewer 2 (2D with navigation): static quality 12.5 2"}),
            1);
  // A separate run reads the values back, so they must have been stored. It depends on the run
  // just above, because the last case of the loop removed the file and changed only the accuracy.
  EXPECT_EQ(Host("settings get StaticLOD HaloMode").out, "StaticLOD=12.5\nHaloMode=true\n");
}

TEST_F(HostOptionsTest, CancelOrNoPressCommitsNothing) {
  // The accuracy previews redraw with the slider; they are the dialog's, not the user's viewers.
  for (const char* press : {"--press cancel", ""}) {
    SCOPED_TRACE(press);
    // The text ends with a blank, so the press can be appended or left empty. The accuracy slider
    // needs its frame's name, as AccuracySlider alone is ambiguous.
    HostRun none = Host(std::string("options --page Performance --do StaticSlider=20 --do Halo=on "
                                    "--do PerfoAccuracy/AccuracySlider=0.5 ") +
                        press);
    ASSERT_EQ(none.status, 0) << none.err;
    EXPECT_EQ(Lines(none.out, {"viewer ", "): "}), 0) << none.out;
    EXPECT_FALSE(fs::exists(SettingsFile()));
  }
  // Still open without a press: the page shows the change that is then discarded.
  EXPECT_EQ(Lines(Host("options --page Performance --do Halo=on").out, {"\"Halo\"", " checked"}), 1);

  // Now a file exists, and both inputs below differ from it (20 against 2.5, off against true), so
  // a commit of either would change its text.
  ASSERT_EQ(Host("settings set StaticLOD=2.5 HaloMode=true --save").status, 0);
  const std::string before = Slurp(SettingsFile());
  HostRun cancel = Host("options --page Performance --do StaticSlider=20 --do Halo=off --press cancel");
  ASSERT_EQ(cancel.status, 0) << cancel.err;
  EXPECT_EQ(Lines(cancel.out, {"options dialog closed (Cancel)"}), 1) << cancel.out;
  EXPECT_EQ(Slurp(SettingsFile()), before);
}

TEST_F(HostOptionsTest, ResetReloadsThePageWithTheAdministratorValues) {
  // The unnamed stream is closed at the end of this statement, so the file is complete before the
  // host reads it.
  std::ofstream(admin_ / "Visualization.toml") << "StaticLOD = 7.5\n";
  // The slider goes to 20, then the reset brings it to the administrator's 7.5. Without OK nothing
  // is saved.
  HostRun reset = Host("options --page Performance --do StaticSlider=20 --press reset");
  ASSERT_EQ(reset.status, 0) << reset.err;
  EXPECT_EQ(Lines(reset.out, {"\"StaticSlider\"", "value=7.5"}), 1) << reset.out;
  EXPECT_FALSE(fs::exists(SettingsFile()));

  // Presses act in the order given, and reset leaves the dialog open for ok. The viewer must get
  // 7.5, not the 20 entered first.
  HostRun kept = Host("options --page Performance --do StaticSlider=20 --press reset --press ok");
  ASSERT_EQ(kept.status, 0) << kept.err;
  EXPECT_EQ(Lines(kept.out, {"viewer 1 (3D with navigation): static quality 7.5"}), 1) << kept.out;
}

TEST_F(HostOptionsTest, BadInputIsRefusedAndNothingIsCommitted) {
  // Some rows put a valid StaticSlider=20 before the bad input and end with ok, to show that input
  // already accepted is not committed either.
  struct Case {
    const char* arguments;
    const char* message;
  } cases[] = {
      {"--page Performance --do StaticSlider=20 --do Nope=1 --press ok", "unknown key Nope"},
      {"--page Performance --do AccuracySlider=0.5 --press ok", "ambiguous key AccuracySlider"},
      {"--page Performance --do StaticSlider=20 --do Halo=maybe --press ok", "bad value \"maybe\" for Halo"},
      {"--page Performance --do StaticSlider=fast --press ok", "bad value \"fast\" for StaticSlider"},
      {"--page Performance --do PerfoNbIsopars=1e999 --press ok", "bad value"},
      {"--page Performance --do AccuratePickingWindowSizeSpinner=2 --press ok", "is insensitive"},
      {"--page Performance --do StaticLabel=x --press ok", "takes no input"},
      {"--page Performance --do HaloLock=on --press ok", "refused the input"},
      // A user switches a radio button off only by choosing another of its group.
      {"--page Performance --do HighRadioButton=off --press ok",
       "HighRadioButton cannot be switched off: choose LowRadioButton instead"},
      {"--page Performance --do LowRadioButton=off --press ok", "choose HighRadioButton instead"},
      {"--page Performance --do PerfoLOD//StaticSlider=1 --press ok", "malformed key"},
      {"--page Performance --do Halo --press ok", "--do: needs KEY=VALUE, got Halo"},
      {"--page Performance --press ok --press reset", "nothing can be pressed after ok"},
      {"--page Performance --press later", "--press: needs ok, cancel or reset, got later"},
      {"--page Nowhere --press ok", "no page titled \"Nowhere\""},
      {"--do Halo=on --press ok", "--do requires --page"},
      {"--look x", "--look: needs an integer, got x"},
      {"--frob", "unknown option --frob"},
  };
  for (const Case& c : cases) {
    HostRun r = Host(std::string("options ") + c.arguments);
    EXPECT_EQ(r.status, 2) << c.arguments << "\n" << r.err;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << c.arguments << "\n" << r.err;
    EXPECT_EQ(Lines(r.out, {"viewer ", "): "}), 0) << c.arguments << "\n" << r.out;
    // The file is not removed between rows, so a row that wrote it would make the later ones fail
    // here too.
    EXPECT_FALSE(fs::exists(SettingsFile())) << c.arguments;
  }
}
#ifdef VUN_HAVE_QT
TEST_F(HostOptionsTest, PicturesOfEachTabNeedNoDisplay) {
  for (const char* look : {"1", "2"}) {
    // One folder for each look, so that a picture of the first cannot pass for one of the second.
    const fs::path dir = root_ / (std::string("png") + look);
    // The system's font library keeps caches it never frees; that is not ours to report.
    HostRun r = Host("options --png '" + dir.string() + "' --look " + look, "ASAN_OPTIONS=detect_leaks=0");
    EXPECT_EQ(r.status, 0) << r.err;
    // file_size throws when the file is missing, which also fails the test.
    EXPECT_GT(fs::file_size(dir / "Performance.png"), 1000u) << look;
  }
  // A press closes the dialog: there would be nothing left to draw.
  HostRun bad = Host("options --png '" + (root_ / "x").string() + "' --page Performance --press ok");
  EXPECT_EQ(bad.status, 2);
}

TEST_F(HostOptionsTest, PicturesAfterInputShowThePageAndEachPanelItOpened) {
  const fs::path dir = root_ / "panels";
  HostRun r =
      Host("options --png '" + dir.string() +
               "' --page Linetype --do LineViewer=12 --do BiLineViewer=open:2 --do BiDimViewer=click:0,0",
           "ASAN_OPTIONS=detect_leaks=0");
  ASSERT_EQ(r.status, 0) << r.err;
  // One picture for the page and one for each of the two panels; a panel's file name is the page's
  // title, a hyphen and the panel's name.
  EXPECT_NE(r.out.find("3 pictures written"), std::string::npos) << r.out;
  for (const char* name : {"Linetype.png", "Linetype-LinetypeEditor.png", "Linetype-BiDimEditor.png"})
    EXPECT_GT(fs::file_size(dir / name), 1000u) << name;
  // Drawn, then cancelled: nothing is committed.
  EXPECT_FALSE(fs::exists(SettingsFile()));
}
#endif
}  // namespace
