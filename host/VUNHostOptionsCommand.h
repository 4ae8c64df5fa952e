// `vunhost options`: opens the host's options dialog headless, prints its pages with the
// values they loaded, and plays a user's input on one page: widget changes, then presses of
// the dialog's buttons, printing what the plug-in changed in the viewers. With --find it
// lists the tabs and widgets that match a text, as the window's search field shows them.
#pragma once

#include <string>
#include <vector>

#include "VUNClusterEngine.h"
#include "VUNHostCommand.h"

namespace CLI {
class Option;
}

class VUNHostOptionsCommand : public VUNHostCommand {
 public:
  void Define(CLI::App& app) override;
  int Check() override;
  int Run(VUNSession& session) override;

 private:
  // What the parser fills in; an option's count says whether it was given.
  CLI::Option* pageOption_ = nullptr;
  CLI::Option* lookOption_ = nullptr;
  CLI::Option* pngOption_ = nullptr;
  CLI::Option* findOption_ = nullptr;
  std::string page_;
  int look_ = 2;
  bool text_ = false;
  bool verbose_ = false;
  bool keys_ = false;  // --keys: list the input keys
  std::string pngFolder_;
  std::string find_;                  // the text of --find
  std::vector<std::string> actions_;  // KEY=VALUE
  std::vector<std::string> presses_;  // ok, cancel or reset
  std::string keep_ = "mine";         // --keep: at ok, for a setting another program saved meanwhile
  CLI::Option* clusterOption_ = nullptr;
  std::string cluster_;  // the cluster engine's state, checked into clusterState_
  VUNClusterEngineState clusterState_;
};
