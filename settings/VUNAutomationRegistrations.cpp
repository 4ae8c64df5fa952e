// The automation interfaces of the settings controllers: their identifiers, their records
// with the dispatch tables generated from the attribute tables, and the rows that enter
// them, and the controllers that offer them, in the host's dictionaries at load.
#include <iterator>

#include "VUNComponentModel.h"
#include "VUNDictionary.h"
#include "VUNIAPMBAdhesionSettingAtt.h"
#include "VUNIAVisualizationSettingAtt.h"
#include "VUNIAVrmlSettingAtt.h"
#include "VUNMetaClass.h"
#include "VUNVisPMBAdhesionAutoSettingCtrl.h"
#include "VUNVisVrmlAutoSettingCtrl.h"
#include "VUNVizVisualizationAutoSettingCtrl.h"

namespace {
// The inherited operations take the first rows, then the .def file is expanded once with
// VUN_ATTRIBUTE turning each attribute into the dispatch rows of its type. The method numbers run
// the other way, attributes first and inherited operations last, so a row's position in this array
// is not its method number.
constexpr VUNDispatchMethod kVisualizationMethods[] = {
    VUN_AUTO_DISPATCH_INHERITED(VUNIAVisualizationSettingAtt)
#define VUN_ATTRIBUTE(Name, Type, ...) VUN_AUTO_DISPATCH_##Type(VUNIAVisualizationSettingAtt, Name)
#include "VUNVisualizationAttributes.def"
};
// VUN_ATTRIBUTE is defined anew for each table with no #undef between, which relies on the
// included .def file to undefine it at its end.
constexpr VUNDispatchMethod kVrmlMethods[] = {VUN_AUTO_DISPATCH_INHERITED(VUNIAVrmlSettingAtt)
#define VUN_ATTRIBUTE(Name, Type, ...) VUN_AUTO_DISPATCH_##Type(VUNIAVrmlSettingAtt, Name)
#include "VUNVrmlAttributes.def"
};
constexpr VUNDispatchMethod kPMBAdhesionMethods[] = {VUN_AUTO_DISPATCH_INHERITED(VUNIAPMBAdhesionSettingAtt)
#define VUN_ATTRIBUTE(Name, Type, ...) VUN_AUTO_DISPATCH_##Type(VUNIAPMBAdhesionSettingAtt, Name)
#include "VUNPMBAdhesionAttributes.def"
};
// Every operation has its row: the last method number is the count of operations.
static_assert(std::size(kVisualizationMethods) == VUNIAVisualizationSettingAtt::kGetItem);
// Numbering starts at 1 because kNoMethod takes 0. With 36 attribute operations kCommit is 37, and
// the inherited numbers continue from there to kGetItem. The check compares counts only: rows in a
// wrong order would still compile.
static_assert(std::size(kVrmlMethods) == VUNIAVrmlSettingAtt::kGetItem);
static_assert(std::size(kPMBAdhesionMethods) == VUNIAPMBAdhesionSettingAtt::kGetItem);

// N is deduced from the array reference, so the row count in the table cannot drift from the
// array. The table refers to the rows instead of holding them, so pass only arrays with static
// storage.
template <std::size_t N>
constexpr VUNDispatchTable Table(const char* interfaceName, const VUNDispatchMethod (&methods)[N]) {
  return {interfaceName, methods, static_cast<int>(N)};
}
// Being constexpr, the tables are complete before any dynamic initialization, so the records built
// while the plug-in loads can take their addresses.
constexpr VUNDispatchTable kVisualizationTable = Table("VUNIAVisualizationSettingAtt", kVisualizationMethods);
constexpr VUNDispatchTable kVrmlTable = Table("VUNIAVrmlSettingAtt", kVrmlMethods);
constexpr VUNDispatchTable kPMBAdhesionTable = Table("VUNIAPMBAdhesionSettingAtt", kPMBAdhesionMethods);

// Each interface's MetaObject() calls this to initialize a function-local static, so it runs once
// per interface, on the first request, whichever row or caller comes first. Nothing here deletes
// the record.
VUNMetaClass* NewAutomationInterfaceRecord(const IID& id, const char* name, const VUNDispatchTable* table) {
  auto* record = new VUNMetaClass(id, name, VUNBaseUnknown::MetaObject(), nullptr, VUNKindInterface);
  record->AddDictionary(id, "MetaObject");
  record->SetFWname("VUNIAApplicationFrame");
  record->SetDispatchTable(table);
  return record;
}

// The component model creates a data extension through its record's create function.
VUNMetaClass* ExtensionRecord(VUNMetaClass* record, VUNCreateFunction create) {
  // Returning the record lets the binding macro set the create function inside the constructor
  // argument, so it is in place before VUNFillDictionary receives the record.
  record->SetCreateFunction(create);
  return record;
}
}  // namespace

// An automation interface: its identifier, its record and its row in the interface dictionary.
#define VUN_AUTOMATION_INTERFACE(Interface, Table, ...)                                                    \
  const IID IID_##Interface = __VA_ARGS__;                                                                 \
  VUNMetaClass* Interface::MetaObject() {                                                                  \
    static VUNMetaClass* record = NewAutomationInterfaceRecord(IID_##Interface, #Interface, &Table);       \
    return record;                                                                                         \
  }                                                                                                        \
  namespace {                                                                                              \
  VUNFillDictionary interfaceRow_##Interface(IID_##Interface, CLSID_VUNMetaClass, Interface::MetaObject(), \
                                             nullptr);                                                     \
  }

// A controller offering its interface through the exported binding function.
#define VUN_AUTOMATION_BINDING(Class, Interface)                                                           \
  namespace {                                                                                              \
  VUNFillDictionary bindingRow_##Class(ExtensionRecord(Class::MetaObject(), &Class::CreateItself),         \
                                       Interface::MetaObject(), &CreateTIE##Interface##Class, nullptr, 1); \
  }

// The braced identifier contains commas, so the macro collects it through __VA_ARGS__. The row
// objects are initialized in the order written here, which enters the three interface rows before
// the controllers' bindings to them.
VUN_AUTOMATION_INTERFACE(VUNIAVisualizationSettingAtt, kVisualizationTable,
                         {0x4A3F7C10, 0x9B2E, 0x4C61, {0xA5, 0x0D, 0x3E, 0x81, 0x56, 0x49, 0x5A, 0x01}})
VUN_AUTOMATION_INTERFACE(VUNIAVrmlSettingAtt, kVrmlTable,
                         {0x4A3F7C11, 0x9B2E, 0x4C61, {0xA5, 0x0D, 0x3E, 0x81, 0x56, 0x52, 0x4D, 0x02}})
VUN_AUTOMATION_INTERFACE(VUNIAPMBAdhesionSettingAtt, kPMBAdhesionTable,
                         {0x4A3F7C12, 0x9B2E, 0x4C61, {0xA5, 0x0D, 0x3E, 0x81, 0x56, 0x50, 0x4D, 0x03}})

VUN_AUTOMATION_BINDING(VUNVizVisualizationAutoSettingCtrl, VUNIAVisualizationSettingAtt)
VUN_AUTOMATION_BINDING(VUNVisPMBAdhesionAutoSettingCtrl, VUNIAPMBAdhesionSettingAtt)
VUN_AUTOMATION_BINDING(VUNVisVrmlAutoSettingCtrl, VUNIAVrmlSettingAtt)
