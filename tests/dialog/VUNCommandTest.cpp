// Notification delivery along the father chain, registration changes during a dispatch and
// delayed destruction.
#include <gtest/gtest.h>

#include "VUNCommand.h"
#include "VUNDialogTestSupport.h"
#include "VUNDlgCheckButton.h"
#include "VUNDlgDialog.h"
#include "VUNDlgNotify.h"
#include "VUNEventLoop.h"

namespace {

using vuntest::RecorderFrame;
using Event = RecorderFrame::Event;

VUNNotification* Modify() {
  return VUNDlgCheckButton::GetChkBModifyNotification();
}

// page > frame > inner > check
class NotificationChainTest : public ::testing::Test {
 protected:
  RecorderFrame page{nullptr, "Page"};
  RecorderFrame* frame = new RecorderFrame(&page, "Frame");
  VUNDlgFrame* inner = new VUNDlgFrame(frame, "Inner");
  VUNDlgCheckButton* check = new VUNDlgCheckButton(inner, "Check");
};

TEST_F(NotificationChainTest, NearestSubscriberOnTheChainHandlesTheEvent) {
  page.Listen(check, Modify());
  frame->Listen(check, Modify());
  check->SetState(VUNDlgChecked, 1);
  EXPECT_EQ(frame->events, (std::vector<Event>{{check, Modify()}}));
  EXPECT_TRUE(page.events.empty());

  frame->RemoveAnalyseNotificationCB(check, Modify());
  check->SetState(VUNDlgChecked, 1);
  EXPECT_EQ(page.events, (std::vector<Event>{{check, Modify()}}));  // nobody nearer: it climbs
}

TEST_F(NotificationChainTest, SendNotificationRunsOnlyTheReceiversOwnCallbacks) {
  // The forwarding pattern of panels: the widget handles its event, then passes it on.
  frame->Listen(check, Modify());
  page.Listen(frame, Modify());
  frame->hook = [this](VUNCommand*, VUNNotification* n) { frame->SendNotification(frame->GetFather(), n); };
  check->SetState(VUNDlgChecked, 1);
  EXPECT_EQ(frame->events, (std::vector<Event>{{check, Modify()}}));
  EXPECT_EQ(page.events, (std::vector<Event>{{frame, Modify()}}));
}

TEST_F(NotificationChainTest, NullPublisherMatchesAnySender) {
  auto* other = new VUNDlgCheckButton(inner, "Other");
  frame->Listen(nullptr, Modify());
  check->SetState(VUNDlgChecked, 1);
  other->SetState(VUNDlgChecked, 1);
  EXPECT_EQ(frame->events, (std::vector<Event>{{check, Modify()}, {other, Modify()}}));
}

TEST_F(NotificationChainTest, SubscriberOutsideTheChainGetsUnhandledEvents) {
  RecorderFrame watcher{nullptr, "Watcher"};
  watcher.Listen(check, Modify());
  check->SetState(VUNDlgChecked, 1);
  EXPECT_EQ(watcher.events.size(), 1u);
  frame->Listen(check, Modify());  // now handled on the chain
  check->SetState(VUNDlgChecked, 1);
  EXPECT_EQ(watcher.events.size(), 1u);
}

TEST_F(NotificationChainTest, RemoveByIdRemovesOnlyThatRegistration) {
  const VUNCallbackId first = frame->Listen(check, Modify());
  frame->Listen(check, Modify());
  EXPECT_NE(first, 0u);
  EXPECT_EQ(frame->Listen(check, nullptr), 0u);
  frame->RemoveAnalyseNotificationCB(first);
  check->SetState(VUNDlgChecked, 1);
  EXPECT_EQ(frame->events.size(), 1u);
}

TEST_F(NotificationChainTest, CallbacksAddedDuringADispatchRunFromTheNextOne) {
  frame->Listen(check, Modify());
  frame->hook = [this](VUNCommand*, VUNNotification*) {
    if (frame->events.size() == 1) frame->Listen(check, Modify());
  };
  check->SetState(VUNDlgChecked, 1);
  EXPECT_EQ(frame->events.size(), 1u);
  check->SetState(VUNDlgChecked, 1);
  EXPECT_EQ(frame->events.size(), 3u);
}

TEST_F(NotificationChainTest, CallbackRemovedDuringADispatchDoesNotRun) {
  frame->Listen(check, Modify());
  const VUNCallbackId second = frame->Listen(check, Modify());
  frame->hook = [&](VUNCommand*, VUNNotification*) { frame->RemoveAnalyseNotificationCB(second); };
  check->SetState(VUNDlgChecked, 1);
  EXPECT_EQ(frame->events.size(), 1u);
}

TEST(CommandLifetimeTest, CallbacksOfASubscriberDestroyedDuringTheDispatchNeverRun) {
  VUNDlgCheckButton check(nullptr, "Check");
  auto* first = new RecorderFrame(nullptr, "First");
  auto* second = new RecorderFrame(nullptr, "Second");
  int secondRuns = 0;
  first->Listen(&check, Modify());
  second->Listen(&check, Modify());
  first->hook = [&](VUNCommand*, VUNNotification*) { delete second; };
  second->hook = [&](VUNCommand*, VUNNotification*) { ++secondRuns; };
  check.SetState(VUNDlgChecked, 1);
  EXPECT_EQ(first->events.size(), 1u);
  EXPECT_EQ(secondRuns, 0);
  delete first;
  check.SetState(VUNDlgChecked, 1);  // no subscriber left; nothing may run
}

TEST(CommandLifetimeTest, DestroyedPublisherLeavesNoRegistrationBehind) {
  RecorderFrame frame;
  auto* check = new VUNDlgCheckButton(&frame, "Check");
  frame.Listen(check, Modify());
  delete check;
  // A new widget at the same address must not inherit the old registration.
  auto* again = new VUNDlgCheckButton(&frame, "Again");
  again->SetState(VUNDlgChecked, 1);
  EXPECT_TRUE(frame.events.empty());
}

TEST(DelayedDestructionTest, EventLoopCarriesOutQueuedDestructionsOnce) {
  RecorderFrame frame;
  auto* check = new VUNDlgCheckButton(&frame, "Check");
  auto* top = new VUNDlgDialog(nullptr, "Top", 0);
  check->RequestDelayedDestruction();
  check->RequestDelayedDestruction();
  top->RequestDelayedDestruction();
  EXPECT_EQ(frame.FindChild("Check"), check);  // queued, not yet done
  EXPECT_TRUE(VUNEventLoop::HasPending());
  EXPECT_EQ(VUNEventLoop::ProcessPending(), 2);
  EXPECT_EQ(frame.FindChild("Check"), nullptr);
  EXPECT_FALSE(VUNEventLoop::HasPending());
}

TEST(DelayedDestructionTest, QueuedChildOfADeletedParentLeavesTheQueue) {
  auto* parent = new RecorderFrame;
  auto* child = new VUNDlgCheckButton(parent, "Child");
  child->RequestDelayedDestruction();
  delete parent;
  EXPECT_EQ(VUNEventLoop::ProcessPending(), 0);
}

TEST(DelayedDestructionTest, TransientWarningDestroysItselfOnOK) {
  // The change-warning pattern of the setting frames.
  RecorderFrame frame;
  auto* notify = new VUNDlgNotify(&frame, "Notify", 0x8100200);
  frame.Listen(notify, VUNDlgNotify::GetNfyOKNotification());
  frame.hook = [&](VUNCommand* publisher, VUNNotification* n) {
    frame.RemoveAnalyseNotificationCB(publisher, n);
    static_cast<VUNCommand*>(publisher)->RequestDelayedDestruction();
  };
  EXPECT_FALSE(notify->UserPressOK());  // not shown yet
  notify->SetVisibility(VUNDlgShown);
  EXPECT_TRUE(notify->UserPressOK());
  EXPECT_TRUE(notify->UserPressOK());  // still there until the loop runs; no callback left
  EXPECT_EQ(frame.events.size(), 1u);
  EXPECT_EQ(VUNEventLoop::ProcessPending(), 1);
  EXPECT_EQ(frame.GetChildCount(), 0);
}

}  // namespace
