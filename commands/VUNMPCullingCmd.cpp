/*
 * Shows the culling box from Activate and connects its three closing notifications to OnBoxClosed,
 * which ends the command through Cancel, while box_ keeps a repeated Activate from opening a
 * second box.
 */
#include "VUNMPCullingCmd.h"

#include "VUNApplicationFrame.h"
#include "VUNCurrentViewer.h"
#include "VUNMultiThreadCullingBox.h"
#include "VUNRecord.h"
#include "VUNThreads.h"

VUN_IMPLEMENT_CLASS(VUNMPCullingCmd, VUNKindImplementation, VUNCommand, "VUNNull")

VUNMPCullingCmd::VUNMPCullingCmd() : VUNCommand("MPCullingCmd", 0) {}

VUNMPCullingCmd::~VUNMPCullingCmd() = default;

int VUNMPCullingCmd::Activate(VUNCommand*, VUNNotification*) {
  const VUNRecordMode mode = VUNRecord::GetMain()->RecordMod();
  const bool recording = mode == VUNRecordModeCapture || mode == VUNRecordModeReplay;
  // With one processor and no recording, Activate stops here; with one processor during a replay,
  // the box still opens.
  if (!recording && VUNThreads::GetProcessorsNumber() < 2) return 0;
  // Activated again while its box is up (the host resumes the command): one box is enough.
  if (box_) return 0;
  VUNApplicationFrame* frame = VUNApplicationFrame::GetFrame();
  auto* box = new VUNMultiThreadCullingBox(frame ? frame->GetMainWindow() : nullptr, VUNCurrentViewer());
  // Set before Build and SetVisibility, so an Activate arriving during those calls already finds
  // the box.
  box_.Reset(box);
  box->Build();
  box->SetVisibility(VUNDlgShown);
  for (VUNNotification* button :
       {VUNDlgDialog::GetDiaOKNotification(), VUNDlgDialog::GetDiaCANCELNotification(),
        VUNDlgDialog::GetWindCloseNotification()})
    VUNConnect<VUNMPCullingCmd>(this, box, button, &VUNMPCullingCmd::OnBoxClosed);
  return 0;
}

int VUNMPCullingCmd::Cancel(VUNCommand*, VUNNotification*) {
  RequestDelayedDestruction();
  return 0;
}

// Serves all three buttons alike; Cancel ignores its arguments, so nulls will do.
void VUNMPCullingCmd::OnBoxClosed(VUNCommand*, VUNNotification*, VUNCommandClientData) {
  Cancel(nullptr, nullptr);
}
