// The commands of vunhost, each run on a host session of its own.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

struct VUNHostOptions {
  bool trace = false;
  std::string pluginPath;
  std::string pluginName;
};

// Runs the command named by args[0] (the session summary when args is empty); returns the
// process exit status: 0 done, 1 refused by the system, 2 bad usage or input.
int VUNRunHostCommand(const VUNHostOptions& options, const std::vector<std::string>& args);
void VUNHostCommandsUsage(std::FILE* out);
