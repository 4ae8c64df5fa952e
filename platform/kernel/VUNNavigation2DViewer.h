// The 2D viewer of the host's 2D windows and of editors that let the user pan and zoom.
#pragma once

#include "VUN2DViewer.h"

class VUNNavigation2DViewer : public VUN2DViewer {
  VUN_DECLARE_CLASS
 public:
  VUNNavigation2DViewer();
  ~VUNNavigation2DViewer() override;
};
