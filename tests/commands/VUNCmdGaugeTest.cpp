// The gauge command: a toggle of the current viewer's gauge with a redraw, ended at once.
#include <string>
#include <vector>

#include "VUNCommandTestSupport.h"
#include "VUNViewer.h"

namespace {

using vuntest::CommandTest;

// Starts the command in a session built around one window kind, then follows its effect through
// the viewer's gauge flag, its draw count and the session journal. Start skips Activate for a
// command that has already asked to end, so the toggle is done during construction. The second
// fixture has no viewer and expects an empty journal.
struct GaugeRow {
  const char* name;
  VUNWindowKind window;
  const char* viewer;  // its journal name
};

const GaugeRow kViewers[] = {
    {"Navigation3D", VUNWindowKind::kNavigation3D, "viewer 1 (3D with navigation)"},
    {"Plain3D", VUNWindowKind::k3D, "viewer 1 (3D)"},
    {"Navigation2D", VUNWindowKind::kNavigation2D, "viewer 1 (2D with navigation)"},
};

class GaugeTest : public CommandTest, public ::testing::WithParamInterface<GaugeRow> {
 protected:
  GaugeTest() : CommandTest(WithWindows({GetParam().window})) {}
};

TEST_P(GaugeTest, RunTwiceLeavesTheGaugeAsItWasWithARedrawEachTime) {
  VUNViewer* viewer = CurrentViewer();
  ASSERT_NE(viewer, nullptr);
  const std::string name = GetParam().viewer;
  // The numbers rest on a new viewer with its gauge off and nothing drawn: run 1 gives gauge 1 and
  // draw count 1, run 2 gives gauge 0 and draw count 2.
  for (int run = 1; run <= 2; ++run) {
    vuntest::StartedCommand gauge = Start("VUNCmdGauge");
    EXPECT_TRUE(gauge.Ended()) << "the command ends itself in its constructor";
    EXPECT_EQ(viewer->IsGaugeActivated(), run == 1 ? 1 : 0);
    EXPECT_EQ(viewer->GetDrawCount(), run);
    // Ending is only a request; the loop has to run before Alive can turn false.
    EXPECT_EQ(Session().RunEventLoop(), 1);
    EXPECT_FALSE(gauge.Alive());
  }
  EXPECT_EQ(JournalLines(), (std::vector<std::string>{name + ": gauge 1", name + ": redraw",
                                                      name + ": gauge 0", name + ": redraw"}));
}

INSTANTIATE_TEST_SUITE_P(Viewers, GaugeTest, ::testing::ValuesIn(kViewers),
                         [](const auto& info) { return std::string(info.param.name); });

class GaugeWithoutViewerTest : public CommandTest {
 protected:
  GaugeWithoutViewerTest() : CommandTest(WithWindows({})) {}
};

TEST_F(GaugeWithoutViewerTest, NoWindowOrAWindowWithoutViewerChangesNothingAndEnds) {
  // The added window stays in the layout, so the pass without a window has to come first.
  for (bool windowWithoutViewer : {false, true}) {
    if (windowWithoutViewer) Session().Layout().AddWindow(std::make_unique<VUNFrmWindow>(nullptr));
    vuntest::StartedCommand gauge = Start("VUNCmdGauge");
    EXPECT_TRUE(gauge.Ended()) << windowWithoutViewer;
    EXPECT_EQ(Session().RunEventLoop(), 1);
  }
  EXPECT_TRUE(JournalLines().empty());
}

}  // namespace
