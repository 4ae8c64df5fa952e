// The 2D viewer of the host's 2D windows and of editors that let the user pan and zoom.
#pragma once

#include "VUN2DViewer.h"

class VUNNavigation2DViewer : public VUN2DViewer {
  VUN_DECLARE_CLASS
 public:
  VUNNavigation2DViewer();
  // A viewer widget of `width` x `height` pixels under `parent`, as VUN2DViewer's.
  VUNNavigation2DViewer(VUNDialog* parent, const VUNString& key, unsigned long long style, int width,
                        int height, int last);
  ~VUNNavigation2DViewer() override;
};
