// The headless session's event loop: there are no window events, only the work that the
// toolkit defers until control returns to the loop (delayed destructions), and the settings
// that other programs saved meanwhile, which the current store reloads when it follows them.
#pragma once

#include <vector>

struct VUNSettingReload;

// Told after the current store reloaded settings that another program saved: whoever shows
// them (an open options dialog) shows the new values and locks.
using VUNSettingsReloadObserver = void (*)(const std::vector<VUNSettingReload>& reloads, void* context);

class VUNEventLoop {
 public:
  // Carries out everything pending, then applies what other programs saved. Returns the
  // number of commands destroyed.
  static int ProcessPending();
  // True when something waits for the loop.
  static bool HasPending();

  // Reloads what other programs saved into the current store (when it follows them) and
  // tells the observers; returns what changed.
  static std::vector<VUNSettingReload> ApplyOutsideSettingChanges();
  // A presentation holds reloads while the gate says no (a user typing into a field whose
  // text a reload would replace); null: always open. Returns the previous gate.
  using ReloadGate = bool (*)();
  static ReloadGate SetReloadGate(ReloadGate gate);
  static void AddReloadObserver(VUNSettingsReloadObserver observer, void* context);
  static void RemoveReloadObserver(VUNSettingsReloadObserver observer, void* context);
};
