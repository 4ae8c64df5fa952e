// One setting of a repository as the store keeps it (private to platform/settings). Others
// see a setting through VUNSettingRepository's reads and Describe.
#pragma once

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "VUNSettingInfo.h"
#include "VUNSettingRepository.h"

struct VUNSettingRow {
  std::string name;
  VUNSettingType type = VUNSettingType::Int;
  int fixedCount = 1;  // the schema's count; 0 for a setting of an open repository (any count)
  bool ranged = false;
  double min = 0;
  double max = 0;
  bool shadowed = false;  // a second schema row of the same name: never read, written or saved
  bool single = false;    // written to files as a float
  // The value in force is the row's slot (VUNSettingSlot::cur), beside it. committed: the
  // rollback point; base: the administrator value; saved: the value when the file was last read
  // or written (a save writes what differs).
  std::vector<double> committed, base, saved;
  int baseLevel = VUNSettingLevelDefault;
  int baseLockLevel = 0;  // a lock set above the session's own level
  bool ownLock = false;   // a lock of the session's own administration level
  bool committedOwnLock = false;
  bool savedOwnLock = false;
  // The value another program saved, which differs from the session's own change (a
  // conflict while cur differs from it); cleared by a save, which writes the session's.
  std::vector<double> theirs;
};

// Whether `v` is within the row's range. A Real written through a float, or read back from its
// shortest float text, may miss a bound by the float's rounding: it is moved onto the bound.
// Writes and file reads share this one rule, so that what the store accepts it reads back.
inline bool VUNSettingTakeInRange(const VUNSettingRow& row, double& v) {
  if (!row.ranged || (v >= row.min && v <= row.max)) return true;
  if (row.type != VUNSettingType::Real) return false;
  const double slack = 1e-6;
  if (v < row.min && v >= row.min - slack * std::max(1.0, std::fabs(row.min))) {
    v = row.min;
    return true;
  }
  if (v > row.max && v <= row.max + slack * std::max(1.0, std::fabs(row.max))) {
    v = row.max;
    return true;
  }
  return false;
}
