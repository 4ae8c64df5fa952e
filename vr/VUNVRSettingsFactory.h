// Factory of the VR options editor (VUNVRSettings), a code extension of the editor
// managers that the options dialog reaches through VUNIVRSettingsFactory.
#pragma once

#include "VUNEditorFactory.h"
#include "VUNUnicodeString.h"

class VUNVRSettingsFactory : public VUNEditorFactory {
  VUN_DECLARE_CLASS
 public:
  VUNVRSettingsFactory();
  ~VUNVRSettingsFactory() override;
  static VUNBaseUnknown* CreateItself();

  // 1 for "VUNVRSettings" only.
  unsigned char Support(const VUNUnicodeString& name) const;
  // A new VUNVRSettings presented as the named interface, or null.
  VUNBaseUnknown* Create(const VUNUnicodeString& name) const;

 protected:
  VUNVRSettingsFactory(const VUNVRSettingsFactory&) = delete;
  VUNVRSettingsFactory& operator=(const VUNVRSettingsFactory&) = delete;
};
