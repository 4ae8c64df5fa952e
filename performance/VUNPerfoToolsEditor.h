// The options editor of the Performance tab. It builds the Performance page, loads the
// current values into it, and at the end commits, rolls back or resets the visualization
// repository. Its commit also pushes the display qualities, transparency and occlusion into
// the open viewers, and has every representation rebuilt when the tessellation settings
// changed since its snapshot: the values of the last load or commit, or, after a reset to
// administrator values, the values the viewers were last given.
#pragma once

#include "VUNClassMacros.h"
#include "VUNPerfoToolsFrame.h"
#include "VUNToolsEditor.h"

class VUNPerfoToolsEditor : public VUNToolsEditor<VUNPerfoToolsFrame> {
  VUN_DECLARE_CLASS
 public:
  VUNPerfoToolsEditor();
  ~VUNPerfoToolsEditor() override;

  void CreateEditorFrame(VUNDialog* parent) override;
  void RefreshEditorFrame(void* argument) override;
  void ResetEditorToAdminValues() override;
  void CommitEditorValues(void* argument) override;
  void RollbackEditorValues(void* argument) override;

 private:
  // The settings whose change needs the representations rebuilt with a new tessellation.
  struct Snapshot {
    float proportionnalAccuracy3D = 0;
    float proportionnalAccuracy2D = 0;
    float fixedAccuracy3D = 0;
    float curveAccuracy3D = 0;
    float fixedAccuracy2D = 0;
    int accuracyMode3D = 0;
    int accuracyMode2D = 0;
    int nbIsopars = 0;
    friend bool operator==(const Snapshot&, const Snapshot&) = default;
  };
  static Snapshot ReadSnapshot();
  // The values the commit gives every viewer.
  struct Applied {
    int transparency = 0;
    float staticLOD = 0;
    float dynamicLOD = 0;
    int staticCull = 0;
    int dynamicCull = 0;
    int occlusion = 0;
    int lightViewer = 0;
    friend bool operator==(const Applied&, const Applied&) = default;
  };
  static Applied ReadApplied();
  // Applies the qualities, transparency, occlusion and light mode to every 2D and 3D viewer.
  // With `onlyDiffering`, a viewer is told only the values it does not hold yet, and redrawn
  // only when it was told one.
  static void ApplyToViewers(const Applied& values, bool onlyDiffering);

  Snapshot snapshot_;
  Applied applied_;
};
