#include "VUNNavigation2DViewer.h"

VUN_IMPLEMENT_CLASS(VUNNavigation2DViewer, VUNKindImplementation, VUN2DViewer, "VUNNull")

VUNNavigation2DViewer::VUNNavigation2DViewer() = default;
VUNNavigation2DViewer::~VUNNavigation2DViewer() = default;
