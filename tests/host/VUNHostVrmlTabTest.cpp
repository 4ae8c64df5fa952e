// The VRML tab through vunhost: a change and OK reach the user's VRML settings file, Cancel
// leaves it as it was, and bad input stops the run with exit status 2 before anything is
// committed.
#include <string>

#include "VUNHostRunTest.h"

namespace {
class HostVrmlTabTest : public VUNHostRunTest {
 protected:
  std::filesystem::path File() const { return user_ / "VrmlFormat.toml"; }
};

TEST_F(HostVrmlTabTest, ChangesAndOkReachTheSettingsFile) {
  const VUNHostRun run = Host(
      "options --page VRML --do Vrml1Version=on --do CreaseAngleSpinner=2.5 --do ImportUnit=2 --press ok");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(Lines(run.out, "options dialog closed (OK)"), 1) << run.out;
  const std::string text = Slurp(File());
  for (const char* line : {"ExportVersion = 1", "ImportCreaseAngle = 2.5", "ImportUnit = 2"})
    EXPECT_EQ(Lines(text, line), 1) << line << " in " << text;

  // The next session shows them, with the export options grey.
  const VUNHostRun shown = Host("options --page VRML");
  ASSERT_EQ(shown.status, 0) << shown.err;
  EXPECT_EQ(Lines(shown.out, {"\"Vrml1Version\"", " checked "}), 1) << shown.out;
  EXPECT_EQ(Lines(shown.out, {"\"SaveNormalsButton\"", "insensitive"}), 1) << shown.out;
  EXPECT_EQ(Lines(shown.out, {"\"CreaseAngleSpinner\"", "text=\" 2.50\""}), 1) << shown.out;
  EXPECT_EQ(Lines(shown.out, {"\"ImportUnit\"", "select=2"}), 1) << shown.out;
}

TEST_F(HostVrmlTabTest, CancelLeavesTheSettingsFileAsItWas) {
  std::ofstream(File()) << "ExportVersion = 1\n";
  const std::string before = Slurp(File());
  const VUNHostRun run = Host(
      "options --page VRML --do Vrml2Version=on --do SaveEdgesButton=on --do VrmlBackgroundColor=0,0,128 "
      "--press cancel");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(Lines(run.out, "options dialog closed (Cancel)"), 1) << run.out;
  EXPECT_EQ(Slurp(File()), before);
}

TEST_F(HostVrmlTabTest, BadInputExitsWithTwoAndCommitsNothing) {
  const struct {
    const char* input;
    const char* message;
  } rows[] = {
      {"--do CreaseAngleSpinner=abc", "expected a number"},
      {"--do ImportUnit=3", "a line index from 0 to 2"},
      {"--do VrmlBackgroundColor=256,0,0", "R,G,B with each component from 0 to 255"},
      {"--do SaveTextureFileB1=off", "cannot be switched off"},
      // VRML 1 greys the export options.
      {"--do Vrml1Version=on --do SaveEdgesButton=on", "SaveEdgesButton is insensitive"},
      {"--do NoSuchWidget=on", "unknown key NoSuchWidget"},
  };
  for (const auto& row : rows) {
    // A valid change comes first: it is rolled back with the rest.
    const VUNHostRun run =
        Host(std::string("options --page VRML --do CreaseAngleSpinner=4 ") + row.input + " --press ok");
    EXPECT_EQ(run.status, 2) << row.input;
    EXPECT_NE(run.err.find(row.message), std::string::npos) << row.input << ": " << run.err;
    EXPECT_NE(run.err.find("nothing was committed"), std::string::npos) << run.err;
    EXPECT_FALSE(std::filesystem::exists(File())) << row.input;
  }
}
}  // namespace
