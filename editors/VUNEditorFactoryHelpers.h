// What the module's editor factories share: the Support and Create rules, the factory
// record, and the macro that writes a factory's class members from those.
#pragma once

#include "VUNClassMacros.h"
#include "VUNUnicodeString.h"

class VUNBaseUnknown;
class VUNMetaClass;

// Builds a new editor, owned by the caller; null while an editor class is missing.
using VUNEditorCreateFunction = VUNBaseUnknown* (*)();

// The create function of an editor class, for a factory's table row.
template <class Editor>
VUNBaseUnknown* VUNNewEditor() {
  return new Editor;
}

// 1 exactly when `name` is `editorClassName` (whole string, case-sensitive).
unsigned char VUNEditorFactorySupport(const VUNUnicodeString& name, const char* editorClassName);
// Builds an editor, queries the interface named `interfaceName`, releases the editor's own
// reference and returns the query's (null, with the editor gone, when it lacks the interface).
VUNBaseUnknown* VUNEditorFactoryCreate(VUNEditorCreateFunction createEditor,
                                       const VUNUnicodeString& interfaceName);
// The record of a factory class: a code extension over VUNExtensionAdapter of both
// "VUNEditorManager2" and "VUNUserSettingsManager", built with `createItself`.
VUNMetaClass* VUNEditorFactoryRecord(const char* className, int objectSize,
                                     VUNEditorCreateFunction createItself);

// Defines the members declared by a factory class (VUN_DECLARE_CLASS plus constructor,
// destructor, CreateItself, Support and Create) for the editor of that class name.
#define VUN_IMPLEMENT_EDITOR_FACTORY(Class, EditorClassName, CreateEditor)                                 \
  VUNMetaClass* Class::meta_object = nullptr;                                                              \
  VUNMetaClass* Class::MetaObject() {                                                                      \
    if (!meta_object)                                                                                      \
      meta_object = VUNEditorFactoryRecord(#Class, static_cast<int>(sizeof(Class)), &Class::CreateItself); \
    return meta_object;                                                                                    \
  }                                                                                                        \
  const CLSID& Class::ClassId() {                                                                          \
    return MetaObject()->GetClassId();                                                                     \
  }                                                                                                        \
  const char* Class::ClassName() {                                                                         \
    return MetaObject()->GetName();                                                                        \
  }                                                                                                        \
  VUNMetaClass* Class::GetMetaObject() const {                                                             \
    return MetaObject();                                                                                   \
  }                                                                                                        \
  const char* Class::IsA() const {                                                                         \
    return ClassName();                                                                                    \
  }                                                                                                        \
  int Class::IsAKindOf(const char* name) const {                                                           \
    return MetaObject()->IsAKindOf(name);                                                                  \
  }                                                                                                        \
  Class::Class() = default;                                                                                \
  Class::~Class() = default;                                                                               \
  VUNBaseUnknown* Class::CreateItself() {                                                                  \
    return new Class;                                                                                      \
  }                                                                                                        \
  unsigned char Class::Support(const VUNUnicodeString& name) const {                                       \
    return VUNEditorFactorySupport(name, EditorClassName);                                                 \
  }                                                                                                        \
  VUNBaseUnknown* Class::Create(const VUNUnicodeString& name) const {                                      \
    return VUNEditorFactoryCreate(CreateEditor, name);                                                     \
  }
