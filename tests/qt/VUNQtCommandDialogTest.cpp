// Dialogs that commands open outside the options dialog, presented in windows of their own:
// the scale plane's properties dialog with its Apply button and the culling box, driven by
// clicks in Qt through the toolkit's user path.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCloseEvent>
#include <QPushButton>
#include <QWidget>
#include <memory>
#include <string>
#include <vector>

#include "VUN3DViewer.h"
#include "VUNCommand.h"
#include "VUNDictionary.h"
#include "VUNEnv.h"
#include "VUNEventLoop.h"
#include "VUNFrmLayout.h"
#include "VUNFrmWindow.h"
#include "VUNMultiThreadCullingBox.h"
#include "VUNQtPresentation.h"
#include "VUNScalePlaneProperties.h"
#include "VUNSession.h"

namespace {

// Compares the full button text and gives null when none matches, so callers check the button list
// before they click.
QPushButton* Button(QWidget* window, const QString& text) {
  for (QPushButton* b : window->findChildren<QPushButton*>())
    if (b->text() == text) return b;
  return nullptr;
}

std::vector<QString> ButtonTexts(QWidget* window) {
  std::vector<QString> texts;
  for (QPushButton* b : window->findChildren<QPushButton*>()) texts.push_back(b->text());
  return texts;
}

class QtCommandDialogTest : public ::testing::Test {
 protected:
  // The presentation goes first, while the dialogs still exist. The command is deleted only if it
  // is alive and not already due for destruction, which would free it twice. With no command
  // started, life_ counts as expired and the null pointer is never followed. Pending destructions
  // then run while the session is still alive.
  ~QtCommandDialogTest() override {
    presentation_.reset();
    if (!life_.expired() && !command_->IsDestructionRequested()) delete command_;
    VUNEventLoop::ProcessPending();
  }
  // Starts the command by its dictionary name and presents the dialog it opened, found by
  // its class among the widgets made meanwhile.
  template <class Dialog>
  Dialog* StartAndPresent(const char* name, Dialog* (*find)()) {
    command_ = dynamic_cast<VUNCommand*>(VUNDictionary::FindCommand(name)());
    // Taken before activation, because the command may end at any time afterwards and its pointer
    // could then no longer be used to ask.
    life_ = command_->LifeToken();
    command_->Activate(nullptr, nullptr);
    // `find` reads a pointer that Catch fills when the dialog is shown, so a Catch must exist
    // before this function is called. Without one the result is null and no window is made.
    Dialog* dialog = find();
    if (dialog) window_ = presentation_->Present(dialog);
    return dialog;
  }
  // The token is tested first, so a destroyed command is never accessed.
  bool CommandEnded() const { return life_.expired() || command_->IsDestructionRequested(); }
  VUNViewer* Viewer() { return session_.Layout().GetCurrentWindow()->GetViewer(); }

  VUNSession session_;
  std::unique_ptr<VUNQtPresentation> presentation_ = std::make_unique<VUNQtPresentation>();
  VUNCommand* command_ = nullptr;
  // Watches the command without owning it, and expires when the command is destroyed.
  std::weak_ptr<const void> life_;
  QWidget* window_ = nullptr;
};

// The last scale-plane dialog and culling box shown and still alive, as a user sees them.
VUNScalePlaneProperties* lastScalePlaneDialog = nullptr;
// Kept outside the fixture because `find` is a plain function pointer, and a lambda converted to
// one cannot capture anything.
VUNMultiThreadCullingBox* lastCullingBox = nullptr;

// Joins the chain of dialog observers for the length of a test. Every event is passed to the
// previous observer first, so whoever was listening before keeps working.
class Catch : public VUNDialogObserver {
 public:
  Catch() : previous_(VUNDialogObserver::SetCurrent(this)) {}
  ~Catch() override { VUNDialogObserver::SetCurrent(previous_); }
  void OnChanged(const VUNDialog& widget, VUNDialogChange change) override {
    if (previous_) previous_->OnChanged(widget, change);
    // Only a dialog that becomes visible counts; creation alone does not make it a candidate.
    if (change != VUNDialogChange::kVisibility || widget.GetVisibility() != VUNDlgShown) return;
    auto* w = const_cast<VUNDialog*>(&widget);
    if (auto* d = dynamic_cast<VUNScalePlaneProperties*>(w)) lastScalePlaneDialog = d;
    if (auto* b = dynamic_cast<VUNMultiThreadCullingBox*>(w)) lastCullingBox = b;
  }
  void OnCreated(const VUNDialog& widget) override {
    if (previous_) previous_->OnCreated(widget);
  }
  void OnDestroyed(const VUNDialog& widget) override {
    if (previous_) previous_->OnDestroyed(widget);
    // Compares addresses only, since the widget is being destroyed. Clearing the pointer is what
    // lets the tests check that a dialog is gone.
    if (&widget == lastScalePlaneDialog) lastScalePlaneDialog = nullptr;
    if (&widget == lastCullingBox) lastCullingBox = nullptr;
  }

 private:
  VUNDialogObserver* previous_;
};

TEST_F(QtCommandDialogTest, TheScalePlaneDialogShowsApplyAndItsClicksReachTheCommand) {
  // Must be in place before the command starts, as it learns of the dialog only when that is
  // shown.
  Catch catcher;
  VUNScalePlaneProperties* dialog =
      StartAndPresent<VUNScalePlaneProperties>("VUNCmdScalePlane", [] { return lastScalePlaneDialog; });
  ASSERT_NE(dialog, nullptr);
  ASSERT_NE(window_, nullptr);
  presentation_->Flush();
  EXPECT_TRUE(window_->isVisible());
  EXPECT_EQ(window_->windowTitle(), "Scale Plane Properties");
  EXPECT_EQ(ButtonTexts(window_), (std::vector<QString>{"OK", "Apply", "Cancel"}));

  // Apply acts on the viewer and leaves the command running, unlike the close box below.
  Button(window_, "Apply")->click();
  EXPECT_EQ(Viewer()->IsScalePlaneActivated(), 1);
  EXPECT_FALSE(CommandEnded());
  QCloseEvent close;
  // sendEvent delivers the event before it returns, so the event may live on the stack and the
  // result can be checked on the next line.
  QApplication::sendEvent(window_, &close);  // the window's close box
  EXPECT_TRUE(CommandEnded());
  // Closing ends the command but does not undo what Apply has done.
  EXPECT_EQ(Viewer()->IsScalePlaneActivated(), 1);
  presentation_->Flush();
  EXPECT_EQ(lastScalePlaneDialog, nullptr) << "closed and destroyed";
}

TEST_F(QtCommandDialogTest, TheCullingBoxOnTheMainWindowGetsAWindowOfItsOwn) {
  // Set before the command starts and restored when the test ends, so the box does not depend on
  // the machine running the test.
  VUNScopedEnv processors("VUNProcessorsNumber", "4");
  Catch catcher;
  VUNMultiThreadCullingBox* box =
      StartAndPresent<VUNMultiThreadCullingBox>("VUNMPCullingCmd", [] { return lastCullingBox; });
  ASSERT_NE(box, nullptr);
  ASSERT_NE(window_, nullptr);
  presentation_->Flush();
  EXPECT_TRUE(window_->isVisible());
  EXPECT_EQ(ButtonTexts(window_), (std::vector<QString>{"OK", "Apply", "Cancel"}));
  // OK ends the command, and after the flush the box itself must have been destroyed.
  Button(window_, "OK")->click();
  EXPECT_TRUE(CommandEnded());
  presentation_->Flush();
  EXPECT_EQ(lastCullingBox, nullptr);
}

}  // namespace
