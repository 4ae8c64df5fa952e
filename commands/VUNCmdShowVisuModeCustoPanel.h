// Opens the application frame's view-mode customization panel, which lives on by itself,
// and ends. The work is done by the constructor: the command is queued for destruction
// before the host gets it.
#pragma once

#include "VUNClassMacros.h"
#include "VUNCommand.h"

class VUNCmdShowVisuModeCustoPanel : public VUNCommand {
  VUN_DECLARE_CLASS
 public:
  VUNCmdShowVisuModeCustoPanel();
  ~VUNCmdShowVisuModeCustoPanel() override;

  // Nothing is left to do.
  int Activate(VUNCommand* from, VUNNotification* notification) override;
  // Ends the command (it has already asked to be ended).
  int Cancel(VUNCommand* from, VUNNotification* notification) override;
};
