// A condition of a state command's transition: a test that the engine evaluates when an
// agent of the state got a value. Made by the state command (Condition, IsOutputSetCondition,
// AndCondition), which owns it.
#pragma once

#include <functional>
#include <utility>

class VUNStateCondition {
 public:
  explicit VUNStateCondition(std::function<bool()> test) : test_(std::move(test)) {}
  VUNStateCondition(const VUNStateCondition&) = delete;
  VUNStateCondition& operator=(const VUNStateCondition&) = delete;

  bool Evaluate() const { return test_ && test_(); }

 private:
  std::function<bool()> test_;
};
