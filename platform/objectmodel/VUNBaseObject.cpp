/*
 * Gives automation objects their default answers: a stored name, a parent found through GetImpl,
 * and failure codes for the application and items.
 */
#include "VUNBaseObject.h"

VUN_IMPLEMENT_CLASS(VUNBaseObject, VUNKindImplementation, VUNBaseUnknown, "VUNNull")

VUNBaseObject::VUNBaseObject() = default;
VUNBaseObject::~VUNBaseObject() = default;

HRESULT VUNBaseObject::get_Application(VUNBaseUnknown*& application) {
  application = nullptr;
  return E_NOTIMPL;
}

HRESULT VUNBaseObject::get_Parent(VUNBaseUnknown*& parent) {
  // An object whose GetImpl is itself has no parent and yields null with E_FAIL. Otherwise the
  // caller receives a counted reference and must release it.
  parent = GetImpl() != this ? GetImpl() : nullptr;
  if (parent) parent->AddRef();
  return parent ? S_OK : E_FAIL;
}

HRESULT VUNBaseObject::get_Name(VUNBSTR& name) {
  name = name_.IsNull() ? VUNBSTR(IsA()) : name_;
  return S_OK;
}

HRESULT VUNBaseObject::put_Name(const VUNBSTR& name) {
  name_ = name;
  return S_OK;
}

void VUNBaseObject::SetName(const VUNUnicodeString& name) {
  name_ = name;
}

HRESULT VUNBaseObject::GetItem(const VUNBSTR& /*id*/, VUNBaseUnknown*& item) {
  item = nullptr;
  return E_FAIL;
}
