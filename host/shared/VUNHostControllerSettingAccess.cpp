#include "VUNHostControllerSettingAccess.h"

#include "VUNBaseUnknown.h"
#include "VUNComponentModel.h"
#include "VUNHostSettingValue.h"
#include "VUNMetaClass.h"
#include "VUNSession.h"
#include "VUNStandardRepositories.h"

namespace {
constexpr VUNHostControllerSettingAccess::Kind kKinds[] = {
    {"visualization", "VUNVizVisualizationSettingCtrl", "VUNIAVisualizationSettingAtt", VUNRepVisualization},
    {"vrml", "VUNVisVrmlSettingCtrl", "VUNIAVrmlSettingAtt", VUNRepVrml},
    {"pmb", "VUNVisPMBAdhesionSettingCtrl", "VUNIAPMBAdhesionSettingAtt", VUNRepPMBAdhesion},
};

const VUNSettingDescription* Named(const std::vector<VUNSettingDescription>& settings,
                                   const std::string& name) {
  for (const VUNSettingDescription& d : settings)
    if (d.name == name) return &d;
  return nullptr;
}
}  // namespace

std::span<const VUNHostControllerSettingAccess::Kind> VUNHostControllerSettingAccess::Kinds() {
  return kKinds;
}

const VUNHostControllerSettingAccess::Kind* VUNHostControllerSettingAccess::ByOption(
    const std::string& option) {
  for (const Kind& k : kKinds)
    if (option == k.option) return &k;
  return nullptr;
}

const VUNHostControllerSettingAccess::Kind* VUNHostControllerSettingAccess::ByRepository(
    const std::string& repository) {
  for (const Kind& k : kKinds)
    if (repository == k.repository) return &k;
  return nullptr;
}

bool VUNHostControllerSettingAccess::Offered(const Kind& kind) {
  return VUNDictionary::FindInterfaceByName(kind.interfaceName) && fct_FindMetaObject(kind.component);
}

VUNHostControllerSettingAccess::VUNHostControllerSettingAccess(VUNSession& session, const Kind& kind)
    : session_(session), kind_(kind) {
  VUNMetaClass* itf = VUNDictionary::FindInterfaceByName(kind.interfaceName);
  if (!itf) return;
  if (FAILED(VUNInstantiateComponent(kind.component, itf->GetClassId(), dispatch_.out()))) return;
  dispatch_->GetTypeInfo(0, 0, &table_);
}

std::optional<VUNSettingType> VUNHostControllerSettingAccess::TypeOf(const std::string& name) const {
  const VUNDispatchMethod* m = Ok() ? table_->FindByName(("get_" + name).c_str()) : nullptr;
  if (!m) return std::nullopt;
  if (m->paramCount == 3 && m->params[0] == VUNParamKind::OutInt) return VUNSettingType::Color;
  if (m->paramCount != 1) return std::nullopt;
  switch (m->params[0]) {
    case VUNParamKind::OutBool:
      return VUNSettingType::Bool;
    case VUNParamKind::OutInt:
      return VUNSettingType::Int;
    case VUNParamKind::OutReal:
      return VUNSettingType::Real;
    default:
      return std::nullopt;
  }
}

std::vector<VUNSettingDescription> VUNHostControllerSettingAccess::Schema() const {
  const VUNSettingRepository* repository = session_.Store().Get(kind_.repository, false);
  return repository ? repository->Describe() : std::vector<VUNSettingDescription>{};
}

VUNSettingDescription VUNHostControllerSettingAccess::Describe(const std::string& name, VUNSettingType type,
                                                               const VUNSettingDescription* row) const {
  VUNSettingDescription d;
  if (row) d = *row;
  d.name = name;
  // A script sees the attribute as its operations type it (the back-face culling integer).
  d.type = type;
  d.count = type == VUNSettingType::Color ? 3 : 1;
  return d;
}

std::vector<VUNSettingDescription> VUNHostControllerSettingAccess::Settings() {
  // Every get_ operation with outputs only that has its info operation (the boolean view of
  // back-face culling is a second form, not an attribute).
  const std::vector<VUNSettingDescription> schema = Schema();
  std::vector<VUNSettingDescription> settings;
  for (int i = 0; Ok() && i < table_->count; ++i) {
    const std::string_view method = table_->methods[i].name;
    if (method.rfind("get_", 0) != 0 || method == "get_Application" || method == "get_Parent" ||
        method == "get_Name")
      continue;
    const std::string name(method.substr(4));
    const std::optional<VUNSettingType> type = TypeOf(name);
    if (type && table_->FindByName(("Get" + name + "Info").c_str()))
      settings.push_back(Describe(name, *type, Named(schema, name)));
  }
  return settings;
}

std::optional<VUNSettingDescription> VUNHostControllerSettingAccess::Find(const std::string& name) {
  const std::optional<VUNSettingType> type = TypeOf(name);
  if (!type) return std::nullopt;
  // The store's row of that one name, not the whole schema described.
  const VUNSettingRepository* repository = session_.Store().Get(kind_.repository, false);
  const std::optional<VUNSettingDescription> row =
      repository ? repository->Describe(name.c_str()) : std::nullopt;
  return Describe(name, *type, row ? &*row : nullptr);
}

HRESULT VUNHostControllerSettingAccess::Call(const std::string& method, std::vector<VUNVariant>& args) {
  return VUNInvokeByName(dispatch_.get(), method.c_str(), args.data(), static_cast<unsigned>(args.size()));
}

HRESULT VUNHostControllerSettingAccess::Read(const VUNSettingDescription& setting,
                                             std::vector<double>& values) {
  std::vector<VUNVariant> out(static_cast<std::size_t>(setting.count));
  const HRESULT hr = Call("get_" + setting.name, out);
  if (FAILED(hr)) return hr;
  values.clear();
  for (const VUNVariant& v : out) switch (setting.type) {
      case VUNSettingType::Bool:
        values.push_back(v.b ? 1 : 0);
        break;
      case VUNSettingType::Real:
        values.push_back(v.d);
        break;
      default:
        values.push_back(v.i);
        break;
    }
  return hr;
}

HRESULT VUNHostControllerSettingAccess::Write(const std::string& name, const VUNHostSettingValue& value) {
  std::vector<VUNVariant> args;
  for (const double v : value.numbers) switch (value.type) {
      case VUNSettingType::Bool:
        args.push_back(VUNVariant::Bool(v != 0));
        break;
      case VUNSettingType::Real:
        args.push_back(VUNVariant::Real(v));
        break;
      default:
        args.push_back(VUNVariant::Int(static_cast<int>(v)));
        break;
    }
  return Call("put_" + name, args);
}

HRESULT VUNHostControllerSettingAccess::LevelAndLock(const VUNSettingDescription& setting, std::string& level,
                                                     std::string& lock) {
  std::vector<VUNVariant> info(3);
  const HRESULT hr = Call("Get" + setting.name + "Info", info);
  if (FAILED(hr)) return hr;
  level = info[0].s.ConvertToChar();
  lock = info[1].s.ConvertToChar();
  return hr;
}

HRESULT VUNHostControllerSettingAccess::IsChanged(const VUNSettingDescription& setting, bool& changed) {
  std::vector<VUNVariant> info(3);
  const HRESULT hr = Call("Get" + setting.name + "Info", info);
  changed = SUCCEEDED(hr) && info[2].b != 0;
  return hr;
}

HRESULT VUNHostControllerSettingAccess::SetLock(const VUNSettingDescription& setting, bool locked) {
  std::vector<VUNVariant> flag{VUNVariant::Bool(locked)};
  return Call("Set" + setting.name + "Lock", flag);
}

HRESULT VUNHostControllerSettingAccess::Reset(const std::vector<std::string>& names, std::string&) {
  std::string list;
  for (const std::string& name : names) list += (list.empty() ? "" : ",") + name;
  std::vector<VUNVariant> args{VUNVariant::String(VUNUnicodeString(list))};
  return Call("ResetToAdminValuesByName", args);
}

HRESULT VUNHostControllerSettingAccess::Save() {
  std::vector<VUNVariant> none;
  return Call("SaveRepository", none);
}
