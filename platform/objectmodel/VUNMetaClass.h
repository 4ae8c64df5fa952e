// Metaclass records: what the component model knows of a class, an interface or a tie.
#pragma once

#include <string>
#include <vector>

#include "VUNGUID.h"
#include "VUNTypes.h"

class VUNBaseUnknown;
class VUNMetaClass;
struct VUNDispatchTable;

// Kinds of class recorded by the component model.
enum VUNClassKind : int {
  VUNKindImplementation = 1,  // a component of its own
  VUNKindDataExtension = 2,   // adds interfaces to a component, with data per extended object
  VUNKindCodeExtension = 3,   // adds interfaces to a component, without data of its own
  VUNKindTie = 6,             // binding of an ordinary interface
  VUNKindTieAutomation = 7,   // binding of an automation interface
  VUNKindInterface = 8,
};

using VUNCreateFunction = VUNBaseUnknown* (*)();
// A creator shared by several classes, told which class it makes (classes configured at run
// time, whose records differ only in their names).
using VUNRecordCreateFunction = VUNBaseUnknown* (*)(const VUNMetaClass& record);

class VUNMetaClass {
 public:
  // Interface and tie records: identifier, name, base record, implementation record, kind.
  VUNMetaClass(const GUID& id, const char* name, VUNMetaClass* base, VUNMetaClass* implementation, int kind);
  ~VUNMetaClass();
  VUNMetaClass(const VUNMetaClass&) = delete;
  VUNMetaClass& operator=(const VUNMetaClass&) = delete;

  const char* GetName() const { return name_.c_str(); }
  const GUID& GetClassId() const { return id_; }
  int GetKind() const { return kind_; }
  VUNMetaClass* GetBase() const { return base_; }
  VUNMetaClass* GetImplementation() const { return implementation_; }
  const char* GetFWname() const { return framework_.c_str(); }
  int GetObjectSize() const { return size_; }
  // Names of the components this class extends ("VUNNull" entries are not kept).
  const std::vector<std::string>& GetExtendedComponents() const { return extends_; }
  bool Extends(const char* componentName) const;

  void SetFWname(const char* framework);
  // Declares the class an extension of one more component as well.
  void SetExtensionOf(VUNMetaClass* component);
  void SetObjectSize(int size) { size_ = size; }

  // Creator of new objects of the class, used by component instantiation and extensions.
  void SetCreateFunction(VUNCreateFunction create) { create_ = create; }
  VUNCreateFunction GetCreateFunction() const { return create_; }
  // Used when the class has no plain creator.
  void SetRecordCreateFunction(VUNRecordCreateFunction create) { recordCreate_ = create; }
  VUNRecordCreateFunction GetRecordCreateFunction() const { return recordCreate_; }
  VUNBaseUnknown* CreateInstance() const {
    return create_ ? create_() : recordCreate_ ? recordCreate_(*this) : nullptr;
  }

  // Automation interfaces: the method table used by dispatch by name and number.
  void SetDispatchTable(const VUNDispatchTable* table) { dispatch_ = table; }
  const VUNDispatchTable* GetDispatchTable() const { return dispatch_; }

  // Enters this interface record in the interface dictionary under its identifier.
  void AddDictionary(const GUID& id, const char* operation);

  // True when this class is the named class or derives from it.
  int IsAKindOf(const char* name) const;
  int IsAKindOf(const VUNMetaClass* other) const;

  // Names of every class that offers the named interface, directly or as an extension.
  static std::vector<std::string> ListOfSupportedClass(const char* interfaceName);

 private:
  friend VUNMetaClass* fct_RetrieveMetaObject(const char*, int, VUNMetaClass*, const char*, const char*, int);
  VUNMetaClass(const char* name, int kind, VUNMetaClass* base, const char* extends, const char* framework,
               int size);

  GUID id_{};
  std::string name_;
  int kind_ = 0;
  VUNMetaClass* base_ = nullptr;
  VUNMetaClass* implementation_ = nullptr;
  std::vector<std::string> extends_;
  std::string framework_;
  int size_ = 0;
  VUNCreateFunction create_ = nullptr;
  VUNRecordCreateFunction recordCreate_ = nullptr;
  const VUNDispatchTable* dispatch_ = nullptr;
};

// The class record of `name`, created on the first call with the other arguments and
// returned unchanged afterwards. Records live as long as the process.
VUNMetaClass* fct_RetrieveMetaObject(const char* name, int kind, VUNMetaClass* base, const char* extends,
                                     const char* framework, int size);
// The class record registered under `name`, or null.
VUNMetaClass* fct_FindMetaObject(const char* name);
// `object` when it is of the recorded class or a class derived from it, else null.
VUNBaseUnknown* VUNSysDynamicCast(const VUNMetaClass* record, VUNBaseUnknown* object);
template <class T>
T* VUNSysDynamicCast(const VUNMetaClass* record, VUNBaseUnknown* object) {
  return dynamic_cast<T*>(VUNSysDynamicCast(record, object));
}
