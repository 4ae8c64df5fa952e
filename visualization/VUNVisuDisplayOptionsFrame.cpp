/*
 * Shows the current-scale setting as an On/Off radio pair and carries its value straight to the
 * navigation 3D viewers. A click runs OnOn, which writes through the controller and then updates
 * the viewers; a loaded value enters through SetDisplayCurrentScale, which updates the viewers
 * without writing. Both paths end in ShowInNavigationViewers.
 */
#include "VUNVisuDisplayOptionsFrame.h"

#include "VUNDlgLock.h"
#include "VUNDlgRadioButton.h"
#include "VUNKernelSettingGetters.h"
#include "VUNMetaClass.h"
#include "VUNNavigation3DViewer.h"
#include "VUNSettingFrameKit.h"
#include "VUNViewer.h"
#include "VUNViz3DViewer.h"

VUN_IMPLEMENT_CLASS(VUNVisuDisplayOptionsFrame, VUNKindImplementation, VUNDlgFrame, "VUNNull")

VUNVisuDisplayOptionsFrame::VUNVisuDisplayOptionsFrame(VUNDialog* parent, const VUNString& name,
                                                       unsigned long long style)
    : VUNDlgFrame(parent, name, style) {
  VUNSettingFrameSetup setup(controller_);
  if (!setup) return;
  VUNDlgFrame* inner = VUNMakeOptionsBox(this, "VisuDisplayOptionsFrame");
  displayCurrentScale_ = VUNGetDisplayCurrentScale();
  const VUNOnOffRadios radios =
      VUNMakeOnOffRadios(inner, setup, "DisplayCurrentScale",
                         &VUNIVizVisualizationSettingAtt::GetDisplayCurrentScaleInfo, displayCurrentScale_);
  lock_ = radios.lock;
  on_ = radios.on;
  off_ = radios.off;
  VUNListen(this, on_, &VUNVisuDisplayOptionsFrame::OnOn);
}

VUNVisuDisplayOptionsFrame::~VUNVisuDisplayOptionsFrame() = default;

const char* VUNVisuDisplayOptionsFrame::GetResourceFilename(int level) const {
  return level > 0 ? VUNDlgFrame::GetResourceFilename(level - 1) : "VUNVisuDisplayOptionsFrame";
}

void VUNVisuDisplayOptionsFrame::OnOn(VUNCommand*, VUNNotification*, VUNCommandClientData) {
  // Reading the button's state covers both directions: when "On" loses the selection, the value
  // applied is 0.
  ApplyDisplayCurrentScale(VUNIsChecked(on_) ? 1 : 0);
}

void VUNVisuDisplayOptionsFrame::ApplyDisplayCurrentScale(int value) {
  if (controller_) controller_->put_DisplayCurrentScale(value == 1);
  ShowInNavigationViewers(value);
}

void VUNVisuDisplayOptionsFrame::ShowInNavigationViewers(int value) {
  // VUNViewer keeps the position of this walk, not a local iterator, so it must be restarted here,
  // and no other walk may begin inside the loop.
  VUNViewer::InitViewerClassList();
  while (VUNViewer* viewer = VUNViewer::GetNextClassElement()) {
    if (!viewer->GetMetaObject()->IsAKindOf(VUNNavigation3DViewer::MetaObject())) continue;
    auto* navigation = dynamic_cast<VUNNavigation3DViewer*>(viewer);
    // A failed cast and a navigation viewer without a 3D viewer both end as null and are passed
    // over.
    if (VUNViz3DViewer* viz = navigation ? navigation->GetViz3DViewer() : nullptr)
      viz->SetCurrentScaleDisplay(value);
  }
}

void VUNVisuDisplayOptionsFrame::SetDisplayCurrentScale(int value) {
  // An empty frame (no controller) shows nothing and pushes nothing.
  if (!controller_) return;
  displayCurrentScale_ = value;
  // Silent matters here: a notification would run OnOn and write the loaded value back.
  if (value == 1) VUNSetChecked(on_, true, VUNNotify::Silent);
  if (value == 0) VUNSetChecked(off_, true, VUNNotify::Silent);
  ShowInNavigationViewers(value);
}
