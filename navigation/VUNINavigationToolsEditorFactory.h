// Factory interface of the Navigation options editor: reached through the user-settings manager by
// its identifier. It adds nothing to the generic factory interface.
#pragma once

#include "VUNIGenericFactory.h"
#include "VUNModuleExport.h"

VUN_MODULE_EXPORT extern const IID IID_VUNINavigationToolsEditorFactory;

class VUNINavigationToolsEditorFactory : public VUNIGenericFactory {
 public:
  // The interface's record (kind 8 over VUNIGenericFactory), in the interface dictionary.
  static VUNMetaClass* MetaObject();
};
