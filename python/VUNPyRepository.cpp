/*
 * Gives Python typed access to the settings of one repository. A call resolves the name to a
 * setting and the access that serves it, then works through that access; reads turn its list of
 * doubles into Python objects, while writes turn the Python value into text and let the host's
 * parser judge it. Unknown names raise KeyError, malformed values ValueError, and a failing result
 * code raises vun.Refused in the host's words. The scope made by the constructor carries the
 * calls, so once it is released they raise instead of reaching a closed session.
 */
#include "VUNPyRepository.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <stdexcept>

#include "VUNHostRefusals.h"
#include "VUNHostSettingValue.h"
#include "VUNHostWords.h"
#include "VUNPyRefused.h"
#include "VUNPySession.h"
#include "VUNSession.h"
#include "VUNSettingRepository.h"

namespace py = pybind11;

namespace {
// One Python value as the settings' text grammar spells it.
std::string TextOf(py::handle value) {
  // Bool is tested before int because Python's bool is a subclass of int: True would otherwise
  // pass the next test and be spelled "True".
  if (PyBool_Check(value.ptr())) return value.ptr() == Py_True ? "true" : "false";
  if (PyLong_Check(value.ptr())) return py::str(value);
  if (PyFloat_Check(value.ptr())) return py::repr(value);  // the shortest text that reads back
  if (py::isinstance<py::str>(value)) return value.cast<std::string>();
  if (py::isinstance<py::tuple>(value) || py::isinstance<py::list>(value)) {
    std::string text;
    // The recursion flattens nested sequences: (1, 2, 3) gives "1,2,3", and [(1, 2), (3, 4)] gives
    // "1,2,3,4". An empty sequence gives an empty text.
    for (py::handle item : value) text += (text.empty() ? "" : ",") + TextOf(item);
    return text;
  }
  throw py::type_error(
      VUNHostText("Python.WrongValueType", {std::string(py::str(value.get_type().attr("__name__")))}));
}

py::object Number(VUNSettingType type, bool single, double v) {
  switch (type) {
    case VUNSettingType::Bool:
      return py::bool_(v != 0);
    case VUNSettingType::Int:
    case VUNSettingType::Color:
      return py::int_(std::lround(v));
    default:
      if (single) {  // the float's shortest text, as vunhost prints it: 0.13, not 0.12999999523
        char text[32];
        const auto end = std::to_chars(text, text + sizeof text, static_cast<float>(v)).ptr;
        return py::float_(std::strtod(std::string(text, end).c_str(), nullptr));
      }
      return py::float_(v);
  }
}
}  // namespace

VUNPyRepository::VUNPyRepository(VUNPySession& session, const std::string& name) : name_(name) {
  // Host() throws for a closed session before anything is looked up in its store.
  VUNSession& host = session.Host();
  session_ = &host;
  VUNSettingRepository* repository = host.Store().Get(name, false);
  if (!repository)
    throw py::key_error(VUNHostSettingScope::UnknownRepository(name, host.Store().RepositoryNames()));
  scope_ = VUNHostSettingScope::Repository(host, *repository);
  if (!scope_->Ok()) throw std::runtime_error(VUNHostText("Settings.NoController"));
}

VUNHostSettingScope& VUNPyRepository::Scope() {
  if (!scope_) throw std::runtime_error(VUNHostText("Python.SessionClosed"));
  return *scope_;
}

VUNHostSettingScope::Setting VUNPyRepository::Find(const std::string& name) {
  std::optional<VUNHostSettingScope::Setting> setting = Scope().Find(name);
  if (!setting) throw py::key_error(Scope().Unknown(name));
  return std::move(*setting);
}

std::vector<std::string> VUNPyRepository::Names() {
  std::vector<std::string> names;
  for (const auto& access : Scope().Accesses())
    for (const VUNSettingDescription& d : access->Settings()) names.push_back(d.name);
  return names;
}

py::object VUNPyRepository::Get(const std::string& name) {
  const VUNHostSettingScope::Setting s = Find(name);
  const VUNSettingDescription& d = s.description;
  std::vector<double> values;
  const HRESULT hr = s.access->Read(d, values);
  if (FAILED(hr)) VUNPyRaiseRefused(VUNHostText("Settings.CannotRead", {name}), hr);
  // An open setting without a value is a successful read of nothing, so it must leave here: the
  // code below takes values.front().
  if (values.empty()) return py::none();
  if (d.type == VUNSettingType::Text) {
    py::list texts;
    std::string current;
    // Text arrives as one byte per double, with a zero ending each string: 'a', 'b', 0, 'c', 0
    // gives ["ab", "c"]. A single string is returned bare rather than in a list.
    for (const double byte : values) {
      if (byte != 0) {
        current += static_cast<char>(static_cast<unsigned char>(byte));
        continue;
      }
      texts.append(py::str(current));
      current.clear();
    }
    return texts.size() == 1 ? py::object(texts[0]) : py::object(texts);
  }
  if (d.type == VUNSettingType::Color && values.size() == 3)
    return py::make_tuple(std::lround(values[0]), std::lround(values[1]), std::lround(values[2]));
  // With a count of 0 the shape follows the data: one value comes back as a scalar, several as a
  // list. A fixed count above 1 gives a list.
  if (d.count == 1 || (d.count == 0 && values.size() == 1)) return Number(d.type, d.single, values.front());
  py::list list;
  for (const double v : values) list.append(Number(d.type, d.single, v));
  return list;
}

void VUNPyRepository::Set(const std::string& name, py::handle value, std::optional<std::size_t> index) {
  VUNHostSettingScope& scope = Scope();
  std::optional<VUNHostSettingScope::Setting> setting = scope.Find(name);
  // A name without a setting goes to the access that takes new names, when the repository has one.
  // With an index it is refused, since there is no list to replace a value in. From here on
  // `known` is null for a new name.
  VUNHostSettingAccess* access = setting ? setting->access : scope.TakingNewName();
  if (!access || (index && !setting)) throw py::key_error(scope.Unknown(name));
  const VUNSettingDescription* known = setting ? &setting->description : nullptr;
  const std::string text = TextOf(value);
  std::string why;
  std::optional<VUNHostSettingValue> parsed;
  std::string shown = name;
  if (index) {
    shown += "[" + std::to_string(*index) + "]";
    std::vector<double> values;
    // The current values are read first because the parser needs the whole list to put the new
    // value into its place.
    if (const HRESULT hr = access->Read(*known, values); FAILED(hr))
      VUNPyRaiseRefused(VUNHostText("Settings.CannotRead", {name}), hr);
    if (!VUNHostSettingValue::IsList(*known))
      throw py::value_error(VUNHostText("Python.SingleValue", {shown, name}));
    if (*index >= values.size())
      throw py::index_error(VUNHostText("Python.IndexOutside", {shown, name, std::to_string(values.size()),
                                                                std::to_string(values.size() - 1)}));
    parsed = VUNHostSettingValue::ParseOneOf(*known, values, *index, text, why);
  } else {
    parsed = VUNHostSettingValue::Parse(known, text, why);
  }
  if (!parsed)
    throw py::value_error(known ? VUNHostText("Settings.BadTypedValue",
                                              {shown, VUNHostSettingValue::TypeName(known->type), why})
                                : VUNHostText("Settings.BadValue", {shown, why}));
  const HRESULT hr = access->Write(name, *parsed);
  // An indexed write reports the text given for that one value; a whole write reports the parsed
  // value's text.
  if (FAILED(hr))
    VUNPyRaiseRefused(VUNHostWriteRefusal(known, shown, parsed->numbers, index ? text : parsed->text, hr,
                                          access->Refuser()),
                      hr);
}

std::pair<std::string, std::string> VUNPyRepository::Info(const std::string& name) {
  const VUNHostSettingScope::Setting s = Find(name);
  std::string level, lock;
  const HRESULT hr = s.access->LevelAndLock(s.description, level, lock);
  if (FAILED(hr)) VUNPyRaiseRefused(VUNHostText("Python.InfoUnreadable", {name}), hr);
  return {level, lock};
}

void VUNPyRepository::SetLock(const std::string& name, bool locked) {
  // Find raises once the scope is released, so the bare session_ pointer below is not touched
  // after Detach.
  const VUNHostSettingScope::Setting s = Find(name);
  const HRESULT hr = s.access->SetLock(s.description, locked);
  if (FAILED(hr)) VUNPyRaiseRefused(VUNHostLockRefusal(*session_, name, hr, s.access->Refuser()), hr);
}

void VUNPyRepository::Reset(const std::vector<std::string>& names) {
  std::vector<VUNHostSettingScope::Setting> settings;
  // Every name is resolved, and every lock tested, before the first reset. An unknown or locked
  // name at the end of the list therefore leaves the names before it untouched.
  for (const std::string& name : names) settings.push_back(Find(name));
  for (const auto& s : settings)
    if (s.description.locked)
      VUNPyRaiseRefused(VUNHostText("Settings.ResetLocked", {s.description.name}), E_ACCESSDENIED);
  // The names are grouped by the access that serves them, so that an access gets its own names in
  // one call and one without any is skipped.
  for (const auto& access : Scope().Accesses()) {
    std::vector<std::string> mine;
    for (const auto& s : settings)
      if (s.access == access.get()) mine.push_back(s.description.name);
    if (mine.empty()) continue;
    std::string refused;
    const HRESULT hr = access->Reset(mine, refused);
    if (hr == E_ACCESSDENIED && !refused.empty())
      VUNPyRaiseRefused(VUNHostText("Settings.ResetLocked", {refused}), hr);
    if (FAILED(hr))
      VUNPyRaiseRefused(refused.empty() ? VUNHostText("Settings.NotReset", {access->Title()})
                                        : VUNHostText("Settings.SettingNotReset", {refused}),
                        hr);
  }
}

void VUNPyRepository::Save() {
  // The first access that fails to save raises, and those after it are not tried.
  for (const auto& access : Scope().Accesses())
    if (const HRESULT hr = access->Save(); FAILED(hr))
      VUNPyRaiseRefused(VUNHostText("Settings.NotSaved", {access->Title()}), hr);
}
