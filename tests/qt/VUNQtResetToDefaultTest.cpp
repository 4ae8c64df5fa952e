// "Reset to default" in the context menu of a setting's widgets in the options window: one
// setting gets its administrator value, the page shows it, a locked one is refused, and the
// changes made before it still reach the viewers on OK.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QMenu>
#include <QSlider>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "VUNComponentModel.h"
#include "VUNDlgCheckButton.h"
#include "VUNDlgFrame.h"
#include "VUNDlgLock.h"
#include "VUNDlgSlider.h"
#include "VUNFrmLayout.h"
#include "VUNFrmWindow.h"
#include "VUNIVizVisualizationSettingAtt.h"
#include "VUNOptionsDialog.h"
#include "VUNQtTestSupport.h"
#include "VUNQtWidgets.h"
#include "VUNViewer.h"

namespace {
namespace fs = std::filesystem;

// 7.5 and 4.5 are exact in binary, so they survive being written as text and read back, and the
// plain ASSERT_NE comparisons with the first are meaningful. Another value should keep that
// property.
constexpr float kAdminStaticLOD = 7.5f;
constexpr float kAdminDynamicLOD = 4.5f;  // locked by the administrator

// Each test gets a fresh administrator directory, session, options window and Qt presentation.
// Tests act on the Qt widgets and then read the result through core_, so they see what the
// settings hold and not just what the page shows.
class QtResetToDefaultTest : public ::testing::Test {
 public:
  // Options() writes the administrator file while session_ is being initialised, so the file
  // exists before the session does. The dialog is opened before it is presented.
  QtResetToDefaultTest() : session_(Options(admin_)) {
    VUNInstantiateComponent("VUNVizVisualizationSettingCtrl", IID_VUNIVizVisualizationSettingAtt,
                            core_.out());
    options_ = std::make_unique<VUNOptionsDialog>();
    options_->Open();
    presentation_ = std::make_unique<VUNQtPresentation>();
    presentation_->PresentOptionsDialog(*options_);
  }
  // Teardown runs against the order of setup: the presentation goes before the dialog it shows,
  // pending events are run once both are gone, and core_ is released while session_ still exists.
  ~QtResetToDefaultTest() override {
    presentation_.reset();
    options_.reset();
    VUNEventLoop::ProcessPending();
    core_.reset();
    fs::remove_all(admin_);
  }
  // Static because it runs in the constructor's initialiser list, when only admin_ is ready. It
  // must not use any other member.
  static VUNSessionOptions Options(const fs::path& admin) {
    fs::create_directories(admin);
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before a session can read it. It holds "StaticLOD = 7.5" and "DynamicLOD = 4.5", with only
    // the second named under [locks].
    std::ofstream(admin / "Visualization.toml")
        << "StaticLOD = " << kAdminStaticLOD << "\nDynamicLOD = " << kAdminDynamicLOD
        << "\n\n[locks]\nDynamicLOD = true\n";
    VUNSessionOptions o = vuntest::QuietSession();
    o.adminDirs = {admin};
    return o;
  }

  // Clicks the lock's button with the left button and returns the menu that opened, or null.
  static QMenu* ClickLock(QWidget* button) {
    QTest::mouseClick(button, Qt::LeftButton);
    // A menu is a top-level window of its own, so it is looked up here and not among the button's
    // children. The visibility test passes over a menu that was closed but not yet deleted.
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* menu = qobject_cast<QMenu*>(w); menu && menu->isVisible() && menu->objectName() == "LockMenu")
        return menu;
    return nullptr;
  }
  static QAction* Item(QMenu* menu, const QString& text) {
    for (QAction* a : menu->actions())
      if (a->text() == text) return a;
    return nullptr;
  }
  // Searches the current tab only, so a test switches tabs before calling it. Looking up the frame
  // first keeps a key that also occurs in another frame from being found instead.
  VUNDialog* Find(const char* frame, const char* key) {
    VUNDialog* f = options_->GetTabFrame(options_->GetCurrentTab())->FindDescendant(frame);
    return f ? f->FindDescendant(key) : nullptr;
  }
  // The "Reset to default" action of a widget's context menu, or null.
  QAction* ResetAction(const VUNDialog* widget) {
    QWidget* q = presentation_->WidgetOf(widget);
    // Under the default policy Qt does not build a context menu from the widget's actions, so an
    // action found there would be out of the user's reach and counts as not offered.
    if (!q || q->contextMenuPolicy() == Qt::DefaultContextMenu) return nullptr;
    for (QAction* a : q->actions())
      if (a->text() == "Reset to default") return a;
    return nullptr;
  }
  // Takes the getter as a member pointer, so one helper serves each float setting. The result
  // stays -1 if the getter writes nothing.
  float Read(HRESULT (VUNIVizVisualizationSettingAtt::*get)(float&)) {
    float v = -1;
    (core_.get()->*get)(v);
    return v;
  }

  // The process id keeps test programs running at the same time apart. This member must stay
  // declared before session_, whose initialiser uses it.
  fs::path admin_ = fs::temp_directory_path() / ("vun-qt-reset-" + std::to_string(::getpid()));
  VUNSession session_;
  VUNRef<VUNIVizVisualizationSettingAtt> core_;
  std::unique_ptr<VUNOptionsDialog> options_;
  std::unique_ptr<VUNQtPresentation> presentation_;
};

TEST_F(QtResetToDefaultTest, OneSettingGetsItsAdministratorValueAndThePageShowsIt) {
  auto* slider = dynamic_cast<VUNDlgSlider*>(Find("PerfoLOD", "StaticSlider"));
  auto* halo = Find("PerfoHalo", "Halo");
  ASSERT_TRUE(slider && halo);
  auto* qslider = dynamic_cast<QSlider*>(presentation_->WidgetOf(slider));
  auto* qhalo = dynamic_cast<QCheckBox*>(presentation_->WidgetOf(halo));
  ASSERT_TRUE(qslider && qhalo);
  qslider->triggerAction(QAbstractSlider::SliderPageStepAdd);
  qhalo->click();
  // Read after the click, so this is the user's changed value. A reset that reached beyond its own
  // setting would undo it.
  unsigned char haloBefore = 9;
  core_->GetHaloMode(haloBefore);
  // Proves the page step moved the value away from the default; otherwise the checks after the
  // reset could pass with nothing reset.
  ASSERT_NE(Read(&VUNIVizVisualizationSettingAtt::GetStaticLOD), kAdminStaticLOD);

  // The slider, its label and its lock all offer it; a frame of the page does not.
  EXPECT_NE(ResetAction(Find("PerfoLOD", "StaticLabel")), nullptr);
  EXPECT_NE(ResetAction(Find("PerfoLOD", "StaticLock")), nullptr);
  EXPECT_EQ(ResetAction(Find("PerfoLOD", "LODFrame")), nullptr);
  QAction* reset = ResetAction(slider);
  ASSERT_NE(reset, nullptr);
  reset->trigger();

  EXPECT_FLOAT_EQ(Read(&VUNIVizVisualizationSettingAtt::GetStaticLOD), kAdminStaticLOD);
  EXPECT_FLOAT_EQ(slider->GetCurrentValue(), kAdminStaticLOD);  // the page reloaded
  // The Qt slider counts whole steps, so the value is scaled to its share of the range and
  // rounded. With a range of 0 to 10 in 100 steps, for example, 7.5 would sit at 75.
  EXPECT_EQ(qslider->value(),
            std::lround((kAdminStaticLOD - slider->GetMinimum()) /
                        (slider->GetMaximum() - slider->GetMinimum()) * slider->GetSteps()));
  unsigned char haloAfter = 9;
  core_->GetHaloMode(haloAfter);
  EXPECT_EQ(haloAfter, haloBefore);  // only the widget's own setting
  EXPECT_TRUE(options_->IsOpen());
}

TEST_F(QtResetToDefaultTest, ALockedSettingIsRefusedAndNothingIsReset) {
  VUNDialog* dynamic = Find("PerfoLOD", "DynamicLock");
  ASSERT_NE(dynamic, nullptr);
  QAction* reset = ResetAction(dynamic);  // the lock stays enabled; its widgets do not
  ASSERT_NE(reset, nullptr);
  EXPECT_FALSE(reset->isEnabled());
  std::string refused;
  // Calls the dialog directly, past the greyed action, to show that the refusal does not depend on
  // the menu. The second argument receives the name of the locked setting.
  EXPECT_EQ(options_->ResetToDefault(dynamic, &refused), E_ACCESSDENIED);
  EXPECT_EQ(refused, "DynamicLOD");
  reset->trigger();
  EXPECT_FLOAT_EQ(Read(&VUNIVizVisualizationSettingAtt::GetDynamicLOD), kAdminDynamicLOD);
}

TEST_F(QtResetToDefaultTest, ALeftClickOnALockOpensItsMenuAndLocksNothingInAUserSession) {
  auto* slider = dynamic_cast<VUNDlgSlider*>(Find("PerfoLOD", "StaticSlider"));
  QWidget* lock = presentation_->WidgetOf(Find("PerfoLOD", "StaticLock"));
  ASSERT_TRUE(slider && lock);
  dynamic_cast<QSlider*>(presentation_->WidgetOf(slider))->triggerAction(QAbstractSlider::SliderPageStepAdd);
  ASSERT_NE(Read(&VUNIVizVisualizationSettingAtt::GetStaticLOD), kAdminStaticLOD);
  QMenu* menu = ClickLock(lock);
  ASSERT_NE(menu, nullptr) << "a left click opens the menu";
  EXPECT_FALSE(static_cast<VUNQtLockButton*>(lock)->IsLocked());
  EXPECT_EQ(Item(menu, "Lock"), nullptr) << "a user does not lock";
  QAction* reset = Item(menu, "Reset to default");
  ASSERT_NE(reset, nullptr);
  EXPECT_TRUE(reset->isEnabled());
  reset->trigger();
  // trigger() does not close the menu as a user's click would. Left open, it could be the visible
  // "LockMenu" that the next ClickLock finds.
  menu->close();
  EXPECT_FLOAT_EQ(Read(&VUNIVizVisualizationSettingAtt::GetStaticLOD), kAdminStaticLOD);
  // A locked setting's menu offers its reset greyed.
  menu = ClickLock(presentation_->WidgetOf(Find("PerfoLOD", "DynamicLock")));
  ASSERT_NE(menu, nullptr);
  ASSERT_NE(Item(menu, "Reset to default"), nullptr);
  EXPECT_FALSE(Item(menu, "Reset to default")->isEnabled());
  menu->close();
}

// In an administrator session the lock of a repository's setting locks and unlocks from its menu.
TEST(QtAdminLockTest, TheMenuOfALockLocksAndUnlocksItsSetting) {
  VUNSessionOptions o = vuntest::QuietSession();
  o.adminMode = true;
  VUNSession session(o);
  VUNOptionsDialog options;
  ASSERT_GT(options.Open(), 0);
  VUNQtPresentation presentation;
  presentation.PresentOptionsDialog(options);
  const int tab = options.FindTab("Linetype");
  options.SetCurrentTab(tab);
  // The presentation must catch up with the tab change before WidgetOf is asked for a widget of
  // the new page.
  presentation.Flush();
  auto* lock = dynamic_cast<VUNDlgLock*>(options.GetTabFrame(tab)->FindDescendant("LinetypeLock"));
  ASSERT_TRUE(lock && lock->GetRepository());
  auto* button = dynamic_cast<VUNQtLockButton*>(presentation.WidgetOf(lock));
  ASSERT_NE(button, nullptr);
  // The order matters: the first round expects an unlocked setting and locks it, and the second
  // needs that lock to find "Unlock". The menu is fetched anew each round because its items depend
  // on the state.
  for (const bool locked : {true, false}) {
    QMenu* menu = QtResetToDefaultTest::ClickLock(button);
    ASSERT_NE(menu, nullptr);
    QAction* toggle = QtResetToDefaultTest::Item(menu, locked ? "Lock" : "Unlock");
    ASSERT_NE(toggle, nullptr) << locked;
    toggle->trigger();
    menu->close();
    EXPECT_EQ(lock->IsLocked(), locked);
    EXPECT_EQ(button->IsLocked(), locked);
  }
}

TEST_F(QtResetToDefaultTest, TheLineTypeTablesLockOffersNoResetOfTheWholeTable) {
  const int tab = options_->FindTab("Linetype");
  ASSERT_GE(tab, 0);
  options_->SetCurrentTab(tab);
  presentation_->Flush();
  VUNDialog* lock = options_->GetTabFrame(tab)->FindDescendant("LinetypeLock");
  ASSERT_NE(lock, nullptr);
  // ResetAction also returns null for a widget without a Qt counterpart, so this check makes the
  // null below mean that no reset is offered.
  ASSERT_NE(presentation_->WidgetOf(lock), nullptr);
  EXPECT_EQ(ResetAction(lock), nullptr);
}

TEST_F(QtResetToDefaultTest, AChangeMadeBeforeTheResetStillReachesTheViewersOnOK) {
  const int tab = options_->FindTab("Visualization");
  ASSERT_GE(tab, 0);
  options_->SetCurrentTab(tab);
  presentation_->Flush();
  auto* edges = dynamic_cast<VUNDlgCheckButton*>(Find("AAlFrame", "EdgesLines"));
  VUNDialog* fullScene = Find("AAlFrame", "FullScene");
  ASSERT_TRUE(edges && fullScene);
  auto* qedges = dynamic_cast<QCheckBox*>(presentation_->WidgetOf(edges));
  ASSERT_NE(qedges, nullptr);
  qedges->click();  // anti-aliasing of edges and lines on: a change the commit pushes
  unsigned char mode = 9;
  core_->GetAntiAliasingMode(mode);
  ASSERT_EQ(mode, 1);
  // The reset is for a different setting than the one just changed, so the pending edge change has
  // to survive the page reload.
  QAction* reset = ResetAction(fullScene);
  ASSERT_NE(reset, nullptr);
  reset->trigger();  // reloads the page

  EXPECT_EQ(edges->GetState(), VUNDlgChecked);
  options_->GetDialog()->UserPressOK();
  // Counted because the loop skips empty windows and would pass without a single check if no
  // viewer were found.
  int viewers = 0;
  for (VUNFrmWindow* window : session_.Layout().GetWindowList(0, 0))
    if (VUNViewer* viewer = window ? window->GetViewer() : nullptr) {
      ++viewers;
      EXPECT_EQ(viewer->GetAntiAliasingMode(), 1) << viewer->JournalName();
    }
  EXPECT_GT(viewers, 0);
}
}  // namespace
