// The settings of a repository with an automation controller, through that controller: it
// is instantiated by name through the component model and called by dispatch, as a script
// engine would, so that its writes propagate to the viewers and show in the method trace.
// The store's schema of the controller's repository describes the attributes.
#pragma once

#include <span>

#include "VUNDispatch.h"
#include "VUNHostSettingAccess.h"
#include "VUNHostWords.h"
#include "VUNRef.h"

class VUNSession;

class VUNHostControllerSettingAccess : public VUNHostSettingAccess {
 public:
  // One automation controller of the plug-in.
  struct Kind {
    const char* option;  // its --controller name
    const char* component;
    const char* interfaceName;
    const char* repository;  // the store's repository behind it
  };
  // The three, in the order the verbs search them.
  static std::span<const Kind> Kinds();
  static const Kind* ByOption(const std::string& option);
  static const Kind* ByRepository(const std::string& repository);
  // Whether the plug-in offers the controller of `kind` (its class and interface are known),
  // without making one.
  static bool Offered(const Kind& kind);

  VUNHostControllerSettingAccess(VUNSession& session, const Kind& kind);
  // Whether the plug-in offered the controller and its dispatch table.
  bool Ok() const { return dispatch_ && table_; }

  const char* Repository() const override { return kind_.repository; }
  std::string Title() const override { return kind_.option; }
  std::string Refuser() const override { return VUNHostText("Refuser.Controller"); }
  bool TakesNewNames() const override { return false; }

  // The attributes in interface order.
  std::vector<VUNSettingDescription> Settings() override;
  std::optional<VUNSettingDescription> Find(const std::string& name) override;

  HRESULT Read(const VUNSettingDescription& setting, std::vector<double>& values) override;
  HRESULT Write(const std::string& name, const VUNHostSettingValue& value) override;
  HRESULT LevelAndLock(const VUNSettingDescription& setting, std::string& level, std::string& lock) override;
  HRESULT IsChanged(const VUNSettingDescription& setting, bool& changed) override;
  HRESULT SetLock(const VUNSettingDescription& setting, bool locked) override;
  HRESULT Reset(const std::vector<std::string>& names, std::string& refused) override;
  HRESULT Save() override;

 private:
  // The type of the attribute's get operation: one boolean, integer or real, or the three
  // integers of a colour; none for a name that is no attribute.
  std::optional<VUNSettingType> TypeOf(const std::string& name) const;
  // The attribute's description: the schema's row (when it has one), typed as its operations
  // are.
  VUNSettingDescription Describe(const std::string& name, VUNSettingType type,
                                 const VUNSettingDescription* row) const;
  std::vector<VUNSettingDescription> Schema() const;
  HRESULT Call(const std::string& method, std::vector<VUNVariant>& args);

  VUNSession& session_;
  const Kind& kind_;
  VUNRef<VUNIDispatch> dispatch_;
  const VUNDispatchTable* table_ = nullptr;
};
