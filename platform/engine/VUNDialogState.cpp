/*
 * Lists a waiting agent once, however often it is added.
 */
#include "VUNDialogState.h"

#include <algorithm>

void VUNDialogState::AddDialogAgent(VUNPathElementAgent* agent) {
  if (agent && std::find(agents_.begin(), agents_.end(), agent) == agents_.end()) agents_.push_back(agent);
}
