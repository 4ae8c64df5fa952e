/*
 * Drives the scale plane dialog from opening to closing. Activate either finishes at once or opens
 * the dialog and connects its four notifications, whose handlers then carry the command on. Every
 * path that closes an open dialog to finish the command calls CloseDialog before End, which sets
 * the header and requests destruction.
 */
#include "VUNCmdScalePlane.h"

#include "VUN3DViewer.h"
#include "VUNCommandHeader.h"
#include "VUNCurrentViewer.h"
#include "VUNDlgDialog.h"
#include "VUNFrmCheckHeader.h"
#include "VUNFrmLayout.h"
#include "VUNFrmWindow.h"
#include "VUNModuleRegistrations.h"
#include "VUNScalePlaneProperties.h"
#include "VUNViewer.h"

VUN_IMPLEMENT_CLASS(VUNCmdScalePlane, VUNKindImplementation, VUNCommand, "VUNNull")

namespace {
// Sets the state of the host's "ScalePlane" header when it is a check header.
void SetScalePlaneHeader(int state) {
  VUNCommandHeader* header = VUNCommandHeader::GetHeaderFromList("ScalePlane", 1);
  VUNMetaClass* checkHeader = VUNModuleCheckHeaderMetaObject();
  // The lookup yields only the base header type, so the cast below is valid only after this class
  // test.
  if (!header || !checkHeader || !header->GetMetaObject()->IsAKindOf(checkHeader)) return;
  static_cast<VUNFrmCheckHeader*>(header)->SetState(state, 0);
}

// A null viewer gives false, so callers pass what they got without testing it first.
bool Is3DViewer(const VUNViewer* viewer) {
  return viewer && viewer->GetMetaObject()->IsAKindOf(VUN3DViewer::MetaObject());
}

// The values a new viewer has, with which the plane is switched off.
void SwitchOff(VUNViewer* viewer) {
  viewer->ActivateScalePlane(0, 1.0f, 200.0f, 100.0f, 1, 10.0f, 10.0f);
}
}  // namespace

VUNCmdScalePlane::VUNCmdScalePlane() : VUNCommand("ScalePlane", 0) {}

VUNCmdScalePlane::~VUNCmdScalePlane() {
  CloseDialog();
}

int VUNCmdScalePlane::Activate(VUNCommand*, VUNNotification*) {
  VUNFrmLayout* layout = VUNFrmLayout::GetCurrentLayout();
  VUNFrmWindow* window = layout ? layout->GetCurrentWindow() : nullptr;
  if (!window) return 0;
  VUNViewer* viewer = window->GetViewer();
  if (!Is3DViewer(viewer)) {
    End(0);
    return 0;
  }
  if (viewer->IsScalePlaneActivated()) {
    SwitchOff(viewer);
    CloseDialog();
    End(0);
    return 0;
  }
  // A repeated Activate replaces a dialog still open, so the command never holds two.
  CloseDialog();
  auto* dialog = new VUNScalePlaneProperties(viewer->GetMotif(), viewer);
  dialog_.Reset(dialog);
  VUNConnect<VUNCmdScalePlane>(this, dialog, VUNDlgDialog::GetDiaOKNotification(), &VUNCmdScalePlane::OnOK);
  VUNConnect<VUNCmdScalePlane>(this, dialog, VUNDlgDialog::GetDiaAPPLYNotification(),
                               &VUNCmdScalePlane::OnApply);
  VUNConnect<VUNCmdScalePlane>(this, dialog, VUNDlgDialog::GetDiaCANCELNotification(),
                               &VUNCmdScalePlane::OnCancel);
  VUNConnect<VUNCmdScalePlane>(this, dialog, VUNDlgDialog::GetWindCloseNotification(),
                               &VUNCmdScalePlane::OnClose);
  dialog->SetVisibility(VUNDlgShown);
  SetScalePlaneHeader(1);
  return 0;
}

int VUNCmdScalePlane::Cancel(VUNCommand*, VUNNotification*) {
  // Read before CloseDialog, which empties dialog_: afterwards PlaneShown would ask the current
  // viewer, which may be a different one.
  const int shown = PlaneShown();
  CloseDialog();
  End(shown);
  return 0;
}

void VUNCmdScalePlane::OnOK(VUNCommand*, VUNNotification*, VUNCommandClientData) {
  // Once the dialog is closed dialog_ is empty, so a later notification does not end the command a
  // second time.
  if (!dialog_) return;
  dialog_->ActivateScalePlane(1);
  CloseDialog();
  End(1);
}

void VUNCmdScalePlane::OnApply(VUNCommand*, VUNNotification*, VUNCommandClientData) {
  if (dialog_) dialog_->ActivateScalePlane(1);
}

void VUNCmdScalePlane::OnCancel(VUNCommand*, VUNNotification*, VUNCommandClientData) {
  if (!dialog_) return;
  // Also hides a plane shown by an earlier Apply, which is why the header can go straight to 0.
  dialog_->ActivateScalePlane(0);
  CloseDialog();
  End(0);
}

void VUNCmdScalePlane::OnClose(VUNCommand*, VUNNotification*, VUNCommandClientData) {
  if (!dialog_) return;
  const int shown = PlaneShown();
  CloseDialog();
  End(shown);
}

// May be called with no dialog open, as when the destructor runs after OK has already closed it.
void VUNCmdScalePlane::CloseDialog() {
  if (VUNScalePlaneProperties* dialog = dialog_.Get()) {
    dialog->SetVisibility(VUNDlgHidden);
    VUNCommandDeletion(dialog);
  }
  dialog_.Reset();
}

int VUNCmdScalePlane::PlaneShown() const {
  const VUNViewer* viewer = dialog_ ? dialog_->GetViewer() : VUNCurrentViewer();
  return Is3DViewer(viewer) && viewer->IsScalePlaneActivated() ? 1 : 0;
}

// Destruction is requested, not carried out here, so the calling handler can still return
// normally.
void VUNCmdScalePlane::End(int header) {
  SetScalePlaneHeader(header);
  RequestDelayedDestruction();
}
