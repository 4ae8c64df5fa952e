/*
 * Places the view-mode panel on the application frame's main window, passing a null parent when
 * there is no frame.
 */
#include "VUNFrmViewModePanel.h"

#include "VUNApplicationFrame.h"

VUN_IMPLEMENT_CLASS(VUNFrmViewModePanel, VUNKindImplementation, VUNViewModePanel, "VUNNull")

namespace {
VUNDialog* MainWindow() {
  VUNApplicationFrame* frame = VUNApplicationFrame::GetFrame();
  return frame ? frame->GetMainWindow() : nullptr;
}
}  // namespace

VUNFrmViewModePanel::VUNFrmViewModePanel() : VUNViewModePanel(MainWindow()) {}

VUNFrmViewModePanel::~VUNFrmViewModePanel() = default;

// Level 0 is this class's own resource name; a higher level is passed on less one, so level 1 here
// is the base panel's level 0.
const char* VUNFrmViewModePanel::GetResourceFilename(int level) const {
  return level > 0 ? VUNViewModePanel::GetResourceFilename(level - 1) : "VUNFrmViewModePanel";
}
