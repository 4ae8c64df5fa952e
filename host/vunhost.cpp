// vunhost: the host program. It loads the visualization options plug-in, builds a host
// session and runs one command on it.
#include <cstdio>
#include <optional>

#include "VUNHostCommandLine.h"
#include "VUNHostPlugin.h"
#include "VUNHostWords.h"

int main(int argc, char** argv) {
  VUNHostCommandLine::ChooseLanguage(argc, argv);
  VUNHostCommandLine commandLine;
  if (std::optional<int> status = commandLine.Parse(argc, argv)) return *status;

  VUNHostPlugin plugin;
  if (!plugin.Load()) {
    std::fprintf(stderr, "%s\n", VUNHostText("Plugin.CannotLoad", {plugin.Path(), plugin.Error()}).c_str());
    return 1;
  }
  return commandLine.Run(plugin);
}
