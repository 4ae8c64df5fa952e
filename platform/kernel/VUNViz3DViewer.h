// The kernel's 3D visualization viewer; keeps whether the current scale is displayed.
#pragma once

#include "VUNVizViewer.h"

class VUNViz3DViewer : public VUNVizViewer {
  VUN_DECLARE_CLASS
 public:
  explicit VUNViz3DViewer(VUNViewer* owner);
  ~VUNViz3DViewer() override;

  void SetCurrentScaleDisplay(int on);
  int GetCurrentScaleDisplay() const { return scaleDisplay_; }

 private:
  int scaleDisplay_ = 0;
};
