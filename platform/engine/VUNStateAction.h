// The action of a state command's transition, run when the transition is taken. Its result
// (1 done, 0 not done) is kept for the command's history; the transition is taken either way.
// Made by the state command (Action), which owns it.
#pragma once

#include <functional>
#include <utility>

class VUNStateAction {
 public:
  explicit VUNStateAction(std::function<int()> run) : run_(std::move(run)) {}
  VUNStateAction(const VUNStateAction&) = delete;
  VUNStateAction& operator=(const VUNStateAction&) = delete;

  int Run() const { return run_ ? run_() : 0; }

 private:
  std::function<int()> run_;
};
