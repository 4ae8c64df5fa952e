// The frame kit serves every settings controller and both kinds of lock: a frame built on the
// VRML controller writes through it and shows its locks, the PMB adhesion controller sets up
// the same way, and a lock built from a repository and a setting name follows and changes
// that repository.
#include <gtest/gtest.h>

#include "VUNComponentModel.h"
#include "VUNDlgCheckButton.h"
#include "VUNDlgDialog.h"
#include "VUNDlgFrame.h"
#include "VUNDlgLock.h"
#include "VUNEventLoop.h"
#include "VUNFrameTestSupport.h"
#include "VUNSession.h"
#include "VUNSettingFrameKit.h"
#include "VUNSettingRepository.h"

namespace {

// The smallest frame on the VRML controller: the normals export option with its lock.
class VrmlNormalsFrame : public VUNDlgFrame {
 public:
  // Builds the children only once the controller is there; otherwise the frame stays empty and
  // both accessors return null.
  explicit VrmlNormalsFrame(VUNDialog* parent) : VUNDlgFrame(parent, "VrmlNormals", 0xC0001) {
    // The setup fills controller_, which is still null here. The setup itself lasts only for the
    // constructor, while the member keeps the controller for later clicks.
    VUNBasicSettingFrameSetup<VUNVrmlSettingTraits> setup(controller_);
    if (!setup) return;
    VUNDlgFrame* inner = VUNMakeOptionsBox(this, "ToolsExportOptions");
    normals_ = new VUNDlgCheckButton(inner, "SaveNormalsButton", 0);
    lock_ = setup.MakeLock(inner, "ExportOptionsNormalLock", {&VUNIVisVrmlSettingAtt::GetSaveNormalsInfo});
    // Ties the button's sensitivity to the lock: while the setting is locked, the button takes no
    // input.
    VUNAssociate(lock_, {normals_});
    VUNListen(this, normals_, &VrmlNormalsFrame::OnNormals);
  }
  VUNDlgCheckButton* Normals() const { return normals_; }
  VUNDlgLock* Lock() const { return lock_; }

 private:
  // The arguments are not needed, since the new state is read from the button itself. The value
  // goes to the controller at once, with no separate apply step.
  void OnNormals(VUNCommand*, VUNNotification*, VUNCommandClientData) {
    if (controller_) controller_->put_SaveNormals(VUNIsChecked(normals_));
  }

  VUNDlgCheckButton* normals_ = nullptr;
  VUNDlgLock* lock_ = nullptr;
  VUNRef<VUNIAVrmlSettingAtt> controller_;
};

// An administrator session, so that the tests may lock settings.
class SettingFrameKitTest : public ::testing::Test {
 protected:
  // The dialog and the controller are created inside the administrator session, which the
  // initialiser list starts first.
  SettingFrameKitTest()
      : session_(AdminOptions()), dialog_(std::make_unique<VUNDlgDialog>(nullptr, "Kit", 0)) {
    dialog_->SetVisibility(VUNDlgShown);
    VUNInstantiateComponent("VUNVisVrmlSettingCtrl", IID_VUNIVisVrmlSettingAtt, vrml_.out());
  }
  // The dialog goes first, then the events still pending are run while session_ is alive, because
  // members are destroyed only after this body.
  ~SettingFrameKitTest() override {
    dialog_.reset();
    VUNEventLoop::ProcessPending();
  }
  static VUNSessionOptions AdminOptions() {
    VUNSessionOptions o;
    o.journal = false;
    o.adminMode = true;
    return o;
  }
  VUNDialog* Parent() { return dialog_.get(); }
  VUNIVisVrmlSettingAtt* Vrml() { return vrml_.get(); }
  // Starts from 9, which is neither 0 nor 1, so a read that leaves the value untouched cannot pass
  // for a stored state.
  int StoredSaveNormals() {
    unsigned char value = 9;
    vrml_->GetSaveNormals(value);
    return value;
  }

  // Declared first, so that it is constructed before the dialog and the controller and destroyed
  // after them. Keep this order.
  VUNSession session_;
  std::unique_ptr<VUNDlgDialog> dialog_;
  VUNRef<VUNIVisVrmlSettingAtt> vrml_;
};

TEST_F(SettingFrameKitTest, AFrameOnTheVrmlControllerWritesThroughIt) {
  ASSERT_TRUE(Vrml());
  // The frame does not load the stored value into its button, so the setting starts at 0 to agree
  // with a new, unchecked button. The first click then writes 1 and the second 0.
  ASSERT_EQ(Vrml()->SetSaveNormals(0), S_OK);
  auto* frame = new VrmlNormalsFrame(Parent());
  ASSERT_TRUE(frame->Normals() && frame->Lock());
  ASSERT_TRUE(frame->Normals()->UserClick());
  EXPECT_EQ(StoredSaveNormals(), 1);
  ASSERT_TRUE(frame->Normals()->UserClick());
  EXPECT_EQ(StoredSaveNormals(), 0);
  EXPECT_FALSE(frame->Lock()->IsLocked());
}

TEST_F(SettingFrameKitTest, ALockFromTheVrmlInfosFollowsTheVrmlLock) {
  // The lock is set before the frame exists, so this checks the state a lock takes on when it is
  // built.
  ASSERT_EQ(Vrml()->SetSaveNormalsLock(1), S_OK);
  auto* frame = new VrmlNormalsFrame(Parent());
  ASSERT_TRUE(frame->Lock());
  EXPECT_TRUE(frame->Lock()->IsLocked());
  EXPECT_FALSE(frame->Normals()->IsEffectivelySensitive());
  EXPECT_FALSE(frame->Normals()->UserClick()) << "a locked option takes no input";
}

TEST_F(SettingFrameKitTest, WithoutTheVrmlComponentTheFrameStaysEmpty) {
  // Must stand before the frame is built, because the frame asks for its controller in its
  // constructor.
  VUNWithoutSettingsController missing("VUNVisVrmlSettingCtrl");
  auto* frame = new VrmlNormalsFrame(Parent());
  EXPECT_EQ(frame->Normals(), nullptr);
  // Not even the box is made, as the constructor returns before it creates any child.
  EXPECT_EQ(frame->FindDescendant("ToolsExportOptions"), nullptr);
}

TEST_F(SettingFrameKitTest, ThePMBAdhesionControllerSetsUpTheSameWay) {
  // Starts out null and is filled by the setup, as the second assertion below shows.
  VUNRef<VUNIAPMBAdhesionSettingAtt> controller;
  VUNBasicSettingFrameSetup<VUNPMBAdhesionSettingTraits> setup(controller);
  ASSERT_TRUE(setup);
  ASSERT_TRUE(controller);
  VUNDlgLock* lock = setup.MakeLock(Parent(), "AdhesionLock",
                                    {&VUNIVisPMBAdhesionSettingAtt::GetAdhesionModeInfo,
                                     &VUNIVisPMBAdhesionSettingAtt::GetAdhesionOnPointsInfo});
  ASSERT_TRUE(lock);
  EXPECT_EQ(lock->GetSettingInfos().size(), 2u);
  // A null parent gives no lock rather than one without a place in a dialog.
  EXPECT_EQ(setup.MakeLock(nullptr, "NoParent", {&VUNIVisPMBAdhesionSettingAtt::GetAdhesionModeInfo}),
            nullptr);
}

// However many settings a lock is built over, one or more than a frame usually has, it
// shows the info of each, in the order given.
TEST_F(SettingFrameKitTest, ALockShowsTheInfoOfEachOfItsSettingsInOrder) {
  VUNRef<VUNIAVisualizationSettingAtt> controller;
  VUNSettingFrameSetup setup(controller);
  ASSERT_TRUE(setup);
  const VUNSettingInfoGetter getters[] = {
      &VUNIVizVisualizationSettingAtt::GetStaticLODInfo,
      &VUNIVizVisualizationSettingAtt::GetDynamicLODInfo,
      &VUNIVizVisualizationSettingAtt::GetStaticCullInfo,
      &VUNIVizVisualizationSettingAtt::GetNbIsoparsInfo,
      &VUNIVizVisualizationSettingAtt::GetHaloModeInfo,
      &VUNIVizVisualizationSettingAtt::GetTransparencyModeInfo,
  };
  // Runs parallel to getters: names[i] is the setting whose info getters[i] returns, so a change
  // to one list needs the same change in the other.
  const char* const names[] = {"StaticLOD", "DynamicLOD", "StaticCull",
                               "NbIsopars", "HaloMode",   "TransparencyMode"};
  // Each pass hands over the first count getters: with 4 the lock must report StaticLOD,
  // DynamicLOD, StaticCull and NbIsopars, in that order.
  for (std::size_t count : {1u, 4u, 5u, 6u}) {
    VUNDlgLock* lock =
        setup.MakeLock(Parent(), "Lock", std::span<const VUNSettingInfoGetter>(getters, count));
    ASSERT_TRUE(lock) << count;
    const std::vector<VUNSettingInfo> infos = lock->GetSettingInfos();
    ASSERT_EQ(infos.size(), count);
    for (std::size_t i = 0; i < count; ++i) EXPECT_STREQ(infos[i].GetName(), names[i]) << count << " " << i;
  }
}

TEST_F(SettingFrameKitTest, ALockFromARepositoryAndANameLocksThatSetting) {
  VUNSettingRepository* repository = VUNSettingRepository::GetRepository("Linetype");
  ASSERT_TRUE(repository);
  const int value = 3;
  ASSERT_EQ(repository->WriteSetting("Linetype", &value, 1), S_OK);
  auto* frame = new VUNDlgFrame(Parent(), "LinetypeFrame", 0);
  // The button has no listener and writes nothing; it is there to show how the lock changes the
  // sensitivity of an associated widget.
  auto* linetype = new VUNDlgCheckButton(frame, "Linetype", 0);
  VUNDlgLock* lock = VUNMakeRepositoryLock(frame, "LinetypeLock", repository, "Linetype");
  ASSERT_TRUE(lock);
  VUNAssociate(lock, {linetype});
  EXPECT_FALSE(lock->IsLocked());
  EXPECT_EQ(VUNLockSensitivity(lock), VUNDlgSensitive);

  ASSERT_TRUE(lock->UserClick());  // locks the setting in the repository
  VUNSettingInfo info;
  ASSERT_EQ(repository->GetInfo("Linetype", info), S_OK);
  EXPECT_TRUE(lock->IsLocked());
  EXPECT_EQ(VUNLockSensitivity(lock), VUNDlgInsensitive);
  EXPECT_FALSE(linetype->IsEffectivelySensitive());
  const int other = 4;
  // Once locked, the setting refuses a write even in this administrator session, until the lock is
  // taken off.
  EXPECT_EQ(repository->WriteSetting("Linetype", &other, 1), E_ACCESSDENIED);

  // Locked elsewhere, the lock reads the repository again.
  ASSERT_EQ(repository->SetLock("Linetype", false), S_OK);
  // Nothing was called on the lock since the repository changed, so it follows the repository by
  // itself, and the associated button with it.
  EXPECT_FALSE(lock->IsLocked());
  EXPECT_TRUE(linetype->IsEffectivelySensitive());

  // Either a missing repository or a missing parent gives null, so callers have to check the
  // result.
  EXPECT_EQ(VUNMakeRepositoryLock(frame, "NoRepository", nullptr, "Linetype"), nullptr);
  EXPECT_EQ(VUNMakeRepositoryLock(nullptr, "NoParent", repository, "Linetype"), nullptr);
}

}  // namespace
