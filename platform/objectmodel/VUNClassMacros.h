// Declares and defines the members every class of the component model carries:
// ClassName, ClassId, MetaObject (built on first use), GetMetaObject, IsA, IsAKindOf.
#pragma once

#include "VUNMetaClass.h"

// The macros form a pair: VUN_DECLARE_CLASS goes in the class body and leaves the access public
// for whatever follows it, and VUN_IMPLEMENT_CLASS goes in exactly one source file, because it
// defines the static meta_object. That pointer starts as a constant null, so MetaObject() can
// already be called from static registration objects in other sources. Its first call evaluates
// Base::MetaObject() as an argument, so the base's record exists before the derived one; later
// calls return the stored pointer. GetMetaObject, IsA and IsAKindOf are virtual and answer for the
// object's actual class, while the static members answer for the class they are called on.
#define VUN_DECLARE_CLASS                         \
 public:                                          \
  static VUNMetaClass* MetaObject();              \
  static const CLSID& ClassId();                  \
  static const char* ClassName();                 \
  VUNMetaClass* GetMetaObject() const override;   \
  const char* IsA() const override;               \
  int IsAKindOf(const char* name) const override; \
                                                  \
 private:                                         \
  static VUNMetaClass* meta_object;               \
                                                  \
 public:

// Class, kind, base class (a C++ class with MetaObject()), extended component name or "VUNNull".
#define VUN_IMPLEMENT_CLASS(Class, Kind, Base, Extends)                                               \
  VUNMetaClass* Class::meta_object = nullptr;                                                         \
  VUNMetaClass* Class::MetaObject() {                                                                 \
    if (!meta_object)                                                                                 \
      meta_object = fct_RetrieveMetaObject(#Class, Kind, Base::MetaObject(), Extends,                 \
                                           "VUNIAApplicationFrame", static_cast<int>(sizeof(Class))); \
    return meta_object;                                                                               \
  }                                                                                                   \
  const CLSID& Class::ClassId() {                                                                     \
    return MetaObject()->GetClassId();                                                                \
  }                                                                                                   \
  const char* Class::ClassName() {                                                                    \
    return MetaObject()->GetName();                                                                   \
  }                                                                                                   \
  VUNMetaClass* Class::GetMetaObject() const {                                                        \
    return MetaObject();                                                                              \
  }                                                                                                   \
  const char* Class::IsA() const {                                                                    \
    return ClassName();                                                                               \
  }                                                                                                   \
  int Class::IsAKindOf(const char* name) const {                                                      \
    return MetaObject()->IsAKindOf(name);                                                             \
  }
