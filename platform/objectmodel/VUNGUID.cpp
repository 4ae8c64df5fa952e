/*
 * Formats identifiers as text and defines the identifiers that the header only declares.
 */
#include "VUNGUID.h"

#include <cstdio>

std::string VUNGuidToString(const GUID& id) {
  // Holds 32 hex digits, 4 hyphens, 2 braces and the closing null: 39 of the 40 bytes.
  char text[40];
  std::snprintf(text, sizeof text, "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}", id.Data1, id.Data2,
                id.Data3, id.Data4[0], id.Data4[1], id.Data4[2], id.Data4[3], id.Data4[4], id.Data4[5],
                id.Data4[6], id.Data4[7]);
  return text;
}

const IID IID_VUNBaseUnknown = {0x00000000, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
const CLSID CLSID_VUNMetaClass = {
    0x5A1E0001, 0x7C3D, 0x4E21, {0x9B, 0x10, 0x00, 0x56, 0x55, 0x4E, 0x4D, 0x43}};
const GUID GUID_NULL = {0, 0, 0, {0, 0, 0, 0, 0, 0, 0, 0}};
