// Basic result and integer types shared by the host and its plug-ins.
#pragma once

#include <cstdint>

using HRESULT = std::int32_t;
using ULONG = std::uint32_t;
using boolean = unsigned char;

// Goes through the unsigned type so that a code with the top bit set ends up negative: 0x80004005
// becomes -2147467259.
#define VUN_HR(x) (static_cast<HRESULT>(static_cast<std::uint32_t>(x)))

inline constexpr HRESULT S_OK = 0;
// Positive, so it counts as a success; code that must tell it from S_OK has to compare the value
// itself.
inline constexpr HRESULT S_FALSE = 1;
inline constexpr HRESULT E_FAIL = VUN_HR(0x80004005u);
inline constexpr HRESULT E_NOINTERFACE = VUN_HR(0x80004002u);
inline constexpr HRESULT E_POINTER = VUN_HR(0x80004003u);
inline constexpr HRESULT E_NOTIMPL = VUN_HR(0x80004001u);
inline constexpr HRESULT E_UNEXPECTED = VUN_HR(0x8000FFFFu);
inline constexpr HRESULT E_ACCESSDENIED = VUN_HR(0x80070005u);
inline constexpr HRESULT E_OUTOFMEMORY = VUN_HR(0x8007000Eu);
inline constexpr HRESULT E_INVALIDARG = VUN_HR(0x80070057u);
// Dispatch: the member name or number is unknown.
inline constexpr HRESULT DISP_E_MEMBERNOTFOUND = VUN_HR(0x80020003u);
inline constexpr HRESULT DISP_E_UNKNOWNNAME = VUN_HR(0x80020006u);
inline constexpr HRESULT DISP_E_TYPEMISMATCH = VUN_HR(0x80020005u);
inline constexpr HRESULT DISP_E_BADPARAMCOUNT = VUN_HR(0x8002000Eu);

// Looks at the sign alone, so S_OK (0) and S_FALSE (1) both pass, while the codes built with
// VUN_HR above do not.
inline constexpr bool SUCCEEDED(HRESULT hr) {
  return hr >= 0;
}
inline constexpr bool FAILED(HRESULT hr) {
  return hr < 0;
}
