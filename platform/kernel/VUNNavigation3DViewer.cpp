#include "VUNNavigation3DViewer.h"

#include "VUNViz3DViewer.h"

VUN_IMPLEMENT_CLASS(VUNNavigation3DViewer, VUNKindImplementation, VUN3DViewer, "VUNNull")

VUNNavigation3DViewer::VUNNavigation3DViewer() : viz_(new VUNViz3DViewer(this)) {}
VUNNavigation3DViewer::~VUNNavigation3DViewer() {
  viz_->Release();
}
