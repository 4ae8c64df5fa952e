#include "VUNVrmlSettings.h"

#include "VUNMetaClass.h"
#include "VUNRepositoryFunctions.h"
#include "VUNVrmlSettingsDialog.h"

VUN_IMPLEMENT_CLASS(VUNVrmlSettings, VUNKindImplementation, VUNEditor, "VUNNull")

VUNVrmlSettings::VUNVrmlSettings() {
  // The page's writes start from a committed state, so that a rollback returns to it.
  VUNInitializeVrmlRepository(0);
}

VUNVrmlSettings::~VUNVrmlSettings() {
  page_ = nullptr;
}

VUNVrmlSettingsDialog* VUNVrmlSettings::GetPage() const {
  return pageLife_.expired() ? nullptr : page_;
}

void VUNVrmlSettings::CreateEditorFrame(VUNDialog* parent) {
  // Without a parent nobody would own the page.
  if (!parent) return;
  page_ = new VUNVrmlSettingsDialog(parent);
  pageLife_ = page_->LifeToken();
  page_->Build();
}

void VUNVrmlSettings::RefreshEditorFrame(void* /*argument*/) {
  if (VUNVrmlSettingsDialog* page = GetPage()) page->LoadValues();
}

void VUNVrmlSettings::ResetEditorToAdminValues() {
  VUNInitializeVrmlRepository(2);
}

void VUNVrmlSettings::CommitEditorValues(void* /*argument*/) {
  VUNSaveVrmlRepository();
}

void VUNVrmlSettings::RollbackEditorValues(void* /*argument*/) {
  VUNRollbackVrmlRepository();
}

int VUNVrmlSettings::QueryAcceptDocument(const VUNDocument* /*document*/) {
  return 1;
}
