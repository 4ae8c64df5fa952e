// The process-wide setup of the 3D window's tests.

// Under LeakSanitizer: fontconfig keeps caches for the life of the process, which Qt's font
// database loads once and never frees, and the D-Bus library keeps what Qt's platform theme
// asked of the session bus.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libfontconfig.so\nleak:libdbus-1.so\n";
}
