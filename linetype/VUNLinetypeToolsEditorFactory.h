// Factory of the Linetype options editor (VUNLinetypeToolsEditor), a code extension of the editor
// managers that the options dialog reaches through VUNILinetypeToolsEditorFactory.
#pragma once

#include "VUNEditorFactory.h"
#include "VUNModuleExport.h"
#include "VUNUnicodeString.h"

class VUN_MODULE_EXPORT VUNLinetypeToolsEditorFactory : public VUNEditorFactory {
  VUN_DECLARE_CLASS
 public:
  VUNLinetypeToolsEditorFactory();
  ~VUNLinetypeToolsEditorFactory() override;
  static VUNBaseUnknown* CreateItself();

  // 1 for "VUNLinetypeToolsEditor" only.
  unsigned char Support(const VUNUnicodeString& name) const;
  // A new VUNLinetypeToolsEditor presented as the named interface, or null.
  VUNBaseUnknown* Create(const VUNUnicodeString& name) const;

 protected:
  VUNLinetypeToolsEditorFactory(const VUNLinetypeToolsEditorFactory&) = delete;
  VUNLinetypeToolsEditorFactory& operator=(const VUNLinetypeToolsEditorFactory&) = delete;
};
