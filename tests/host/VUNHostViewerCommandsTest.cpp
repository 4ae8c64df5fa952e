// vunhost run on the viewer toggles and the commands that open a dialog: the gauge, the scale
// plane with its properties dialog and check header, the multi-thread culling box and the
// view-mode panel, each played as a user would and checked in what vunhost prints.
#include <string>

#include "VUNHostRunTest.h"

namespace {

class HostViewerCommandsTest : public VUNHostRunTest {};

TEST_F(HostViewerCommandsTest, TheGaugeIsSwitchedOnAndTheCommandEnds) {
  const VUNHostRun run = Host("run VUNCmdGauge");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(Lines(run.out, "changed viewer 1 (3D with navigation): gauge=1"), 1) << run.out;
  EXPECT_EQ(Lines(run.out, "command VUNCmdGauge ended"), 1) << run.out;
  EXPECT_EQ(Lines(run.out, "dialog"), 0) << run.out;
}

// The scale plane's dialog, closed each way: the plane and the "ScalePlane" header end alike.
TEST_F(HostViewerCommandsTest, TheScalePlaneDialogDecidesThePlaneAndItsHeaderFollows) {
  const struct {
    const char* presses;
    bool on;
  } cases[] = {
      {"--press ok", true},
      {"--press apply --press cancel", false},
      {"--press apply --press close", true},
      {"--press cancel", false},
      {"--press close", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.presses);
    const VUNHostRun run = Host(std::string("run VUNCmdScalePlane ") + c.presses);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(Lines(run.out, "dialog ScalePlaneProperties shown"), 1) << run.out;
    EXPECT_EQ(Lines(run.out, "changed viewer 1 (3D with navigation): scaleplane=1"), c.on ? 1 : 0) << run.out;
    EXPECT_EQ(Lines(run.out, "changed command header ScalePlane: checked=1"), c.on ? 1 : 0) << run.out;
    EXPECT_EQ(Lines(run.out, "command VUNCmdScalePlane ended"), 1) << run.out;
  }
  // Without an answer the dialog waits, and vunhost cancels the command: nothing changed.
  const VUNHostRun open = Host("run VUNCmdScalePlane");
  ASSERT_EQ(open.status, 0) << open.err;
  EXPECT_EQ(Lines(open.out, "command VUNCmdScalePlane still waiting: cancelled"), 1) << open.out;
  EXPECT_EQ(Lines(open.out, "changed"), 0) << open.out;
}

TEST_F(HostViewerCommandsTest, TheCullingBoxOpensFromTwoProcessorsOrWhileASessionIsRecorded) {
  const struct {
    const char* environment;
    bool offered;
  } cases[] = {
      {"VUNProcessorsNumber=2 VUNRecordMode=0", true},
      {"VUNProcessorsNumber=1 VUNRecordMode=2", true},
      {"VUNProcessorsNumber=1 VUNRecordMode=1", true},
      {"VUNProcessorsNumber=1 VUNRecordMode=0", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.environment);
    const VUNHostRun run = Host("run VUNMPCullingCmd", c.environment);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(Lines(run.out, "dialog MultiThreadCullingBox shown"), c.offered ? 1 : 0) << run.out;
    EXPECT_EQ(Lines(run.out, "command VUNMPCullingCmd still waiting: cancelled"), 1) << run.out;
  }
  for (const char* press : {"ok", "cancel", "close"}) {
    SCOPED_TRACE(press);
    const VUNHostRun run = Host(std::string("run VUNMPCullingCmd --press ") + press, "VUNProcessorsNumber=4");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(Lines(run.out, "command VUNMPCullingCmd ended"), 1) << run.out;
  }
  // No box to answer: the press is refused.
  const VUNHostRun none = Host("run VUNMPCullingCmd --press ok", "VUNProcessorsNumber=1 VUNRecordMode=0");
  EXPECT_EQ(none.status, 2);
  EXPECT_EQ(Lines(none.err, "--press ok: no dialog is open"), 1) << none.err;
}

TEST_F(HostViewerCommandsTest, TheViewModePanelOpensAndTheCommandEndsAtOnce) {
  const VUNHostRun run = Host("run VUNCmdShowVisuModeCustoPanel");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(Lines(run.out, "dialog ViewModePanel shown"), 1) << run.out;
  EXPECT_EQ(Lines(run.out, "command VUNCmdShowVisuModeCustoPanel ended"), 1) << run.out;
}

}  // namespace
