/*
 * Reads, writes, locks, commits and resets the settings of one controller on behalf of Python. The
 * constructor instantiates the component and checks its operations against the attribute table;
 * after that each operation builds a method name from the attribute's name, or uses a fixed one,
 * and goes through Call. Python values are checked and converted to variants on the way in and
 * back to Python objects on the way out. A failed HRESULT becomes a Python exception that carries
 * the host's own wording. The object depends on its session until Detach cuts the link.
 */
#include "VUNPyController.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <stdexcept>

#include "VUNComponentModel.h"
#include "VUNDictionary.h"
#include "VUNHostRefusals.h"
#include "VUNHostWords.h"
#include "VUNMetaClass.h"
#include "VUNPyRefused.h"
#include "VUNPySession.h"

namespace py = pybind11;

namespace {
std::string TypeNameOf(py::handle value) {
  return py::str(py::type::handle_of(value).attr("__name__"));
}

[[noreturn]] void WrongType(const VUNPyAttribute& a, py::handle value) {
  throw py::type_error(VUNHostText(
      "Python.WrongType",
      {a.name,
       a.type == VUNPyType::Color ? VUNHostText("Python.ColourTuple") : std::string(VUNPyTypeName(a.type)),
       TypeNameOf(value)}));
}

// A Python int (not a bool), with whether it fits a C int.
bool AsInt(py::handle value, long long& number, bool& fits) {
  // Python's bool is a subclass of int, so PyLong_Check alone would let True through as 1.
  if (!PyLong_Check(value.ptr()) || PyBool_Check(value.ptr())) return false;
  int overflow = 0;
  number = PyLong_AsLongLongAndOverflow(value.ptr(), &overflow);
  fits = overflow == 0 && number >= INT_MIN && number <= INT_MAX;
  // On overflow the API returns -1, which could pass for a value in range; the extreme of the same
  // sign keeps the number on its true side when the refusal compares it with the range.
  if (overflow != 0) number = overflow > 0 ? LLONG_MAX : LLONG_MIN;
  return true;
}

// The double closest to the shortest decimal of a single-precision value, so that a real
// the store keeps as a float reads as it was written (0.9, not 0.8999999761581421), as the
// settings file shows it.
double Shortest(double value) {
  const float single = static_cast<float>(value);
  // A value that changes on the way through float was not a float to begin with and is returned as
  // it is, as are infinities and NaN.
  if (!std::isfinite(value) || static_cast<double>(single) != value) return value;
  char text[32];
  // to_chars writes no terminator, so one byte is held back for the null that strtod needs.
  auto [end, ec] = std::to_chars(text, text + sizeof text - 1, single);
  if (ec != std::errc()) return value;
  *end = '\0';
  return std::strtod(text, nullptr);
}
}  // namespace

// Two lookups by name lead to the controller: the interface's name gives the class id under which
// the component is then instantiated. kind_ is a reference, so the kind must outlive this object.
VUNPyController::VUNPyController(VUNPySession& session, const VUNPyControllerKind& kind)
    : session_(&session), kind_(kind) {
  VUNMetaClass* itf = VUNDictionary::FindInterfaceByName(kind.interfaceName);
  if (!itf) throw std::runtime_error(VUNHostText("Python.NoInterface", {kind.interfaceName}));
  const HRESULT hr = VUNInstantiateComponent(kind.component, itf->GetClassId(), dispatch_.out());
  if (FAILED(hr) || !dispatch_)
    throw std::runtime_error(VUNHostText("Python.NoController", {kind.component, VUNHostResultDetail(hr)}));
  // Every row of the table must have its operations on the interface the plug-in offers.
  const VUNDispatchTable* table = nullptr;
  // The result is not looked at: a table left null fails the test at the first attribute below.
  dispatch_->GetTypeInfo(0, 0, &table);
  for (const VUNPyAttribute& a : kind.attributes)
    if (!table || !table->FindByName(("get_" + std::string(a.name)).c_str()) ||
        !table->FindByName(("put_" + std::string(a.name)).c_str()))
      throw std::runtime_error(VUNHostText("Python.NoOperation", {kind.interfaceName, a.name}));
}

VUNPyController::~VUNPyController() = default;

std::shared_ptr<VUNPyController> VUNPyController::Make(VUNPySession& session,
                                                       const VUNPyControllerKind& kind) {
  // The kind's place in the table is found by pointer distance, so kind must be an element of
  // VUNPyControllerKinds() and not a copy. The switch is needed because a template argument has to
  // be a constant; a new kind needs a case here.
  switch (&kind - VUNPyControllerKinds().data()) {
    case 0:
      return std::make_shared<VUNPyControllerOf<0>>(session, kind);
    case 1:
      return std::make_shared<VUNPyControllerOf<1>>(session, kind);
    case 2:
      return std::make_shared<VUNPyControllerOf<2>>(session, kind);
  }
  throw std::logic_error("a controller kind without its type");
}

void VUNPyController::Detach() {
  // With both members cleared, Call throws before it dispatches anything.
  dispatch_.reset();
  session_ = nullptr;
}

// args serves both directions: getters pass empty variants for the method to fill, setters pass
// filled ones. The caller must size it to the method's parameters, since its size is sent as the
// argument count.
HRESULT VUNPyController::Call(const std::string& method, std::vector<VUNVariant>& args) {
  if (!session_ || !session_->IsOpen() || !dispatch_)
    throw std::runtime_error(VUNHostText("Python.SessionClosed"));
  return VUNInvokeByName(dispatch_.get(), method.c_str(), args.data(), static_cast<unsigned>(args.size()));
}

// Success returns at once. The cases have no break, so each relies on VUNPyRaiseRefused to leave
// by throwing.
void VUNPyController::Check(HRESULT hr, Step step) {
  if (SUCCEEDED(hr)) return;
  switch (step) {
    case Step::Commit:
      VUNPyRaiseRefused(VUNHostText("Python.NotCommitted", {kind_.option}), hr);
    case Step::Rollback:
      VUNPyRaiseRefused(VUNHostText("Python.NotRolledBack", {kind_.option}), hr);
    case Step::Save:
      VUNPyRaiseRefused(VUNHostText("Settings.NotSaved", {kind_.option}), hr);
    case Step::Reset:
      VUNPyRaiseRefused(VUNHostText("Settings.NotReset", {kind_.option}), hr);
  }
}

const VUNPyAttribute& VUNPyController::Attribute(const std::string& name) const {
  const VUNPyAttribute* a = VUNPyFindAttribute(kind_, name);
  if (!a) throw py::attribute_error(VUNHostText("Python.NoAttribute", {kind_.option, name}));
  return *a;
}

py::object VUNPyController::Get(const VUNPyAttribute& a) {
  // A colour's getter fills three variants (red, green, blue), the getters of the other types one.
  std::vector<VUNVariant> out(a.type == VUNPyType::Color ? 3 : 1);
  const HRESULT hr = Call("get_" + std::string(a.name), out);
  if (FAILED(hr)) VUNPyRaiseRefused(VUNHostText("Settings.CannotRead", {a.name}), hr);
  switch (a.type) {
    case VUNPyType::Bool:
      return py::bool_(out[0].b != 0);
    case VUNPyType::Int:
      return py::int_(out[0].i);
    case VUNPyType::Real:
      return py::float_(Shortest(out[0].d));
    case VUNPyType::Color:
      return py::make_tuple(out[0].i, out[1].i, out[2].i);
  }
  return py::none();
}

// Converts by the attribute's type, then writes with one put_ call. A wrong Python type throws
// during the conversion, before the controller has seen anything.
void VUNPyController::Set(const VUNPyAttribute& a, py::handle value) {
  std::vector<VUNVariant> args;
  // Runs parallel to args but keeps the size of numbers that fit no int; it stays empty for a
  // bool.
  std::vector<double> numbers;  // what the refusal compares with the range
  bool fits = true;
  switch (a.type) {
    case VUNPyType::Bool:
      if (!PyBool_Check(value.ptr())) WrongType(a, value);
      args.push_back(VUNVariant::Bool(value.ptr() == Py_True));
      break;
    case VUNPyType::Int: {
      long long n = 0;
      if (!AsInt(value, n, fits)) WrongType(a, value);
      // The 0 is only a filler: with fits false the put_ call below is skipped, so it is not
      // written.
      args.push_back(VUNVariant::Int(fits ? static_cast<int>(n) : 0));
      numbers.push_back(static_cast<double>(n));
      break;
    }
    case VUNPyType::Real: {
      // An int is accepted for a real (2 becomes 2.0), but a bool, itself an int to Python, is
      // turned away first.
      if (PyBool_Check(value.ptr()) || !(PyFloat_Check(value.ptr()) || PyLong_Check(value.ptr())))
        WrongType(a, value);
      double d = PyFloat_AsDouble(value.ptr());
      // -1.0 is both a proper value and the error mark, so the pending error decides. It is
      // cleared so that the refusal is raised instead of Python's OverflowError; 10**400 becomes
      // HUGE_VAL, its negative -HUGE_VAL.
      if (d == -1.0 && PyErr_Occurred()) {  // an int too large for a double
        PyErr_Clear();
        d = PyObject_RichCompareBool(value.ptr(), py::int_(0).ptr(), Py_GT) == 1 ? HUGE_VAL : -HUGE_VAL;
        fits = false;
      }
      args.push_back(VUNVariant::Real(d));
      numbers.push_back(d);
      break;
    }
    case VUNPyType::Color: {
      if (!(PyTuple_Check(value.ptr()) || PyList_Check(value.ptr())) || py::len(value) != 3)
        WrongType(a, value);
      const py::sequence rgb = py::reinterpret_borrow<py::sequence>(value);
      for (py::handle component : rgb) {
        long long n = 0;
        bool one = true;
        if (!AsInt(component, n, one)) WrongType(a, value);
        // One component that does not fit condemns the whole colour, yet the loop goes on so that
        // the refusal has all three numbers: (300, 10**30, 0) gives 300, LLONG_MAX and 0.
        fits = fits && one;
        args.push_back(VUNVariant::Int(one ? static_cast<int>(n) : 0));
        numbers.push_back(static_cast<double>(n));
      }
      break;
    }
  }
  const std::string text = py::repr(value);
  // A number no C int holds is outside every range: refused before the controller is called.
  const HRESULT hr = fits ? Call("put_" + std::string(a.name), args) : E_INVALIDARG;
  if (FAILED(hr))
    VUNPyRaiseRefused(VUNHostWriteRefusal(session_->Host(), kind_.repository, a.name, numbers,
                                          a.type == VUNPyType::Color, text, hr),
                      hr);
}

std::tuple<std::string, std::string, bool> VUNPyController::Info(const VUNPyAttribute& a) {
  // The slots are, in order, the level, the lock's wording and the changed flag.
  std::vector<VUNVariant> out(3);
  const HRESULT hr = Call("Get" + std::string(a.name) + "Info", out);
  if (FAILED(hr)) VUNPyRaiseRefused(VUNHostText("Python.InfoUnreadable", {a.name}), hr);
  return {out[0].s.str(), out[1].s.str(), out[2].b != 0};
}

bool VUNPyController::IsLocked(const VUNPyAttribute& a) {
  // Any wording but exactly "Unlocked" counts as locked.
  return std::get<1>(Info(a)) != "Unlocked";
}

void VUNPyController::SetLock(const VUNPyAttribute& a, bool locked) {
  std::vector<VUNVariant> flag{VUNVariant::Bool(locked)};
  const HRESULT hr = Call("Set" + std::string(a.name) + "Lock", flag);
  if (FAILED(hr)) VUNPyRaiseRefused(VUNHostLockRefusal(session_->Host(), a.name, hr), hr);
}

void VUNPyController::Commit() {
  std::vector<VUNVariant> none;
  Check(Call("Commit", none), Step::Commit);
}

void VUNPyController::Rollback() {
  std::vector<VUNVariant> none;
  Check(Call("Rollback", none), Step::Rollback);
}

void VUNPyController::Save() {
  std::vector<VUNVariant> none;
  Check(Call("SaveRepository", none), Step::Save);
}

// Builds one comma-separated list, such as "A,B", and resets it in a single call. An unknown or
// locked name throws while the list is being built, so the names before it are not reset either.
void VUNPyController::Reset(const std::vector<std::string>& names) {
  std::string list;
  for (const std::string& name : names) {  // every name is checked before anything is reset
    const VUNPyAttribute& a = Attribute(name);
    if (IsLocked(a)) VUNPyRaiseRefused(VUNHostText("Refusal.Locked", {name}), E_ACCESSDENIED);
    list += (list.empty() ? "" : ",") + name;
  }
  // No names means nothing to do; the controller is not called.
  if (list.empty()) return;
  std::vector<VUNVariant> args{VUNVariant::String(VUNUnicodeString(list))};
  Check(Call("ResetToAdminValuesByName", args), Step::Reset);
}

// One pass gathers both the page's settings and the titles of the pages there are, the latter for
// the error message. Locks are not tested here, unlike in Reset.
void VUNPyController::ResetPage(const std::string& title) {
  std::string list, pages;
  for (const VUNPyAttribute& a : kind_.attributes) {
    const std::string page = VUNPyPageTitle(a.page);
    if (page == title) list += (list.empty() ? "" : ",") + std::string(a.name);
    if (!page.empty() && pages.find(page) == std::string::npos) pages += (pages.empty() ? "" : ", ") + page;
  }
  // pages is empty when none of the controller's attributes belongs to a titled page; the message
  // then has no titles to offer.
  if (list.empty())
    throw py::value_error(pages.empty() ? VUNHostText("Python.NoPageSettingNone", {kind_.option, title})
                                        : VUNHostText("Python.NoPageSetting", {kind_.option, title, pages}));
  std::vector<VUNVariant> args{VUNVariant::String(VUNUnicodeString(list))};
  Check(Call("ResetToAdminValuesByName", args), Step::Reset);
}

void VUNPyController::ResetAll() {
  std::vector<VUNVariant> none;
  Check(Call("ResetToAdminValues", none), Step::Reset);
}
