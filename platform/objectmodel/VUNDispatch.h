// Automation dispatch: scripts call an automation interface's operations by name or by
// method number with an array of variants. Each automation interface record carries a
// method table (VUNMetaClass::SetDispatchTable) that the ties' dispatch operations use.
#pragma once

#include "VUNAutomation.h"
#include "VUNBaseUnknown.h"

enum class VUNVariantType { Empty, Bool, Int, Real, String, Object };

// A script value. Outputs of an operation are written back into the arguments.
struct VUNVariant {
  VUNVariantType type = VUNVariantType::Empty;
  unsigned char b = 0;
  int i = 0;
  double d = 0;
  VUNUnicodeString s;
  VUNBaseUnknown* o = nullptr;

  static VUNVariant Bool(bool v) {
    VUNVariant x;
    x.type = VUNVariantType::Bool;
    x.b = v ? 1 : 0;
    return x;
  }
  static VUNVariant Int(int v) {
    VUNVariant x;
    x.type = VUNVariantType::Int;
    x.i = v;
    return x;
  }
  static VUNVariant Real(double v) {
    VUNVariant x;
    x.type = VUNVariantType::Real;
    x.d = v;
    return x;
  }
  static VUNVariant String(VUNUnicodeString v) {
    VUNVariant x;
    x.type = VUNVariantType::String;
    x.s = std::move(v);
    return x;
  }
};

// What one argument of a method is.
enum class VUNParamKind {
  InBool,
  InInt,
  InReal,
  InString,
  InStringArray,
  OutBool,
  OutInt,
  OutReal,
  OutString,
  OutObject
};

// Calls the operation on the interface pointer with the arguments, already checked against
// the method's parameter kinds.
using VUNDispatchInvoker = HRESULT (*)(VUNBaseUnknown* itf, VUNVariant* args);

struct VUNDispatchMethod {
  const char* name;
  int number;  // the method number reported to the call hooks
  int paramCount;
  VUNParamKind params[4];
  VUNDispatchInvoker invoke;
};

struct VUNDispatchTable {
  const char* interfaceName;
  const VUNDispatchMethod* methods;
  int count;
  const VUNDispatchMethod* FindByName(const char* name) const;
  const VUNDispatchMethod* FindByNumber(long number) const;
};

// Base of every automation interface: the four dispatch operations.
class VUNIDispatch : public VUNBaseUnknown {
 public:
  // 1: each automation interface has one method table.
  virtual HRESULT GetTypeInfoCount(unsigned int* count) = 0;
  virtual HRESULT GetTypeInfo(unsigned int index, unsigned long locale, const VUNDispatchTable** info) = 0;
  // Method numbers of the named operations; DISP_E_UNKNOWNNAME when one is unknown (its id is -1).
  virtual HRESULT GetIDsOfNames(const char* const* names, unsigned int count, long* ids) = 0;
  // Calls the operation of that number. The variants must match the parameters: inputs are
  // converted where it is safe (an int for a real, 0/1 for a boolean), outputs are overwritten.
  virtual HRESULT Invoke(long id, VUNVariant* args, unsigned int argCount) = 0;
};

class VUNMetaClass;
struct VUNTieData;
HRESULT Tie_GetTypeInfoCount(VUNTieData& tie, unsigned int* count);
HRESULT Tie_GetTypeInfo(VUNTieData& tie, unsigned int index, const VUNDispatchTable** info);
HRESULT Tie_GetIDsOfNames(VUNTieData& tie, const char* const* names, unsigned int count, long* ids);
HRESULT Tie_Invoke(VUNTieData& tie, VUNBaseUnknown* itf, long id, VUNVariant* args, unsigned int argCount);

// Convenience for hosts: looks the name up and invokes it.
HRESULT VUNInvokeByName(VUNIDispatch* itf, const char* name, VUNVariant* args, unsigned int argCount);
