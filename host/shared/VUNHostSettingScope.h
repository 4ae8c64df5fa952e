// The settings one run of a settings verb may use: those of one repository (through its
// controller when it has one), or the attributes of the automation controllers (the one
// --controller names, else all three, searched in order). A controller is made the first time
// a setting is looked for in it, so that a run that names the settings of one controller opens
// only that controller's repository.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "VUNHostSettingAccess.h"

class VUNSession;

class VUNHostSettingScope {
 public:
  // A setting, with the route that serves it.
  struct Setting {
    VUNHostSettingAccess* access = nullptr;
    VUNSettingDescription description;
  };

  // The controllers' attributes: of `option`'s controller, or of all three when it is empty.
  static VUNHostSettingScope Controllers(VUNSession& session, const std::string& option);
  // The settings of a repository the store has: through its controller when it has one.
  static VUNHostSettingScope Repository(VUNSession& session, VUNSettingRepository& repository);

  // Whether every route could be opened (the plug-in offers its controllers).
  bool Ok() const { return ok_; }
  // Every route, each made if it was not yet.
  const std::vector<std::unique_ptr<VUNHostSettingAccess>>& Accesses() const;

  // The first route that has a setting of this name.
  std::optional<Setting> Find(const std::string& name) const;
  // The route that takes a new setting of this name (an open repository), else null.
  VUNHostSettingAccess* TakingNewName() const;
  // Why `name` is none of these settings, with the verb that lists them.
  std::string Unknown(const std::string& name) const;
  // Why `name` is no repository of the store, with the nearest of the `known` names and the
  // verb that lists them.
  static std::string UnknownRepository(const std::string& name, const std::vector<std::string>& known);

 private:
  using Opener = std::function<std::unique_ptr<VUNHostSettingAccess>()>;
  // The route of index `i`, made with those before it when it was not yet.
  VUNHostSettingAccess* At(std::size_t i) const;

  std::vector<Opener> openers_;  // one per route, in the order they are searched
  mutable std::vector<std::unique_ptr<VUNHostSettingAccess>> accesses_;  // those made so far
  std::string repository_;  // the repository asked for; empty for the controllers
  bool ok_ = true;
};
