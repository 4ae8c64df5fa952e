/*
 * Defines a 2D viewer that adds no behaviour of its own here: construction passes its arguments
 * unchanged to VUN2DViewer, and destruction is the default.
 */
#include "VUNNavigation2DViewer.h"

VUN_IMPLEMENT_CLASS(VUNNavigation2DViewer, VUNKindImplementation, VUN2DViewer, "VUNNull")

VUNNavigation2DViewer::VUNNavigation2DViewer() = default;
VUNNavigation2DViewer::VUNNavigation2DViewer(VUNDialog* parent, const VUNString& key,
                                             unsigned long long style, int width, int height, int last)
    : VUN2DViewer(parent, key, style, width, height, last) {}
VUNNavigation2DViewer::~VUNNavigation2DViewer() = default;
