// Factory interface of the VR options editor: reached through the user-settings manager by
// its identifier. It adds nothing to the generic factory interface.
#pragma once

#include "VUNIGenericFactory.h"

extern const IID IID_VUNIVRSettingsFactory;

class VUNIVRSettingsFactory : public VUNIGenericFactory {
 public:
  // The interface's record (kind 8 over VUNIGenericFactory), in the interface dictionary.
  static VUNMetaClass* MetaObject();
};
