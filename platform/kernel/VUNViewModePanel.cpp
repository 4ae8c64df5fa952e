/*
 * Sends OK, Cancel and window close to one handler, which hides the panel and leaves its deletion
 * to the event loop.
 */
#include "VUNViewModePanel.h"

#include "VUNDlgButtonWatcher.h"

VUN_IMPLEMENT_CLASS(VUNViewModePanel, VUNKindImplementation, VUNDlgDialog, "VUNNull")

VUNViewModePanel::VUNViewModePanel(VUNDialog* parent)
    : VUNDlgDialog(parent, "ViewModePanel", 0), buttons_(std::make_unique<VUNDlgButtonWatcher>(this)) {
  for (VUNNotification* button :
       {GetDiaOKNotification(), GetDiaCANCELNotification(), GetWindCloseNotification()})
    buttons_->On(button, [this] { Close(); });
}

VUNViewModePanel::~VUNViewModePanel() = default;

const char* VUNViewModePanel::GetResourceFilename(int level) const {
  return level > 0 ? VUNDlgDialog::GetResourceFilename(level - 1) : "VUNViewModePanel";
}

void VUNViewModePanel::Close() {
  SetVisibility(VUNDlgHidden);
  // Delayed because Close runs inside a callback held by buttons_, which the panel owns and would
  // destroy with itself.
  RequestDelayedDestruction();
}
