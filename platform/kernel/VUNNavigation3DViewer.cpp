/*
 * Builds a visualization viewer and a glider agent on this viewer and ties them to its lifetime.
 */
#include "VUNNavigation3DViewer.h"

#include "VUNViz3DViewer.h"

VUN_IMPLEMENT_CLASS(VUNNavigation3DViewer, VUNKindImplementation, VUN3DViewer, "VUNNull")

VUNNavigation3DViewer::VUNNavigation3DViewer()
    : viz_(new VUNViz3DViewer(this)), glider_(std::make_unique<VUNGliderAgent>(this)) {}
VUNNavigation3DViewer::~VUNNavigation3DViewer() {
  // Runs before glider_ is destroyed, since members go after the destructor's body.
  viz_->Release();
}
