/*
 * Creates the Linetype page in page mode and passes commit, rollback and reset on to functions
 * that act on the whole linetype repository, without reading anything from the page.
 */
#include "VUNLinetypeToolsEditor.h"

#include "VUNApplicationFrame.h"
#include "VUNMetaClass.h"
#include "VUNRepositoryFunctions.h"

VUN_IMPLEMENT_CLASS(VUNLinetypeToolsEditor, VUNKindImplementation, VUNImplementationAdapter, "VUNNull")

VUNLinetypeToolsEditor::VUNLinetypeToolsEditor() : VUNToolsEditor("Linetype") {}

VUNLinetypeToolsEditor::~VUNLinetypeToolsEditor() = default;

void VUNLinetypeToolsEditor::CreateEditorFrame(VUNDialog* parent) {
  // Without a parent nobody would own the page.
  if (!parent) return;
  // The last argument is the standard mode: 0 makes the page build its lock control.
  SetPage(new VUNLinetypeToolsFrame(parent, "VUNLinetypeToolsEditor", 0xC0001, 0));
}

void VUNLinetypeToolsEditor::RefreshEditorFrame(void* /*argument*/) {}

void VUNLinetypeToolsEditor::ResetEditorToAdminValues() {
  VUNInitializeLinetypeRepository(2);
}

void VUNLinetypeToolsEditor::CommitEditorValues(void* /*argument*/) {
  VUNApplicationFrame::SetBusyCursor();
  VUNSaveLinetypeRepository();
}

void VUNLinetypeToolsEditor::RollbackEditorValues(void* /*argument*/) {
  VUNRollbackLinetypeRepository();
}
