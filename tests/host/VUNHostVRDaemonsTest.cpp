// vunhost's VR device daemons: the summary lists them as the VR page finds them, --vr-daemons
// sets them, and a malformed list is refused with exit status 2.
#include <string>

#include "VUNHostRunTest.h"

namespace {
class HostVRDaemonsTest : public VUNHostRunTest {};

// Without the option the session has three daemons, one in each of three states: available,
// installed but not available, and not installed.
TEST_F(HostVRDaemonsTest, TheSummaryListsTheDefaultDaemons) {
  const VUNHostRun run = Host("");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(Lines(run.out, "VR daemons: 3"), 1) << run.out;
  EXPECT_EQ(Lines(run.out, "  SpaceDaemon: available (Space mouse)"), 1) << run.out;
  EXPECT_EQ(Lines(run.out, {"  TrackerDaemon: installed, not available"}), 1) << run.out;
  EXPECT_EQ(Lines(run.out, {"  GloveDaemon: not installed"}), 1) << run.out;
}

// An entry is a name with an optional state after a colon; a bare name counts as available. The
// name of 200 characters must come back uncut.
TEST_F(HostVRDaemonsTest, TheOptionSetsTheDaemonsOfTheSession) {
  const std::string longName(200, 'D');
  VUNHostRun run = Host("--vr-daemons SpaceDaemon:unavailable,Gone:broken," + longName);
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(Lines(run.out, "VR daemons: 3"), 1) << run.out;
  EXPECT_EQ(Lines(run.out, "  SpaceDaemon: installed, not available (Space mouse)"), 1) << run.out;
  EXPECT_EQ(Lines(run.out, "  Gone: cannot be instantiated"), 1) << run.out;
  EXPECT_EQ(Lines(run.out, "  " + longName + ": available"), 1) << run.out;

  // The quotes pass an empty list, which means no daemons. That differs from leaving the option
  // out, which gives the default three.
  run = Host("--vr-daemons ''");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(Lines(run.out, "VR daemons: 0"), 1) << run.out;
}

// The lists fail for different reasons: a state that doesn't exist, the same name twice, and a
// name that isn't accepted as a daemon. The message must name the option.
TEST_F(HostVRDaemonsTest, AMalformedListIsRefused) {
  for (const char* list : {"A:lost", "A,A", "VUNEditor"}) {
    const VUNHostRun run = Host(std::string("--vr-daemons ") + list);
    EXPECT_EQ(run.status, 2) << list;
    EXPECT_NE(run.err.find("--vr-daemons"), std::string::npos) << list << ": " << run.err;
  }
  const VUNHostRun help = Host("--help");
  EXPECT_NE(help.out.find("--vr-daemons LIST"), std::string::npos) << help.out;
}
}  // namespace
