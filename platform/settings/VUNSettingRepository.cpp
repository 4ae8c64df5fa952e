// The settings store of the host stand-in. See VUNSettingRepository.h for the contract;
// the file format lives in VUNSettingFile, the file system work in VUNAtomicFile.
//
// Model of one setting (a Row):
//   base       the administrator value: schema default, then every administrator layer from
//              the highest (level 1) to the lowest, a layer's lock fixing the value in force
//              at that layer for everything below. Empty for an open setting no layer sets.
//   cur        the value in force in this session (what every reader sees at once).
//   committed  the rollback point.
// The session's own level (the user, or level 1 in an administrator session) "sets" a
// setting exactly when cur differs from base; only those are written, so administrator
// changes flow through and a setting reset to its administrator value leaves the file.
#include "VUNSettingRepository.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <map>
#include <string_view>
#include <type_traits>
#include <utility>

#include "VUNAtomicFile.h"
#include "VUNEnv.h"
#include "VUNFileLock.h"
#include "VUNSettingFile.h"
#include "VUNSettingFileEditor.h"
#include "VUNStandardRepositories.h"

namespace fs = std::filesystem;

// The system's administrator folder, fixed when the platform is built.
#ifndef VUN_SYSTEM_SETTING_DIR
#define VUN_SYSTEM_SETTING_DIR "/etc/vun"
#endif

HRESULT VUNSettingInfo::GetLock(char& lock) const {
  lock = !locked_ ? 'V' : ownLock_ ? 'r' : 'R';
  return S_OK;
}

namespace {
constexpr int kMaxProblemsReported = 20;  // per file and load; the rest are counted
// Compared with rows.size(), so schema rows count towards it too. It stops new names alone; a name
// that already has a row is still read and written.
constexpr std::size_t kMaxOpenSettings = 4096;
constexpr int kMaxOpenCount = 1024;
// The values an open setting holds: a text's bytes count one each.
int MaxOpenCount(VUNSettingType type) {
  return type == VUNSettingType::Text ? VUNSettingTextMaxBytes : kMaxOpenCount;
}

using Row = VUNSettingRow;

// The name plus ".toml" is joined to each settings folder. Refusing '/' and a leading '.' keeps
// the result directly inside that folder: "a/b" fails on the slash, "../a" on its first character.
bool ValidRepositoryName(std::string_view name) {
  if (name.empty() || name.size() > 200 || name.front() == '.') return false;
  return std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '-' || c == '.';
  });
}

// Names an open repository takes: what a TOML key can carry and a report can show.
bool ValidOpenSettingName(std::string_view name) {
  if (name.empty() || name.size() > 256 || name == "locks") return false;
  for (const char c : name) {
    const auto u = static_cast<unsigned char>(c);
    if (u < 0x20 || u == 0x7F) return false;
  }
  return VUNValidUtf8(name);
}

// Rounds to the nearest integer and clamps at the int limits, because casting a double beyond them
// is undefined in C++. 2.6 gives 3 and 3e9 gives INT_MAX.
int ToInt(double v) {
  const double r = std::round(v);
  if (r >= static_cast<double>(INT_MAX)) return INT_MAX;
  if (r <= static_cast<double>(INT_MIN)) return INT_MIN;
  return static_cast<int>(r);
}

template <class T>
T FromStored(double v) {
  if constexpr (std::is_same_v<T, int>)
    return ToInt(v);
  else
    return static_cast<T>(v);
}

std::string Number(double v) {
  // Whole numbers below 1e15 fit long long exactly and print without a fraction, so a message
  // reads "0 to 255". Infinity and NaN do not pass this test and go to the float formatter.
  if (v == std::floor(v) && std::fabs(v) < 1e15) return std::to_string(static_cast<long long>(v));
  return VUNFormatTomlFloat(v);
}

const char* TypeWord(VUNSettingType type) {
  switch (type) {
    case VUNSettingType::Bool:
      return "true or false";
    case VUNSettingType::Int:
      return "an integer";
    case VUNSettingType::Real:
      return "a number";
    case VUNSettingType::Color:
      return "integers from 0 to 255";
    case VUNSettingType::Text:
      return "a text or an array of texts";
  }
  return "a value";
}

std::string Found(const VUNSettingFileItem& item) {
  const char* kind = item.kind == VUNFileValueKind::Bool   ? "boolean"
                     : item.kind == VUNFileValueKind::Int  ? "integer"
                     : item.kind == VUNFileValueKind::Text ? "text"
                                                           : "floating-point number";
  if (item.isArray)
    return std::string("an array of ") + std::to_string(item.values.size()) + " values (" + kind + ")";
  return std::string(item.kind == VUNFileValueKind::Int ? "an " : "a ") + kind;
}

// Values of a Real setting written through a float may miss a bound by float rounding; those
// are taken as the bound.
bool WithinRange(double& v, double min, double max) {
  if (v >= min && v <= max) return true;
  // The slack grows with the bound: 1e-6 for bounds up to 1 in size, 1e-3 for a bound of 1000.
  // With max = 0.1, a float 0.1f arrives as about 0.1000000015, is within the slack and becomes
  // 0.1.
  const double slack = 1e-6;
  if (v < min && v >= min - slack * std::max(1.0, std::fabs(min))) {
    v = min;
    return true;
  }
  if (v > max && v <= max + slack * std::max(1.0, std::fabs(max))) {
    v = max;
    return true;
  }
  return false;
}

// A value written through the API, as the setting stores it; false when it is refused.
bool ConvertIn(const Row& row, double in, double& out) {
  // NaN compares false with both limits in the Int case and would slip through, so non-finite
  // input is refused before the switch.
  if (!std::isfinite(in)) return false;
  switch (row.type) {
    case VUNSettingType::Bool:
      out = in != 0 ? 1.0 : 0.0;
      return true;
    case VUNSettingType::Color:
      out = std::round(in);
      return out >= 0 && out <= 255;
    case VUNSettingType::Int:
      // The range is tested after rounding: with a maximum of 10, 10.4 is stored as 10 while 10.6
      // becomes 11 and is refused.
      out = std::round(in);
      if (out < static_cast<double>(INT_MIN) || out > static_cast<double>(INT_MAX)) return false;
      return !row.ranged || (out >= row.min && out <= row.max);
    case VUNSettingType::Real:
      out = in;
      return !row.ranged || WithinRange(out, row.min, row.max);
    case VUNSettingType::Text:
      // A text is stored one byte per value, so a fraction is refused here, not rounded away as
      // for Int.
      out = std::round(in);
      return out == in && out >= 0 && out <= 255;
  }
  return false;
}

// Problems of one file in one load (or, silent, of a check before a save).
class Problems {
 public:
  Problems(const VUNSettingStore* store, std::string path) : store_(store), path_(std::move(path)) {}
  // `what` builds the message, only for the problems that are reported.
  template <class F>
  void Add(F&& what) {
    ++count_;
    if (store_ && count_ <= kMaxProblemsReported) store_->Report(path_ + ": " + what());
  }
  void Finish() {
    if (store_ && count_ > kMaxProblemsReported)
      store_->Report(path_ + ": " + std::to_string(count_ - kMaxProblemsReported) +
                     " more problems not shown");
  }
  int Count() const { return count_; }

 private:
  const VUNSettingStore* store_;
  std::string path_;
  int count_ = 0;
};

// Not owned. Null means that Current falls back to its own default store; the destructor of the
// store set here resets it.
VUNSettingStore* g_current = nullptr;
}  // namespace

// ---------------------------------------------------------------------------------------
struct VUNSettingRepository::Impl {
  // Not owned: the store holds this repository in its entries and sets store and faults before
  // Load runs.
  VUNSettingStore* store = nullptr;
  VUNFileFaults* faults = nullptr;
  std::string name;
  VUNSettingSchema schema;
  // Rows are appended and not erased, so a position found once stays good for the repository's
  // life. A reference to a row does not: AddRow may move the vector's storage.
  std::vector<Row> rows;
  // Maps a name to the first row that has it. std::less<> lets Find look up a string_view without
  // building a string.
  std::map<std::string, int, std::less<>> index;
  bool adminSession = false;
  int ownLevel = VUNSettingLevelUser;
  fs::path filePath;
  fs::path readPath;  // the file the session's values came from (a later user folder's, maybe)
  // A damaged administrator file whose locks could not all be read locks every setting at
  // its level, those added later included.
  int repositoryLockLevel = 0;

  VUNFileIdentity copiedIdentity;  // the problem file already kept as ".unreadable"
  bool copied = false;

  // What reading a file found beyond its values: the lines a save leaves out (kept in the
  // ".unreadable" copy instead) and whether its locks can be trusted.
  struct FileCheck {
    std::vector<VUNSettingFileSpan> drop;
    bool locksUncertain = false;
  };

  int Find(std::string_view key) const {
    const auto it = index.find(key);
    return it == index.end() ? -1 : it->second;
  }
  bool Locked(const Row& r) const { return r.baseLockLevel > 0 || r.ownLock; }

  int AddRow(Row row) {
    const int i = static_cast<int>(rows.size());
    // A repeated name still takes a position in rows, but the index stays with the first row, so
    // lookups by name do not reach the second one.
    if (!index.emplace(row.name, i).second) row.shadowed = true;
    // Covers rows that arrive after a damaged administrator file was met, such as an open setting
    // named first in a lower layer: it is locked on arrival, so that layer's value is not taken.
    if (repositoryLockLevel > 0 && row.baseLockLevel == 0) row.baseLockLevel = repositoryLockLevel;
    rows.push_back(std::move(row));
    return i;
  }

  // fixedCount 0 is the mark of an open row, which takes any number of values up to MaxOpenCount.
  // base and cur start empty, meaning that the setting has no value.
  static Row OpenRow(std::string_view key, VUNSettingType type) {
    Row row;
    row.name = std::string(key);
    row.type = type;
    row.fixedCount = 0;
    return row;
  }

  void AddSchemaRows() {
    for (const VUNSettingSchemaEntry& e : schema.entries) {
      Row row;
      row.name = e.name;
      row.type = e.type;
      row.single = e.single && e.type == VUNSettingType::Real;
      // At least 1, because 0 would turn the schema row into an open one.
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
      // Missing defaults stay 0 and surplus ones are ignored: a count of 3 with defaults 1 and 2
      // gives 1, 2, 0.
      for (std::size_t i = 0; i < row.base.size() && i < e.defaults.size(); ++i) {
        const double d = e.defaults[i];
        row.base[i] = e.type == VUNSettingType::Bool ? (d != 0 ? 1.0 : 0.0) : d;
      }
      if (AddRow(std::move(row)) >= 0 && rows.back().shadowed)
        store->Report(name + " settings: schema row " + e.name + " is defined twice; the second is ignored");
    }
  }

  // A file's value for a row; false with `why` when the row cannot take it.
  static bool CheckItem(const Row& row, const VUNSettingFileItem& item, std::vector<double>& out,
                        std::string& why) {
    const int n = static_cast<int>(item.values.size());
    if (row.fixedCount == 0) {
      if (n > MaxOpenCount(row.type)) {
        why = row.type == VUNSettingType::Text
                  ? "texts longer than " + std::to_string(VUNSettingTextMaxBytes) + " bytes"
                  : "more than " + std::to_string(kMaxOpenCount) + " values";
        return false;
      }
    } else if (row.type == VUNSettingType::Color || row.fixedCount > 1) {
      // A Color needs brackets even for a single value; other types need them from two values on,
      // and then the exact number.
      if (!item.isArray || n != row.fixedCount) {
        why = "expected an array of " + std::to_string(row.fixedCount) + " values (" + TypeWord(row.type) +
              "), found " + Found(item);
        return false;
      }
    } else if (item.isArray) {
      why = std::string("expected ") + TypeWord(row.type) + ", found " + Found(item);
      return false;
    }
    // A Real setting takes x = 2 as well as x = 2.0, but an Int or Color setting refuses 2.0: the
    // kind as written in the file decides, not whether the number is whole.
    const bool kindOk = row.type == VUNSettingType::Bool   ? item.kind == VUNFileValueKind::Bool
                        : row.type == VUNSettingType::Text ? item.kind == VUNFileValueKind::Text
                        : row.type == VUNSettingType::Real
                            ? item.kind == VUNFileValueKind::Int || item.kind == VUNFileValueKind::Float
                            : item.kind == VUNFileValueKind::Int;
    if (!kindOk) {
      why = std::string("expected ") + TypeWord(row.type) + ", found " + Found(item);
      return false;
    }
    for (const double v : item.values) {
      if (row.type == VUNSettingType::Int &&
          (v < static_cast<double>(INT_MIN) || v > static_cast<double>(INT_MAX))) {
        why = Number(v) + " is outside the range of an integer setting";
        return false;
      }
      if (row.ranged && (v < row.min || v > row.max)) {
        why = Number(v) + " is outside the allowed range " + Number(row.min) + " to " + Number(row.max);
        return false;
      }
    }
    out = item.values;
    return true;
  }

  // Fixes the type of a new open setting from its first statement. x = 2 makes an Int row, and a
  // later API write of 2.6 to it is stored as 3.
  static VUNSettingType Infer(VUNFileValueKind kind) {
    return kind == VUNFileValueKind::Bool   ? VUNSettingType::Bool
           : kind == VUNFileValueKind::Text ? VUNSettingType::Text
           : kind == VUNFileValueKind::Int  ? VUNSettingType::Int
                                            : VUNSettingType::Real;
  }

  static std::string At(int line, const std::string& key) {
    return "line " + std::to_string(line) + ": " + VUNPrintable(key) + ": ";
  }

  // Applies (or, with apply false, only checks) a parsed file of `level`; `own` for the
  // session's own file. Every statement that is reported goes into check.drop.
  void Interpret(const VUNSettingFileData& data, int level, bool own, bool apply, Problems& problems,
                 FileCheck& check) {
    // Damage is handled first: the damaged lines go to check.drop, and a part that may have held a
    // lock sets locksUncertain, on which LoadFile locks the whole repository for an administrator
    // file.
    for (const VUNSettingFileDamage& d : data.damaged) {
      problems.Add([&] {
        return (d.lastLine > d.line ? "lines " + std::to_string(d.line) + "-" + std::to_string(d.lastLine)
                                    : "line " + std::to_string(d.line)) +
               ": " + d.reason + "; left out";
      });
      check.drop.push_back(d.span);
      check.locksUncertain |= d.mayHoldLocks;
    }

    std::vector<double> values;
    std::string why;
    for (const VUNSettingFileItem& item : data.items) {
      auto refuse = [&](auto&& what) {
        problems.Add([&] { return At(item.line, item.key) + what() + "; ignored"; });
        check.drop.push_back(item.span);
      };
      int i = Find(item.key);
      if (i >= 0 && rows[static_cast<std::size_t>(i)].shadowed) i = -1;
      if (i < 0 && !schema.open) {
        refuse([&] { return "not a setting of the " + name + " repository"; });
        continue;
      }
      if (!item.problem.empty()) {
        refuse([&] { return item.problem; });
        continue;
      }
      if (i < 0) {
        if (!ValidOpenSettingName(item.key)) {
          refuse([] { return std::string("not a valid setting name"); });
          continue;
        }
        if (rows.size() >= kMaxOpenSettings) {
          refuse([] { return "more than " + std::to_string(kMaxOpenSettings) + " settings"; });
          continue;
        }
        // Checked on a prototype first, so that a refused statement leaves no empty row behind.
        const Row proto = OpenRow(item.key, Infer(item.kind));
        if (!CheckItem(proto, item, values, why)) {
          refuse([&] { return why; });
          continue;
        }
        if (!apply) continue;
        i = AddRow(proto);
      } else if (!CheckItem(rows[static_cast<std::size_t>(i)], item, values, why)) {
        refuse([&] { return why; });
        continue;
      }
      if (!apply) continue;
      Row& row = rows[static_cast<std::size_t>(i)];
      if (row.baseLockLevel > 0) continue;  // locked above this level: the locked value stays
      // The own file changes cur and leaves base alone, which keeps the two comparable.
      // Administrator layers overwrite base from the highest down: x = 5 at level 1 and x = 7 at
      // level 2 give 7, unless level 1 locked x, when the test above keeps 5.
      if (own) {
        row.cur = values;
      } else {
        row.base = values;
        row.baseLevel = level;
      }
    }

    // Locks come after all the values of the same file. Were a lock set first, the baseLockLevel
    // test above would skip the value that this very file gives to the setting.
    if (!data.hasLocks) return;
    if (own && !adminSession) {
      problems.Add([&] {
        return "line " + std::to_string(data.locksLine) +
               ": locks are only read from administrator files; ignored";
      });
      for (const VUNSettingFileSpan& span : data.locksTables) check.drop.push_back(span);
      return;
    }
    for (const VUNSettingFileLock& lock : data.locks) {
      const auto at = [&] {
        return "line " + std::to_string(lock.line) + ": [locks] " + VUNPrintable(lock.key) + ": ";
      };
      // A lock that cannot be read locks its setting: a lock fails closed.
      const bool locked = lock.locked || !lock.problem.empty();
      if (!lock.problem.empty()) {
        problems.Add([&] { return at() + lock.problem + "; taken as locked"; });
        check.drop.push_back(lock.span);
      }
      int i = Find(lock.key);
      if (i >= 0 && rows[static_cast<std::size_t>(i)].shadowed) i = -1;
      if (i < 0) {
        if (!schema.open) {
          problems.Add([&] { return at() + "not a setting of the " + name + " repository; ignored"; });
          check.drop.push_back(lock.span);
          continue;
        }
        if (!ValidOpenSettingName(lock.key) || rows.size() >= kMaxOpenSettings) {
          problems.Add([&] { return at() + "not a valid setting name; ignored"; });
          check.drop.push_back(lock.span);
          continue;
        }
        if (!apply || !locked) continue;
        i = AddRow(OpenRow(lock.key, VUNSettingType::Int));  // locked without a value
      }
      if (!apply || !locked) continue;
      Row& row = rows[static_cast<std::size_t>(i)];
      // Layers arrive from the highest down, so the first level to lock a setting stays recorded
      // and a lower one does not replace it.
      if (own)
        row.ownLock = true;
      else if (row.baseLockLevel == 0)
        row.baseLockLevel = level;
    }
  }

  // Reads one file of `level`. An administrator file whose locks cannot all be read locks
  // every setting of the repository at its level.
  VUNReadStatus LoadFile(const fs::path& path, int level, bool own) {
    Problems problems(store, path.string());
    std::string error;
    std::string bytes;
    VUNFileIdentity identity;
    FileCheck check;
    const VUNReadStatus status = VUNReadFileLimited(path, VUNSettingFileMaxSize, bytes, identity, error);
    // A file that does not exist is the normal case of a level that sets nothing: no report and no
    // lock.
    if (status == VUNReadStatus::Missing) return status;
    if (status == VUNReadStatus::Failed) {
      problems.Add([&] { return error + "; none of its settings are used"; });
      // An unreadable file may have held locks, so an administrator file in this state locks its
      // repository like one with damaged locks.
      check.locksUncertain = true;
    } else {
      Interpret(VUNParseSettingText(bytes), level, own, true, problems, check);
    }
    problems.Finish();
    if (!own && check.locksUncertain) {
      // Both halves are needed: the loop locks the rows known so far, and repositoryLockLevel
      // makes AddRow lock the later ones. Rows locked by a higher level keep that level.
      if (repositoryLockLevel == 0) repositoryLockLevel = level;
      for (Row& row : rows)
        if (row.baseLockLevel == 0) row.baseLockLevel = level;
      store->Report(path.string() + ": the locks of this administrator file cannot all be read; every " +
                    name + " setting is locked until it is repaired");
    }
    return status;
  }

  // An empty path means that the session has nowhere to write: Load skips the own file and Save
  // fails with a report.
  fs::path OwnFile(const VUNSettingStoreConfig& config) const {
    if (adminSession) {
      if (!config.adminDirs.empty()) return config.adminDirs.front() / (name + ".toml");
      if (!config.systemAdminDir.empty()) return config.systemAdminDir / (name + ".toml");
      return {};
    }
    if (config.userDirs.empty()) return {};
    return config.userDirs.front() / (name + ".toml");
  }

  // saved mirrors what the session's file is taken to hold, and WriteChanges compares against it.
  // It is apart from committed: Commit moves the rollback point without touching the file.
  void MarkSaved() {
    for (Row& row : rows) {
      row.saved = row.cur;
      row.savedOwnLock = row.ownLock;
    }
  }

  // Runs once, before the repository is handed out. The order matters: schema rows first, then
  // administrator layers into base, then base copied to cur, then the session's own file over cur,
  // and at last the rollback and saved snapshots.
  void Load() {
    const VUNSettingStoreConfig& config = store->Config();
    adminSession = config.adminMode;
    ownLevel = adminSession ? 1 : VUNSettingLevelUser;
    AddSchemaRows();
    const std::string fileName = name + ".toml";
    // An administrator session edits level 1: the levels below it do not take part. The
    // system folder is the highest level, then the folders of the configuration.
    if (!adminSession) {
      std::vector<fs::path> layers;
      if (!config.systemAdminDir.empty()) layers.push_back(config.systemAdminDir);
      for (const fs::path& dir : config.adminDirs)
        if (std::find(layers.begin(), layers.end(), dir) == layers.end()) layers.push_back(dir);
      // The level follows from the position, also when a folder lacks the file: the system folder
      // and two configured ones are levels 1, 2 and 3.
      for (std::size_t k = 0; k < layers.size(); ++k)
        LoadFile(layers[k] / fileName, static_cast<int>(k) + 1, false);
    }
    // Settings the own file does not mention keep this copy, so they follow the administrator
    // value.
    for (Row& row : rows) row.cur = row.base;

    filePath = OwnFile(config);
    readPath = filePath;
    if (!adminSession) {
      // The first user folder holding the file is read; the first one is always written.
      for (const fs::path& dir : config.userDirs) {
        struct stat st {};
        // lstat does not follow links, so a link that leads nowhere still counts as the file and
        // ends the search.
        if (::lstat((dir / fileName).c_str(), &st) == 0) {
          readPath = dir / fileName;
          break;
        }
      }
    }
    if (!readPath.empty()) LoadFile(readPath, ownLevel, true);
    for (Row& row : rows) {
      row.committed = row.cur;
      row.committedOwnLock = row.ownLock;
    }
    MarkSaved();
  }

  std::string HeaderComment() const {
    std::string header = name + " settings";
    header += adminSession ? " of administration level 1" : " of the user";
    header += adminSession ? ", written by vun; values equal to the defaults are left out"
                           : ", written by vun; values equal to the administrator settings are left out";
    return header;
  }

  // Whether the session's own level sets the row: only those settings are in its file.
  static bool Sets(const Row& row) {
    // An open setting without a value, a value equal to base, and a setting locked from above stay
    // out of the file. With base 5, cur 7 is written and cur 5 is not.
    return !row.cur.empty() && row.cur != row.base && row.baseLockLevel == 0;
  }

  std::string ValueText(const Row& row) const {
    // An open setting with one value is written bare and with three values in brackets; a Color
    // gets brackets at any count, as CheckItem demands when reading it back.
    const bool array = row.type == VUNSettingType::Color || row.fixedCount > 1 ||
                       (row.fixedCount == 0 && row.cur.size() != 1);
    return VUNFormatSettingValue(row.type, array, row.cur.data(), static_cast<int>(row.cur.size()),
                                 row.single);
  }

  // Writes into `editor` the session's changes since the file was read or written, or (all)
  // every setting and lock of the session's level.
  void WriteChanges(VUNSettingFileEditor& editor, bool all) const {
    auto value = [&](const Row& row) {
      if (row.shadowed) return;
      if (all) {
        if (Sets(row)) editor.SetValue(row.name, ValueText(row));
        return;
      }
      // Settings unchanged since the last load or save are skipped, so an edit another program
      // made to them in the meantime survives this save.
      if (row.cur == row.saved || row.baseLockLevel > 0) return;
      if (Sets(row))
        editor.SetValue(row.name, ValueText(row));
      else
        editor.RemoveValue(row.name);  // back to the administrator value
    };
    auto lock = [&](const Row& row) {
      if (row.shadowed) return;
      // A full write needs the locks that are set; a change write must also pass on the ones
      // cleared since, so that SetLock removes their lines.
      if (all ? row.ownLock : row.ownLock != row.savedOwnLock) editor.SetLock(row.name, row.ownLock);
    };
    if (schema.open) {  // by name: the order does not depend on how the settings arrived
      for (const auto& [key, i] : index) value(rows[static_cast<std::size_t>(i)]);
      if (adminSession)
        for (const auto& [key, i] : index) lock(rows[static_cast<std::size_t>(i)]);
    } else {
      for (const Row& row : rows) value(row);
      if (adminSession)
        for (const Row& row : rows) lock(row);
    }
  }

  bool Changed() const {
    for (const Row& row : rows)
      if (!row.shadowed && (row.cur != row.saved || (adminSession && row.ownLock != row.savedOwnLock)))
        return true;
    return false;
  }

  void Commit() {
    for (Row& row : rows) {
      row.committed = row.cur;
      row.committedOwnLock = row.ownLock;
    }
  }

  HRESULT Save() {
    // Comes before the failure returns below, so even after a save that failed, Rollback returns
    // to the values held at this call.
    Commit();
    if (filePath.empty()) {
      store->Report(name + " settings: no folder is configured for " +
                    (adminSession ? std::string("administrator") : std::string("user")) +
                    " settings; nothing is saved");
      return E_FAIL;
    }
    if (!Changed()) return S_OK;  // the file is left alone, whatever another program wrote
    const std::string path = filePath.string();
    const VUNFileIdentity now = VUNStatFile(filePath);
    if (now.exists && S_ISDIR(now.mode)) {
      store->Report(path + ": cannot save the " + name + " settings: a folder is in the way");
      return E_FAIL;
    }
    std::string error;
    // A settings file that is a symbolic link (dotfile managers) stays one: its target is
    // replaced. A link that leads nowhere, a FIFO or a device is reported and left alone.
    VUNReplaceTarget replaced;
    if (!VUNCheckReplaceable(filePath, replaced, error)) {
      store->Report(path + ": cannot save the " + name + " settings: " + error);
      return E_FAIL;
    }
    // From here the lock, the folder and the write use the link's target, while the messages, the
    // read and the kept copy use the configured path.
    const fs::path target = replaced.name;
    // Mode 0755 lets the sessions of other users read an administrator folder; a user folder is
    // for its owner alone.
    if (!VUNCreateDirectories(target.parent_path(), adminSession ? 0755 : 0700, error)) {
      store->Report(path + ": cannot save the " + name + " settings: " + error);
      return E_FAIL;
    }

    // Under the lock, the file as it is now, with this session's changes written over it.
    VUNFileLock lock;
    // Must be held before the file is read: a change another session saved between the read and
    // the write would otherwise be overwritten.
    if (!lock.Acquire(target.string() + ".lock", adminSession ? 0644 : 0600,
                      store->Config().saveLockTimeoutMs, error)) {
      store->Report(path + ": cannot save the " + name + " settings: " + error);
      return E_FAIL;
    }
    std::string current;
    VUNFileIdentity identity;
    const VUNReadStatus status =
        VUNReadFileLimited(filePath, VUNSettingFileMaxSize, current, identity, error);
    bool all = status == VUNReadStatus::Failed;
    // The values were read from a later user folder: the first one gets all of them.
    if (status == VUNReadStatus::Missing && readPath != filePath) all = true;
    if (all) current.clear();
    const VUNSettingFileData data = VUNParseSettingText(current);
    FileCheck check;
    if (!all) {
      // Interpret runs without applying, purely to find the lines to drop. With a null store it
      // stays quiet, and values another program wrote do not enter this session.
      Problems silent(nullptr, {});
      Interpret(data, ownLevel, true, false, silent, check);
    }
    // The editor keeps a view of current and a reference to data, so neither may change before
    // Finish.
    VUNSettingFileEditor editor(current, data, HeaderComment());
    // Dropped before the changes go in, so that SetValue passes over a refused statement of its
    // key and writes a fresh line.
    for (const VUNSettingFileSpan& span : check.drop) editor.Drop(span);
    WriteChanges(editor, all);
    std::string bytes = editor.Finish();
    // The merged text equals the file already, for example when another session saved the same
    // value. Nothing is written, yet the changes count as saved.
    if (status == VUNReadStatus::Ok && bytes == current) {
      MarkSaved();
      readPath = filePath;
      return S_OK;
    }
    // The limit is the one used for reading, so a larger file would be refused at the next load.
    if (bytes.size() > VUNSettingFileMaxSize) {
      store->Report(path + ": cannot save the " + name + " settings: the file would be larger than " +
                    std::to_string(VUNSettingFileMaxSize >> 10) + " KiB");
      return E_FAIL;
    }
    const bool hadProblems = status == VUNReadStatus::Failed || !check.drop.empty();
    // The copy is made before the replacement, and without it the save stops, since the dropped
    // lines would be lost. copied and copiedIdentity spare a second copy when an earlier save kept
    // one and then failed to write.
    if (hadProblems && !(copied && copiedIdentity == identity)) {
      fs::path copy;
      if (!VUNKeepCopy(filePath, VUNSettingFileMaxSize, copy, error, faults)) {
        store->Report(path + ": this file had problems and no copy of it could be kept (" + error +
                      "); it is not replaced");
        return E_FAIL;
      }
      copied = true;
      copiedIdentity = identity;
      store->Report(path + ": this file had problems when it was read; its original contents are kept as " +
                    copy.string() + " before it is replaced");
    }
    VUNAtomicWriteOptions options;
    options.files = faults;
    if (!VUNWriteFileAtomically(target, bytes, options, error)) {
      store->Report(path + ": cannot save the " + name + " settings: " + error);
      return E_FAIL;
    }
    // Reached after the write succeeded; on an earlier failure saved stays as it was, so the next
    // Save tries the same changes again.
    MarkSaved();
    readPath = filePath;
    return S_OK;
  }

  // Copies as many values as both sides have. With 3 stored, asking for 2 succeeds; asking for 4
  // fills the first 3, leaves the fourth alone and returns E_INVALIDARG. The -1 Find gives for an
  // unknown name ends at the first test.
  template <class T>
  HRESULT ReadValues(int i, T* values, int count) const {
    if (i < 0 || static_cast<std::size_t>(i) >= rows.size()) return E_INVALIDARG;
    if (!values) return E_POINTER;
    if (count <= 0) return E_INVALIDARG;
    const Row& row = rows[static_cast<std::size_t>(i)];
    const int stored = static_cast<int>(row.cur.size());
    if (stored == 0 || row.shadowed) return E_INVALIDARG;  // an open setting without a value
    const int n = std::min(count, stored);
    for (int k = 0; k < n; ++k) values[k] = FromStored<T>(row.cur[static_cast<std::size_t>(k)]);
    return count <= stored ? S_OK : E_INVALIDARG;
  }

  // Changes cur in memory alone; Save brings it to the file. The lock is tested before the count,
  // so a locked setting answers E_ACCESSDENIED even to a wrong number of values.
  template <class T>
  HRESULT WriteValues(int i, const T* values, int count) {
    if (i < 0 || static_cast<std::size_t>(i) >= rows.size()) return E_INVALIDARG;
    if (!values) return E_POINTER;
    if (count <= 0) return E_INVALIDARG;
    Row& row = rows[static_cast<std::size_t>(i)];
    if (row.shadowed) return E_INVALIDARG;
    if (Locked(row)) return E_ACCESSDENIED;
    if (row.fixedCount != 0 ? count != row.fixedCount : count > MaxOpenCount(row.type)) return E_INVALIDARG;
    double converted = 0;
    // A first pass tests the values before the second stores any: 10, 300, 20 written to a Color
    // of three values fails at 300 and leaves the old one whole.
    for (int k = 0; k < count; ++k)
      if (!ConvertIn(row, static_cast<double>(values[k]), converted)) return E_INVALIDARG;
    if (row.cur.size() != static_cast<std::size_t>(count)) row.cur.resize(static_cast<std::size_t>(count));
    for (int k = 0; k < count; ++k)
      ConvertIn(row, static_cast<double>(values[k]), row.cur[static_cast<std::size_t>(k)]);
    return S_OK;
  }

  // newType matters for a name that has no row yet; an existing row converts to its own type. The
  // values for a new name are tested before AddRow, so a refused write leaves no row.
  template <class T>
  HRESULT WriteByName(const char* key, const T* values, int count, VUNSettingType newType) {
    if (!key) return E_INVALIDARG;
    int i = Find(key);
    if (i < 0) {
      if (!schema.open || !ValidOpenSettingName(key) || rows.size() >= kMaxOpenSettings) return E_INVALIDARG;
      if (repositoryLockLevel > 0) return E_ACCESSDENIED;
      if (!values) return E_POINTER;
      if (count <= 0 || count > MaxOpenCount(newType)) return E_INVALIDARG;
      const Row proto = OpenRow(key, newType);
      double converted = 0;
      for (int k = 0; k < count; ++k)
        if (!ConvertIn(proto, static_cast<double>(values[k]), converted)) return E_INVALIDARG;
      i = AddRow(proto);
    }
    return WriteValues(i, values, count);
  }

  // One statement of a file or document checked as Interpret checks it, and against the
  // value in force and the locks.
  HRESULT CheckStatement(const VUNSettingFileItem& item, std::string& why) const {
    // Returns S_OK for a statement that would be taken, S_FALSE for one that changes nothing, and
    // otherwise a failure code with the reason in why. No row is added or changed.
    int i = Find(item.key);
    if (i >= 0 && rows[static_cast<std::size_t>(i)].shadowed) i = -1;
    if (i < 0 && !schema.open) {
      why = "not a setting of the " + name + " repository";
      return E_INVALIDARG;
    }
    if (!item.problem.empty()) {
      why = item.problem;
      return E_INVALIDARG;
    }
    std::vector<double> values;
    if (i < 0) {
      if (!ValidOpenSettingName(item.key)) {
        why = "not a valid setting name";
        return E_INVALIDARG;
      }
      if (rows.size() >= kMaxOpenSettings) {
        why = "more than " + std::to_string(kMaxOpenSettings) + " settings";
        return E_INVALIDARG;
      }
      if (!CheckItem(OpenRow(item.key, Infer(item.kind)), item, values, why)) return E_INVALIDARG;
      if (repositoryLockLevel > 0) {
        why = "locked by the administrator";
        return E_ACCESSDENIED;
      }
      return S_OK;
    }
    const Row& row = rows[static_cast<std::size_t>(i)];
    if (!CheckItem(row, item, values, why)) return E_INVALIDARG;
    std::vector<double> stored = values;
    if (row.type == VUNSettingType::Bool)
      for (double& v : stored) v = v != 0 ? 1.0 : 0.0;
    // Comes before the lock test, so a document that repeats the value of a locked setting is not
    // refused.
    if (stored == row.cur) return S_FALSE;
    if (Locked(row)) {
      why = "locked by the administrator";
      return E_ACCESSDENIED;
    }
    return S_OK;
  }

  std::vector<VUNSettingDescription> Describe() const {
    std::vector<VUNSettingDescription> out;
    auto add = [&](const Row& row) {
      if (row.shadowed) return;
      VUNSettingDescription d;
      d.name = row.name;
      d.type = row.type;
      d.count = row.fixedCount;
      d.ranged = row.ranged;
      d.min = row.min;
      d.max = row.max;
      d.single = row.single;
      d.value = row.cur;
      d.adminValue = row.base;
      d.locked = Locked(row);
      out.push_back(std::move(d));
    };
    for (const Row& row : rows)
      if (row.fixedCount != 0) add(row);
    for (const auto& [key, i] : index)  // by name: the order does not depend on how they arrived
      if (rows[static_cast<std::size_t>(i)].fixedCount == 0) add(rows[static_cast<std::size_t>(i)]);
    return out;
  }

  HRESULT Info(int i, VUNSettingInfo& info) const {
    if (i < 0 || static_cast<std::size_t>(i) >= rows.size()) return E_INVALIDARG;
    const Row& row = rows[static_cast<std::size_t>(i)];
    const bool modified = row.cur != row.base;
    // With base 5 from level 2, cur 5 reports level 2 and cur 7 reports the session's own level.
    const int level = modified ? ownLevel : row.baseLevel;
    if (row.baseLockLevel > 0)
      info.Set(level, true, row.baseLockLevel, false, modified);
    else if (row.ownLock)
      info.Set(level, true, ownLevel, true, modified);
    else
      info.Set(level, false, 0, false, modified);
    return S_OK;
  }

  HRESULT Lock(int i, bool locked) {
    if (i < 0 || static_cast<std::size_t>(i) >= rows.size()) return E_INVALIDARG;
    Row& row = rows[static_cast<std::size_t>(i)];
    if (!adminSession || row.baseLockLevel > 0 || row.shadowed) return E_ACCESSDENIED;
    row.ownLock = locked;
    return S_OK;
  }

  // A null list or a count of 0 means all settings that are not locked. For an open setting no
  // administrator sets, base is empty, so the reset leaves it without a value and the next save
  // removes its line.
  HRESULT Reset(const char* const* names, int count) {
    if (names && count < 0) return E_INVALIDARG;
    if (!names || count == 0) {
      for (Row& row : rows)
        if (!Locked(row)) row.cur = row.base;
      return S_OK;
    }
    // All names are tested first, so one unknown name fails the call before anything is reset.
    for (int k = 0; k < count; ++k)
      if (!names[k] || Find(names[k]) < 0) return E_INVALIDARG;
    for (int k = 0; k < count; ++k) {
      Row& row = rows[static_cast<std::size_t>(Find(names[k]))];
      if (!Locked(row)) row.cur = row.base;  // a locked setting already has its administrator value
    }
    return S_OK;
  }
};

// ---------------------------------------------------------------------------------------
VUNSettingRepository::VUNSettingRepository(std::unique_ptr<Impl> impl)
    : rows_(&impl->rows), impl_(std::move(impl)) {}
VUNSettingRepository::~VUNSettingRepository() = default;

// The store owns the result, so callers do not delete it. With create 0 an undefined name gives
// null; otherwise the store may make an open repository for it.
VUNSettingRepository* VUNSettingRepository::GetRepository(const char* name, int /*mode*/, int create,
                                                          void* /*reserved*/) {
  if (!name) return nullptr;
  return VUNSettingStore::Current().Get(std::string_view(name), create != 0);
}

const char* VUNSettingRepository::GetName() const {
  return impl_->name.c_str();
}

HRESULT VUNSettingRepository::ReadSetting(const char* name, int* values, int count) {
  return name ? impl_->ReadValues(impl_->Find(name), values, count) : E_INVALIDARG;
}
HRESULT VUNSettingRepository::ReadSetting(const char* name, float* values, int count) {
  return name ? impl_->ReadValues(impl_->Find(name), values, count) : E_INVALIDARG;
}
HRESULT VUNSettingRepository::ReadSetting(const char* name, double* values, int count) {
  return name ? impl_->ReadValues(impl_->Find(name), values, count) : E_INVALIDARG;
}
// An int write makes a new open setting an Int and a double write makes it a Real; existing
// settings keep their type.
HRESULT VUNSettingRepository::WriteSetting(const char* name, const int* values, int count, int /*flag*/) {
  return impl_->WriteByName(name, values, count, VUNSettingType::Int);
}
HRESULT VUNSettingRepository::WriteSetting(const char* name, const double* values, int count, int /*flag*/) {
  return impl_->WriteByName(name, values, count, VUNSettingType::Real);
}

// Packs the texts into one run of bytes, each text closed by a 0: "ab" and "c" become 97, 98, 0,
// 99, 0. A text with a 0 inside is refused, as ReadTexts would split it there.
HRESULT VUNSettingRepository::WriteTexts(const char* name, const std::vector<std::string>& texts) {
  std::vector<int> bytes;
  for (const std::string& text : texts) {
    if (text.find('\0') != std::string::npos || !VUNValidUtf8(text)) return E_INVALIDARG;
    for (const char c : text) bytes.push_back(static_cast<unsigned char>(c));
    bytes.push_back(0);
  }
  // An empty list has no bytes to stand for it and is refused. The closing zeros count towards the
  // limit.
  if (bytes.empty() || static_cast<int>(bytes.size()) > VUNSettingTextMaxBytes) return E_INVALIDARG;
  const int i = impl_->Find(name ? name : "");
  if (i >= 0 && rows_->at(static_cast<std::size_t>(i)).type != VUNSettingType::Text) return E_INVALIDARG;
  return impl_->WriteByName(name, bytes.data(), static_cast<int>(bytes.size()), VUNSettingType::Text);
}

// Cuts the stored bytes at each 0, the reverse of WriteTexts. texts is emptied first, so a failed
// call leaves it empty.
HRESULT VUNSettingRepository::ReadTexts(const char* name, std::vector<std::string>& texts) const {
  texts.clear();
  const int i = impl_->Find(name ? name : "");
  if (i < 0) return E_INVALIDARG;
  const VUNSettingRow& row = rows_->at(static_cast<std::size_t>(i));
  if (row.type != VUNSettingType::Text || row.shadowed || row.cur.empty()) return E_INVALIDARG;
  std::string text;
  for (const double v : row.cur) {
    if (v == 0) {
      texts.push_back(std::move(text));
      text.clear();
    } else {
      text.push_back(static_cast<char>(static_cast<unsigned char>(v)));
    }
  }
  if (!text.empty()) texts.push_back(std::move(text));  // a last text without its end
  return S_OK;
}

// The result can be kept and passed to WriteAt, GetInfoAt and SetLockAt, which spares the lookup
// by name; these refuse -1 with E_INVALIDARG.
int VUNSettingRepository::IndexOf(const char* name) const {
  if (!name) return -1;
  const int i = impl_->Find(name);
  return i >= 0 && impl_->rows[static_cast<std::size_t>(i)].shadowed ? -1 : i;
}
HRESULT VUNSettingRepository::WriteAt(int index, const double* values, int count) {
  return impl_->WriteValues(index, values, count);
}
HRESULT VUNSettingRepository::GetInfoAt(int index, VUNSettingInfo& info) const {
  return impl_->Info(index, info);
}
HRESULT VUNSettingRepository::SetLockAt(int index, bool locked) {
  return impl_->Lock(index, locked);
}
HRESULT VUNSettingRepository::GetInfo(const char* name, VUNSettingInfo& info) const {
  return name ? impl_->Info(impl_->Find(name), info) : E_INVALIDARG;
}
HRESULT VUNSettingRepository::SetLock(const char* name, bool locked) {
  return name ? impl_->Lock(impl_->Find(name), locked) : E_INVALIDARG;
}

// Moves the rollback point in memory; nothing is written to a file.
HRESULT VUNSettingRepository::Commit(int /*flag*/) {
  impl_->Commit();
  return S_OK;
}
// Restores locks together with values. A setting added since the last commit has an empty
// committed value, so it keeps its row but reads as having no value.
HRESULT VUNSettingRepository::Rollback() {
  for (Row& row : impl_->rows) {
    row.cur = row.committed;
    row.ownLock = row.committedOwnLock;
  }
  return S_OK;
}
HRESULT VUNSettingRepository::ResetToAdminValues(const char* const* names, int count) {
  return impl_->Reset(names, count);
}
HRESULT VUNSettingRepository::SaveRepository(void* /*reserved*/) {
  return impl_->Save();
}

std::vector<VUNSettingDescription> VUNSettingRepository::Describe() const {
  return impl_->Describe();
}

HRESULT VUNSettingRepository::WriteTypedSetting(const char* name, VUNSettingType type, const double* values,
                                                int count) {
  return impl_->WriteByName(name, values, count, type);
}

HRESULT VUNSettingRepository::CheckFileItem(const VUNSettingFileItem& item, std::string& why) const {
  return impl_->CheckStatement(item, why);
}

// S_FALSE is a success code, so FAILED does not catch it. It ends the call here as S_OK: the value
// is in force already, and writing it to a locked setting would be denied.
HRESULT VUNSettingRepository::WriteFileItem(const VUNSettingFileItem& item) {
  std::string why;
  const HRESULT checked = impl_->CheckStatement(item, why);
  if (FAILED(checked)) return checked;
  if (checked == S_FALSE) return S_OK;
  return impl_->WriteByName(item.key.c_str(), item.values.data(), static_cast<int>(item.values.size()),
                            Impl::Infer(item.kind));
}

const VUNSettingSchema& VUNSettingRepository::Schema() const {
  return impl_->schema;
}
std::vector<std::string> VUNSettingRepository::SettingNames() const {
  std::vector<std::string> names;
  for (const VUNSettingRow& row : *rows_)
    if (!row.shadowed) names.push_back(row.name);
  return names;
}

// The path Save writes to, which can differ from the one the values were read from; empty when no
// folder is configured.
fs::path VUNSettingRepository::FilePath() const {
  return impl_->filePath;
}

// ---------------------------------------------------------------------------------------
VUNSettingStoreConfig VUNSettingStoreConfig::FromEnvironment() {
  VUNSettingStoreConfig config;
  // The first source that yields a folder wins: the path list, an absolute XDG_CONFIG_HOME, HOME,
  // then the password database. HOME=/home/u gives /home/u/.config/vun.
  config.userDirs = VUNSplitPathList(VUNGetEnv("VUNUserSettingPath"));
  if (config.userDirs.empty()) {
    const char* xdg = VUNGetEnv("XDG_CONFIG_HOME");
    if (xdg && xdg[0] == '/') {  // the XDG rules ignore a relative value
      config.userDirs.push_back(fs::path(xdg) / "vun");
    } else {
      const char* home = VUNGetEnv("HOME");
      std::string homeDir = home ? home : "";
      if (homeDir.empty())
        if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) homeDir = pw->pw_dir;
      if (!homeDir.empty()) config.userDirs.push_back(fs::path(homeDir) / ".config" / "vun");
    }
  }
  config.adminDirs = VUNSplitPathList(VUNGetEnv("VUNAdminSettingPath"));
  config.systemAdminDir = SystemAdminDir();
  const char* admin = VUNGetEnv("VUNAdminMode");
  config.adminMode = admin && std::string_view(admin) == "1";
  return config;
}

fs::path VUNSettingStoreConfig::SystemAdminDir() {
  return fs::path(VUN_SYSTEM_SETTING_DIR);
}

struct VUNSettingStore::Impl {
  struct Entry {
    VUNSettingSchema schema;
    // Null until Get is first asked for this name; from then on the schema can no longer be
    // redefined.
    std::unique_ptr<VUNSettingRepository> repository;
  };
  using Entries = std::map<std::string, Entry, std::less<>>;
  Entries entries;
  // The entry Get found last, with its repository made: the page and kernel getters read one
  // repository many times in a row. Entries are never erased, so it stays valid.
  Entries::iterator last = entries.end();
  VUNFileFaults faults;
};

VUNSettingStore::VUNSettingStore(VUNSettingStoreConfig config)
    : config_(std::move(config)), impl_(std::make_unique<Impl>()) {
  VUNDefineStandardRepositories(*this);
  // Repositories listed as absent must look undefined, so Define and Get refuse these names too.
  for (const std::string& name : config_.absent) impl_->entries.erase(name);
}

VUNSettingStore::~VUNSettingStore() {
  // Keeps g_current from pointing to a destroyed store; Current then uses the default one.
  if (g_current == this) g_current = nullptr;
}

VUNSettingStore& VUNSettingStore::Current() {
  if (g_current) return *g_current;
  // Built at the first call that finds no current store, so the environment is read then and later
  // changes to it have no effect on this store.
  static VUNSettingStore defaultStore(VUNSettingStoreConfig::FromEnvironment());
  return defaultStore;
}

// Takes no ownership; the caller keeps the store alive while it is current and can pass the
// returned pointer back to restore the old state. Null selects the default store.
VUNSettingStore* VUNSettingStore::SetCurrent(VUNSettingStore* store) {
  VUNSettingStore* previous = g_current;
  g_current = store;
  return previous;
}

void VUNSettingStore::Define(const std::string& name, VUNSettingSchema schema) {
  if (!ValidRepositoryName(name)) {
    Report("settings repository \"" + VUNPrintable(name) +
           "\": not a valid name (letters, digits, '_', '-', '.')");
    return;
  }
  if (std::find(config_.absent.begin(), config_.absent.end(), name) != config_.absent.end()) return;
  auto it = impl_->entries.find(name);
  // A repository builds its rows from the schema when it is made, so a later schema could not
  // reach them. Before that, a new definition replaces the old one.
  if (it != impl_->entries.end() && it->second.repository) {
    Report(name + " settings: already in use; the new definition is ignored");
    return;
  }
  impl_->entries[name].schema = std::move(schema);
}

std::vector<std::string> VUNSettingStore::RepositoryNames() const {
  std::vector<std::string> names;
  for (const auto& [name, entry] : impl_->entries) names.push_back(name);
  return names;
}

VUNSettingRepository* VUNSettingStore::Get(std::string_view name, bool create) {
  if (impl_->last != impl_->entries.end() && impl_->last->first == name)
    return impl_->last->second.repository.get();
  auto it = impl_->entries.find(name);
  if (it == impl_->entries.end()) {
    if (!create || !ValidRepositoryName(name)) return nullptr;
    if (std::find(config_.absent.begin(), config_.absent.end(), name) != config_.absent.end()) return nullptr;
    Impl::Entry entry;
    // An undefined name has no schema to check against, so its settings take shape from the files
    // and writes.
    entry.schema.open = true;
    it = impl_->entries.emplace(std::string(name), std::move(entry)).first;
  }
  Impl::Entry& entry = it->second;
  if (!entry.repository) {
    auto impl = std::make_unique<VUNSettingRepository::Impl>();
    impl->store = this;
    impl->faults = &impl_->faults;
    impl->name = it->first;
    impl->schema = entry.schema;
    impl->Load();
    entry.repository.reset(new VUNSettingRepository(std::move(impl)));
  }
  impl_->last = it;
  return entry.repository.get();
}

void VUNSettingStore::Report(const std::string& message) const {
  if (config_.report)
    config_.report(message);
  else
    std::fprintf(stderr, "vun settings: %s\n", message.c_str());
}

// One faults object serves all repositories of the store, which pass it to file copies and atomic
// writes.
void VUNSettingStore::FailNthFileOperation(int n) {
  impl_->faults.FailNth(n);
}
