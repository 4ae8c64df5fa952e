/*
 * Defines the exception class by running Python source in the module's namespace, and raises it
 * from C++ by building an instance and handing it to the interpreter; the class must be defined
 * during module initialization, since raising looks it up by name in the imported module.
 */
#include "VUNPyRefused.h"

#include <pybind11/eval.h>

#include "VUNHostRefusals.h"

namespace py = pybind11;

namespace {
// A Python class, so that scripts catch it, read its attributes and pickle it as any other.
constexpr const char* kDefinition = R"py(
class Refused(Exception):
    """A write, lock, reset or save that a settings controller refused; nothing was written.

    reason  -- why, in words ("StaticLOD: 1e9 is outside 0..40")
    hresult -- the controller's result code, an unsigned 32-bit number (0x80070057)
    detail  -- the result code's name and number ("E_INVALIDARG 0x80070057"), for a trace
    """

    def __init__(self, reason, hresult, detail=""):
        super().__init__(reason, hresult, detail)
        self.reason = reason
        self.hresult = hresult
        self.detail = detail

    def __str__(self):
        return self.reason
)py";
}  // namespace

void VUNPyDefineRefused(py::module_& m) {
  py::exec(kDefinition, m.attr("__dict__"));
}

void VUNPyRaiseRefused(const std::string& reason, HRESULT hr) {
  const py::object type = py::module_::import("vun").attr("Refused");
  // The cast keeps the code positive: 0x80070005 arrives as 2147942405, while a signed HRESULT
  // would arrive as -2147024891.
  const py::object error = type(reason, static_cast<unsigned>(hr), VUNHostResultDetail(hr));
  PyErr_SetObject(type.ptr(), error.ptr());
  throw py::error_already_set();
}
