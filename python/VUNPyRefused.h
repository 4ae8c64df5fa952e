// vun.Refused, the exception of a write, lock, reset or save that a settings controller
// refused: `reason` says why in words, `hresult` is the controller's result code (an
// unsigned 32-bit number, 0x80070005 for E_ACCESSDENIED). Nothing was written.
#pragma once

#include <pybind11/pybind11.h>

#include <string>

#include "VUNTypes.h"

// Defines the class in module `m`.
void VUNPyDefineRefused(pybind11::module_& m);

// Raises vun.Refused with `reason` and `hr`; its message is the reason, the result code is
// kept in its attributes.
[[noreturn]] void VUNPyRaiseRefused(const std::string& reason, HRESULT hr);
