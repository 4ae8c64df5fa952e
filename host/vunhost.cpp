// vunhost: the host program. It loads the visualization options plug-in, builds a host
// session and runs one command on it.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "VUNHostCommands.h"
#include "VUNHostPlugin.h"

namespace {
void PrintUsage(std::FILE* out) {
  std::fputs(
      "usage: vunhost [--trace] [COMMAND [ARGUMENTS]]\n"
      "\n"
      "Without a command, starts the embedded default session (settings in the default user\n"
      "directory, one 3D and one 2D window) and prints a summary of it. The commands,\n"
      "settings and options, are described below.\n"
      "\n"
      "options:\n"
      "  --help       this text\n"
      "  --version    the version of vunhost\n"
      "  --trace      after the command, print every automation call the host's hooks saw\n"
      "\n"
      "environment:\n"
      "  VUNUserSettingPath   ':'-separated settings directories; the first is written\n"
      "                       (default $XDG_CONFIG_HOME/vun, else ~/.config/vun)\n"
      "  VUNAdminSettingPath  administrator directories, highest level first\n"
      "  VUNAdminMode=1       an administrator session: edits the first administrator directory\n"
      "  VUNPluginPath        the plug-in to load (default: beside vunhost)\n",
      out);
  VUNHostCommandsUsage(out);
}
}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  VUNHostOptions options;
  size_t next = 0;
  for (; next < args.size() && args[next].rfind("--", 0) == 0; ++next) {
    const std::string& a = args[next];
    if (a == "--help") {
      PrintUsage(stdout);
      return 0;
    }
    if (a == "--version") {
      std::printf("vunhost %s\n", VUN_VERSION);
      return 0;
    }
    if (a == "--trace") {
      options.trace = true;
      continue;
    }
    std::fprintf(stderr, "vunhost: unknown option %s (see vunhost --help)\n", a.c_str());
    return 2;
  }

  VUNHostPlugin plugin;
  if (!plugin.Load()) {
    std::fprintf(stderr, "vunhost: cannot load the plug-in %s: %s\n", plugin.Path().c_str(),
                 plugin.Error().c_str());
    return 1;
  }
  options.pluginPath = plugin.Path();
  options.pluginName = plugin.Name();
  std::vector<std::string> rest(args.begin() + static_cast<long>(next), args.end());
  return VUNRunHostCommand(options, rest);
}
