/*
 * Gives the processor count from a valid environment value, else from the standard library, and
 * never less than 1.
 */
#include "VUNThreads.h"

#include <charconv>
#include <cstring>
#include <thread>

#include "VUNEnv.h"

int VUNThreads::ProcessorsFromEnvironment() {
  const char* text = VUNGetEnv("VUNProcessorsNumber");
  if (!text) return 0;
  const char* end = text + std::strlen(text);
  int count = 0;
  const auto [stop, error] = std::from_chars(text, end, count);
  // Comparing stop with end refuses trailing text: "8x" parses as 8 but stops at the x, so the
  // result is 0.
  if (error != std::errc() || stop != end || count < 1 || count > kMaxProcessors) return 0;
  return count;
}

int VUNThreads::GetProcessorsNumber() {
  if (const int count = ProcessorsFromEnvironment()) return count;
  const unsigned machine = std::thread::hardware_concurrency();  // 0 when it cannot tell
  return machine == 0 ? 1 : static_cast<int>(machine);
}
