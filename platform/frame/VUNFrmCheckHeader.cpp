#include "VUNFrmCheckHeader.h"

VUN_IMPLEMENT_CLASS(VUNFrmCheckHeader, VUNKindImplementation, VUNBaseUnknown, "VUNNull")

VUNFrmCheckHeader::VUNFrmCheckHeader() = default;
VUNFrmCheckHeader::~VUNFrmCheckHeader() = default;
