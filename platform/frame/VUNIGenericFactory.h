// The generic factory interface: every editor factory interface derives from it, so the
// options dialog can ask any factory whether it builds an editor and have it build one.
#pragma once

#include "VUNBaseUnknown.h"
#include "VUNUnicodeString.h"

class VUNMetaClass;

extern const IID IID_VUNIGenericFactory;

class VUNIGenericFactory : public VUNBaseUnknown {
 public:
  // The interface's record (kind 8), entered in the interface dictionary; factory interfaces
  // name it as their base.
  static VUNMetaClass* MetaObject();

  // 1 when this factory builds the editor of that class name, else 0.
  virtual unsigned char Support(const VUNUnicodeString& name) const = 0;
  // A new editor presented as the named interface (the caller owns the reference), or null.
  virtual VUNBaseUnknown* Create(const VUNUnicodeString& name) const = 0;
};
