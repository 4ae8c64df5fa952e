// Root of the host's automation objects: application, parent, name and item lookup.
#pragma once

#include "VUNAutomation.h"
#include "VUNBaseUnknown.h"
#include "VUNClassMacros.h"

class VUNBaseObject : public VUNBaseUnknown {
  VUN_DECLARE_CLASS
 public:
  VUNBaseObject();
  ~VUNBaseObject() override;

  // The application object; this host has none that scripts can reach, so null.
  virtual HRESULT get_Application(VUNBaseUnknown*& application);
  // The object this one belongs to: the extended component for an extension, else null.
  virtual HRESULT get_Parent(VUNBaseUnknown*& parent);
  virtual HRESULT get_Name(VUNBSTR& name);
  virtual HRESULT put_Name(const VUNBSTR& name);
  virtual void SetName(const VUNUnicodeString& name);
  // Automation objects here hold no items.
  virtual HRESULT GetItem(const VUNBSTR& id, VUNBaseUnknown*& item);

 private:
  VUNUnicodeString name_;
};
