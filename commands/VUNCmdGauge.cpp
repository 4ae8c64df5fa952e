/*
 * Flips the current viewer's gauge from whatever state it is in, so a second run restores the
 * first; without a current viewer only the destruction request remains.
 */
#include "VUNCmdGauge.h"

#include "VUNCurrentViewer.h"
#include "VUNViewer.h"

VUN_IMPLEMENT_CLASS(VUNCmdGauge, VUNKindImplementation, VUNCommand, "VUNNull")

VUNCmdGauge::VUNCmdGauge() : VUNCommand("Gauge", 0) {
  if (VUNViewer* viewer = VUNCurrentViewer()) {
    viewer->ActivateGauge(!viewer->IsGaugeActivated());
    viewer->Draw();
  }
  RequestDelayedDestruction();
}

VUNCmdGauge::~VUNCmdGauge() = default;

int VUNCmdGauge::Activate(VUNCommand*, VUNNotification*) {
  return 0;
}

int VUNCmdGauge::Cancel(VUNCommand*, VUNNotification*) {
  return 0;
}
