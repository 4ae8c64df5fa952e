// Base class of editor factories. A factory is a code extension of the editor managers
// that builds one kind of editor on request; it keeps no data.
#pragma once

#include "VUNExtensionAdapter.h"

class VUNEditorFactory : public VUNExtensionAdapter {
  VUN_DECLARE_CLASS
 public:
  VUNEditorFactory();
  ~VUNEditorFactory() override;
};
