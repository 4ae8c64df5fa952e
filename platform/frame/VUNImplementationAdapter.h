// Base of the application frame's components of their own (kind 1): editors, managers and
// the plug-ins' implementation classes name its record as their base.
#pragma once

#include "VUNBaseUnknown.h"
#include "VUNClassMacros.h"

class VUNImplementationAdapter : public VUNBaseUnknown {
  VUN_DECLARE_CLASS
 public:
  VUNImplementationAdapter();
  ~VUNImplementationAdapter() override;
};
