/*
 * Passes the loop's work on to VUNCommand's queue of delayed destructions.
 */
#include "VUNEventLoop.h"

#include "VUNCommand.h"

int VUNEventLoop::ProcessPending() {
  return VUNCommand::RunDelayedDestructions();
}

bool VUNEventLoop::HasPending() {
  return VUNCommand::PendingDestructionCount() > 0;
}
