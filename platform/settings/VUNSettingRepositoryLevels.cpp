// The administrator layers of a settings repository: the schema's defaults, the
// administrator files from the highest level down, the session's own file over them, and
// the reset to the administrator values.
#include <sys/stat.h>

#include <algorithm>
#include <string>
#include <vector>

#include "VUNMsgCatalog.h"
#include "VUNSettingFile.h"
#include "VUNSettingRepositoryImpl.h"

namespace fs = std::filesystem;

void VUNSettingRepository::Impl::AddSchemaRows() {
  // Room for every row at once: each growth would move all the rows made so far.
  rows.reserve(rows.size() + schema.entries.size());
  slots.reserve(slots.size() + schema.entries.size());
  for (const VUNSettingSchemaEntry& e : schema.entries) {
    Row row;
    row.name = e.name;
    row.type = e.type;
    row.single = e.single && e.type == VUNSettingType::Real;
    row.fixedCount = std::max(1, e.count);
    if (e.count < 1 || e.defaults.size() != static_cast<std::size_t>(row.fixedCount))
      store->Report(name + " settings: schema row " + e.name + " has " + std::to_string(e.defaults.size()) +
                    " defaults for a count of " + std::to_string(e.count));
    if (e.type == VUNSettingType::Color) {
      row.ranged = true;
      row.min = 0;
      row.max = 255;
    } else if (e.type != VUNSettingType::Bool && e.min < e.max) {
      row.ranged = true;  // a row without a range (min == max) takes any value
      row.min = e.min;
      row.max = e.max;
    }
    row.base.assign(static_cast<std::size_t>(row.fixedCount), 0.0);
    for (std::size_t i = 0; i < row.base.size() && i < e.defaults.size(); ++i) {
      const double d = e.defaults[i];
      row.base[i] = e.type == VUNSettingType::Bool ? (d != 0 ? 1.0 : 0.0) : d;
    }
    const int i = AddRow(std::move(row));
    if (i >= 0 && rows.back().shadowed)
      store->Report(name + " settings: schema row " + e.name + " is defined twice; the second is ignored");
    else if (i >= 0)
      for (const std::string& former : e.formerNames) formerIndex.emplace(former, i);
  }
}

VUNReadStatus VUNSettingRepository::Impl::LoadFile(const fs::path& path, int level, bool own) {
  Problems problems(store, path.string());
  std::string error;
  std::string bytes;
  VUNFileIdentity identity;
  FileCheck check;
  VUNReadStatus status = VUNReadFileLimited(path, VUNSettingFileMaxSize, bytes, identity, error);
  RecordRead(path, status == VUNReadStatus::Ok ? identity : VUNStatFile(path));
  struct stat st {};
  if (status == VUNReadStatus::Missing && !own && ::lstat(path.c_str(), &st) == 0) {
    // Something stands at the name (a symbolic link that leads nowhere): what it should have
    // held is unknown, so it is a file that cannot be read, not an absent one.
    status = VUNReadStatus::Failed;
    error = "is a symbolic link that leads nowhere";
  }
  if (status == VUNReadStatus::Missing) return status;
  if (status == VUNReadStatus::Failed) {
    problems.Add([&] { return VUNMsgCatalog::Text("VUNSettingRepository", "Problem.NoneUsed", {error}); });
    check.locksUncertain = true;
  } else {
    Interpret(VUNParseSettingText(bytes), level, own, true, problems, check);
  }
  problems.Finish();
  if (own) ownFileProblems = problems.Count() > 0;
  if (!own && check.locksUncertain) {
    if (repositoryLockLevel == 0) repositoryLockLevel = level;
    for (Row& row : rows)
      if (row.baseLockLevel == 0) row.baseLockLevel = level;
    store->Report(
        VUNMsgCatalog::Text("VUNSettingRepository", "Problem.LocksUnreadable", {path.string(), name}));
  }
  return status;
}

namespace {
// Whether two names lead to the same folder (either may not exist yet).
bool SameFolder(const fs::path& a, const fs::path& b) {
  std::error_code ec;
  if (fs::equivalent(a, b, ec)) return true;
  return fs::weakly_canonical(a, ec).lexically_normal() == fs::weakly_canonical(b, ec).lexically_normal();
}
}  // namespace

fs::path VUNSettingRepository::Impl::OwnFile(const VUNSettingStoreConfig& config) const {
  if (adminSession) {
    if (!config.adminDirs.empty()) return config.adminDirs.front() / (name + ".toml");
    if (!config.systemAdminDir.empty()) return config.systemAdminDir / (name + ".toml");
    return {};
  }
  if (config.userDirs.empty()) return {};
  return config.userDirs.front() / (name + ".toml");
}

void VUNSettingRepository::Impl::Load() {
  const VUNSettingStoreConfig& config = store->Config();
  adminSession = config.adminMode;
  ownLevel = adminSession ? 1 : VUNSettingLevelUser;
  AddSchemaRows();
  const std::string fileName = name + ".toml";
  // An administrator session edits its own level: the levels below it do not take part, but
  // the system folder above it does (its locks hold in every session) unless it is the
  // folder being edited. The system folder is the highest level, then the folders of the
  // configuration.
  // The system folder counts as a level where it exists (anything at its name, which is
  // read, fails closed when it cannot be).
  struct stat systemStat {};
  const bool system =
      !config.systemAdminDir.empty() && ::lstat(config.systemAdminDir.c_str(), &systemStat) == 0;
  if (adminSession && system && !config.adminDirs.empty() &&
      !SameFolder(config.adminDirs.front(), config.systemAdminDir)) {
    ownLevel = 2;
    LoadFile(config.systemAdminDir / fileName, 1, false);
  }
  if (!adminSession) {
    std::vector<fs::path> layers;
    if (system) layers.push_back(config.systemAdminDir);
    for (const fs::path& dir : config.adminDirs)
      if (std::find(layers.begin(), layers.end(), dir) == layers.end()) layers.push_back(dir);
    for (std::size_t k = 0; k < layers.size(); ++k)
      LoadFile(layers[k] / fileName, static_cast<int>(k) + 1, false);
  }
  for (std::size_t k = 0; k < rows.size(); ++k) slots[k].cur = rows[k].base;

  filePath = OwnFile(config);
  readPath = filePath;
  if (!adminSession) {
    // The first user folder holding the file is read; the first one is always written.
    for (const fs::path& dir : config.userDirs) {
      struct stat st {};
      if (::lstat((dir / fileName).c_str(), &st) == 0) {
        readPath = dir / fileName;
        break;
      }
    }
  }
  if (!readPath.empty()) LoadFile(readPath, ownLevel, true);
  // The file a save writes is followed too, when the values came from a later user folder.
  if (!filePath.empty() && readPath != filePath) RecordRead(filePath, VUNStatFile(filePath));
  Commit();
  MarkSaved();
}

void VUNSettingRepository::Impl::RecordRead(const fs::path& path, const VUNFileIdentity& identity) {
  for (auto& [known, id] : readFiles)
    if (known == path) {
      id = identity;
      return;
    }
  readFiles.emplace_back(path, identity);
}

HRESULT VUNSettingRepository::Impl::Reset(const char* const* names, int count) {
  if (names && count < 0) return E_INVALIDARG;
  if (!names || count == 0) {
    for (std::size_t k = 0; k < rows.size(); ++k)
      if (!Locked(rows[k])) slots[k].cur = rows[k].base;
    return S_OK;
  }
  for (int k = 0; k < count; ++k)
    if (!names[k] || Find(names[k]) < 0) return E_INVALIDARG;
  for (int k = 0; k < count; ++k) {
    const auto i = static_cast<std::size_t>(Find(names[k]));
    if (!Locked(rows[i]))
      slots[i].cur = rows[i].base;  // a locked setting already has its administrator value
  }
  return S_OK;
}

HRESULT VUNSettingRepository::ResetToAdminValues(const char* const* names, int count) {
  if (!Impl::Listened()) return impl_->Reset(names, count);
  std::vector<std::vector<double>> before;
  for (const VUNSettingSlot& slot : impl_->slots) before.push_back(slot.cur);
  const HRESULT hr = impl_->Reset(names, count);
  std::vector<std::string> changed;
  for (std::size_t i = 0; i < impl_->rows.size() && i < before.size(); ++i)
    if (!impl_->rows[i].shadowed && impl_->slots[i].cur != before[i]) changed.push_back(impl_->rows[i].name);
  impl_->TellChanged(VUNSettingChange::Reset, changed);
  return hr;
}
