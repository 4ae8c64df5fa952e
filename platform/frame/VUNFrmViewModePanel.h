// The application frame's view-mode customization panel: the kernel's panel on the frame's
// main window (top-level without a frame), destroyed with the window unless it was closed
// before.
#pragma once

#include "VUNClassMacros.h"
#include "VUNViewModePanel.h"

class VUNFrmViewModePanel : public VUNViewModePanel {
  VUN_DECLARE_CLASS
 public:
  VUNFrmViewModePanel();
  ~VUNFrmViewModePanel() override;

  const char* GetResourceFilename(int level) const override;
};
