// Factory of the Thickness options editor (VUNThicknessToolsEditor), a code extension of the editor
// managers that the options dialog reaches through VUNIThicknessToolsEditorFactory.
#pragma once

#include "VUNEditorFactory.h"
#include "VUNModuleExport.h"
#include "VUNUnicodeString.h"

class VUN_MODULE_EXPORT VUNThicknessToolsEditorFactory : public VUNEditorFactory {
  VUN_DECLARE_CLASS
 public:
  VUNThicknessToolsEditorFactory();
  ~VUNThicknessToolsEditorFactory() override;
  static VUNBaseUnknown* CreateItself();

  // 1 for "VUNThicknessToolsEditor" only.
  unsigned char Support(const VUNUnicodeString& name) const;
  // A new VUNThicknessToolsEditor presented as the named interface, or null.
  VUNBaseUnknown* Create(const VUNUnicodeString& name) const;

 protected:
  VUNThicknessToolsEditorFactory(const VUNThicknessToolsEditorFactory&) = delete;
  VUNThicknessToolsEditorFactory& operator=(const VUNThicknessToolsEditorFactory&) = delete;
};
