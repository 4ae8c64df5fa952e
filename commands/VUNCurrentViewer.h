// The viewer a command works on: the current layout's current window's viewer.
#pragma once

class VUNViewer;

// Null when the layout, its current window or the window's viewer is missing.
VUNViewer* VUNCurrentViewer();
