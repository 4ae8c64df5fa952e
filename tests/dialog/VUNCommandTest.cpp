// Notification delivery along the father chain, registration changes during a dispatch and
// delayed destruction.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <utility>
#include <vector>

#include "VUNCommand.h"
#include "VUNDialogTestSupport.h"
#include "VUNDlgCheckButton.h"
#include "VUNDlgDialog.h"
#include "VUNDlgNotify.h"
#include "VUNEventLoop.h"

namespace {

using vuntest::RecorderFrame;
using Event = RecorderFrame::Event;

// Checks how a notification travels from the widget that sends it to the callbacks registered for
// it, and what happens when registrations or commands come and go while callbacks run. The tests
// build small widget trees, register through the Listen helpers, trigger events with
// SetState(VUNDlgChecked, 1) and compare the recorded events or tags, in order, with what is
// expected. The last group covers destructions queued with RequestDelayedDestruction, which take
// effect when VUNEventLoop::ProcessPending runs. That queue is reached through static calls and
// shared by the tests, so one that left an entry behind would change the counts seen by a later
// one.
VUNNotification* Modify() {
  return VUNDlgCheckButton::GetChkBModifyNotification();
}

// page > frame > inner > check
class NotificationChainTest : public ::testing::Test {
 protected:
  // Only the page is held by value. The widgets below it are deleted by their parents, and each
  // initializer uses the member above it, so the declaration order must stay.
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
  // The button is already checked here, yet an event is expected: SetState with 1 as second
  // argument notifies even when the state does not change. Many tests below rely on this.
  check->SetState(VUNDlgChecked, 1);
  EXPECT_EQ(page.events, (std::vector<Event>{{check, Modify()}}));  // nobody nearer: it climbs
}

TEST_F(NotificationChainTest, SendNotificationRunsOnlyTheReceiversOwnCallbacks) {
  // The forwarding pattern of panels: the widget handles its event, then passes it on.
  frame->Listen(check, Modify());
  // The page listens to the frame, not to the check button, because the forwarded notification
  // carries the frame as its sender.
  page.Listen(frame, Modify());
  frame->hook = [this](VUNCommand*, VUNNotification* n) { frame->SendNotification(frame->GetFather(), n); };
  check->SetState(VUNDlgChecked, 1);
  EXPECT_EQ(frame->events, (std::vector<Event>{{check, Modify()}}));
  EXPECT_EQ(page.events, (std::vector<Event>{{frame, Modify()}}));
}

TEST_F(NotificationChainTest, NullPublisherMatchesAnySender) {
  auto* other = new VUNDlgCheckButton(inner, "Other");
  // One registration serves both buttons, and the callback still receives the real sender rather
  // than null.
  frame->Listen(nullptr, Modify());
  check->SetState(VUNDlgChecked, 1);
  other->SetState(VUNDlgChecked, 1);
  EXPECT_EQ(frame->events, (std::vector<Event>{{check, Modify()}, {other, Modify()}}));
}

TEST_F(NotificationChainTest, SubscriberOutsideTheChainGetsUnhandledEvents) {
  // The watcher has no father and is no ancestor of the button, so it is reached only when no
  // command on the chain handles the event.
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
  // Same publisher and notification as the first registration: the two are kept apart, so removing
  // one by its id leaves one event, not none.
  frame->Listen(check, Modify());
  EXPECT_NE(first, 0u);
  // A registration without a notification is refused, and 0 is the id that says so.
  EXPECT_EQ(frame->Listen(check, nullptr), 0u);
  frame->RemoveAnalyseNotificationCB(first);
  check->SetState(VUNDlgChecked, 1);
  EXPECT_EQ(frame->events.size(), 1u);
}

TEST_F(NotificationChainTest, CallbacksAddedDuringADispatchRunFromTheNextOne) {
  frame->Listen(check, Modify());
  frame->hook = [this](VUNCommand*, VUNNotification*) {
    // The size test lets only the first callback register. The first dispatch records 1 event and
    // adds a registration, the second runs both, so the total is 1 + 2 = 3.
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
  // Runs inside the first callback, when the second is already due in the same dispatch. Had it
  // still run, two events would be recorded.
  frame->hook = [&](VUNCommand*, VUNNotification*) { frame->RemoveAnalyseNotificationCB(second); };
  check->SetState(VUNDlgChecked, 1);
  EXPECT_EQ(frame->events.size(), 1u);
}

TEST(CommandLifetimeTest, CallbacksOfASubscriberDestroyedDuringTheDispatchNeverRun) {
  VUNDlgCheckButton check(nullptr, "Check");
  auto* first = new RecorderFrame(nullptr, "First");
  auto* second = new RecorderFrame(nullptr, "Second");
  // Counted outside the subscriber, since second->events cannot be read once the frame is deleted.
  int secondRuns = 0;
  first->Listen(&check, Modify());
  second->Listen(&check, Modify());
  // The first frame registered first, so its callback runs first and the second frame is gone
  // before its turn comes.
  first->hook = [&](VUNCommand*, VUNNotification*) { delete second; };
  second->hook = [&](VUNCommand*, VUNNotification*) { ++secondRuns; };
  check.SetState(VUNDlgChecked, 1);
  EXPECT_EQ(first->events.size(), 1u);
  EXPECT_EQ(secondRuns, 0);
  delete first;
  check.SetState(VUNDlgChecked, 1);  // no subscriber left; nothing may run
}

TEST(CommandLifetimeTest, DestroyedPublisherLeavesNoRegistrationBehind) {
  // The frame is the father of both buttons, so a leftover registration would be met on the chain
  // of the new one.
  RecorderFrame frame;
  auto* check = new VUNDlgCheckButton(&frame, "Check");
  frame.Listen(check, Modify());
  delete check;
  // A new widget at the same address must not inherit the old registration.
  auto* again = new VUNDlgCheckButton(&frame, "Again");
  again->SetState(VUNDlgChecked, 1);
  EXPECT_TRUE(frame.events.empty());
}

// A subscriber outside the widget tree that logs the client data of each callback run.
class Watcher : public VUNCommand {
 public:
  // The log is held by reference and must outlive the watcher. This lets a test read the entries
  // after a watcher has deleted itself.
  explicit Watcher(std::vector<std::intptr_t>& log) : log_(log) {}
  // The tag travels as the client data pointer and is cast back in OnEvent. It is a plain number
  // and is never dereferenced.
  VUNCallbackId Listen(VUNCommand* publisher, std::intptr_t tag) {
    return AddAnalyseNotificationCB(publisher, Modify(), (VUNCommandMethod)&Watcher::OnEvent,
                                    reinterpret_cast<VUNCommandClientData>(tag));
  }
  // Runs once, in the next callback, after its log entry; it may delete the watcher.
  std::function<void(Watcher& self, VUNCommand* publisher)> once;

 private:
  void OnEvent(VUNCommand* publisher, VUNNotification*, VUNCommandClientData data) {
    log_.push_back(reinterpret_cast<std::intptr_t>(data));
    // The exchange empties the member before the action runs, so a nested event cannot run it
    // again, and moves the function into a local, so it survives when it deletes the watcher that
    // held it. Nothing may touch a member after the call.
    if (auto action = std::exchange(once, nullptr)) action(*this, publisher);
  }
  std::vector<std::intptr_t>& log_;
};

TEST(CommandLifetimeTest, SubscriberOnTheChainThatDestroysItselfRunsNoneOfItsOtherCallbacks) {
  std::vector<std::intptr_t> log;
  VUNDlgCheckButton check(nullptr, "Check");
  auto* owner = new Watcher(log);
  // A father need not be a widget: this puts the watcher on the chain of the button.
  check.SetFather(owner);
  for (std::intptr_t tag : {1, 2, 3}) owner->Listen(&check, tag);
  owner->once = [](Watcher& self, VUNCommand*) { delete &self; };
  check.SetState(VUNDlgChecked, 1);
  // The father has been deleted, so the button is detached before the next event walks the chain.
  check.SetFather(nullptr);
  EXPECT_EQ(log, std::vector<std::intptr_t>{1});
  check.SetState(VUNDlgChecked, 1);
  EXPECT_EQ(log.size(), 1u);
}

TEST(CommandLifetimeTest, PublisherDestroyedDuringTheDispatchRunsNoMoreOfItsCallbacks) {
  std::vector<std::intptr_t> log;
  Watcher first(log), second(log);
  auto* check = new VUNDlgCheckButton(nullptr, "Check");
  first.Listen(check, 1);
  second.Listen(check, 2);
  // SetState of the button is still on the call stack when the button is deleted, so the way back
  // out of the dispatch must not touch it. The second watcher is alive and registered, but its
  // callback is dropped with the publisher.
  first.once = [](Watcher&, VUNCommand* publisher) { delete publisher; };
  check->SetState(VUNDlgChecked, 1);
  EXPECT_EQ(log, std::vector<std::intptr_t>{1});
  VUNDlgCheckButton again(nullptr, "Again");  // may take the freed address
  again.SetState(VUNDlgChecked, 1);
  EXPECT_EQ(log.size(), 1u);
}

TEST(CommandLifetimeTest, DispatchGoesOnPastASubscriberDestroyedWhileAnotherRegisters) {
  // The registrations of the destroyed subscriber must not be recycled under the dispatch.
  std::vector<std::intptr_t> log;
  VUNDlgCheckButton check(nullptr, "Check");
  Watcher first(log), third(log);
  auto* second = new Watcher(log);
  first.Listen(&check, 1);
  second->Listen(&check, 2);
  third.Listen(&check, 3);
  // Deletes the owner of registration 2 and adds registration 4 while 3 is still to come. The
  // running dispatch must skip 2, reach 3 and leave 4 to the next event, hence {1, 3} and then {1,
  // 3, 4}.
  first.once = [&](Watcher& self, VUNCommand* publisher) {
    delete second;
    self.Listen(publisher, 4);
  };
  check.SetState(VUNDlgChecked, 1);
  EXPECT_EQ(log, (std::vector<std::intptr_t>{1, 3}));
  log.clear();
  check.SetState(VUNDlgChecked, 1);
  EXPECT_EQ(log, (std::vector<std::intptr_t>{1, 3, 4}));
}

// Registrations made and removed, and commands destroyed, in a fixed pseudo-random order:
// after each step an event of each publisher runs exactly the live registrations for it or
// for any sender, in registration order.
TEST(CallbackRegistryTest, ChurnOfRegistrationsAndCommandsMatchesASimpleModel) {
  // One expected registration. Watchers and checks are kept as slot indices because the objects in
  // the slots get replaced, and the vector stays in registration order since entries are only
  // appended or erased.
  struct Live {
    std::intptr_t tag;
    int watcher;
    int check;  // -1: any sender
    VUNCallbackId id;
  };
  constexpr int kWatchers = 4, kChecks = 3;
  std::vector<std::intptr_t> log;
  std::vector<std::unique_ptr<Watcher>> watchers;
  std::vector<std::unique_ptr<VUNDlgCheckButton>> checks;
  for (int i = 0; i < kWatchers; ++i) watchers.push_back(std::make_unique<Watcher>(log));
  for (int i = 0; i < kChecks; ++i) checks.push_back(std::make_unique<VUNDlgCheckButton>(nullptr, "Check"));
  std::vector<Live> model;
  // The fixed seed and the plain modulo below give the same sequence on each run, so a failing
  // step can be reproduced.
  std::mt19937 random(20240611);
  auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  auto publisher = [&](int check) {
    return check < 0 ? nullptr : checks[static_cast<std::size_t>(check)].get();
  };
  std::intptr_t nextTag = 1;
  for (int step = 0; step < 600; ++step) {
    // c runs from -1 to 2, where -1 stands for a null publisher, that is any sender.
    const int w = pick(kWatchers), c = pick(kChecks + 1) - 1;
    Watcher& watcher = *watchers[static_cast<std::size_t>(w)];
    // Values 0 to 3 reach the default branch, so half of the steps register and each other action
    // gets one step in eight.
    switch (pick(8)) {
      case 4:
        if (!model.empty()) {
          const auto it = model.begin() + pick(static_cast<int>(model.size()));
          // The removal goes through the watcher that made the registration, not the one drawn for
          // this step.
          watchers[static_cast<std::size_t>(it->watcher)]->RemoveAnalyseNotificationCB(it->id);
          model.erase(it);
        }
        break;
      case 5:
        // With c at -1 this passes a null publisher, which removes the any-sender registrations
        // only and not those for a particular button.
        watcher.RemoveAnalyseNotificationCB(publisher(c), Modify());
        std::erase_if(model, [&](const Live& l) { return l.watcher == w && l.check == c; });
        break;
      case 6:
        // The new watcher is built before the assignment deletes the old one. Its registrations
        // must vanish with the old one.
        watchers[static_cast<std::size_t>(w)] = std::make_unique<Watcher>(log);
        std::erase_if(model, [&](const Live& l) { return l.watcher == w; });
        break;
      case 7:
        if (c >= 0) {
          checks[static_cast<std::size_t>(c)] = std::make_unique<VUNDlgCheckButton>(nullptr, "Check");
          // Registrations for any sender survive the loss of a button, so only those with this
          // index go.
          std::erase_if(model, [&](const Live& l) { return l.check == c; });
        }
        break;
      default:
        model.push_back({nextTag, w, c, watcher.Listen(publisher(c), nextTag)});
        ++nextTag;
    }
    for (int check = 0; check < kChecks; ++check) {
      std::vector<std::intptr_t> expected;
      for (const Live& l : model)
        if (l.check < 0 || l.check == check) expected.push_back(l.tag);
      log.clear();
      checks[static_cast<std::size_t>(check)]->SetState(VUNDlgChecked, 1);
      // Stops at the first difference, as later steps would build on a registry that no longer
      // matches the model.
      ASSERT_EQ(log, expected) << "step " << step << ", check " << check;
    }
  }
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
  // Three requests, two destructions: the repeated request for the button counts once.
  EXPECT_EQ(VUNEventLoop::ProcessPending(), 2);
  EXPECT_EQ(frame.FindChild("Check"), nullptr);
  EXPECT_FALSE(VUNEventLoop::HasPending());
}

TEST(DelayedDestructionTest, QueuedChildOfADeletedParentLeavesTheQueue) {
  auto* parent = new RecorderFrame;
  auto* child = new VUNDlgCheckButton(parent, "Child");
  child->RequestDelayedDestruction();
  delete parent;
  // The parent deletes its child, which must leave the queue at that moment, or the loop would
  // delete it a second time.
  EXPECT_EQ(VUNEventLoop::ProcessPending(), 0);
}

TEST(DelayedDestructionTest, TransientWarningDestroysItselfOnOK) {
  // The change-warning pattern of the setting frames.
  RecorderFrame frame;
  auto* notify = new VUNDlgNotify(&frame, "Notify", 0x8100200);
  frame.Listen(notify, VUNDlgNotify::GetNfyOKNotification());
  frame.hook = [&](VUNCommand* publisher, VUNNotification* n) {
    // Removes the registration whose callback is running, so the second press below reaches no
    // callback and the frame keeps a single event.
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
