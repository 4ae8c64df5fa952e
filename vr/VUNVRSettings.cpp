/*
 * Connects the options dialog's editor calls to three kernel repositories and one page. The page
 * writes its changes straight to the kernel, so no widget value passes through here: saving,
 * rolling back and resetting act on the repositories alone. The constructor has to run before the
 * page's first write, since it commits the state a rollback returns to. The page belongs to its
 * parent dialog and may go first, so a refresh reaches it through GetPage.
 */
#include "VUNVRSettings.h"

#include <string>
#include <vector>

#include "VUNComponentModel.h"
#include "VUNIVRDaemon.h"
#include "VUNMetaClass.h"
#include "VUNRef.h"
#include "VUNRepositoryFunctions.h"
#include "VUNVRSettingsDialog.h"

// The host's editor is the base in the record: the VR editor shares no helper of the tools editors.
VUN_IMPLEMENT_CLASS(VUNVRSettings, VUNKindImplementation, VUNEditor, "VUNNull")

VUNVRSettings::VUNVRSettings() {
  VUNInitializeVirtualRepository(0, nullptr);
  VUNInitializeClusterRepository(0);
  VUNCommitVirtualRepository();
  VUNCommitClusterRepository();
  VUNCommitVRCommandsRepository();
}

VUNVRSettings::~VUNVRSettings() {
  page_ = nullptr;
}

// The token taken in CreateEditorFrame expires with the page, so a pointer left behind in page_
// reads as null here.
VUNVRSettingsDialog* VUNVRSettings::GetPage() const {
  return pageLife_.expired() ? nullptr : page_;
}

void VUNVRSettings::BuildDaemonList(VUNListValVUNString& names, VUNListOfInt& flags) {
  names.RemoveAll();
  flags.RemoveAll();
  for (const std::string& className : VUNMetaClass::ListOfSupportedClass("VUNIVRDaemon")) {
    VUNRef<VUNIVRDaemon> daemon;
    if (FAILED(VUNInstantiateComponent(className.c_str(), IID_VUNIVRDaemon, daemon.out())) || !daemon)
      continue;
    if (!daemon->IsInstalled()) continue;
    const char* name = daemon->GetDaemonName();
    // A daemon without a name has no setting to keep its switch in.
    if (!name || !*name) continue;
    // Name and flag are appended together once the tests have passed, so the page can pair the two
    // lists by position.
    names.Append(VUNString(name));
    flags.Append(daemon->IsUsable());
  }
}

void VUNVRSettings::CreateEditorFrame(VUNDialog* parent) {
  // Without a parent nobody would own the page.
  if (!parent) return;
  VUNListValVUNString names;
  VUNListOfInt flags;
  BuildDaemonList(names, flags);
  page_ = new VUNVRSettingsDialog(parent, 0xC0001, names, flags);
  pageLife_ = page_->LifeToken();
}

void VUNVRSettings::RefreshEditorFrame(void* /*argument*/) {
  if (VUNVRSettingsDialog* page = GetPage()) page->LoadValues();
}

void VUNVRSettings::ResetEditorToAdminValues() {
  VUNListValVUNString names;
  VUNListOfInt flags;
  BuildDaemonList(names, flags);
  VUNInitializeVirtualRepository(2, &names);
  VUNResetToAdminValuesVRCommandsRepository();
  VUNInitializeClusterRepository(2);
}

void VUNVRSettings::CommitEditorValues(void* /*argument*/) {
  VUNSaveVirtualRepository();
  VUNSaveClusterRepository();
  VUNSaveVRCommandsRepository();
}

void VUNVRSettings::RollbackEditorValues(void* /*argument*/) {
  VUNRollbackVirtualRepository();
  VUNRollbackClusterRepository();
  VUNRollbackVRCommandsRepository();
}
