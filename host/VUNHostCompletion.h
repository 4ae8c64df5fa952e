// The bash completion script of vunhost, made from its own command line: the commands, each
// command's options and the values an option takes come from the parser's definitions, so the
// script follows them. The names that depend on the plug-in and the store (settings, tabs,
// --do keys, repositories, commands to run) are asked of vunhost itself when completing.
#pragma once

#include <string>

namespace CLI {
class App;
}

class VUNHostCompletion {
 public:
  // The script for bash, for `app` with every command's options defined. It defines the
  // function _vunhost and registers it for vunhost.
  static std::string Bash(const CLI::App& app);
};
