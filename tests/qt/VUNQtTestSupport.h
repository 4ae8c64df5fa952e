// What the presentation tests share: a session with a shown top-level dialog under a
// presentation, and a frame that records the notifications it receives. The tests run on
// the offscreen platform (VUNQtTestEnvironment.cpp).
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

#include "VUNDlgDialog.h"
#include "VUNDlgFrame.h"
#include "VUNEventLoop.h"
#include "VUNQtPresentation.h"
#include "VUNSession.h"

namespace vuntest {

// A frame that records the notifications of the widgets it listens to.
class RecorderFrame : public VUNDlgFrame {
 public:
  struct Event {
    VUNCommand* publisher;
    VUNNotification* notification;
    friend bool operator==(const Event&, const Event&) = default;
  };

  explicit RecorderFrame(VUNDialog* parent, const VUNString& key = "Recorder")
      : VUNDlgFrame(parent, key, 0) {}

  void Listen(VUNCommand* publisher, VUNNotification* notification) {
    AddAnalyseNotificationCB(publisher, notification, (VUNCommandMethod)&RecorderFrame::OnEvent, nullptr);
  }

  std::vector<Event> events;
  // Runs inside the callback, after the event was recorded.
  std::function<void(VUNCommand*, VUNNotification*)> hook;

 private:
  void OnEvent(VUNCommand* publisher, VUNNotification* notification, VUNCommandClientData) {
    events.push_back({publisher, notification});
    if (hook) hook(publisher, notification);
  }
};

inline VUNSessionOptions QuietSession() {
  VUNSessionOptions o;
  o.journal = false;
  return o;
}

// A session, a shown dialog "TestDialog" holding a recorder frame, and a presentation of
// the dialog. Widgets made under Recorder() appear in Qt at the next Flush.
class QtTest : public ::testing::Test {
 protected:
  QtTest() : session_(QuietSession()) {
    dialog_ = std::make_unique<VUNDlgDialog>(nullptr, "TestDialog", 0);
    recorder_ = new RecorderFrame(dialog_.get());
    dialog_->SetVisibility(VUNDlgShown);
    presentation_ = std::make_unique<VUNQtPresentation>();
    presentation_->Present(dialog_.get());
  }
  ~QtTest() override {
    presentation_.reset();
    dialog_.reset();
    VUNEventLoop::ProcessPending();
  }

  VUNDlgDialog* Dialog() { return dialog_.get(); }
  RecorderFrame* Recorder() { return recorder_; }
  VUNQtPresentation& Presentation() { return *presentation_; }
  VUNSession& Session() { return session_; }

  // The Qt widget of a toolkit widget, as the class the presentation makes for it.
  template <class T>
  T* Qt(const VUNDialog* widget) {
    return dynamic_cast<T*>(presentation_->WidgetOf(widget));
  }

 private:
  VUNSession session_;
  std::unique_ptr<VUNDlgDialog> dialog_;
  RecorderFrame* recorder_ = nullptr;
  std::unique_ptr<VUNQtPresentation> presentation_;
};

}  // namespace vuntest
