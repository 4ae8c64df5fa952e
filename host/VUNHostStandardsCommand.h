// `vunhost standards`: the host's standards editor on one ".LineTypes" file. Opens the page
// the plug-in's standard editor factory builds for it, plays a user's input on the page, and
// saves the standard under its name or leaves the file as it was.
#pragma once

#include <string>
#include <vector>

#include "VUNHostCommand.h"

class VUNHostStandardsCommand : public VUNHostCommand {
 public:
  void Define(CLI::App& app) override;
  int Run(VUNSession& session) override;

 private:
  std::string file_;
  std::vector<std::string> actions_;  // KEY=VALUE
  std::string press_;                 // save or cancel; empty: print the page
};
