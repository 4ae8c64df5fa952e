// Factory of the Performance options editor (VUNPerfoToolsEditor), a code extension of the editor
// managers that the options dialog reaches through VUNIPerfoToolsEditorFactory.
#pragma once

#include "VUNEditorFactory.h"
#include "VUNModuleExport.h"
#include "VUNUnicodeString.h"

class VUN_MODULE_EXPORT VUNPerfoToolsEditorFactory : public VUNEditorFactory {
  VUN_DECLARE_CLASS
 public:
  VUNPerfoToolsEditorFactory();
  ~VUNPerfoToolsEditorFactory() override;
  static VUNBaseUnknown* CreateItself();

  // 1 for "VUNPerfoToolsEditor" only.
  unsigned char Support(const VUNUnicodeString& name) const;
  // A new VUNPerfoToolsEditor presented as the named interface, or null.
  VUNBaseUnknown* Create(const VUNUnicodeString& name) const;

 protected:
  VUNPerfoToolsEditorFactory(const VUNPerfoToolsEditorFactory&) = delete;
  VUNPerfoToolsEditorFactory& operator=(const VUNPerfoToolsEditorFactory&) = delete;
};
