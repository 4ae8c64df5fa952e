#include "VUNHostSettingsCommand.h"

#include <algorithm>
#include <charconv>
#include <memory>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "VUNBaseUnknown.h"
#include "VUNChangeJournal.h"
#include "VUNComponentModel.h"
#include "VUNDispatch.h"
#include "VUNSession.h"

const char* const kVUNHostSettingsUsage =
    "settings commands:\n"
    "  vunhost settings list [--controller visualization|vrml|pmb]\n"
    "      one line per attribute: name, type, value, level, lock\n"
    "  vunhost settings get NAME... [--controller ...]\n"
    "      NAME=VALUE per line\n"
    "  vunhost settings set NAME=VALUE... [--save] [--controller ...]\n"
    "      writes each value in order; --save saves the repository and, for the visualization\n"
    "      settings, prints what changed in each viewer and window\n"
    "  vunhost settings lock NAME... [--save] | unlock NAME... [--save]\n"
    "      administrator sessions only (VUNAdminMode=1)\n"
    "  Values: booleans true/false/1/0, integers, reals, colours R,G,B.\n"
    "  Exit status 2 for an unknown attribute or a malformed value (nothing is written),\n"
    "  1 when the settings controller refuses a write or a lock.\n";

namespace {
struct ControllerKind {
  const char* option;
  const char* component;
  const char* interfaceName;
};
constexpr ControllerKind kControllers[] = {
    {"visualization", "VUNVizVisualizationSettingCtrl", "VUNIAVisualizationSettingAtt"},
    {"vrml", "VUNVisVrmlSettingCtrl", "VUNIAVrmlSettingAtt"},
    {"pmb", "VUNVisPMBAdhesionSettingCtrl", "VUNIAPMBAdhesionSettingAtt"},
};

enum class AttrType { Bool, Int, Real, Color };

const char* TypeName(AttrType t) {
  switch (t) {
    case AttrType::Bool: return "boolean";
    case AttrType::Int: return "integer";
    case AttrType::Real: return "real";
    case AttrType::Color: return "colour";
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
          TypeOf(std::string(n.substr(4))) && table_->FindByName(("Get" + std::string(n.substr(4)) + "Info").c_str()))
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
      case VUNParamKind::OutBool: return AttrType::Bool;
      case VUNParamKind::OutInt: return AttrType::Int;
      case VUNParamKind::OutReal: return AttrType::Real;
      default: return std::nullopt;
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

std::string Hex(HRESULT hr) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%08X", static_cast<unsigned>(hr));
  return text;
}

std::string Format(AttrType type, const std::vector<VUNVariant>& v) {
  switch (type) {
    case AttrType::Bool: return v[0].b ? "true" : "false";
    case AttrType::Int: return std::to_string(v[0].i);
    case AttrType::Real: return VUNChangeJournal::Number(v[0].d);
    case AttrType::Color: return std::to_string(v[0].i) + "," + std::to_string(v[1].i) + "," + std::to_string(v[2].i);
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

struct Parsed {
  std::vector<std::string> words;
  const ControllerKind* controller = nullptr;  // null: search every controller
  bool save = false;
};

int Usage(const std::string& problem) {
  std::fprintf(stderr, "vunhost settings: %s\n%s", problem.c_str(), kVUNHostSettingsUsage);
  return 2;
}

std::optional<Parsed> Parse(const std::vector<std::string>& args, size_t from, std::string& problem) {
  Parsed p;
  for (size_t i = from; i < args.size(); ++i) {
    if (args[i] == "--save") {
      p.save = true;
    } else if (args[i] == "--controller") {
      if (++i == args.size()) {
        problem = "--controller needs visualization, vrml or pmb";
        return std::nullopt;
      }
      for (const ControllerKind& k : kControllers)
        if (args[i] == k.option) p.controller = &k;
      if (!p.controller) {
        problem = "unknown controller " + args[i] + " (visualization, vrml or pmb)";
        return std::nullopt;
      }
    } else if (args[i].rfind("--", 0) == 0) {
      problem = "unknown option " + args[i];
      return std::nullopt;
    } else {
      p.words.push_back(args[i]);
    }
  }
  return p;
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

int List(Controllers& controllers) {
  for (auto& c : controllers.All()) {
    for (const std::string& name : c->Attributes()) {
      const AttrType type = *c->TypeOf(name);
      std::vector<VUNVariant> value = Outputs(type);
      const HRESULT hr = c->Call("get_" + name, value);
      std::vector<VUNVariant> info(3);
      const HRESULT infoHr = c->Call("Get" + name + "Info", info);
      std::printf("%s %s %s \"%s\" \"%s\"\n", name.c_str(), TypeName(type),
                  SUCCEEDED(hr) ? Format(type, value).c_str() : ("error " + Hex(hr)).c_str(),
                  SUCCEEDED(infoHr) ? info[0].s.ConvertToChar() : "?", SUCCEEDED(infoHr) ? info[1].s.ConvertToChar() : "?");
    }
  }
  return 0;
}

int Get(Controllers& controllers, const std::vector<std::string>& names) {
  if (names.empty()) return Usage("get needs at least one attribute name");
  for (const std::string& name : names) {
    AttrType type = AttrType::Bool;
    if (!controllers.Find(name, &type)) return Usage("unknown attribute " + name);
  }
  int status = 0;
  for (const std::string& name : names) {
    AttrType type = AttrType::Bool;
    Controller* c = controllers.Find(name, &type);
    std::vector<VUNVariant> value = Outputs(type);
    const HRESULT hr = c->Call("get_" + name, value);
    if (FAILED(hr)) {
      std::fprintf(stderr, "vunhost settings: get_%s failed: %s\n", name.c_str(), Hex(hr).c_str());
      status = 1;
      continue;
    }
    std::printf("%s=%s\n", name.c_str(), Format(type, value).c_str());
  }
  return status;
}

// Saves through every controller that was written, so that the visualization controller
// hands its recorded names to the viewers; prints what changed in them.
int Save(VUNSession& session, const std::vector<Controller*>& used) {
  session.Journal().Clear();
  for (Controller* c : used) {
    std::vector<VUNVariant> none;
    const HRESULT hr = c->Call("SaveRepository", none);
    if (FAILED(hr)) {
      std::fprintf(stderr, "vunhost settings: SaveRepository of %s failed: %s\n", c->Kind().option, Hex(hr).c_str());
      return 1;
    }
  }
  for (const std::string& line : session.Journal().Lines()) std::printf("%s\n", line.c_str());
  return 0;
}

void Remember(std::vector<Controller*>& used, Controller* c) {
  if (std::find(used.begin(), used.end(), c) == used.end()) used.push_back(c);
}

int Set(VUNSession& session, Controllers& controllers, const Parsed& p) {
  if (p.words.empty()) return Usage("set needs NAME=VALUE");
  struct Put {
    std::string name;
    Controller* controller;
    std::vector<VUNVariant> value;
  };
  std::vector<Put> puts;
  for (const std::string& word : p.words) {  // everything is checked before anything is written
    const size_t eq = word.find('=');
    if (eq == std::string::npos || eq == 0) return Usage("expected NAME=VALUE, got " + word);
    const std::string name = word.substr(0, eq);
    AttrType type = AttrType::Bool;
    Controller* c = controllers.Find(name, &type);
    if (!c) return Usage("unknown attribute " + name);
    std::string why;
    auto value = ParseValue(type, word.substr(eq + 1), why);
    if (!value) return Usage("bad value for " + name + " (" + TypeName(type) + "): " + why);
    puts.push_back({name, c, std::move(*value)});
  }
  std::vector<Controller*> used;
  for (Put& put : puts) {
    const HRESULT hr = put.controller->Call("put_" + put.name, put.value);
    if (FAILED(hr)) {
      std::fprintf(stderr, "vunhost settings: put_%s refused: %s\n", put.name.c_str(), Hex(hr).c_str());
      return 1;
    }
    Remember(used, put.controller);
  }
  return p.save ? Save(session, used) : 0;
}

int Lock(VUNSession& session, Controllers& controllers, const Parsed& p, bool lock) {
  if (p.words.empty()) return Usage(std::string(lock ? "lock" : "unlock") + " needs at least one attribute name");
  std::vector<std::pair<std::string, Controller*>> targets;
  for (const std::string& name : p.words) {
    AttrType type = AttrType::Bool;
    Controller* c = controllers.Find(name, &type);
    if (!c) return Usage("unknown attribute " + name);
    targets.emplace_back(name, c);
  }
  std::vector<Controller*> used;
  for (auto& [name, c] : targets) {
    std::vector<VUNVariant> flag{VUNVariant::Bool(lock)};
    const HRESULT hr = c->Call("Set" + name + "Lock", flag);
    if (FAILED(hr)) {
      std::fprintf(stderr, "vunhost settings: Set%sLock refused: %s%s\n", name.c_str(), Hex(hr).c_str(),
                   hr == E_ACCESSDENIED ? " (locks change only in an administrator session, VUNAdminMode=1)" : "");
      return 1;
    }
    Remember(used, c);
  }
  return p.save ? Save(session, used) : 0;
}
}  // namespace

int VUNHostSettingsCommand(VUNSession& session, const std::vector<std::string>& args) {
  if (args.size() < 2) return Usage("missing settings command");
  std::string problem;
  auto parsed = Parse(args, 2, problem);
  if (!parsed) return Usage(problem);
  Controllers controllers(parsed->controller);
  if (!controllers.Ok()) {
    std::fprintf(stderr, "vunhost settings: the plug-in offers no automation settings controller\n");
    return 1;
  }
  const std::string& verb = args[1];
  if (verb == "list") return parsed->words.empty() ? List(controllers) : Usage("list takes no names");
  if (verb == "get") return Get(controllers, parsed->words);
  if (verb == "set") return Set(session, controllers, *parsed);
  if (verb == "lock" || verb == "unlock") return Lock(session, controllers, *parsed, verb == "lock");
  return Usage("unknown settings command " + verb);
}
