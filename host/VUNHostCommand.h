// One command of vunhost. It adds its options and arguments, with their help, to the
// subcommand the command line made for it; the parser fills them in; then it runs on a host
// session of its own.
#pragma once

#include <algorithm>
#include <string_view>
#include <utility>
#include <vector>

namespace CLI {
class App;
}
class VUNSession;

class VUNHostCommand {
 public:
  virtual ~VUNHostCommand() = default;
  // The words of the command line, given before Define when they decide what it must add (not
  // for the help or a completion script, which show everything).
  void SetWords(std::vector<std::string_view> words) {
    words_ = std::move(words);
    wordsKnown_ = true;
  }
  // Adds what the command takes to `app`, the command's own subcommand.
  virtual void Define(CLI::App& app) = 0;
  // Checks what the parser filled in, before the plug-in is loaded: returns 0, or prints a
  // one-line message and returns the exit status.
  virtual int Check() { return 0; }
  // Whether the run needs the session's windows with the stored settings shown in their
  // viewers; a command that only reads settings goes without them.
  virtual bool UsesWindows() const { return true; }
  // Runs the command; returns the process exit status: 0 done, 1 refused by the system, 2 bad
  // input.
  virtual int Run(VUNSession& session) = 0;

 protected:
  // Whether a word of the command line is `name`; true when the words are not known.
  bool Named(std::string_view name) const {
    return !wordsKnown_ || std::find(words_.begin(), words_.end(), name) != words_.end();
  }

 private:
  std::vector<std::string_view> words_;
  bool wordsKnown_ = false;
};
