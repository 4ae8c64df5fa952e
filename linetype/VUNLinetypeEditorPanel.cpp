/*
 * Wraps the line type editor in a dialog and links it to the father, which receives the button,
 * OK, Cancel and window close notifications. OK first writes the selected glyph to the line type
 * given at construction, in the display context's table or, without a context, the kernel's. The
 * panel destroys itself only on Cancel or close; after OK that is left to the father.
 */
#include "VUNLinetypeEditorPanel.h"

#include "VUNDlgFrame.h"
#include "VUNDlgPushButton.h"
#include "VUNLinetypeEditor.h"
#include "VUNLinetypeKit.h"
#include "VUNMetaClass.h"

VUN_IMPLEMENT_CLASS(VUNLinetypeEditorPanel, VUNKindImplementation, VUNDlgDialog, "VUNNull")

VUNLinetypeEditorPanel::VUNLinetypeEditorPanel(VUNDialog* parent, const VUNString& name,
                                               unsigned long long style, unsigned short lineTypeIndex)
    : VUNDlgDialog(parent, name, style | 0x1441C01), index_(lineTypeIndex) {
  auto* frame = new VUNDlgFrame(this, "LinetypeEditorFrame", 0xC0001);
  frame->SetGridConstraints(0, 0, 1, 1, 30);
  editor_ = new VUNLinetypeEditor(frame, "LinetypeEditor", style | 0xC0001);
  editor_->SetGridConstraints(0, 0, 1, 1, 30);
  // The editor's button goes up to the page, which opens the mono-dimensional editor.
  VUNConnect<VUNLinetypeEditorPanel>(this, nullptr, VUNDlgPushButton::GetPushBActivateNotification(),
                                     &VUNLinetypeEditorPanel::OnPush);
  VUNConnect<VUNLinetypeEditorPanel>(this, this, GetDiaOKNotification(), &VUNLinetypeEditorPanel::OnOK);
  VUNConnect<VUNLinetypeEditorPanel>(this, this, GetDiaCANCELNotification(),
                                     &VUNLinetypeEditorPanel::OnCancel);
  // Closing the window shares the Cancel handler, so the father is told and the panel goes away in
  // both cases.
  VUNConnect<VUNLinetypeEditorPanel>(this, this, GetWindCloseNotification(),
                                     &VUNLinetypeEditorPanel::OnCancel);
}

VUNLinetypeEditorPanel::~VUNLinetypeEditorPanel() = default;

const char* VUNLinetypeEditorPanel::GetResourceFilename(int level) const {
  return level > 0 ? VUNDlgDialog::GetResourceFilename(level - 1) : "VUNLinetypeEditorPanel";
}

void VUNLinetypeEditorPanel::SetDisplayContext(VUNVizDisplayContext* context) {
  displayContext_ = context;
  if (editor_) editor_->SetDisplayContext(context);
}

void VUNLinetypeEditorPanel::OnPush(VUNCommand*, VUNNotification* notification, VUNCommandClientData) {
  // Passed on unchanged. The callback was registered with a null publisher, so the sender does not
  // matter here.
  SendNotification(GetFather(), notification);
}

void VUNLinetypeEditorPanel::OnOK(VUNCommand*, VUNNotification* notification, VUNCommandClientData) {
  const unsigned short glyph = editor_ ? editor_->GetSelectedGlyph() : 1;
  // Written before the father is notified, so that it finds the new glyph when it reads the line
  // type again.
  VUNWriteLinetype(displayContext_, index_, glyph, 0, 2);
  SendNotification(GetFather(), notification);
}

void VUNLinetypeEditorPanel::OnCancel(VUNCommand*, VUNNotification* notification, VUNCommandClientData) {
  SendNotification(GetFather(), notification);
  // Only requested, since the panel is still inside its own callback; the line type is not
  // touched.
  RequestDelayedDestruction();
}
