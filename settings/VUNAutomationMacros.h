// Expansions of the attribute tables (platform/settings/*Attributes.def) into the module's
// automation setting interfaces, their controllers, their ties and their dispatch tables.
// A row VUN_ATTRIBUTE(Name, Type, ...) expands, by its Type (Bool, Int, Real, Color, Culling):
//   VUN_AUTO_NUMBERS(Name, Type)               its method numbers, inside the interface
//   VUN_AUTO_SIGNATURES_<Type>(Name, V, P)     its operations, declared `V ... P;`
//   VUN_AUTO_TIE_<Type>(Itf, Name)             the tie's operations around the call hooks
//   VUN_AUTO_DISPATCH_<Type>(Itf, Name)        its rows of the interface's dispatch table
//   VUN_AUTO_DEFINE_GET_<Type>, VUN_AUTO_DEFINE_PUT_<Type>, VUN_AUTO_DEFINE_INFO_LOCK
//                                              the controller's operations over the core interface
// Inside an attribute's group the operations keep the interface order: get, put, info, lock;
// for Culling the boolean get and put, the integer get and put, info, lock.
#pragma once

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "VUNAutomation.h"
#include "VUNCallHooks.h"
#include "VUNComponentModel.h"
#include "VUNDispatch.h"
#include "VUNList.h"
#include "VUNSettingInfo.h"
#include "VUNSysSettingController.h"

// ---------------------------------------------------------------------------------------------
// Method numbers: an enumeration inside each interface. The attributes' groups follow each
// other from 1 in table order, then come the ten inherited operations.

#define VUN_AUTO_OPERATIONS_Bool 4
#define VUN_AUTO_OPERATIONS_Int 4
#define VUN_AUTO_OPERATIONS_Real 4
#define VUN_AUTO_OPERATIONS_Color 4
#define VUN_AUTO_OPERATIONS_Culling 6

// k<Name> is the number of the attribute's first operation, k<Name>Last of its last one.
#define VUN_AUTO_NUMBERS(Name, Type) k##Name, k##Name##Last = k##Name + VUN_AUTO_OPERATIONS_##Type - 1,

#define VUN_AUTO_NUMBERS_INHERITED                                                                      \
  kCommit, kRollback, kResetToAdminValues, kResetToAdminValuesByName, kSaveRepository, kGetApplication, \
      kGetParent, kGetName, kPutName, kGetItem

// ---------------------------------------------------------------------------------------------
// Declarations. Booleans travel as one byte, integers as int, reals as double, colours as
// three ints. V and P frame each declaration (`virtual`, `= 0` in an interface).

#define VUN_AUTO_SIGNATURES_INFO_LOCK(Name, V, P)                                      \
  V HRESULT Get##Name##Info(VUNBSTR& level, VUNBSTR& lock, unsigned char& modified) P; \
  V HRESULT Set##Name##Lock(unsigned char locked) P;

#define VUN_AUTO_SIGNATURES_Bool(Name, V, P)    \
  V HRESULT get_##Name(unsigned char& value) P; \
  V HRESULT put_##Name(unsigned char value) P;  \
  VUN_AUTO_SIGNATURES_INFO_LOCK(Name, V, P)
#define VUN_AUTO_SIGNATURES_Int(Name, V, P) \
  V HRESULT get_##Name(int& value) P;       \
  V HRESULT put_##Name(int value) P;        \
  VUN_AUTO_SIGNATURES_INFO_LOCK(Name, V, P)
#define VUN_AUTO_SIGNATURES_Real(Name, V, P) \
  V HRESULT get_##Name(double& value) P;     \
  V HRESULT put_##Name(double value) P;      \
  VUN_AUTO_SIGNATURES_INFO_LOCK(Name, V, P)
#define VUN_AUTO_SIGNATURES_Color(Name, V, P)              \
  V HRESULT get_##Name(int& red, int& green, int& blue) P; \
  V HRESULT put_##Name(int red, int green, int blue) P;    \
  VUN_AUTO_SIGNATURES_INFO_LOCK(Name, V, P)
// The boolean pair first (on or off, keeping the culled side), then the stored integer 0 to 3.
#define VUN_AUTO_SIGNATURES_Culling(Name, V, P) \
  V HRESULT get_##Name(unsigned char& on) P;    \
  V HRESULT put_##Name(unsigned char on) P;     \
  V HRESULT get_##Name(int& value) P;           \
  V HRESULT put_##Name(int value) P;            \
  VUN_AUTO_SIGNATURES_INFO_LOCK(Name, V, P)

// The operations every automation interface inherits, in interface order.
#define VUN_AUTO_DECLARE_INHERITED                                       \
  virtual HRESULT get_Application(VUNBaseUnknown*& application) = 0;     \
  virtual HRESULT get_Parent(VUNBaseUnknown*& parent) = 0;               \
  virtual HRESULT get_Name(VUNBSTR& name) = 0;                           \
  virtual HRESULT put_Name(const VUNBSTR& name) = 0;                     \
  virtual HRESULT GetItem(const VUNBSTR& id, VUNBaseUnknown*& item) = 0; \
  virtual HRESULT Commit() = 0;                                          \
  virtual HRESULT Rollback() = 0;                                        \
  virtual HRESULT ResetToAdminValues() = 0;                              \
  virtual HRESULT ResetToAdminValuesByName(const SAFEARRAY& names) = 0;  \
  virtual HRESULT SaveRepository() = 0;

// ---------------------------------------------------------------------------------------------
// Ties. Every operation reports its method number to the host's hooks before and after the
// call, with the address of each argument, and forwards to the controller's operation of
// the same name in between.

template <class Interface, class ControllerClass>
class VUNAutomationTie : public VUNTie<Interface> {
 public:
  using Controller = ControllerClass;
  using VUNTie<Interface>::VUNTie;

  // The tie's record: kind 7, over the interface's record, for the controller's class.
  VUNMetaClass* GetMetaObject() const override {
    static VUNMetaClass* record = [] {
      const std::string name =
          std::string("TIE") + Interface::MetaObject()->GetName() + Controller::ClassName();
      return new VUNMetaClass(Interface::MetaObject()->GetClassId(), name.c_str(), Interface::MetaObject(),
                              Controller::MetaObject(), VUNKindTieAutomation);
    }();
    return record;
  }

  HRESULT GetTypeInfoCount(unsigned int* count) override { return Tie_GetTypeInfoCount(this->tie_, count); }
  HRESULT GetTypeInfo(unsigned int index, unsigned long /*locale*/, const VUNDispatchTable** info) override {
    return Tie_GetTypeInfo(this->tie_, index, info);
  }
  HRESULT GetIDsOfNames(const char* const* names, unsigned int count, long* ids) override {
    return Tie_GetIDsOfNames(this->tie_, names, count, ids);
  }
  HRESULT Invoke(long id, VUNVariant* args, unsigned int argCount) override {
    return Tie_Invoke(this->tie_, this, id, args, argCount);
  }

  HRESULT get_Application(VUNBaseUnknown*& application) override {
    return Forward(
        Interface::kGetApplication, [&](Controller& c) { return c.get_Application(application); },
        application);
  }
  HRESULT get_Parent(VUNBaseUnknown*& parent) override {
    return Forward(
        Interface::kGetParent, [&](Controller& c) { return c.get_Parent(parent); }, parent);
  }
  HRESULT get_Name(VUNBSTR& name) override {
    return Forward(
        Interface::kGetName, [&](Controller& c) { return c.get_Name(name); }, name);
  }
  HRESULT put_Name(const VUNBSTR& name) override {
    return Forward(
        Interface::kPutName, [&](Controller& c) { return c.put_Name(name); }, name);
  }
  HRESULT GetItem(const VUNBSTR& id, VUNBaseUnknown*& item) override {
    return Forward(
        Interface::kGetItem, [&](Controller& c) { return c.GetItem(id, item); }, id, item);
  }
  HRESULT Commit() override {
    return Forward(Interface::kCommit, [](Controller& c) { return c.Commit(); });
  }
  HRESULT Rollback() override {
    return Forward(Interface::kRollback, [](Controller& c) { return c.Rollback(); });
  }
  HRESULT ResetToAdminValues() override {
    return Forward(Interface::kResetToAdminValues, [](Controller& c) { return c.ResetToAdminValues(); });
  }
  HRESULT ResetToAdminValuesByName(const SAFEARRAY& names) override {
    return Forward(
        Interface::kResetToAdminValuesByName,
        [&](Controller& c) { return c.ResetToAdminValuesByName(names); }, names);
  }
  HRESULT SaveRepository() override {
    return Forward(Interface::kSaveRepository, [](Controller& c) { return c.SaveRepository(); });
  }

 protected:
  template <class Operation, class... Args>
  HRESULT Forward(int number, Operation operation, Args&... args) {
    HRESULT result = 0;
    void* hookData = nullptr;
    ExitBeforeCall(this, number, &hookData, &args...);
    result = operation(*static_cast<Controller*>(Tie_StackCtx::Run(this->tie_)));
    ExitAfterCall(this, number, hookData, &result, &args...);
    return result;
  }
};

#define VUN_AUTO_TIE_INFO_LOCK(Itf, Name, First)                                                         \
  HRESULT Get##Name##Info(VUNBSTR& level, VUNBSTR& lock, unsigned char& modified) override {             \
    return Forward(                                                                                      \
        Itf::k##Name + (First), [&](Controller& c) { return c.Get##Name##Info(level, lock, modified); }, \
        level, lock, modified);                                                                          \
  }                                                                                                      \
  HRESULT Set##Name##Lock(unsigned char locked) override {                                               \
    return Forward(                                                                                      \
        Itf::k##Name + (First) + 1, [&](Controller& c) { return c.Set##Name##Lock(locked); }, locked);   \
  }

// Get and put of one value of type T, numbered from Offset inside the attribute's group.
#define VUN_AUTO_TIE_PAIR(Itf, Name, T, Offset)                                                  \
  HRESULT get_##Name(T& value) override {                                                        \
    return Forward(                                                                              \
        Itf::k##Name + (Offset), [&](Controller& c) { return c.get_##Name(value); }, value);     \
  }                                                                                              \
  HRESULT put_##Name(T value) override {                                                         \
    return Forward(                                                                              \
        Itf::k##Name + (Offset) + 1, [&](Controller& c) { return c.put_##Name(value); }, value); \
  }

#define VUN_AUTO_TIE_Bool(Itf, Name)             \
  VUN_AUTO_TIE_PAIR(Itf, Name, unsigned char, 0) \
  VUN_AUTO_TIE_INFO_LOCK(Itf, Name, 2)
#define VUN_AUTO_TIE_Int(Itf, Name)    \
  VUN_AUTO_TIE_PAIR(Itf, Name, int, 0) \
  VUN_AUTO_TIE_INFO_LOCK(Itf, Name, 2)
#define VUN_AUTO_TIE_Real(Itf, Name)      \
  VUN_AUTO_TIE_PAIR(Itf, Name, double, 0) \
  VUN_AUTO_TIE_INFO_LOCK(Itf, Name, 2)
#define VUN_AUTO_TIE_Color(Itf, Name)                                                                       \
  HRESULT get_##Name(int& red, int& green, int& blue) override {                                            \
    return Forward(                                                                                         \
        Itf::k##Name, [&](Controller& c) { return c.get_##Name(red, green, blue); }, red, green, blue);     \
  }                                                                                                         \
  HRESULT put_##Name(int red, int green, int blue) override {                                               \
    return Forward(                                                                                         \
        Itf::k##Name + 1, [&](Controller& c) { return c.put_##Name(red, green, blue); }, red, green, blue); \
  }                                                                                                         \
  VUN_AUTO_TIE_INFO_LOCK(Itf, Name, 2)
#define VUN_AUTO_TIE_Culling(Itf, Name)          \
  VUN_AUTO_TIE_PAIR(Itf, Name, unsigned char, 0) \
  VUN_AUTO_TIE_PAIR(Itf, Name, int, 2)           \
  VUN_AUTO_TIE_INFO_LOCK(Itf, Name, 4)

// Builds the tie of a binding function, or hands back the tie already linked to the object:
// an automation interface has one tie per component object.
template <class Tie>
VUNBaseUnknown* VUNBindAutomationTie(VUNBaseUnknown* object, VUNBaseUnknown* implementation,
                                     VUNMetaClass* interfaceRecord) {
  if (VUNBaseUnknown* linked = Tie_Link(object, interfaceRecord)) return linked;
  return new Tie(object, implementation, interfaceRecord);
}

// ---------------------------------------------------------------------------------------------
// Dispatch tables. A row is made from the operation's signature: its parameter kinds, and an
// invoker that reads the inputs from the variants and writes the outputs back into them.

namespace VUNAutomationDispatch {
template <class T>
struct Arg;
template <>
struct Arg<unsigned char> {
  static constexpr VUNParamKind kKind = VUNParamKind::InBool;
  static unsigned char From(VUNVariant& v) { return v.b; }
};
template <>
struct Arg<unsigned char&> {
  static constexpr VUNParamKind kKind = VUNParamKind::OutBool;
  static unsigned char& From(VUNVariant& v) {
    v.type = VUNVariantType::Bool;
    return v.b;
  }
};
template <>
struct Arg<int> {
  static constexpr VUNParamKind kKind = VUNParamKind::InInt;
  static int From(VUNVariant& v) { return v.i; }
};
template <>
struct Arg<int&> {
  static constexpr VUNParamKind kKind = VUNParamKind::OutInt;
  static int& From(VUNVariant& v) {
    v.type = VUNVariantType::Int;
    return v.i;
  }
};
template <>
struct Arg<double> {
  static constexpr VUNParamKind kKind = VUNParamKind::InReal;
  static double From(VUNVariant& v) { return v.d; }
};
template <>
struct Arg<double&> {
  static constexpr VUNParamKind kKind = VUNParamKind::OutReal;
  static double& From(VUNVariant& v) {
    v.type = VUNVariantType::Real;
    return v.d;
  }
};
template <>
struct Arg<const VUNBSTR&> {
  static constexpr VUNParamKind kKind = VUNParamKind::InString;
  static const VUNBSTR& From(VUNVariant& v) { return v.s; }
};
template <>
struct Arg<VUNBSTR&> {
  static constexpr VUNParamKind kKind = VUNParamKind::OutString;
  static VUNBSTR& From(VUNVariant& v) {
    v.type = VUNVariantType::String;
    return v.s;
  }
};
template <>
struct Arg<VUNBaseUnknown*&> {
  static constexpr VUNParamKind kKind = VUNParamKind::OutObject;
  static VUNBaseUnknown*& From(VUNVariant& v) {
    v.type = VUNVariantType::Object;
    return v.o;
  }
};
// A script passes an array of names as one string, the names separated by commas.
template <>
struct Arg<const SAFEARRAY&> {
  static constexpr VUNParamKind kKind = VUNParamKind::InStringArray;
  static SAFEARRAY From(VUNVariant& v) {
    SAFEARRAY names;
    std::string_view rest = v.s.str();
    while (!rest.empty()) {
      const std::size_t comma = std::min(rest.find(','), rest.size());
      std::string_view name = rest.substr(0, comma);
      while (!name.empty() && name.front() == ' ') name.remove_prefix(1);
      while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
      if (!name.empty()) names.values.Append(VUNUnicodeString(name));
      rest.remove_prefix(std::min(comma + 1, rest.size()));
    }
    return names;
  }
};

template <auto Operation, class = decltype(Operation)>
struct Method;
template <auto Operation, class Itf, class... Params>
struct Method<Operation, HRESULT (Itf::*)(Params...)> {
  static_assert(sizeof...(Params) <= 4, "a dispatch method has at most four parameters");
  static HRESULT Invoke(VUNBaseUnknown* itf, VUNVariant* args) {
    return Call(static_cast<Itf*>(itf), args, std::index_sequence_for<Params...>{});
  }
  template <std::size_t... I>
  static HRESULT Call(Itf* itf, [[maybe_unused]] VUNVariant* args, std::index_sequence<I...>) {
    return (itf->*Operation)(Arg<Params>::From(args[I])...);
  }
};

template <auto Operation, class Itf, class... Params>
constexpr VUNDispatchMethod MakeRow(const char* name, int number, HRESULT (Itf::*)(Params...)) {
  return {
      name, number, static_cast<int>(sizeof...(Params)), {Arg<Params>::kKind...}, &Method<Operation>::Invoke};
}
template <auto Operation>
constexpr VUNDispatchMethod Row(const char* name, int number) {
  return MakeRow<Operation>(name, number, Operation);
}

template <class Itf>
using BoolGet = HRESULT (Itf::*)(unsigned char&);
template <class Itf>
using BoolPut = HRESULT (Itf::*)(unsigned char);
template <class Itf>
using IntGet = HRESULT (Itf::*)(int&);
template <class Itf>
using IntPut = HRESULT (Itf::*)(int);
}  // namespace VUNAutomationDispatch

#define VUN_AUTO_DISPATCH_INHERITED(Itf)                                                                    \
  VUNAutomationDispatch::Row<&Itf::get_Application>("get_Application", Itf::kGetApplication),               \
      VUNAutomationDispatch::Row<&Itf::get_Parent>("get_Parent", Itf::kGetParent),                          \
      VUNAutomationDispatch::Row<&Itf::get_Name>("get_Name", Itf::kGetName),                                \
      VUNAutomationDispatch::Row<&Itf::put_Name>("put_Name", Itf::kPutName),                                \
      VUNAutomationDispatch::Row<&Itf::GetItem>("GetItem", Itf::kGetItem),                                  \
      VUNAutomationDispatch::Row<&Itf::Commit>("Commit", Itf::kCommit),                                     \
      VUNAutomationDispatch::Row<&Itf::Rollback>("Rollback", Itf::kRollback),                               \
      VUNAutomationDispatch::Row<&Itf::ResetToAdminValues>("ResetToAdminValues", Itf::kResetToAdminValues), \
      VUNAutomationDispatch::Row<&Itf::ResetToAdminValuesByName>("ResetToAdminValuesByName",                \
                                                                 Itf::kResetToAdminValuesByName),           \
      VUNAutomationDispatch::Row<&Itf::SaveRepository>("SaveRepository", Itf::kSaveRepository),

#define VUN_AUTO_DISPATCH_INFO_LOCK(Itf, Name, First)                                            \
  VUNAutomationDispatch::Row<&Itf::Get##Name##Info>("Get" #Name "Info", Itf::k##Name + (First)), \
      VUNAutomationDispatch::Row<&Itf::Set##Name##Lock>("Set" #Name "Lock", Itf::k##Name + (First) + 1),

// One macro serves every single-form type: the row takes its parameters from the signature.
#define VUN_AUTO_DISPATCH_SINGLE(Itf, Name)                                         \
  VUNAutomationDispatch::Row<&Itf::get_##Name>("get_" #Name, Itf::k##Name),         \
      VUNAutomationDispatch::Row<&Itf::put_##Name>("put_" #Name, Itf::k##Name + 1), \
      VUN_AUTO_DISPATCH_INFO_LOCK(Itf, Name, 2)
#define VUN_AUTO_DISPATCH_Bool VUN_AUTO_DISPATCH_SINGLE
#define VUN_AUTO_DISPATCH_Int VUN_AUTO_DISPATCH_SINGLE
#define VUN_AUTO_DISPATCH_Real VUN_AUTO_DISPATCH_SINGLE
#define VUN_AUTO_DISPATCH_Color VUN_AUTO_DISPATCH_SINGLE
// The two forms share their C++ names; scripts call the boolean pair get_<Name>Bool and put_<Name>Bool.
#define VUN_AUTO_DISPATCH_Culling(Itf, Name)                                                          \
  VUNAutomationDispatch::Row<static_cast<VUNAutomationDispatch::BoolGet<Itf>>(&Itf::get_##Name)>(     \
      "get_" #Name "Bool", Itf::k##Name),                                                             \
      VUNAutomationDispatch::Row<static_cast<VUNAutomationDispatch::BoolPut<Itf>>(&Itf::put_##Name)>( \
          "put_" #Name "Bool", Itf::k##Name + 1),                                                     \
      VUNAutomationDispatch::Row<static_cast<VUNAutomationDispatch::IntGet<Itf>>(&Itf::get_##Name)>(  \
          "get_" #Name, Itf::k##Name + 2),                                                            \
      VUNAutomationDispatch::Row<static_cast<VUNAutomationDispatch::IntPut<Itf>>(&Itf::put_##Name)>(  \
          "put_" #Name, Itf::k##Name + 3),                                                            \
      VUN_AUTO_DISPATCH_INFO_LOCK(Itf, Name, 4)

// ---------------------------------------------------------------------------------------------
// Controllers. Each operation takes the core interface of the extended component, calls the
// core operation and translates the value. The core operation is a template argument, so that
// each attribute's code calls its slot of the core interface directly rather than through a
// pointer to member decoded at run time.

namespace VUNAutomationCore {

// The core interface of the component that an automation controller extends, found by the
// first operation that needs it and kept, so that an operation does not query and release it
// again. The pointer is borrowed: a component keeps every interface it hands out (a tie, a
// member or itself) for as long as it lives, and the controller, one of its extensions, dies
// with it; a counted reference would keep the component alive for ever. A failed query is
// tried again by the next operation.
template <class Core>
class CoreLink {
 public:
  // The interface, or null with the query's result when the component gives none.
  Core* Find(VUNBaseUnknown* component, const IID& iid, HRESULT& hr) {
    hr = S_OK;
    if (core_) return core_;
    VUNRef<Core> found;
    hr = component->QueryInterface(iid, found.out());
    if (FAILED(hr) || !found) return nullptr;
    core_ = found.get();
    return core_;
  }

 private:
  Core* core_ = nullptr;
};

// The core interface and the stored type of a core operation.
template <class Operation>
struct CoreOf;
template <class C, class Arg>
struct CoreOf<HRESULT (C::*)(Arg)> {
  using Core = C;
  using Stored = std::remove_reference_t<Arg>;
};
template <class C, class... Args>
struct CoreOf<HRESULT (C::*)(Args...)> {
  using Core = C;
};

template <auto CoreOperation>
using LinkOf = CoreLink<typename CoreOf<decltype(CoreOperation)>::Core>;

// Script booleans are 1 for any non-zero byte; reals are 32-bit in the store.
inline unsigned char ToCore(unsigned char value) {
  return value != 0 ? 1 : 0;
}
inline int ToCore(int value) {
  return value;
}
inline float ToCore(double value) {
  return static_cast<float>(value);
}
inline unsigned char ToScript(unsigned char stored) {
  return stored != 0 ? 1 : 0;
}
inline int ToScript(int stored) {
  return stored;
}
inline double ToScript(float stored) {
  return stored;
}

// The output changes only when the core get succeeds.
template <auto CoreGet, class Value>
HRESULT Get(LinkOf<CoreGet>& link, VUNBaseUnknown* component, const IID& iid, Value& value) {
  HRESULT hr;
  auto* core = link.Find(component, iid, hr);
  if (!core) return hr;
  typename CoreOf<decltype(CoreGet)>::Stored stored{};
  const HRESULT got = (core->*CoreGet)(stored);
  if (SUCCEEDED(got)) value = ToScript(stored);
  return got;
}

// `written`, when given, receives the attribute's slot once the core set has been called,
// whatever its result.
template <auto CoreSet, class Value>
HRESULT Put(LinkOf<CoreSet>& link, VUNBaseUnknown* component, const IID& iid, Value value,
            VUNListOfInt* written, int slot) {
  HRESULT hr;
  auto* core = link.Find(component, iid, hr);
  if (!core) return hr;
  const HRESULT stored = (core->*CoreSet)(ToCore(value));
  if (written) written->Append(slot);
  return stored;
}

inline bool IsColorComponent(int value) {
  return value >= 0 && value <= 255;
}

template <auto CoreGet>
HRESULT GetColor(LinkOf<CoreGet>& link, VUNBaseUnknown* component, const IID& iid, int& red, int& green,
                 int& blue) {
  HRESULT hr;
  auto* core = link.Find(component, iid, hr);
  if (!core) return hr;
  // A core get that succeeds fills all three. They are not zeroed first: three stores just
  // before the call's own stores to the same places stalled every colour read on some builds,
  // which made the propagation to 1,000 viewers about 1.6 times slower.
  unsigned int r, g, b;
  const HRESULT got = (core->*CoreGet)(r, g, b);
  if (SUCCEEDED(got)) {
    red = static_cast<int>(r);
    green = static_cast<int>(g);
    blue = static_cast<int>(b);
  }
  return got;
}

// A component outside 0 to 255 is refused before anything else happens.
template <auto CoreSet>
HRESULT PutColor(LinkOf<CoreSet>& link, VUNBaseUnknown* component, const IID& iid, int red, int green,
                 int blue, VUNListOfInt* written, int slot) {
  if (!IsColorComponent(red) || !IsColorComponent(green) || !IsColorComponent(blue)) return E_FAIL;
  HRESULT hr;
  auto* core = link.Find(component, iid, hr);
  if (!core) return hr;
  const HRESULT stored = (core->*CoreSet)(static_cast<unsigned int>(red), static_cast<unsigned int>(green),
                                          static_cast<unsigned int>(blue));
  if (written) written->Append(slot);
  return stored;
}

// The level and lock as texts, and whether the session's own level changed the value.
template <auto CoreInfo>
HRESULT Info(LinkOf<CoreInfo>& link, VUNBaseUnknown* component, const IID& iid, VUNBSTR& level, VUNBSTR& lock,
             unsigned char& modified) {
  HRESULT hr;
  auto* core = link.Find(component, iid, hr);
  if (!core) return hr;
  VUNSettingInfo setting;
  const HRESULT got = (core->*CoreInfo)(setting);
  if (FAILED(got)) return got;
  VUNSysSettingController::MapLevel(setting, level);
  modified = setting.IsModified() ? 1 : 0;
  VUNSysSettingController::MapLock(setting, lock);
  return S_OK;
}

template <auto CoreLock>
HRESULT Lock(LinkOf<CoreLock>& link, VUNBaseUnknown* component, const IID& iid, unsigned char locked) {
  HRESULT hr;
  auto* core = link.Find(component, iid, hr);
  if (!core) return hr;
  return (core->*CoreLock)(locked != 0 ? 1 : 0);
}
}  // namespace VUNAutomationCore

// Class is the controller, Core its core interface (IID_<Core> its identifier), which the
// controller keeps in its member `core_`, a VUNAutomationCore::CoreLink<Core>. Written is the
// slot list that puts append Slot to (nullptr and 0 for a controller that keeps none).
#define VUN_AUTO_DEFINE_GET_SINGLE(Class, Core, Name, T)                                  \
  HRESULT Class::get_##Name(T& value) {                                                   \
    return VUNAutomationCore::Get<&Core::Get##Name>(core_, GetImpl(), IID_##Core, value); \
  }
#define VUN_AUTO_DEFINE_PUT_SINGLE(Class, Core, Name, T, Written, Slot)                                  \
  HRESULT Class::put_##Name(T value) {                                                                   \
    return VUNAutomationCore::Put<&Core::Set##Name>(core_, GetImpl(), IID_##Core, value, Written, Slot); \
  }

#define VUN_AUTO_DEFINE_GET_Bool(Class, Core, Name) \
  VUN_AUTO_DEFINE_GET_SINGLE(Class, Core, Name, unsigned char)
#define VUN_AUTO_DEFINE_GET_Int(Class, Core, Name) VUN_AUTO_DEFINE_GET_SINGLE(Class, Core, Name, int)
#define VUN_AUTO_DEFINE_GET_Real(Class, Core, Name) VUN_AUTO_DEFINE_GET_SINGLE(Class, Core, Name, double)
#define VUN_AUTO_DEFINE_GET_Color(Class, Core, Name)                                                      \
  HRESULT Class::get_##Name(int& red, int& green, int& blue) {                                            \
    return VUNAutomationCore::GetColor<&Core::Get##Name>(core_, GetImpl(), IID_##Core, red, green, blue); \
  }

#define VUN_AUTO_DEFINE_PUT_Bool(Class, Core, Name, Written, Slot) \
  VUN_AUTO_DEFINE_PUT_SINGLE(Class, Core, Name, unsigned char, Written, Slot)
#define VUN_AUTO_DEFINE_PUT_Int(Class, Core, Name, Written, Slot) \
  VUN_AUTO_DEFINE_PUT_SINGLE(Class, Core, Name, int, Written, Slot)
#define VUN_AUTO_DEFINE_PUT_Real(Class, Core, Name, Written, Slot) \
  VUN_AUTO_DEFINE_PUT_SINGLE(Class, Core, Name, double, Written, Slot)
#define VUN_AUTO_DEFINE_PUT_Color(Class, Core, Name, Written, Slot)                                      \
  HRESULT Class::put_##Name(int red, int green, int blue) {                                              \
    return VUNAutomationCore::PutColor<&Core::Set##Name>(core_, GetImpl(), IID_##Core, red, green, blue, \
                                                         Written, Slot);                                 \
  }

#define VUN_AUTO_DEFINE_INFO_LOCK(Class, Core, Name)                                                  \
  HRESULT Class::Get##Name##Info(VUNBSTR& level, VUNBSTR& lock, unsigned char& modified) {            \
    return VUNAutomationCore::Info<&Core::Get##Name##Info>(core_, GetImpl(), IID_##Core, level, lock, \
                                                           modified);                                 \
  }                                                                                                   \
  HRESULT Class::Set##Name##Lock(unsigned char locked) {                                              \
    return VUNAutomationCore::Lock<&Core::Set##Name##Lock>(core_, GetImpl(), IID_##Core, locked);     \
  }
