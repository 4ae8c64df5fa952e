/*
 * Builds the selection options box, where a lock in column 0 stands beside the widgets it governs
 * in column 1, and writes user changes to the setting controller. The plain switches come from the
 * table kSwitches, while the timeout and manipulator rows are built by hand around spinners
 * described by SpinnerRow. Starting values are set silently before the callbacks are registered at
 * the end of the constructor. From then on OnCheck handles the check buttons and OnSpinner the two
 * spinners, while the setters carry loaded values the other way without writing. A Switch value
 * indexes switches_, switchLocks_ and kSwitches alike, so their order must agree.
 */
#include "VUNSelectionFrame.h"

#include <algorithm>
#include <iterator>

#include "VUNDlgCheckButton.h"
#include "VUNDlgLabel.h"
#include "VUNDlgLock.h"
#include "VUNDlgSpinner.h"
#include "VUNMsgCatalog.h"
#include "VUNSettingFrameKit.h"

VUN_IMPLEMENT_CLASS(VUNSelectionFrame, VUNKindImplementation, VUNDlgFrame, "VUNNull")

namespace {
using Att = VUNIAVisualizationSettingAtt;
using Core = VUNIVizVisualizationSettingAtt;

constexpr unsigned long long kSubFrameStyle = 0xC0001;
constexpr unsigned long long kSpinnerStyle = 0x40000;

// A plain check button of the frame: its keys, its attribute and where it goes.
struct SwitchRow {
  const char* button;
  const char* lock;
  VUNSettingInfoGetter info;
  // A pointer to the controller's setter lets OnCheck write whichever switch changed without a
  // branch per setting.
  HRESULT (Att::*put)(unsigned char);
  bool initial;  // its state before the page loads a value
  // Grid row in the options box, independent of the position in the table: the entry at index 4
  // sits in row 6.
  int row;
};
// In VUNSelectionFrame::Switch order. Rows 1 and 5 hold the timeout and manipulator frames.
const SwitchRow kSwitches[VUNSelectionFrame::kSwitchCount] = {
    {"PreSelCheckButton", "PreSelecLock", &Core::GetPreSelectionModeInfo, &Att::put_PreSelectionMode, true,
     0},
    {"PreSelNavigatorStartedByArrowKeysCheckButton", "PreSelNavigatorStartedByArrowKeysLock",
     &Core::GetPreSelNavigatorStartedByArrowKeysInfo, &Att::put_PreSelNavigatorStartedByArrowKeys, false, 2},
    {"ZBSelCheckButton", "ZBLock", &Core::GetNoZBufferSelectionModeInfo, &Att::put_NoZBufferSelectionMode,
     true, 3},
    {"BBSelCheckButton", "BBLock", &Core::GetBoundingBoxSelectionModeInfo, &Att::put_BoundingBoxSelectionMode,
     true, 4},
    {"DrillListCheckButton", "DrillLock", &Core::GetDisplayDrillListInfo, &Att::put_DisplayDrillList, true,
     6},
    {"AuxiliaryDrillViewerCheckButton", "AuxiliaryDrillViewerLock", &Core::GetAuxiliaryDrillViewerInfo,
     &Att::put_AuxiliaryDrillViewer, true, 7},
    {"FaceHLDrillCheckButton", "FaceHLDrillLock", &Core::GetFaceHLDrillInfo, &Att::put_FaceHLDrill, true, 8},
    {"DisplayImmersiveDrillViewerCheckButton", "DisplayImmersiveDrillViewerLock",
     &Core::GetDisplayImmersiveDrillViewerInfo, &Att::put_DisplayImmersiveDrillViewer, true, 9},
};

// The spinners: 0.1 to 10 seconds by tenths, and a count up to seven digits.
struct SpinnerRow {
  const char* key;
  float minimum;
  float maximum;
  // Number of steps between the two ends, not their size: (10.0 - 0.1) / 99 gives 0.1 second for
  // the timeout, and 9999999 / 9999999 gives 1 for the count.
  int steps;
  const char* format;
  int width;
  float initial;
};
const SpinnerRow kTimeout = {"TimeoutSpinner", 0.1f, 10.0f, 99, "%4.1f", 4, 5.0f};
// The upper end lies below 2^24 (16777216), so a float holds every whole number of this range
// exactly.
const SpinnerRow kMaximum = {"MaxSpinner", 0.0f, 9999999.0f, 9999999, "%7.0f", 7, 50.0f};

VUNDlgSpinner* MakeSpinner(VUNDlgFrame* parent, const SpinnerRow& row) {
  auto* spinner = new VUNDlgSpinner(parent, row.key, kSpinnerStyle);
  spinner->SetRange(row.minimum, row.maximum, row.steps, 1);
  spinner->SetFormat(row.format);
  spinner->SetVisibleTextWidth(row.width);
  VUNSetValue(spinner, row.initial, VUNNotify::Silent);
  return spinner;
}
}  // namespace

VUNSelectionFrame::VUNSelectionFrame(VUNDialog* parent, const VUNString& name, unsigned long long style)
    : VUNDlgFrame(parent, name, style) {
  // When the setup or the options box fails, the constructor returns early, with no switch or
  // spinner created and no callback registered.
  VUNSettingFrameSetup setup(controller_);
  if (!setup) return;
  VUNDlgFrame* inner = VUNMakeOptionsBox(this, "SelectionFrame");
  if (!inner) return;

  // Creates one switch with its lock and stores both under the same index. The state is set
  // silently; listening starts later, once the whole box is built.
  auto makeSwitch = [&](Switch which) {
    const SwitchRow& row = kSwitches[which];
    switches_[which] = new VUNDlgCheckButton(inner, row.button, 0);
    VUNSetChecked(switches_[which], row.initial, VUNNotify::Silent);
    switchLocks_[which] = setup.MakeLock(inner, row.lock, {row.info});
    VUNAssociate(switchLocks_[which], {switches_[which]});
    VUNPlace(switchLocks_[which], row.row, 0);
    VUNPlace(switches_[which], row.row, 1);
  };

  makeSwitch(kPreSelection);

  // The check button, spinner and label share one cell of the options box through this sub-frame.
  // Their lock is a child of the box itself, so it lines up with the other locks in column 0.
  auto* timeoutFrame = new VUNDlgFrame(inner, "TimeoutFrame", kSubFrameStyle);
  timeoutCheck_ = new VUNDlgCheckButton(timeoutFrame, "TimeoutCheckButton", 0);
  VUNSetChecked(timeoutCheck_, true, VUNNotify::Silent);
  auto* timeoutLabel = new VUNDlgLabel(timeoutFrame, "TimeoutSpinnerLabel", 0);
  timeout_ = MakeSpinner(timeoutFrame, kTimeout);
  // One lock serves both the activity and the delay. The activity is tied to its check button,
  // while the delay gets a label text from the message catalog.
  timeoutLock_ =
      setup.MakeLock(inner, "TimeoutLock",
                     {&Core::GetOtherSelectionTimeoutActivityInfo, &Core::GetOtherSelectionTimeoutInfo});
  VUNAssociate(timeoutLock_, {timeoutCheck_, timeout_, timeoutLabel});
  if (timeoutLock_) {
    timeoutLock_->SetSettingWidget("OtherSelectionTimeoutActivity", "TimeoutCheckButton");
    timeoutLock_->SetSettingLabel(
        "OtherSelectionTimeout",
        VUNMsgCatalog::BuildMessage("VUNSelectionFrame", "OtherSelectionTimeout.Label", nullptr, 0,
                                    "Other-selection aid delay")
            .ConvertToChar());
  }
  // The first three positions are in the grid of timeoutFrame; the last two are in the grid of the
  // options box, where this is row 1.
  VUNPlace(timeoutCheck_, 0, 0);
  VUNPlace(timeout_, 0, 1);
  VUNPlace(timeoutLabel, 0, 2);
  VUNPlace(timeoutLock_, 1, 0);
  VUNPlace(timeoutFrame, 1, 1);
  // The room left goes after the label, which then follows the spinner.
  timeoutFrame->SetGridColumnResizable(2, 1);

  // Pre-selection is left out because it was made above, ahead of the timeout row. The manipulator
  // row is created last yet placed in row 5, so position comes from VUNPlace and not from creation
  // order.
  for (Switch which :
       {kArrowKeys, kNoZBuffer, kBoundingBox, kDrillList, kAuxiliaryDrill, kFaceHLDrill, kImmersiveDrill})
    makeSwitch(which);

  auto* manipulatorFrame = new VUNDlgFrame(inner, "ManipulatorFrame", kSubFrameStyle);
  auto* firstLabel = new VUNDlgLabel(manipulatorFrame, "FirstSpinnerLabel", 0);
  auto* endLabel = new VUNDlgLabel(manipulatorFrame, "EndSpinnerLabel", 0);
  maximum_ = MakeSpinner(manipulatorFrame, kMaximum);
  // No check button governs this spinner, unlike the timeout, whose sensitivity follows
  // timeoutCheck_.
  maximum_->SetSensitivity(VUNDlgSensitive);
  maximumLock_ = setup.MakeLock(inner, "LockMax", {&Core::GetMaxSelectionMoveInfo});
  VUNAssociate(maximumLock_, {maximum_, firstLabel, endLabel});
  VUNPlace(firstLabel, 0, 0);
  VUNPlace(maximum_, 0, 1);
  VUNPlace(endLabel, 0, 2);
  VUNPlace(maximumLock_, 5, 0);
  VUNPlace(manipulatorFrame, 5, 1);
  manipulatorFrame->SetGridColumnResizable(2, 1);

  // The timeout first, then the switches in row order; then both spinners, every step.
  const auto onCheck = &VUNSelectionFrame::OnCheck;
  VUNListen(this, timeoutCheck_, onCheck);
  for (VUNDlgCheckButton* button : switches_) VUNListen(this, button, onCheck);
  VUNListen(this, timeout_, &VUNSelectionFrame::OnSpinner);
  VUNListen(this, maximum_, &VUNSelectionFrame::OnSpinner);
}

VUNSelectionFrame::~VUNSelectionFrame() = default;

const char* VUNSelectionFrame::GetResourceFilename(int level) const {
  return level > 0 ? VUNDlgFrame::GetResourceFilename(level - 1) : "VUNSelectionFrame";
}

void VUNSelectionFrame::OnCheck(VUNCommand* publisher, VUNNotification*, VUNCommandClientData) {
  if (!controller_ || !publisher) return;
  if (publisher == timeoutCheck_) {
    const bool on = VUNIsChecked(timeoutCheck_);
    // The spinner follows the box directly here, whereas SetOtherSelectionTimeoutActivity also
    // passes the lock when a loaded value arrives.
    if (timeout_) timeout_->SetSensitivity(on ? VUNDlgSensitive : VUNDlgInsensitive);
    controller_->put_OtherSelectionTimeoutActivity(on);
    return;
  }
  // The position found in switches_ selects the table row: a publisher at index 4 leads to
  // kSwitches[4] and so to put_DisplayDrillList. An unknown publisher writes nothing.
  VUNDlgCheckButton* const* found = std::find(std::begin(switches_), std::end(switches_), publisher);
  if (found == std::end(switches_)) return;
  const SwitchRow& row = kSwitches[found - std::begin(switches_)];
  (controller_.get()->*row.put)(VUNIsChecked(*found));
}

void VUNSelectionFrame::OnSpinner(VUNCommand* publisher, VUNNotification*, VUNCommandClientData) {
  if (!controller_ || !publisher) return;
  // The delay is widened from float to double and keeps its fraction; the count below loses it, so
  // 50.0 is written as 50.
  if (publisher == timeout_)
    controller_->put_OtherSelectionTimeout(static_cast<double>(timeout_->GetCurrentValue()));
  else if (publisher == maximum_)
    controller_->put_MaxSelectionMove(static_cast<int>(maximum_->GetCurrentValue()));  // toward zero
}

// Any non-zero value checks the box. The change is silent, so a loaded value does not come back
// through OnCheck to be written again.
void VUNSelectionFrame::SetSwitch(Switch which, int on) {
  VUNSetChecked(switches_[which], on != 0, VUNNotify::Silent);
}

void VUNSelectionFrame::SetPreSelectionMode(int on) {
  SetSwitch(kPreSelection, on);
}
void VUNSelectionFrame::SetPreSelNavigatorStartedByArrowKeys(int on) {
  SetSwitch(kArrowKeys, on);
}
void VUNSelectionFrame::SetNoZBufferSelectionMode(int on) {
  SetSwitch(kNoZBuffer, on);
}
void VUNSelectionFrame::SetBoundingBoxSelectionMode(int on) {
  SetSwitch(kBoundingBox, on);
}
void VUNSelectionFrame::SetDisplayDrillList(int on) {
  SetSwitch(kDrillList, on);
}
void VUNSelectionFrame::SetAuxiliaryDrillViewer(int on) {
  SetSwitch(kAuxiliaryDrill, on);
}
void VUNSelectionFrame::SetFaceHLDrill(int on) {
  SetSwitch(kFaceHLDrill, on);
}
void VUNSelectionFrame::SetDisplayImmersiveDrillViewer(int on) {
  SetSwitch(kImmersiveDrill, on);
}

void VUNSelectionFrame::SetOtherSelectionTimeoutActivity(int on) {
  VUNSetChecked(timeoutCheck_, on != 0, VUNNotify::Silent);
  // Uses the loaded value together with the lock, so turning the timeout on does not by itself
  // make the spinner live.
  VUNSetDependentSensitivity(timeout_, on != 0, timeoutLock_);
}

void VUNSelectionFrame::SetOtherSelectionTimeout(float seconds) {
  VUNSetValue(timeout_, seconds, VUNNotify::Silent);
}

void VUNSelectionFrame::SetMaxSelectionMove(unsigned int maximum) {
  // The conversion to float is exact for the whole range of the spinner.
  VUNSetValue(maximum_, static_cast<float>(maximum), VUNNotify::Silent);
}
