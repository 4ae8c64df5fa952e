/*
 * Lists, reads, writes, locks, resets, exports and imports settings. Define builds the subcommands
 * from the verb table, Check turns away bad combinations, and Run finds the verb that was given
 * and calls its function with a record of the session, the controllers and the request. Settings
 * with an automation controller go through dispatch, their values carried as variants; other
 * repositories are reached in the store, their values carried as doubles. The per-setting verbs
 * have one function for each of these routes. Names and values are checked before the first write,
 * so a typing mistake changes nothing.
 */
#include "VUNHostSettingsCommand.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "VUNBaseUnknown.h"
#include "VUNChangeJournal.h"
#include "VUNComponentModel.h"
#include "VUNDispatch.h"
#include "VUNFileOperations.h"
#include "VUNHostOutput.h"
#include "VUNHostRefusals.h"
#include "VUNHostValidators.h"
#include "VUNSession.h"
#include "VUNSettingDocument.h"
#include "VUNSettingRepository.h"
#include "VUNSettingReset.h"
#include "VUNStandardRepositories.h"
#include "VUNSysSettingController.h"

namespace {
// Ties the word typed for --controller to the component to create, the interface that drives it
// and the repository it works on.
struct ControllerKind {
  const char* option;
  const char* component;
  const char* interfaceName;
  const char* repository;  // the store's repository behind it, whose schema holds the ranges
};
// The order of the rows is the order of the listing and of the search for an attribute.
// Controllers refer to their row and are chosen by its address, so the rows need static storage.
constexpr ControllerKind kControllers[] = {
    {"visualization", "VUNVizVisualizationSettingCtrl", "VUNIAVisualizationSettingAtt", VUNRepVisualization},
    {"vrml", "VUNVisVrmlSettingCtrl", "VUNIAVrmlSettingAtt", VUNRepVrml},
    {"pmb", "VUNVisPMBAdhesionSettingCtrl", "VUNIAPMBAdhesionSettingAtt", VUNRepPMBAdhesion},
};

// The shapes a value has in the automation interfaces: a colour takes three variants, the others
// take one.
enum class AttrType { Bool, Int, Real, Color };

const char* TypeName(AttrType t) {
  switch (t) {
    case AttrType::Bool:
      return "boolean";
    case AttrType::Int:
      return "integer";
    case AttrType::Real:
      return "real";
    case AttrType::Color:
      return "colour";
  }
  return "?";
}

// One automation controller, instantiated by name and driven through dispatch.
class Controller {
 public:
  // A failure leaves a null member behind instead of throwing. Ok() has to be true before
  // Attributes or Call is used; TypeOf tests it by itself.
  explicit Controller(const ControllerKind& kind) : kind_(kind) {
    VUNMetaClass* itf = VUNDictionary::FindInterfaceByName(kind.interfaceName);
    if (!itf) return;
    if (FAILED(VUNInstantiateComponent(kind.component, itf->GetClassId(), dispatch_.out()))) return;
    dispatch_->GetTypeInfo(0, 0, &table_);
  }
  bool Ok() const { return dispatch_ && table_; }
  const ControllerKind& Kind() const { return kind_; }

  // Attribute names in interface order: every get_ operation with outputs only that has its
  // info operation (the boolean view of back-face culling is a second form, not an attribute).
  std::vector<std::string> Attributes() const {
    std::vector<std::string> names;
    for (int i = 0; i < table_->count; ++i) {
      std::string_view n = table_->methods[i].name;
      // For get_X the name X counts when TypeOf knows its shape and GetXInfo exists as well.
      // substr(4) drops the "get_".
      if (n.rfind("get_", 0) == 0 && n != "get_Application" && n != "get_Parent" && n != "get_Name" &&
          TypeOf(std::string(n.substr(4))) &&
          table_->FindByName(("Get" + std::string(n.substr(4)) + "Info").c_str()))
        names.emplace_back(n.substr(4));
    }
    return names;
  }

  // The type is read off the getter's parameters: three that start with an integer output are a
  // colour, a single one gives its own kind. An unknown name, another shape or a controller that
  // failed to start gives no type.
  std::optional<AttrType> TypeOf(const std::string& name) const {
    const VUNDispatchMethod* m = Ok() ? table_->FindByName(("get_" + name).c_str()) : nullptr;
    if (!m) return std::nullopt;
    if (m->paramCount == 3 && m->params[0] == VUNParamKind::OutInt) return AttrType::Color;
    if (m->paramCount != 1) return std::nullopt;
    switch (m->params[0]) {
      case VUNParamKind::OutBool:
        return AttrType::Bool;
      case VUNParamKind::OutInt:
        return AttrType::Int;
      case VUNParamKind::OutReal:
        return AttrType::Real;
      default:
        return std::nullopt;
    }
  }

  // `args` works in both directions: a put reads its values from it and a get leaves its results
  // in it. The caller therefore sizes it for the method, for a getter by means of Outputs.
  HRESULT Call(const std::string& method, std::vector<VUNVariant>& args) {
    return VUNInvokeByName(dispatch_.get(), method.c_str(), args.data(), static_cast<unsigned>(args.size()));
  }

 private:
  const ControllerKind& kind_;
  VUNRef<VUNIDispatch> dispatch_;
  const VUNDispatchTable* table_ = nullptr;
};

// The result code as a detail of a message: "E_INVALIDARG 0x80070057".
std::string Detail(HRESULT hr) {
  return VUNHostResultDetail(hr);
}

// `v` must have the size Outputs gives for the same type, as three elements are read for a colour
// and one otherwise.
std::string Format(AttrType type, const std::vector<VUNVariant>& v) {
  switch (type) {
    case AttrType::Bool:
      return v[0].b ? "true" : "false";
    case AttrType::Int:
      return std::to_string(v[0].i);
    case AttrType::Real:
      return VUNChangeJournal::Number(v[0].d);
    case AttrType::Color:
      return std::to_string(v[0].i) + "," + std::to_string(v[1].i) + "," + std::to_string(v[2].i);
  }
  return "";
}

std::optional<int> ParseInt(std::string_view text) {
  int value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops at the first character it cannot use, so the end must be reached: "12x" is
  // refused. So are "+5", " 5" and a number too large for an int.
  if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return value;
}

// The put arguments for a typed text, or a reason why it is not one.
std::optional<std::vector<VUNVariant>> ParseValue(AttrType type, const std::string& text, std::string& why) {
  std::vector<VUNVariant> v;
  switch (type) {
    case AttrType::Bool:
      if (text == "true" || text == "1") return std::vector{VUNVariant::Bool(true)};
      if (text == "false" || text == "0") return std::vector{VUNVariant::Bool(false)};
      why = "expected true, false, 1 or 0";
      return std::nullopt;
    case AttrType::Int:
      if (auto i = ParseInt(text)) return std::vector{VUNVariant::Int(*i)};
      why = "expected an integer";
      return std::nullopt;
    case AttrType::Real: {
      char* end = nullptr;
      const double d = text.empty() ? 0 : std::strtod(text.c_str(), &end);
      // For an empty text strtod is not called and `end` stays null, so emptiness must be tested
      // before *end. isfinite refuses inf, nan and an overflow such as 1e999.
      if (text.empty() || *end != '\0' || !std::isfinite(d)) {
        why = "expected a real number";
        return std::nullopt;
      }
      return std::vector{VUNVariant::Real(d)};
    }
    case AttrType::Color: {
      size_t start = 0;
      for (int k = 0; k < 3; ++k) {
        const size_t comma = text.find(',', start);
        const bool last = k == 2;
        // A comma must follow the first two components and not the third. "1,2" fails at k = 1,
        // where none is found, and "1,2,3,4" fails at k = 2, where one is.
        if (last != (comma == std::string::npos)) {
          why = "expected three components R,G,B";
          return std::nullopt;
        }
        // Only the form is checked here; a component of 300 passes and is left for the controller
        // to refuse.
        auto c = ParseInt(std::string_view(text).substr(start, last ? std::string::npos : comma - start));
        if (!c) {
          why = "expected three integer components R,G,B";
          return std::nullopt;
        }
        v.push_back(VUNVariant::Int(*c));
        // After the third component `comma` is npos and the sum wraps to 0, which is not used, as
        // the loop ends.
        start = comma + 1;
      }
      return v;
    }
  }
  return std::nullopt;
}

// Empty variants for a getter to fill, as many as the type has outputs.
std::vector<VUNVariant> Outputs(AttrType type) {
  return std::vector<VUNVariant>(type == AttrType::Color ? 3 : 1);
}

// The controllers a command may use: the one asked for, else all three in order.
class Controllers {
 public:
  // `none`: a verb that works on the store alone instantiates no controller.
  explicit Controllers(const ControllerKind* only, bool none = false) {
    // With `none` the list stays empty: Ok() is then true and Find gives null. Otherwise a null
    // `only` admits each row, and a given one is matched by address.
    for (const ControllerKind& k : kControllers)
      if (!none && (!only || only == &k)) list_.emplace_back(std::make_unique<Controller>(k));
  }
  // One controller that failed makes the set unusable. Otherwise Find would pass over it and its
  // attributes would be reported as unknown names.
  bool Ok() const {
    for (const auto& c : list_)
      if (!c->Ok()) return false;
    return true;
  }
  // The controller that has the attribute, or null.
  Controller* Find(const std::string& name, AttrType* type) {
    // The first controller in table order that knows the name wins, and `type` is set only on
    // success.
    for (const auto& c : list_)
      if (auto t = c->TypeOf(name)) {
        *type = *t;
        return c.get();
      }
    return nullptr;
  }
  std::vector<std::unique_ptr<Controller>>& All() { return list_; }

 private:
  // Find hands out plain pointers into this list; they stay valid while this object lives, since
  // the list does not change after construction.
  std::vector<std::unique_ptr<Controller>> list_;
};

using Request = VUNHostSettingsCommand::Request;

// One run of a settings verb: through the controllers, or (repository set) through the
// settings store's repository without a controller.
struct Run {
  // The references point at objects of the calling member function, so a record must not outlive
  // that call.
  VUNSession& session;
  Controllers& controllers;
  const Request& request;
  const char* verb;
  // Null on the controller route. The functions whose names start with Repository and take a
  // setting use it without a test, so they may be called only when it is set.
  VUNSettingRepository* repository = nullptr;
};

int Fail(const Run& run, const std::string& problem, int status) {
  return VUNHostError(std::string("settings ") + run.verb, problem, status);
}

int UnknownAttribute(const Run& run, const std::string& name) {
  return Fail(run, "unknown attribute " + name + ". Run 'vunhost settings list' for the attributes.", 2);
}

// Why a controller refused to write `value` (typed as `text`) into an attribute, in words,
// with the result code as a detail: the range comes from the repository's schema.
std::string WriteRefusal(VUNSession& session, const Controller& c, const std::string& name, AttrType type,
                         const std::vector<VUNVariant>& value, const std::string& text, HRESULT hr) {
  std::vector<double> numbers;
  // A boolean has no range, so it hands over no numbers and the refusal names the lock or the
  // typed text.
  if (type != AttrType::Bool)
    for (const VUNVariant& v : value) numbers.push_back(type == AttrType::Real ? v.d : v.i);
  return VUNHostWriteRefusal(session, c.Kind().repository, name, numbers, type == AttrType::Color, text, hr) +
         " (" + Detail(hr) + ")";
}

int List(const Run& run) {
  for (auto& c : run.controllers.All()) {
    for (const std::string& name : c->Attributes()) {
      // The name comes from Attributes, which keeps only names TypeOf knows, so the optional holds
      // a value.
      const AttrType type = *c->TypeOf(name);
      std::vector<VUNVariant> value = Outputs(type);
      const HRESULT hr = c->Call("get_" + name, value);
      // The info operation fills three variants; the first two are printed as the level and lock
      // columns.
      std::vector<VUNVariant> info(3);
      const HRESULT infoHr = c->Call("Get" + name + "Info", info);
      // A value that cannot be read shows its error in the value column, and the listing goes on
      // with status 0. The temporary strings live until printf has returned, so their c_str()
      // pointers hold.
      std::printf("%s %s %s \"%s\" \"%s\"\n", name.c_str(), TypeName(type),
                  SUCCEEDED(hr) ? Format(type, value).c_str() : ("error " + Detail(hr)).c_str(),
                  SUCCEEDED(infoHr) ? info[0].s.ConvertToChar() : "?",
                  SUCCEEDED(infoHr) ? info[1].s.ConvertToChar() : "?");
    }
  }
  return 0;
}

int Get(const Run& run) {
  // This pass prints nothing: one unknown name among several ends the command before any value is
  // shown.
  for (const std::string& name : run.request.words) {
    AttrType type = AttrType::Bool;
    if (!run.controllers.Find(name, &type)) return UnknownAttribute(run, name);
  }
  int status = 0;
  for (const std::string& name : run.request.words) {
    AttrType type = AttrType::Bool;
    Controller* c = run.controllers.Find(name, &type);
    std::vector<VUNVariant> value = Outputs(type);
    const HRESULT hr = c->Call("get_" + name, value);
    if (FAILED(hr)) {
      // One failed read does not stop the others; the status stays 1 even when later names
      // succeed.
      status = Fail(run, name + ": cannot be read (" + Detail(hr) + ")", 1);
      continue;
    }
    std::printf("%s=%s\n", name.c_str(), Format(type, value).c_str());
  }
  return status;
}

// Saves through every controller that was written, so that the visualization controller
// hands its recorded names to the viewers; prints what changed in them.
int Save(const Run& run, const std::vector<Controller*>& used) {
  // The journal is emptied so that what is printed below comes from the saving and not from the
  // writes before it.
  run.session.Journal().Clear();
  for (Controller* c : used) {
    std::vector<VUNVariant> none;
    const HRESULT hr = c->Call("SaveRepository", none);
    // The first failure ends the loop, so the controllers after it are not saved and no changes
    // are printed.
    if (FAILED(hr))
      return Fail(
          run, std::string("the ") + c->Kind().option + " settings could not be saved (" + Detail(hr) + ")",
          1);
  }
  VUNPrintSessionChanges(run.session);
  return 0;
}

// Keeps each controller once, in the order of first use, so that two attributes of one controller
// cause one save.
void Remember(std::vector<Controller*>& used, Controller* c) {
  if (std::find(used.begin(), used.end(), c) == used.end()) used.push_back(c);
}

int Set(const Run& run) {
  // One checked write. The typed text stays beside the parsed value because a refusal quotes it.
  struct Put {
    std::string name;
    std::string text;
    AttrType type;
    Controller* controller;
    std::vector<VUNVariant> value;
  };
  std::vector<Put> puts;
  for (const std::string& word : run.request.words) {  // everything is checked before anything is written
    const size_t eq = word.find('=');
    // The first equals sign splits the word, so a value may hold more of them. "=5" has no name
    // and is refused here; "NAME=" passes with an empty value, which ParseValue judges.
    if (eq == std::string::npos || eq == 0)
      return VUNHostUsageError("settings set", "expected NAME=VALUE, got " + word);
    const std::string name = word.substr(0, eq);
    AttrType type = AttrType::Bool;
    Controller* c = run.controllers.Find(name, &type);
    if (!c) return UnknownAttribute(run, name);
    std::string why;
    const std::string text = word.substr(eq + 1);
    auto value = ParseValue(type, text, why);
    if (!value) return Fail(run, "bad value for " + name + " (" + TypeName(type) + "): " + why, 2);
    puts.push_back({name, text, type, c, std::move(*value)});
  }
  std::vector<Controller*> used;
  for (Put& put : puts) {
    // The call works on a copy, since put.value is needed unchanged for the message when the
    // controller refuses.
    std::vector<VUNVariant> args = put.value;
    const HRESULT hr = put.controller->Call("put_" + put.name, args);
    // A refusal returns before Save is reached, even when earlier values of the same command were
    // accepted.
    if (FAILED(hr))
      return Fail(run,
                  WriteRefusal(run.session, *put.controller, put.name, put.type, put.value, put.text, hr), 1);
    Remember(used, put.controller);
  }
  return run.request.save ? Save(run, used) : 0;
}

// Locks and unlocks alike; the flag is the only difference. All names are resolved before the
// first lock is touched.
int SetLocks(const Run& run, bool lock) {
  std::vector<std::pair<std::string, Controller*>> targets;
  for (const std::string& name : run.request.words) {
    AttrType type = AttrType::Bool;
    Controller* c = run.controllers.Find(name, &type);
    if (!c) return UnknownAttribute(run, name);
    targets.emplace_back(name, c);
  }
  std::vector<Controller*> used;
  for (auto& [name, c] : targets) {
    std::vector<VUNVariant> flag{VUNVariant::Bool(lock)};
    // The operation's name is built from the attribute's: StaticLOD gives SetStaticLODLock.
    const HRESULT hr = c->Call("Set" + name + "Lock", flag);
    if (FAILED(hr)) {
      return Fail(run, VUNHostLockRefusal(run.session, name, hr) + " (" + Detail(hr) + ")", 1);
    }
    Remember(used, c);
  }
  return run.request.save ? Save(run, used) : 0;
}

int Lock(const Run& run) {
  return SetLocks(run, true);
}
int Unlock(const Run& run) {
  return SetLocks(run, false);
}

// ---------------------------------------------------------------------------------------
// Per-setting reset through the controllers.

int Reset(const Run& run) {
  std::vector<std::pair<std::string, Controller*>> targets;
  for (const std::string& name : run.request.words) {
    AttrType type = AttrType::Bool;
    Controller* c = run.controllers.Find(name, &type);
    if (!c) return UnknownAttribute(run, name);
    targets.emplace_back(name, c);
  }
  // All or nothing: a locked setting keeps every one of them from being reset.
  for (auto& [name, c] : targets) {
    // The lock is read from the repository behind the controller, so it is known before any reset
    // is asked for.
    VUNSettingRepository* repository = run.session.Store().Get(c->Kind().repository, false);
    VUNSettingInfo info;
    // No call has failed at this point, so the message supplies E_ACCESSDENIED itself and reads
    // like the other lock refusals.
    if (repository && SUCCEEDED(repository->GetInfo(name.c_str(), info)) && info.IsLocked())
      return Fail(
          run, name + ": locked by the administrator; nothing is reset (" + Detail(E_ACCESSDENIED) + ")", 1);
  }
  std::vector<Controller*> used;
  for (auto& [name, c] : targets) Remember(used, c);
  for (Controller* c : used) {
    std::string names;
    // The reset takes one comma-separated list per controller, so names are grouped by owner: A
    // and B of one controller and C of another give "A,B" and "C" in two calls.
    for (auto& [name, owner] : targets)
      if (owner == c) names += (names.empty() ? "" : ",") + name;
    std::vector<VUNVariant> list{VUNVariant::String(VUNUnicodeString(names))};
    const HRESULT hr = c->Call("ResetToAdminValuesByName", list);
    if (FAILED(hr))
      return Fail(
          run, std::string("the ") + c->Kind().option + " settings could not be reset (" + Detail(hr) + ")",
          1);
  }
  // The values are read back, so the lines show what the controllers hold after the reset. A value
  // that cannot be read prints no line.
  for (auto& [name, c] : targets) {
    const AttrType type = *c->TypeOf(name);
    std::vector<VUNVariant> value = Outputs(type);
    if (SUCCEEDED(c->Call("get_" + name, value)))
      std::printf("%s=%s\n", name.c_str(), Format(type, value).c_str());
  }
  return run.request.save ? Save(run, used) : 0;
}

// ---------------------------------------------------------------------------------------
// Repositories without a controller, through the settings store.

const char* TypeName(VUNSettingType t) {
  // Borrows the words of the controller route, so that both listings name types alike; a text has
  // no counterpart there.
  switch (t) {
    case VUNSettingType::Bool:
      return TypeName(AttrType::Bool);
    case VUNSettingType::Int:
      return TypeName(AttrType::Int);
    case VUNSettingType::Real:
      return TypeName(AttrType::Real);
    case VUNSettingType::Color:
      return TypeName(AttrType::Color);
    case VUNSettingType::Text:
      return "text";
  }
  return "?";
}

// "integer", or "integer[189]" for a setting of several values.
std::string TypeLabel(const VUNSettingDescription& d) {
  std::string label = TypeName(d.type);
  if (d.type == VUNSettingType::Text) {
    // Texts are held as one double per byte, each text ended by a 0, so the zeros count the texts.
    // The values 97,98,0,99,0 are "ab" and "c", which gives text[2].
    const auto texts = std::count(d.value.begin(), d.value.end(), 0.0);
    return texts == 1 ? label : label + "[" + std::to_string(texts) + "]";
  }
  // A colour has three numbers but is one value to the user, so it gets no size.
  if (d.type != VUNSettingType::Color && d.count > 1) label += "[" + std::to_string(d.count) + "]";
  // A count of 0 means the number of values is not fixed; the current number is shown unless it is
  // one. The line above needs a count over 1, so a label never gets two sizes.
  if (d.count == 0 && d.value.size() != 1) label += "[" + std::to_string(d.value.size()) + "]";
  return label;
}

std::string FormatValues(const VUNSettingDescription& d) {
  if (d.value.empty()) return "(no value)";
  // Texts quoted, as the settings file holds them; several separated by commas.
  if (d.type == VUNSettingType::Text) {
    std::string text, current;
    for (const double byte : d.value) {
      if (byte != 0) {
        // The step through unsigned char keeps bytes above 127, which a signed char could not take
        // from a double directly.
        current += static_cast<char>(static_cast<unsigned char>(byte));
        continue;
      }
      // Even an empty text leaves its two quotes in the result, so a non-empty result means that
      // an earlier text was written and a comma is due.
      if (!text.empty()) text += ",";
      text += '"';
      for (const char c : current) {
        // Quotes and backslashes are escaped, so that a quote inside a text cannot be taken for
        // its end.
        if (c == '"' || c == '\\') text += '\\';
        text += c;
      }
      text += '"';
      current.clear();
    }
    return text;
  }
  std::string text;
  for (std::size_t k = 0; k < d.value.size(); ++k) {
    const double v = d.value[k];
    if (k) text += ",";
    switch (d.type) {
      case VUNSettingType::Bool:
        text += v != 0 ? "true" : "false";
        break;
      case VUNSettingType::Int:
      case VUNSettingType::Color:
        text += std::to_string(std::lround(v));
        break;
      // Texts have returned above; the case keeps the switch complete.
      case VUNSettingType::Text:
        break;
      case VUNSettingType::Real: {
        char buffer[32];
        // A setting held in single precision is printed as a float, so 0.1 shows as 0.1 and not as
        // 0.10000000149011612.
        const auto result = d.single ? std::to_chars(buffer, buffer + sizeof buffer, static_cast<float>(v))
                                     : std::to_chars(buffer, buffer + sizeof buffer, v);
        text.append(buffer, result.ptr);
        break;
      }
    }
  }
  return text;
}

// The result points into `settings` and is valid only while that vector lives unchanged.
const VUNSettingDescription* FindSetting(const std::vector<VUNSettingDescription>& settings,
                                         const std::string& name) {
  for (const VUNSettingDescription& d : settings)
    if (d.name == name) return &d;
  return nullptr;
}

int UnknownSetting(const Run& run, const std::string& name) {
  const std::string repository = run.repository->GetName();
  return Fail(run,
              "unknown setting " + name + " of the " + repository +
                  " repository. Run 'vunhost settings list " + "--repository " + repository +
                  "' for its settings.",
              2);
}

// One value of a typed text, or false.
bool ParseOne(VUNSettingType type, std::string_view text, double& value) {
  // `value` counts only when the result is true; a real that fails may already have written to it.
  switch (type) {
    case VUNSettingType::Bool:
      if (text == "true" || text == "1")
        value = 1;
      else if (text == "false" || text == "0")
        value = 0;
      else
        return false;
      return true;
    case VUNSettingType::Int:
    case VUNSettingType::Color:
      if (auto i = ParseInt(text)) {
        value = *i;
        return true;
      }
      return false;
    case VUNSettingType::Real: {
      const std::string s(text);
      char* end = nullptr;
      value = s.empty() ? 0 : std::strtod(s.c_str(), &end);
      // The test for an empty text comes first because `end` is still null then.
      return !s.empty() && *end == '\0' && std::isfinite(value);
    }
    case VUNSettingType::Text:
      return false;  // a text is taken whole, never value by value
  }
  return false;
}

// Completes a message that begins with "expected", so each text has to fit after that word.
const char* Expected(VUNSettingType type) {
  switch (type) {
    case VUNSettingType::Bool:
      return "true, false, 1 or 0";
    case VUNSettingType::Int:
      return "an integer";
    case VUNSettingType::Real:
      return "a real number";
    case VUNSettingType::Color:
      return "three integer components R,G,B";
    case VUNSettingType::Text:
      return "a text";
  }
  return "a value";
}

// The values of a typed text for a setting of the repository: values of several are
// separated by commas. A new setting of an open repository (`known` null) takes the type its
// text gives: true/false a boolean, integers an integer, other numbers a real.
std::optional<std::vector<double>> ParseSettingValue(const VUNSettingDescription* known,
                                                     const std::string& text, VUNSettingType& type,
                                                     std::string& why) {
  std::vector<std::string_view> parts;
  // The split gives at least one part. An empty text gives one empty part, and "1," gives "1" and
  // an empty one, which then fails as a number. The parts are views into `text` and copy nothing.
  for (std::size_t start = 0;;) {
    const std::size_t comma = text.find(',', start);
    parts.push_back(
        std::string_view(text).substr(start, comma == std::string::npos ? std::string::npos : comma - start));
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  constexpr std::size_t kMostValues = 1024;  // the store's limit for a setting of an open repository
  if (parts.size() > kMostValues) {
    why = "more than " + std::to_string(kMostValues) + " values";
    return std::nullopt;
  }
  if (known) {
    type = known->type;
    // A colour needs three numbers whatever its count says. For the other types a count of 0
    // leaves the number of values open, so the size test below is skipped.
    const int count = known->type == VUNSettingType::Color ? 3 : known->count;
    if (count > 0 && parts.size() != static_cast<std::size_t>(count)) {
      why = count == 1 || type == VUNSettingType::Color
                ? std::string("expected ") + Expected(type)
                : "expected " + std::to_string(count) + " values separated by commas, each " + Expected(type);
      return std::nullopt;
    }
  } else {
    double v = 0;
    // For a new setting 1 and 0 do not count as booleans, or no integer 1 could be typed. The
    // types are tried from narrow to wide: "1,2" is integer, "1,2.5" fails there and becomes real,
    // "true,1" fits none. `v` only takes the trial results.
    auto all = [&](VUNSettingType t) {
      return std::all_of(parts.begin(), parts.end(), [&](std::string_view p) {
        return t == VUNSettingType::Bool ? (p == "true" || p == "false") : ParseOne(t, p, v);
      });
    };
    if (all(VUNSettingType::Bool))
      type = VUNSettingType::Bool;
    else if (all(VUNSettingType::Int))
      type = VUNSettingType::Int;
    else if (all(VUNSettingType::Real))
      type = VUNSettingType::Real;
    else {
      why = "expected true or false, integers or real numbers, separated by commas";
      return std::nullopt;
    }
  }
  std::vector<double> values(parts.size());
  // Converts the parts for good. For a new setting they have passed the same test above; for a
  // known one this is where a malformed part is found.
  for (std::size_t k = 0; k < parts.size(); ++k)
    if (!ParseOne(type, parts[k], values[k])) {
      why = std::string("expected ") +
            (parts.size() > 1 && type != VUNSettingType::Color ? "values each " : "") + Expected(type);
      return std::nullopt;
    }
  return values;
}

// The store's counterpart of WriteRefusal, with the lock first, then the range, then the typed
// text. `d` is null for a setting that did not exist yet, and then no range can be named.
std::string StoreRefusal(const VUNSettingDescription* d, const std::string& name,
                         const std::vector<double>& values, const std::string& text, HRESULT hr) {
  const std::string detail = " (" + Detail(hr) + ")";
  if (hr == E_ACCESSDENIED) return name + ": locked by the administrator" + detail;
  if (d && d->ranged) {
    const std::string outside =
        VUNHostOutsideRange(values, d->min, d->max, text, d->type != VUNSettingType::Real);
    if (!outside.empty()) return name + ": " + outside + detail;
  }
  return name + ": the settings store refused " + text + detail;
}

// Saves the one repository this run works on. Unlike Save it prints no changes in viewers.
int SaveRepository(const Run& run) {
  const HRESULT hr = run.repository->SaveRepository();
  if (FAILED(hr))
    return Fail(
        run,
        std::string("the ") + run.repository->GetName() + " settings could not be saved (" + Detail(hr) + ")",
        1);
  return 0;
}

int RepositoryList(const Run& run) {
  for (const VUNSettingDescription& d : run.repository->Describe()) {
    VUNSettingInfo info;
    // The question marks remain when the repository gives no information on the setting; the line
    // is printed all the same.
    VUNUnicodeString level = "?", lock = "?";
    if (SUCCEEDED(run.repository->GetInfo(d.name.c_str(), info))) {
      VUNSysSettingController::MapLevel(info, level);
      VUNSysSettingController::MapLock(info, lock);
    }
    std::printf("%s %s %s \"%s\" \"%s\"\n", d.name.c_str(), TypeLabel(d).c_str(), FormatValues(d).c_str(),
                level.ConvertToChar(), lock.ConvertToChar());
  }
  return 0;
}

int RepositoryGet(const Run& run) {
  // One snapshot serves the check and the output, so the second lookup finds each name again and
  // its result can be dereferenced.
  const std::vector<VUNSettingDescription> settings = run.repository->Describe();
  for (const std::string& name : run.request.words)
    if (!FindSetting(settings, name)) return UnknownSetting(run, name);
  for (const std::string& name : run.request.words)
    std::printf("%s=%s\n", name.c_str(), FormatValues(*FindSetting(settings, name)).c_str());
  return 0;
}

int RepositorySet(const Run& run) {
  struct Write {
    std::string name;
    std::string text;
    VUNSettingType type;
    std::vector<double> values;
  };
  // Describes the settings as they were before the writes; the same list later supplies the range
  // for a refusal.
  const std::vector<VUNSettingDescription> settings = run.repository->Describe();
  const bool open = run.repository->Schema().open;
  std::vector<Write> writes;
  for (const std::string& word : run.request.words) {  // everything is checked before anything is written
    const size_t eq = word.find('=');
    if (eq == std::string::npos || eq == 0)
      return VUNHostUsageError("settings set", "expected NAME=VALUE, got " + word);
    const std::string name = word.substr(0, eq), text = word.substr(eq + 1);
    const VUNSettingDescription* d = FindSetting(settings, name);
    // An open repository accepts a name it does not have yet; `d` stays null and the type is taken
    // from the typed text.
    if (!d && !open) return UnknownSetting(run, name);
    // A text setting takes the whole value as one text (a path may hold commas).
    if (d && d->type == VUNSettingType::Text) {
      // The numbers stay empty, since a text is written from `text` itself.
      writes.push_back({name, text, VUNSettingType::Text, {}});
      continue;
    }
    // The starting type has no effect: ParseSettingValue sets the real one before it succeeds.
    VUNSettingType type = VUNSettingType::Int;
    std::string why;
    auto values = ParseSettingValue(d, text, type, why);
    if (!values)
      return Fail(
          run, "bad value for " + name + (d ? std::string(" (") + TypeName(d->type) + ")" : "") + ": " + why,
          2);
    writes.push_back({name, text, type, std::move(*values)});
  }
  for (const Write& w : writes) {
    // A text goes in as a list of one. The other writes pass their type along, because for a new
    // setting the store has none to go by.
    const HRESULT hr = w.type == VUNSettingType::Text
                           ? run.repository->WriteTexts(w.name.c_str(), {w.text})
                           : run.repository->WriteTypedSetting(w.name.c_str(), w.type, w.values.data(),
                                                               static_cast<int>(w.values.size()));
    if (FAILED(hr))
      return Fail(run, StoreRefusal(FindSetting(settings, w.name), w.name, w.values, w.text, hr), 1);
  }
  return run.request.save ? SaveRepository(run) : 0;
}

int RepositorySetLocks(const Run& run, bool lock) {
  const std::vector<VUNSettingDescription> settings = run.repository->Describe();
  // The names are checked in a loop of their own, so an unknown one at the end does not leave the
  // earlier ones locked.
  for (const std::string& name : run.request.words)
    if (!FindSetting(settings, name)) return UnknownSetting(run, name);
  for (const std::string& name : run.request.words) {
    const HRESULT hr = run.repository->SetLock(name.c_str(), lock);
    if (FAILED(hr)) {
      std::string why = "the settings store refused";
      if (hr == E_ACCESSDENIED)
        why = run.session.Store().Config().adminMode
                  ? "locked at a higher administrator level"
                  : "locks change only in an administrator session (VUNAdminMode=1)";
      return Fail(run, name + ": " + why + " (" + Detail(hr) + ")", 1);
    }
  }
  return run.request.save ? SaveRepository(run) : 0;
}

int RepositoryLock(const Run& run) {
  return RepositorySetLocks(run, true);
}
int RepositoryUnlock(const Run& run) {
  return RepositorySetLocks(run, false);
}

int RepositoryReset(const Run& run) {
  const std::vector<VUNSettingDescription> settings = run.repository->Describe();
  for (const std::string& name : run.request.words)
    if (!FindSetting(settings, name)) return UnknownSetting(run, name);
  std::string refused;
  // The names go over in one call, and `refused` brings back the name that starts the message.
  const HRESULT hr = VUNResetSettingsToAdminValues(run.repository->GetName(), run.request.words, &refused);
  if (hr == E_ACCESSDENIED)
    return Fail(run, refused + ": locked by the administrator; nothing is reset (" + Detail(hr) + ")", 1);
  if (FAILED(hr)) return Fail(run, refused + ": could not be reset (" + Detail(hr) + ")", 1);
  // Described again, because the first list still holds the values from before the reset.
  const std::vector<VUNSettingDescription> now = run.repository->Describe();
  for (const std::string& name : run.request.words)
    std::printf("%s=%s\n", name.c_str(), FormatValues(*FindSetting(now, name)).c_str());
  return run.request.save ? SaveRepository(run) : 0;
}

// ---------------------------------------------------------------------------------------
// The repositories, and settings documents.

const ControllerKind* ControllerOfRepository(const std::string& repository) {
  // Null means that the repository has no controller and is served through the store.
  for (const ControllerKind& k : kControllers)
    if (repository == k.repository) return &k;
  return nullptr;
}

int UnknownRepository(const Run& run, const std::string& name) {
  return Fail(
      run, "unknown repository " + name + ". Run 'vunhost settings repositories' for the repositories.", 2);
}

int Repositories(const Run& run) {
  VUNSettingStore& store = run.session.Store();
  for (const std::string& name : store.RepositoryNames()) {
    VUNSettingRepository* repository = store.Get(name, false);
    if (!repository) continue;
    const ControllerKind* controller = ControllerOfRepository(name);
    std::printf(
        "%s: %zu settings%s%s; file %s\n", name.c_str(), repository->Describe().size(),
        repository->Schema().open ? ", open (settings of any name)" : "",
        controller ? (std::string(", through the ") + controller->option + " controller").c_str() : "",
        repository->FilePath().empty() ? "(none)" : repository->FilePath().c_str());
  }
  return 0;
}

// Whether `file` (a symbolic link followed) would land in a folder the store keeps its own
// files in.
bool InSettingsFolder(const VUNSettingStoreConfig& config, const std::filesystem::path& file) {
  std::error_code ec;
  // The path is made absolute first, because a bare name such as out.toml has an empty parent
  // path. weakly_canonical follows links in the part that exists and accepts a file that does not
  // exist yet.
  const std::filesystem::path folder =
      std::filesystem::weakly_canonical(std::filesystem::absolute(file, ec), ec).parent_path();
  std::vector<std::filesystem::path> folders = config.userDirs;
  folders.insert(folders.end(), config.adminDirs.begin(), config.adminDirs.end());
  folders.push_back(config.systemAdminDir);
  for (const std::filesystem::path& f : folders) {
    // Each folder has its own error code, so one that cannot be resolved is passed over without
    // affecting the test of the next.
    std::error_code fe;
    if (!f.empty() && std::filesystem::weakly_canonical(f, fe) == folder && !fe) return true;
  }
  return false;
}

int Export(const Run& run) {
  VUNSettingStore& store = run.session.Store();
  // An unknown repository is refused before any output, so standard output or the file does not
  // receive half a document.
  for (const std::string& name : run.request.repositories)
    if (!store.Get(name, false)) return UnknownRepository(run, name);
  const std::string text = VUNSettingDocument::Export(store, run.request.repositories, run.request.all);
  if (run.request.file.empty() || run.request.file == "-") {
    std::fputs(text.c_str(), stdout);
    return 0;
  }
  // A document in a settings folder would be read as a damaged settings file, or replace one.
  if (InSettingsFolder(store.Config(), run.request.file))
    return Fail(run, run.request.file + ": is in a settings folder; export to a file elsewhere", 2);
  std::string error;
  if (!VUNWriteFileAtomically(run.request.file, text, {}, error)) return Fail(run, error, 1);
  return 0;
}

int Import(const Run& run) {
  const std::string& file = run.request.file;
  VUNSettingDocument document(run.session.Store());
  std::string error;
  if (!document.ReadFile(file, error)) return Fail(run, file + ": cannot be read: " + error, 2);
  const auto& problems = document.Problems();
  // Every problem is printed before the command gives up, so a document can be corrected in one
  // go.
  for (const VUNSettingDocument::Problem& p : problems)
    std::fprintf(stderr, "%s:%d: %s\n", file.c_str(), p.line, p.text.c_str());
  // A document that is malformed gives status 2; one that is well formed but has values that
  // cannot be taken gives 1. Either way Apply is not reached.
  if (!problems.empty())
    return Fail(run,
                file + ": " + std::to_string(problems.size()) +
                    (problems.size() == 1 ? " problem" : " problems") + "; nothing is imported",
                document.IsMalformed() ? 2 : 1);
  // Apply is called without --save as well and is told so by the flag; the changes listed below
  // are then those it would make.
  if (FAILED(document.Apply(run.request.save, error))) return Fail(run, file + ": " + error, 1);
  for (const VUNSettingDocument::Change& c : document.Changes())
    std::printf("%s: %s\n", c.repository.c_str(), c.statement.c_str());
  return 0;
}

// The settings verbs: the command line, its help and the dispatch all come from these rows.
enum VerbTakes : unsigned {
  // The values are separate bits, so a row can combine them with | and Define can test each with
  // &.
  kSave = 1,          // --save
  kController = 2,    // --controller
  kRepository = 4,    // --repository NAME, once
  kRepositories = 8,  // --repository NAME, any number of times
  kAll = 16,          // --all
  kFile = 32,         // FILE
  kFileRequired = 64,
};
// One row per verb. `words` may be null for a verb without positional arguments, and
// `runRepository` may be null for a verb that does not take --repository, as Run then has no
// repository to call it with.
struct Verb {
  const char* name;
  const char* summary;
  const char* words;  // the name of the positional arguments; null when the verb takes none
  const char* wordsHelp;
  unsigned takes;
  int (*run)(const Run&);  // through the controllers, or the store for the verbs without --controller
  int (*runRepository)(const Run&);  // with --repository naming a repository without a controller
};
// A row with these options also needs a runRepository function, since --repository may name a
// repository that has no controller.
constexpr unsigned kPerSetting = kController | kRepository;
constexpr Verb kVerbs[] = {
    {"list", "one line per attribute: name, type, value, level, lock", nullptr, nullptr, kPerSetting, &List,
     &RepositoryList},
    {"get", "prints NAME=VALUE per line", "NAME", "attribute names", kPerSetting, &Get, &RepositoryGet},
    {"set", "writes each value in order", "NAME=VALUE", "attributes and their new values",
     kPerSetting | kSave, &Set, &RepositorySet},
    {"lock", "locks each setting; administrator sessions only (VUNAdminMode=1)", "NAME", "attribute names",
     kPerSetting | kSave, &Lock, &RepositoryLock},
    {"unlock", "unlocks each setting; administrator sessions only (VUNAdminMode=1)", "NAME",
     "attribute names", kPerSetting | kSave, &Unlock, &RepositoryUnlock},
    {"repositories", "one line per settings repository: settings, controller, file", nullptr, nullptr, 0,
     &Repositories, nullptr},
    {"reset", "gives each setting its administrator value; refused for a locked one (nothing is reset)",
     "NAME", "setting names", kPerSetting | kSave, &Reset, &RepositoryReset},
    {"export", "the user's values that differ from the administrator values, as a TOML table per repository",
     nullptr, nullptr, kRepositories | kAll | kFile, &Export, nullptr},
    {"import", "checks a document that export wrote; only when all of it is sound, writes it", nullptr,
     nullptr, kSave | kFile | kFileRequired, &Import, nullptr},
};

// An empty option matches no row and gives null, which Controllers takes as no restriction.
const ControllerKind* FindController(const std::string& option) {
  for (const ControllerKind& k : kControllers)
    if (option == k.option) return &k;
  return nullptr;
}
}  // namespace

void VUNHostSettingsCommand::Define(CLI::App& app) {
  app_ = &app;
  app.footer(
      "Values: booleans true/false/1/0, integers, reals, colours R,G,B; a setting of several values\n"
      "takes them separated by commas. A new setting of an open repository (--repository, see\n"
      "'vunhost settings repositories') gets the type its value gives: true or false a boolean,\n"
      "integers an integer, any other number a real.\n"
      "Exit status 2 for an unknown attribute or a malformed value (nothing is written), 1 when\n"
      "the settings controller refuses a write, a lock or a reset (the message says why).\n"
      "import reports each problem as FILE:LINE: and writes nothing unless all is sound: exit\n"
      "status 2 for a bad document, 1 when a lock refuses a value. Without --save it only checks\n"
      "and lists what it would change.");
  // The accepted words for --controller come from the table, so a new row is accepted without a
  // change here.
  std::vector<std::string> controllers;
  for (const ControllerKind& k : kControllers) controllers.emplace_back(k.option);
  for (const Verb& verb : kVerbs) {
    CLI::App* sub = app.add_subcommand(verb.name, verb.summary);
    // The subcommands share one request, which is enough because Run carries out a single verb.
    // Since the words are required, the verbs that take them have at least one to work on.
    if (verb.words) sub->add_option(verb.words, request_.words, verb.wordsHelp)->required()->type_name("");
    if (verb.takes & kFile) {
      // FILE is an input that import must have and an output that export can do without, so the
      // same field gets two help texts.
      const bool required = verb.takes & kFileRequired;
      CLI::Option* file =
          sub->add_option("FILE", request_.file,
                          required ? "the document to import"
                                   : "the file to write (replaced atomically); standard output "
                                     "without it");
      file->type_name("");
      if (required) file->required();
    }
    if (verb.takes & kSave)
      sub->add_flag("--save", request_.save,
                    verb.takes & kFile ? "writes every repository the document names, each saved atomically; "
                                         "without it the document is only checked"
                                       : "saves the repository; for the visualization settings, prints what "
                                         "changed in each viewer and window");
    if (verb.takes & kController)
      sub->add_option("--controller", request_.controller, "only the attributes of this controller")
          ->type_name("visualization|vrml|pmb")
          ->check(VUNOneOf(controllers));
    if (verb.takes & kRepository)
      sub->add_option("--repository", request_.repository,
                      "the settings of this repository (one with a controller goes through it)")
          ->type_name("NAME");
    // One value per use: in "--repository NAME out.toml" the last word has to remain for FILE and
    // not become a second repository.
    if (verb.takes & kRepositories)
      sub->add_option("--repository", request_.repositories, "only this repository (repeat for more)")
          ->type_name("NAME")
          ->allow_extra_args(false);
    if (verb.takes & kAll)
      sub->add_flag("--all", request_.all,
                    "every value in force, also those equal to the administrator values");
  }
}

int VUNHostSettingsCommand::Check() {
  // Define does not make a subcommand mandatory, so a command line without one is caught here. The
  // test also makes front() below valid.
  if (app_->get_subcommands().empty()) return VUNHostUsageError("settings", "missing settings command");
  // Each option chooses the controller by itself, so the two together could contradict each other.
  if (!request_.controller.empty() && !request_.repository.empty())
    return VUNHostUsageError("settings " + app_->get_subcommands().front()->get_name(),
                             "--controller and --repository exclude each other");
  return 0;
}

int VUNHostSettingsCommand::Run(VUNSession& session) {
  for (const Verb& verb : kVerbs) {
    if (!app_->got_subcommand(verb.name)) continue;
    const ControllerKind* only = FindController(request_.controller);
    VUNSettingRepository* repository = nullptr;
    if (!request_.repository.empty()) {
      repository = session.Store().Get(request_.repository, false);
      if (!repository)
        return VUNHostError(std::string("settings ") + verb.name,
                            "unknown repository " + request_.repository +
                                ". Run 'vunhost settings repositories' for the repositories.",
                            2);
      only = ControllerOfRepository(request_.repository);
      // Clearing the pointer selects the controller route below, so naming the repository behind
      // the vrml controller does the same as --controller vrml.
      if (only) repository = nullptr;  // its controller serves it, as --controller does
    }
    // Verbs without --controller (repositories, export, import) start no controller. The list is
    // then empty and counts as usable, so they do not depend on the controllers being available.
    const bool storeOnly = repository || !(verb.takes & kController);
    Controllers controllers(only, storeOnly);
    if (!controllers.Ok())
      return VUNHostError("settings", "the plug-in offers no automation settings controller", 1);
    // The qualifier is needed because plain Run names this member function here.
    const ::Run run{session, controllers, request_, verb.name, repository};
    // The repository function is taken only when a repository without a controller was named; the
    // store-wide verbs use the first function too.
    return repository ? verb.runRepository(run) : verb.run(run);
  }
  return VUNHostUsageError("settings", "missing settings command");
}
