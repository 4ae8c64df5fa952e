// Factory of the Navigation options editor (VUNNavigationToolsEditor), a code extension of the editor
// managers that the options dialog reaches through VUNINavigationToolsEditorFactory.
#pragma once

#include "VUNEditorFactory.h"
#include "VUNModuleExport.h"
#include "VUNUnicodeString.h"

class VUN_MODULE_EXPORT VUNNavigationToolsEditorFactory : public VUNEditorFactory {
  VUN_DECLARE_CLASS
 public:
  VUNNavigationToolsEditorFactory();
  ~VUNNavigationToolsEditorFactory() override;
  static VUNBaseUnknown* CreateItself();

  // 1 for "VUNNavigationToolsEditor" only.
  unsigned char Support(const VUNUnicodeString& name) const;
  // A new VUNNavigationToolsEditor presented as the named interface, or null.
  VUNBaseUnknown* Create(const VUNUnicodeString& name) const;

 protected:
  VUNNavigationToolsEditorFactory(const VUNNavigationToolsEditorFactory&) = delete;
  VUNNavigationToolsEditorFactory& operator=(const VUNNavigationToolsEditorFactory&) = delete;
};
