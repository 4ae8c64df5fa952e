// The settings verbs of vunhost that work setting by setting (list, get, set, lock, unlock,
// reset), written once for every route a setting goes through, and the list of the store's
// repositories. Each returns the exit status and prints what it found or changed.
#pragma once

#include <vector>

#include "VUNHostSettingRun.h"
#include "VUNHostSettingScope.h"

class VUNHostSettingVerbs {
 public:
  explicit VUNHostSettingVerbs(const VUNHostSettingRun& run) : run_(run), scope_(*run.scope) {}

  // One line per setting: name, type, value, level, lock; with --changed, only those whose
  // value differs from its default.
  int List();
  // NAME=VALUE per name.
  int Get();
  // NAME=VALUE words (NAME[N]=VALUE: one value of a list): every one checked before any is
  // written, then written in order.
  int Set();
  int Lock() { return SetLocks(true); }
  int Unlock() { return SetLocks(false); }
  // Administrator values for the named settings; a locked one refuses them all.
  int Reset();

  // One line per repository of the store: its settings, controller and file.
  static int Repositories(const VUNHostSettingRun& run);

 private:
  using Setting = VUNHostSettingScope::Setting;
  // The settings the words name, or the exit status of the first unknown name.
  int FindAll(std::vector<Setting>& settings) const;
  int SetLocks(bool locked);
  // NAME=VALUE of a setting as its route reads it now; false when it cannot be read.
  bool Print(const Setting& setting, HRESULT* failure = nullptr) const;
  // Saves every route that was written, in order, then prints what changed in the session's
  // viewers and windows (the visualization controller hands its recorded names to them as it
  // saves); a dry run saves nothing and says so.
  int SaveIfAsked(const std::vector<VUNHostSettingAccess*>& used) const;

  const VUNHostSettingRun& run_;
  const VUNHostSettingScope& scope_;
};
