/*
 * Shows one culling mode number as two check boxes and writes the number back when either box is
 * clicked. The constructor builds both boxes under one lock and gives them the same callback,
 * which turns the pair into a value for the settings controller. The setter goes the other way
 * through a table and writes nothing.
 */
#include "VUNBackFaceCullingFrame.h"

#include "VUNBackFaceCullingModes.h"
#include "VUNDlgCheckButton.h"
#include "VUNDlgLock.h"
#include "VUNDlgToolsOptionsFrame.h"
#include "VUNSettingFrameKit.h"

VUN_IMPLEMENT_CLASS(VUNBackFaceCullingFrame, VUNKindImplementation, VUNDlgFrame, "VUNNull")

VUNBackFaceCullingFrame::VUNBackFaceCullingFrame(VUNDialog* parent, const VUNString& name,
                                                 unsigned long long style)
    : VUNDlgFrame(parent, name, style) {
  VUNSettingFrameSetup setup(controller_);
  // On this early return the boxes and the lock keep their null defaults.
  if (!setup) return;
  // This frame places its options box after its widgets.
  VUNDlgToolsOptionsFrame* box = VUNCreateOptionsBox(this, "BackFaceCullingFrame");
  VUNDlgFrame* inner = box ? box->GetOptionsFrame() : nullptr;
  if (!inner) return;

  culling_ = new VUNDlgCheckButton(inner, "BackFaceCulling", 0);
  // Unchecked here and checked below is the pair for mode 0, shown until the setter is called.
  VUNSetChecked(culling_, false, VUNNotify::Silent);
  onSolids_ = new VUNDlgCheckButton(inner, "BackFaceCullingOnSolids", 0);
  VUNSetChecked(onSolids_, true, VUNNotify::Silent);
  lock_ =
      setup.MakeLock(inner, "BackFaceLock", {&VUNIVizVisualizationSettingAtt::GetBackFaceCullingModeInfo});
  // The lock covers the whole inner frame rather than single widgets.
  VUNAssociate(lock_, {inner});
  VUNListen(this, culling_, &VUNBackFaceCullingFrame::OnCheck);
  VUNListen(this, onSolids_, &VUNBackFaceCullingFrame::OnCheck);
  VUNPlace(lock_, 0, 0, 30, /*rowSpan=*/2);
  VUNPlace(culling_, 0, 1);
  VUNPlace(onSolids_, 1, 1);
  VUNPlaceOptionsBox(this, box);
}

VUNBackFaceCullingFrame::~VUNBackFaceCullingFrame() = default;

const char* VUNBackFaceCullingFrame::GetResourceFilename(int level) const {
  // Level 0 is this class; higher levels are passed to the base, counted down by one.
  return level > 0 ? VUNDlgFrame::GetResourceFilename(level - 1) : "VUNBackFaceCullingFrame";
}

void VUNBackFaceCullingFrame::OnCheck(VUNCommand* publisher, VUNNotification*, VUNCommandClientData) {
  if (!publisher || (publisher != culling_ && publisher != onSolids_)) return;
  // Both boxes are read whichever was clicked, since the value encodes the pair: with solids
  // checked, checking culling gives 1; unchecking solids then gives 2.
  const int value = VUNBackFaceCullingModeOf(VUNIsChecked(culling_), VUNIsChecked(onSolids_));
  if (controller_) controller_->put_BackFaceCullingMode(value);  // the integer operation, 0 to 3
}

void VUNBackFaceCullingFrame::SetBackFaceCullingMode(int value) {
  // Must come before the lookup, because the value is the table index.
  if (!VUNIsBackFaceCullingMode(value)) return;
  const VUNBackFaceCullingState& row = kVUNBackFaceCullingStates[value];
  // Silent, so that going from 0 to 2 does not write the passing pair checked/checked, which is 1.
  VUNSetChecked(culling_, row.culling, VUNNotify::Silent);
  VUNSetChecked(onSolids_, row.onSolids, VUNNotify::Silent);
}
