// The options window follows what another program saves while it is up: the Qt event loop
// wakes on the settings watch, the untouched check box shows the saved value, an
// administrator's new lock disables its widget, and a writer holding its lock is waited for.
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "VUNDlgCheckButton.h"
#include "VUNDlgEditor.h"
#include "VUNDlgFrame.h"
#include "VUNOptionsDialog.h"
#include "VUNQtTestSupport.h"
#include "VUNSettingRepository.h"
#include "VUNSettingStore.h"

namespace {
namespace fs = std::filesystem;

class QtSettingsWatchTest : public ::testing::Test {
 public:
  QtSettingsWatchTest() : session_(vuntest::QuietSession()) {
    options_ = std::make_unique<VUNOptionsDialog>();
    options_->Open();
    presentation_ = std::make_unique<VUNQtPresentation>();
    presentation_->PresentOptionsDialog(*options_);
  }
  ~QtSettingsWatchTest() override {
    presentation_.reset();
    options_.reset();
    VUNEventLoop::ProcessPending();
  }

  QCheckBox* Box(const char* frame, const char* key) {
    VUNDialog* f = options_->GetTabFrame(options_->GetCurrentTab())->FindDescendant(frame);
    VUNDialog* w = f ? f->FindDescendant(key) : nullptr;
    return w ? qobject_cast<QCheckBox*>(presentation_->WidgetOf(w)) : nullptr;
  }
  VUNDialog* OnTab(const char* title, const char* key) {
    const int tab = options_->FindTab(VUNUnicodeString(title));
    return tab < 0 ? nullptr : options_->GetTabFrame(tab)->FindDescendant(key);
  }

  void SaveElsewhere(const char* name, double value) {
    VUNSettingStore other(session_.Store().Config());
    VUNSettingRepository* rep = other.Get("Visualization", false);
    ASSERT_NE(rep, nullptr);
    ASSERT_EQ(rep->WriteSetting(name, &value, 1), S_OK);
    ASSERT_EQ(rep->SaveRepository(), S_OK);
  }

  // Runs the Qt event loop until `done` or two seconds have passed.
  template <class Done>
  static bool Within(const Done& done) {
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < 2000) QTest::qWait(20);
    return done();
  }

  VUNSession session_;
  std::unique_ptr<VUNOptionsDialog> options_;
  std::unique_ptr<VUNQtPresentation> presentation_;
};

TEST_F(QtSettingsWatchTest, TheWindowShowsWhatAnotherProgramSaved) {
  QCheckBox* occlusion = Box("PerfoOcclusion", "Occlusion");
  ASSERT_NE(occlusion, nullptr);
  ASSERT_TRUE(occlusion->isChecked());
  SaveElsewhere("OcclusionCullingMode", 0);
  EXPECT_TRUE(Within([&] { return !occlusion->isChecked(); }));
}

TEST_F(QtSettingsWatchTest, ANewLockDisablesItsWidgetOnceTheWriterIsDone) {
  QCheckBox* occlusion = Box("PerfoOcclusion", "Occlusion");
  ASSERT_NE(occlusion, nullptr);
  ASSERT_TRUE(occlusion->isEnabled());
  const fs::path admin = session_.Store().Config().adminDirs.front() / "Visualization.toml";
  // An administrator's program saving as the store does: under "<file>.lock".
  const int writer = ::open((admin.string() + ".lock").c_str(), O_RDONLY | O_CREAT | O_CLOEXEC, 0644);
  ASSERT_GE(writer, 0);
  ASSERT_EQ(::flock(writer, LOCK_EX), 0);
  std::ofstream(admin) << "OcclusionCullingMode = false\n\n[locks]\nOcclusionCullingMode = true\n";
  QTest::qWait(300);  // the watch wakes the loop, which waits for the writer
  EXPECT_TRUE(occlusion->isEnabled());
  ::close(writer);
  EXPECT_TRUE(Within([&] { return !occlusion->isEnabled(); }));
  EXPECT_FALSE(occlusion->isChecked());
}
TEST_F(QtSettingsWatchTest, AReloadWaitsWhileTheUserIsTypingIntoAField) {
  QCheckBox* occlusion = Box("PerfoOcclusion", "Occlusion");
  auto* frequency = dynamic_cast<VUNDlgEditor*>(OnTab("VR", "MaxFreq"));
  ASSERT_TRUE(occlusion && frequency);
  options_->SetCurrentTab(options_->FindTab(VUNUnicodeString("VR")));
  presentation_->Flush();
  auto* edit = qobject_cast<QLineEdit*>(presentation_->WidgetOf(frequency));
  ASSERT_NE(edit, nullptr);
  QApplication::setActiveWindow(edit->window());
  edit->setFocus();
  ASSERT_TRUE(edit->hasFocus());
  edit->selectAll();
  QTest::keyClicks(edit, "42");  // typed, not entered yet
  SaveElsewhere("OcclusionCullingMode", 0);
  QTest::qWait(400);
  EXPECT_TRUE(occlusion->isChecked());  // the reload waits
  EXPECT_EQ(edit->text(), "42");        // and what was typed is still there

  QTest::keyClick(edit, Qt::Key_Return);  // entered: the reload comes in, the edit stays
  EXPECT_TRUE(Within([&] { return !occlusion->isChecked(); }));
  EXPECT_EQ(frequency->GetText().str(), "42");
  EXPECT_EQ(edit->text(), "42");
}
}  // namespace
