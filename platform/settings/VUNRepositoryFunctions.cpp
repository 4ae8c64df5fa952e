/*
 * Gives each repository the same small set of free functions, all passing its name to shared
 * helpers that look the repository up on every call. A repository that cannot be found gives
 * E_FAIL rather than a crash. The visualization repository can also be reset for a single options
 * page, using a name-to-page table built from the attribute table.
 */
#include "VUNRepositoryFunctions.h"

#include <vector>

#include "VUNSettingRepository.h"
#include "VUNStandardRepositories.h"

namespace {
VUNSettingRepository* Get(const char* name) {
  return VUNSettingRepository::GetRepository(name, 0, 1, nullptr);
}

// Mode 2 is the only reset; any other mode commits, which makes the present values the ones a
// later Rollback returns to. With the default null names and count 0, a reset covers the whole
// repository.
HRESULT Initialize(const char* name, int mode, const char* const* names = nullptr, int count = 0) {
  VUNSettingRepository* rep = Get(name);
  if (!rep) return E_FAIL;
  if (mode == 2) return rep->ResetToAdminValues(names, count);
  return rep->Commit(0);
}
HRESULT Commit(const char* name) {
  VUNSettingRepository* rep = Get(name);
  return rep ? rep->Commit(0) : E_FAIL;
}
HRESULT Save(const char* name) {
  VUNSettingRepository* rep = Get(name);
  // Save hands on the repository's own result, so a caller can tell a failed save from a
  // successful one.
  return rep ? rep->SaveRepository(nullptr) : E_FAIL;
}
HRESULT Rollback(const char* name) {
  VUNSettingRepository* rep = Get(name);
  return rep ? rep->Rollback() : E_FAIL;
}

// Each visualization attribute with the options page that shows it. A Page that is no
// VUNSettingPage fails to compile here.
struct PageRow {
  // Points at a string literal made by #Name, so it stays valid for the whole run and can be
  // copied freely.
  const char* name;
  VUNSettingPage page;
};
// Built at compile time in table order; a new row in the attribute table joins its page's reset
// without a change here.
constexpr PageRow kPageRows[] = {
#define VUN_ATTRIBUTE(Name, Type, Getter, Default, Min, Max, Page) {#Name, VUNSettingPage::Page},
#include "VUNVisualizationAttributes.def"
};

// The other tables' Page columns are held to the same names, though none of their pages is
// reset on its own.
[[maybe_unused]] constexpr VUNSettingPage kOtherTablesPages[] = {
#define VUN_ATTRIBUTE(Name, Type, Getter, Default, Min, Max, Page) VUNSettingPage::Page,
#include "VUNVrmlAttributes.def"
#define VUN_ATTRIBUTE(Name, Type, Getter, Default, Min, Max, Page) VUNSettingPage::Page,
#include "VUNPMBAdhesionAttributes.def"
};

// Gathers the attribute names of one page, in table order. The result is empty when no row has
// that page.
std::vector<const char*> PageNames(VUNSettingPage page) {
  std::vector<const char*> names;
  for (const PageRow& row : kPageRows)
    if (row.page == page) names.push_back(row.name);
  return names;
}
}  // namespace

HRESULT VUNInitializeVisualizationRepository(int mode) {
  return Initialize(VUNRepVisualization, mode);
}
HRESULT VUNInitializeVisualizationRepository(int mode, VUNSettingPage page) {
  // The page matters only for a reset. Mode 0 with Navigation, for example, commits the whole
  // repository, not just the navigation settings.
  if (mode != 2) return Initialize(VUNRepVisualization, mode);
  const std::vector<const char*> names = PageNames(page);
  // An empty list would reset every attribute.
  if (names.empty()) return S_OK;
  // The names vector owns the pointer array passed here, so it must stay alive until the call
  // returns.
  return Initialize(VUNRepVisualization, mode, names.data(), static_cast<int>(names.size()));
}
HRESULT VUNCommitVisualizationRepository() {
  return Commit(VUNRepVisualization);
}
HRESULT VUNSaveVisualizationRepository() {
  return Save(VUNRepVisualization);
}
HRESULT VUNRollbackVisualizationRepository() {
  return Rollback(VUNRepVisualization);
}

HRESULT VUNInitializeLinetypeRepository(int mode) {
  return Initialize(VUNRepLinetype, mode);
}
HRESULT VUNCommitLinetypeRepository() {
  return Commit(VUNRepLinetype);
}
HRESULT VUNSaveLinetypeRepository() {
  return Save(VUNRepLinetype);
}
HRESULT VUNRollbackLinetypeRepository() {
  return Rollback(VUNRepLinetype);
}

HRESULT VUNInitializeThicknessRepository(int mode) {
  return Initialize(VUNRepThickness, mode);
}
HRESULT VUNCommitThicknessRepository() {
  return Commit(VUNRepThickness);
}
HRESULT VUNSaveThicknessRepository() {
  return Save(VUNRepThickness);
}
HRESULT VUNRollbackThicknessRepository() {
  return Rollback(VUNRepThickness);
}

// The daemon settings live in the same repository as the rest of the VR settings, so a
// reset of the whole repository covers them.
HRESULT VUNInitializeVirtualRepository(int mode, const VUNListValVUNString* /*daemons*/) {
  return Initialize(VUNRepVirtual, mode);
}
HRESULT VUNCommitVirtualRepository() {
  return Commit(VUNRepVirtual);
}
HRESULT VUNSaveVirtualRepository() {
  return Save(VUNRepVirtual);
}
HRESULT VUNRollbackVirtualRepository() {
  return Rollback(VUNRepVirtual);
}

HRESULT VUNInitializeClusterRepository(int mode) {
  return Initialize(VUNRepCluster, mode);
}
HRESULT VUNCommitClusterRepository() {
  return Commit(VUNRepCluster);
}
HRESULT VUNSaveClusterRepository() {
  return Save(VUNRepCluster);
}
HRESULT VUNRollbackClusterRepository() {
  return Rollback(VUNRepCluster);
}

// Mode 2 here does the same as VUNResetToAdminValuesVRCommandsRepository.
HRESULT VUNInitializeVRCommandsRepository(int mode) {
  return Initialize(VUNRepVRCommands, mode);
}
HRESULT VUNCommitVRCommandsRepository() {
  return Commit(VUNRepVRCommands);
}
HRESULT VUNSaveVRCommandsRepository() {
  return Save(VUNRepVRCommands);
}
HRESULT VUNRollbackVRCommandsRepository() {
  return Rollback(VUNRepVRCommands);
}
// A reset with no name list, so it covers every VR command setting.
HRESULT VUNResetToAdminValuesVRCommandsRepository() {
  return Initialize(VUNRepVRCommands, 2);
}

HRESULT VUNInitializeVrmlRepository(int mode) {
  return Initialize(VUNRepVrml, mode);
}
HRESULT VUNCommitVrmlRepository() {
  return Commit(VUNRepVrml);
}
HRESULT VUNSaveVrmlRepository() {
  return Save(VUNRepVrml);
}
HRESULT VUNRollbackVrmlRepository() {
  return Rollback(VUNRepVrml);
}

// This and the two getters below return null when the repository cannot be found, so callers must
// check the pointer. They give direct access to the repository, without the mode handling of the
// Initialize functions.
VUNSettingRepository* VUNGetVisualizationRepository() {
  return Get(VUNRepVisualization);
}
VUNSettingRepository* VUNGetLinetypeRepository() {
  return Get(VUNRepLinetype);
}
VUNSettingRepository* VUNGetThicknessRepository() {
  return Get(VUNRepThickness);
}
