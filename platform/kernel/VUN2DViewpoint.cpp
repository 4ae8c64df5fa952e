/*
 * Passes each addition and removal on to the viewer, whose lists alone record what is shown.
 */
#include "VUN2DViewpoint.h"

#include "VUN2DViewer.h"

void VUN2DViewpoint::AddRep(VUN2DCustomRep* rep) {
  viewer_.AddRep(rep);
}
void VUN2DViewpoint::AddRep(VUN2DRep* rep) {
  viewer_.AddRep(rep);
}
void VUN2DViewpoint::RemoveRep(VUN2DCustomRep* rep) {
  viewer_.RemoveRep(rep);
}
void VUN2DViewpoint::RemoveRep(VUN2DRep* rep) {
  viewer_.RemoveRep(rep);
}
