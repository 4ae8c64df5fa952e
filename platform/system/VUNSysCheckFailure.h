// The host's reporter of failed checks: code that finds something that should always hold
// (a repository every session has) reports the expression, the source and the line, and goes
// on. Each report is kept, so that tests can read it, and written to standard error.
#pragma once

#include <string>
#include <vector>

struct VUNSysCheckRecord {
  std::string expression;
  std::string source;
  int line = 0;
};

// Reports one failed check. Null texts are reported as empty.
void VUNSysCheckFailure(const char* expression, const char* source, int line);

// Every report since the last clear, oldest first.
const std::vector<VUNSysCheckRecord>& VUNSysCheckFailures();
void VUNSysClearCheckFailures();
// Whether reports are also written to standard error (on by default). Returns the previous setting.
bool VUNSysSetCheckFailureEcho(bool on);
