// `vunhost view` without a display, and the input it refuses before drawing anything.
#include <string>

#include "VUNHostRunTest.h"

namespace {

// Runs the view command on inputs that must fail, then checks the exit status, the error text and
// what is left on disk. Status 1 is expected when there is no display, status 2 when the arguments
// are refused. Both tests share the parts scene, except where the scene itself is the bad input.
class HostViewCommandTest : public VUNHostRunTest {};

const std::string kParts = "--scene '" VUN_SOURCE_DIR "/resources/models/parts.obj'";

TEST_F(HostViewCommandTest, WithoutADisplayItSaysWhyInOneLine) {
  // The same refusal is expected with and without --png, so asking for a picture does not get
  // round the need for a display.
  for (const std::string& arguments : {kParts + " --png '" + (root_ / "a.png").string() + "'", kParts}) {
    const VUNHostRun run = Host("view " + arguments);
    EXPECT_EQ(run.status, 1) << arguments;
    EXPECT_EQ(Lines(run.err, "vunhost view: no "), 1) << run.err;
    EXPECT_EQ(Lines(run.err, "display"), 1) << run.err;
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    EXPECT_FALSE(std::filesystem::exists(root_ / "a.png"));
  }
}

TEST_F(HostViewCommandTest, RefusesWhatItCannotShow) {
  struct Case {
    std::string arguments;
    int status;
    const char* says;
  };
  // 0x10 has the WxH form but a width of zero, while 12 has no height at all, so each row expects
  // its own message.
  const Case cases[] = {
      {"--scene '" + (root_ / "none.obj").string() + "'", 2, "cannot read the scene"},
      {kParts + " --select Wheel", 2, "unknown part Wheel (parts: Plate, Box, Cap)"},
      {kParts + " --page Nowhere --do X=1", 2, "no page titled \"Nowhere\""},
      {kParts + " --page Visualization --do ColorBackground=300,0,0 --press ok", 2, "nothing was committed"},
      {kParts + " --png a.png --size 0x10", 2, "--size 0x10"},
      {kParts + " --png a.png --size 12", 2, "expected WxH"},
      {kParts + " --page Visualization --press ok --press cancel", 2, "nothing can be pressed after ok"},
  };
  for (const Case& c : cases) {
    const VUNHostRun run = Host("view " + c.arguments);
    EXPECT_EQ(run.status, c.status) << c.arguments << "\n" << run.err;
    EXPECT_NE(run.err.find(c.says), std::string::npos) << c.arguments << "\n" << run.err;
  }
  // A refused input commits nothing.
  EXPECT_TRUE(std::filesystem::is_empty(user_));
}

}  // namespace
