#include "VUNDialogLook.h"

namespace {
// Read and written on the user-interface thread only, like the rest of the kernel.
int dialogLook = 2;
int p1LookLevel = 1;
}  // namespace

int GetDialogLook(int* look) {
  if (look) *look = dialogLook;
  return dialogLook;
}

int SetDialogLook(int look) {
  const int previous = dialogLook;
  dialogLook = look;
  return previous;
}

int P1LookLevel() {
  return p1LookLevel;
}

int SetP1LookLevel(int level) {
  const int previous = p1LookLevel;
  p1LookLevel = level;
  return previous;
}
