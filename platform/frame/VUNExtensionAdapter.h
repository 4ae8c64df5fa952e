// Base of code extensions (kind 3): classes that add interfaces to another component
// without data of their own, such as the editor factories.
#pragma once

#include "VUNBaseUnknown.h"
#include "VUNClassMacros.h"

class VUNExtensionAdapter : public VUNBaseUnknown {
  VUN_DECLARE_CLASS
 public:
  VUNExtensionAdapter();
  ~VUNExtensionAdapter() override;
};
