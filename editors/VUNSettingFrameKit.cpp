#include "VUNSettingFrameKit.h"

#include <vector>

#include "VUNComponentModel.h"
#include "VUNDlgCheckButton.h"
#include "VUNDlgCombo.h"
#include "VUNDlgFrame.h"
#include "VUNDlgLock.h"
#include "VUNDlgNotify.h"
#include "VUNDlgRadioButton.h"
#include "VUNDlgSlider.h"
#include "VUNDlgSpinner.h"
#include "VUNDlgToolsOptionsFrame.h"
#include "VUNMsgCatalog.h"

VUNSettingFrameSetup::VUNSettingFrameSetup(VUNIAVisualizationSettingAtt*& controller) {
  controller = nullptr;
  void* p = nullptr;
  if (VUNInstantiateComponent("VUNVizVisualizationSettingCtrl", IID_VUNIAVisualizationSettingAtt, &p) == E_FAIL ||
      !p)
    return;
  controller = static_cast<VUNIAVisualizationSettingAtt*>(p);
  if (controller->QueryInterface(IID_VUNIVizVisualizationSettingAtt, core_.out()) == E_FAIL) core_.reset();
}

VUNSettingFrameSetup::~VUNSettingFrameSetup() = default;

VUNDlgLock* VUNSettingFrameSetup::MakeLock(VUNDialog* parent, const char* key,
                                           std::initializer_list<VUNSettingInfoGetter> infos,
                                           unsigned long long style) const {
  if (!core_ || infos.size() == 0) return nullptr;
  std::vector<VUNSettingInfo> filled(infos.size());
  size_t i = 0;
  for (VUNSettingInfoGetter get : infos) (core_.get()->*get)(filled[i++]);
  if (filled.size() == 1) return new VUNDlgLock(parent, key, style, filled[0]);
  return new VUNDlgLock(parent, key, style, filled.data(), static_cast<int>(filled.size()));
}

void VUNReleaseController(VUNIAVisualizationSettingAtt*& controller) {
  if (controller) controller->Release();
  controller = nullptr;
}

VUNDlgToolsOptionsFrame* VUNCreateOptionsBox(VUNDlgFrame* frame, const char* key, const char* title,
                                             unsigned long long style) {
  return frame ? new VUNDlgToolsOptionsFrame(frame, key, title, style) : nullptr;
}

void VUNPlaceOptionsBox(VUNDlgFrame* frame, VUNDlgToolsOptionsFrame* box) {
  if (!frame || !box) return;
  box->SetGridConstraints(0, 0, 1, 1, 30);
  frame->SetGridColumnResizable(0, 1);
}

VUNDlgFrame* VUNMakeOptionsBox(VUNDlgFrame* frame, const char* key, const char* title, unsigned long long style) {
  VUNDlgToolsOptionsFrame* box = VUNCreateOptionsBox(frame, key, title, style);
  VUNPlaceOptionsBox(frame, box);
  return box ? box->GetOptionsFrame() : nullptr;
}

void VUNPlace(VUNDialog* widget, int row, int column, int justification, int rowSpan, int columnSpan) {
  if (widget) widget->SetGridConstraints(row, column, columnSpan, rowSpan, justification);
}

void VUNAssociate(VUNDlgLock* lock, std::initializer_list<VUNDialog*> widgets) {
  if (!lock) return;
  for (VUNDialog* w : widgets)
    if (w) lock->AddAssociatedDialog(w);
}

int VUNLockSensitivity(const VUNDlgLock* lock) {
  int value = VUNDlgSensitive;
  if (lock) lock->GetAssociatedDialogSensitivity(value);
  return value;
}

void VUNSetDependentSensitivity(VUNDialog* dependent, bool on, const VUNDlgLock* lock) {
  if (!dependent) return;
  const bool allowed = on && VUNLockSensitivity(lock) == VUNDlgSensitive;
  dependent->SetSensitivity(allowed ? VUNDlgSensitive : VUNDlgInsensitive);
}

void VUNSetChecked(VUNDlgCheckButton* button, bool on, int notify) {
  if (button) button->SetState(on ? VUNDlgChecked : VUNDlgUnchecked, notify);
}
void VUNSetChecked(VUNDlgRadioButton* button, bool on, int notify) {
  if (button) button->SetState(on ? VUNDlgChecked : VUNDlgUnchecked, notify);
}
bool VUNIsChecked(const VUNDlgCheckButton* button) { return button && button->GetState() == VUNDlgChecked; }
bool VUNIsChecked(const VUNDlgRadioButton* button) { return button && button->GetState() == VUNDlgChecked; }

void VUNListen(VUNCommand* frame, VUNDlgCheckButton* widget, VUNCommandMethod callback) {
  if (frame && widget) frame->AddAnalyseNotificationCB(widget, widget->GetChkBModifyNotification(), callback, nullptr);
}
void VUNListen(VUNCommand* frame, VUNDlgRadioButton* widget, VUNCommandMethod callback) {
  if (frame && widget) frame->AddAnalyseNotificationCB(widget, widget->GetRadBModifyNotification(), callback, nullptr);
}
void VUNListen(VUNCommand* frame, VUNDlgSpinner* widget, VUNCommandMethod callback) {
  if (!frame || !widget) return;
  frame->AddAnalyseNotificationCB(widget, widget->GetSpinnerModifyNotification(), callback, nullptr);
  frame->AddAnalyseNotificationCB(widget, widget->GetSpinnerBtnUpNotification(), callback, nullptr);
  frame->AddAnalyseNotificationCB(widget, widget->GetSpinnerBtnDownNotification(), callback, nullptr);
}
void VUNListenModifyOnly(VUNCommand* frame, VUNDlgSpinner* widget, VUNCommandMethod callback) {
  if (frame && widget) frame->AddAnalyseNotificationCB(widget, widget->GetSpinnerModifyNotification(), callback, nullptr);
}
void VUNListen(VUNCommand* frame, VUNDlgSlider* widget, VUNCommandMethod callback) {
  if (!frame || !widget) return;
  frame->AddAnalyseNotificationCB(widget, widget->GetSliderDragNotification(), callback, nullptr);
  frame->AddAnalyseNotificationCB(widget, widget->GetSliderModifyNotification(), callback, nullptr);
}
void VUNListen(VUNCommand* frame, VUNDlgCombo* widget, VUNCommandMethod callback) {
  if (frame && widget) frame->AddAnalyseNotificationCB(widget, widget->GetComboSelectNotification(), callback, nullptr);
}

VUNOnOffPair VUNMakeOnOffPair(VUNCommand* frame, VUNDlgFrame* inner, const VUNSettingFrameSetup& setup,
                              const char* lockKey, VUNSettingInfoGetter info, int current,
                              VUNCommandMethod onCallback) {
  VUNOnOffPair pair;
  if (!inner) return pair;
  pair.lock = setup.MakeLock(inner, lockKey, {info});
  pair.on = new VUNDlgRadioButton(inner, "On", 0);
  pair.off = new VUNDlgRadioButton(inner, "Off", 0);
  VUNPlace(pair.lock, 0, 0, 94);
  VUNPlace(pair.on, 0, 1);
  VUNPlace(pair.off, 0, 2);
  VUNAssociate(pair.lock, {pair.on, pair.off});
  if (current == 1) VUNSetChecked(pair.on, true, 0);
  if (current == 0) VUNSetChecked(pair.off, true, 0);
  VUNListen(frame, pair.on, onCallback);
  return pair;
}

namespace {
// Closes change warnings: one subscriber serves every warning the frames show.
class VUNWarningCloser : public VUNCommand {
 public:
  void OnOK(VUNCommand* publisher, VUNNotification*, VUNCommandClientData) {
    auto* notify = dynamic_cast<VUNDlgNotify*>(publisher);
    if (!notify) return;
    RemoveAnalyseNotificationCB(notify, notify->GetNfyOKNotification());
    notify->RequestDelayedDestruction();
  }
  static VUNWarningCloser& Instance() {
    static VUNWarningCloser closer;
    return closer;
  }
};
}  // namespace

void VUNShowChangeWarning(VUNDialog* parent, const char* key, const VUNUnicodeString& text) {
  if (!parent) return;
  auto* notify = new VUNDlgNotify(parent, key, 0x8100200);
  notify->SetText(text);
  VUNWarningCloser& closer = VUNWarningCloser::Instance();
  closer.AddAnalyseNotificationCB(notify, notify->GetNfyOKNotification(),
                                  static_cast<VUNCommandMethod>(&VUNWarningCloser::OnOK), nullptr);
  notify->SetVisibility(VUNDlgShown);
}

VUNUnicodeString VUNFrameMessage(const char* catalogue, const char* key) {
  return VUNMsgCatalog::BuildMessage(catalogue, key, nullptr, 0, "");
}
