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

class VUNDialog;
class VUNOptionsDialog;

// Plays KEY=VALUE input on `page` as a user would, in order (the --do input of `vunhost
// options`). False with the reason in `problem` at the first input that cannot be played.
bool VUNHostPlayInput(VUNSession& session, const VUNDialog* page, const std::vector<std::string>& input,
                      std::string& problem);

// Presses the dialog's button "ok", "cancel" or "reset" as a user would (the --press input).
// False for another name, or when the dialog refused the press.
bool VUNHostPressDialogButton(VUNOptionsDialog& dialog, const std::string& button);

// Tab `index` as `vunhost options` prints it: its title and editor, then its widget tree.
std::string VUNHostTabText(const VUNOptionsDialog& dialog, int index);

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
  std::string pngFolder_;
  std::string find_;                  // the text of --find
  std::vector<std::string> actions_;  // KEY=VALUE
  std::vector<std::string> presses_;  // ok, cancel or reset
  CLI::Option* clusterOption_ = nullptr;
  std::string cluster_;  // the cluster engine's state, checked into clusterState_
  VUNClusterEngineState clusterState_;
};
