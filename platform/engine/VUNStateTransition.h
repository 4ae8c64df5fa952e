// A transition of a state command: from one state to another (null: the end of the command)
// when its condition holds (no condition: always), running its action (if any) on the way.
#pragma once

class VUNDialogState;
class VUNStateAction;
class VUNStateCondition;

class VUNStateTransition {
 public:
  VUNStateTransition(VUNDialogState* from, VUNDialogState* to, VUNStateCondition* condition,
                     VUNStateAction* action)
      : from_(from), to_(to), condition_(condition), action_(action) {}
  VUNStateTransition(const VUNStateTransition&) = delete;
  VUNStateTransition& operator=(const VUNStateTransition&) = delete;

  VUNDialogState* GetFrom() const { return from_; }
  VUNDialogState* GetTo() const { return to_; }
  VUNStateCondition* GetCondition() const { return condition_; }
  VUNStateAction* GetAction() const { return action_; }

 private:
  VUNDialogState* from_;
  VUNDialogState* to_;
  VUNStateCondition* condition_;
  VUNStateAction* action_;
};
