// The miscellaneous frame: isoparametric generation with its curve count under one lock and
// the warning after each user change, two-side lighting, the light viewer and the shader row
// that exists only where the kernel allows shaders.
#include <functional>

#include "VUNDlgCheckButton.h"
#include "VUNDlgLabel.h"
#include "VUNDlgLock.h"
#include "VUNDlgNotify.h"
#include "VUNDlgSpinner.h"
#include "VUNFrameTestSupport.h"
#include "VUNIAVisualizationSettingAtt.h"
#include "VUNMiscellaneousFrame.h"
#include "VUNMsgCatalog.h"
#include "VUNShaderPossible.h"

namespace {
using Itf = VUNIAVisualizationSettingAtt;
constexpr int kPutIsopar = Itf::kIsoparGenerationMode + 1;
// The put comes one after the attribute's constant. The journal uses this number to count the
// writes of the curve count.
constexpr int kPutNbIsopars = Itf::kNbIsopars + 1;

// Sets what ShaderPossible() answers for its lifetime.
class ShaderPossibleScope {
 public:
  // The member initializer runs before the body, so the old answer is saved before it is replaced.
  explicit ShaderPossibleScope(int possible) : previous_(ShaderPossible()) { VUNSetShaderPossible(possible); }
  ~ShaderPossibleScope() { VUNSetShaderPossible(previous_); }

 private:
  // The answer to put back. As each scope restores what it found, scopes can be nested.
  int previous_;
};

class MiscellaneousFrameTest : public VUNFrameTest {
 protected:
  // The records belong to the class and not to one dialog, so warnings left by an earlier test
  // would upset the counts here.
  void SetUp() override { VUNDlgNotify::ClearRecords(); }
  // Clears again so that the warnings raised here do not reach the tests that run afterwards.
  void TearDown() override { VUNDlgNotify::ClearRecords(); }

  VUNMiscellaneousFrame* NewFrame(VUNDialog* parent = nullptr) {
    return new VUNMiscellaneousFrame(parent ? parent : Parent(), "PerfoMiscellaneous", 0xC0001);
  }
  // Finds a check button by key. The result is null when the frame was built without that row, as
  // happens with "Shader".
  static VUNDlgCheckButton* Box(const VUNDialog* frame, const char* key) {
    return Find<VUNDlgCheckButton>(frame, key);
  }
  static VUNDlgSpinner* Spinner(const VUNDialog* frame) {
    return Find<VUNDlgSpinner>(frame, "PerfoNbIsopars");
  }
  // The change warnings shown under the frame and not yet destroyed.
  static std::vector<VUNDlgNotify*> Warnings(const VUNDialog* frame) {
    // Looks at direct children only, because the warnings are created under the frame itself. Type
    // and key must both match. A dismissed warning is still listed until the event loop has run.
    std::vector<VUNDlgNotify*> out;
    for (VUNDialog* child : frame->GetChildren())
      if (auto* notify = dynamic_cast<VUNDlgNotify*>(child); notify && child->GetKey() == "Notify")
        out.push_back(notify);
    return out;
  }
  // Reads the text from the frame's own message catalogue, so the comparisons follow a change of
  // wording, apart from the phrase that one test looks for.
  static VUNUnicodeString WarningText() {
    return VUNMsgCatalog::BuildMessage("VUNMiscellaneousFrame", "Warning", nullptr, 0, "");
  }
  // Taking the getter as a member pointer lets one helper read all the boolean attributes. The
  // start value 9 is neither 0 nor 1, so a getter that sets nothing is noticed.
  int StoredBool(HRESULT (VUNIVizVisualizationSettingAtt::*get)(unsigned char&)) {
    unsigned char value = 9;
    (Core()->*get)(value);
    return value;
  }
  int StoredIsopar() { return StoredBool(&VUNIVizVisualizationSettingAtt::GetIsoparGenerationMode); }
  // Starts from -1, which is outside the spinner's range of 0 to 10.
  int StoredNbIsopars() {
    int value = -1;
    Core()->GetNbIsopars(value);
    return value;
  }
};

TEST_F(MiscellaneousFrameTest, PrintsItsKeysGridAndJustifications) {
  auto* frame = NewFrame();
  // Titles come from resources/msg/VUNMiscellaneousFrame.msg. The one lock of the curve
  // generation and the curve count shows both settings.
  const char* expected =
      R"tree(VUNMiscellaneousFrame "PerfoMiscellaneous" @- resizableColumns=0 sensitive shown "PerfoMiscellaneous"
  VUNDlgToolsOptionsFrame "MiscellaneousFrame" @0,0 span 1x1 j30 resizableColumns=0 sensitive shown "Other"
    VUNDlgFrame "OptionsFrame" @0,0 span 1x1 j30 sensitive shown "OptionsFrame"
      VUNDlgCheckButton "PerfoIsopar" @0,1 span 1x1 j30 unchecked sensitive shown "Isoparametrics generation"
      VUNDlgSpinner "PerfoNbIsopars" @1,2 span 1x1 j30 value=1 text="  1" range=0..10 steps=10 flag=1 format="%3.f" width=3 insensitive shown "PerfoNbIsopars"
      VUNDlgLabel "PerfoNbIsoparsLabel" @1,1 span 1x1 j30 sensitive shown "Number of isoparametric curves:"
      VUNDlgLock "IsoparLock" @0,0 span 1x1 j30 unlocked help="Unlocked\nIsoparametrics generation: Default value\nNumber of isoparametric curves: Default value" sensitive shown "IsoparLock"
      VUNDlgCheckButton "PerfoLightViewer" @3,1 span 1x1 j30 unchecked sensitive shown "Light viewer"
      VUNDlgLock "LightViewerLock" @3,0 span 1x1 j30 unlocked help="Unlocked\nDefault value" sensitive shown "LightViewerLock"
      VUNDlgCheckButton "TwoSideLighting" @2,1 span 1x1 j30 checked sensitive shown "Two-side lighting"
      VUNDlgLock "TwoSideLock" @2,0 span 1x1 j30 unlocked help="Unlocked\nDefault value" sensitive shown "TwoSideLock"
      VUNDlgCheckButton "Shader" @4,1 span 1x1 j30 unchecked sensitive shown "Use shaders"
      VUNDlgLock "ShaderLock" @4,0 span 1x1 j30 unlocked help="Unlocked\nDefault value" sensitive shown "ShaderLock"
)tree";
  // Children are printed in their order under the frame and not by row: the light viewer of row 3
  // comes before the lighting of row 2. The count is insensitive because the generation box starts
  // unchecked.
  EXPECT_EQ(Tree(frame), expected);
  EXPECT_STREQ(frame->GetResourceFilename(0), "VUNMiscellaneousFrame");
  EXPECT_STREQ(frame->GetResourceFilename(1), "VUNDlgFrame");
  EXPECT_EQ(Spinner(frame)->GetStyle(), 0x40000u);

  auto associated = [&](const char* lock) { return Find<VUNDlgLock>(frame, lock)->GetAssociatedDialogs(); };
  // The label is tied to the lock as well, so it goes insensitive together with the box and the
  // spinner.
  EXPECT_EQ(associated("IsoparLock"),
            (std::vector<VUNDialog*>{Find(frame, "PerfoIsopar"), Find(frame, "PerfoNbIsopars"),
                                     Find(frame, "PerfoNbIsoparsLabel")}));
  EXPECT_EQ(associated("TwoSideLock"), std::vector<VUNDialog*>{Find(frame, "TwoSideLighting")});
  EXPECT_EQ(associated("LightViewerLock"), std::vector<VUNDialog*>{Find(frame, "PerfoLightViewer")});
  EXPECT_EQ(associated("ShaderLock"), std::vector<VUNDialog*>{Find(frame, "Shader")});
  // Two settings share this lock, which matches the two setting lines in its help text above.
  EXPECT_EQ(Find<VUNDlgLock>(frame, "IsoparLock")->GetSettingInfos().size(), 2u);
}

TEST_F(MiscellaneousFrameTest, CheckingTheIsoparBoxWritesEnablesTheCountAndWarnsOnce) {
  auto* frame = NewFrame();
  auto* isopar = Box(frame, "PerfoIsopar");
  // Puts the store at 0 first, so that the 1 read after the click can only come from the click.
  Core()->SetIsoparGenerationMode(0);
  ASSERT_TRUE(isopar->UserClick());
  EXPECT_EQ(StoredIsopar(), 1);
  EXPECT_EQ(Spinner(frame)->GetSensitivity(), VUNDlgSensitive);

  const VUNUnicodeString text = WarningText();
  ASSERT_NE(text.str(), "");  // the catalogue has the text
  EXPECT_NE(text.str().find("from now on"), std::string::npos);
  std::vector<VUNDlgNotify*> warnings = Warnings(frame);
  // One click changes the box and enables the count, but it must raise a single warning.
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_EQ(warnings[0]->GetStyle(), 0x8100200u);
  EXPECT_EQ(warnings[0]->GetVisibility(), VUNDlgShown);
  EXPECT_EQ(warnings[0]->GetText().str(), text.str());
  // The records are checked besides the children: the children show that the dialog exists under
  // the frame, the records that it was reported once, with the same key and text.
  ASSERT_EQ(VUNDlgNotify::Records().size(), 1u);
  EXPECT_EQ(VUNDlgNotify::Records()[0].key, "Notify");
  EXPECT_EQ(VUNDlgNotify::Records()[0].text, text.str());
  // The click has already returned while the warning is still shown, so it does not hold up the
  // caller until the user answers.
  EXPECT_FALSE(VUNDlgNotify::Records()[0].blocked);
}

TEST_F(MiscellaneousFrameTest, EveryChangeOfTheBoxWarnsWithANewDialogDestroyedAfterOK) {
  auto* frame = NewFrame();
  auto* isopar = Box(frame, "PerfoIsopar");
  ASSERT_TRUE(isopar->UserClick());
  // The first warning is still open at this point, and it must not keep the second change from
  // being accepted.
  ASSERT_TRUE(isopar->UserClick());  // unchecking warns too
  EXPECT_EQ(StoredIsopar(), 0);
  EXPECT_EQ(Spinner(frame)->GetSensitivity(), VUNDlgInsensitive);
  std::vector<VUNDlgNotify*> warnings = Warnings(frame);
  ASSERT_EQ(warnings.size(), 2u);
  // Two separate dialogs are expected, not one that is shown again.
  EXPECT_NE(warnings[0], warnings[1]);
  EXPECT_EQ(VUNDlgNotify::Records().size(), 2u);

  for (VUNDlgNotify* warning : warnings) EXPECT_TRUE(warning->UserPressOK());
  EXPECT_EQ(Warnings(frame).size(), 2u);  // destroyed later, when the event loop runs
  // The result 2 stands for one pending destruction per dialog. From here on the pointers in
  // warnings no longer refer to live dialogs and must not be used.
  EXPECT_EQ(VUNEventLoop::ProcessPending(), 2);
  EXPECT_TRUE(Warnings(frame).empty());
  EXPECT_EQ(Tree(frame).find("Notify"), std::string::npos);
}

TEST_F(MiscellaneousFrameTest, SetIsoparGenerationIsSilentAndDrivesTheCount) {
  auto* frame = NewFrame();
  // 3 shows that any nonzero value means on. The zeros in between make every call a real change of
  // the box.
  for (int on : {1, 0, 3, 0}) {
    SCOPED_TRACE(on);
    Core()->SetIsoparGenerationMode(on ? 0 : 1);  // the opposite: the setter must not write
    VUNCallJournalScope journal;
    frame->SetIsoparGeneration(on);
    EXPECT_EQ(Box(frame, "PerfoIsopar")->GetState(), on ? VUNDlgChecked : VUNDlgUnchecked);
    EXPECT_EQ(Spinner(frame)->GetSensitivity(), on ? VUNDlgSensitive : VUNDlgInsensitive);
    // Still the opposite of what the box shows, so the setter has changed the display without
    // touching the store.
    EXPECT_EQ(StoredIsopar(), on ? 0 : 1);
    EXPECT_EQ(VUNCallJournalScope::CountAll(), 0);
  }
  // Checked once after the loop, which covers all four calls: loading a value must not warn,
  // unlike a user's click.
  EXPECT_TRUE(Warnings(frame).empty());
  EXPECT_TRUE(VUNDlgNotify::Records().empty());
}

TEST_F(MiscellaneousFrameTest, TheCurveCountWritesWhenTypedOrSteppedAndItsSetterIsSilent) {
  auto* frame = NewFrame();
  auto* spinner = Spinner(frame);
  EXPECT_FALSE(spinner->UserType(5.0f));  // insensitive until the generation is on
  // Enables the spinner through the silent setter, so no warning is raised on the way.
  frame->SetIsoparGeneration(1);

  ASSERT_TRUE(spinner->UserType(7.9f));
  EXPECT_EQ(StoredNbIsopars(), 7);  // truncated toward zero

  {
    VUNCallJournalScope journal;
    // Leaves the frame showing 4 while the store keeps 7; the arrow steps below start from this
    // difference.
    frame->SetNbIsopars(4);
    EXPECT_EQ(spinner->GetCurrentValue(), 4.0f);
    EXPECT_EQ(StoredNbIsopars(), 7);
    EXPECT_EQ(VUNCallJournalScope::CountAll(), 0);
  }
  {
    // The arrows change the value too: each step writes it (through the modify notification).
    VUNCallJournalScope journal;
    // The steps go from the shown 4 and not from the stored 7: up gives 5, then two steps down
    // give 4 and 3.
    ASSERT_TRUE(spinner->UserUp());
    EXPECT_EQ(StoredNbIsopars(), 5);
    ASSERT_TRUE(spinner->UserDown());
    ASSERT_TRUE(spinner->UserDown());
    EXPECT_EQ(StoredNbIsopars(), 3);
    EXPECT_EQ(VUNCallJournalScope::Count(kPutNbIsopars), 3);
  }
}

// The three plain switches: a user's click writes, and their setters write back through the
// callback (notify 1).
struct Switch {
  const char* key;
  // Takes an int, of which any nonzero value means on; the test passes 6 to show it.
  void (VUNMiscellaneousFrame::*set)(int);
  HRESULT (VUNIVizVisualizationSettingAtt::*get)(unsigned char&);
  // Writes the attribute directly, which lets the test prepare the store without using the frame.
  HRESULT (VUNIVizVisualizationSettingAtt::*store)(unsigned char);
  int putMethod;
};
const Switch kSwitches[] = {
    {"TwoSideLighting", &VUNMiscellaneousFrame::SetTwoSideLightingMode,
     &VUNIVizVisualizationSettingAtt::GetTwoSideLightingMode,
     &VUNIVizVisualizationSettingAtt::SetTwoSideLightingMode, Itf::kTwoSideLightingMode + 1},
    {"PerfoLightViewer", &VUNMiscellaneousFrame::SetLightViewerMode,
     &VUNIVizVisualizationSettingAtt::GetLightViewerMode, &VUNIVizVisualizationSettingAtt::SetLightViewerMode,
     Itf::kLightViewerMode + 1},
    {"Shader", &VUNMiscellaneousFrame::SetShaderMode, &VUNIVizVisualizationSettingAtt::GetShaderMode,
     &VUNIVizVisualizationSettingAtt::SetShaderMode, Itf::kShaderMode + 1},
};

TEST_F(MiscellaneousFrameTest, TheSwitchesWriteOnClickAndTheirSettersWriteBack) {
  auto* frame = NewFrame();
  for (const Switch& s : kSwitches) {
    SCOPED_TRACE(s.key);
    auto* box = Box(frame, s.key);
    ASSERT_TRUE(box);
    for (int on : {0, 1, 6}) {
      // The store is first given the opposite value, so reading back the expected one proves a
      // write. For 6 the expected value is 1, the store is set to 0, and the setter has to bring
      // it to 1.
      const int expected = on ? 1 : 0;
      (Core()->*s.store)(static_cast<unsigned char>(1 - expected));
      VUNCallJournalScope journal;
      (frame->*s.set)(on);
      EXPECT_EQ(box->GetState(), expected ? VUNDlgChecked : VUNDlgUnchecked) << on;
      EXPECT_EQ(StoredBool(s.get), expected) << on;
      // At 6 the box is already checked from the pass with 1, and a write is expected all the
      // same. The write must therefore not depend on the box changing state.
      EXPECT_EQ(VUNCallJournalScope::Count(s.putMethod), 1) << on;
    }
    (Core()->*s.store)(1);
    // Box and store now both stand at on, so the first click must write 0 and the second 1.
    ASSERT_TRUE(box->UserClick());  // the setter left it checked
    EXPECT_EQ(StoredBool(s.get), 0);
    ASSERT_TRUE(box->UserClick());
    EXPECT_EQ(StoredBool(s.get), 1);
  }
  EXPECT_TRUE(VUNDlgNotify::Records().empty());  // only the isoparametric switch warns
}

TEST_F(MiscellaneousFrameTest, SetTwoSideLightingModeZeroUnchecksAndWritesFalse) {
  auto* frame = NewFrame();
  ASSERT_EQ(Box(frame, "TwoSideLighting")->GetState(), VUNDlgChecked);  // checked after construction
  // The store is set to 1 to agree with the checked box, so the 0 read at the end has to come from
  // the setter.
  Core()->SetTwoSideLightingMode(1);
  frame->SetTwoSideLightingMode(0);
  EXPECT_EQ(Box(frame, "TwoSideLighting")->GetState(), VUNDlgUnchecked);
  EXPECT_EQ(StoredBool(&VUNIVizVisualizationSettingAtt::GetTwoSideLightingMode), 0);
}

TEST_F(MiscellaneousFrameTest, ALockedGenerationKeepsTheCountInsensitiveEvenWhenSetOn) {
  VUNAdminFrameSession admin(Session().TemporaryFolder() / "admin");
  // Only the generation is locked, not the curve count. The shared lock still has to close the
  // whole group, label included.
  ASSERT_EQ(admin.Core()->SetIsoparGenerationModeLock(1), S_OK);
  auto* frame = NewFrame(admin.Parent());
  auto* lock = Find<VUNDlgLock>(frame, "IsoparLock");
  ASSERT_TRUE(lock);
  EXPECT_TRUE(lock->IsLocked());
  for (const char* key : {"PerfoIsopar", "PerfoNbIsopars", "PerfoNbIsoparsLabel"}) {
    ASSERT_TRUE(Find(frame, key)->IsEffectivelyVisible()) << key;
    EXPECT_EQ(Find(frame, key)->GetEffectiveSensitivity(), VUNDlgInsensitive) << key;
  }
  EXPECT_FALSE(Box(frame, "PerfoIsopar")->UserClick());  // a locked box cannot be clicked

  // Loading "on" checks the box, but the frame asks the lock and keeps the spinner itself
  // insensitive, not only through the lock.
  frame->SetIsoparGeneration(1);
  EXPECT_EQ(Box(frame, "PerfoIsopar")->GetState(), VUNDlgChecked);
  // GetSensitivity gives the spinner's own state. Without the lock the same setter call makes it
  // sensitive, as the test of the silent setter shows.
  EXPECT_EQ(Spinner(frame)->GetSensitivity(), VUNDlgInsensitive);
  EXPECT_EQ(Spinner(frame)->GetEffectiveSensitivity(), VUNDlgInsensitive);
  // The other rows have locks of their own.
  EXPECT_TRUE(Box(frame, "TwoSideLighting")->IsEffectivelySensitive());
  EXPECT_TRUE(Box(frame, "PerfoLightViewer")->IsEffectivelySensitive());
  EXPECT_TRUE(Box(frame, "Shader")->IsEffectivelySensitive());
}

// The reverse of the test above: the generation itself is not locked here, yet its box must be
// insensitive, because one locked setting is enough to lock the shared lock.
TEST_F(MiscellaneousFrameTest, ALockedCurveCountAloneLocksTheIsoparGroup) {
  VUNAdminFrameSession admin(Session().TemporaryFolder() / "admin");
  ASSERT_EQ(admin.Core()->SetNbIsoparsLock(1), S_OK);
  auto* frame = NewFrame(admin.Parent());
  EXPECT_TRUE(Find<VUNDlgLock>(frame, "IsoparLock")->IsLocked());
  EXPECT_EQ(Box(frame, "PerfoIsopar")->GetEffectiveSensitivity(), VUNDlgInsensitive);
  frame->SetIsoparGeneration(1);
  // Shows that the frame goes by the state of the shared lock and not by the generation setting
  // alone.
  EXPECT_EQ(Spinner(frame)->GetSensitivity(), VUNDlgInsensitive);
}

TEST_F(MiscellaneousFrameTest, EachSwitchLockKeepsOnlyItsOwnBoxInsensitive) {
  struct Case {
    const char* lock;
    const char* box;
    // The setter that locks the setting behind this box; it is called with 1 before the frame is
    // built and with 0 at the end of the pass.
    HRESULT (VUNIVizVisualizationSettingAtt::*setLock)(unsigned char);
  };
  const Case cases[] = {
      {"TwoSideLock", "TwoSideLighting", &VUNIVizVisualizationSettingAtt::SetTwoSideLightingModeLock},
      {"LightViewerLock", "PerfoLightViewer", &VUNIVizVisualizationSettingAtt::SetLightViewerModeLock},
      {"ShaderLock", "Shader", &VUNIVizVisualizationSettingAtt::SetShaderModeLock},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lock);
    // Each pass opens a new session on the same folder. If the first pass left its lock behind,
    // the second would find "TwoSideLighting" insensitive where it expects the box to be live.
    VUNAdminFrameSession admin(Session().TemporaryFolder() / "admin");
    ASSERT_EQ((admin.Core()->*c.setLock)(1), S_OK);
    auto* frame = NewFrame(admin.Parent());
    EXPECT_TRUE(Find<VUNDlgLock>(frame, c.lock)->IsLocked());
    EXPECT_FALSE(Find<VUNDlgLock>(frame, "IsoparLock")->IsLocked());
    for (const char* box : {"PerfoIsopar", "TwoSideLighting", "PerfoLightViewer", "Shader"}) {
      // Compares as std::string, because == on two char pointers would compare addresses. In the
      // pass for "ShaderLock" this is true for "Shader" and false for the other three.
      const bool locked = std::string(box) == c.box;
      EXPECT_EQ(Box(frame, box)->IsEffectivelySensitive(), !locked) << box;
    }
    EXPECT_FALSE(Box(frame, c.box)->UserClick());
    ASSERT_EQ((admin.Core()->*c.setLock)(0), S_OK);  // the admin folder is shared by the cases
  }
}

TEST_F(MiscellaneousFrameTest, ShaderPossibleIsOnByDefaultAndSwitchable) {
  EXPECT_NE(ShaderPossible(), 0);
  {
    ShaderPossibleScope off(0);
    EXPECT_EQ(ShaderPossible(), 0);
  }
  // Also checks the helper itself: leaving the inner block must have restored the earlier answer.
  EXPECT_NE(ShaderPossible(), 0);
}

TEST_F(MiscellaneousFrameTest, WithoutShadersTheFrameHasFourRowsAndSetShaderModeDoesNothing) {
  // Must come before the frame is built, because the shader row is created, or left out, during
  // construction.
  ShaderPossibleScope off(0);
  auto* frame = NewFrame();
  EXPECT_EQ(Find(frame, "Shader"), nullptr);
  EXPECT_EQ(Find(frame, "ShaderLock"), nullptr);
  const VUNDialog* inner = Find(frame, "OptionsFrame");
  ASSERT_TRUE(inner);
  EXPECT_EQ(inner->GetChildCount(),
            8);  // rows 0 and 1: box, spinner, label, lock; rows 2 and 3: box and lock
  std::set<int> rows;
  // The set drops duplicates, so the spinner and the label in row 1 count once, and what is left
  // is the list of rows in use.
  for (const VUNDialog* child : inner->GetChildren()) rows.insert(child->GetGridConstraints().row);
  EXPECT_EQ(rows, (std::set<int>{0, 1, 2, 3}));

  // The setter is asked for 1 below, so a stored 0 would reveal a write.
  Core()->SetShaderMode(0);
  VUNCallJournalScope journal;
  frame->SetShaderMode(1);
  EXPECT_EQ(StoredBool(&VUNIVizVisualizationSettingAtt::GetShaderMode), 0);
  EXPECT_EQ(VUNCallJournalScope::CountAll(), 0);
}

// Here the box exists, so finding it is not enough: the setter has to ask ShaderPossible() when it
// is called, and not rely on the answer at construction.
TEST_F(MiscellaneousFrameTest, SetShaderModeDoesNothingOnceShadersAreNoLongerPossible) {
  auto* frame = NewFrame();  // built with its shader row
  ShaderPossibleScope off(0);
  Core()->SetShaderMode(0);
  VUNCallJournalScope journal;
  frame->SetShaderMode(1);
  // The box was built unchecked, so the setter has left the display alone as well as the store.
  EXPECT_EQ(Box(frame, "Shader")->GetState(), VUNDlgUnchecked);
  EXPECT_EQ(VUNCallJournalScope::CountAll(), 0);
}

TEST_F(MiscellaneousFrameTest, WithoutAControllerTheFrameIsEmptyAndItsSettersDoNothing) {
  VUNMiscellaneousFrame* frame = nullptr;
  {
    // Only the construction runs without a controller. The setters are called after the scope has
    // ended and must still find nothing to act on.
    VUNWithoutSettingsController noController;
    frame = NewFrame();
  }
  EXPECT_EQ(frame->GetChildCount(), 0);
  VUNCallJournalScope journal;
  frame->SetIsoparGeneration(1);
  frame->SetNbIsopars(5);
  frame->SetTwoSideLightingMode(1);
  frame->SetLightViewerMode(1);
  frame->SetShaderMode(1);
  // The setters must not build the missing rows later, even though the scope without a controller
  // is over.
  EXPECT_EQ(frame->GetChildCount(), 0);
  EXPECT_EQ(VUNCallJournalScope::CountAll(), 0);
  EXPECT_TRUE(VUNDlgNotify::Records().empty());
  // This test writes nothing to the store itself, so a setter that got through would show here as
  // 1, or as 5 for the curve count.
  EXPECT_EQ(StoredIsopar(), 0);
  EXPECT_EQ(StoredNbIsopars(), 0);
  // The store holds 0 here although a normally built frame starts with this box checked, so the
  // frame's first display does not come from the store.
  EXPECT_EQ(StoredBool(&VUNIVizVisualizationSettingAtt::GetTwoSideLightingMode), 0);
  EXPECT_EQ(StoredBool(&VUNIVizVisualizationSettingAtt::GetLightViewerMode), 0);
  EXPECT_EQ(StoredBool(&VUNIVizVisualizationSettingAtt::GetShaderMode), 0);
}
}  // namespace
