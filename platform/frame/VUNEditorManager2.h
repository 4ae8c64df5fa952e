// The application frame's editor manager component "VUNEditorManager2". Editor factories
// are code extensions of it: instantiating it with a factory interface identifier yields
// that factory.
#pragma once

#include "VUNImplementationAdapter.h"

class VUNEditorManager2 : public VUNImplementationAdapter {
  VUN_DECLARE_CLASS
 public:
  VUNEditorManager2();
  ~VUNEditorManager2() override;
  static VUNBaseUnknown* CreateItself();
};
