// Command header of a two-state (checked or not) command in the application frame's menus
// and toolbars. Plug-ins test a header's record against this class's.
#pragma once

#include "VUNBaseUnknown.h"
#include "VUNClassMacros.h"

class VUNFrmCheckHeader : public VUNBaseUnknown {
  VUN_DECLARE_CLASS
 public:
  VUNFrmCheckHeader();
  ~VUNFrmCheckHeader() override;
};
