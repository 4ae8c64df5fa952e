// Root of every component, interface and tie: reference counting, interface queries by
// identifier and by name, and the metaclass record of the class.
#pragma once

#include <memory>

#include "VUNGUID.h"
#include "VUNRef.h"
#include "VUNSmallBlockPool.h"
#include "VUNTypes.h"

class VUNMetaClass;
struct VUNComponentState;

class VUNBaseUnknown {
 public:
  VUNBaseUnknown();
  virtual ~VUNBaseUnknown();
  VUNBaseUnknown(const VUNBaseUnknown&) = delete;
  VUNBaseUnknown& operator=(const VUNBaseUnknown&) = delete;
  // Components, their ties and extensions are made and released in numbers (a settings
  // controller with its automation extension and two ties for every setting frame of a
  // page): their memory is recycled per thread. Widgets take theirs from the global heap
  // (VUNCommand).
  static void* operator new(std::size_t size) { return VUNSmallBlockPool::Allocate(size); }
  static void operator delete(void* block, std::size_t size) { VUNSmallBlockPool::Free(block, size); }

  // Finds the interface on this object, its bases and its extensions. On success `*ppv`
  // holds a new reference that the caller releases.
  virtual HRESULT QueryInterface(const IID& iid, void** ppv);
  // Name-based form: the interface whose name is `interfaceName`, referenced, or null.
  VUNBaseUnknown* QueryInterface(const char* interfaceName);
  virtual ULONG AddRef();
  virtual ULONG Release();
  virtual VUNMetaClass* GetMetaObject() const;
  virtual const char* IsA() const;
  virtual int IsAKindOf(const char* name) const;
  static VUNMetaClass* MetaObject();
  static const CLSID& ClassId();
  static const char* ClassName();

  // For an extension: the component object it extends (itself otherwise).
  VUNBaseUnknown* GetImpl() const { return extended_ ? extended_ : const_cast<VUNBaseUnknown*>(this); }

  ULONG RefCount() const { return refs_; }

 protected:
  // Interfaces that a class implements with its own C++ bases. Returns the pointer to hand
  // out (without a reference) or null. The default offers none.
  virtual VUNBaseUnknown* QueryOwnInterface(const IID& iid);

 private:
  friend struct VUNComponentModel;
  friend VUNBaseUnknown* Tie_Link(VUNBaseUnknown* object, VUNMetaClass* interfaceRecord);
  // Components live on the user-interface thread only, so the count needs no atomics.
  ULONG refs_ = 1;
  VUNBaseUnknown* extended_ = nullptr;        // the component an extension object belongs to
  std::unique_ptr<VUNComponentState> state_;  // ties and extension objects of this component
};
