/*
 * Keeps at most one picked path: AcceptPick filters and stores it, InitializeAcquisition empties
 * the slot again.
 */
#include "VUNPathElementAgent.h"

#include "VUNPathElement.h"

VUN_IMPLEMENT_CLASS(VUNPathElementAgent, VUNKindImplementation, VUNCommand, "VUNNull")

VUNPathElementAgent::VUNPathElementAgent(VUNString name, VUNCommand* father, unsigned behavior)
    : VUNCommand(std::move(name)), behavior_(behavior) {
  SetFather(father);
}

VUNPathElementAgent::~VUNPathElementAgent() = default;

void VUNPathElementAgent::AddElementType(const IID& iid) {
  types_.push_back(iid);
}

void VUNPathElementAgent::InitializeAcquisition() {
  value_.reset();
}

bool VUNPathElementAgent::AcceptPick(VUNPathElement* path) {
  if (!path || path->GetSize() == 0) return false;
  VUNBaseUnknown* leaf = path->GetLeaf();
  bool typed = types_.empty();
  // One matching interface is enough; `offered` drops its reference at the end of each round,
  // since only the answer counts.
  for (const IID& iid : types_) {
    VUNRef<VUNBaseUnknown> offered;
    if (SUCCEEDED(leaf->QueryInterface(iid, offered.out())) && offered) {
      typed = true;
      break;
    }
  }
  if (!typed) return false;
  // Adopt takes over the reference added here, so the path stays alive while it is the value.
  path->AddRef();
  value_ = VUNRef<VUNPathElement>::Adopt(path);
  return true;
}
