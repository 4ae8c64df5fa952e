/*
 * Keeps one process-wide look level, stored as given without range checks.
 */
#include "VUNVisLook.h"

namespace {
int current = 2;
}  // namespace

int GetVisLook() {
  return current;
}

int SetVisLook(int look) {
  const int previous = current;
  current = look;
  return previous;
}
