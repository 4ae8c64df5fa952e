// What the system library tells of the machine's threads. The number of processors can be
// set for a session with the environment variable VUNProcessorsNumber (a whole number from 1
// to 4096), read at each question so that a test can set it with VUNScopedEnv; any other
// value is ignored and the machine's own count is given.
#pragma once

class VUNThreads {
 public:
  VUNThreads() = delete;

  // The number of processors the application may use, at least 1.
  static int GetProcessorsNumber();
  // The largest count VUNProcessorsNumber may give.
  static constexpr int kMaxProcessors = 4096;
  // The value of VUNProcessorsNumber when it is a valid count, else 0 (also when unset).
  static int ProcessorsFromEnvironment();
};
