// How the module enters itself in the host's dictionaries when it is loaded: the factory
// interfaces by identifier, the bindings of its classes to the interfaces they offer, and its
// commands. Each tab registers its own classes, in its factory's file, with the row macros
// below; they write the identifiers, records, binding functions and static registration
// objects. What the module keeps from its load-time registrations for its own later use is
// here too.
#pragma once

#include "VUNComponentModel.h"
#include "VUNDictionary.h"
#include "VUNIGenericFactory.h"
#include "VUNIUserSettings.h"
#include "VUNMetaClass.h"
#include "VUNModuleExport.h"
#include "VUNUnicodeString.h"

// The record of the host's check-header class, fetched when the module is loaded; the
// scale-plane command tests its command header against it.
VUNMetaClass* VUNModuleCheckHeaderMetaObject();

// The record of a factory interface declared by the module: kind 8 over VUNIGenericFactory.
VUNMetaClass* VUNNewFactoryInterfaceRecord(const IID& id, const char* name);

namespace VUNRegistration {
// Ties: each interface operation calls the implementation's operation of the same name.
// The implementation is const in the factory operations, the call context is not.
template <class Interface, class Factory>
class FactoryTie final : public VUNTie<Interface> {
 public:
  using VUNTie<Interface>::VUNTie;
  unsigned char Support(const VUNUnicodeString& name) const override { return Impl()->Support(name); }
  VUNBaseUnknown* Create(const VUNUnicodeString& name) const override { return Impl()->Create(name); }

 private:
  const Factory* Impl() const {
    return static_cast<const Factory*>(Tie_StackCtx::Run(const_cast<VUNTieData&>(this->tie_)));
  }
};

template <class Interface, class Editor>
class UserSettingsTie final : public VUNTie<Interface> {
 public:
  using VUNTie<Interface>::VUNTie;
  void CreateEditorFrame(VUNDialog* parent) override { Impl()->CreateEditorFrame(parent); }
  void RefreshEditorFrame(void* argument) override { Impl()->RefreshEditorFrame(argument); }
  void CommitEditorValues(void* argument) override { Impl()->CommitEditorValues(argument); }
  void RollbackEditorValues(void* argument) override { Impl()->RollbackEditorValues(argument); }
  void CloseWindowFromEditor() override { Impl()->CloseWindowFromEditor(); }
  void ResetEditorToAdminValues() override { Impl()->ResetEditorToAdminValues(); }

 private:
  Editor* Impl() { return static_cast<Editor*>(Tie_StackCtx::Run(this->tie_)); }
};
}  // namespace VUNRegistration

// An interface declared by the module: its identifier (exported when its header says so),
// its record and its row in the interface dictionary.
#define VUN_FACTORY_INTERFACE(Interface, ...)                                                              \
  const IID IID_##Interface = __VA_ARGS__;                                                                 \
  VUNMetaClass* Interface::MetaObject() {                                                                  \
    static VUNMetaClass* record = VUNNewFactoryInterfaceRecord(IID_##Interface, #Interface);               \
    return record;                                                                                         \
  }                                                                                                        \
  namespace {                                                                                              \
  VUNFillDictionary interfaceRow_##Interface(IID_##Interface, CLSID_VUNMetaClass, Interface::MetaObject(), \
                                             nullptr);                                                     \
  }

// A class offering an interface: the exported binding function, which always builds a new
// tie of the Tie template (Tie<Interface, Class>), and the binding row.
#define VUN_BINDING(Class, Interface, Tie)                                                                   \
  extern "C" VUN_MODULE_EXPORT VUNBaseUnknown* CreateTIE##Interface##Class(VUNBaseUnknown* object,           \
                                                                           VUNBaseUnknown* implementation) { \
    return new Tie<Interface, Class>(object, implementation, Interface::MetaObject());                       \
  }                                                                                                          \
  namespace {                                                                                                \
  VUNFillDictionary bindingRow_##Interface##Class(Class::MetaObject(), Interface::MetaObject(),              \
                                                  &CreateTIE##Interface##Class, nullptr, 1);                 \
  }

// An options editor and its factory: the editor offers VUNIUserSettings, the factory its
// factory interface.
#define VUN_EDITOR_FACTORY_BINDINGS(Editor, Factory, FactoryInterface)    \
  VUN_BINDING(Editor, VUNIUserSettings, VUNRegistration::UserSettingsTie) \
  VUN_BINDING(Factory, FactoryInterface, VUNRegistration::FactoryTie)

// A command: its name and its creation function fctCreate<Name>, declared by the command.
#define VUN_COMMAND(Name)                                       \
  namespace {                                                   \
  VUNFillDictionary commandRow_##Name(#Name, &fctCreate##Name); \
  }
