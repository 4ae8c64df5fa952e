/*
 * Keeps one process-wide pointer to the current manager, and for each manager a commit count and a
 * copy of the latest notification, whose kind goes to the journal.
 */
#include "VUNVisManager.h"

#include <string>

#include "VUNChangeJournal.h"

namespace {
VUNVisManager* current = nullptr;
}  // namespace

VUNVisManager* VUNVisManager::GetVisManager() {
  return current;
}

// Ownership stays with the caller, who can pass the returned pointer back later to restore the
// earlier manager.
VUNVisManager* VUNVisManager::SetVisManager(VUNVisManager* manager) {
  VUNVisManager* previous = current;
  current = manager;
  return previous;
}

HRESULT VUNVisManager::Commit(VUNModify* notification, void* /*reserved*/) {
  if (!notification) return E_POINTER;
  ++commits_;
  last_ = *notification;
  VUNChangeJournal::Record(
      [&] { return VUNChangeJournal::Words("Manager.Rebuilt", {std::to_string(notification->GetKind())}); });
  return S_OK;
}
