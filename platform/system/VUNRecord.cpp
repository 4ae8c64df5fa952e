/*
 * Answers whether input is being recorded or replayed, from answers forced on one shared object or
 * else from the environment at the moment of the question. The mode is worked out in another
 * order: a valid VUNRecordMode wins even over forced answers.
 */
#include "VUNRecord.h"

#include <cstring>

#include "VUNEnv.h"

namespace {
int FromEnvironment(const char* name) {
  const char* value = VUNGetEnv(name);
  return value && std::strcmp(value, "1") == 0 ? 1 : 0;
}
}  // namespace

VUNRecord* VUNRecord::GetMain() {
  static VUNRecord main;
  return &main;
}

int VUNRecord::IsReplay() const {
  if (replay_) return *replay_ ? 1 : 0;
  return FromEnvironment("VUNRecordReplay");
}

int VUNRecord::IsCapture() const {
  if (capture_) return *capture_ ? 1 : 0;
  return FromEnvironment("VUNRecordCapture");
}

int VUNRecord::RecordModeFromEnvironment() {
  const char* mode = VUNGetEnv("VUNRecordMode");
  if (!mode || std::strlen(mode) != 1 || mode[0] < '0' || mode[0] > '2') return -1;
  return mode[0] - '0';
}

VUNRecordMode VUNRecord::RecordMod() const {
  const int mode = RecordModeFromEnvironment();
  if (mode >= 0) return static_cast<VUNRecordMode>(mode);
  // Replay is asked first, so with both replay and capture on the mode is 2.
  if (IsReplay()) return VUNRecordModeReplay;
  return IsCapture() ? VUNRecordModeCapture : VUNRecordModeOff;
}
