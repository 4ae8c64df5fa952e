/*
 * Holds the process-wide registries of the component model: creation functions by command name,
 * interface records by identifier, and bindings from classes to interfaces. Registration objects
 * fill them through the Add functions, which silently ignore rows with null parts. The first
 * record for an interface identifier stays, a later command of the same name replaces the earlier
 * one, and bindings are appended in order. Adding or removing bindings raises a generation count,
 * which tells holders of cached answers to look again.
 */
#include "VUNDictionary.h"

#include <algorithm>
#include <map>

#include "VUNMetaClass.h"

namespace {
struct Dictionaries {
  // The transparent comparison lets a lookup by C string run without building a std::string.
  std::map<std::string, VUNCommandCreateFunction, std::less<>> commands;
  std::vector<std::pair<IID, VUNMetaClass*>> interfaces;
  std::vector<VUNBindingEntry> bindings;
  std::size_t generation = 0;
};

// Built on first use, so that static registrations of any library may run in any order.
Dictionaries& Dicts() {
  static Dictionaries d;
  return d;
}
}  // namespace

namespace VUNDictionary {
VUNCommandCreateFunction FindCommand(const char* name) {
  if (!name) return nullptr;
  auto it = Dicts().commands.find(name);
  return it == Dicts().commands.end() ? nullptr : it->second;
}

std::vector<std::string> CommandNames() {
  std::vector<std::string> names;
  // The map is ordered by key, so the names come out sorted.
  for (const auto& [name, fn] : Dicts().commands) names.push_back(name);
  return names;
}

VUNMetaClass* FindInterface(const IID& id) {
  for (const auto& [iid, record] : Dicts().interfaces)
    if (iid == id) return record;
  return nullptr;
}

VUNMetaClass* FindInterfaceByName(const char* name) {
  if (!name) return nullptr;
  for (const auto& [iid, record] : Dicts().interfaces)
    if (record && std::string_view(record->GetName()) == name) return record;
  return nullptr;
}

void AddInterface(const IID& id, VUNMetaClass* record) {
  if (!record || FindInterface(id)) return;
  Dicts().interfaces.emplace_back(id, record);
}

void AddBinding(VUNMetaClass* classRecord, VUNMetaClass* interfaceRecord, VUNBindingFunction bind) {
  if (!classRecord || !interfaceRecord || !bind) return;
  // Repeated pairs are not filtered out. Growth may move the entries, so pointers into the list
  // hold only until the next change.
  Dicts().bindings.push_back({classRecord, interfaceRecord, bind});
  ++Dicts().generation;
}

void RemoveBinding(const VUNMetaClass* classRecord, const VUNMetaClass* interfaceRecord) {
  std::vector<VUNBindingEntry>& bindings = Dicts().bindings;
  const auto removed = std::remove_if(bindings.begin(), bindings.end(), [&](const VUNBindingEntry& b) {
    return b.classRecord == classRecord && b.interfaceRecord == interfaceRecord;
  });
  // With no match the generation stays as it was, and cached answers remain valid.
  if (removed == bindings.end()) return;
  // Removes every entry of the pair, including repeated ones, and keeps the order of the rest,
  // which decides which binding is found first.
  bindings.erase(removed, bindings.end());
  ++Dicts().generation;
}

std::size_t BindingsGeneration() {
  return Dicts().generation;
}

void AddCommand(const char* name, VUNCommandCreateFunction create) {
  if (name && create) Dicts().commands[name] = create;
}

const std::vector<VUNBindingEntry>& Bindings() {
  return Dicts().bindings;
}
}  // namespace VUNDictionary

VUNFillDictionary::VUNFillDictionary(const char* commandName, VUNCommandCreateFunction create) {
  VUNDictionary::AddCommand(commandName, create);
}

VUNFillDictionary::VUNFillDictionary(const IID& id, const CLSID& /*kind*/, VUNMetaClass* interfaceRecord,
                                     void* /*reserved*/) {
  VUNDictionary::AddInterface(id, interfaceRecord);
}

VUNFillDictionary::VUNFillDictionary(VUNMetaClass* classRecord, VUNMetaClass* interfaceRecord,
                                     VUNBindingFunction bind, void* /*reserved*/, int /*flag*/) {
  VUNDictionary::AddBinding(classRecord, interfaceRecord, bind);
}
