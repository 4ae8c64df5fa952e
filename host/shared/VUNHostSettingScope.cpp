/*
 * Decides which routes a run may use and opens them late. The factories fill `openers_` with one
 * function per route; At runs these in order and keeps the results in `accesses_`, so index i
 * means the same route in both. Find opens as few routes as it can, while Accesses, TakingNewName
 * and Unknown open all of them.
 */
#include "VUNHostSettingScope.h"

#include "VUNHostControllerSettingAccess.h"
#include "VUNHostRepositorySettingAccess.h"
#include "VUNHostWords.h"

namespace {
// The opener holds references and may run long after this returns, so the session and the kind
// must outlive the scope.
std::function<std::unique_ptr<VUNHostSettingAccess>()> ControllerOpener(
    VUNSession& session, const VUNHostControllerSettingAccess::Kind& kind) {
  return [&session, &kind] { return std::make_unique<VUNHostControllerSettingAccess>(session, kind); };
}
}  // namespace

// Openers are added even for a controller that is not offered, so callers need to check Ok()
// before they search. An option that matches no kind leaves a scope without routes.
VUNHostSettingScope VUNHostSettingScope::Controllers(VUNSession& session, const std::string& option) {
  VUNHostSettingScope scope;
  for (const VUNHostControllerSettingAccess::Kind& kind : VUNHostControllerSettingAccess::Kinds())
    if (option.empty() || option == kind.option) {
      scope.ok_ = scope.ok_ && VUNHostControllerSettingAccess::Offered(kind);
      scope.openers_.push_back(ControllerOpener(session, kind));
    }
  return scope;
}

// Setting `repository_` also makes Unknown speak of a setting of this repository instead of an
// attribute.
VUNHostSettingScope VUNHostSettingScope::Repository(VUNSession& session, VUNSettingRepository& repository) {
  VUNHostSettingScope scope;
  scope.repository_ = repository.GetName();
  if (const auto* kind = VUNHostControllerSettingAccess::ByRepository(scope.repository_)) {
    scope.ok_ = VUNHostControllerSettingAccess::Offered(*kind);
    scope.openers_.push_back(ControllerOpener(session, *kind));
  } else {
    scope.openers_.push_back(
        [&repository] { return std::make_unique<VUNHostRepositorySettingAccess>(repository); });
  }
  return scope;
}

// `i` must be below the number of openers. With one route made, At(2) makes routes 1 and 2. The
// returned pointer survives later growth of the vector, because the elements are owned through
// unique_ptr.
VUNHostSettingAccess* VUNHostSettingScope::At(std::size_t i) const {
  while (accesses_.size() <= i) accesses_.push_back(openers_[accesses_.size()]());
  return accesses_[i].get();
}

const std::vector<std::unique_ptr<VUNHostSettingAccess>>& VUNHostSettingScope::Accesses() const {
  // The test for empty keeps size() - 1 from wrapping around to a huge index.
  if (!openers_.empty()) At(openers_.size() - 1);
  return accesses_;
}

// Stops at the first match, so a name in the first route leaves the later ones unopened and hides
// the same name there. The scope owns the returned access.
std::optional<VUNHostSettingScope::Setting> VUNHostSettingScope::Find(const std::string& name) const {
  for (std::size_t i = 0; i < openers_.size(); ++i)
    if (std::optional<VUNSettingDescription> d = At(i)->Find(name)) return Setting{At(i), std::move(*d)};
  return std::nullopt;
}

// Does not look at existing names: a caller has to try Find first.
VUNHostSettingAccess* VUNHostSettingScope::TakingNewName() const {
  for (const auto& access : Accesses())
    if (access->TakesNewNames()) return access.get();
  return nullptr;
}

std::string VUNHostSettingScope::Unknown(const std::string& name) const {
  std::vector<std::string> names;
  for (const auto& access : Accesses())
    for (const VUNSettingDescription& d : access->Settings()) names.push_back(d.name);
  const std::string near = VUNHostDidYouMean(name, names);
  if (repository_.empty()) return VUNHostText("Settings.UnknownAttribute", {name, near});
  return VUNHostText("Settings.UnknownSetting", {name, repository_, near});
}

std::string VUNHostSettingScope::UnknownRepository(const std::string& name,
                                                   const std::vector<std::string>& known) {
  return VUNHostText("Settings.UnknownRepository", {name, VUNHostDidYouMean(name, known)});
}
