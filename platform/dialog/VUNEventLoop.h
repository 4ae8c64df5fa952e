// The headless session's event loop: there are no window events, only the work that the
// toolkit defers until control returns to the loop (delayed destructions).
#pragma once

class VUNEventLoop {
 public:
  // Carries out everything pending. Returns the number of commands destroyed.
  static int ProcessPending();
  // True when something waits for the loop.
  static bool HasPending();
};
