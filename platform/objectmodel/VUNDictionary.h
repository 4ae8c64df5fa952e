// The object modeler's dictionaries: commands by name, interfaces by identifier and name,
// and the bindings that say which class offers which interface.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "VUNGUID.h"
#include "VUNTypes.h"

class VUNBaseUnknown;
class VUNMetaClass;

// Builds the object (a tie) that presents an interface of `implementation` for `object`,
// the component that was asked. The result is the interface pointer, not yet referenced.
using VUNBindingFunction = VUNBaseUnknown* (*)(VUNBaseUnknown* object, VUNBaseUnknown* implementation);
// Creates a new command; the caller owns it.
using VUNCommandCreateFunction = VUNBaseUnknown* (*)();

struct VUNBindingEntry {
  VUNMetaClass* classRecord;
  VUNMetaClass* interfaceRecord;
  VUNBindingFunction bind;
};

namespace VUNDictionary {
VUNCommandCreateFunction FindCommand(const char* name);
std::vector<std::string> CommandNames();
VUNMetaClass* FindInterface(const IID& id);
VUNMetaClass* FindInterfaceByName(const char* name);
void AddInterface(const IID& id, VUNMetaClass* record);
void AddBinding(VUNMetaClass* classRecord, VUNMetaClass* interfaceRecord, VUNBindingFunction bind);
void AddCommand(const char* name, VUNCommandCreateFunction create);
const std::vector<VUNBindingEntry>& Bindings();
// Removes the bindings of the class to the interface (classes configured at run time). Ties
// already made for living objects stay theirs.
void RemoveBinding(const VUNMetaClass* classRecord, const VUNMetaClass* interfaceRecord);
// Changes with every binding added or removed: answers derived from Bindings() hold while it
// stays the same.
std::size_t BindingsGeneration();
}  // namespace VUNDictionary

// Static registration objects: constructing one enters one row in a dictionary.
class VUNFillDictionary {
 public:
  // Command name and its creation function.
  VUNFillDictionary(const char* commandName, VUNCommandCreateFunction create);
  // Interface identifier, CLSID_VUNMetaClass, the interface record, null.
  VUNFillDictionary(const IID& id, const CLSID& kind, VUNMetaClass* interfaceRecord, void* reserved);
  // Class record, interface record, binding function, null, 1.
  VUNFillDictionary(VUNMetaClass* classRecord, VUNMetaClass* interfaceRecord, VUNBindingFunction bind,
                    void* reserved, int flag);
};
