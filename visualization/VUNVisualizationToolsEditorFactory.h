// Factory of the Visualization options editor (VUNVisualizationToolsEditor), a code extension of the editor
// managers that the options dialog reaches through VUNIVisualizationToolsEditorFactory.
#pragma once

#include "VUNEditorFactory.h"
#include "VUNModuleExport.h"
#include "VUNUnicodeString.h"

class VUN_MODULE_EXPORT VUNVisualizationToolsEditorFactory : public VUNEditorFactory {
  VUN_DECLARE_CLASS
 public:
  VUNVisualizationToolsEditorFactory();
  ~VUNVisualizationToolsEditorFactory() override;
  static VUNBaseUnknown* CreateItself();

  // 1 for "VUNVisualizationToolsEditor" only.
  unsigned char Support(const VUNUnicodeString& name) const;
  // A new VUNVisualizationToolsEditor presented as the named interface, or null.
  VUNBaseUnknown* Create(const VUNUnicodeString& name) const;

 protected:
  VUNVisualizationToolsEditorFactory(const VUNVisualizationToolsEditorFactory&) = delete;
  VUNVisualizationToolsEditorFactory& operator=(const VUNVisualizationToolsEditorFactory&) = delete;
};
