// The halo frame, the model of every setting frame: widgets, writes through the controller,
// setters, locks and the frame without a controller.
#include "VUNDlgCheckButton.h"
#include "VUNDlgLock.h"
#include "VUNFrameTestSupport.h"
#include "VUNHaloFrame.h"

namespace {
class HaloFrameTest : public VUNFrameTest {};

TEST_F(HaloFrameTest, BuildsItsOptionsBoxLockAndCheckButton) {
  // The frame is created with new under Parent(), and the tests in this file keep just a raw
  // pointer to it without deleting it.
  auto* frame = new VUNHaloFrame(Parent(), "PerfoHalo", 0xC0001);
  auto* box = Find(frame, "HaloFrame");
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->GetGridConstraints(), (VUNGridConstraints{0, 0, 1, 1, 30}));
  EXPECT_EQ(frame->GetGridColumnResizable(0), 1);
  auto* halo = Find<VUNDlgCheckButton>(frame, "Halo");
  auto* lock = Find<VUNDlgLock>(frame, "HaloLock");
  ASSERT_TRUE(halo && lock);
  EXPECT_EQ(halo->GetGridConstraints(), (VUNGridConstraints{0, 1, 1, 1, 30}));
  EXPECT_EQ(lock->GetGridConstraints(), (VUNGridConstraints{0, 0, 1, 1, 30}));
  EXPECT_EQ(halo->GetState(), VUNDlgUnchecked);
  EXPECT_STREQ(frame->GetResourceFilename(0), "VUNHaloFrame");
  EXPECT_STREQ(frame->GetResourceFilename(1), "VUNDlgFrame");
}

TEST_F(HaloFrameTest, UserChangesAndSettersWriteThroughTheController) {
  auto* frame = new VUNHaloFrame(Parent(), "PerfoHalo", 0xC0001);
  auto* halo = Find<VUNDlgCheckButton>(frame, "Halo");
  // 9 is neither 0 nor 1, so a get that did not fill it in would fail the comparison.
  unsigned char stored = 9;
  // The box starts unchecked, so the first click stores 1 and the second stores 0.
  ASSERT_TRUE(halo->UserClick());
  Core()->GetHaloMode(stored);
  EXPECT_EQ(stored, 1);
  ASSERT_TRUE(halo->UserClick());
  Core()->GetHaloMode(stored);
  EXPECT_EQ(stored, 0);

  for (int on : {1, 7, -1}) {  // any non-zero value behaves like 1
    // Resetting to 0 makes sure that the 1 read back comes from this pass. Unlike the setters of
    // the culling and frame-rate frames, this one writes the setting.
    Core()->SetHaloMode(0);
    frame->SetHaloMode(on);
    EXPECT_EQ(halo->GetState(), VUNDlgChecked) << on;
    Core()->GetHaloMode(stored);
    EXPECT_EQ(stored, 1) << on;
  }
  // The loop left 1 stored, so reading 0 shows that the setter writes the off value too.
  frame->SetHaloMode(0);
  Core()->GetHaloMode(stored);
  EXPECT_EQ(stored, 0);
}

TEST_F(HaloFrameTest, ALockedSettingKeepsTheButtonInsensitive) {
  VUNSessionOptions admin = Options();
  admin.adminMode = true;
  admin.adminDirs = {Session().TemporaryFolder() / "admin"};
  // Declared before core and dialog, so it is destroyed after them and the session outlives what
  // was created within it.
  VUNSession adminSession(admin);
  VUNRef<VUNIVizVisualizationSettingAtt> core;
  ASSERT_EQ(VUNInstantiateComponent("VUNVizVisualizationSettingCtrl", IID_VUNIVizVisualizationSettingAtt,
                                    core.out()),
            S_OK);
  // Locked before the frame is built, so that the frame finds the lock already in place.
  ASSERT_EQ(core->SetHaloModeLock(1), S_OK);

  VUNDlgDialog dialog(nullptr, "Locked", 0);
  dialog.SetVisibility(VUNDlgShown);
  auto* frame = new VUNHaloFrame(&dialog, "PerfoHalo", 0xC0001);
  auto* halo = Find<VUNDlgCheckButton>(frame, "Halo");
  // Makes the button sensitive by its own setting, so the insensitive result below can be put down
  // to the lock.
  halo->SetSensitivity(VUNDlgSensitive);
  EXPECT_EQ(halo->GetEffectiveSensitivity(), VUNDlgInsensitive);
  EXPECT_FALSE(halo->UserClick());
  EXPECT_TRUE(Find<VUNDlgLock>(frame, "HaloLock")->IsLocked());
}

TEST_F(HaloFrameTest, WithoutAControllerTheFrameIsEmptyAndItsSetterDoesNothing) {
  VUNMetaClass* component = fct_FindMetaObject("VUNVizVisualizationSettingCtrl");
  VUNCreateFunction create = component->GetCreateFunction();
  // With no create function the component cannot be instantiated, so the frame is built without
  // its controller. No assertion stands between this call and the one that restores the function,
  // since an early return would leave the component unusable for later tests.
  component->SetCreateFunction(nullptr);
  auto* frame = new VUNHaloFrame(Parent(), "PerfoHalo", 0xC0001);
  component->SetCreateFunction(create);
  EXPECT_EQ(frame->GetChildCount(), 0);
  frame->SetHaloMode(1);
  unsigned char stored = 9;
  Core()->GetHaloMode(stored);
  // Still 0 although the setter was given 1 and the component could be created again by then.
  EXPECT_EQ(stored, 0);
}
}  // namespace
