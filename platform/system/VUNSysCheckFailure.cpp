/*
 * Collects failed checks in one process-wide list and prints them as they arrive while the echo
 * flag is on.
 */
#include "VUNSysCheckFailure.h"

#include <cstdio>

namespace {
std::vector<VUNSysCheckRecord>& Records() {
  static std::vector<VUNSysCheckRecord> records;
  return records;
}
bool echo = true;
}  // namespace

void VUNSysCheckFailure(const char* expression, const char* source, int line) {
  VUNSysCheckRecord r{expression ? expression : "", source ? source : "", line};
  if (echo) std::fprintf(stderr, "check failed: %s (%s:%d)\n", r.expression.c_str(), r.source.c_str(), line);
  Records().push_back(std::move(r));
}

// The reference is to the live list: a later report or clear changes it and can invalidate
// iterators into it.
const std::vector<VUNSysCheckRecord>& VUNSysCheckFailures() {
  return Records();
}

void VUNSysClearCheckFailures() {
  Records().clear();
}

bool VUNSysSetCheckFailureEcho(bool on) {
  const bool previous = echo;
  echo = on;
  return previous;
}
