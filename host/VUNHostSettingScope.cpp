/*
 * Gathers the routes a settings verb may use and looks names up across them. A scope is built
 * either from the controllers or from one repository, and lookups go through the routes in the
 * order they were added, the first match winning. Whether `repository_` is filled decides the
 * wording for an unknown name.
 */
#include "VUNHostSettingScope.h"

#include "VUNHostControllerSettingAccess.h"
#include "VUNHostRepositorySettingAccess.h"

namespace {
std::unique_ptr<VUNHostControllerSettingAccess> Open(VUNSession& session,
                                                     const VUNHostControllerSettingAccess::Kind& kind,
                                                     bool& ok) {
  auto access = std::make_unique<VUNHostControllerSettingAccess>(session, kind);
  // Once false, `ok` stays false whatever later controllers report. The access is returned even
  // then, so the scope's Ok() has to be tested before the scope is used.
  ok = ok && access->Ok();
  return access;
}
}  // namespace

VUNHostSettingScope VUNHostSettingScope::Controllers(VUNSession& session, const std::string& option) {
  VUNHostSettingScope scope;
  for (const VUNHostControllerSettingAccess::Kind& kind : VUNHostControllerSettingAccess::Kinds())
    if (option.empty() || option == kind.option) scope.accesses_.push_back(Open(session, kind, scope.ok_));
  return scope;
}

VUNHostSettingScope VUNHostSettingScope::Repository(VUNSession& session, VUNSettingRepository& repository) {
  VUNHostSettingScope scope;
  scope.repository_ = repository.GetName();
  // A repository that belongs to a controller is reached through that controller; the others are
  // written directly.
  if (const auto* kind = VUNHostControllerSettingAccess::ByRepository(scope.repository_))
    scope.accesses_.push_back(Open(session, *kind, scope.ok_));
  else
    scope.accesses_.push_back(std::make_unique<VUNHostRepositorySettingAccess>(repository));
  return scope;
}

std::optional<VUNHostSettingScope::Setting> VUNHostSettingScope::Find(const std::string& name) const {
  for (const auto& access : accesses_)
    if (std::optional<VUNSettingDescription> d = access->Find(name))
      return Setting{access.get(), std::move(*d)};
  return std::nullopt;
}

VUNHostSettingAccess* VUNHostSettingScope::TakingNewName() const {
  for (const auto& access : accesses_)
    if (access->TakesNewNames()) return access.get();
  return nullptr;
}

std::string VUNHostSettingScope::Unknown(const std::string& name) const {
  if (repository_.empty())
    return "unknown attribute " + name + ". Run 'vunhost settings list' for the attributes.";
  return "unknown setting " + name + " of the " + repository_ + " repository. Run 'vunhost settings list " +
         "--repository " + repository_ + "' for its settings.";
}

std::string VUNHostSettingScope::UnknownRepository(const std::string& name) {
  return "unknown repository " + name + ". Run 'vunhost settings repositories' for the repositories.";
}
