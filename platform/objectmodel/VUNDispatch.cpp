/*
 * Lets callers reach an interface's operations by name or number through the method table in the
 * tie's interface record. A name is first turned into a method number; the number then selects the
 * row against which the arguments are checked before its invoker runs. An interface without a
 * table behaves like one without methods.
 */
#include "VUNDispatch.h"

#include <cmath>
#include <cstring>

#include "VUNComponentModel.h"

const VUNDispatchMethod* VUNDispatchTable::FindByName(const char* name) const {
  if (!name) return nullptr;
  for (int i = 0; i < count; ++i)
    if (std::strcmp(methods[i].name, name) == 0) return &methods[i];
  return nullptr;
}

const VUNDispatchMethod* VUNDispatchTable::FindByNumber(long number) const {
  for (int i = 0; i < count; ++i)
    if (methods[i].number == number) return &methods[i];
  return nullptr;
}

namespace {
const VUNDispatchTable* TableOf(VUNTieData& tie) {
  return tie.interfaceRecord ? tie.interfaceRecord->GetDispatchTable() : nullptr;
}

// Brings an input variant to the kind the parameter needs; false when it cannot.
bool Coerce(VUNVariant& v, VUNParamKind kind) {
  switch (kind) {
    case VUNParamKind::InBool:
      // Int 1 becomes a Bool with b set to 1, while Int 2 or Real 1.0 is refused.
      if (v.type == VUNVariantType::Int && (v.i == 0 || v.i == 1))
        v.b = static_cast<unsigned char>(v.i);
      else if (v.type != VUNVariantType::Bool)
        return false;
      v.type = VUNVariantType::Bool;
      return true;
    case VUNParamKind::InInt:
      // Nothing is narrowed: Real 2.0 does not pass for an integer parameter.
      return v.type == VUNVariantType::Int;
    case VUNParamKind::InReal:
      // Int 3 becomes Real 3.0. Infinities and NaN are refused, so an invoker receives only finite
      // reals as inputs.
      if (v.type == VUNVariantType::Int)
        v.d = v.i;
      else if (v.type != VUNVariantType::Real || !std::isfinite(v.d))
        return false;
      v.type = VUNVariantType::Real;
      return true;
    case VUNParamKind::InString:
    case VUNParamKind::InStringArray:
      // An array parameter also arrives as a single String variant.
      return v.type == VUNVariantType::String;
    default:  // outputs take whatever is there and are overwritten
      return true;
  }
}
}  // namespace

HRESULT Tie_GetTypeInfoCount(VUNTieData& tie, unsigned int* count) {
  if (!count) return E_POINTER;
  *count = TableOf(tie) ? 1 : 0;
  return S_OK;
}

HRESULT Tie_GetTypeInfo(VUNTieData& tie, unsigned int index, const VUNDispatchTable** info) {
  if (!info) return E_POINTER;
  *info = index == 0 ? TableOf(tie) : nullptr;
  return *info ? S_OK : E_INVALIDARG;
}

HRESULT Tie_GetIDsOfNames(VUNTieData& tie, const char* const* names, unsigned int count, long* ids) {
  if (!names || !ids) return E_POINTER;
  const VUNDispatchTable* table = TableOf(tie);
  HRESULT hr = S_OK;
  for (unsigned int i = 0; i < count; ++i) {
    const VUNDispatchMethod* m = table ? table->FindByName(names[i]) : nullptr;
    ids[i] = m ? m->number : -1;
    // The loop goes on after an unknown name, so each id gets a value: a known name followed by an
    // unknown one gives its number, then -1, and the call returns DISP_E_UNKNOWNNAME.
    if (!m) hr = DISP_E_UNKNOWNNAME;
  }
  return hr;
}

HRESULT Tie_Invoke(VUNTieData& tie, VUNBaseUnknown* itf, long id, VUNVariant* args, unsigned int argCount) {
  const VUNDispatchTable* table = TableOf(tie);
  const VUNDispatchMethod* m = table ? table->FindByNumber(id) : nullptr;
  if (!m) return DISP_E_MEMBERNOTFOUND;
  // The count must match exactly, outputs included; there are no optional arguments.
  if (argCount != static_cast<unsigned int>(m->paramCount)) return DISP_E_BADPARAMCOUNT;
  if (m->paramCount > 0 && !args) return E_POINTER;
  // Conversion works in the caller's array. If the second argument does not fit, the first stays
  // converted although the operation is not called.
  for (int i = 0; i < m->paramCount; ++i)
    if (!Coerce(args[i], m->params[i])) return DISP_E_TYPEMISMATCH;
  return m->invoke(itf, args);
}

HRESULT VUNInvokeByName(VUNIDispatch* itf, const char* name, VUNVariant* args, unsigned int argCount) {
  if (!itf) return E_POINTER;
  long id = -1;
  const char* names[] = {name};
  HRESULT hr = itf->GetIDsOfNames(names, 1, &id);
  // An unknown or null name ends here on a tie that uses Tie_GetIDsOfNames, so Invoke is not tried
  // with -1.
  if (FAILED(hr)) return hr;
  return itf->Invoke(id, args, argCount);
}
