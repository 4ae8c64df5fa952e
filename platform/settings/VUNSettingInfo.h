// Administration level and lock state of one setting, as the store reports them.
#pragma once

#include "VUNTypes.h"

// Levels: 0 the built-in default, 1..n the administrator directories (1 the highest),
// VUNSettingLevelUser a value the user set.
inline constexpr int VUNSettingLevelDefault = 0;
inline constexpr int VUNSettingLevelUser = 1000;

class VUNSettingInfo {
 public:
  VUNSettingInfo() = default;
  ~VUNSettingInfo() = default;
  VUNSettingInfo(const VUNSettingInfo&) = default;
  VUNSettingInfo& operator=(const VUNSettingInfo&) = default;

  // 'R' locked above the session's own level (read only here), 'r' locked at the session's
  // own administration level (the administrator may unlock it), 'V' not locked.
  HRESULT GetLock(char& lock) const;
  bool IsLocked() const { return locked_; }
  // The level whose value is in force.
  int GetLevel() const { return level_; }
  // The level that locked the setting, 0 when it is not locked.
  int GetLockLevel() const { return lockLevel_; }
  // True when the session's own level has changed the value it inherits.
  bool IsModified() const { return modified_; }
  // The setting's name, or null when the giver did not name it. Not owned: the giver keeps
  // the text alive (a literal, or a name that lives as long as the info's user).
  const char* GetName() const { return name_; }
  void SetName(const char* name) { name_ = name; }

  void Set(int level, bool locked, int lockLevel, bool lockedBySessionLevel, bool modified) {
    level_ = level;
    locked_ = locked;
    lockLevel_ = lockLevel;
    ownLock_ = lockedBySessionLevel;
    modified_ = modified;
  }

 private:
  int level_ = VUNSettingLevelDefault;
  bool locked_ = false;
  int lockLevel_ = 0;
  bool ownLock_ = false;
  bool modified_ = false;
  const char* name_ = nullptr;
};
