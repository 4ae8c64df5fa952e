#include "VUNCommand.h"

#include <algorithm>
#include <deque>
#include <vector>

VUN_IMPLEMENT_CLASS(VUNCommand, VUNKindImplementation, VUNBaseUnknown, "VUNNull")

namespace {

struct Registration {
  VUNCallbackId id = 0;
  VUNCommand* subscriber = nullptr;
  VUNCommand* publisher = nullptr;  // null: any sender
  VUNNotification* notification = nullptr;
  VUNCommandMethod method = nullptr;
  VUNCommandClientData data = nullptr;
  bool alive = true;
};

// Every registration of the process, in registration order. Removal during a dispatch only
// marks entries dead; they are dropped once no dispatch is running, so that the indices a
// running dispatch walks stay valid.
struct Registry {
  std::vector<Registration> entries;
  VUNCallbackId nextId = 1;
  int dispatchDepth = 0;
  bool hasDead = false;

  void MarkDead(Registration& r) {
    r.alive = false;
    hasDead = true;
  }
  void Compact() {
    if (dispatchDepth > 0 || !hasDead) return;
    std::erase_if(entries, [](const Registration& r) { return !r.alive; });
    hasDead = false;
  }
};

Registry& TheRegistry() {
  static Registry registry;
  return registry;
}

std::deque<VUNCommand*>& PendingDestructions() {
  static std::deque<VUNCommand*> pending;
  return pending;
}

bool Matches(const Registration& r, VUNCommand* publisher, VUNNotification* notification) {
  return r.alive && r.notification == notification && (r.publisher == nullptr || r.publisher == publisher);
}

// Runs the callbacks of (publisher, notification) registered by `subscriber`, or by anyone
// but the commands of `skip` when subscriber is null. Returns whether one ran.
bool Dispatch(VUNCommand* subscriber, VUNCommand* publisher, VUNNotification* notification,
              const std::vector<VUNCommand*>* skip) {
  Registry& registry = TheRegistry();
  const std::size_t end = registry.entries.size();  // later registrations wait for the next dispatch
  bool ran = false;
  // Counts running dispatches even if a callback throws, so that compaction resumes.
  struct DepthGuard {
    Registry& registry;
    explicit DepthGuard(Registry& r) : registry(r) { ++registry.dispatchDepth; }
    ~DepthGuard() {
      --registry.dispatchDepth;
      registry.Compact();
    }
  } guard(registry);
  for (std::size_t i = 0; i < end; ++i) {
    const Registration r = registry.entries[i];  // a copy: callbacks may grow the vector
    if (!Matches(r, publisher, notification)) continue;
    if (subscriber && r.subscriber != subscriber) continue;
    if (!subscriber && skip && std::find(skip->begin(), skip->end(), r.subscriber) != skip->end()) continue;
    ran = true;
    (r.subscriber->*r.method)(publisher, notification, r.data);
  }
  return ran;
}

}  // namespace

VUNCommand::VUNCommand(const VUNString& name, int mode)
    : name_(name), mode_(mode), life_(std::make_shared<int>(0)) {}

VUNCommand::~VUNCommand() {
  Registry& registry = TheRegistry();
  for (Registration& r : registry.entries)
    if (r.alive && (r.subscriber == this || r.publisher == this)) registry.MarkDead(r);
  registry.Compact();
  std::erase(PendingDestructions(), this);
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
  Registry& registry = TheRegistry();
  Registration r;
  r.id = registry.nextId++;
  r.subscriber = this;
  r.publisher = publisher;
  r.notification = notification;
  r.method = method;
  r.data = data;
  registry.entries.push_back(r);
  return r.id;
}

void VUNCommand::RemoveAnalyseNotificationCB(VUNCommand* publisher, VUNNotification* notification) {
  Registry& registry = TheRegistry();
  for (Registration& r : registry.entries)
    if (r.alive && r.subscriber == this && r.publisher == publisher && r.notification == notification)
      registry.MarkDead(r);
  registry.Compact();
}

void VUNCommand::RemoveAnalyseNotificationCB(VUNCallbackId id) {
  Registry& registry = TheRegistry();
  for (Registration& r : registry.entries)
    if (r.alive && r.id == id && r.subscriber == this) registry.MarkDead(r);
  registry.Compact();
}

void VUNCommand::SendNotification(VUNCommand* receiver, VUNNotification* notification) {
  if (!notification) return;
  // When no callback ran, no code ran either, so the receiver is still alive to climb from.
  for (VUNCommand* target = receiver; target; target = target->GetFather())
    if (Dispatch(target, this, notification, nullptr)) return;
}

void VUNCommand::RaiseNotification(VUNNotification* notification) {
  if (!notification) return;
  std::vector<VUNCommand*> chain;
  for (VUNCommand* target = this; target; target = target->GetFather()) {
    if (Dispatch(target, this, notification, nullptr)) return;
    chain.push_back(target);
  }
  Dispatch(nullptr, this, notification, &chain);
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
