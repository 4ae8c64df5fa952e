// The options editor of the Visualization tab. It builds the Visualization page, loads the
// current values into it, and at the end commits, rolls back or resets the visualization
// repository. Its commit pushes into the open viewers and windows only what changed since its
// snapshot (colour maps and line anti-aliasing, window backgrounds with the full-scene
// anti-aliasing samples, redraws for the edges), or everything after a reset.
#pragma once

#include <array>

#include "VUNClassMacros.h"
#include "VUNToolsEditor.h"
#include "VUNVisualizationToolsFrame.h"

class VUNVisualizationToolsEditor : public VUNToolsEditor<VUNVisualizationToolsFrame> {
  VUN_DECLARE_CLASS
 public:
  VUNVisualizationToolsEditor();
  ~VUNVisualizationToolsEditor() override;

  void CreateEditorFrame(VUNDialog* parent) override;
  void RefreshEditorFrame(void* argument) override;
  void ResetEditorToAdminValues() override;
  void CommitEditorValues(void* argument) override;
  void RollbackEditorValues(void* argument) override;

 private:
  using RGB = std::array<unsigned int, 3>;
  // The page's values as the kernel holds them.
  struct Snapshot {
    int colorBackgroundMode = 0;
    int borderEdgesMode = 0;
    int displayCurrentScale = 0;
    unsigned int preselectedLineType = 0;
    int antiAliasingMode = 0;
    int allZBufferElementMode = 0;
    int borderEdgesThickness = 0;
    RGB background{};
    RGB noShowBackground{};
    RGB borderEdges{};
    int sharpSmoothEdgesRatio = 0;
    RGB selectedElement{};
    RGB selectedEdge{};
    RGB underIntensified{};
    RGB updateNeeded{};
    RGB handles{};
    unsigned int fullSceneAntiAliasingMode = 0;
    int stereoMode = 0;
    RGB preselectedElement{};
    float antiAliasingOffset = 0;
    int opaqueFaces = 0;
  };
  static Snapshot ReadSnapshot();
  // The colour-map entries and line anti-aliasing of every 2D and 3D viewer.
  static void PushColors(const Snapshot& values);
  // The background of every window of the current layout, with its viewer's samples and,
  // for the development variable, its no-show background.
  static void PushBackgrounds(const Snapshot& values);

  Snapshot snapshot_;
};
