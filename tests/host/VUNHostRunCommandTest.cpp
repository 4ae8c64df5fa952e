// vunhost run: the plug-in's commands by their dictionary names on scenes read from the model
// files shipped in resources/models, what they show and what they write; input that names
// nothing, and files that give no model, stop the run with exit status 2.
#include <fstream>
#include <string>

#include "VUNHostRunTest.h"

namespace {

// File names are appended directly, so the slash at the end is needed. The tests put the whole
// path in single quotes on the command line.
const std::string kModels = std::string(VUN_SOURCE_DIR) + "/resources/models/";

// Good models are read from kModels, while files that hold no model are written into root_ by the
// test that needs them, so nothing is added next to the shipped ones.
class HostRunCommandTest : public VUNHostRunTest {
 protected:
  // Binary mode keeps the bytes as given, and the temporary stream closes at the end of the
  // statement, so the file is complete before a run opens it. An empty text still creates the
  // file, which the empty.stl case needs.
  std::string Write(const std::string& name, const std::string& text) {
    const std::filesystem::path path = root_ / name;
    std::ofstream(path, std::ios::binary) << text;
    return path.string();
  }
};

// The numbers of the box must agree with each other: one triangle in lists and one fan of three
// make the total of 4.
TEST_F(HostRunCommandTest, TheTrianglesCountOfAModelFileIsShownInItsBox) {
  const VUNHostRun run = Host("run VUNCmdTrianglesCount --scene '" + kModels + "pentagon.ply'");
  ASSERT_EQ(run.status, 0) << run.err;
  // rfind with position 0 tries only the start of the output, so the result is 0 exactly when the
  // box is the first thing printed.
  EXPECT_EQ(run.out.rfind("Triangles count of the scene\n----------------------------\n"
                          "Total triangles =        4\n\nTriangles in lists =        1\n",
                          0),
            0u)
      << run.out;
  EXPECT_EQ(Lines(run.out, "Fans =        1"), 1) << run.out;
  EXPECT_EQ(Lines(run.out, "    Largest fan (triangles) =        3"), 1) << run.out;
  EXPECT_EQ(Lines(run.out, "command VUNCmdTrianglesCount ended"), 1) << run.out;
  EXPECT_EQ(Lines(run.out, "changed"), 0) << "counting changes nothing\n" << run.out;
}

// Two files are loaded, but only the part Box of parts.obj may be counted: 12 triangles in 6 fans,
// as for six faces of two triangles each. The title must also say selection instead of scene.
TEST_F(HostRunCommandTest, ASelectedPartIsCountedAlone) {
  const VUNHostRun run = Host("run VUNCmdTrianglesCount --scene '" + kModels + "parts.obj' --scene '" +
                              kModels + "wedge.stl' --select Box");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out.rfind("Triangles count of the selection\n", 0), 0u) << run.out;
  EXPECT_EQ(Lines(run.out, "Total triangles =       12"), 1) << run.out;
  EXPECT_EQ(Lines(run.out, "Fans =        6"), 1) << run.out;
}

// The nine numbers are three vectors in a row, so Turned has the first axis (0, 1, 0) and the
// second (-1, 0, 0). X_FirstAxis therefore goes from 1 to 0 and X_SecondAxis from 0 to -1.
TEST_F(HostRunCommandTest, NamedViewsWriteThePickedAxisSystemAndSaveIt) {
  VUNHostRun run = Host("run VUNCmdDecodeAxisNamedViews --axis Turned=0,1,0,-1,0,0,0,0,1 --pick Turned");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(Lines(run.out, "changed setting NamedViews.X_FirstAxis: 0 (was 1)"), 1) << run.out;
  EXPECT_EQ(Lines(run.out, "changed setting NamedViews.X_SecondAxis: -1 (was 0)"), 1) << run.out;
  EXPECT_EQ(Lines(run.out, "command VUNCmdDecodeAxisNamedViews ended"), 1) << run.out;
  const std::string saved = Slurp(user_ / "NamedViews.toml");
  // The file writes the real number as -1.0 where the run printed -1.
  EXPECT_EQ(Lines(saved, "X_SecondAxis = -1.0"), 1) << saved;

  // The absolute axis system brings back (1, 0, 0) and (0, 1, 0).
  run = Host("run VUNCmdDecodeAxisNamedViews --pick Absolute");
  ASSERT_EQ(run.status, 0) << run.err;
  // "was 0" shows that this second run started from what the first one saved.
  EXPECT_EQ(Lines(run.out, "changed setting NamedViews.X_FirstAxis: 1 (was 0)"), 1) << run.out;
  EXPECT_EQ(Lines(run.out, "changed setting NamedViews.Y_SecondAxis: 1 (was 0)"), 1) << run.out;
}

// Mirror is left-handed, with determinant -1, and the second vector of Rounded has length
// 0.9999999. Neither may be written, yet a refused pick is no input error: the command goes on
// waiting, takes the next pick and is cancelled when the input ends, with exit status 0.
TEST_F(HostRunCommandTest, ARefusedAxisSystemLeavesTheCommandWaiting) {
  const VUNHostRun run = Host(
      "run VUNCmdDecodeAxisNamedViews --axis Mirror=1,0,0,0,1,0,0,0,-1 --axis "
      "Rounded=1,0,0,0,0.9999999,0,0,0,1"
      " --pick Mirror --pick Rounded");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(Lines(run.out, "command VUNCmdDecodeAxisNamedViews still waiting: cancelled"), 1) << run.out;
  EXPECT_EQ(Lines(run.out, "changed"), 0) << run.out;
  EXPECT_FALSE(std::filesystem::exists(user_ / "NamedViews.toml"));
}

TEST_F(HostRunCommandTest, InputThatNamesNothingOrFilesWithoutAModelStopTheRun) {
  const std::string garbage = Write("garbage.obj", "this is no model\n");
  const std::string empty = Write("empty.stl", "");
  // Strings rather than character pointers, since several rows are put together from kModels and
  // the paths written above.
  const struct {
    std::string arguments;
    std::string message;
  } cases[] = {
      {"run VUNCmdNoSuchCommand", "unknown command VUNCmdNoSuchCommand (commands: "},
      {"run VUNCmdTrianglesCount --scene '" + garbage + "'", "cannot read the scene " + garbage + ": "},
      {"run VUNCmdTrianglesCount --scene '" + empty + "'",
       "cannot read the scene " + empty + ": the file is empty"},
      {"run VUNCmdTrianglesCount --scene '" + kModels + "missing.obj'", "missing.obj: no such file"},
      {"run VUNCmdTrianglesCount --scene '" + kModels + "parts.obj' --select Lid",
       "unknown part Lid (parts: Plate, Box, Cap)"},
      {"run VUNCmdDecodeAxisNamedViews --pick Nowhere",
       "unknown axis system Nowhere (axis systems: Absolute)"},
      {"run VUNCmdDecodeAxisNamedViews --axis Short=1,0,0", "expected nine numbers"},
      {"run VUNCmdDecodeAxisNamedViews --axis Absolute=1,0,0,0,1,0,0,0,1", "cannot be given"},
      {"run VUNCmdDecodeAxisNamedViews --press ok", "--press ok: no dialog is open"},
      {"run VUNCmdTrianglesCount --pick Absolute", "VUNCmdTrianglesCount waits for no pick"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments);
    const VUNHostRun run = Host(c.arguments);
    EXPECT_EQ(run.status, 2) << run.out;
    // The prefix and the message must stand on the same line, and exactly one line may hold both.
    EXPECT_EQ(Lines(run.err, {"vunhost run: ", c.message.c_str()}), 1) << run.err;
  }
  // Checked once after the loop: the rows for the named views command must not have saved anything
  // either.
  EXPECT_FALSE(std::filesystem::exists(user_ / "NamedViews.toml"));
}

TEST_F(HostRunCommandTest, TheHelpGivesItsSynopsis) {
  const VUNHostRun run = Host("--help");
  EXPECT_EQ(Lines(run.out, "vunhost run COMMAND [--scene FILE]... [--select PART]..."), 1) << run.out;
  EXPECT_EQ(Lines(run.out, "[--press ok|apply|cancel|close]..."), 1) << run.out;
}

}  // namespace
