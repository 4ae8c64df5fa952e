/*
 * Passes the repository operations of an automation extension on to the settings controller of the
 * component it extends. Each operation asks Controller(), which looks the controller up on first
 * use and keeps the pointer; without one the operation returns E_FAIL.
 */
#include "VUNSysAutoSettingController.h"

#include "VUNSysSettingController.h"

VUN_IMPLEMENT_CLASS(VUNSysAutoSettingController, VUNKindDataExtension, VUNBaseObject, "VUNNull")

VUNSysAutoSettingController::VUNSysAutoSettingController() = default;
VUNSysAutoSettingController::~VUNSysAutoSettingController() = default;

HRESULT VUNSysAutoSettingController::Initialize() {
  controller_ = dynamic_cast<VUNSysSettingController*>(GetImpl());
  return controller_ ? S_OK : E_FAIL;
}

VUNSysSettingController* VUNSysAutoSettingController::Controller() {
  // A failed lookup leaves the pointer null, so the next call tries again. controller_ is private,
  // so an override of Initialize has to call this class's version to set it.
  if (!controller_) Initialize();
  return controller_;
}

HRESULT VUNSysAutoSettingController::Commit() {
  VUNSysSettingController* c = Controller();
  return c ? c->Commit() : E_FAIL;
}

HRESULT VUNSysAutoSettingController::Rollback() {
  VUNSysSettingController* c = Controller();
  return c ? c->Rollback() : E_FAIL;
}

HRESULT VUNSysAutoSettingController::ResetToAdminValues() {
  VUNSysSettingController* c = Controller();
  return c ? c->ResetToAdminValues() : E_FAIL;
}

HRESULT VUNSysAutoSettingController::ResetToAdminValuesByName(const SAFEARRAY& names) {
  VUNSysSettingController* c = Controller();
  return c ? c->ResetToAdminValuesByName(names) : E_FAIL;
}

HRESULT VUNSysAutoSettingController::SaveRepository() {
  VUNSysSettingController* c = Controller();
  return c ? c->SaveRepository() : E_FAIL;
}
