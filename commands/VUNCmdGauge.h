// Switches the gauge of the current viewer on or off and redraws the viewer; then ends.
// The work is done by the constructor: the command is queued for destruction before the
// host gets it.
#pragma once

#include "VUNClassMacros.h"
#include "VUNCommand.h"

class VUNCmdGauge : public VUNCommand {
  VUN_DECLARE_CLASS
 public:
  VUNCmdGauge();
  ~VUNCmdGauge() override;

  // Nothing is left to do.
  int Activate(VUNCommand* from, VUNNotification* notification) override;
  int Cancel(VUNCommand* from, VUNNotification* notification) override;
};
