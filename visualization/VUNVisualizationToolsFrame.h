// The content of the Visualization tab of the options dialog: up to six setting frames in one
// column (colours, depth, anti-aliasing with look level 2 or more, stereo, opaque faces,
// display options). The page holds no setting; its setters forward the values the
// Visualization editor loads to the frame that shows each attribute.
#pragma once

#include "VUNClassMacros.h"
#include "VUNColorsFrame.h"
#include "VUNDlgFrame.h"

class VUNAAliasingFrame;
class VUNDepthFrame;
class VUNOpaqueFacesFrame;
class VUNStereoFrame;
class VUNVisuDisplayOptionsFrame;

class VUNVisualizationToolsFrame : public VUNDlgFrame {
  VUN_DECLARE_CLASS
 public:
  VUNVisualizationToolsFrame(VUNDialog* parent, const VUNString& name, unsigned long long style);
  ~VUNVisualizationToolsFrame() override;
  VUNVisualizationToolsFrame(const VUNVisualizationToolsFrame&) = delete;
  VUNVisualizationToolsFrame& operator=(const VUNVisualizationToolsFrame&) = delete;

  // One setter per row of VUNVisualizationToolsPage.def, in the editor's load order.
#define VUN_PAGE_SETTER(Setter, Type, Frame, FrameSetter, Value) void Setter(Type value);
#define VUN_PAGE_COLOR(Setter, Frame, Value) void Setter(unsigned int r, unsigned int g, unsigned int b);
#define VUN_PAGE_IGNORED(Setter, Type, Value) void Setter(Type value);
#include "VUNVisualizationToolsPage.def"

  // Has the colours frame redraw its preview from the kernel's current colours.
  void UpdateColorsPreview();
  // Has it redrawn from these colours, just read from the kernel.
  void UpdateColorsPreview(const VUNColorsFrame::PreviewColors& colors);

 private:
  // Children of the page, destroyed with it.
  VUNColorsFrame* colors_ = nullptr;
  VUNDepthFrame* depth_ = nullptr;
  VUNAAliasingFrame* antiAliasing_ = nullptr;
  VUNStereoFrame* stereo_ = nullptr;
  VUNVisuDisplayOptionsFrame* displayOptions_ = nullptr;
  VUNOpaqueFacesFrame* opaqueFaces_ = nullptr;
  // The kernel's look level when the page was built; it fixes the layout.
  int lookLevel_ = 0;
};
