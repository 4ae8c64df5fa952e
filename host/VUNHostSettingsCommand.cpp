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
#include "VUNHostOutput.h"
#include "VUNHostRefusals.h"
#include "VUNHostValidators.h"
#include "VUNSession.h"
#include "VUNSettingRepository.h"
#include "VUNStandardRepositories.h"

namespace {
struct ControllerKind {
  const char* option;
  const char* component;
  const char* interfaceName;
  const char* repository;  // the store's repository behind it, whose schema holds the ranges
};
constexpr ControllerKind kControllers[] = {
    {"visualization", "VUNVizVisualizationSettingCtrl", "VUNIAVisualizationSettingAtt", VUNRepVisualization},
    {"vrml", "VUNVisVrmlSettingCtrl", "VUNIAVrmlSettingAtt", VUNRepVrml},
    {"pmb", "VUNVisPMBAdhesionSettingCtrl", "VUNIAPMBAdhesionSettingAtt", VUNRepPMBAdhesion},
};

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
      if (n.rfind("get_", 0) == 0 && n != "get_Application" && n != "get_Parent" && n != "get_Name" &&
          TypeOf(std::string(n.substr(4))) &&
          table_->FindByName(("Get" + std::string(n.substr(4)) + "Info").c_str()))
        names.emplace_back(n.substr(4));
    }
    return names;
  }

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
        if (last != (comma == std::string::npos)) {
          why = "expected three components R,G,B";
          return std::nullopt;
        }
        auto c = ParseInt(std::string_view(text).substr(start, last ? std::string::npos : comma - start));
        if (!c) {
          why = "expected three integer components R,G,B";
          return std::nullopt;
        }
        v.push_back(VUNVariant::Int(*c));
        start = comma + 1;
      }
      return v;
    }
  }
  return std::nullopt;
}

std::vector<VUNVariant> Outputs(AttrType type) {
  return std::vector<VUNVariant>(type == AttrType::Color ? 3 : 1);
}

// The controllers a command may use: the one asked for, else all three in order.
class Controllers {
 public:
  explicit Controllers(const ControllerKind* only) {
    for (const ControllerKind& k : kControllers)
      if (!only || only == &k) list_.emplace_back(std::make_unique<Controller>(k));
  }
  bool Ok() const {
    for (const auto& c : list_)
      if (!c->Ok()) return false;
    return true;
  }
  // The controller that has the attribute, or null.
  Controller* Find(const std::string& name, AttrType* type) {
    for (const auto& c : list_)
      if (auto t = c->TypeOf(name)) {
        *type = *t;
        return c.get();
      }
    return nullptr;
  }
  std::vector<std::unique_ptr<Controller>>& All() { return list_; }

 private:
  std::vector<std::unique_ptr<Controller>> list_;
};

using Request = VUNHostSettingsCommand::Request;

// One run of a settings verb.
struct Run {
  VUNSession& session;
  Controllers& controllers;
  const Request& request;
  const char* verb;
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
  if (type != AttrType::Bool)
    for (const VUNVariant& v : value) numbers.push_back(type == AttrType::Real ? v.d : v.i);
  return VUNHostWriteRefusal(session, c.Kind().repository, name, numbers, type == AttrType::Color, text, hr) +
         " (" + Detail(hr) + ")";
}

int List(const Run& run) {
  for (auto& c : run.controllers.All()) {
    for (const std::string& name : c->Attributes()) {
      const AttrType type = *c->TypeOf(name);
      std::vector<VUNVariant> value = Outputs(type);
      const HRESULT hr = c->Call("get_" + name, value);
      std::vector<VUNVariant> info(3);
      const HRESULT infoHr = c->Call("Get" + name + "Info", info);
      std::printf("%s %s %s \"%s\" \"%s\"\n", name.c_str(), TypeName(type),
                  SUCCEEDED(hr) ? Format(type, value).c_str() : ("error " + Detail(hr)).c_str(),
                  SUCCEEDED(infoHr) ? info[0].s.ConvertToChar() : "?",
                  SUCCEEDED(infoHr) ? info[1].s.ConvertToChar() : "?");
    }
  }
  return 0;
}

int Get(const Run& run) {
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
  run.session.Journal().Clear();
  for (Controller* c : used) {
    std::vector<VUNVariant> none;
    const HRESULT hr = c->Call("SaveRepository", none);
    if (FAILED(hr))
      return Fail(
          run, std::string("the ") + c->Kind().option + " settings could not be saved (" + Detail(hr) + ")",
          1);
  }
  VUNPrintSessionChanges(run.session);
  return 0;
}

void Remember(std::vector<Controller*>& used, Controller* c) {
  if (std::find(used.begin(), used.end(), c) == used.end()) used.push_back(c);
}

int Set(const Run& run) {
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
    std::vector<VUNVariant> args = put.value;
    const HRESULT hr = put.controller->Call("put_" + put.name, args);
    if (FAILED(hr))
      return Fail(run,
                  WriteRefusal(run.session, *put.controller, put.name, put.type, put.value, put.text, hr), 1);
    Remember(used, put.controller);
  }
  return run.request.save ? Save(run, used) : 0;
}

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

// The settings verbs: the command line, its help and the dispatch all come from these rows.
struct Verb {
  const char* name;
  const char* summary;
  const char* words;  // the name of the positional arguments; null when the verb takes none
  const char* wordsHelp;
  bool save;  // takes --save
  int (*run)(const Run&);
};
constexpr Verb kVerbs[] = {
    {"list", "one line per attribute: name, type, value, level, lock", nullptr, nullptr, false, &List},
    {"get", "prints NAME=VALUE per line", "NAME", "attribute names", false, &Get},
    {"set", "writes each value in order", "NAME=VALUE", "attributes and their new values", true, &Set},
    {"lock", "locks each setting; administrator sessions only (VUNAdminMode=1)", "NAME", "attribute names",
     true, &Lock},
    {"unlock", "unlocks each setting; administrator sessions only (VUNAdminMode=1)", "NAME",
     "attribute names", true, &Unlock},
};

const ControllerKind* FindController(const std::string& option) {
  for (const ControllerKind& k : kControllers)
    if (option == k.option) return &k;
  return nullptr;
}
}  // namespace

void VUNHostSettingsCommand::Define(CLI::App& app) {
  app_ = &app;
  app.footer(
      "Values: booleans true/false/1/0, integers, reals, colours R,G,B.\n"
      "Exit status 2 for an unknown attribute or a malformed value (nothing is written), 1 when\n"
      "the settings controller refuses a write or a lock (the message says why).");
  std::vector<std::string> controllers;
  for (const ControllerKind& k : kControllers) controllers.emplace_back(k.option);
  for (const Verb& verb : kVerbs) {
    CLI::App* sub = app.add_subcommand(verb.name, verb.summary);
    if (verb.words) sub->add_option(verb.words, request_.words, verb.wordsHelp)->required()->type_name("");
    if (verb.save)
      sub->add_flag("--save", request_.save,
                    "saves the repository; for the visualization settings, prints what changed in "
                    "each viewer and window");
    sub->add_option("--controller", request_.controller, "only the attributes of this controller")
        ->type_name("visualization|vrml|pmb")
        ->check(VUNOneOf(controllers));
  }
}

int VUNHostSettingsCommand::Check() {
  if (app_->get_subcommands().empty()) return VUNHostUsageError("settings", "missing settings command");
  return 0;
}

int VUNHostSettingsCommand::Run(VUNSession& session) {
  for (const Verb& verb : kVerbs) {
    if (!app_->got_subcommand(verb.name)) continue;
    Controllers controllers(FindController(request_.controller));
    if (!controllers.Ok())
      return VUNHostError("settings", "the plug-in offers no automation settings controller", 1);
    return verb.run({session, controllers, request_, verb.name});
  }
  return VUNHostUsageError("settings", "missing settings command");
}
