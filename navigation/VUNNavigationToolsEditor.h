// The options editor of the Navigation tab. It builds the Navigation page, loads the current
// navigation and selection values into it, and at the end commits, rolls back or resets the
// visualization repository. Its commit also pushes gravity and the ground of the gravity axis
// into every 3D viewer: only what changed since its snapshot, or both after a reset.
#pragma once

#include "VUNClassMacros.h"
#include "VUNNavigationToolsFrame.h"
#include "VUNToolsEditor.h"

class VUNNavigationToolsEditor : public VUNToolsEditor<VUNNavigationToolsFrame> {
  VUN_DECLARE_CLASS
 public:
  VUNNavigationToolsEditor();
  ~VUNNavigationToolsEditor() override;

  void CreateEditorFrame(VUNDialog* parent) override;
  void RefreshEditorFrame(void* argument) override;
  void ResetEditorToAdminValues() override;
  void CommitEditorValues(void* argument) override;
  void RollbackEditorValues(void* argument) override;

 private:
  // Pushes into every 3D viewer the gravity and the ground of the axis, each when `pushGravity`
  // or `pushGround` says so.
  static void ApplyToViewers(int gravity, int axis, bool pushGravity, bool pushGround);

  int gravity_;
  int gravityAxis_;
};
