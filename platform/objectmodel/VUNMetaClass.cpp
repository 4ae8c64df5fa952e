#include "VUNMetaClass.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <map>
#include <memory>

#include "VUNBaseUnknown.h"
#include "VUNDictionary.h"

namespace {
// Class records by name; they live as long as the process.
std::map<std::string, std::unique_ptr<VUNMetaClass>, std::less<>>& ClassRecords() {
  // Built on the first call, so a class registered while other globals are still being initialised
  // finds a ready map. std::less<> lets find take a const char* without making a string.
  static std::map<std::string, std::unique_ptr<VUNMetaClass>, std::less<>> records;
  return records;
}

// A stable identifier for a class record made from its name (FNV-1a), so that ClassId()
// is the same in every run.
GUID IdFromName(const std::string& name) {
  std::uint64_t h1 = 1469598103934665603ull, h2 = 1099511628211ull * 31;
  for (unsigned char c : name) {
    h1 = (h1 ^ c) * 1099511628211ull;
    h2 = (h2 ^ c) * 1469598103934665603ull;
  }
  GUID id{};
  // The first three fields split h1 into bits 63-32, 31-16 and 15-0, and Data4 takes h2 from its
  // lowest byte up; shifting gives the same fields on machines of either byte order.
  id.Data1 = static_cast<std::uint32_t>(h1 >> 32);
  id.Data2 = static_cast<std::uint16_t>(h1 >> 16);
  id.Data3 = static_cast<std::uint16_t>(h1);
  for (int i = 0; i < 8; ++i) id.Data4[i] = static_cast<std::uint8_t>(h2 >> (8 * i));
  return id;
}
}  // namespace

VUNMetaClass::VUNMetaClass(const GUID& id, const char* name, VUNMetaClass* base, VUNMetaClass* implementation,
                           int kind)
    : id_(id), name_(name ? name : ""), kind_(kind), base_(base), implementation_(implementation) {}

VUNMetaClass::VUNMetaClass(const char* name, int kind, VUNMetaClass* base, const char* extends,
                           const char* framework, int size)
    : id_(IdFromName(name)),
      name_(name),
      kind_(kind),
      base_(base),
      framework_(framework ? framework : ""),
      size_(size) {
  // The null test has to come first, because a string_view cannot be made from null; null, an
  // empty name and "VUNNull" all leave the list empty.
  if (extends && std::string_view(extends) != "VUNNull" && *extends) extends_.emplace_back(extends);
}

VUNMetaClass::~VUNMetaClass() = default;

bool VUNMetaClass::Extends(const char* componentName) const {
  return componentName && std::find(extends_.begin(), extends_.end(), componentName) != extends_.end();
}

void VUNMetaClass::SetFWname(const char* framework) {
  framework_ = framework ? framework : "";
}

void VUNMetaClass::SetExtensionOf(VUNMetaClass* component) {
  if (component && !Extends(component->GetName())) extends_.emplace_back(component->GetName());
}

void VUNMetaClass::AddDictionary(const GUID& id, const char* /*operation*/) {
  VUNDictionary::AddInterface(id, this);
}

int VUNMetaClass::IsAKindOf(const char* name) const {
  if (!name) return 0;
  for (const VUNMetaClass* c = this; c; c = c->base_)
    if (c->name_ == name) return 1;
  return 0;
}

int VUNMetaClass::IsAKindOf(const VUNMetaClass* other) const {
  if (!other) return 0;
  for (const VUNMetaClass* c = this; c; c = c->base_)
    if (c == other) return 1;
  return 0;
}

std::vector<std::string> VUNMetaClass::ListOfSupportedClass(const char* interfaceName) {
  VUNMetaClass* itf = VUNDictionary::FindInterfaceByName(interfaceName);
  if (!itf) return {};
  // The last answer, while no binding came or went: a page asks for the same interface's
  // classes at every open (the VR page its daemons), and the walk covers every binding.
  struct Answer {
    const VUNMetaClass* itf = nullptr;
    std::size_t bindings = 0;
    std::vector<std::string> names;
  };
  thread_local Answer last;
  const std::size_t bindings = VUNDictionary::BindingsGeneration();
  if (last.itf == itf && last.bindings == bindings) return last.names;
  std::vector<std::string> names;
  for (const VUNBindingEntry& b : VUNDictionary::Bindings()) {
    if (b.interfaceRecord != itf || !b.classRecord) continue;
    if (std::find(names.begin(), names.end(), b.classRecord->GetName()) == names.end())
      names.emplace_back(b.classRecord->GetName());
  }
  last = {itf, bindings, names};
  return names;
}

VUNMetaClass* fct_RetrieveMetaObject(const char* name, int kind, VUNMetaClass* base, const char* extends,
                                     const char* framework, int size) {
  if (!name) return nullptr;
  auto& records = ClassRecords();
  auto it = records.find(name);
  if (it != records.end()) return it->second.get();
  // The constructor is private and open to this function as a friend, which std::make_unique is
  // not.
  auto* record = new VUNMetaClass(name, kind, base, extends, framework, size);
  records.emplace(name, std::unique_ptr<VUNMetaClass>(record));
  return record;
}

VUNMetaClass* fct_FindMetaObject(const char* name) {
  if (!name) return nullptr;
  // The records found last, checked by name: components are instantiated by the same few
  // names over and over. Records live as long as the process, so a kept one stays valid.
  constexpr std::size_t kKept = 4;
  thread_local VUNMetaClass* kept[kKept] = {};
  thread_local std::size_t next = 0;
  for (VUNMetaClass* record : kept)
    if (record && std::strcmp(record->GetName(), name) == 0) return record;
  auto& records = ClassRecords();
  auto it = records.find(name);
  if (it == records.end()) return nullptr;
  // Only hits are kept, so a name that was missing can still be found once its class is
  // registered; the fifth record found takes the first one's slot.
  kept[next] = it->second.get();
  next = (next + 1) % kKept;
  return it->second.get();
}

VUNBaseUnknown* VUNSysDynamicCast(const VUNMetaClass* record, VUNBaseUnknown* object) {
  if (!record || !object) return nullptr;
  VUNMetaClass* own = object->GetMetaObject();
  return own && own->IsAKindOf(record) ? object : nullptr;
}
