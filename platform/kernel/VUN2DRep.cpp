/*
 * Keeps the links from a representation back to its viewers, so that on its destruction each of
 * them can drop its pointer.
 */
#include "VUN2DRep.h"

#include <algorithm>

#include "VUN2DViewer.h"

VUN2DRep::~VUN2DRep() {
  for (VUN2DViewer* viewer : viewers_) viewer->ForgetRep(this);
}

void VUN2DRep::Destroy() {
  delete this;
}

void VUN2DRep::AttachViewer(VUN2DViewer* viewer) {
  if (std::find(viewers_.begin(), viewers_.end(), viewer) == viewers_.end()) viewers_.push_back(viewer);
}

void VUN2DRep::DetachViewer(VUN2DViewer* viewer) {
  std::erase(viewers_, viewer);
}
