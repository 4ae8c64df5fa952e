// The visualization automation controller: its value rules over the core interface, the name
// list and what a save does with it, locks and administration info, the call hooks around
// every operation, and one controller and one binding per component object.
#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "VUNCallHooks.h"
#include "VUNComponentModel.h"
#include "VUNHookCheck.h"
#include "VUNIAVisualizationSettingAtt.h"
#include "VUNIVizVisualizationSettingAtt.h"
#include "VUNKernelSettingGetters.h"
#include "VUNTestStore.h"
#include "VUNVizVisualizationAutoSettingCtrl.h"

namespace {
using Names = std::vector<std::string>;
using Itf = VUNIAVisualizationSettingAtt;

// Returns a null reference when creation fails, after recording the failure. Callers assert on the
// reference before they use it.
VUNRef<Itf> NewAutomation() {
  VUNRef<Itf> itf;
  EXPECT_EQ(
      VUNInstantiateComponent("VUNVizVisualizationSettingCtrl", IID_VUNIAVisualizationSettingAtt, itf.out()),
      S_OK);
  return itf;
}

// Asking for the base interface leads from a binding to the component object it belongs to. The
// returned reference keeps the component alive while the caller works with it.
VUNRef<VUNBaseUnknown> ComponentOf(VUNBaseUnknown* itf) {
  VUNRef<VUNBaseUnknown> component;
  itf->QueryInterface(IID_VUNBaseUnknown, component.out());
  return component;
}

// The controller behind a binding: the extension object the component keeps for it.
VUNBaseUnknown* ControllerOf(VUNBaseUnknown* itf) {
  // The temporary reference from ComponentOf lasts until the end of this statement. The returned
  // pointer is borrowed and takes no reference, so callers must keep the component alive through
  // an interface of their own.
  VUNBaseUnknown* ext = VUNComponentModel::ExtensionObject(
      ComponentOf(itf).get(), fct_FindMetaObject("VUNVizVisualizationAutoSettingCtrl"));
  // The class name is compared as text, and a null pointer is returned unless it matches.
  // NamesRecordedBy relies on this test, because it casts the pointer without checking its type.
  return ext && std::string(ext->IsA()) == "VUNVizVisualizationAutoSettingCtrl" ? ext : nullptr;
}

// The controller's class is hidden in the plug-in, so its type information is out of reach
// of the sanitizer's dynamic type check; the class was checked by name above.
__attribute__((no_sanitize("vptr"))) Names NamesRecordedBy(VUNBaseUnknown* controller) {
  // The names are copied into plain strings, so the result stays valid when the controller later
  // empties its list. A null controller gives an empty result.
  Names names;
  if (controller)
    for (const VUNUnicodeString& name :
         static_cast<VUNVizVisualizationAutoSettingCtrl*>(controller)->ModifiedNames())
      names.push_back(name.str());
  return names;
}

Names Recorded(VUNBaseUnknown* itf) {
  return NamesRecordedBy(ControllerOf(itf));
}

// The defaulted comparison goes member by member, which lets a test compare a whole colour in one
// EXPECT_EQ.
struct Rgb {
  unsigned int r = 0, g = 0, b = 0;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};
Rgb StoredBackground() {
  Rgb c;
  VUNGetBackgroundRGB(c.r, c.g, c.b);
  return c;
}

// Turns the host's call journal on for one test.
struct JournalOn {
  // Clearing comes before enabling, so that calls made earlier in the test do not count as the one
  // under check.
  JournalOn() {
    VUNCallJournal::Clear();
    VUNCallJournal::Enable(true);
  }
  ~JournalOn() {
    // Runs on scope exit, also when a failed ASSERT returns early, so the journal is not left on
    // for the next test.
    VUNCallJournal::Enable(false);
    VUNCallJournal::Clear();
  }
};

class VizAutoSettingCtrlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    itf = NewAutomation();
    ASSERT_TRUE(itf);
    // The second interface comes from the same component as the first. Tests use it to set a
    // starting value that the controller does not record among its names.
    core = Core();
    ASSERT_TRUE(core);
  }
  VUNRef<VUNIVizVisualizationSettingAtt> Core() {
    VUNRef<VUNIVizVisualizationSettingAtt> c;
    itf->QueryInterface(IID_VUNIVizVisualizationSettingAtt, c.out());
    return c;
  }
  // A new session on the same directories, with a fresh binding on it.
  void Reopen(bool adminMode) {
    // Both references must be dropped before the store is reopened, so that the old component is
    // not carried into the new session. The new binding has a new controller, whose name list
    // starts empty.
    core.reset();
    itf.reset();
    store.Reopen(adminMode);
    itf = NewAutomation();
    core = Core();
  }

  VUNTestStore store;  // outlives the components that read it
  VUNRef<Itf> itf;
  VUNRef<VUNIVizVisualizationSettingAtt> core;
};

TEST_F(VizAutoSettingCtrlTest, ColourOutsideZeroTo255IsRefusedBeforeAnythingElse) {
  // The refused rows come first and the accepted one last, so this one snapshot is the right
  // expectation for every refusal.
  const Rgb before = StoredBackground();
  struct Case {
    int r, g, b;
    HRESULT result;
  } cases[] = {{256, 0, 0, E_FAIL}, {0, -1, 0, E_FAIL}, {0, 0, 300, E_FAIL}, {255, 255, 255, S_OK}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.r << "," << c.g << "," << c.b);
    EXPECT_EQ(itf->put_BackgroundRGB(c.r, c.g, c.b), c.result);
    EXPECT_EQ(StoredBackground(), (c.result == S_OK ? Rgb{255, 255, 255} : before));
  }
  // Four puts leave one name: a colour refused for its range is not recorded. This differs from a
  // put refused by a lock, whose name is kept.
  EXPECT_EQ(Recorded(itf.get()), Names{"BackgroundRGB"});

  // Starting from -1, the sum 765 shows that the get wrote all three outputs.
  int r = -1, g = -1, b = -1;
  ASSERT_EQ(itf->get_BackgroundRGB(r, g, b), S_OK);
  EXPECT_EQ(r + g + b, 3 * 255);
}

TEST_F(VizAutoSettingCtrlTest, FullSceneAntiAliasingMapsScriptValuesToStoredModes) {
  struct Put {
    int script, stored;
  } puts[] = {{0, 0}, {1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 0}, {-1, 0}};
  for (const Put& p : puts) {
    // Starting from 3 shows that a put of an unknown value really writes 0 and does not just leave
    // the old mode in place.
    ASSERT_EQ(core->SetFullSceneAntiAliasingMode(3), S_OK);
    EXPECT_EQ(itf->put_FullSceneAntiAliasingMode(p.script), S_OK);
    EXPECT_EQ(VUNGetFullSceneAntiAliasingMode(), p.stored) << "put " << p.script;
  }
  // Stored mode 1 has no script value. The get then still returns S_OK but leaves the output as it
  // was, so a caller has to initialise the variable; 77 makes that visible.
  const int kUntouched = 77;
  struct Get {
    int stored, script;
  } gets[] = {{0, 0}, {2, 1}, {3, 2}, {4, 3}, {5, 4}, {1, kUntouched}};
  for (const Get& g : gets) {
    ASSERT_EQ(core->SetFullSceneAntiAliasingMode(g.stored), S_OK);
    int out = kUntouched;
    EXPECT_EQ(itf->get_FullSceneAntiAliasingMode(out), S_OK);
    EXPECT_EQ(out, g.script) << "stored " << g.stored;
  }
}

TEST_F(VizAutoSettingCtrlTest, BackFaceCullingIntegerFormStoresZeroToThreeElseZero) {
  struct Case {
    int put, stored;
  } cases[] = {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {7, 0}, {-1, 0}};
  for (const Case& c : cases) {
    // The mode is set to 2 through the core before each put, so the out-of-range rows 7 and -1
    // must actively bring it down to 0.
    ASSERT_EQ(core->SetBackFaceCullingMode(2), S_OK);
    EXPECT_EQ(itf->put_BackFaceCullingMode(c.put), S_OK);
    EXPECT_EQ(VUNGetBackFaceCullingMode(), c.stored) << "put " << c.put;
    int out = -1;
    EXPECT_EQ(itf->get_BackFaceCullingMode(out), S_OK);
    EXPECT_EQ(out, c.stored);
  }
  // All six puts are recorded, including the two whose value was replaced by 0. The core calls
  // that set the starting mode add no names.
  EXPECT_EQ(Recorded(itf.get()).size(), std::size(cases));
}

TEST_F(VizAutoSettingCtrlTest, BackFaceCullingBooleanFormKeepsTheCulledSideAndRecordsNothing) {
  struct Case {
    int stored;
    unsigned char put;
    int after;
  } cases[] = {{2, 0, 3}, {1, 0, 0}, {0, 1, 1}, {3, 1, 2}, {1, 2, 0}, {2, 2, 3}, {3, 255, 3}};
  for (const Case& c : cases) {
    ASSERT_EQ(core->SetBackFaceCullingMode(c.stored), S_OK);
    // The argument's type selects the overload: an unsigned char reaches the boolean form, an int
    // the integer form. Changing the field's type in the table would silently test the other
    // method.
    EXPECT_EQ(itf->put_BackFaceCullingMode(c.put), S_OK);
    EXPECT_EQ(VUNGetBackFaceCullingMode(), c.after) << "stored " << c.stored << " put " << int(c.put);
  }
  EXPECT_EQ(Recorded(itf.get()), Names{});

  // The middle modes 1 and 2 read as on, the outer modes 0 and 3 as off, which agrees with the
  // pairs used by the put.
  const unsigned char expected[] = {0, 1, 1, 0};  // by stored value 0 to 3
  for (int stored = 0; stored <= 3; ++stored) {
    ASSERT_EQ(core->SetBackFaceCullingMode(stored), S_OK);
    unsigned char on = 9;
    EXPECT_EQ(itf->get_BackFaceCullingMode(on), S_OK);
    EXPECT_EQ(on, expected[stored]) << "stored " << stored;
  }
}

TEST_F(VizAutoSettingCtrlTest, BooleansAreStoredAndReadAsZeroOrOne) {
  for (unsigned char put : {5, 255, 1}) {
    // Stored as 0 first, so that the 1 read afterwards must come from this put and not from the
    // round before.
    ASSERT_EQ(core->SetOpaqueFaces(0), S_OK);
    EXPECT_EQ(itf->put_OpaqueFaces(put), S_OK);
    EXPECT_EQ(VUNGetOpaqueFaces(), 1) << "put " << int(put);
    unsigned char out = 9;
    EXPECT_EQ(itf->get_OpaqueFaces(out), S_OK);
    EXPECT_EQ(out, 1);
  }
  EXPECT_EQ(itf->put_OpaqueFaces(0), S_OK);
  EXPECT_EQ(VUNGetOpaqueFaces(), 0);
}

TEST_F(VizAutoSettingCtrlTest, PutsRecordNamesInOrderAndOnlyPuts) {
  unsigned char halo = 0;
  VUNBSTR level, lock;
  unsigned char modified = 0;
  // Results are ignored on purpose in this group, since some of the calls are refused. What counts
  // is that gets, info, locks, a colour out of range and a commit leave the list empty.
  itf->get_HaloMode(halo);
  itf->GetHaloModeInfo(level, lock, modified);
  itf->SetHaloModeLock(1);
  itf->put_BackgroundRGB(300, 0, 0);
  itf->Commit();
  EXPECT_EQ(Recorded(itf.get()), Names{});

  // The list is a plain history: repeated names are neither merged nor sorted, and a put of the
  // value already stored is added as well.
  itf->put_HaloMode(1);
  itf->put_HaloMode(1);
  itf->put_Gravity(1);
  itf->put_HaloMode(0);
  EXPECT_EQ(Recorded(itf.get()), (Names{"HaloMode", "HaloMode", "Gravity", "HaloMode"}));
}

TEST_F(VizAutoSettingCtrlTest, SaveEmptiesTheListAndAFailedSaveKeepsIt) {
  for (int i = 0; i < 3; ++i) ASSERT_EQ(itf->put_HaloMode(1), S_OK);
  EXPECT_EQ(Recorded(itf.get()), (Names{"HaloMode", "HaloMode", "HaloMode"}));

  // Makes the first file operation of the save fail. The names must survive it, so that a later
  // save still has them; passing 0 below switches the failure off again.
  store.Store().FailNthFileOperation(1);
  EXPECT_TRUE(FAILED(itf->SaveRepository()));
  EXPECT_EQ(Recorded(itf.get()), (Names{"HaloMode", "HaloMode", "HaloMode"}));

  store.Store().FailNthFileOperation(0);
  EXPECT_EQ(itf->SaveRepository(), S_OK);
  EXPECT_EQ(Recorded(itf.get()), Names{});

  Reopen(false);
  EXPECT_EQ(VUNGetHaloMode(), 1) << "the save wrote the user's file";
}

TEST_F(VizAutoSettingCtrlTest, RollbackKeepsTheNamesForTheNextSave) {
  const float before = VUNGetStaticLOD();
  // The value must differ from the old one, otherwise the rollback would have nothing visible to
  // undo.
  ASSERT_EQ(itf->put_StaticLOD(before + 1.0), S_OK);
  ASSERT_EQ(itf->Rollback(), S_OK);
  EXPECT_FLOAT_EQ(VUNGetStaticLOD(), before);
  // The rollback restores the value but does not touch the list; the successful save below is what
  // empties it.
  EXPECT_EQ(Recorded(itf.get()), Names{"StaticLOD"});
  EXPECT_EQ(itf->SaveRepository(), S_OK);
  EXPECT_EQ(Recorded(itf.get()), Names{});
}

TEST_F(VizAutoSettingCtrlTest, InfoGivesTheCoreInfosTextsAndWhetherTheSessionChangedIt) {
  // The check is a lambda returning void so that ASSERT can be used inside it. A fatal failure
  // there leaves the lambda, not the test around it.
  auto expectInfoOf = [&](unsigned char modified) {
    VUNSettingInfo info;
    ASSERT_EQ(core->GetHaloModeInfo(info), S_OK);
    VUNUnicodeString level, lock;
    // The expected texts are computed from the core's info instead of being written out, so the
    // test holds whatever wording the mapping gives.
    VUNSysSettingController::MapLevel(info, level);
    VUNSysSettingController::MapLock(info, lock);
    VUNBSTR gotLevel, gotLock;
    unsigned char gotModified = 9;
    ASSERT_EQ(itf->GetHaloModeInfo(gotLevel, gotLock, gotModified), S_OK);
    EXPECT_EQ(gotLevel, level);
    EXPECT_EQ(gotLock, lock);
    EXPECT_EQ(gotModified, modified);
  };
  // The same check runs before and after a put: the modified flag must go from 0 to 1 within the
  // session.
  expectInfoOf(0);
  ASSERT_EQ(itf->put_HaloMode(1), S_OK);
  expectInfoOf(1);
}

TEST_F(VizAutoSettingCtrlTest, LockInAUserSessionIsRefusedAndChangesNothing) {
  EXPECT_EQ(itf->SetHaloModeLock(1), E_ACCESSDENIED);
  VUNBSTR level, lock;
  unsigned char modified = 0;
  // The text shows that the refused lock was not applied, and the put below confirms it by
  // succeeding.
  ASSERT_EQ(itf->GetHaloModeInfo(level, lock, modified), S_OK);
  EXPECT_EQ(lock, "Unlocked");
  EXPECT_EQ(itf->put_HaloMode(1), S_OK);
  EXPECT_EQ(VUNGetHaloMode(), 1);
}

TEST_F(VizAutoSettingCtrlTest, AdministratorLockRefusesLaterPutsButTheirNamesAreRecorded) {
  // Setting a lock succeeds in an administrator session; the user session in the test above gets
  // E_ACCESSDENIED for the same call.
  Reopen(/*adminMode=*/true);
  ASSERT_EQ(itf->put_HaloMode(1), S_OK);
  ASSERT_EQ(itf->SetHaloModeLock(1), S_OK);
  EXPECT_EQ(itf->put_HaloMode(0), E_ACCESSDENIED);
  EXPECT_EQ(VUNGetHaloMode(), 1);
  // The second name belongs to the put that the lock refused. The name is thus recorded whatever
  // the core answers, so the list can hold names whose value did not change.
  EXPECT_EQ(Recorded(itf.get()), (Names{"HaloMode", "HaloMode"}));

  VUNSettingInfo info;
  ASSERT_EQ(core->GetHaloModeInfo(info), S_OK);
  ASSERT_TRUE(info.IsLocked());
  VUNUnicodeString expected;
  VUNSysSettingController::MapLock(info, expected);
  VUNBSTR level, lock;
  unsigned char modified = 0;
  ASSERT_EQ(itf->GetHaloModeInfo(level, lock, modified), S_OK);
  EXPECT_EQ(lock, expected);
  // Comparing with the mapped text alone would also pass if the mapping gave the unlocked text, so
  // that case is excluded separately.
  EXPECT_NE(lock, "Unlocked");
}

TEST_F(VizAutoSettingCtrlTest, EveryCallIsReportedToBothHooksWithItsNumber) {
  unsigned char b = 0;
  int i = 0, g = 0, bl = 0;
  VUNBSTR s1, s2;
  VUNBaseUnknown* object = nullptr;
  // The culling rows choose their overload by variable: b is an unsigned char and gives numbers
  // 257 and 258, i is an int and gives 259 and 260. Each of those puts writes back what the get
  // before it read, so the row order matters there.
  struct Case {
    const char* what;
    std::function<HRESULT()> call;
    int number;
    HRESULT result;
  } cases[] = {
      {"get_ColorBackgroundMode", [&] { return itf->get_ColorBackgroundMode(b); }, 1, S_OK},
      {"put_BackgroundRGB refused", [&] { return itf->put_BackgroundRGB(256, 0, 0); }, 6, E_FAIL},
      {"put_Gravity", [&] { return itf->put_Gravity(1); }, 122, S_OK},
      {"get_BackFaceCullingMode boolean", [&] { return itf->get_BackFaceCullingMode(b); }, 257, S_OK},
      {"put_BackFaceCullingMode boolean", [&] { return itf->put_BackFaceCullingMode(b); }, 258, S_OK},
      {"get_BackFaceCullingMode integer", [&] { return itf->get_BackFaceCullingMode(i); }, 259, S_OK},
      {"put_BackFaceCullingMode integer", [&] { return itf->put_BackFaceCullingMode(i); }, 260, S_OK},
      {"GetBackFaceCullingModeInfo", [&] { return itf->GetBackFaceCullingModeInfo(s1, s2, b); }, 261, S_OK},
      {"SetBackFaceCullingModeLock refused", [&] { return itf->SetBackFaceCullingModeLock(1); }, 262,
       E_ACCESSDENIED},
      {"get_LightViewerMode", [&] { return itf->get_LightViewerMode(b); }, 263, S_OK},
      {"put_HaloMode", [&] { return itf->put_HaloMode(1); }, 276, S_OK},
      {"SetHaloModeLock refused", [&] { return itf->SetHaloModeLock(1); }, 278, E_ACCESSDENIED},
      {"put_PickingWindowSize refused", [&] { return itf->put_PickingWindowSize(0); }, 280, E_INVALIDARG},
      {"get_NoShowBackgroundRGB", [&] { return itf->get_NoShowBackgroundRGB(i, g, bl); }, 9, S_OK},
      {"SetOpaqueFacesLock refused", [&] { return itf->SetOpaqueFacesLock(0); }, 314, E_ACCESSDENIED},
      {"Commit", [&] { return itf->Commit(); }, 315, S_OK},
      {"Rollback", [&] { return itf->Rollback(); }, 316, S_OK},
      {"SaveRepository", [&] { return itf->SaveRepository(); }, 319, S_OK},
      {"get_Application", [&] { return itf->get_Application(object); }, 320, E_NOTIMPL},
      {"put_Name", [&] { return itf->put_Name("Script"); }, 323, S_OK},
      {"GetItem", [&] { return itf->GetItem("x", object); }, 324, E_FAIL},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Built anew for each row, so its destructor empties the journal before the next call. The
    // journal is still on during the check, since the check has to read it before that happens.
    JournalOn journal;
    EXPECT_EQ(c.call(), c.result);
    VUNExpectReportedToBothHooks(itf.get(), c.number, c.result);
  }
}

TEST_F(VizAutoSettingCtrlTest, OneBindingAndOneControllerPerComponentObject) {
  VUNRef<VUNBaseUnknown> component = ComponentOf(itf.get());
  VUNRef<Itf> again;
  // A second query on the component must return the binding that already exists, not a new one
  // with a separate controller.
  ASSERT_EQ(component->QueryInterface(IID_VUNIAVisualizationSettingAtt, again.out()), S_OK);
  EXPECT_EQ(again.get(), itf.get());
  VUNBaseUnknown* ctrl = ControllerOf(itf.get());
  ASSERT_NE(ctrl, nullptr);
  // Calling the creation function directly for the same component and controller must also give
  // back the existing binding.
  EXPECT_EQ(CreateTIEVUNIAVisualizationSettingAttVUNVizVisualizationAutoSettingCtrl(component.get(), ctrl),
            static_cast<VUNBaseUnknown*>(itf.get()));

  VUNRef<Itf> other = NewAutomation();
  ASSERT_TRUE(other);
  EXPECT_NE(other.get(), itf.get());
  EXPECT_NE(ControllerOf(other.get()), ctrl);
  // The name lists belong to the controllers while the values belong to the shared repository. One
  // put therefore adds a name on one side only, yet the other component reads the new value.
  itf->put_HaloMode(1);
  EXPECT_EQ(Recorded(itf.get()), Names{"HaloMode"});
  EXPECT_EQ(Recorded(other.get()), Names{});
  unsigned char halo = 0;
  EXPECT_EQ(other->get_HaloMode(halo), S_OK);
  EXPECT_EQ(halo, 1) << "both controllers serve the same repository";
}

TEST_F(VizAutoSettingCtrlTest, TheBindingReachesTheCoreInterfaceOfItsComponent) {
  ASSERT_EQ(itf->put_HaloMode(1), S_OK);
  unsigned char halo = 0;
  ASSERT_EQ(core->GetHaloMode(halo), S_OK);
  EXPECT_EQ(halo, 1);
  // The query by name returns a raw pointer, and Adopt takes over its reference so that it is
  // released at the end of the test. It must be the same object as the one found by identifier.
  VUNRef<VUNBaseUnknown> byName =
      VUNRef<VUNBaseUnknown>::Adopt(itf->QueryInterface("VUNIVizVisualizationSettingAtt"));
  EXPECT_EQ(byName.get(), static_cast<VUNBaseUnknown*>(core.get()));
}

// A controller that extends no component has no core interface: every attribute operation
// returns the query's failure, leaves its outputs alone and records nothing.
TEST(VizAutoSettingCtrlDetachedTest, WithoutACoreInterfaceNothingHappens) {
  // Declared first so that it outlives the controller created below.
  VUNTestStore store;
  VUNMetaClass* record = fct_FindMetaObject("VUNVizVisualizationAutoSettingCtrl");
  ASSERT_NE(record, nullptr);
  VUNRef<VUNBaseUnknown> ctrl = VUNRef<VUNBaseUnknown>::Adopt(record->CreateInstance());
  ASSERT_TRUE(ctrl);
  // The controller is passed both as the component and as the implementation. The tie then looks
  // for the core interface on the controller itself, where the query fails.
  auto* tie = static_cast<Itf*>(
      CreateTIEVUNIAVisualizationSettingAttVUNVizVisualizationAutoSettingCtrl(ctrl.get(), ctrl.get()));
  ASSERT_NE(tie, nullptr);
  int i = 7, g = 7, b = 7;
  unsigned char on = 7;
  VUNBSTR level = "level", lock = "lock";
  // The calls run while the array is initialised, from top to bottom as a braced list guarantees.
  // The two culling puts differ by argument type, int and then unsigned char, so both overloads
  // are covered.
  const HRESULT results[] = {
      tie->put_HaloMode(1),
      tie->put_BackgroundRGB(1, 2, 3),
      tie->put_FullSceneAntiAliasingMode(1),
      tie->put_BackFaceCullingMode(2),
      tie->put_BackFaceCullingMode(on),
      tie->get_BackgroundRGB(i, g, b),
      tie->get_BackFaceCullingMode(on),
      tie->GetHaloModeInfo(level, lock, on),
      tie->SetHaloModeLock(1),
  };
  for (HRESULT hr : results) EXPECT_EQ(hr, E_NOINTERFACE);
  // Four untouched outputs of 7 add up to 28; the flag was passed to both a get and the info call.
  EXPECT_EQ(i + g + b + on, 28);
  EXPECT_EQ(level, "level");
  EXPECT_EQ(NamesRecordedBy(ctrl.get()), Names{});
  // Deleted by hand while the controller and the store still exist, since both are locals
  // destroyed after this statement.
  delete static_cast<VUNBaseUnknown*>(tie);  // no component owns this tie
}
}  // namespace
