/*
 * Hands itself out for IID_VUNGeoAxis and leaves other ids to the base class, so a caller asking
 * for that interface reads the axis through GetMathAxis.
 */
#include "VUNAxisSystem.h"

VUN_IMPLEMENT_CLASS(VUNAxisSystem, VUNKindImplementation, VUNBaseUnknown, "VUNNull")

VUNAxisSystem::VUNAxisSystem(std::string name, const VUNMathAxis& axis)
    : name_(std::move(name)), axis_(axis) {}

VUNAxisSystem::~VUNAxisSystem() = default;

HRESULT VUNAxisSystem::GetMathAxis(VUNMathAxis& axis) {
  axis = axis_;
  return S_OK;
}

VUNBaseUnknown* VUNAxisSystem::QueryOwnInterface(const IID& iid) {
  if (iid == IID_VUNGeoAxis) return static_cast<VUNGeoAxis*>(this);
  return VUNGeoAxis::QueryOwnInterface(iid);
}
