/*
 * Registers the test daemon classes with the component model during static initialisation, so the
 * tests find them without any setup call. Each DaemonClass object creates a class record, gives it
 * a create function and binds it to VUNIVRDaemon; a query for that interface then yields a
 * DaemonTie, which answers from the TestDaemon behind it. VUNWithoutDaemons works on the same
 * records, taking their create functions away and putting them back later.
 */
#include "VUNVRTestDaemons.h"

#include "VUNClassMacros.h"
#include "VUNComponentModel.h"
#include "VUNDictionary.h"
#include "VUNIVRDaemon.h"
#include "VUNVRDaemon.h"

namespace {
// A daemon answering from its class's fixed description.
template <const char* (*Name)(), int Usable, int Installed>
class TestDaemon : public VUNBaseUnknown {
 public:
  // The class record, which the component model looks its bindings up by.
  static inline VUNMetaClass* record = nullptr;
  // The record is null until the DaemonClass constructor sets it. Each combination of template
  // arguments is a class of its own and so has its own record.
  VUNMetaClass* GetMetaObject() const override { return record; }
  const char* IsA() const override { return record->GetName(); }
  int IsAKindOf(const char* name) const override { return record->IsAKindOf(name); }
  const char* GetName() const { return Name(); }
  static int IsUsable() { return Usable; }
  static int IsInstalled() { return Installed; }
};

// The binding of a test daemon class to VUNIVRDaemon.
template <class Daemon>
class DaemonTie final : public VUNTie<VUNIVRDaemon> {
 public:
  using VUNTie::VUNTie;
  HRESULT Start() override { return S_OK; }
  HRESULT Stop() override { return S_OK; }
  const char* GetDaemonName() override { return Impl()->GetName(); }
  const char* GetDeviceDescription() override { return "test device"; }
  int IsRunning() override { return 0; }
  int GetDeviceCount() override { return 1; }
  HRESULT Restart() override { return S_OK; }
  int IsUsable() override { return Daemon::IsUsable(); }
  int IsInstalled() override { return Daemon::IsInstalled(); }

 private:
  // The cast is unchecked. It holds because DaemonClass binds a DaemonTie<Daemon> only to the
  // record whose create function makes that same Daemon.
  Daemon* Impl() { return static_cast<Daemon*>(Tie_StackCtx::Run(tie_)); }
};

const char* SpaceName() {
  return "SpaceDaemon";
}
const char* TrackerName() {
  return "Tracker";
}
const char* GloveName() {
  return "Glove";
}
const char* LongName() {
  // The pointer stays valid because the string is a static that is built on first use.
  return VUNTestLongDaemonName().c_str();
}
const char* HiddenName() {
  return "NotInstalled";
}

template <class Daemon>
struct DaemonClass {
  explicit DaemonClass(const char* className) {
    VUNMetaClass* record =
        fct_RetrieveMetaObject(className, VUNKindImplementation, VUNBaseUnknown::MetaObject(), "VUNNull",
                               "VUNVisualization", static_cast<int>(sizeof(Daemon)));
    record->SetCreateFunction([]() -> VUNBaseUnknown* { return new Daemon; });
    Daemon::record = record;
    // Static, so the binding outlives this constructor. There is one for each Daemon type, and it
    // keeps the record of the first object constructed.
    static VUNFillDictionary binding(
        record, VUNDictionary::FindInterfaceByName("VUNIVRDaemon"),
        [](VUNBaseUnknown* object, VUNBaseUnknown* implementation) -> VUNBaseUnknown* {
          return new DaemonTie<Daemon>(object, implementation,
                                       VUNDictionary::FindInterfaceByName("VUNIVRDaemon"));
        },
        nullptr, 1);
  }
};

DaemonClass<TestDaemon<&SpaceName, 1, 1>> space("VUNTestSpaceDaemon");
DaemonClass<TestDaemon<&TrackerName, 1, 1>> tracker("VUNTestTrackerDaemon");
// The numbers are usable, then installed: the glove is present but cannot be used.
DaemonClass<TestDaemon<&GloveName, 0, 1>> glove("VUNTestGloveDaemon");
DaemonClass<TestDaemon<&LongName, 1, 1>> longNamed("VUNTestLongNamedDaemon");
DaemonClass<TestDaemon<&HiddenName, 1, 0>> notInstalled("VUNTestNotInstalledDaemon");
}  // namespace

const std::string& VUNTestLongDaemonName() {
  // Longer than any title buffer, and not ending in "Btn".
  static const std::string name = std::string(150, 'L') + "ongDaemon";
  return name;
}

// The configuration is copied in the initialiser, before the body empties it.
VUNWithoutDaemons::VUNWithoutDaemons() : hostDaemons_(VUNVRDaemon::Configured()) {
  // The host's own daemon classes (the session's), then the test program's.
  VUNVRDaemon::Configure({});
  for (const std::string& name : VUNMetaClass::ListOfSupportedClass("VUNIVRDaemon")) {
    VUNMetaClass* record = fct_FindMetaObject(name.c_str());
    if (!record) continue;
    // Saved before it is cleared, or the destructor would put back null.
    saved_.emplace_back(record, record->GetCreateFunction());
    record->SetCreateFunction(nullptr);
  }
}

// Instances that overlap must end in reverse order, since a later one has saved the cleared state.
VUNWithoutDaemons::~VUNWithoutDaemons() {
  for (auto& [record, create] : saved_) record->SetCreateFunction(create);
  VUNVRDaemon::Configure(hostDaemons_);
}
