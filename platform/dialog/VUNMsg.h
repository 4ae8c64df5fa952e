// Message building of the system library; the same as VUNMsgCatalog::BuildMessage.
#pragma once

#include "VUNMsgCatalog.h"

// Holds no state; each overload forwards its arguments to the catalogue function with the same
// parameters.
class VUNMsg {
 public:
  static VUNUnicodeString BuildMessage(const VUNString& catalogue, const VUNString& key,
                                       const VUNUnicodeString* parameters = nullptr, int count = 0,
                                       const char* defaultText = nullptr) {
    return VUNMsgCatalog::BuildMessage(catalogue, key, parameters, count, defaultText);
  }
  // Has no default arguments, so a call that leaves out the default text resolves to the overload
  // above, whose null default makes a missing key show as itself.
  static VUNUnicodeString BuildMessage(const VUNString& catalogue, const VUNString& key,
                                       const VUNUnicodeString* parameters, int count,
                                       const VUNUnicodeString& defaultText) {
    return VUNMsgCatalog::BuildMessage(catalogue, key, parameters, count, defaultText);
  }
};
