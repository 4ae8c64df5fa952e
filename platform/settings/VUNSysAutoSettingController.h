// Base of the automation setting controllers that plug-ins add to the host's settings
// controller components as data extensions. The repository operations go to the
// component it extends.
#pragma once

#include "VUNBaseObject.h"

class VUNSysSettingController;

class VUNSysAutoSettingController : public VUNBaseObject {
  VUN_DECLARE_CLASS
 public:
  VUNSysAutoSettingController();
  ~VUNSysAutoSettingController() override;

  virtual HRESULT Commit();
  virtual HRESULT Rollback();
  virtual HRESULT ResetToAdminValues();
  virtual HRESULT ResetToAdminValuesByName(const SAFEARRAY& names);
  virtual HRESULT SaveRepository();

 protected:
  // Finds the settings controller of the extended component.
  virtual HRESULT Initialize();
  VUNSysSettingController* Controller();

 private:
  VUNSysSettingController* controller_ = nullptr;
};
