// Factory of the VRML options editor (VUNVrmlSettings), a code extension of the editor
// managers that the options dialog reaches through VUNIVrmlSettingsFactory.
#pragma once

#include "VUNEditorFactory.h"
#include "VUNUnicodeString.h"

class VUNVrmlSettingsFactory : public VUNEditorFactory {
  VUN_DECLARE_CLASS
 public:
  VUNVrmlSettingsFactory();
  ~VUNVrmlSettingsFactory() override;
  static VUNBaseUnknown* CreateItself();

  // 1 for "VUNVrmlSettings" only.
  unsigned char Support(const VUNUnicodeString& name) const;
  // A new VUNVrmlSettings presented as the named interface, or null.
  VUNBaseUnknown* Create(const VUNUnicodeString& name) const;

 protected:
  VUNVrmlSettingsFactory(const VUNVrmlSettingsFactory&) = delete;
  VUNVrmlSettingsFactory& operator=(const VUNVrmlSettingsFactory&) = delete;
};
