// The settings of a repository without an automation controller, through the settings
// store: its schema, or any name for an open repository.
#pragma once

#include "VUNHostSettingAccess.h"
#include "VUNHostWords.h"

class VUNHostRepositorySettingAccess : public VUNHostSettingAccess {
 public:
  explicit VUNHostRepositorySettingAccess(VUNSettingRepository& repository);

  const char* Repository() const override;
  std::string Title() const override;
  std::string Refuser() const override { return VUNHostText("Refuser.Store"); }
  bool TakesNewNames() const override;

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
  // The repository's settings as last described: a run reads them once, and again after
  // each change it makes.
  const std::vector<VUNSettingDescription>& Described();

  VUNSettingRepository& repository_;
  std::optional<std::vector<VUNSettingDescription>> described_;
};
