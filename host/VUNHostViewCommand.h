// `vunhost view`: the session's application frame with its 3D window drawing the scene read
// from model files with OpenGL, the options dialog and the commands in its menu; or, with
// --png, one picture of the 3D window into a file. Before either, --page with --do and
// --press plays a user's input on a tab of the options dialog, as `vunhost options` does, so
// that the picture shows what the propagation made of it.
#pragma once

#include <string>
#include <vector>

#include "VUNHostCommand.h"

namespace CLI {
class Option;
}

class VUNHostViewCommand : public VUNHostCommand {
 public:
  void Define(CLI::App& app) override;
  int Check() override;
  int Run(VUNSession& session) override;

 private:
  std::vector<std::string> scenes_;
  std::vector<std::string> selections_;
  std::string page_;
  std::vector<std::string> actions_;
  std::vector<std::string> presses_;
  std::string png_;
  std::string size_ = "1024x768";
  int width_ = 0, height_ = 0;
  bool verbose_ = false;
  CLI::Option* pageOption_ = nullptr;
};
