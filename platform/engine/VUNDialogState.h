// A state of a state command: its name, the agents that wait for the user's input while the
// command is in it, and the transitions that leave it, in the order they were added. The
// state command owns its states; agents and transitions are only listed here.
#pragma once

#include <string>
#include <utility>
#include <vector>

class VUNPathElementAgent;
class VUNStateTransition;

class VUNDialogState {
 public:
  explicit VUNDialogState(std::string name) : name_(std::move(name)) {}
  VUNDialogState(const VUNDialogState&) = delete;
  VUNDialogState& operator=(const VUNDialogState&) = delete;

  const std::string& GetName() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }

  // Adds an agent (not owned) that waits for input in this state; null is ignored.
  void AddDialogAgent(VUNPathElementAgent* agent);
  const std::vector<VUNPathElementAgent*>& GetAgents() const { return agents_; }

  void AddTransition(VUNStateTransition* transition) { transitions_.push_back(transition); }
  const std::vector<VUNStateTransition*>& GetTransitions() const { return transitions_; }

 private:
  std::string name_;
  std::vector<VUNPathElementAgent*> agents_;
  std::vector<VUNStateTransition*> transitions_;
};
