/*
 * Runs work put off until control returns to the loop: delayed command destructions first, then
 * settings saved by other programs, whose reloads go to the registered observers. The observer
 * list and the gate are shared by the whole process.
 */
#include "VUNEventLoop.h"

#include <algorithm>
#include <utility>

#include "VUNCommand.h"
#include "VUNSettingRepository.h"
#include "VUNSettingStore.h"

namespace {
std::vector<std::pair<VUNSettingsReloadObserver, void*>>& Observers() {
  static std::vector<std::pair<VUNSettingsReloadObserver, void*>> observers;
  return observers;
}

VUNEventLoop::ReloadGate reloadGate = nullptr;
}  // namespace

int VUNEventLoop::ProcessPending() {
  const int destroyed = VUNCommand::RunDelayedDestructions();
  ApplyOutsideSettingChanges();
  return destroyed;
}

bool VUNEventLoop::HasPending() {
  // Counts destructions only; a settings reload held back by the gate does not show here.
  return VUNCommand::PendingDestructionCount() > 0;
}

std::vector<VUNSettingReload> VUNEventLoop::ApplyOutsideSettingChanges() {
  VUNSettingStore* store = VUNSettingStore::CurrentIfSet();
  // While the gate is closed the store is not even asked, so no observer runs.
  if (!store || !store->Following() || (reloadGate && !reloadGate())) return {};
  std::vector<VUNSettingReload> reloads = store->ApplyOutsideChanges();
  if (reloads.empty()) return reloads;
  // A copy: an observer may remove itself (a dialog closing).
  const auto observers = Observers();
  for (const auto& [observer, context] : observers) observer(reloads, context);
  return reloads;
}

VUNEventLoop::ReloadGate VUNEventLoop::SetReloadGate(ReloadGate gate) {
  return std::exchange(reloadGate, gate);
}

void VUNEventLoop::AddReloadObserver(VUNSettingsReloadObserver observer, void* context) {
  Observers().emplace_back(observer, context);
}

void VUNEventLoop::RemoveReloadObserver(VUNSettingsReloadObserver observer, void* context) {
  auto& observers = Observers();
  // Drops every entry equal to the pair, so one call undoes repeated registrations.
  observers.erase(std::remove(observers.begin(), observers.end(), std::make_pair(observer, context)),
                  observers.end());
}
