// The 3D viewer of the host's 3D windows: a 3D viewer that navigates, drawing through a
// kernel 3D visualization viewer that it owns.
#pragma once

#include <memory>

#include "VUN3DViewer.h"
#include "VUNGliderAgent.h"

class VUNViz3DViewer;

class VUNNavigation3DViewer : public VUN3DViewer {
  VUN_DECLARE_CLASS
 public:
  VUNNavigation3DViewer();
  ~VUNNavigation3DViewer() override;

  VUNViz3DViewer* GetViz3DViewer() const { return viz_; }
  // The agent that moves the compass with VR navigation.
  VUNGliderAgent* GetGliderAgent() const { return glider_.get(); }

 private:
  VUNViz3DViewer* viz_;  // one reference, released by the destructor
  std::unique_ptr<VUNGliderAgent> glider_;
};
