#include "VUNCommand.h"

#include <algorithm>
#include <deque>
#include <vector>

VUN_IMPLEMENT_CLASS(VUNCommand, VUNKindImplementation, VUNBaseUnknown, "VUNNull")

// Every registration of the process, in slots that are reused. Each registration is linked
// into two lists in registration order: its subscriber's, and its publisher's (the
// registry's own list for those registered for any sender).
//
// While a dispatch runs, removals only mark registrations dead: nothing is unlinked and no
// slot is reused, so the lists a running dispatch walks stay intact, even those of a command
// destroyed meanwhile. The dead are unlinked once the outermost dispatch has returned.
class VUNCallbackRegistry {
 public:
  using List = VUNCommand::RegistrationList;
  using Slot = std::uint32_t;
  static constexpr Slot kNone = List::kNone;

  // Lives as long as the process: commands held in statics unregister after it would
  // otherwise have been destroyed.
  static VUNCallbackRegistry& Get() {
    static VUNCallbackRegistry* registry = new VUNCallbackRegistry;
    return *registry;
  }

  VUNCallbackId Add(VUNCommand* subscriber, VUNCommand* publisher, VUNNotification* notification,
                    VUNCommandMethod method, VUNCommandClientData data) {
    Slot s;
    if (free_.empty()) {
      s = static_cast<Slot>(slots_.size());
      slots_.emplace_back();
    } else {
      s = free_.back();
      free_.pop_back();
    }
    Registration& r = slots_[s];
    r = Registration{};
    r.id = nextId_++;
    r.subscriber = subscriber;
    r.publisher = publisher;
    r.notification = notification;
    r.method = method;
    r.data = data;
    r.alive = true;
    Append(subscriber->subscriptions_, s, kBySubscriber);
    Append(PublisherList(r), s, kByPublisher);
    return r.id;
  }

  // Removes the live registrations of `subscriber` that `match` accepts.
  template <class Match>
  void RemoveIf(VUNCommand* subscriber, Match match) {
    for (Slot s = subscriber->subscriptions_.first; s != kNone;) {
      const Slot next = slots_[s].links[kBySubscriber].next;
      if (slots_[s].alive && match(slots_[s])) Remove(s);
      s = next;
    }
  }

  // Removes every registration of a command being destroyed.
  void Forget(VUNCommand* command) {
    for (Side side : {kBySubscriber, kByPublisher}) {
      List& list = side == kBySubscriber ? command->subscriptions_ : command->publications_;
      for (Slot s = list.first; s != kNone;) {
        const Slot next = slots_[s].links[side].next;
        if (depth_ == 0) {
          Release(s);
        } else {
          slots_[s].ownerGone[side] = true;  // its list goes with the command
          Remove(s);
        }
        s = next;
      }
    }
  }

  // Runs the callbacks registered by `subscriber` for (publisher, notification), or, with a
  // null subscriber, those of every subscriber. Returns whether one ran.
  bool Dispatch(VUNCommand* subscriber, VUNCommand* publisher, VUNNotification* notification) {
    Walk own{subscriber ? subscriber->subscriptions_.first : publisher->publications_.first,
             subscriber ? kBySubscriber : kByPublisher};
    Walk anySender{subscriber ? kNone : anySender_.first, kByPublisher};
    if (own.next == kNone && anySender.next == kNone) return false;
    const VUNCallbackId end = nextId_;  // later registrations wait for the next dispatch
    DepthGuard guard(*this);
    bool ran = false;
    // The two lists are in registration order; merging them keeps that order.
    for (;;) {
      const VUNCallbackId ownId = own.next != kNone ? slots_[own.next].id : end;
      const VUNCallbackId anyId = anySender.next != kNone ? slots_[anySender.next].id : end;
      if (std::min(ownId, anyId) >= end) break;
      Walk& walk = ownId < anyId ? own : anySender;
      const Registration& at = slots_[walk.next];
      walk.next = at.links[walk.side].next;
      if (!at.alive || at.notification != notification) continue;
      if (at.publisher && at.publisher != publisher) continue;
      // What the call needs, copied: callbacks may grow slots_.
      VUNCommand* const target = at.subscriber;
      const VUNCommandMethod method = at.method;
      const VUNCommandClientData data = at.data;
      ran = true;
      (target->*method)(publisher, notification, data);
    }
    return ran;
  }

 private:
  enum Side { kBySubscriber = 0, kByPublisher = 1 };
  struct Link {
    Slot previous = kNone;
    Slot next = kNone;
  };
  struct Registration {
    VUNCallbackId id = 0;
    VUNCommand* subscriber = nullptr;
    VUNCommand* publisher = nullptr;  // null: any sender
    VUNNotification* notification = nullptr;
    VUNCommandMethod method = nullptr;
    VUNCommandClientData data = nullptr;
    bool alive = false;
    Link links[2];
    // The command owning that list was destroyed during a dispatch: the list is gone.
    bool ownerGone[2] = {false, false};
  };
  struct Walk {
    Slot next;
    Side side;
  };
  // Counts running dispatches even if a callback throws, so that the dead are unlinked.
  struct DepthGuard {
    VUNCallbackRegistry& registry;
    explicit DepthGuard(VUNCallbackRegistry& r) : registry(r) { ++registry.depth_; }
    ~DepthGuard() {
      if (--registry.depth_ == 0) registry.ReleaseDead();
    }
  };

  List& PublisherList(const Registration& r) { return r.publisher ? r.publisher->publications_ : anySender_; }

  void Append(List& list, Slot s, Side side) {
    slots_[s].links[side] = Link{list.last, kNone};
    if (list.last == kNone)
      list.first = s;
    else
      slots_[list.last].links[side].next = s;
    list.last = s;
  }

  void Unlink(List& list, Slot s, Side side) {
    const Link link = slots_[s].links[side];
    (link.previous == kNone ? list.first : slots_[link.previous].links[side].next) = link.next;
    (link.next == kNone ? list.last : slots_[link.next].links[side].previous) = link.previous;
  }

  // Marks a live registration dead; unlinks it now unless a dispatch runs.
  void Remove(Slot s) {
    if (!slots_[s].alive) return;  // already waiting for the end of the dispatch
    slots_[s].alive = false;
    if (depth_ == 0)
      Release(s);
    else
      dead_.push_back(s);
  }

  // Unlinks a registration from the lists that still exist and frees its slot.
  void Release(Slot s) {
    Registration& r = slots_[s];
    if (!r.ownerGone[kBySubscriber]) Unlink(r.subscriber->subscriptions_, s, kBySubscriber);
    if (!r.ownerGone[kByPublisher]) Unlink(PublisherList(r), s, kByPublisher);
    r = Registration{};
    free_.push_back(s);
  }

  void ReleaseDead() {
    for (Slot s : dead_) Release(s);
    dead_.clear();
  }

  std::vector<Registration> slots_;
  std::vector<Slot> free_;
  std::vector<Slot> dead_;  // removed during the running dispatch
  List anySender_;          // registrations with a null publisher
  VUNCallbackId nextId_ = 1;
  int depth_ = 0;  // dispatches running
};

namespace {

std::deque<VUNCommand*>& PendingDestructions() {
  static std::deque<VUNCommand*> pending;
  return pending;
}

}  // namespace

VUNCommand::VUNCommand(VUNString name, int mode) : name_(std::move(name)), mode_(mode) {}

VUNCommand::~VUNCommand() {
  VUNCallbackRegistry::Get().Forget(this);
  if (destructionRequested_) std::erase(PendingDestructions(), this);
}

std::weak_ptr<const void> VUNCommand::LifeToken() const {
  if (!life_) life_ = std::make_shared<int>(0);
  return life_;
}

int VUNCommand::Activate(VUNCommand*, VUNNotification*) {
  return 0;
}
int VUNCommand::Desactivate(VUNCommand*, VUNNotification*) {
  return 0;
}
int VUNCommand::Cancel(VUNCommand*, VUNNotification*) {
  return 0;
}

VUNCallbackId VUNCommand::AddAnalyseNotificationCB(VUNCommand* publisher, VUNNotification* notification,
                                                   VUNCommandMethod method, VUNCommandClientData data) {
  if (!notification || !method) return 0;
  return VUNCallbackRegistry::Get().Add(this, publisher, notification, method, data);
}

void VUNCommand::RemoveAnalyseNotificationCB(VUNCommand* publisher, VUNNotification* notification) {
  VUNCallbackRegistry::Get().RemoveIf(
      this, [&](const auto& r) { return r.publisher == publisher && r.notification == notification; });
}

void VUNCommand::RemoveAnalyseNotificationCB(VUNCallbackId id) {
  VUNCallbackRegistry::Get().RemoveIf(this, [&](const auto& r) { return r.id == id; });
}

void VUNCommand::SendNotification(VUNCommand* receiver, VUNNotification* notification) {
  if (!notification) return;
  // When no callback ran, no code ran either, so the receiver is still alive to climb from.
  for (VUNCommand* target = receiver; target; target = target->GetFather())
    if (VUNCallbackRegistry::Get().Dispatch(target, this, notification)) return;
}

void VUNCommand::RaiseNotification(VUNNotification* notification) {
  if (!notification) return;
  VUNCallbackRegistry& registry = VUNCallbackRegistry::Get();
  for (VUNCommand* target = this; target; target = target->GetFather())
    if (registry.Dispatch(target, this, notification)) return;
  // Nobody on the chain had a matching callback and none ran since, so the subscribers
  // outside the chain are exactly those with a matching callback.
  registry.Dispatch(nullptr, this, notification);
}

void VUNCommand::RequestDelayedDestruction() {
  if (destructionRequested_) return;
  destructionRequested_ = true;
  PendingDestructions().push_back(this);
}

int VUNCommand::RunDelayedDestructions() {
  int count = 0;
  std::deque<VUNCommand*>& pending = PendingDestructions();
  // A destructor may queue more commands or delete queued ones (children of a deleted
  // parent leave the queue themselves), so take one at a time.
  while (!pending.empty()) {
    VUNCommand* command = pending.front();
    pending.pop_front();
    delete command;
    ++count;
  }
  return count;
}

int VUNCommand::PendingDestructionCount() {
  return static_cast<int>(PendingDestructions().size());
}

void VUNCommandDeletion(VUNCommand* command) {
  if (command) command->RequestDelayedDestruction();
}
