// The interface through which the host's standards editor saves the page a standard editor
// factory built: the page stores what the user changed into its standard and writes it.
#pragma once

#include "VUNBaseUnknown.h"

class VUNMetaClass;

extern const IID IID_VUNIStandardUserFrame;

class VUNIStandardUserFrame : public VUNBaseUnknown {
 public:
  // The interface's record (kind 8), entered in the interface dictionary.
  static VUNMetaClass* MetaObject();

  // E_FAIL when the page has no standard or the standard refuses (read-only, a failed write).
  virtual HRESULT SaveToStandard() = 0;
};
