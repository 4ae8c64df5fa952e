#include "VUNEditor.h"

#include "VUNMsgCatalog.h"

VUN_IMPLEMENT_CLASS(VUNEditor, VUNKindImplementation, VUNImplementationAdapter, "VUNNull")

VUNEditor::VUNEditor() = default;
VUNEditor::~VUNEditor() = default;

void VUNEditor::CreateEditorFrame(VUNDialog* /*parent*/) {}
void VUNEditor::CloseWindowFromEditor() {}
VUNUnicodeString VUNEditor::GetEditorTitle() {
  // The host's catalogue of the editor class names its tab; the class name without one.
  return VUNMsgCatalog::BuildMessage(IsA(), "TabPage.Title", nullptr, 0, IsA());
}
void VUNEditor::SetPropertyValue(VUNListPtr<VUNBaseUnknown>& /*objects*/, int /*mode*/) {}
void VUNEditor::RefreshEditorFrame(void* /*argument*/) {}
void VUNEditor::ResetEditorToAdminValues() {}
void VUNEditor::CommitEditorValues(void* /*argument*/) {}
void VUNEditor::CommitModification(VUNListPtr<VUNBaseUnknown>& /*objects*/) {}
void VUNEditor::RollbackEditorValues(void* /*argument*/) {}
void VUNEditor::CancelModification(VUNListPtr<VUNBaseUnknown>& /*objects*/) {}
void VUNEditor::OKToRepaintOnCommit(int& ok) {
  ok = 1;
}
void VUNEditor::ExtractFromSelection(VUNListPtr<VUNBaseUnknown>& /*selection*/,
                                     VUNListPtr<VUNBaseUnknown>& /*extracted*/) {}
int VUNEditor::QueryAcceptDocument(const VUNDocument* /*document*/) {
  return 0;
}
void VUNEditor::SetEditorSize(int& /*size*/) {}
VUNBaseUnknown* VUNEditor::GetUndoFromEditor() {
  return nullptr;
}
