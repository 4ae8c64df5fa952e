// Interface and class identifiers of the component model.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>

// The members sit at offsets 0, 4, 6 and 8 and fill all 16 bytes; operator== compares raw memory,
// so a member that brought padding would break it.
struct GUID {
  std::uint32_t Data1;
  std::uint16_t Data2;
  std::uint16_t Data3;
  std::uint8_t Data4[8];

  friend bool operator==(const GUID& a, const GUID& b) { return std::memcmp(&a, &b, sizeof(GUID)) == 0; }
};
using IID = GUID;
using CLSID = GUID;

// "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}"
std::string VUNGuidToString(const GUID& id);

extern const IID IID_VUNBaseUnknown;
extern const CLSID CLSID_VUNMetaClass;
extern const GUID GUID_NULL;
