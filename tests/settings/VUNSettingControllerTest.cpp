// The host's settings controller components: core interfaces over the shared repository,
// kernel getters, the repository functions and the page resets.
#include <gtest/gtest.h>

#include "VUNComponentModel.h"
#include "VUNIVisPMBAdhesionSettingAtt.h"
#include "VUNIVisVrmlSettingAtt.h"
#include "VUNIVizVisualizationSettingAtt.h"
#include "VUNKernelSettingGetters.h"
#include "VUNRepositoryFunctions.h"
#include "VUNStandardRepositories.h"
#include "VUNSysSettingController.h"
#include "VUNTestStore.h"

namespace {
// A failed creation is only recorded here, because gtest's fatal assertions need a function that
// returns void. The caller goes on with whatever the reference then holds.
VUNRef<VUNIVizVisualizationSettingAtt> Visualization() {
  VUNRef<VUNIVizVisualizationSettingAtt> core;
  EXPECT_EQ(VUNInstantiateComponent("VUNVizVisualizationSettingCtrl", IID_VUNIVizVisualizationSettingAtt,
                                    core.out()),
            S_OK);
  return core;
}

class SettingControllerTest : public ::testing::Test {
 protected:
  // gtest builds a new fixture object for each test, so settings written in one test do not reach
  // the next. The controllers are locals of the test bodies and are released before this member is
  // destroyed.
  VUNTestStore store;
};

TEST_F(SettingControllerTest, EveryControllerComponentOffersItsCoreInterface) {
  struct Case {
    const char* component;
    const IID* iid;
  } cases[] = {
      {"VUNVizVisualizationSettingCtrl", &IID_VUNIVizVisualizationSettingAtt},
      {"VUNVisVrmlSettingCtrl", &IID_VUNIVisVrmlSettingAtt},
      {"VUNVisPMBAdhesionSettingCtrl", &IID_VUNIVisPMBAdhesionSettingAtt},
  };
  for (const Case& c : cases) {
    VUNRef<VUNBaseUnknown> core;
    EXPECT_EQ(VUNInstantiateComponent(c.component, *c.iid, core.out()), S_OK) << c.component;
    EXPECT_TRUE(core) << c.component;
  }
  // A known component asked for another component's core interface must fail with E_FAIL, so the
  // creation checks the interface as well as the name.
  VUNRef<VUNBaseUnknown> none;
  EXPECT_EQ(VUNInstantiateComponent("VUNVisVrmlSettingCtrl", IID_VUNIVizVisualizationSettingAtt, none.out()),
            E_FAIL);
}

TEST_F(SettingControllerTest, WritesReachEveryReaderAtOnce) {
  auto a = Visualization();
  auto b = Visualization();  // a second controller shares the repository
  ASSERT_TRUE(a && b);

  ASSERT_EQ(a->SetHaloMode(7), S_OK);  // any non-zero byte is true
  unsigned char halo = 0;
  EXPECT_EQ(b->GetHaloMode(halo), S_OK);
  EXPECT_EQ(halo, 1);
  EXPECT_EQ(VUNGetHaloMode(), 1);

  ASSERT_EQ(a->SetStaticLOD(0.75f), S_OK);
  EXPECT_FLOAT_EQ(VUNGetStaticLOD(), 0.75f);

  ASSERT_EQ(a->SetStaticCull(9), S_OK);
  int cull = 0;
  EXPECT_EQ(b->GetStaticCull(cull), S_OK);
  EXPECT_EQ(cull, 9);

  ASSERT_EQ(a->SetBackgroundRGB(10, 20, 30), S_OK);
  unsigned int r = 0, g = 0, bl = 0;
  VUNGetBackgroundRGB(r, g, bl);
  EXPECT_EQ(r, 10u);
  EXPECT_EQ(g, 20u);
  EXPECT_EQ(bl, 30u);
  // 256 is one past the top of a colour channel. The call must be refused as a whole: red stays
  // 10, where a value cut to a byte would have become 0.
  EXPECT_EQ(a->SetBackgroundRGB(256, 0, 0), E_INVALIDARG);
  VUNGetBackgroundRGB(r, g, bl);
  EXPECT_EQ(r, 10u);
}

// The modes work in pairs, 0 with 1 and 2 with 3. Putting 1 moves 0 to 1 and 3 to 2; putting 0
// moves 1 to 0 and 2 to 3, so the boolean form does not cross from one pair to the other. The last
// row puts 2, which ends at 0 just as putting 0 does, unlike SetHaloMode, where 7 is read as true.
TEST_F(SettingControllerTest, BackFaceCullingBooleanFormKeepsTheCulledSide) {
  auto core = Visualization();
  struct Case {
    int stored;
    unsigned char put;
    int expected;
  } cases[] = {{0, 1, 1}, {1, 0, 0}, {2, 0, 3}, {3, 1, 2}, {1, 2, 0}};
  for (const Case& c : cases) {
    ASSERT_EQ(core->SetBackFaceCullingMode(c.stored), S_OK);
    // The argument's type picks the overload: the int above stores the mode as it is, the unsigned
    // char goes through the boolean form. Passing an int here would store the raw number and test
    // nothing.
    ASSERT_EQ(core->SetBackFaceCullingMode(static_cast<unsigned char>(c.put)), S_OK);
    int now = -1;
    core->GetBackFaceCullingMode(now);
    EXPECT_EQ(now, c.expected) << "stored " << c.stored << " put " << int(c.put);
    EXPECT_EQ(VUNGetBackFaceCullingMode(), c.expected);
  }
}

TEST_F(SettingControllerTest, RollbackReturnsToTheLastCommitAndSaveSurvivesANewSession) {
  auto core = Visualization();
  core->SetGravity(1);
  ASSERT_EQ(VUNCommitVisualizationRepository(), S_OK);
  // This write comes after the commit, so the rollback must drop it and bring back the 1.
  core->SetGravity(0);
  ASSERT_EQ(VUNRollbackVisualizationRepository(), S_OK);
  EXPECT_EQ(VUNGetGravity(), 1);

  core->SetFlySpeed(42);
  ASSERT_EQ(VUNSaveVisualizationRepository(), S_OK);
  // The controller is released before the store is reopened, so the test holds no reference from
  // the old session when the new one reads the files.
  core.reset();
  store.Reopen();
  EXPECT_EQ(VUNGetFlySpeed(), 42);
  EXPECT_EQ(VUNGetGravity(), 1);
}

// The cases run on one store without setting the values again, so their expectations add up:
// Performance clears the halo mode only, Navigation then clears gravity too, and Visualization at
// last brings red from 1 back to its default 51.
TEST_F(SettingControllerTest, PageResetTouchesOnlyThatPagesSettings) {
  auto core = Visualization();
  core->SetHaloMode(1);                // Performance
  core->SetGravity(1);                 // Navigation
  core->SetBackgroundRGB(1, 2, 3);     // Visualization
  core->SetMouseDoubleClicDelay(999);  // no page
  struct Case {
    VUNSettingPage page;
    int halo, gravity;
    unsigned int red;
  } cases[] = {{VUNSettingPage::Performance, 0, 1, 1},
               {VUNSettingPage::Navigation, 0, 0, 1},
               {VUNSettingPage::Visualization, 0, 0, 51}};
  for (const Case& c : cases) {
    ASSERT_EQ(VUNInitializeVisualizationRepository(2, c.page), S_OK);
    unsigned int r, g, b;
    VUNGetBackgroundRGB(r, g, b);
    EXPECT_EQ(VUNGetHaloMode(), c.halo) << "page " << static_cast<int>(c.page);
    EXPECT_EQ(VUNGetGravity(), c.gravity) << "page " << static_cast<int>(c.page);
    EXPECT_EQ(r, c.red) << "page " << static_cast<int>(c.page);
  }
  EXPECT_EQ(VUNGetMouseDoubleClicDelay(), 999);
  // Without a page the reset covers the settings that belong to none as well, so the delay goes
  // from 999 to its default 400.
  ASSERT_EQ(VUNInitializeVisualizationRepository(2), S_OK);
  EXPECT_EQ(VUNGetMouseDoubleClicDelay(), 400);
}

TEST_F(SettingControllerTest, LockRefusesWritesAndInfoAndTextsSayWhy) {
  store.Reopen(/*adminMode=*/true);
  auto core = Visualization();
  ASSERT_EQ(core->SetStaticLOD(0.25f), S_OK);
  ASSERT_EQ(core->SetStaticLODLock(1), S_OK);
  // The lock holds at once, even for the administrator session that has just set it, and the value
  // written before it stays.
  EXPECT_EQ(core->SetStaticLOD(0.9f), E_ACCESSDENIED);
  EXPECT_FLOAT_EQ(VUNGetStaticLOD(), 0.25f);
  ASSERT_EQ(VUNSaveVisualizationRepository(), S_OK);
  core.reset();

  store.Reopen(/*adminMode=*/false);  // a user session sees the administrator's value and lock
  core = Visualization();
  VUNSettingInfo info;
  ASSERT_EQ(core->GetStaticLODInfo(info), S_OK);
  char lock = 0;
  info.GetLock(lock);
  EXPECT_EQ(lock, 'R');
  EXPECT_FLOAT_EQ(VUNGetStaticLOD(), 0.25f);
  EXPECT_EQ(core->SetStaticLOD(0.9f), E_ACCESSDENIED);
  // A user session can neither change the locked value nor lift the lock.
  EXPECT_EQ(core->SetStaticLODLock(0), E_ACCESSDENIED);
  VUNUnicodeString level, locked;
  VUNSysSettingController::MapLevel(info, level);
  VUNSysSettingController::MapLock(info, locked);
  EXPECT_EQ(level, "Set at administration level 1");
  EXPECT_EQ(locked, "Locked at administration level 1");

  // A setting without a lock answers 'V' where the locked one answered 'R', so the lock stays with
  // the one setting it was set on.
  ASSERT_EQ(core->GetHaloModeInfo(info), S_OK);
  info.GetLock(lock);
  EXPECT_EQ(lock, 'V');
}

TEST_F(SettingControllerTest, VrmlGettersAndSettersUseTheirOwnRepository) {
  VUNRef<VUNIVisVrmlSettingAtt> vrml;
  ASSERT_EQ(VUNInstantiateComponent("VUNVisVrmlSettingCtrl", IID_VUNIVisVrmlSettingAtt, vrml.out()), S_OK);
  ASSERT_EQ(vrml->SetExportVersion(1), S_OK);
  EXPECT_EQ(VUNGetVrmlExportVersion(), 1);
  ASSERT_EQ(vrml->SetBackgroundColor(1, 2, 3), S_OK);
  unsigned int r, g, b;
  VUNGetVrmlBackgroundColor(r, g, b);
  EXPECT_EQ(g, 2u);
  auto viz = Visualization();
  unsigned int vr, vg, vb;
  viz->GetBackgroundRGB(vr, vg, vb);
  EXPECT_EQ(vr, 51u) << "the VRML colour must not land in the visualization repository";
}

TEST_F(SettingControllerTest, KernelSettersWriteTheStore) {
  VUNSetFlySpeed(17);
  VUNSetFlySpeedMode(2);
  EXPECT_EQ(VUNGetFlySpeed(), 17);
  EXPECT_EQ(VUNGetFlySpeedMode(), 2);
  // Both ways must lead to the same repository object, not to two with equal content; otherwise a
  // kernel setter's write could be missed by a reader that goes through the store.
  EXPECT_EQ(VUNGetVisualizationRepository(), store.Repository(VUNRepVisualization));
}
}  // namespace
