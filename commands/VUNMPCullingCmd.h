// Opens the kernel's multi-thread culling box for the current viewer (none: the box is
// built without a viewer), on a machine with two processors or more or while the
// application records or replays a session; otherwise nothing is shown and the command
// waits for the host to cancel it. The box handles its own buttons; the command ends when
// the box is confirmed, cancelled or closed, or when the host cancels it. The box lives on
// its own: the command neither keeps nor destroys it.
#pragma once

#include "VUNClassMacros.h"
#include "VUNCommand.h"
#include "VUNConnect.h"
#include "VUNPanelRef.h"

class VUNMultiThreadCullingBox;

class VUNMPCullingCmd : public VUNCommand {
  VUN_DECLARE_CLASS
 public:
  // No box yet; the work starts in Activate.
  VUNMPCullingCmd();
  ~VUNMPCullingCmd() override;

  // Opens the box, unless the one it opened is still open.
  int Activate(VUNCommand* from, VUNNotification* notification) override;
  // Ends the command.
  int Cancel(VUNCommand* from, VUNNotification* notification) override;

 private:
  void OnBoxClosed(VUNCommand*, VUNNotification*, VUNCommandClientData);

  // Not owned; empty once the box is gone or closing.
  VUNPanelRef<VUNMultiThreadCullingBox> box_;
};
