// The PMB adhesion automation controller: method numbers reported to the hooks, booleans
// normalised, and its own rule that a get writes false when the core get fails.
#include <gtest/gtest.h>

#include <functional>

#include "VUNCallHooks.h"
#include "VUNClassMacros.h"
#include "VUNComponentModel.h"
#include "VUNHookCheck.h"
#include "VUNIAPMBAdhesionSettingAtt.h"
#include "VUNIVisPMBAdhesionSettingAtt.h"
#include "VUNTestStore.h"
#include "VUNVisPMBAdhesionSettingCtrl.h"

namespace {
using Itf = VUNIAPMBAdhesionSettingAtt;

// The store is declared before the two references, so it is constructed first and destroyed last,
// after both interfaces have been released.
class PMBAdhesionAutoSettingCtrlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(
        VUNInstantiateComponent("VUNVisPMBAdhesionSettingCtrl", IID_VUNIAPMBAdhesionSettingAtt, itf.out()),
        S_OK);
    // The core interface is queried from the automation interface, so both belong to one component
    // and a test can write through one and read through the other. A failed ASSERT here skips the
    // test body, so no test runs with a null reference.
    ASSERT_EQ(itf->QueryInterface(IID_VUNIVisPMBAdhesionSettingAtt, core.out()), S_OK);
  }
  VUNTestStore store;
  VUNRef<Itf> itf;
  VUNRef<VUNIVisPMBAdhesionSettingAtt> core;
};

TEST_F(PMBAdhesionAutoSettingCtrlTest, EveryCallIsReportedToBothHooksWithItsNumber) {
  unsigned char b = 0;
  VUNBSTR level, lock;
  // Each row holds its call as a lambda, so nothing runs while the table is built. The call
  // happens later, with the journal switched on. Refused calls are listed with their error codes
  // because the hooks must report a failure with its result too.
  struct Case {
    const char* what;
    std::function<HRESULT()> call;
    int number;
    HRESULT result;
  } cases[] = {
      {"get_AdhesionMode", [&] { return itf->get_AdhesionMode(b); }, 1, S_OK},
      {"put_AdhesionMode", [&] { return itf->put_AdhesionMode(1); }, 2, S_OK},
      {"GetAdhesionModeInfo", [&] { return itf->GetAdhesionModeInfo(level, lock, b); }, 3, S_OK},
      {"SetAdhesionModeLock refused", [&] { return itf->SetAdhesionModeLock(1); }, 4, E_ACCESSDENIED},
      {"put_AdhesionOnEdges", [&] { return itf->put_AdhesionOnEdges(0); }, 10, S_OK},
      {"get_AdhesionHighlight", [&] { return itf->get_AdhesionHighlight(b); }, 17, S_OK},
      {"SetAdhesionHighlightLock refused", [&] { return itf->SetAdhesionHighlightLock(0); }, 20,
       E_ACCESSDENIED},
      {"Commit", [&] { return itf->Commit(); }, 21, S_OK},
      {"ResetToAdminValues", [&] { return itf->ResetToAdminValues(); }, 23, S_OK},
      {"SaveRepository", [&] { return itf->SaveRepository(); }, 25, S_OK},
      {"GetItem",
       [&] {
         VUNBaseUnknown* item = nullptr;
         return itf->GetItem("x", item);
       },
       30, E_FAIL},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The journal is cleared before it is enabled, so the check sees the entries of one row's call
    // and none left by SetUp or by the row before.
    VUNCallJournal::Clear();
    VUNCallJournal::Enable(true);
    EXPECT_EQ(c.call(), c.result);
    VUNCallJournal::Enable(false);
    VUNExpectReportedToBothHooks(itf.get(), c.number, c.result);
  }
  VUNCallJournal::Clear();
}

TEST_F(PMBAdhesionAutoSettingCtrlTest, BooleansAreStoredAndReadAsZeroOrOne) {
  struct Case {
    unsigned char put, stored;
  } cases[] = {{0, 0}, {1, 1}, {2, 1}, {255, 1}};
  for (const Case& c : cases) {
    ASSERT_EQ(itf->put_AdhesionOnFaces(c.put), S_OK);
    // Both outputs start at 9, a value no row expects, so a get that returned S_OK without writing
    // would fail the comparison. Put 255, for example, must read back as 1 through the core
    // interface and as 1 through the automation interface.
    unsigned char stored = 9, out = 9;
    ASSERT_EQ(core->GetAdhesionOnFaces(stored), S_OK);
    EXPECT_EQ(stored, c.stored) << "put " << int(c.put);
    ASSERT_EQ(itf->get_AdhesionOnFaces(out), S_OK);
    EXPECT_EQ(out, c.stored);
  }
}

}  // namespace

// Outside the anonymous namespace: the class macros define members that no test calls.
namespace failing_core {
// A core interface whose gets write true and fail.
class FailingPMBCore : public VUNIVisPMBAdhesionSettingAtt {
 public:
// The attribute list is expanded through this macro, giving four overrides per attribute. The Type
// argument is ignored and unsigned char is used throughout, so an attribute of another type in the
// list would not match the base's signature and would stop the build at override.
#define VUN_ATTRIBUTE(Name, Type, ...)                \
  HRESULT Get##Name(unsigned char& v) override {      \
    v = 1;                                            \
    return E_FAIL;                                    \
  }                                                   \
  HRESULT Set##Name(unsigned char) override {         \
    return E_FAIL;                                    \
  }                                                   \
  HRESULT Get##Name##Info(VUNSettingInfo&) override { \
    return E_FAIL;                                    \
  }                                                   \
  HRESULT Set##Name##Lock(unsigned char) override {   \
    return E_FAIL;                                    \
  }
#include "VUNPMBAdhesionAttributes.def"
};

// A PMB adhesion component whose core interface fails; the automation extension of the
// host's component reaches it the same way.
class FailingPMBComponent : public VUNVisPMBAdhesionSettingCtrl {
  VUN_DECLARE_CLASS
 protected:
  // Answers the core query with the member object, so the failing core lives exactly as long as
  // the component and must not outlive it.
  VUNBaseUnknown* QueryOwnInterface(const IID& iid) override {
    return iid == IID_VUNIVisPMBAdhesionSettingAtt ? &core_ : nullptr;
  }

 private:
  FailingPMBCore core_;
};
VUN_IMPLEMENT_CLASS(FailingPMBComponent, VUNKindImplementation, VUNVisPMBAdhesionSettingCtrl, "VUNNull")

}  // namespace failing_core

namespace {
using failing_core::FailingPMBComponent;

TEST_F(PMBAdhesionAutoSettingCtrlTest, AFailingCoreGetWritesFalse) {
  VUNRef<VUNBaseUnknown> component = VUNRef<VUNBaseUnknown>::Adopt(new FailingPMBComponent);
  VUNRef<Itf> failing;
  ASSERT_EQ(component->QueryInterface(IID_VUNIAPMBAdhesionSettingAtt, failing.out()), S_OK);
  // The output starts at 1 and the failing core also writes 1 before it returns E_FAIL. A final 0
  // can therefore come from neither of them, only from the controller's own reset. The variable
  // goes back to 1 before the second get for the same reason.
  unsigned char out = 1;
  EXPECT_EQ(failing->get_AdhesionMode(out), E_FAIL);
  EXPECT_EQ(out, 0);
  out = 1;
  EXPECT_EQ(failing->get_AdhesionHighlight(out), E_FAIL);
  EXPECT_EQ(out, 0);
  // A put has no output to reset, so the core's failure code is the whole result to check.
  EXPECT_EQ(failing->put_AdhesionMode(1), E_FAIL);
}
}  // namespace
