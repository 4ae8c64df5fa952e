#include "VUNShaderPossible.h"

namespace {
// Read and written on the user-interface thread only, like the rest of the kernel.
int shaderPossible = 1;
}  // namespace

int ShaderPossible() {
  return shaderPossible;
}

void VUNSetShaderPossible(int possible) {
  shaderPossible = possible ? 1 : 0;
}
