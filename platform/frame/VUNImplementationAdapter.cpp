/*
 * Gives the frame's own components their common class record, directly under VUNBaseUnknown's.
 */
#include "VUNImplementationAdapter.h"

VUN_IMPLEMENT_CLASS(VUNImplementationAdapter, VUNKindImplementation, VUNBaseUnknown, "VUNNull")

VUNImplementationAdapter::VUNImplementationAdapter() = default;
VUNImplementationAdapter::~VUNImplementationAdapter() = default;
