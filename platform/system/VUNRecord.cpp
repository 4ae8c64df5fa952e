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
