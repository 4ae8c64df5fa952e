// The dialog engine: a state command builds its graph once, its agents take only the picks of
// their element types, and a pick runs the first transition whose condition holds (to the
// end of the command, or to another state), or leaves the command waiting.
#include <gtest/gtest.h>

#include <vector>

#include "VUNAxisSystem.h"
#include "VUNEventLoop.h"
#include "VUNGeoAxis.h"
#include "VUNPathElement.h"
#include "VUNPathElementAgent.h"
#include "VUNStateCommand.h"

namespace {

class Plain : public VUNBaseUnknown {};

// Two states: "stFirst" waits for an axis system; a pick of one named "Good" goes to
// "stSecond", which ends the command on the next pick. Other axis systems are refused.
class TwoStepCommand : public VUNStateCommand {
 public:
  TwoStepCommand() : VUNStateCommand("TwoStep") {}
  ~TwoStepCommand() override {
    VUNCommandDeletion(first_);
    VUNCommandDeletion(second_);
  }

  void BuildGraph() override {
    ++builds;
    first_ = new VUNPathElementAgent("FirstAgent");
    first_->AddElementType(IID_VUNGeoAxis);
    second_ = new VUNPathElementAgent("SecondAgent", nullptr, 0x800804);
    VUNDialogState* first = GetInitialState("stFirst");
    first->AddDialogAgent(first_);
    VUNDialogState* second = AddDialogState("stSecond");
    second->AddDialogAgent(second_);
    AddTransition(first, second,
                  AndCondition(IsOutputSetCondition(first_), Condition(&TwoStepCommand::IsGood, nullptr)),
                  Action(&TwoStepCommand::Note, nullptr, nullptr, nullptr));
    AddTransition(second, nullptr, IsOutputSetCondition(second_), nullptr);
  }

  bool IsGood(void*) {
    ++checks;
    auto* axis = static_cast<VUNAxisSystem*>(first_->GetValue()->GetLeaf());
    if (axis->GetName() == "Good") return true;
    first_->InitializeAcquisition();
    return false;
  }
  int Note(void*) { return 1; }

  int builds = 0;
  int checks = 0;
  VUNPathElementAgent* first_ = nullptr;
  VUNPathElementAgent* second_ = nullptr;
};

VUNRef<VUNPathElement> PathTo(VUNBaseUnknown* object) {
  return VUNRef<VUNPathElement>::Adopt(new VUNPathElement(std::vector<VUNBaseUnknown*>{object}));
}

TEST(StateCommandTest, PicksRunTheTransitionsOfTheCurrentState) {
  auto good = VUNRef<VUNAxisSystem>::Adopt(new VUNAxisSystem("Good", VUNMathAxis{}));
  auto bad = VUNRef<VUNAxisSystem>::Adopt(new VUNAxisSystem("Bad", VUNMathAxis{}));
  auto plain = VUNRef<VUNBaseUnknown>::Adopt(new Plain);
  auto* command = new TwoStepCommand;
  const auto alive = command->LifeToken();
  EXPECT_FALSE(command->ReceivePick(PathTo(good.get()).get())) << "no state before the first activation";

  command->Activate(nullptr, nullptr);
  command->Activate(nullptr, nullptr);
  EXPECT_EQ(command->builds, 1) << "the graph is built once";
  ASSERT_EQ(command->GetCurrentState()->GetName(), "stFirst");
  EXPECT_EQ(VUNStateCommand::GetActiveCommand(), command);

  // Not an axis system: the agent does not take it and nothing is checked.
  EXPECT_FALSE(command->ReceivePick(PathTo(plain.get()).get()));
  EXPECT_FALSE(command->ReceivePick(nullptr));
  EXPECT_EQ(command->checks, 0);
  // An axis system refused by the condition: the agent waits again, the state stays.
  EXPECT_TRUE(command->ReceivePick(PathTo(bad.get()).get()));
  EXPECT_EQ(command->checks, 1);
  EXPECT_FALSE(command->first_->IsOutputSet());
  EXPECT_EQ(command->GetCurrentState()->GetName(), "stFirst");
  EXPECT_TRUE(command->GetActionResults().empty());
  // The good one: the action runs and the command goes to the second state.
  EXPECT_TRUE(command->ReceivePick(PathTo(good.get()).get()));
  EXPECT_EQ(command->GetCurrentState()->GetName(), "stSecond");
  EXPECT_EQ(command->GetActionResults(), std::vector<int>{1});
  // The second agent takes anything; its transition ends the command.
  EXPECT_TRUE(command->ReceivePick(PathTo(plain.get()).get()));
  EXPECT_TRUE(command->HasEnded());
  EXPECT_EQ(command->GetCurrentState(), nullptr);
  EXPECT_EQ(VUNStateCommand::GetActiveCommand(), nullptr);
  EXPECT_TRUE(command->IsDestructionRequested());
  EXPECT_FALSE(command->ReceivePick(PathTo(good.get()).get()));
  VUNEventLoop::ProcessPending();
  EXPECT_TRUE(alive.expired());
  EXPECT_FALSE(VUNEventLoop::HasPending()) << "the agents went with the command";
}

TEST(StateCommandTest, AnAgentHoldsItsPathUntilAcquisitionRestarts) {
  auto good = VUNRef<VUNAxisSystem>::Adopt(new VUNAxisSystem("Good", VUNMathAxis{}));
  VUNPathElementAgent agent("AxisAgent", nullptr, 0);
  agent.SetBehavior(0x800804);
  EXPECT_EQ(agent.GetBehavior(), 0x800804u);
  EXPECT_TRUE(agent.AcceptPick(PathTo(good.get()).get())) << "no element type: any object";
  {
    VUNRef<VUNPathElement> empty = VUNRef<VUNPathElement>::Adopt(new VUNPathElement);
    EXPECT_FALSE(agent.AcceptPick(empty.get()));
  }
  ASSERT_TRUE(agent.IsOutputSet());
  EXPECT_EQ(agent.GetValue()->GetLeaf(), good.get());
  EXPECT_EQ(good->RefCount(), 2u) << "the path holds the axis system";
  agent.InitializeAcquisition();
  EXPECT_EQ(agent.GetValue(), nullptr);
  EXPECT_EQ(good->RefCount(), 1u);
}

}  // namespace
