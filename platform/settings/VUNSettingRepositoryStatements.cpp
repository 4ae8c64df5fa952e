// What the statements of a settings file or document mean to a repository: each value
// checked against its row, a parsed file applied at its level, a document's statement
// checked before it is written.
#include <climits>
#include <cmath>
#include <string>

#include "VUNMsgCatalog.h"
#include "VUNSettingFile.h"
#include "VUNSettingRepositoryImpl.h"

namespace {
using Row = VUNSettingRow;

// The catalogue of the problems a file's or a document's statements give.
constexpr const char* kWords = "VUNSettingRepository";

std::string Number(double v) {
  if (v == std::floor(v) && std::fabs(v) < 1e15) return std::to_string(static_cast<long long>(v));
  return VUNFormatTomlFloat(v);
}

std::string TypeWord(VUNSettingType type) {
  switch (type) {
    case VUNSettingType::Bool:
      return VUNMsgCatalog::Text(kWords, "Expected.Boolean");
    case VUNSettingType::Int:
      return VUNMsgCatalog::Text(kWords, "Expected.Integer");
    case VUNSettingType::Real:
      return VUNMsgCatalog::Text(kWords, "Expected.Real");
    case VUNSettingType::Color:
      return VUNMsgCatalog::Text(kWords, "Expected.Colour");
    case VUNSettingType::Text:
      return VUNMsgCatalog::Text(kWords, "Expected.Text");
  }
  return VUNMsgCatalog::Text(kWords, "Expected.Any");
}

std::string Found(const VUNSettingFileItem& item) {
  if (item.isArray) {
    const std::string kind = item.kind == VUNFileValueKind::Bool ? VUNMsgCatalog::Text(kWords, "Kind.Boolean")
                             : item.kind == VUNFileValueKind::Int
                                 ? VUNMsgCatalog::Text(kWords, "Kind.Integer")
                             : item.kind == VUNFileValueKind::Text ? VUNMsgCatalog::Text(kWords, "Kind.Text")
                                                                   : VUNMsgCatalog::Text(kWords, "Kind.Real");
    return VUNMsgCatalog::Text(kWords, "Found.Array", {std::to_string(item.values.size()), kind});
  }
  return item.kind == VUNFileValueKind::Bool   ? VUNMsgCatalog::Text(kWords, "Found.Boolean")
         : item.kind == VUNFileValueKind::Int  ? VUNMsgCatalog::Text(kWords, "Found.Integer")
         : item.kind == VUNFileValueKind::Text ? VUNMsgCatalog::Text(kWords, "Found.Text")
                                               : VUNMsgCatalog::Text(kWords, "Found.Real");
}

// A quoted TOML key can hold control characters, so the key passes through VUNPrintable before it
// enters a message.
std::string At(int line, const std::string& key) {
  return VUNMsgCatalog::Text(kWords, "Problem.At", {std::to_string(line), VUNPrintable(key)});
}
}  // namespace

// Tests the shape first (count, array or plain value), then the kind, then each number. `why` is
// set only on a false return. `out` is replaced once shape and kind fit, so after a range failure
// it holds values that must not be used; callers read it only after true.
bool VUNSettingRepository::Impl::CheckItem(const Row& row, const VUNSettingFileItem& item,
                                           std::vector<double>& out, std::string& why) {
  const int n = static_cast<int>(item.values.size());
  if (row.fixedCount == 0) {
    if (n > MaxOpenCount(row.type)) {
      why = row.type == VUNSettingType::Text
                ? VUNMsgCatalog::Text(kWords, "Why.TextsTooLong", {std::to_string(VUNSettingTextsMaxBytes)})
                : VUNMsgCatalog::Text(kWords, "Why.TooManyValues", {std::to_string(kMaxOpenCount)});
      return false;
    }
    if (row.type == VUNSettingType::Text) {
      int length = 0;  // of the text being read, its end included
      for (const double v : item.values) {
        // Texts lie end to end as byte values, each closed by a 0. The extra 1 lets the closing 0
        // take the last place: were the limit 4, three bytes and their 0 would count to 4 and
        // pass, while a fourth nonzero byte would reach 4 and be refused.
        if (++length >= VUNSettingTextMaxBytes + (v == 0 ? 1 : 0)) {
          why = VUNMsgCatalog::Text(kWords, "Why.TextTooLong", {std::to_string(VUNSettingTextMaxBytes - 1)});
          return false;
        }
        if (v == 0) length = 0;
      }
    }
  } else if (row.type == VUNSettingType::Color || row.fixedCount > 1) {
    // A colour must be an array even if its count is 1, and the count must match exactly: a row of
    // 3 refuses both [1, 2] and a plain 1.
    if (!item.isArray || n != row.fixedCount) {
      why = VUNMsgCatalog::Text(kWords, "Why.ExpectedArray",
                                {std::to_string(row.fixedCount), TypeWord(row.type), Found(item)});
      return false;
    }
  } else if (item.isArray) {
    why = VUNMsgCatalog::Text(kWords, "Why.Expected", {TypeWord(row.type), Found(item)});
    return false;
  }
  // The written kind decides, not the number: a Real row takes 2 as well as 2.0, but an Int or
  // Color row refuses 2.0.
  const bool kindOk = row.type == VUNSettingType::Bool   ? item.kind == VUNFileValueKind::Bool
                      : row.type == VUNSettingType::Text ? item.kind == VUNFileValueKind::Text
                      : row.type == VUNSettingType::Real
                          ? item.kind == VUNFileValueKind::Int || item.kind == VUNFileValueKind::Float
                          : item.kind == VUNFileValueKind::Int;
  if (!kindOk) {
    why = VUNMsgCatalog::Text(kWords, "Why.Expected", {TypeWord(row.type), Found(item)});
    return false;
  }
  // Works on a copy because the range test may move a value. For a ranged Real with a maximum of
  // 1, 1.0000005 is within the slack of 0.000001 and becomes 1; 1.00001 is refused.
  out = item.values;
  for (double& v : out) {
    // Needed beside the range test, which accepts every number for a row that is not ranged:
    // 3000000000 would otherwise pass for such an Int row, although it does not fit an int.
    if (row.type == VUNSettingType::Int &&
        (v < static_cast<double>(INT_MIN) || v > static_cast<double>(INT_MAX))) {
      why = VUNMsgCatalog::Text(kWords, "Why.OutsideInteger", {Number(v)});
      return false;
    }
    if (!VUNSettingTakeInRange(row, v)) {
      why = VUNMsgCatalog::Text(kWords, "Why.OutsideRange", {Number(v), Number(row.min), Number(row.max)});
      return false;
    }
  }
  return true;
}

// Color is never inferred: an array of integers under a new name of an open repository is checked
// as Int.
VUNSettingType VUNSettingRepository::Impl::Infer(VUNFileValueKind kind) {
  return kind == VUNFileValueKind::Bool   ? VUNSettingType::Bool
         : kind == VUNFileValueKind::Text ? VUNSettingType::Text
         : kind == VUNFileValueKind::Int  ? VUNSettingType::Int
                                          : VUNSettingType::Real;
}

// Values are taken before locks, so a file can set a setting and lock it at once: its own new lock
// does not hold back its own value, only that of files applied later. Files of higher levels must
// therefore be applied first. With `apply` false the same checks fill `problems` and `check`, but
// rows, slots and locks stay as they are.
void VUNSettingRepository::Impl::Interpret(const VUNSettingFileData& data, int level, bool own, bool apply,
                                           Problems& problems, FileCheck& check) {
  for (const VUNSettingFileDamage& d : data.damaged) {
    problems.Add([&] {
      return d.lastLine > d.line
                 ? VUNMsgCatalog::Text(kWords, "Problem.LinesLeftOut",
                                       {std::to_string(d.line), std::to_string(d.lastLine), d.reason})
                 : VUNMsgCatalog::Text(kWords, "Problem.LineLeftOut", {std::to_string(d.line), d.reason});
    });
    check.drop.push_back(d.span);
    check.locksUncertain |= d.mayHoldLocks;
  }

  // A statement under a former name of a row: the row, or -1. The statement is left out by a
  // save (which writes the row under its name); a file that gives the row under its name too
  // is taken at that statement's word.
  auto former = [&](const std::string& key, const VUNSettingFileSpan& span, bool isLock) {
    // -2 means that the file also gives the row under its present name. If "Old" became "New" and
    // the file holds both, "Old" is skipped whichever comes first, even when the statement for
    // "New" is itself refused. Values are compared with values and locks with locks, so an
    // old-name lock still counts beside a new-name value.
    const auto it = formerIndex.find(key);
    if (it == formerIndex.end() || Find(key) >= 0) return -1;
    const int row = it->second;
    check.renamed.push_back(span);
    check.renamedRows.insert(row);
    if (own && apply) formerNamesRead = true;
    const std::string& now = rows[static_cast<std::size_t>(row)].name;
    if (isLock) {
      for (const VUNSettingFileLock& lock : data.locks)
        if (lock.key == now) return -2;
    } else {
      for (const VUNSettingFileItem& item : data.items)
        if (item.key == now) return -2;
    }
    return row;
  };

  std::vector<double> values;
  std::string why;
  for (const VUNSettingFileItem& item : data.items) {
    auto refuse = [&](auto&& what) {
      problems.Add([&] {
        return VUNMsgCatalog::Text(kWords, "Problem.Ignored", {At(item.line, item.key), what()});
      });
      check.drop.push_back(item.span);
    };
    int i = Find(item.key);
    // A shadowed row counts as no row here. Its name is not tried as a former name either, since
    // former() gives -1 for a key that Find knows.
    if (i >= 0 && rows[static_cast<std::size_t>(i)].shadowed) i = -1;
    if (i < 0) {
      const int renamed = former(item.key, item.span, false);
      if (renamed == -2) continue;  // given under its name as well
      if (renamed >= 0) i = renamed;
    }
    if (i < 0 && !schema.open) {
      refuse([&] { return VUNMsgCatalog::Text(kWords, "Why.NotASetting", {name}); });
      continue;
    }
    if (!item.problem.empty()) {
      refuse([&] { return item.problem; });
      continue;
    }
    if (i < 0) {
      if (!ValidOpenSettingName(item.key)) {
        refuse([] { return VUNMsgCatalog::Text(kWords, "Why.BadName"); });
        continue;
      }
      if (rows.size() >= kMaxOpenSettings) {
        refuse([] {
          return VUNMsgCatalog::Text(kWords, "Why.TooManySettings", {std::to_string(kMaxOpenSettings)});
        });
        continue;
      }
      // The value is tried against a row not yet added, so a refused statement leaves no empty
      // setting behind.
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
    // The statement is passed over without a problem and its span is not collected in check.drop.
    if (row.baseLockLevel > 0) continue;  // locked above this level: the locked value stays
    // The session's own file sets the value in force. Another level's file sets only the
    // administrator value and the level it came from; `cur` is not touched here.
    if (own) {
      slots[static_cast<std::size_t>(i)].cur = values;
    } else {
      row.base = values;
      row.baseLevel = level;
    }
  }

  if (!data.hasLocks) return;
  // Locks in the session's own file count only in an administration session. Otherwise one problem
  // covers them all, and the spans of the whole lock tables are collected rather than single
  // entries.
  if (own && !adminSession) {
    problems.Add([&] {
      return VUNMsgCatalog::Text(kWords, "Problem.LocksNotAdmin", {std::to_string(data.locksLine)});
    });
    for (const VUNSettingFileSpan& span : data.locksTables) check.drop.push_back(span);
    return;
  }
  for (const VUNSettingFileLock& lock : data.locks) {
    const auto at = [&] {
      return VUNMsgCatalog::Text(kWords, "Problem.LockAt",
                                 {std::to_string(lock.line), VUNPrintable(lock.key)});
    };
    // A lock that cannot be read locks its setting: a lock fails closed.
    const bool locked = lock.locked || !lock.problem.empty();
    // The problem is reported and the span collected, but the loop goes on, so the lock still
    // takes effect below.
    if (!lock.problem.empty()) {
      problems.Add([&] {
        return VUNMsgCatalog::Text(kWords, "Problem.TakenAsLocked", {at(), lock.problem});
      });
      check.drop.push_back(lock.span);
    }
    int i = Find(lock.key);
    if (i >= 0 && rows[static_cast<std::size_t>(i)].shadowed) i = -1;
    if (i < 0) {
      const int renamed = former(lock.key, lock.span, true);
      if (renamed == -2) continue;
      if (renamed >= 0) i = renamed;
    }
    if (i < 0) {
      if (!schema.open) {
        problems.Add([&] {
          return VUNMsgCatalog::Text(kWords, "Problem.Ignored",
                                     {at(), VUNMsgCatalog::Text(kWords, "Why.NotASetting", {name})});
        });
        check.drop.push_back(lock.span);
        continue;
      }
      if (!ValidOpenSettingName(lock.key) || rows.size() >= kMaxOpenSettings) {
        problems.Add([&] {
          return VUNMsgCatalog::Text(kWords, "Problem.Ignored",
                                     {at(), VUNMsgCatalog::Text(kWords, "Why.BadName")});
        });
        check.drop.push_back(lock.span);
        continue;
      }
      // An entry that says "not locked" for an unknown name needs no row.
      if (!apply || !locked) continue;
      i = AddRow(OpenRow(lock.key, VUNSettingType::Int));  // locked without a value
    }
    // An entry that says "not locked" never lifts a lock: it leaves one set by an earlier file in
    // place.
    if (!apply || !locked) continue;
    Row& row = rows[static_cast<std::size_t>(i)];
    // The first level to lock a row stays on record: if level 3 is applied and then level 2, both
    // locking it, baseLockLevel remains 3. Zero means no lock from above.
    if (own)
      row.ownLock = true;
    else if (row.baseLockLevel == 0)
      row.baseLockLevel = level;
  }
}

// Runs the checks of Interpret for one statement without changing the store. E_INVALIDARG means an
// unusable statement, E_ACCESSDENIED a lock, S_FALSE a value already in force and S_OK one that
// may be written. Former names are not looked up, so in a closed repository such a name is not a
// setting.
HRESULT VUNSettingRepository::Impl::CheckStatement(const VUNSettingFileItem& item, std::string& why) const {
  int i = Find(item.key);
  if (i >= 0 && rows[static_cast<std::size_t>(i)].shadowed) i = -1;
  if (i < 0 && !schema.open) {
    why = VUNMsgCatalog::Text(kWords, "Why.NotASetting", {name});
    return E_INVALIDARG;
  }
  if (!item.problem.empty()) {
    why = item.problem;
    return E_INVALIDARG;
  }
  std::vector<double> values;
  if (i < 0) {
    if (!ValidOpenSettingName(item.key)) {
      why = VUNMsgCatalog::Text(kWords, "Why.BadName");
      return E_INVALIDARG;
    }
    if (rows.size() >= kMaxOpenSettings) {
      why = VUNMsgCatalog::Text(kWords, "Why.TooManySettings", {std::to_string(kMaxOpenSettings)});
      return E_INVALIDARG;
    }
    if (!CheckItem(OpenRow(item.key, Infer(item.kind)), item, values, why)) return E_INVALIDARG;
    // A new name has no row whose lock could be asked, so the lock on the whole repository
    // decides.
    if (repositoryLockLevel > 0) {
      why = VUNMsgCatalog::Text(kWords, "Why.Locked");
      return E_ACCESSDENIED;
    }
    return S_OK;
  }
  const Row& row = rows[static_cast<std::size_t>(i)];
  if (!CheckItem(row, item, values, why)) return E_INVALIDARG;
  std::vector<double> stored = values;
  // Any nonzero Bool compares as 1, so a difference in how true is held does not look like a
  // change.
  if (row.type == VUNSettingType::Bool)
    for (double& v : stored) v = v != 0 ? 1.0 : 0.0;
  // Comes before the lock test so that a document repeating the present value of a locked setting
  // is not refused.
  if (stored == slots[static_cast<std::size_t>(i)].cur) return S_FALSE;
  if (Locked(row)) {
    why = VUNMsgCatalog::Text(kWords, "Why.Locked");
    return E_ACCESSDENIED;
  }
  return S_OK;
}

// S_FALSE also passes SUCCEEDED(), so a caller that needs to know whether there is anything to
// write must compare with S_OK.
HRESULT VUNSettingRepository::CheckFileItem(const VUNSettingFileItem& item, std::string& why) const {
  return impl_->CheckStatement(item, why);
}
