#include "VUNThicknessToolsEditor.h"

#include "VUNApplicationFrame.h"
#include "VUNMetaClass.h"
#include "VUNRepositoryFunctions.h"
#include "VUNSettingRepository.h"
#include "VUNStandardRepositories.h"
#include "VUNSysCheckFailure.h"

VUN_IMPLEMENT_CLASS(VUNThicknessToolsEditor, VUNKindImplementation, VUNImplementationAdapter, "VUNNull")

namespace {
VUNSettingRepository* GeneralSettings() {
  return VUNSettingRepository::GetRepository(VUNRepFrameGeneral, 0, 1, nullptr);
}
}  // namespace

VUNThicknessToolsEditor::VUNThicknessToolsEditor() : VUNToolsEditor("Thickness") {
  VUNSettingRepository* general = GeneralSettings();
  if (!general) {
    VUNSysCheckFailure("ExpressionCheck:frameGeneral", "VE0TOPT.m/src/VUNThicknessToolsEditor", 39);
    return;
  }
  int systemFonts = 0;
  general->ReadSetting("SystemFonts", &systemFonts, 1);
  general->Commit(0);
}

VUNThicknessToolsEditor::~VUNThicknessToolsEditor() = default;

void VUNThicknessToolsEditor::CreateEditorFrame(VUNDialog* parent) {
  // Without a parent nobody would own the page.
  if (!parent) return;
  SetPage(new VUNThicknessToolsFrame(parent, "VUNThicknessToolsEditor", 0xC0001));
}

void VUNThicknessToolsEditor::RefreshEditorFrame(void* /*argument*/) {
  if (VUNThicknessToolsFrame* page = GetPage()) page->LoadValues();
}

void VUNThicknessToolsEditor::ResetEditorToAdminValues() {
  VUNInitializeThicknessRepository(2);
  if (VUNSettingRepository* general = GeneralSettings()) {
    const char* names[] = {"SystemFonts"};
    general->ResetToAdminValues(names, 1);
  }
}

// The page writes "SystemFonts" at each change: OK saves it with the table and Cancel takes it
// back, as for the table, so that the switch the restart notice speaks of is the one kept.
void VUNThicknessToolsEditor::CommitEditorValues(void* /*argument*/) {
  VUNApplicationFrame::SetBusyCursor();
  VUNSaveThicknessRepository();
  if (VUNSettingRepository* general = GeneralSettings()) general->SaveRepository(nullptr);
}

void VUNThicknessToolsEditor::RollbackEditorValues(void* /*argument*/) {
  VUNRollbackThicknessRepository();
  if (VUNSettingRepository* general = GeneralSettings()) general->Rollback();
}
