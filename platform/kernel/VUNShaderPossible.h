// Whether the display can use shaders. The headless kernel has no display to ask, so the
// answer is a switch: on by default, turned off by tests that need a display without them.
#pragma once

// Non-zero when the display can use shaders.
int ShaderPossible();
// Sets what ShaderPossible answers from now on (non-zero: shaders possible).
void VUNSetShaderPossible(int possible);
