// The process-wide setup of the presentation tests.
#include <cstdlib>

namespace {
// Every test runs on the offscreen platform, whatever the machine; set before any Qt
// application exists.
const bool kOffscreenPlatform = [] {
  ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
  return true;
}();
}  // namespace

// Under LeakSanitizer: fontconfig keeps caches for the life of the process, which Qt's font
// database loads once and never frees.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libfontconfig.so\n";
}
