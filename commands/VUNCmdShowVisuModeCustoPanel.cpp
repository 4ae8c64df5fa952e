/*
 * Creates and shows the panel from the constructor and keeps no pointer to it, so neither Activate
 * nor Cancel can reach the panel afterwards.
 */
#include "VUNCmdShowVisuModeCustoPanel.h"

#include "VUNFrmViewModePanel.h"

VUN_IMPLEMENT_CLASS(VUNCmdShowVisuModeCustoPanel, VUNKindImplementation, VUNCommand, "VUNNull")

VUNCmdShowVisuModeCustoPanel::VUNCmdShowVisuModeCustoPanel() : VUNCommand("ShowVisuModeCustoPanel", 0) {
  // The panel belongs to the frame's main window and closes itself.
  auto* panel = new VUNFrmViewModePanel();
  panel->SetVisibility(VUNDlgShown);
  // The delay matters: the object is still being constructed here and must outlive the new
  // expression that returns it.
  RequestDelayedDestruction();
}

VUNCmdShowVisuModeCustoPanel::~VUNCmdShowVisuModeCustoPanel() = default;

int VUNCmdShowVisuModeCustoPanel::Activate(VUNCommand*, VUNNotification*) {
  return 0;
}

int VUNCmdShowVisuModeCustoPanel::Cancel(VUNCommand*, VUNNotification*) {
  RequestDelayedDestruction();
  return 0;
}
