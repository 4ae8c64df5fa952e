#include "VUNStateCommand.h"

#include <algorithm>

#include "VUNPathElementAgent.h"

VUN_IMPLEMENT_CLASS(VUNStateCommand, VUNKindImplementation, VUNCommand, "VUNNull")

namespace {
// The state commands activated and waiting, oldest first.
std::vector<VUNStateCommand*>& Waiting() {
  static std::vector<VUNStateCommand*> waiting;
  return waiting;
}
}  // namespace

VUNStateCommand::VUNStateCommand(VUNString name, int mode) : VUNCommand(std::move(name), mode) {}

VUNStateCommand::~VUNStateCommand() {
  // Without this, GetActiveCommand could return a destroyed command.
  std::erase(Waiting(), this);
}

const char* VUNStateCommand::GetResourceFilename(int level) const {
  return level == 0 ? "VUNStateCommand" : nullptr;
}

void VUNStateCommand::BuildGraph() {}

int VUNStateCommand::Activate(VUNCommand*, VUNNotification*) {
  if (ended_) return 0;
  if (!built_) {
    // Set before the call, so that an Activate made from within BuildGraph does not build a second
    // graph.
    built_ = true;
    BuildGraph();
    Enter(initial_);
  }
  // Erasing first keeps one entry per command and moves a reactivated one to the back, where
  // GetActiveCommand looks.
  std::erase(Waiting(), this);
  if (current_) Waiting().push_back(this);
  return 0;
}

VUNDialogState* VUNStateCommand::GetInitialState(const char* name) {
  if (!initial_) {
    initial_ = AddDialogState(name);
  } else if (name) {
    initial_->SetName(name);
  }
  return initial_;
}

VUNDialogState* VUNStateCommand::AddDialogState(const char* name) {
  states_.push_back(std::make_unique<VUNDialogState>(name ? name : ""));
  return states_.back().get();
}

VUNStateCondition* VUNStateCommand::IsOutputSetCondition(VUNPathElementAgent* agent) {
  // The agent is asked at each evaluation, through a raw pointer, so it must live as long as the
  // condition is used. A null agent never satisfies it.
  return Keep(conditions_, [agent] { return agent && agent->IsOutputSet(); });
}

VUNStateCondition* VUNStateCommand::AndCondition(VUNStateCondition* first, VUNStateCondition* second) {
  return Keep(conditions_,
              [first, second] { return first && second && first->Evaluate() && second->Evaluate(); });
}

VUNStateTransition* VUNStateCommand::AddTransition(VUNDialogState* from, VUNDialogState* to,
                                                   VUNStateCondition* condition, VUNStateAction* action) {
  if (!from) return nullptr;
  transitions_.push_back(std::make_unique<VUNStateTransition>(from, to, condition, action));
  from->AddTransition(transitions_.back().get());
  return transitions_.back().get();
}

void VUNStateCommand::Enter(VUNDialogState* state) {
  current_ = state;
  if (!state) return;
  // Values from an earlier visit are dropped; otherwise an output condition would hold at once,
  // without a new pick.
  for (VUNPathElementAgent* agent : state->GetAgents()) agent->InitializeAcquisition();
}

bool VUNStateCommand::ReceivePick(VUNPathElement* path) {
  if (!current_ || ended_) return false;
  for (VUNPathElementAgent* agent : current_->GetAgents()) {
    if (!agent->AcceptPick(path)) continue;
    refusal_.clear();
    failure_.clear();
    EvaluateTransitions();
    return true;
  }
  return false;
}

void VUNStateCommand::EvaluateTransitions() {
  VUNDialogState* from = current_;
  // The order of adding decides between transitions that both hold. When none holds, the state and
  // its agents' values stay, so a later pick can complete an AndCondition.
  for (VUNStateTransition* transition : from->GetTransitions()) {
    if (transition->GetCondition() && !transition->GetCondition()->Evaluate()) continue;
    if (transition->GetAction()) results_.push_back(transition->GetAction()->Run());
    if (!transition->GetTo()) {
      current_ = nullptr;
      ended_ = true;
      std::erase(Waiting(), this);
      // Destruction is only requested, because this method and ReceivePick are still running on
      // the object.
      RequestDelayedDestruction();
      return;
    }
    Enter(transition->GetTo());
    return;
  }
}

VUNStateCommand* VUNStateCommand::GetActiveCommand() {
  return Waiting().empty() ? nullptr : Waiting().back();
}
