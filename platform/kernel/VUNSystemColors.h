// Colours of the operating system's user interface, as the window system reports them.
#pragma once

// Index of the colour of 3D faces (dialog and button backgrounds).
inline constexpr int VUNSysColor3DFace = 15;

// The system colour `index` packed 0x00BBGGRR: red in bits 0 to 7, green 8 to 15, blue 16
// to 23. The headless host has one fixed scheme; unknown indices give black.
unsigned long GetSysColor(int index);
