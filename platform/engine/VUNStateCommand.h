// A command of the dialog engine driven by states: it waits in a state for its agents to get
// the user's input, then takes the first transition of that state whose condition holds,
// running the transition's action, and goes on in the next state or, for a transition to no
// state, ends (delayed destruction).
//
// The graph is built once, by BuildGraph, when the command is first activated; the command is
// then in its initial state. Conditions and actions are members of the command's own class.
// The host hands a pick to the command with ReceivePick: the first agent of the current state
// that takes it gets it, and the transitions are evaluated.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "VUNClassMacros.h"
#include "VUNCommand.h"
#include "VUNDialogState.h"
#include "VUNStateAction.h"
#include "VUNStateCondition.h"
#include "VUNStateTransition.h"

class VUNPathElement;
class VUNPathElementAgent;

class VUNStateCommand : public VUNCommand {
  VUN_DECLARE_CLASS
 public:
  explicit VUNStateCommand(VUNString name, int mode = 0);
  ~VUNStateCommand() override;

  // Builds the graph on the first call and enters the initial state. Returns 0.
  int Activate(VUNCommand* from, VUNNotification* notification) override;

  // The command's message catalogue at `level`: "VUNStateCommand" at 0, none deeper.
  virtual const char* GetResourceFilename(int level) const;

  // Builds states, agents and transitions; the engine calls it once. The default builds none.
  virtual void BuildGraph();

  // --- Building the graph ---
  // The initial state, made on the first call; later calls return it (renamed to `name`).
  VUNDialogState* GetInitialState(const char* name);
  // Another state of the command.
  VUNDialogState* AddDialogState(const char* name);
  // A condition calling `method` of the command with `data`.
  template <class Command>
  VUNStateCondition* Condition(bool (Command::*method)(void*), void* data) {
    auto base = static_cast<bool (VUNStateCommand::*)(void*)>(method);
    return Keep(conditions_, [this, base, data] { return (this->*base)(data); });
  }
  // An action calling `method` of the command with `data`; the undo and redo methods of the
  // host's form (0 here) are not kept, the headless host has no undo.
  template <class Command>
  VUNStateAction* Action(int (Command::*method)(void*), void* /*undo*/, void* /*redo*/, void* data) {
    auto base = static_cast<int (VUNStateCommand::*)(void*)>(method);
    return Keep(actions_, [this, base, data] { return (this->*base)(data); });
  }
  // True while `agent` holds a value.
  VUNStateCondition* IsOutputSetCondition(VUNPathElementAgent* agent);
  // True when `first` holds and then `second` holds (`second` is not evaluated otherwise).
  VUNStateCondition* AndCondition(VUNStateCondition* first, VUNStateCondition* second);
  // From `from` to `to` (null: the end), when `condition` holds (null: always), running
  // `action` (may be null). Null without a `from`.
  VUNStateTransition* AddTransition(VUNDialogState* from, VUNDialogState* to, VUNStateCondition* condition,
                                    VUNStateAction* action);

  // --- Running ---
  // The state the command waits in; null before the first activation and after the end.
  VUNDialogState* GetCurrentState() const { return current_; }
  bool IsGraphBuilt() const { return built_; }
  bool HasEnded() const { return ended_; }
  // Offers a picked path to the agents of the current state, in order. True when one took it
  // (the transitions were then evaluated); false when none did or the command does not wait.
  bool ReceivePick(VUNPathElement* path);
  // The results of the actions run, oldest first.
  const std::vector<int>& GetActionResults() const { return results_; }
  // Why the last pick was not taken on, in words: a condition that refused it says so (the
  // host tells the user); empty when the pick was taken or nothing said why.
  const std::string& GetRefusal() const { return refusal_; }
  // Why the last action did not do its work (a write refused, a save that failed); empty
  // when it did or nothing said why.
  const std::string& GetFailure() const { return failure_; }

  // The state command that was activated last and still waits, or null.
  static VUNStateCommand* GetActiveCommand();

 protected:
  void SetRefusal(std::string why) { refusal_ = std::move(why); }
  void SetFailure(std::string why) { failure_ = std::move(why); }

 private:
  template <class T, class F>
  T* Keep(std::vector<std::unique_ptr<T>>& list, F&& f) {
    list.push_back(std::make_unique<T>(std::forward<F>(f)));
    return list.back().get();
  }
  void Enter(VUNDialogState* state);
  void EvaluateTransitions();

  bool built_ = false;
  bool ended_ = false;
  VUNDialogState* initial_ = nullptr;
  VUNDialogState* current_ = nullptr;
  std::vector<std::unique_ptr<VUNDialogState>> states_;
  std::vector<std::unique_ptr<VUNStateCondition>> conditions_;
  std::vector<std::unique_ptr<VUNStateAction>> actions_;
  std::vector<std::unique_ptr<VUNStateTransition>> transitions_;
  std::vector<int> results_;
  std::string refusal_;
  std::string failure_;
};
