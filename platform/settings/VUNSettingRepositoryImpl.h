// The state of one settings repository and the operations on it (private to
// platform/settings). The operations are defined by concern:
//   VUNSettingRepository.cpp            value access: reads, writes, texts, descriptions
//   VUNSettingRepositoryStatements.cpp  what a file's statements mean: checks, interpretation
//   VUNSettingRepositoryLevels.cpp      the administrator layers: schema defaults, loading, reset
//   VUNSettingRepositoryLocks.cpp       locks and the level and lock info of a setting
//   VUNSettingRepositorySave.cpp        commit, rollback and the save of the session's file
//   VUNSettingRepositoryReload.cpp      reloads of files other programs saved, conflicts, refusals
//   VUNSettingStore.cpp                 the store that defines, makes and loads repositories
//
// Model of one setting (a row):
//   base       the administrator value: schema default, then every administrator layer from
//              the highest (level 1) to the lowest, a layer's lock fixing the value in force
//              at that layer for everything below. Empty for an open setting no layer sets.
//   cur        the value in force in this session (what every reader sees at once), kept in
//              the row's slot beside it (VUNSettingSlot, which ReadAt reads inline).
//   committed  the rollback point.
// The session's own level (the user, or level 1 in an administrator session) "sets" a
// setting exactly when cur differs from base; only those are written, so administrator
// changes flow through and a setting reset to its administrator value leaves the file.
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "VUNAtomicFile.h"
#include "VUNSettingFile.h"
#include "VUNSettingRepository.h"
#include "VUNSettingRow.h"

class VUNSettingFileEditor;

struct VUNSettingRepository::Impl {
  using Row = VUNSettingRow;

  static constexpr std::size_t kMaxOpenSettings = VUNSettingOpenMaxSettings;
  static constexpr int kMaxOpenCount = 1024;
  // The values an open setting holds: a text's bytes count one each.
  static int MaxOpenCount(VUNSettingType type) {
    return type == VUNSettingType::Text ? VUNSettingTextsMaxBytes : kMaxOpenCount;
  }
  // Names an open repository takes: what a TOML key can carry and a report can show.
  static bool ValidOpenSettingName(std::string_view name);

  // Problems of one file in one load (or, silent, of a check before a save).
  class Problems {
   public:
    Problems(const VUNSettingStore* store, std::string path) : store_(store), path_(std::move(path)) {}
    // `what` builds the message, only for the problems that are reported.
    template <class F>
    void Add(F&& what) {
      ++count_;
      if (store_ && count_ <= kMaxReported) store_->Report(path_ + ": " + what());
    }
    void Finish() {
      if (store_ && count_ > kMaxReported)
        store_->Report(path_ + ": " + std::to_string(count_ - kMaxReported) + " more problems not shown");
    }
    int Count() const { return count_; }

   private:
    static constexpr int kMaxReported = 20;  // per file and load; the rest are counted
    const VUNSettingStore* store_;
    std::string path_;
    int count_ = 0;
  };

  // What reading a file found beyond its values: the lines a save leaves out (kept in the
  // ".unreadable" copy instead) and whether its locks can be trusted.
  struct FileCheck {
    std::vector<VUNSettingFileSpan> drop;
    bool locksUncertain = false;
    // Statements under a former name of a setting (left out by a save, which writes them
    // under the setting's name), and the rows they are of.
    std::vector<VUNSettingFileSpan> renamed;
    std::set<int> renamedRows;
  };

  VUNSettingStore* store = nullptr;
  VUNFileFaults* faults = nullptr;
  std::string name;
  VUNSettingSchema schema;
  std::vector<Row> rows;
  // Beside each row, its values in force, as ReadAt reads them: only AddRow adds rows, and it
  // adds their slots with them.
  std::vector<VUNSettingSlot> slots;
  std::map<std::string, int, std::less<>> index;
  // The former names of schema rows (VUNSettingSchemaEntry::formerNames), to their rows.
  std::map<std::string, int, std::less<>> formerIndex;
  // The session's own file gave settings under former names: the next save rewrites them.
  bool formerNamesRead = false;
  bool adminSession = false;
  int ownLevel = VUNSettingLevelUser;
  std::filesystem::path filePath;
  std::filesystem::path readPath;  // the file the session's values came from (a later user folder's, maybe)
  // A damaged administrator file whose locks could not all be read locks every setting at
  // its level, those added later included.
  int repositoryLockLevel = 0;

  // Every file a load read or looked for (missing ones too), with what it was then; a save
  // updates its own file's when the file it replaced was the one recorded.
  std::vector<std::pair<std::filesystem::path, VUNFileIdentity>> readFiles;
  // The last load found problems in the session's own file (a reload keeps the session's
  // values then).
  bool ownFileProblems = false;
  // A reload found the session's own file damaged after the session had read it: the next
  // save writes every setting the session sets, so that what the damage hid is not lost.
  bool rewriteAll = false;
  std::vector<VUNSettingRefusal> refusals;

  VUNFileIdentity copiedIdentity;  // the problem file already kept as ".unreadable"
  bool copied = false;

  // Value access (VUNSettingRepository.cpp).
  int Find(std::string_view key) const {
    const auto it = index.find(key);
    return it == index.end() ? -1 : it->second;
  }
  int AddRow(Row row);
  static Row OpenRow(std::string_view key, VUNSettingType type);
  template <class T>
  HRESULT ReadValues(int i, T* values, int count) const;
  template <class T>
  HRESULT WriteValues(int i, const T* values, int count);
  template <class T>
  HRESULT WriteByName(const char* key, const T* values, int count, VUNSettingType newType);
  std::vector<VUNSettingDescription> Describe() const;
  VUNSettingDescription DescribeRow(std::size_t k) const;
  // The change listener (VUNSettingChangeListener) told of the settings whose values changed.
  static bool Listened();
  void TellChanged(VUNSettingChange how, const std::vector<std::string>& names) const;

  // Statements of files and documents (VUNSettingRepositoryStatements.cpp).
  // A file's value for a row; false with `why` when the row cannot take it.
  static bool CheckItem(const Row& row, const VUNSettingFileItem& item, std::vector<double>& out,
                        std::string& why);
  static VUNSettingType Infer(VUNFileValueKind kind);
  // Applies (or, with apply false, only checks) a parsed file of `level`; `own` for the
  // session's own file. Every statement that is reported goes into check.drop.
  void Interpret(const VUNSettingFileData& data, int level, bool own, bool apply, Problems& problems,
                 FileCheck& check);
  // One statement of a file or document checked as Interpret checks it, and against the
  // value in force and the locks.
  HRESULT CheckStatement(const VUNSettingFileItem& item, std::string& why) const;

  // Administrator layers (VUNSettingRepositoryLevels.cpp).
  void AddSchemaRows();
  // Reads one file of `level`. An administrator file whose locks cannot all be read locks
  // every setting of the repository at its level.
  VUNReadStatus LoadFile(const std::filesystem::path& path, int level, bool own);
  std::filesystem::path OwnFile(const VUNSettingStoreConfig& config) const;
  void Load();
  HRESULT Reset(const char* const* names, int count);
  void RecordRead(const std::filesystem::path& path, const VUNFileIdentity& identity);

  // Reloads (VUNSettingRepositoryReload.cpp).
  bool FilesChanged() const;
  // Merges a fresh load of the same files into this one; the names whose value or lock changed.
  std::vector<std::string> Merge(Impl& fresh);

  // Locks (VUNSettingRepositoryLocks.cpp).
  bool Locked(const Row& r) const { return r.baseLockLevel > 0 || r.ownLock; }
  HRESULT Info(int i, VUNSettingInfo& info) const;
  HRESULT Lock(int i, bool locked);

  // Commit, rollback and save (VUNSettingRepositorySave.cpp).
  void MarkSaved();
  void Commit();
  void Rollback();
  std::string HeaderComment() const;
  // Whether the session's own level sets the row: only those settings are in its file.
  bool Sets(std::size_t k) const;
  std::string ValueText(std::size_t k) const;
  // Writes into `editor` the session's changes since the file was read or written, or (all)
  // every setting and lock of the session's level.
  // `renamed`: rows whose statements under a former name were left out, written again.
  void WriteChanges(VUNSettingFileEditor& editor, bool all, const std::set<int>& renamed) const;
  bool Changed() const;
  HRESULT Save();
};
