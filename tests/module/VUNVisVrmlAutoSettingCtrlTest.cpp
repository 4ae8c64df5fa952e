// The VRML automation controller: method numbers reported to the hooks, the colour rule,
// reals narrowed to the store's 32 bits, saving through the base controller, and what a
// failing core interface leaves in the outputs.
#include <gtest/gtest.h>

#include <functional>

#include "VUNCallHooks.h"
#include "VUNClassMacros.h"
#include "VUNComponentModel.h"
#include "VUNHookCheck.h"
#include "VUNIAVrmlSettingAtt.h"
#include "VUNIVisVrmlSettingAtt.h"
#include "VUNKernelSettingGetters.h"
#include "VUNTestStore.h"
#include "VUNVisVrmlSettingCtrl.h"

namespace {
using Itf = VUNIAVrmlSettingAtt;

// EXPECT is used because gtest's ASSERT macros need a function that returns void. A failed
// creation is recorded here and the reference is returned as it is, so the caller has to test it.
VUNRef<Itf> NewAutomation() {
  VUNRef<Itf> itf;
  EXPECT_EQ(VUNInstantiateComponent("VUNVisVrmlSettingCtrl", IID_VUNIAVrmlSettingAtt, itf.out()), S_OK);
  return itf;
}

// Members are destroyed in reverse order, so the interface is released before the store goes away.
class VrmlAutoSettingCtrlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    itf = NewAutomation();
    ASSERT_TRUE(itf);
  }
  VUNTestStore store;
  VUNRef<Itf> itf;
};

TEST_F(VrmlAutoSettingCtrlTest, EveryCallIsReportedToBothHooksWithItsNumber) {
  int i = 0, g = 0, b = 0;
  double d = 0;
  unsigned char flag = 0;
  VUNBSTR level, lock;
  // The lambdas capture the locals above by reference, and those outlive the table. The rows need
  // not follow the numbers (5 comes after 34), because the journal is cleared for each row. The
  // two refused puts fail with different codes: a unit of 9 gives E_INVALIDARG, a colour component
  // of 256 gives E_FAIL.
  struct Case {
    const char* what;
    std::function<HRESULT()> call;
    int number;
    HRESULT result;
  } cases[] = {
      {"get_ImportUnit", [&] { return itf->get_ImportUnit(i); }, 1, S_OK},
      {"put_ImportUnit refused", [&] { return itf->put_ImportUnit(9); }, 2, E_INVALIDARG},
      {"GetImportUnitInfo", [&] { return itf->GetImportUnitInfo(level, lock, flag); }, 3, S_OK},
      {"SetImportUnitLock refused", [&] { return itf->SetImportUnitLock(1); }, 4, E_ACCESSDENIED},
      {"put_ImportCreaseAngle", [&] { return itf->put_ImportCreaseAngle(4.5); }, 6, S_OK},
      {"get_TextureSizeMode", [&] { return itf->get_TextureSizeMode(i); }, 29, S_OK},
      {"get_BackgroundColor", [&] { return itf->get_BackgroundColor(i, g, b); }, 33, S_OK},
      {"put_BackgroundColor refused", [&] { return itf->put_BackgroundColor(0, 256, 0); }, 34, E_FAIL},
      {"get_ImportCreaseAngle", [&] { return itf->get_ImportCreaseAngle(d); }, 5, S_OK},
      {"Commit", [&] { return itf->Commit(); }, 37, S_OK},
      {"SaveRepository", [&] { return itf->SaveRepository(); }, 41, S_OK},
      {"get_Name", [&] { return itf->get_Name(level); }, 44, S_OK},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    VUNCallJournal::Clear();
    VUNCallJournal::Enable(true);
    EXPECT_EQ(c.call(), c.result);
    // Recording stops as soon as the call returns, before the journal is examined.
    VUNCallJournal::Enable(false);
    VUNExpectReportedToBothHooks(itf.get(), c.number, c.result);
  }
  VUNCallJournal::Clear();
}

TEST_F(VrmlAutoSettingCtrlTest, BackgroundColourOutsideZeroTo255IsRefused) {
  // A known colour is stored first, so that a refused put which still changed a component would
  // show in the read below.
  ASSERT_EQ(itf->put_BackgroundColor(10, 20, 30), S_OK);
  EXPECT_EQ(itf->put_BackgroundColor(256, 0, 0), E_FAIL);
  EXPECT_EQ(itf->put_BackgroundColor(0, -1, 0), E_FAIL);
  unsigned int r = 0, g = 0, b = 0;
  VUNGetVrmlBackgroundColor(r, g, b);
  // Folds the three components into one number: 10 * 10000 + 20 * 100 + 30 = 102030. Had the
  // refused red of 256 been stored, the sum would be far larger.
  EXPECT_EQ(r * 10000 + g * 100 + b, 102030u);
  EXPECT_EQ(itf->put_BackgroundColor(255, 255, 255), S_OK);
  VUNGetVrmlBackgroundColor(r, g, b);
  // With components limited to 255, the sum 765 is reached only when all three are 255, so the
  // upper bound itself is accepted.
  EXPECT_EQ(r + g + b, 3 * 255u);
}

TEST_F(VrmlAutoSettingCtrlTest, RealsAreNarrowedOnPutAndWidenedOnGet) {
  // 3.1 has no exact binary form, so its float and double values differ: narrowed and widened
  // again it is about 3.0999999. A value such as 4.5 would survive unchanged and prove nothing
  // about the narrowing.
  const double angle = 3.1;
  ASSERT_EQ(itf->put_ImportCreaseAngle(angle), S_OK);
  EXPECT_EQ(VUNGetVrmlImportCreaseAngle(), static_cast<float>(angle));
  double out = 0;
  ASSERT_EQ(itf->get_ImportCreaseAngle(out), S_OK);
  // The expected value repeats both conversions, since comparing with the original double would
  // fail.
  EXPECT_EQ(out, static_cast<double>(static_cast<float>(angle)));
}

TEST_F(VrmlAutoSettingCtrlTest, SaveRepositoryWritesTheVrmlRepository) {
  ASSERT_EQ(itf->put_ExportVersion(1), S_OK);
  ASSERT_EQ(itf->SaveRepository(), S_OK);
  // The component is released before the store is reopened, so it does not carry over into the new
  // session. The version read afterwards must then come from what SaveRepository wrote.
  itf.reset();
  store.Reopen();
  EXPECT_EQ(VUNGetVrmlExportVersion(), 1);
}

}  // namespace

// Outside the anonymous namespace: the class macros define members that no test calls.
namespace failing_core {
// A core interface whose every operation fails after writing into its outputs.
class FailingVrmlCore : public VUNIVisVrmlSettingAtt {
 public:
// The info and lock overrides have the same signature whatever the attribute's type, so the pair
// and colour macros below share them.
#define VUN_FAILING_INFO_LOCK(Name)                   \
  HRESULT Get##Name##Info(VUNSettingInfo&) override { \
    return E_FAIL;                                    \
  }                                                   \
  HRESULT Set##Name##Lock(unsigned char) override {   \
    return E_FAIL;                                    \
  }
// The get writes 1 before it fails. A controller that copied the core's value without looking at
// the result would pass that 1 on to the caller, and the test below would see it.
#define VUN_FAILING_PAIR(Name, T)    \
  HRESULT Get##Name(T& v) override { \
    v = 1;                           \
    return E_FAIL;                   \
  }                                  \
  HRESULT Set##Name(T) override {    \
    return E_FAIL;                   \
  }                                  \
  VUN_FAILING_INFO_LOCK(Name)
// The last part of this name and of the three after it must match the words in the type column of
// the attribute list, because the name is put together by token pasting. Real uses float, the
// width of the core interface, while the automation side uses double.
#define VUN_FAILING_Bool(Name) VUN_FAILING_PAIR(Name, unsigned char)
#define VUN_FAILING_Int(Name) VUN_FAILING_PAIR(Name, int)
#define VUN_FAILING_Real(Name) VUN_FAILING_PAIR(Name, float)
// A colour has three outputs, so it cannot use the pair macro. Writing red alone is enough to
// expose a controller that copies after a failure.
#define VUN_FAILING_Color(Name)                                               \
  HRESULT Get##Name(unsigned int& r, unsigned int&, unsigned int&) override { \
    r = 1;                                                                    \
    return E_FAIL;                                                            \
  }                                                                           \
  HRESULT Set##Name(unsigned int, unsigned int, unsigned int) override {      \
    return E_FAIL;                                                            \
  }                                                                           \
  VUN_FAILING_INFO_LOCK(Name)
// Selects the macro by type: an Int attribute named ImportUnit becomes
// VUN_FAILING_Int(ImportUnit), which yields GetImportUnit(int&) and its companions. A type without
// a matching macro would not compile.
#define VUN_ATTRIBUTE(Name, Type, ...) VUN_FAILING_##Type(Name)
#include "VUNVrmlAttributes.def"
};

// A VRML settings component whose core interface fails; the automation extension of the
// host's component reaches it the same way.
class FailingVrmlComponent : public VUNVisVrmlSettingCtrl {
  VUN_DECLARE_CLASS
 protected:
  // Hands out the member without creating anything, so the pointer is good for as long as this
  // component lives. Other identifiers get null from this override.
  VUNBaseUnknown* QueryOwnInterface(const IID& iid) override {
    return iid == IID_VUNIVisVrmlSettingAtt ? &core_ : nullptr;
  }

 private:
  FailingVrmlCore core_;
};
VUN_IMPLEMENT_CLASS(FailingVrmlComponent, VUNKindImplementation, VUNVisVrmlSettingCtrl, "VUNNull")

}  // namespace failing_core

namespace {
using failing_core::FailingVrmlComponent;

TEST_F(VrmlAutoSettingCtrlTest, AFailingCoreGetLeavesTheOutputAlone) {
  VUNRef<VUNBaseUnknown> component = VUNRef<VUNBaseUnknown>::Adopt(new FailingVrmlComponent);
  VUNRef<Itf> failing;
  ASSERT_EQ(component->QueryInterface(IID_VUNIAVrmlSettingAtt, failing.out()), S_OK);
  // The outputs start at 7, which differs from the 1 the failing core writes, so a changed output
  // can be told from an untouched one.
  unsigned char normals = 7;
  int unit = 7, r = 7, g = 7, b = 7;
  double angle = 7;
  VUNBSTR level = "level", lock = "lock";
  EXPECT_EQ(failing->get_SaveNormals(normals), E_FAIL);
  EXPECT_EQ(failing->get_ImportUnit(unit), E_FAIL);
  EXPECT_EQ(failing->get_ImportCreaseAngle(angle), E_FAIL);
  EXPECT_EQ(failing->get_BackgroundColor(r, g, b), E_FAIL);
  // The normals variable serves a second time here as the modified flag, so the sum below also
  // covers the info call's third output.
  EXPECT_EQ(failing->GetSaveEdgesInfo(level, lock, normals), E_FAIL);
  // Six untouched outputs of 7 add up to 42. If one of them had taken the core's 1, the sum would
  // be 36. The additions are exact even though the angle makes them double.
  EXPECT_EQ(normals + unit + angle + r + g + b, 42);
  EXPECT_EQ(level, "level");
  // Puts and locks have no outputs to protect, so what matters is that the core's E_FAIL reaches
  // the caller.
  EXPECT_EQ(failing->put_SaveEdges(1), E_FAIL);
  EXPECT_EQ(failing->SetSaveEdgesLock(1), E_FAIL);
}
}  // namespace
