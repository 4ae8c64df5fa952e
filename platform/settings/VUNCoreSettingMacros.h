// Expansions of the attribute tables into the core setting interfaces and their ties.
// VUN_CORE_DECL_<Type>(Name) declares an attribute's operations in interface order;
// VUN_CORE_TIE_<Type>(Name, Slot) defines them on a tie over a VUNSysSettingController.
#pragma once

#include "VUNSettingInfo.h"
#include "VUNTypes.h"

// Ends each attribute's block, so the info and lock operations come after its value operations in
// the vtable. The name is pasted into the method names: FlySpeed gives GetFlySpeedInfo and
// SetFlySpeedLock. Reordering these lines moves vtable entries, so implementers and callers must
// then be rebuilt together.
#define VUN_CORE_DECL_INFO_LOCK(Name)                        \
  virtual HRESULT Get##Name##Info(VUNSettingInfo& info) = 0; \
  virtual HRESULT Set##Name##Lock(unsigned char locked) = 0;

// The value travels as unsigned char rather than bool, and the tie's override has to use exactly
// the same type.
#define VUN_CORE_DECL_Bool(Name)                       \
  virtual HRESULT Get##Name(unsigned char& value) = 0; \
  virtual HRESULT Set##Name(unsigned char value) = 0;  \
  VUN_CORE_DECL_INFO_LOCK(Name)
#define VUN_CORE_DECL_Int(Name)              \
  virtual HRESULT Get##Name(int& value) = 0; \
  virtual HRESULT Set##Name(int value) = 0;  \
  VUN_CORE_DECL_INFO_LOCK(Name)
#define VUN_CORE_DECL_Real(Name)               \
  virtual HRESULT Get##Name(float& value) = 0; \
  virtual HRESULT Set##Name(float value) = 0;  \
  VUN_CORE_DECL_INFO_LOCK(Name)
// A colour is one attribute with three components, so it has a single info and a single lock for
// the whole, not one for each component.
#define VUN_CORE_DECL_Color(Name)                                                            \
  virtual HRESULT Get##Name(unsigned int& red, unsigned int& green, unsigned int& blue) = 0; \
  virtual HRESULT Set##Name(unsigned int red, unsigned int green, unsigned int blue) = 0;    \
  VUN_CORE_DECL_INFO_LOCK(Name)
// Back-face culling: a boolean pair over the stored integer 0 to 3, then the integer pair.
#define VUN_CORE_DECL_Culling(Name)                    \
  virtual HRESULT Get##Name(unsigned char& value) = 0; \
  virtual HRESULT Set##Name(unsigned char value) = 0;  \
  virtual HRESULT Get##Name(int& value) = 0;           \
  virtual HRESULT Set##Name(int value) = 0;            \
  VUN_CORE_DECL_INFO_LOCK(Name)

// The class that uses this must supply Ctrl(), returning the controller pointer. The controller is
// passed just the slot number, so the attribute's name, turned into text by #Name, has to be put
// into info here.
#define VUN_CORE_TIE_INFO_LOCK(Name, Slot)                 \
  HRESULT Get##Name##Info(VUNSettingInfo& info) override { \
    info.SetName(#Name);                                   \
    return Ctrl()->InfoAt(Slot, info);                     \
  }                                                        \
  HRESULT Set##Name##Lock(unsigned char locked) override { \
    return Ctrl()->LockAt(Slot, locked);                   \
  }

// Because of override, changing a parameter type here without changing the matching VUN_CORE_DECL_
// macro stops the tie from compiling. The controller's HRESULT goes back to the caller unchanged.
#define VUN_CORE_TIE_Bool(Name, Slot)                \
  HRESULT Get##Name(unsigned char& value) override { \
    return Ctrl()->ReadBool(Slot, value);            \
  }                                                  \
  HRESULT Set##Name(unsigned char value) override {  \
    return Ctrl()->WriteBool(Slot, value);           \
  }                                                  \
  VUN_CORE_TIE_INFO_LOCK(Name, Slot)
// Slot must be the attribute's own index in the repository's schema. The controller gets no name
// to check it against, so a wrong slot would still compile and reach another setting.
#define VUN_CORE_TIE_Int(Name, Slot)       \
  HRESULT Get##Name(int& value) override { \
    return Ctrl()->ReadInt(Slot, value);   \
  }                                        \
  HRESULT Set##Name(int value) override {  \
    return Ctrl()->WriteInt(Slot, value);  \
  }                                        \
  VUN_CORE_TIE_INFO_LOCK(Name, Slot)
#define VUN_CORE_TIE_Real(Name, Slot)        \
  HRESULT Get##Name(float& value) override { \
    return Ctrl()->ReadReal(Slot, value);    \
  }                                          \
  HRESULT Set##Name(float value) override {  \
    return Ctrl()->WriteReal(Slot, value);   \
  }                                          \
  VUN_CORE_TIE_INFO_LOCK(Name, Slot)
// All three components reach the controller in one call, so this interface has no way to set just
// one of them.
#define VUN_CORE_TIE_Color(Name, Slot)                                                     \
  HRESULT Get##Name(unsigned int& red, unsigned int& green, unsigned int& blue) override { \
    return Ctrl()->ReadColor(Slot, red, green, blue);                                      \
  }                                                                                        \
  HRESULT Set##Name(unsigned int red, unsigned int green, unsigned int blue) override {    \
    return Ctrl()->WriteColor(Slot, red, green, blue);                                     \
  }                                                                                        \
  VUN_CORE_TIE_INFO_LOCK(Name, Slot)
// Both pairs work on the same slot, and the argument's type picks the overload. A bool or a
// literal such as 1 goes to the int setter, since bool promotes to int; the boolean setter needs
// an actual unsigned char.
#define VUN_CORE_TIE_Culling(Name, Slot)             \
  HRESULT Get##Name(unsigned char& value) override { \
    return Ctrl()->ReadCullingBool(Slot, value);     \
  }                                                  \
  HRESULT Set##Name(unsigned char value) override {  \
    return Ctrl()->WriteCullingBool(Slot, value);    \
  }                                                  \
  HRESULT Get##Name(int& value) override {           \
    return Ctrl()->ReadInt(Slot, value);             \
  }                                                  \
  HRESULT Set##Name(int value) override {            \
    return Ctrl()->WriteInt(Slot, value);            \
  }                                                  \
  VUN_CORE_TIE_INFO_LOCK(Name, Slot)
