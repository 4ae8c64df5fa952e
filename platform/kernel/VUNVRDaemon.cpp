/*
 * Turns a list of daemon configurations into classes of the component model and makes objects of
 * them. Configure gives each accepted name a metaclass record whose create function is Create, and
 * binds that record to the daemon interface through BindDaemon. When a component is made, Create
 * finds the configuration by the record's name and copies it into the new object; calls on the
 * interface then go through a DaemonTie to that object. The configurations, the records and the
 * current bindings are kept in one registry shared by all of these steps.
 */
#include "VUNVRDaemon.h"

#include <algorithm>

#include "VUNComponentModel.h"
#include "VUNDictionary.h"
#include "VUNIVRDaemon.h"
#include "VUNMetaClass.h"
#include "VUNMsgCatalog.h"

namespace {
// Forwards each operation of the interface to the daemon object.
class DaemonTie final : public VUNTie<VUNIVRDaemon> {
 public:
  using VUNTie::VUNTie;
  HRESULT Start() override { return Impl()->Start(); }
  HRESULT Stop() override { return Impl()->Stop(); }
  const char* GetDaemonName() override { return Impl()->GetDaemonName(); }
  const char* GetDeviceDescription() override { return Impl()->GetDeviceDescription(); }
  int IsRunning() override { return Impl()->IsRunning(); }
  int GetDeviceCount() override { return Impl()->GetDeviceCount(); }
  HRESULT Restart() override { return Impl()->Restart(); }
  int IsUsable() override { return Impl()->IsUsable(); }
  int IsInstalled() override { return Impl()->IsInstalled(); }

 private:
  // The cast holds because Configure adds this binding only to records whose create function makes
  // a VUNVRDaemon.
  VUNVRDaemon* Impl() { return static_cast<VUNVRDaemon*>(Tie_StackCtx::Run(tie_)); }
};

VUNBaseUnknown* BindDaemon(VUNBaseUnknown* object, VUNBaseUnknown* implementation) {
  // Without a known interface there is no tie, and the caller gets null.
  VUNMetaClass* itf = VUNDictionary::FindInterface(IID_VUNIVRDaemon);
  return itf ? new DaemonTie(object, implementation, itf) : nullptr;
}

struct Registry {
  // Create searches this list, so a name missing here can no longer be instantiated even though
  // its record still exists.
  std::vector<VUNVRDaemonConfig> configured;
  // The records made for daemons, bound to the interface or not.
  std::vector<VUNMetaClass*> records;
  // The records of the last Configure, in list order; the next call needs them to take the old
  // bindings away.
  std::vector<VUNMetaClass*> bound;
};

Registry& TheRegistry() {
  static Registry registry;
  return registry;
}

bool Contains(const std::vector<VUNMetaClass*>& records, const VUNMetaClass* record) {
  return std::find(records.begin(), records.end(), record) != records.end();
}
}  // namespace

VUNMetaClass* VUNVRDaemon::MetaObject() {
  static VUNMetaClass* record =
      fct_RetrieveMetaObject("VUNVRDaemon", VUNKindImplementation, VUNBaseUnknown::MetaObject(), "VUNNull",
                             "VUNVisualization", static_cast<int>(sizeof(VUNVRDaemon)));
  return record;
}

VUNMetaClass* VUNVRDaemon::GetMetaObject() const {
  // The record of this daemon's own class, not the shared base record from MetaObject, so that IsA
  // gives the daemon's name.
  return record_;
}

const char* VUNVRDaemon::IsA() const {
  return record_->GetName();
}

int VUNVRDaemon::IsAKindOf(const char* name) const {
  return record_->IsAKindOf(name);
}

VUNVRDaemon::VUNVRDaemon(VUNMetaClass* record, VUNVRDaemonConfig config)
    : record_(record), config_(std::move(config)) {}

VUNBaseUnknown* VUNVRDaemon::Create(const VUNMetaClass& record) {
  const std::vector<VUNVRDaemonConfig>& configured = TheRegistry().configured;
  const auto it = std::find_if(configured.begin(), configured.end(),
                               [&](const VUNVRDaemonConfig& d) { return d.name == record.GetName(); });
  // A daemon no longer configured, or configured broken, cannot be made.
  if (it == configured.end() || !it->Instantiable()) return nullptr;
  // The configuration is copied, so a later Configure does not reach objects already made.
  return new VUNVRDaemon(const_cast<VUNMetaClass*>(&record), *it);
}

bool VUNVRDaemon::Configure(const std::vector<VUNVRDaemonConfig>& daemons, std::string* problem) {
  Registry& registry = TheRegistry();
  VUNMetaClass* itf = VUNDictionary::FindInterface(IID_VUNIVRDaemon);
  std::vector<VUNVRDaemonConfig> kept;
  std::vector<VUNMetaClass*> bound;
  std::string refused;
  for (const VUNVRDaemonConfig& daemon : daemons) {
    // Empty names and repeats of an accepted name are skipped without a report; the first of two
    // equal names wins.
    if (daemon.name.empty() || std::any_of(kept.begin(), kept.end(),
                                           [&](const VUNVRDaemonConfig& d) { return d.name == daemon.name; }))
      continue;
    VUNMetaClass* record = fct_FindMetaObject(daemon.name.c_str());
    // A record found under the name may be reused only if an earlier Configure made it. Any other
    // belongs to a different class, whose create function and bindings must stay as they are.
    if (record && !Contains(registry.records, record)) {
      refused += (refused.empty() ? "" : ", ") + daemon.name;
      continue;
    }
    if (!record) {
      record = fct_RetrieveMetaObject(daemon.name.c_str(), VUNKindImplementation, MetaObject(), "VUNNull",
                                      "VUNVisualization", static_cast<int>(sizeof(VUNVRDaemon)));
      // Set once, when the record is made; a daemon configured again later reuses both the record
      // and this function.
      record->SetRecordCreateFunction(&VUNVRDaemon::Create);
      registry.records.push_back(record);
    }
    kept.push_back(daemon);
    bound.push_back(record);
  }
  // Bound again in the order given, which is the order the component model lists them in.
  if (itf) {
    // All old bindings go before any new one is added. This drops daemons no longer in the list
    // and lets the remaining ones take their new order.
    for (VUNMetaClass* record : registry.bound) VUNDictionary::RemoveBinding(record, itf);
    for (VUNMetaClass* record : bound) VUNDictionary::AddBinding(record, itf, &BindDaemon);
  }
  // The accepted daemons take effect even when other names were refused; false then means that
  // part of the list was left out, not that nothing changed.
  registry.configured = std::move(kept);
  registry.bound = std::move(bound);
  if (!refused.empty() && problem)
    *problem = VUNMsgCatalog::Text("VUNVRDaemonConfig", "Problem.ClassExists", {refused});
  return refused.empty();
}

const std::vector<VUNVRDaemonConfig>& VUNVRDaemon::Configured() {
  return TheRegistry().configured;
}

HRESULT VUNVRDaemon::Start() {
  // A refused start leaves the running state and the device count as they were.
  if (!IsInstalled() || !IsUsable()) return E_FAIL;
  running_ = true;
  deviceCount_ = 1;
  return S_OK;
}

HRESULT VUNVRDaemon::Stop() {
  running_ = false;
  return S_OK;
}

HRESULT VUNVRDaemon::Restart() {
  // The stop comes first, so a daemon that cannot start ends up not running, and the caller gets
  // E_FAIL from Start.
  Stop();
  return Start();
}
