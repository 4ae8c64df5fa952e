#include "VUNSystemColors.h"

unsigned long GetSysColor(int index) {
  // A light grey for 3D faces, as common desktop themes have it.
  if (index == VUNSysColor3DFace) return 0x00F0F0F0UL;
  return 0;
}
