/*
 * Puts the dash editor into a dialog, keeps a copy of the line type for undoing, and reports OK
 * and Cancel to its father. The editor works on the table directly, so OnOK has nothing to store,
 * while OnCancel compares the table with the copy and writes back what differs.
 */
#include "VUNMonoDimEditorPanel.h"

#include "VUNDlgFrame.h"
#include "VUNLinetypeKit.h"
#include "VUNMetaClass.h"
#include "VUNMonoDimEditor.h"

VUN_IMPLEMENT_CLASS(VUNMonoDimEditorPanel, VUNKindImplementation, VUNDlgDialog, "VUNNull")

VUNMonoDimEditorPanel::VUNMonoDimEditorPanel(VUNDialog* parent, const VUNString& name,
                                             unsigned long long style, unsigned short lineTypeIndex,
                                             VUNVizDisplayContext* context)
    : VUNDlgDialog(parent, name, style | 0x1441C01),
      displayContext_(context),
      index_(lineTypeIndex),
      saved_(VUNReadLinetype(context, lineTypeIndex)) {
  auto* frame = new VUNDlgFrame(this, "MonoDimEditorFrame", 0xC0001);
  frame->SetGridConstraints(0, 0, 1, 1, 30);
  // The editor's constructor may already replace a line type of kind 2, so saved_ has to be read
  // before this line for Cancel to bring the old kind back.
  editor_ = new VUNMonoDimEditor(frame, "MonoDimEditor", style | 0xC0001, lineTypeIndex, context);
  editor_->SetGridConstraints(0, 0, 1, 1, 30);
  VUNConnect<VUNMonoDimEditorPanel>(this, this, GetDiaOKNotification(), &VUNMonoDimEditorPanel::OnOK);
  VUNConnect<VUNMonoDimEditorPanel>(this, this, GetDiaCANCELNotification(), &VUNMonoDimEditorPanel::OnCancel);
}

VUNMonoDimEditorPanel::~VUNMonoDimEditorPanel() = default;

const char* VUNMonoDimEditorPanel::GetResourceFilename(int level) const {
  return level > 0 ? VUNDlgDialog::GetResourceFilename(level - 1) : "VUNMonoDimEditorPanel";
}

void VUNMonoDimEditorPanel::OnOK(VUNCommand*, VUNNotification* notification, VUNCommandClientData) {
  SendNotification(GetFather(), notification);
}

void VUNMonoDimEditorPanel::OnCancel(VUNCommand*, VUNNotification* notification, VUNCommandClientData) {
  // Only this line type goes back: a rollback of the whole repository would also lose the
  // changes the user made and kept (OK) on other line types of the page.
  const VUNLinetypeDefinition now = VUNReadLinetype(displayContext_, index_);
  if (now.pattern != saved_.pattern || now.ratio != saved_.ratio || now.kind != saved_.kind)
    VUNWriteLinetype(displayContext_, index_, saved_.pattern, saved_.ratio, saved_.kind);
  // With no saved segments, a count of 0 and a null pointer clear those typed since.
  if (now.segments != saved_.segments)
    VUNWriteLinetypeSegments(displayContext_, index_, static_cast<int>(saved_.segments.size()),
                             saved_.segments.empty() ? nullptr : saved_.segments.data());
  SendNotification(GetFather(), notification);
  // The destruction is delayed because the panel's own notification is still being handled.
  RequestDelayedDestruction();
}
