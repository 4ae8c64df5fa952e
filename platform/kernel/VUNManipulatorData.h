// The data of a manipulator's notification while it is being raised: the pick under the
// mouse, when the notification came from a pick on the manipulator's representation.
#pragma once

#include <optional>

#include "VUNPickPath.h"

class VUNManipulatorData {
 public:
  VUNManipulatorData() = default;
  explicit VUNManipulatorData(const VUNPickPath& pick) : pick_(pick) {}

  // The pick, null for a notification without one (the viewer's indicator).
  const VUNPickPath* GetPickPathUnder() const { return pick_ ? &*pick_ : nullptr; }

 private:
  std::optional<VUNPickPath> pick_;
};
