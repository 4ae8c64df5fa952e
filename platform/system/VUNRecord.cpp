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
