/*
 * Gives code extensions their common class record, placed directly under VUNBaseUnknown's.
 */
#include "VUNExtensionAdapter.h"

VUN_IMPLEMENT_CLASS(VUNExtensionAdapter, VUNKindCodeExtension, VUNBaseUnknown, "VUNNull")

VUNExtensionAdapter::VUNExtensionAdapter() = default;
VUNExtensionAdapter::~VUNExtensionAdapter() = default;
