// vun.Repository: every setting of one repository of the session's settings store, typed,
// through the route vunhost's settings command takes (the repository's automation controller
// when it has one, else the store), with the same value grammar and the same refusals.
#pragma once

#include <pybind11/pybind11.h>

#include <optional>
#include <string>
#include <vector>

#include "VUNHostSettingScope.h"

class VUNPySession;
class VUNSession;

class VUNPyRepository {
 public:
  // Raises KeyError for a repository the store does not have.
  VUNPyRepository(VUNPySession& session, const std::string& name);
  VUNPyRepository(const VUNPyRepository&) = delete;
  VUNPyRepository& operator=(const VUNPyRepository&) = delete;

  const std::string& Name() const { return name_; }
  // Releases the routes; every later call raises RuntimeError. The session calls it when it
  // closes.
  void Detach() { scope_.reset(); }

  std::vector<std::string> Names();
  // bool, int, float, (r, g, b), str; a list of them for a setting of several values; None
  // for an open setting without a value. KeyError for an unknown name.
  pybind11::object Get(const std::string& name);
  // Writes at once, unsaved: a Python value of the setting's type, or its text as vunhost
  // takes it ("on", "1,2,3"). A malformed value raises ValueError, a refused write vun.Refused;
  // nothing is written then. `index` writes one value of a list, the others kept.
  void Set(const std::string& name, pybind11::handle value, std::optional<std::size_t> index);
  // (level, lock) in words, as vunhost settings list prints them.
  std::pair<std::string, std::string> Info(const std::string& name);
  // Locks or unlocks a setting; administrator sessions only (vun.Refused, in vunhost's words).
  void SetLock(const std::string& name, bool locked);
  // The administrator values of the named settings; a locked one refuses them all.
  void Reset(const std::vector<std::string>& names);
  void Save();

 private:
  VUNHostSettingScope& Scope();
  VUNHostSettingScope::Setting Find(const std::string& name);

  std::string name_;
  VUNSession* session_ = nullptr;  // valid while scope_ is
  std::optional<VUNHostSettingScope> scope_;
};
