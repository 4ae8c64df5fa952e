// `vunhost run`: runs one of the plug-in's commands by its name in the host's command
// dictionary, on scenes read from model files, with parts selected and axis systems added,
// then plays the input the command waits for (picks, dialog buttons) and prints what the
// command showed and what it changed.
#pragma once

#include <string>
#include <vector>

#include "VUNHostCommand.h"

class VUNHostRunCommand : public VUNHostCommand {
 public:
  void Define(CLI::App& app) override;
  int Check() override;
  int Run(VUNSession& session) override;

 private:
  // One input played after the command started, in command-line order.
  struct Input {
    bool pick = false;  // a pick of an axis system; else a press of a dialog button
    std::string value;
  };
  struct Axis {
    std::string name;
    double values[9] = {};
  };

  CLI::App* app_ = nullptr;
  std::string command_;
  bool list_ = false;  // --list: print the command names
  std::vector<std::string> scenes_;
  std::vector<std::string> selections_;
  std::vector<std::string> axisTexts_;
  std::vector<std::string> picks_;
  std::vector<std::string> presses_;
  std::vector<Axis> axes_;
};
