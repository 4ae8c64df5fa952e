// The 3D viewer of the host's 3D windows: a 3D viewer that navigates, drawing through a
// kernel 3D visualization viewer that it owns.
#pragma once

#include "VUN3DViewer.h"

class VUNViz3DViewer;

class VUNNavigation3DViewer : public VUN3DViewer {
  VUN_DECLARE_CLASS
 public:
  VUNNavigation3DViewer();
  ~VUNNavigation3DViewer() override;

  VUNViz3DViewer* GetViz3DViewer() const { return viz_; }

 private:
  VUNViz3DViewer* viz_;  // one reference, released by the destructor
};
