// End-to-end runs of Reset then OK on the Performance tab: the commit gives the viewers what the
// reset changed, although the page was reloaded with the reset values before it.
#include <string>

#include "VUNHostRunTest.h"

namespace {

class HostResetTest : public VUNHostRunTest {};

TEST_F(HostResetTest, ResetThenOKRebuildsTheRepresentationsOnlyWhenTheTessellationChanged) {
  const struct {
    const char* name;
    const char* saved;  // what the user had saved before opening the dialog
    int rebuilds;
  } cases[] = {
      {"FixedAccuracy", "Viz3DAccuracyMode=true Viz3DFixedAccuracy=0.5", 1},
      {"CurveCount", "NbIsopars=4", 1},
      {"QualityOnly", "StaticLOD=2.5", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(Host(std::string("settings set ") + c.saved + " --save").status, 0);
    const VUNHostRun run = Host("options --page Performance --press reset --press ok");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(Lines(run.out, {"options dialog closed (OK)"}), 1) << run.out;
    EXPECT_EQ(Lines(run.out, {"visualization manager: representations rebuilt"}), c.rebuilds) << run.out;
    // The reset values were saved: a second reset changes nothing.
    EXPECT_EQ(Lines(Host("options --page Performance --press reset --press ok").out,
                    {"visualization manager: representations rebuilt"}),
              0);
  }
  EXPECT_EQ(Host("settings get Viz3DAccuracyMode NbIsopars").out, "Viz3DAccuracyMode=false\nNbIsopars=0\n");
}

}  // namespace
