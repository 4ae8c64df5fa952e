// vunhost run: the plug-in's commands by their dictionary names on scenes read from the model
// files shipped in resources/models, what they show and what they write; input that names
// nothing, and files that give no model, stop the run with exit status 2.
#include <cstdio>
#include <fstream>
#include <sstream>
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

// The faces of a file's "f" lines as triangles (a polygon of n corners is n - 2 of them),
// counted apart from the reader.
int ObjTriangles(const std::string& path) {
  std::ifstream in(path);
  int triangles = 0;
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("f ", 0) != 0) continue;
    std::istringstream corners(line.substr(2));
    int n = 0;
    for (std::string corner; corners >> corner;) ++n;
    triangles += n - 2;
  }
  return triangles;
}

std::string TotalLine(int triangles) {
  char line[64];
  std::snprintf(line, sizeof line, "Total triangles = %8d", triangles);
  return line;
}

// The totals are the model's triangles: the strips the reader builds hold no triangle of
// their own (the turns of a strip), and strips are still used.
TEST_F(HostRunCommandTest, TheTotalIsTheModelsTriangles) {
  std::string boxes;
  for (int b = 0; b < 1000; ++b) {
    const int x = 3 * b;
    boxes += "o Box" + std::to_string(b) + "\n";
    for (int k = 0; k < 8; ++k)
      boxes += "v " + std::to_string(x + (k & 1)) + " " + std::to_string((k >> 1) & 1) + " " +
               std::to_string((k >> 2) & 1) + "\n";
    const int v = 8 * b;
    const int faces[12][3] = {{1, 3, 4}, {1, 4, 2}, {5, 6, 8}, {5, 8, 7}, {1, 2, 6}, {1, 6, 5},
                              {3, 7, 8}, {3, 8, 4}, {1, 5, 7}, {1, 7, 3}, {2, 4, 8}, {2, 8, 6}};
    for (const auto& f : faces)
      boxes += "f " + std::to_string(v + f[0]) + " " + std::to_string(v + f[1]) + " " +
               std::to_string(v + f[2]) + "\n";
  }
  std::string grid = "o Grid\n";
  const int n = 40;
  for (int y = 0; y <= n; ++y)
    for (int x = 0; x <= n; ++x) grid += "v " + std::to_string(x) + " " + std::to_string(y) + " 0\n";
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      const int a = y * (n + 1) + x + 1, b = a + 1, c = a + n + 1, d = c + 1;
      grid += "f " + std::to_string(a) + " " + std::to_string(b) + " " + std::to_string(d) + "\n";
      grid += "f " + std::to_string(a) + " " + std::to_string(d) + " " + std::to_string(c) + "\n";
    }
  const std::string files[] = {Write("boxes.obj", boxes), Write("grid.obj", grid), kModels + "parts.obj"};
  for (const std::string& file : files) {
    SCOPED_TRACE(file);
    const VUNHostRun run = Host("run VUNCmdTrianglesCount --scene '" + file + "'");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(Lines(run.out, TotalLine(ObjTriangles(file))), 1) << run.out;
    EXPECT_EQ(Lines(run.out, "Strips =        0"), 0) << "strips are kept\n" << run.out;
  }
  // The four models shipped, read together.
  const VUNHostRun run =
      Host("run VUNCmdTrianglesCount --scene '" + kModels + "parts.obj' --scene '" + kModels +
           "wedge.stl' --scene '" + kModels + "pentagon.ply' --scene '" + kModels + "assembly.gltf'");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(Lines(run.out, TotalLine(ObjTriangles(kModels + "parts.obj") + 4 + 4 + 2)), 1) << run.out;
}

// A part given twice is selected once; an object's whole name is its part's name; an object
// without a face (points) is no part.
TEST_F(HostRunCommandTest, PartsAreSelectedOnceUnderTheirWholeNames) {
  VUNHostRun run =
      Host("run VUNCmdTrianglesCount --scene '" + kModels + "parts.obj' --select Box --select Box");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(Lines(run.out, "Total triangles =       12"), 1) << run.out;

  const std::string file = Write("named.obj",
                                 "o Lone Point\nv 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n"
                                 "o Dots\nv 5 5 5\nv 6 6 6\np 4\np 5\n"
                                 "o Two  Words here \nv 0 0 1\nf 1 2 6\n");
  run = Host("run VUNCmdTrianglesCount --scene '" + file + "' --select Nothing");
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(Lines(run.err, "unknown part Nothing (parts: Lone Point, Two  Words here)"), 1) << run.err;
  run = Host("run VUNCmdTrianglesCount --scene '" + file + "' --select 'Lone Point'");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(Lines(run.out, "Total triangles =        1"), 1) << run.out;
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

TEST_F(HostRunCommandTest, ARefusedAxisSystemLeavesTheCommandWaiting) {
  const VUNHostRun run = Host(
      "run VUNCmdDecodeAxisNamedViews --axis Mirror=1,0,0,0,1,0,0,0,-1 --axis "
      "Rounded=1,0,0,0,0.9999999,0,0,0,1"
      " --pick Mirror --pick Rounded");
  // Each refusal is said with its reason, and the run fails.
  EXPECT_EQ(run.status, 2) << run.err;
  EXPECT_EQ(Lines(run.out, "pick Mirror: refused by VUNCmdDecodeAxisNamedViews"), 1) << run.out;
  EXPECT_EQ(Lines(run.out, "pick Rounded: refused by VUNCmdDecodeAxisNamedViews"), 1) << run.out;
  EXPECT_EQ(
      Lines(run.err, {"--pick Mirror: refused by VUNCmdDecodeAxisNamedViews: ", "is -1, not exactly 1"}), 1)
      << run.err;
  EXPECT_EQ(Lines(run.err, {"--pick Rounded: refused by", "is 0.99999990000000005, not exactly 1"}), 1)
      << run.err;
  EXPECT_EQ(Lines(run.out, "command VUNCmdDecodeAxisNamedViews still waiting: cancelled"), 1) << run.out;
  EXPECT_EQ(Lines(run.out, "changed"), 0) << run.out;
  EXPECT_FALSE(std::filesystem::exists(user_ / "NamedViews.toml"));
}

// A determinant of exactly 1 is not enough: skewed and scaled frames have it too, and an
// orthonormal frame whose determinant rounds above 1 stays refused. Each refusal names what
// is wrong; nothing is written; a pick after them is still taken.
TEST_F(HostRunCommandTest, SkewedScaledOrRoundedFramesAreRefusedWithTheirReason) {
  const struct {
    const char* axis;
    const char* reason;
  } cases[] = {
      {"S=2,0,0,0,0.5,0,0,0,1", "its first direction has the length 2, not 1"},
      {"S=1,0,0,1,1,0,0,0,1", "its second direction has the length 1.4142135623730951, not 1"},
      {"S=1,0,0,0,1,0,0,0.5,1", "its third direction has the length 1.1180339887498949, not 1"},
      {"S=1,0,0,0,1,0,0,0,1.0000001", "is 1.0000001000000001, not exactly 1"},
      {"S=0.9998555034800082,0.01699918117849873,0,-0.01699918117849873,0.9998555034800082,0,0,0,1",
       "is 1.0000000000000002, not exactly 1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.axis);
    const VUNHostRun run = Host(std::string("run VUNCmdDecodeAxisNamedViews --axis ") + c.axis + " --pick S");
    EXPECT_EQ(run.status, 2) << run.out;
    EXPECT_EQ(Lines(run.err, {"--pick S: refused by VUNCmdDecodeAxisNamedViews: ", c.reason}), 1) << run.err;
    EXPECT_EQ(Lines(run.out, "changed"), 0) << run.out;
    EXPECT_EQ(Lines(run.out, "command VUNCmdDecodeAxisNamedViews still waiting: cancelled"), 1) << run.out;
  }
  EXPECT_FALSE(std::filesystem::exists(user_ / "NamedViews.toml"));

  // Refused, then a good frame: the second pick is written; the run still says the refusal.
  const VUNHostRun run = Host(
      "run VUNCmdDecodeAxisNamedViews --axis S=1,0,0,1,1,0,0,0,1 --axis Turned=0,1,0,-1,0,0,0,0,1 "
      "--pick S --pick Turned");
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(Lines(run.out, "changed setting NamedViews.X_SecondAxis: -1 (was 0)"), 1) << run.out;
  EXPECT_EQ(Lines(run.out, "command VUNCmdDecodeAxisNamedViews ended"), 1) << run.out;
}

// A save that fails fails the run, as settings set --save does; the values are left as they
// were, so that no "changed setting" line claims a write that is not kept.
TEST_F(HostRunCommandTest, AFailedSaveOfTheNamedViewsFailsTheRun) {
  std::filesystem::create_directories(user_ / "NamedViews.toml");  // a folder in the way
  const VUNHostRun run =
      Host("run VUNCmdDecodeAxisNamedViews --axis Turned=0,1,0,-1,0,0,0,0,1 --pick Turned");
  EXPECT_EQ(run.status, 1) << run.out;
  EXPECT_EQ(Lines(run.err,
                  "vunhost run: VUNCmdDecodeAxisNamedViews failed: the settings repository "
                  "NamedViews cannot be saved"),
            1)
      << run.err;
  EXPECT_EQ(Lines(run.out, "changed"), 0) << run.out;
  EXPECT_EQ(Lines(run.out, "command VUNCmdDecodeAxisNamedViews ended"), 1) << run.out;
}

// One of the six settings locked by the administrator: none is written.
TEST_F(HostRunCommandTest, TheSixNamedViewsValuesAreWrittenAllOrNone) {
  std::ofstream(admin_ / "NamedViews.toml") << "Y_SecondAxis = 1.0\n[locks]\nY_SecondAxis = true\n";
  const VUNHostRun run =
      Host("run VUNCmdDecodeAxisNamedViews --axis Turned=0,1,0,-1,0,0,0,0,1 --pick Turned");
  EXPECT_EQ(run.status, 1) << run.out;
  EXPECT_EQ(Lines(run.err, {"VUNCmdDecodeAxisNamedViews failed: the setting Y_SecondAxis of NamedViews does "
                            "not take the value 0"}),
            1)
      << run.err;
  EXPECT_EQ(Lines(run.out, "changed"), 0) << run.out;
  EXPECT_FALSE(std::filesystem::exists(user_ / "NamedViews.toml"));
}

// A pick after the command ended is refused as input nobody waits for, saying so; what the
// command did stays done.
TEST_F(HostRunCommandTest, APickAfterTheCommandEndedSaysItHadEnded) {
  const VUNHostRun run =
      Host("run VUNCmdDecodeAxisNamedViews --axis Turned=0,1,0,-1,0,0,0,0,1 --pick Turned --pick Absolute");
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(Lines(run.err, "--pick Absolute: VUNCmdDecodeAxisNamedViews had already ended"), 1) << run.err;
  EXPECT_EQ(Lines(run.out, "changed setting NamedViews.X_SecondAxis: -1 (was 0)"), 1) << run.out;
  EXPECT_EQ(Lines(Slurp(user_ / "NamedViews.toml"), "X_SecondAxis = -1.0"), 1);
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
