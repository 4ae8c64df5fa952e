// A settings repository of the host: a schema of typed settings, their current values, a
// commit point, the user's saved file and the administrator layer beneath it.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "VUNSettingInfo.h"
#include "VUNTypes.h"

// Text: UTF-8 texts, each ended by a 0, held as their byte values (0 to 255); a file holds a
// text as a TOML string and several as an array of strings. Texts are settings of open
// repositories: each text up to VUNSettingTextMaxBytes with its end, all the texts of one
// setting up to VUNSettingTextsMaxBytes (a list of paths, each as long as a path may be).
enum class VUNSettingType { Bool, Int, Real, Color, Text };
inline constexpr int VUNSettingTextMaxBytes = 16384;
inline constexpr int VUNSettingTextsMaxBytes = 65536;
// The most settings an open repository holds.
inline constexpr std::size_t VUNSettingOpenMaxSettings = 4096;

// One row of a repository schema. Colours have count 3; other settings usually count 1.
struct VUNSettingSchemaEntry {
  std::string name;
  VUNSettingType type = VUNSettingType::Int;
  int count = 1;
  std::vector<double> defaults;  // `count` values
  double min = 0;                // the values a settings file may hold
  double max = 0;
  bool single = false;  // a Real read and written as a float: files hold its shortest float text
  // Names the setting had in the files of earlier versions: a file that does not give it under
  // its name gives it (value and lock) under one of these; the next save of the session's own
  // file writes it under its name.
  std::vector<std::string> formerNames = {};
};

struct VUNSettingSchema {
  std::vector<VUNSettingSchemaEntry> entries;
  // Repositories without a schema take any name written to them (ints or reals).
  bool open = false;
};

// Where a session keeps its settings, and whether it is an administrator session.
struct VUNSettingStoreConfig {
  std::vector<std::filesystem::path> userDirs;   // first one is written
  std::vector<std::filesystem::path> adminDirs;  // highest level first
  // The system's administrator folder: read before adminDirs as the highest level, so that no
  // folder named in the environment can lift its locks; its values give way to theirs.
  std::filesystem::path systemAdminDir;
  bool adminMode = false;  // edits adminDirs[0] (systemAdminDir when there is none)
  // Receives every problem found in a settings file or a save; defaults to standard error.
  std::function<void(const std::string&)> report;
  // How long a save waits for another program's save of the same file.
  int saveLockTimeoutMs = 5000;
  // Repositories this session does not have (a host without its general settings): the store
  // neither defines nor creates them, so GetRepository gives null for them.
  std::vector<std::string> absent;

  // From VUNUserSettingPath (':'-separated; default $XDG_CONFIG_HOME/vun, else ~/.config/vun),
  // VUNAdminSettingPath, VUNAdminMode=1, and the system folder fixed at build time.
  static VUNSettingStoreConfig FromEnvironment();
  // The system's administrator folder of this build (/etc/vun unless configured otherwise).
  static std::filesystem::path SystemAdminDir();
};

class VUNSettingStore;
class VUNSettingJournal;
class VUNFileSystem;
struct VUNSettingFileItem;

// One setting of a repository as tools see it that list, export and check settings.
struct VUNSettingDescription {
  std::string name;
  VUNSettingType type = VUNSettingType::Int;
  int count = 1;  // the values it takes; 0: any number (a setting of an open repository)
  bool ranged = false;
  double min = 0;
  double max = 0;
  bool single = false;             // a Real kept as a float
  std::vector<double> value;       // in force; empty for an open setting without a value
  std::vector<double> adminValue;  // the administrator value; empty when no layer sets one
  bool locked = false;
};

// What a slot of a repository holds: the values in force of one setting, as every read sees
// them at once. The store keeps one beside each of its own (private) records of a setting, so
// that ReadAt, on every automation get, is inline.
struct VUNSettingSlot {
  std::vector<double> cur;  // empty for a setting of an open repository without a value
  bool readable = true;     // false for a second schema row of a name, never read or written
};

// How settings took other values than a write gave them: Reload, another program saved them
// (a session's reload of the files it read).
enum class VUNSettingChange { Rollback, Reset, Import, Reload };
// Told after settings of `repository` changed by a rollback, a reset to administrator values,
// a statement of a file or document written (an import) or a reload; `names` are the settings
// whose value changed. Whoever shows settings elsewhere (the viewers) follows the store through it.
using VUNSettingChangeListener = void (*)(const char* repository, VUNSettingChange how,
                                          const std::vector<std::string>& names);

// A setting this session changed and another program saved another value of meanwhile: both
// are kept until the session chooses (values as a settings file writes them).
struct VUNSettingConflict {
  std::string repository;
  std::string name;
  std::string mine;
  std::string theirs;
};

// A change of this session that an administrator's lock, added meanwhile, refused: the
// setting took the locked value.
struct VUNSettingRefusal {
  std::string repository;
  std::string name;
  std::string mine;    // the value the session had given it
  std::string reason;  // in words, naming the file that locks it
};

// What a reload of a repository changed: the settings whose value or lock changed.
struct VUNSettingReload {
  std::string repository;
  std::vector<std::string> names;
};

class VUNSettingRepository {
 public:
  // Sets the one listener of every store (null for none); returns the previous one.
  static VUNSettingChangeListener SetChangeListener(VUNSettingChangeListener listener);

  // The named repository of the current store. Known repositories exist always; an unknown
  // name gives a new open repository when `create` is non-zero, else null.
  static VUNSettingRepository* GetRepository(const char* name, int mode = 0, int create = 1,
                                             void* reserved = nullptr);

  const char* GetName() const;

  // Name-based access. Counts must match the schema's count (at most it for reads).
  // Reads fail (E_INVALIDARG) for unknown names; writes fail for unknown names of a closed
  // schema, and with E_ACCESSDENIED for a locked setting, leaving the value as it was.
  HRESULT ReadSetting(const char* name, int* values, int count);
  HRESULT ReadSetting(const char* name, float* values, int count);
  HRESULT ReadSetting(const char* name, double* values, int count);
  HRESULT WriteSetting(const char* name, const int* values, int count, int flag = 0);
  HRESULT WriteSetting(const char* name, const double* values, int count, int flag = 0);
  // Texts (VUNSettingType::Text): a text setting holds one or several texts, in order. A new
  // name of an open repository becomes a text setting. Writes refuse (E_INVALIDARG) a text
  // holding a 0 byte or not UTF-8, a text of VUNSettingTextMaxBytes or more, and texts longer
  // together (with their ends) than VUNSettingTextsMaxBytes;
  // reads fail for a setting that is no text.
  HRESULT WriteTexts(const char* name, const std::vector<std::string>& texts);
  HRESULT ReadTexts(const char* name, std::vector<std::string>& texts) const;

  // Slot access for generated controllers: the index of a schema row, -1 when unknown.
  int IndexOf(const char* name) const;
  // Inline, with the checks of the name-based reads: it is the read of every automation get.
  HRESULT ReadAt(int index, double* values, int count) const {
    const std::vector<VUNSettingSlot>& table = *slots_;
    if (index < 0 || static_cast<std::size_t>(index) >= table.size()) return E_INVALIDARG;
    if (!values) return E_POINTER;
    if (count <= 0) return E_INVALIDARG;
    const VUNSettingSlot& slot = table[static_cast<std::size_t>(index)];
    const int stored = static_cast<int>(slot.cur.size());
    if (stored == 0 || !slot.readable) return E_INVALIDARG;  // an open setting without a value
    const int n = count < stored ? count : stored;
    for (int k = 0; k < n; ++k) values[k] = slot.cur[static_cast<std::size_t>(k)];
    return count <= stored ? S_OK : E_INVALIDARG;
  }
  HRESULT WriteAt(int index, const double* values, int count);
  HRESULT GetInfoAt(int index, VUNSettingInfo& info) const;
  // Locks or unlocks a setting at the session's administration level; E_ACCESSDENIED in a
  // user session or for a lock set above that level.
  HRESULT SetLockAt(int index, bool locked);
  HRESULT GetInfo(const char* name, VUNSettingInfo& info) const;
  HRESULT SetLock(const char* name, bool locked);

  // Every setting: in schema order, then (open repositories) the others by name.
  std::vector<VUNSettingDescription> Describe() const;
  // The one setting of that name, as Describe gives it; none for a name it does not list.
  std::optional<VUNSettingDescription> Describe(const char* name) const;
  // Writes as WriteSetting does; a new setting of an open repository gets `type`, a known
  // one keeps its own.
  HRESULT WriteTypedSetting(const char* name, VUNSettingType type, const double* values, int count);
  // A statement of a settings file or document, checked as the store checks its own files:
  // S_OK when it can be written, S_FALSE when it holds the value in force already,
  // E_INVALIDARG with `why` when the repository cannot take it, E_ACCESSDENIED when the
  // setting is locked (and the value differs).
  HRESULT CheckFileItem(const VUNSettingFileItem& item, std::string& why) const;
  // Writes a statement that CheckFileItem accepted.
  HRESULT WriteFileItem(const VUNSettingFileItem& item);

  // Moves the rollback point to the current values.
  HRESULT Commit(int flag = 0);
  // Returns to the values of the last commit or save.
  HRESULT Rollback();
  // Loads the administrator values of the named settings (all when names is null or count 0).
  HRESULT ResetToAdminValues(const char* const* names = nullptr, int count = 0);
  // Commits and writes the file of the session's level, atomically and durably. Saves of one
  // file are serialised between programs (a lock on "<file>.lock"), and each writes only the
  // settings it changed since it read or last wrote the file, over what the file holds now,
  // changing only their lines. A save that changes nothing leaves the file alone. Negative
  // on failure, with the old file intact.
  HRESULT SaveRepository(void* reserved = nullptr);

  // Following other programs. Whether a file the repository was read from (or its own file)
  // is no longer the one it read or last wrote.
  bool FilesChanged() const;
  enum class ReloadResult { Unchanged, Reloaded, WriterBusy };
  // Reads the repository's files again, each under a shared lock of its "<file>.lock", and
  // merges: a setting the session has not changed takes the new value; one it changed keeps
  // its value, and becomes a conflict when the file gives another; a setting newly locked
  // takes the locked value (a refusal when the session had changed it). A file that cannot
  // be read is reported, and the session's values stand. WriterBusy, reading nothing, while
  // another program holds the lock of one of the files. `reload` gets what changed.
  ReloadResult Reload(VUNSettingReload* reload = nullptr);
  std::vector<VUNSettingConflict> Conflicts() const;
  // Ends the conflict of `name`: the session's value stays (and its save writes it) or the
  // saved one is taken. E_INVALIDARG when the setting is in no conflict.
  HRESULT KeepMine(const char* name);
  HRESULT KeepTheirs(const char* name);
  // The refusals since the last call, oldest first.
  std::vector<VUNSettingRefusal> TakeRefusals();

  const VUNSettingSchema& Schema() const;
  // The names of the settings the repository holds now (an open repository's too), in order.
  std::vector<std::string> SettingNames() const;
  // The file the session saves to.
  std::filesystem::path FilePath() const;

  ~VUNSettingRepository();

 private:
  friend class VUNSettingStore;
  struct Impl;
  explicit VUNSettingRepository(std::unique_ptr<Impl> impl);
  const std::vector<VUNSettingSlot>* slots_;  // the Impl's slots, which live as long as it
  std::unique_ptr<Impl> impl_;
};

// All repositories of one session. One store is current at a time; GetRepository and the
// kernel functions use it.
class VUNSettingStore {
 public:
  explicit VUNSettingStore(VUNSettingStoreConfig config);
  ~VUNSettingStore();
  VUNSettingStore(const VUNSettingStore&) = delete;
  VUNSettingStore& operator=(const VUNSettingStore&) = delete;

  // The current store; made from the environment on first use when none was set.
  static VUNSettingStore& Current();
  // The store made current by SetCurrent, or null (no default store is made).
  static VUNSettingStore* CurrentIfSet();
  // Makes `store` current (null restores the default one). Returns the previous one.
  static VUNSettingStore* SetCurrent(VUNSettingStore* store);

  // Declares a repository with a schema; its files are read on first access.
  void Define(const std::string& name, VUNSettingSchema schema);
  // The same with the function that makes the schema, called on first access.
  void Define(const std::string& name, VUNSettingSchema (*makeSchema)());
  // The repository, loading it on first access; null for an undefined name unless create.
  // Takes a string_view so that GetRepository(const char*) builds no std::string.
  VUNSettingRepository* Get(std::string_view name, bool create);
  // The names of the repositories defined or made so far, in name order.
  std::vector<std::string> RepositoryNames() const;

  const VUNSettingStoreConfig& Config() const { return config_; }
  void Report(const std::string& message) const;

  // The rollback journal of the open transaction (VUNSettingTransaction), null when none is open.
  VUNSettingJournal* OpenJournal() const { return journal_; }
  // The folder this session's files are saved in (its journal's folder); empty when none.
  std::filesystem::path OwnFolder() const;

  // Following what other programs save. Follow starts watching (inotify) the folders the
  // session reads: the user folders, the administrator folders and the system folder; false
  // when the system cannot watch them (ApplyOutsideChanges then looks at the files each time).
  bool Follow();
  bool Following() const;
  // The watch's descriptor, readable when a folder changed; -1 when there is none.
  int WatchDescriptor() const;
  // Reloads every repository loaded so far whose files changed (VUNSettingRepository::Reload),
  // when the watch reported a change or a reload waits for a writer. What changed, per
  // repository; nothing when the session does not follow.
  std::vector<VUNSettingReload> ApplyOutsideChanges();
  // A reload waits for another program to finish its save: ApplyOutsideChanges should be
  // called again shortly (no event tells when a lock is released).
  bool WaitsForWriter() const;
  // Conflicts and refusals of every loaded repository (VUNSettingRepository's).
  std::vector<VUNSettingConflict> Conflicts();
  std::vector<VUNSettingRefusal> TakeRefusals();

  // Failure injection for tests: the Nth file operation (1-based) of the next saves fails.
  // 0 turns it off. Operations: every open, write, fsync, fchmod, close, rename, link and unlink.
  void FailNthFileOperation(int n);

 private:
  friend class VUNSettingTransaction;
  // The file-operation layer of its saves (with the failure injection).
  VUNFileSystem* FileLayer();
  struct Impl;
  VUNSettingStoreConfig config_;
  std::unique_ptr<Impl> impl_;
  VUNSettingJournal* journal_ = nullptr;
};
