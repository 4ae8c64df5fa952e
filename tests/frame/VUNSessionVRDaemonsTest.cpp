// The VR device daemons of a session: the default set while it lives, a set of its options,
// and the daemons of the enclosing session back when it ends.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "VUNComponentModel.h"
#include "VUNIVRDaemon.h"
#include "VUNMetaClass.h"
#include "VUNSession.h"

namespace {
// Reads the daemon names from the class registry, not from the session, so the tests see what
// other code would find there. A session registers the set of its options when it starts,
// SetVRDaemons replaces the set while it lives, and the end of a nested session brings the
// enclosing one's set back.
std::vector<std::string> Listed() {
  return VUNMetaClass::ListOfSupportedClass("VUNIVRDaemon");
}

TEST(SessionVRDaemonsTest, TheDefaultSetHasASpaceDaemonAndNestedSessionsRestoreTheirs) {
  VUNSession outer;
  EXPECT_EQ(Listed(), (std::vector<std::string>{"SpaceDaemon", "TrackerDaemon", "GloveDaemon"}));
  VUNRef<VUNIVRDaemon> space;
  // Asserted because the reference is dereferenced right below.
  ASSERT_EQ(VUNInstantiateComponent("SpaceDaemon", IID_VUNIVRDaemon, space.out()), S_OK);
  EXPECT_EQ(space->IsUsable(), 1);
  EXPECT_EQ(space->IsInstalled(), 1);
  {
    VUNSessionOptions o;
    // A broken daemon stays listed but cannot be created, so being listed does not promise an
    // instance. It is not reported as a problem of the session either.
    o.vrDaemons = {{"GloveDaemon", "", VUNVRDaemonConfig::State::kBroken}};
    VUNSession inner(o);
    EXPECT_EQ(Listed(), (std::vector<std::string>{"GloveDaemon"}));
    VUNRef<VUNIVRDaemon> glove;
    EXPECT_EQ(VUNInstantiateComponent("GloveDaemon", IID_VUNIVRDaemon, glove.out()), E_FAIL);
    EXPECT_TRUE(inner.GetVRDaemonProblem().empty());
    // An empty set is valid and empties the registry while the inner session is still alive, so
    // the three names seen afterwards must come from the restore.
    ASSERT_TRUE(inner.SetVRDaemons({}));
    EXPECT_TRUE(Listed().empty());
  }
  EXPECT_EQ(Listed(), (std::vector<std::string>{"SpaceDaemon", "TrackerDaemon", "GloveDaemon"}));
  EXPECT_EQ(outer.GetVRDaemons().size(), 3u);
}

TEST(SessionVRDaemonsTest, ANameOfAnotherClassIsReportedByTheSession) {
  VUNSessionOptions o;
  // The wrong name stands first on purpose: the entry after it must still be registered, so one
  // refused name does not drop the rest of the set.
  o.vrDaemons = {{"VUNEditor", "", VUNVRDaemonConfig::State::kAvailable},
                 {"SpaceDaemon", "", VUNVRDaemonConfig::State::kAvailable}};
  VUNSession session(o);
  EXPECT_NE(session.GetVRDaemonProblem().find("VUNEditor"), std::string::npos);
  EXPECT_EQ(Listed(), (std::vector<std::string>{"SpaceDaemon"}));
}
}  // namespace
