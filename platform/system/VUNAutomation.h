// Automation value types: strings and arrays as scripts pass them.
#pragma once

#include "VUNList.h"
#include "VUNUnicodeString.h"

// An automation string.
using VUNBSTR = VUNUnicodeString;

// An automation array; the settings controllers use arrays of names.
struct SAFEARRAY {
  VUNListValVUNUnicodeString values;
};
