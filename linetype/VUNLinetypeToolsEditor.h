// The options editor of the Linetype tab. Its page loads itself (the line types come
// straight from the kernel's table, whose changes the panels write at once); the editor
// saves, rolls back or resets the linetype repository that holds the table.
#pragma once

#include "VUNClassMacros.h"
#include "VUNLinetypeToolsFrame.h"
#include "VUNToolsEditor.h"

class VUNLinetypeToolsEditor : public VUNToolsEditor<VUNLinetypeToolsFrame> {
  VUN_DECLARE_CLASS
 public:
  VUNLinetypeToolsEditor();
  ~VUNLinetypeToolsEditor() override;

  void CreateEditorFrame(VUNDialog* parent) override;
  // Nothing: the page shows the table as it is.
  void RefreshEditorFrame(void* argument) override;
  void ResetEditorToAdminValues() override;
  void CommitEditorValues(void* argument) override;
  void RollbackEditorValues(void* argument) override;
};
