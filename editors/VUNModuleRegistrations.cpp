// Everything the module enters in the host's dictionaries when it is loaded: the factory
// interfaces by identifier, the bindings of its classes to the interfaces they offer, and
// its commands. One row per entry; the rows' macros write the identifiers, records,
// binding functions and static registration objects.
#include "VUNModuleRegistrations.h"

#include "VUNCommandCreation.h"
#include "VUNComponentModel.h"
#include "VUNDictionary.h"
#include "VUNFrmCheckHeader.h"
#include "VUNIGenericFactory.h"
#include "VUNILinetypeToolsEditorFactory.h"
#include "VUNINavigationToolsEditorFactory.h"
#include "VUNIPerfoToolsEditorFactory.h"
#include "VUNIStandardUserEditorFactory.h"
#include "VUNIStandardUserFrame.h"
#include "VUNIThicknessToolsEditorFactory.h"
#include "VUNIUserSettings.h"
#include "VUNIVRSettingsFactory.h"
#include "VUNIVisualizationToolsEditorFactory.h"
#include "VUNIVrmlSettingsFactory.h"
#include "VUNLinetypeToolsEditor.h"
#include "VUNLinetypeToolsEditorFactory.h"
#include "VUNLinetypeToolsFrame.h"
#include "VUNMetaClass.h"
#include "VUNModuleExport.h"
#include "VUNNavigationToolsEditor.h"
#include "VUNNavigationToolsEditorFactory.h"
#include "VUNPerfoToolsEditor.h"
#include "VUNPerfoToolsEditorFactory.h"
#include "VUNStdLinetypeEditorFactory.h"
#include "VUNThicknessToolsEditor.h"
#include "VUNThicknessToolsEditorFactory.h"
#include "VUNVRSettings.h"
#include "VUNVRSettingsFactory.h"
#include "VUNVisualizationToolsEditor.h"
#include "VUNVisualizationToolsEditorFactory.h"
#include "VUNVrmlSettings.h"
#include "VUNVrmlSettingsFactory.h"

namespace {
// Builds the record behind one interface's MetaObject(). VUN_FACTORY_INTERFACE calls it to
// initialize a function-local static, so it runs once per interface, on the first request, and
// later callers get the same pointer. The interface's dictionary row makes such a request while
// the module loads, and so do the binding rows further down.
VUNMetaClass* NewFactoryInterfaceRecord(const IID& id, const char* name) {
  // The parent is asked for through its class, so its record exists before this one is built on
  // it.
  auto* record = new VUNMetaClass(id, name, VUNIGenericFactory::MetaObject(), nullptr, VUNKindInterface);
  // The entry uses the identifier the record was built with; the two must stay equal for a lookup
  // by identifier to lead to this record.
  record->AddDictionary(id, "MetaObject");
  record->SetFWname("VUNIAApplicationFrame");
  return record;
}

// Ties: each interface operation calls the implementation's operation of the same name.
// The implementation is const in the factory operations, the call context is not.
template <class Interface, class Factory>
class FactoryTie final : public VUNTie<Interface> {
 public:
  using VUNTie<Interface>::VUNTie;
  // Here the name is an editor's class name. Through the tie over VUNPerfoToolsEditorFactory,
  // "VUNPerfoToolsEditor" gives 1 and "VUNNavigationToolsEditor" gives 0.
  unsigned char Support(const VUNUnicodeString& name) const override { return Impl()->Support(name); }
  // Here the name is an interface's, unlike in Support: the factories written by
  // VUN_IMPLEMENT_EDITOR_FACTORY build their editor and query it for that interface. The tie
  // passes the result on without adding or releasing a reference, so the caller receives the one
  // the query took, or null.
  VUNBaseUnknown* Create(const VUNUnicodeString& name) const override { return Impl()->Create(name); }

 private:
  const Factory* Impl() const {
    // Support and Create are const, which makes tie_ const here, while Run is given a modifiable
    // context; hence the const_cast. The implementation comes back as a pointer to const, so only
    // its const operations can be called. The this-> is required because tie_ belongs to a base
    // that depends on the template parameter and would not be found by its bare name.
    return static_cast<const Factory*>(Tie_StackCtx::Run(const_cast<VUNTieData&>(this->tie_)));
  }
};

// One template serves all seven options editors, since they offer these operations under the same
// names. The calls are resolved at compile time against Editor, so an editor lacking one of them
// fails to compile at its VUN_BINDING row. Editor need not derive from the interface.
template <class Interface, class Editor>
class UserSettingsTie final : public VUNTie<Interface> {
 public:
  using VUNTie<Interface>::VUNTie;
  void CreateEditorFrame(VUNDialog* parent) override { Impl()->CreateEditorFrame(parent); }
  // The argument of this and the next two operations is untyped and is handed over as received;
  // its meaning is a matter between the caller and the editor.
  void RefreshEditorFrame(void* argument) override { Impl()->RefreshEditorFrame(argument); }
  void CommitEditorValues(void* argument) override { Impl()->CommitEditorValues(argument); }
  void RollbackEditorValues(void* argument) override { Impl()->RollbackEditorValues(argument); }
  void CloseWindowFromEditor() override { Impl()->CloseWindowFromEditor(); }
  void ResetEditorToAdminValues() override { Impl()->ResetEditorToAdminValues(); }

 private:
  // Fetched anew for each call rather than stored. The static_cast makes no run-time check, so the
  // class named in the VUN_BINDING row must be the real type of the implementation the tie was
  // built over.
  Editor* Impl() { return static_cast<Editor*>(Tie_StackCtx::Run(this->tie_)); }
};

// More than a plain forward: the interface returns the page as a VUNDlgFrame, while the
// implementation writes a VUNLinetypeToolsFrame. The page type is fixed in the body, so despite
// the template parameter this tie fits only factories whose CreateStandardEditor accepts a
// VUNLinetypeToolsFrame**.
template <class Interface, class Factory>
class StandardEditorFactoryTie final : public VUNTie<Interface> {
 public:
  using VUNTie<Interface>::VUNTie;
  HRESULT CreateStandardEditor(VUNLineTypeStandard* standard, VUNDialog* parent,
                               VUNDlgFrame** frame) override {
    // A caller that wants no page back passes null; the null is passed on, so the implementation
    // can tell, and nothing is written through it.
    if (!frame) return Impl()->CreateStandardEditor(standard, parent, nullptr);
    // A VUNLinetypeToolsFrame** does not convert to a VUNDlgFrame**, so the page goes through a
    // local of the exact type, and assigning it converts the pointer itself. It starts as null
    // because it is copied out whatever the result: if the implementation fails without writing a
    // page, the caller's pointer becomes null instead of keeping its old value.
    VUNLinetypeToolsFrame* page = nullptr;
    const HRESULT hr = Impl()->CreateStandardEditor(standard, parent, &page);
    *frame = page;
    // The result is passed back unchanged, so a failure has to be read from it and not from the
    // page pointer alone.
    return hr;
  }

 private:
  Factory* Impl() { return static_cast<Factory*>(Tie_StackCtx::Run(this->tie_)); }
};

// Ties the line type page to the standards editor's frame interface. Frame is the page's own
// class, the same one that StandardEditorFactoryTie hands out as a VUNDlgFrame.
template <class Interface, class Frame>
class StandardUserFrameTie final : public VUNTie<Interface> {
 public:
  using VUNTie<Interface>::VUNTie;
  HRESULT SaveToStandard() override { return Impl()->SaveToStandard(); }

 private:
  // As in the other ties, the cast relies on the binding row naming the implementation's real
  // class.
  Frame* Impl() { return static_cast<Frame*>(Tie_StackCtx::Run(this->tie_)); }
};
}  // namespace

// An interface declared by the module: its identifier (exported when its header says so),
// its record (kind 8 over VUNIGenericFactory) and its row in the interface dictionary.
#define VUN_FACTORY_INTERFACE(Interface, ...)                                                              \
  const IID IID_##Interface = __VA_ARGS__;                                                                 \
  VUNMetaClass* Interface::MetaObject() {                                                                  \
    static VUNMetaClass* record = NewFactoryInterfaceRecord(IID_##Interface, #Interface);                  \
    return record;                                                                                         \
  }                                                                                                        \
  namespace {                                                                                              \
  VUNFillDictionary interfaceRow_##Interface(IID_##Interface, CLSID_VUNMetaClass, Interface::MetaObject(), \
                                             nullptr);                                                     \
  }

// A class offering an interface: the exported binding function, which always builds a new
// tie of the Tie template, and the binding row.
#define VUN_BINDING(Class, Interface, Tie)                                                                   \
  extern "C" VUN_MODULE_EXPORT VUNBaseUnknown* CreateTIE##Interface##Class(VUNBaseUnknown* object,           \
                                                                           VUNBaseUnknown* implementation) { \
    return new Tie<Interface, Class>(object, implementation, Interface::MetaObject());                       \
  }                                                                                                          \
  namespace {                                                                                                \
  VUNFillDictionary bindingRow_##Interface##Class(Class::MetaObject(), Interface::MetaObject(),              \
                                                  &CreateTIE##Interface##Class, nullptr, 1);                 \
  }

// A command: its name and its creation function fctCreate<Name>, declared by the command.
#define VUN_COMMAND(Name)                                       \
  namespace {                                                   \
  VUNFillDictionary commandRow_##Name(#Name, &fctCreate##Name); \
  }

// Factory interfaces.
VUN_FACTORY_INTERFACE(VUNILinetypeToolsEditorFactory,
                      {0x3B9BB0EC, 0x5A9B, 0x11D5, {0x80, 0x72, 0x00, 0x10, 0x83, 0xFF, 0x51, 0x4B}})
VUN_FACTORY_INTERFACE(VUNINavigationToolsEditorFactory,
                      {0x19831BB8, 0x78D2, 0x11D4, {0x94, 0x7A, 0x00, 0x04, 0xAC, 0x96, 0x2F, 0x9A}})
VUN_FACTORY_INTERFACE(VUNIPerfoToolsEditorFactory,
                      {0x85B294B7, 0x38D9, 0x0000, {0x02, 0x80, 0x03, 0x0B, 0xF0, 0x00, 0x00, 0x00}})
VUN_FACTORY_INTERFACE(VUNIThicknessToolsEditorFactory,
                      {0x90671459, 0xB896, 0x0000, {0x02, 0x80, 0x03, 0x0A, 0x75, 0x00, 0x00, 0x00}})
VUN_FACTORY_INTERFACE(VUNIVisualizationToolsEditorFactory,
                      {0x961D2146, 0x78D2, 0x11D4, {0x94, 0x7A, 0x00, 0x04, 0xAC, 0x96, 0x2F, 0x9A}})
VUN_FACTORY_INTERFACE(VUNIVRSettingsFactory,
                      {0x8CAFEA42, 0x522E, 0x0000, {0x02, 0x80, 0x03, 0x0A, 0xE4, 0x00, 0x00, 0x00}})
VUN_FACTORY_INTERFACE(VUNIVrmlSettingsFactory,
                      {0x702B2E2C, 0x290A, 0x11D5, {0xA3, 0xBC, 0x00, 0xD0, 0xB7, 0xAC, 0x63, 0xE4}})

// Options editors.
VUN_BINDING(VUNPerfoToolsEditor, VUNIUserSettings, UserSettingsTie)
VUN_BINDING(VUNVisualizationToolsEditor, VUNIUserSettings, UserSettingsTie)
VUN_BINDING(VUNNavigationToolsEditor, VUNIUserSettings, UserSettingsTie)
VUN_BINDING(VUNLinetypeToolsEditor, VUNIUserSettings, UserSettingsTie)
VUN_BINDING(VUNThicknessToolsEditor, VUNIUserSettings, UserSettingsTie)
VUN_BINDING(VUNVrmlSettings, VUNIUserSettings, UserSettingsTie)
VUN_BINDING(VUNVRSettings, VUNIUserSettings, UserSettingsTie)

// Editor factories.
VUN_BINDING(VUNLinetypeToolsEditorFactory, VUNILinetypeToolsEditorFactory, FactoryTie)
VUN_BINDING(VUNNavigationToolsEditorFactory, VUNINavigationToolsEditorFactory, FactoryTie)
VUN_BINDING(VUNPerfoToolsEditorFactory, VUNIPerfoToolsEditorFactory, FactoryTie)
VUN_BINDING(VUNThicknessToolsEditorFactory, VUNIThicknessToolsEditorFactory, FactoryTie)
VUN_BINDING(VUNVisualizationToolsEditorFactory, VUNIVisualizationToolsEditorFactory, FactoryTie)
VUN_BINDING(VUNVRSettingsFactory, VUNIVRSettingsFactory, FactoryTie)
VUN_BINDING(VUNVrmlSettingsFactory, VUNIVrmlSettingsFactory, FactoryTie)

// The standards editor's line type page and its factory.
VUN_BINDING(VUNStdLinetypeEditorFactory, VUNIStandardUserEditorFactory, StandardEditorFactoryTie)
VUN_BINDING(VUNLinetypeToolsFrame, VUNIStandardUserFrame, StandardUserFrameTie)

// Commands: VUN_COMMAND(<Name>), with the commands.
VUN_COMMAND(VUNCmdGauge)
VUN_COMMAND(VUNCmdScalePlane)
VUN_COMMAND(VUNMPCullingCmd)
VUN_COMMAND(VUNCmdShowVisuModeCustoPanel)
VUN_COMMAND(VUNCmdTrianglesCount)
VUN_COMMAND(VUNCmdDecodeAxisNamedViews)

namespace {
// Initializers within one source file run from top to bottom, so this record is fetched after the
// interface, binding and command rows above have been entered. The pointer is visible in this file
// only; other code gets it through the function below.
VUNMetaClass* checkHeaderRecord = VUNFrmCheckHeader::MetaObject();
}  // namespace

// Returns the stored pointer without any lookup. It is null until this file's static
// initialization has reached the variable, so it must not be called from another file's static
// initializer, whose order relative to this one is not fixed.
VUNMetaClass* VUNModuleCheckHeaderMetaObject() {
  return checkHeaderRecord;
}
