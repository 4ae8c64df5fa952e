#include "VUNRecord.h"

#include <cstring>

#include "VUNEnv.h"

VUNRecord* VUNRecord::GetMain() {
  static VUNRecord main;
  return &main;
}

int VUNRecord::IsReplay() const {
  const char* replay = VUNGetEnv("VUNRecordReplay");
  return replay && std::strcmp(replay, "1") == 0 ? 1 : 0;
}

int VUNRecord::RecordModeFromEnvironment() {
  const char* mode = VUNGetEnv("VUNRecordMode");
  if (!mode || std::strlen(mode) != 1 || mode[0] < '0' || mode[0] > '2') return -1;
  return mode[0] - '0';
}

VUNRecordMode VUNRecord::RecordMod() const {
  const int mode = RecordModeFromEnvironment();
  if (mode >= 0) return static_cast<VUNRecordMode>(mode);
  return IsReplay() ? VUNRecordModeReplay : VUNRecordModeOff;
}
