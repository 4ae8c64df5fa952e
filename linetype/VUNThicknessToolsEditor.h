// The options editor of the Thickness tab. Its page loads the kernel's thickness table and
// the "SystemFonts" switch of the general settings; the editor saves, rolls back or resets the
// thickness repository and "SystemFonts" of the general settings with it.
#pragma once

#include "VUNClassMacros.h"
#include "VUNThicknessToolsFrame.h"
#include "VUNToolsEditor.h"

class VUNThicknessToolsEditor : public VUNToolsEditor<VUNThicknessToolsFrame> {
  VUN_DECLARE_CLASS
 public:
  // Starts "FrameGeneral" from a committed state; reports a failed check without it.
  VUNThicknessToolsEditor();
  ~VUNThicknessToolsEditor() override;

  void CreateEditorFrame(VUNDialog* parent) override;
  void RefreshEditorFrame(void* argument) override;
  void ResetEditorToAdminValues() override;
  void CommitEditorValues(void* argument) override;
  void RollbackEditorValues(void* argument) override;
};
