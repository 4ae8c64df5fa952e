// The settings store of a session: its configuration from the environment, the repositories
// it defines and loads on first access, and the store current at a time.
#include "VUNSettingStore.h"

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string_view>
#include <utility>

#include "VUNEnv.h"
#include "VUNSettingFile.h"
#include "VUNSettingJournal.h"
#include "VUNSettingRepositoryImpl.h"
#include "VUNSettingWatcher.h"
#include "VUNStandardRepositories.h"

namespace fs = std::filesystem;

// The system's administrator folder, fixed when the platform is built.
#ifndef VUN_SYSTEM_SETTING_DIR
#define VUN_SYSTEM_SETTING_DIR "/etc/vun"
#endif

namespace {
// Accepts 1 to 200 ASCII letters, digits, '_', '-' and '.', and no leading dot: "Linetype" and
// "a.b" pass, while "", "..", ".x" and "a/b" are refused. The ranges are compared directly, so the
// locale has no influence.
bool ValidRepositoryName(std::string_view name) {
  if (name.empty() || name.size() > 200 || name.front() == '.') return false;
  return std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '-' || c == '.';
  });
}

// Not owned. Null until SetCurrent is given a store; Current then falls back to its default store.
VUNSettingStore* g_current = nullptr;
}  // namespace

VUNSettingStoreConfig VUNSettingStoreConfig::FromEnvironment() {
  VUNSettingStoreConfig config;
  config.userDirs = VUNSplitPathList(VUNGetEnv("VUNUserSettingPath"));
  // The standard folders count only when the variable named no folder; they are not added to its
  // list.
  if (config.userDirs.empty()) {
    const char* xdg = VUNGetEnv("XDG_CONFIG_HOME");
    if (xdg && xdg[0] == '/') {  // the XDG rules ignore a relative value
      config.userDirs.push_back(fs::path(xdg) / "vun");
    } else {
      const char* home = VUNGetEnv("HOME");
      std::string homeDir = home ? home : "";
      // An unset and an empty HOME are treated alike: the user database is asked instead. If that
      // has no folder either, userDirs stays empty and OwnFolder returns an empty path.
      if (homeDir.empty())
        if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) homeDir = pw->pw_dir;
      if (!homeDir.empty()) config.userDirs.push_back(fs::path(homeDir) / ".config" / "vun");
    }
  }
  config.adminDirs = VUNSplitPathList(VUNGetEnv("VUNAdminSettingPath"));
  config.systemAdminDir = SystemAdminDir();
  const char* admin = VUNGetEnv("VUNAdminMode");
  // Only the exact text "1" switches it on; "true" or "01" leaves it off.
  config.adminMode = admin && std::string_view(admin) == "1";
  return config;
}

fs::path VUNSettingStoreConfig::SystemAdminDir() {
  return fs::path(VUN_SYSTEM_SETTING_DIR);
}

struct VUNSettingStore::Impl {
  struct Entry {
    VUNSettingSchema schema;
    VUNSettingSchema (*makeSchema)() = nullptr;  // when set, the schema is made on first access
    std::unique_ptr<VUNSettingRepository> repository;
  };
  using Entries = std::map<std::string, Entry, std::less<>>;
  // A map, because inserting leaves the iterator in `last` valid; its transparent comparison lets
  // Get search by string_view without building a string.
  Entries entries;
  // The entry Get found last, with its repository made: the page and kernel getters read one
  // repository many times in a row. Entries are never erased, so it stays valid.
  Entries::iterator last = entries.end();
  // One file layer for the recovery, the journal of a transaction and the repositories made by
  // Get, so FailNthFileOperation reaches them all.
  VUNFileFaults faults;
  // Following other programs' saves: the watch (null until Follow), and whether a reload
  // waits for a writer.
  bool following = false;
  std::unique_ptr<VUNSettingWatcher> watcher;
  bool waiting = false;
};

VUNSettingStore::VUNSettingStore(VUNSettingStoreConfig config)
    : config_(std::move(config)), impl_(std::make_unique<Impl>()) {
  // Define reads config_.absent and may call Report, so config_ and impl_ must both be complete
  // here. No schema function runs yet; Get calls it on first access.
  VUNDefineStandardRepositories(*this);
  for (const std::string& name : config_.absent) impl_->entries.erase(name);
  // Before any file is read: a save of several files that a killed program left half done
  // is undone, so that every repository is read as it was before that save.
  const fs::path folder = OwnFolder();
  if (!folder.empty()) {
    const std::string recovered =
        VUNSettingJournal::Recover(folder, &impl_->faults, config_.saveLockTimeoutMs);
    if (!recovered.empty()) Report(recovered);
  }
}

// The folder that holds the rollback journal, both for the recovery at start and for a
// transaction. In admin mode with adminDirs {"/a", "/b"} it is "/a", and the system folder when
// that list is empty. Otherwise it is the first user folder, or an empty path, which callers must
// check.
fs::path VUNSettingStore::OwnFolder() const {
  if (config_.adminMode)
    return !config_.adminDirs.empty() ? config_.adminDirs.front() : config_.systemAdminDir;
  return config_.userDirs.empty() ? fs::path() : config_.userDirs.front();
}

VUNFileSystem* VUNSettingStore::FileLayer() {
  return &impl_->faults;
}

VUNSettingStore::~VUNSettingStore() {
  // Keeps Current from returning a destroyed store; a different current store is left in place.
  if (g_current == this) g_current = nullptr;
}

VUNSettingStore& VUNSettingStore::Current() {
  if (g_current) return *g_current;
  // Made on the first call that finds no store set, and kept from then on: later changes of the
  // environment do not reach it.
  static VUNSettingStore defaultStore(VUNSettingStoreConfig::FromEnvironment());
  return defaultStore;
}

VUNSettingStore* VUNSettingStore::CurrentIfSet() {
  return g_current;
}

// The returned store lets a caller put the former one back afterwards. Null is allowed and makes
// Current use its default store again.
VUNSettingStore* VUNSettingStore::SetCurrent(VUNSettingStore* store) {
  VUNSettingStore* previous = g_current;
  g_current = store;
  return previous;
}

void VUNSettingStore::Define(const std::string& name, VUNSettingSchema (*makeSchema)()) {
  if (!makeSchema) return;
  // The other overload applies the rules on names, absent repositories and repositories in use.
  // The lookup after it finds an entry without a repository only when the definition was accepted.
  Define(name, VUNSettingSchema());
  if (auto it = impl_->entries.find(name); it != impl_->entries.end() && !it->second.repository)
    it->second.makeSchema = makeSchema;
}

// Until the first Get of a name, a later definition replaces the earlier one. From then on the
// repository has its schema, so a new definition is reported and dropped.
void VUNSettingStore::Define(const std::string& name, VUNSettingSchema schema) {
  if (!ValidRepositoryName(name)) {
    Report("settings repository \"" + VUNPrintable(name) +
           "\": not a valid name (letters, digits, '_', '-', '.')");
    return;
  }
  if (std::find(config_.absent.begin(), config_.absent.end(), name) != config_.absent.end()) return;
  auto it = impl_->entries.find(name);
  if (it != impl_->entries.end() && it->second.repository) {
    Report(name + " settings: already in use; the new definition is ignored");
    return;
  }
  Impl::Entry& entry = impl_->entries[name];
  entry.schema = std::move(schema);
  // Get prefers makeSchema over the schema, so a function left from an earlier definition would
  // hide the new schema.
  entry.makeSchema = nullptr;
}

// Sorted by name, as the map is, and including repositories that are defined but not yet loaded.
std::vector<std::string> VUNSettingStore::RepositoryNames() const {
  std::vector<std::string> names;
  for (const auto& [name, entry] : impl_->entries) names.push_back(name);
  return names;
}

// Looks up a repository and loads it on first access. Null means an unknown name without `create`,
// an invalid name, or one the configuration lists as absent. The store keeps ownership, and later
// calls return the same object.
VUNSettingRepository* VUNSettingStore::Get(std::string_view name, bool create) {
  if (impl_->last != impl_->entries.end() && impl_->last->first == name)
    return impl_->last->second.repository.get();
  auto it = impl_->entries.find(name);
  if (it == impl_->entries.end()) {
    if (!create || !ValidRepositoryName(name)) return nullptr;
    if (std::find(config_.absent.begin(), config_.absent.end(), name) != config_.absent.end()) return nullptr;
    Impl::Entry entry;
    // Nobody defined this name, so there is no list of settings to hold it to.
    entry.schema.open = true;
    it = impl_->entries.emplace(std::string(name), std::move(entry)).first;
  }
  Impl::Entry& entry = it->second;
  if (!entry.repository) {
    auto impl = std::make_unique<VUNSettingRepository::Impl>();
    impl->store = this;
    impl->faults = &impl_->faults;
    impl->name = it->first;
    // The function's result goes straight to the repository and is not kept in the entry; a plain
    // schema is copied.
    impl->schema = entry.makeSchema ? entry.makeSchema() : entry.schema;
    impl->Load();
    entry.repository.reset(new VUNSettingRepository(std::move(impl)));
  }
  // Set only once the repository exists, so the shortcut at the top can return it without a check.
  impl_->last = it;
  return entry.repository.get();
}

// Beside Current and Get, so that the lookup of every kernel getter is one call.
VUNSettingRepository* VUNSettingRepository::GetRepository(const char* name, int /*mode*/, int create,
                                                          void* /*reserved*/) {
  if (!name) return nullptr;
  return VUNSettingStore::Current().Get(std::string_view(name), create != 0);
}

void VUNSettingStore::Report(const std::string& message) const {
  if (config_.report)
    config_.report(message);
  else
    std::fprintf(stderr, "vun settings: %s\n", message.c_str());
}

void VUNSettingStore::FailNthFileOperation(int n) {
  impl_->faults.FailNth(n);
}

// The first call collects the folders and starts the watch; later calls only tell whether it is
// active. After false the store still counts as following, and ApplyOutsideChanges then checks the
// files on every call.
bool VUNSettingStore::Follow() {
  if (!impl_->following) {
    impl_->following = true;
    std::vector<fs::path> folders = config_.userDirs;
    folders.insert(folders.end(), config_.adminDirs.begin(), config_.adminDirs.end());
    if (!config_.systemAdminDir.empty()) folders.push_back(config_.systemAdminDir);
    impl_->watcher = std::make_unique<VUNSettingWatcher>(std::move(folders));
  }
  return impl_->watcher->Active();
}

bool VUNSettingStore::Following() const {
  return impl_->following;
}

int VUNSettingStore::WatchDescriptor() const {
  return impl_->watcher ? impl_->watcher->Descriptor() : -1;
}

// While true, ApplyOutsideChanges should be called again even if the watch descriptor stays
// silent: the change was already drained, but its reload is still due.
bool VUNSettingStore::WaitsForWriter() const {
  return impl_->waiting;
}

std::vector<VUNSettingReload> VUNSettingStore::ApplyOutsideChanges() {
  std::vector<VUNSettingReload> reloads;
  if (!impl_->following) return reloads;
  // Without a watch every call looks at the files; with one, only after it reported.
  const bool reported = impl_->watcher->Drain();
  // Returns early only when a working watch reported nothing and no reload is left over from an
  // earlier call.
  if (impl_->watcher->Active() && !reported && !impl_->waiting) return reloads;
  // Cleared before the loop, which sets it again if any repository still meets a busy writer.
  impl_->waiting = false;
  for (auto& [name, entry] : impl_->entries) {
    // A repository not opened yet is skipped: its first Get reads the files as they are then.
    if (!entry.repository || !entry.repository->FilesChanged()) continue;
    VUNSettingReload reload;
    switch (entry.repository->Reload(&reload)) {
      case VUNSettingRepository::ReloadResult::WriterBusy:
        impl_->waiting = true;
        break;
      case VUNSettingRepository::ReloadResult::Reloaded:
        reloads.push_back(std::move(reload));
        break;
      case VUNSettingRepository::ReloadResult::Unchanged:
        break;
    }
  }
  return reloads;
}

// Asks only the repositories already loaded and loads none; the results follow the order of the
// repository names.
std::vector<VUNSettingConflict> VUNSettingStore::Conflicts() {
  std::vector<VUNSettingConflict> conflicts;
  for (auto& [name, entry] : impl_->entries)
    if (entry.repository)
      for (VUNSettingConflict& c : entry.repository->Conflicts()) conflicts.push_back(std::move(c));
  return conflicts;
}

std::vector<VUNSettingRefusal> VUNSettingStore::TakeRefusals() {
  std::vector<VUNSettingRefusal> refusals;
  for (auto& [name, entry] : impl_->entries)
    if (entry.repository)
      for (VUNSettingRefusal& r : entry.repository->TakeRefusals()) refusals.push_back(std::move(r));
  return refusals;
}
