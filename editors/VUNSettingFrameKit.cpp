/*
 * Builds and drives the widgets of setting frames on top of the settings controllers and the
 * dialog toolkit. A frame's constructor creates a set-up object first, since the locks are filled
 * through the core interface it holds; the row builders then create widgets, set their values
 * silently, attach them to a lock and place them in the grid. Missing widgets and locks are passed
 * as null and skipped along this path, so a frame that was only partly built can still run its
 * code. Afterwards the frame registers its callbacks through the listening functions and may open
 * warnings, which one shared subscriber closes.
 */
#include "VUNSettingFrameKit.h"

#include <array>
#include <vector>

#include "VUNComponentModel.h"
#include "VUNDlgCheckButton.h"
#include "VUNDlgCombo.h"
#include "VUNDlgEditor.h"
#include "VUNDlgFrame.h"
#include "VUNDlgLabel.h"
#include "VUNDlgLock.h"
#include "VUNDlgNotify.h"
#include "VUNDlgRadioButton.h"
#include "VUNDlgSlider.h"
#include "VUNDlgSpinner.h"
#include "VUNDlgToolsOptionsFrame.h"
#include "VUNMsgCatalog.h"
#include "VUNSettingRepository.h"

template <class Traits>
VUNBasicSettingFrameSetup<Traits>::VUNBasicSettingFrameSetup(VUNRef<Automation>& controller) {
  // Emptied first, so that an early return leaves the frame with no controller rather than an old
  // one.
  controller.reset();
  void* p = nullptr;
  // The pointer is tested as well as the result, because only E_FAIL is compared and the next line
  // needs an object.
  if (VUNInstantiateComponent(Traits::kComponent, Traits::AutomationId(), &p) == E_FAIL || !p) return;
  // The cast from void* is right only because AutomationId and Automation come from the same
  // Traits; a traits struct that mixes two interfaces would still compile.
  controller = VUNRef<Automation>::Adopt(static_cast<Automation*>(p));
  // A failure here leaves the controller set while the set-up tests false, so one does not stand
  // for the other.
  if (controller->QueryInterface(Traits::CoreId(), core_.out()) == E_FAIL) core_.reset();
}

// Walks the whole tree under the page, children before their parent. The page itself is tested
// too, so a lock can be passed directly.
void VUNRefreshInfoLocks(VUNDialog* page) {
  if (!page) return;
  for (VUNDialog* child : page->GetChildren()) VUNRefreshInfoLocks(child);
  if (auto* lock = dynamic_cast<VUNDlgLock*>(page)) lock->ReadInfosAgain(true);
}

// One info goes straight to the single-info constructor. Several are read into a buffer in the
// order of the getters: three use the local array, six use the vector. A null result can be passed
// on to VUNPlace, VUNAssociate and VUNLockSensitivity, which accept it.
template <class Traits>
VUNDlgLock* VUNBasicSettingFrameSetup<Traits>::MakeLock(VUNDialog* parent, const char* key,
                                                        std::span<const InfoGetter> infos,
                                                        unsigned long long style) const {
  if (!parent || !core_ || infos.empty()) return nullptr;
  if (infos.size() == 1) {
    VUNSettingInfo info;
    (core_.get()->*infos[0])(info);
    return new VUNDlgLock(parent, key, style, info);
  }
  // The lock copies the infos: a frame's few fit on the stack.
  constexpr std::size_t kOnStack = 4;
  std::array<VUNSettingInfo, kOnStack> local;
  std::vector<VUNSettingInfo> more;
  VUNSettingInfo* filled = local.data();
  if (infos.size() > kOnStack) {
    more.resize(infos.size());
    // Taken after the resize, which allocates the storage this points to.
    filled = more.data();
  }
  for (std::size_t i = 0; i < infos.size(); ++i) (core_.get()->*infos[i])(filled[i]);
  // The count is the number of getters, not the size of the buffer: with three infos the fourth
  // local slot is left out.
  return new VUNDlgLock(parent, key, style, filled, static_cast<int>(infos.size()));
}

// The member templates are defined in this source and declared extern in the header, so a new
// traits struct needs its line here too, or its users will not link.
template class VUNBasicSettingFrameSetup<VUNVisualizationSettingTraits>;
template class VUNBasicSettingFrameSetup<VUNVrmlSettingTraits>;
template class VUNBasicSettingFrameSetup<VUNPMBAdhesionSettingTraits>;

VUNDlgLock* VUNMakeRepositoryLock(VUNDialog* parent, const char* key, VUNSettingRepository* repository,
                                  const char* settingName, unsigned long long style) {
  if (!parent || !repository || !settingName) return nullptr;
  return new VUNDlgLock(parent, key, style, repository, settingName);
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

VUNDlgFrame* VUNMakeOptionsBox(VUNDlgFrame* frame, const char* key, const char* title,
                               unsigned long long style) {
  // A null frame needs no test here: the box is then null, the placing does nothing and null is
  // returned.
  VUNDlgToolsOptionsFrame* box = VUNCreateOptionsBox(frame, key, title, style);
  VUNPlaceOptionsBox(frame, box);
  return box ? box->GetOptionsFrame() : nullptr;
}

void VUNPlace(VUNDialog* widget, int row, int column, int justification, int rowSpan, int columnSpan) {
  // The spans change places: this function takes the row span first, SetGridConstraints the column
  // span. VUNPlace(w, 2, 0, 30, 1, 3) becomes SetGridConstraints(2, 0, 3, 1, 30), three columns
  // wide.
  if (widget) widget->SetGridConstraints(row, column, columnSpan, rowSpan, justification);
}

void VUNAssociate(VUNDlgLock* lock, std::initializer_list<VUNDialog*> widgets) {
  if (!lock) return;
  for (VUNDialog* w : widgets)
    if (w) lock->AddAssociatedDialog(w);
}

// Each row takes two grid columns. With column 2 the lock goes to (0, 2), the label to (0, 3) and
// the slider to (1, 3), so rows side by side need columns 0, 2, 4.
template <class Traits>
VUNLabelledSlider VUNMakeLabelledSlider(VUNDlgFrame* inner, const VUNBasicSettingFrameSetup<Traits>& setup,
                                        const VUNLabelledSliderRow& row,
                                        typename VUNBasicSettingFrameSetup<Traits>::InfoGetter info) {
  VUNLabelledSlider made;
  if (!inner) return made;
  auto* label = new VUNDlgLabel(inner, row.labelKey, 0);
  made.slider = new VUNDlgSlider(inner, row.sliderKey, 0);
  made.slider->SetRange(row.minimum, row.maximum, row.steps);
  made.slider->SetDecimalPoint(row.decimals);
  VUNSetValue(made.slider, row.initial, VUNNotify::Silent);
  // The braces pick the initializer_list overload. Without a core interface the lock is null, and
  // the label and slider are still made and placed but follow no lock.
  made.lock = setup.MakeLock(inner, row.lockKey, {info});
  VUNAssociate(made.lock, {label, made.slider});
  VUNPlace(made.lock, 0, row.column);
  VUNPlace(label, 0, row.column + 1, 126);
  VUNPlace(made.slider, 1, row.column + 1);
  return made;
}

// The cells are fixed at row 0, columns 0 to 2, so a second pair in the same inner frame would
// land on the first.
template <class Traits>
VUNOnOffRadios VUNMakeOnOffRadios(VUNDlgFrame* inner, const VUNBasicSettingFrameSetup<Traits>& setup,
                                  const char* lockKey,
                                  typename VUNBasicSettingFrameSetup<Traits>::InfoGetter info, int value) {
  VUNOnOffRadios made;
  if (!inner) return made;
  made.lock = setup.MakeLock(inner, lockKey, {info});
  made.on = new VUNDlgRadioButton(inner, "On", 0);
  made.off = new VUNDlgRadioButton(inner, "Off", 0);
  VUNPlace(made.lock, 0, 0, 94);
  VUNAssociate(made.lock, {made.on, made.off});
  VUNPlace(made.on, 0, 1);
  VUNPlace(made.off, 0, 2);
  if (value == 1) VUNSetChecked(made.on, true, VUNNotify::Silent);
  if (value == 0) VUNSetChecked(made.off, true, VUNNotify::Silent);
  return made;
}

// Emits both row builders for one traits struct. Their bodies are in this source alone, so other
// sources link against these instantiations. The macro ends with its own semicolon, which is why
// its uses have none.
#define VUN_KIT_INSTANTIATE(Traits)                                                                          \
  template VUNLabelledSlider VUNMakeLabelledSlider<Traits>(                                                  \
      VUNDlgFrame*, const VUNBasicSettingFrameSetup<Traits>&, const VUNLabelledSliderRow&,                   \
      VUNBasicSettingFrameSetup<Traits>::InfoGetter);                                                        \
  template VUNOnOffRadios VUNMakeOnOffRadios<Traits>(VUNDlgFrame*, const VUNBasicSettingFrameSetup<Traits>&, \
                                                     const char*,                                            \
                                                     VUNBasicSettingFrameSetup<Traits>::InfoGetter, int);
VUN_KIT_INSTANTIATE(VUNVisualizationSettingTraits)
VUN_KIT_INSTANTIATE(VUNVrmlSettingTraits)
VUN_KIT_INSTANTIATE(VUNPMBAdhesionSettingTraits)
#undef VUN_KIT_INSTANTIATE

int VUNLockSensitivity(const VUNDlgLock* lock) {
  // Starts as sensitive, so a missing lock restricts nothing.
  int value = VUNDlgSensitive;
  if (lock) lock->GetAssociatedDialogSensitivity(value);
  return value;
}

void VUNSetDependentSensitivity(VUNDialog* dependent, bool on, const VUNDlgLock* lock) {
  if (!dependent) return;
  // The lock is asked only when `on` is true. With `on` true and a lock giving 16, the dependent
  // still becomes insensitive.
  const bool allowed = on && VUNLockSensitivity(lock) == VUNDlgSensitive;
  dependent->SetSensitivity(allowed ? VUNDlgSensitive : VUNDlgInsensitive);
}

void VUNSetChecked(VUNDlgCheckButton* button, bool on, VUNNotify notify) {
  if (button) button->SetState(on ? VUNDlgChecked : VUNDlgUnchecked, static_cast<int>(notify));
}
void VUNSetChecked(VUNDlgRadioButton* button, bool on, VUNNotify notify) {
  if (button) button->SetState(on ? VUNDlgChecked : VUNDlgUnchecked, static_cast<int>(notify));
}
void VUNSetValue(VUNDlgSlider* slider, float value, VUNNotify notify) {
  if (slider) slider->SetCurrentValue(value, static_cast<int>(notify));
}
void VUNSetValue(VUNDlgSpinner* spinner, float value, VUNNotify notify) {
  if (spinner) spinner->SetCurrentValue(value, static_cast<int>(notify));
}
void VUNSetValue(VUNDlgEditor* editor, float value, VUNNotify notify) {
  if (editor) editor->SetFloatValue(value, static_cast<int>(notify));
}
// A missing button reads as unchecked, so a caller that must tell the two apart has to test the
// pointer itself.
bool VUNIsChecked(const VUNDlgCheckButton* button) {
  return button && button->GetState() == VUNDlgChecked;
}
bool VUNIsChecked(const VUNDlgRadioButton* button) {
  return button && button->GetState() == VUNDlgChecked;
}

namespace VUNListenDetail {
// The client data is null here and in the overloads below, so a callback shared by several widgets
// has to tell them apart by its publisher or notification.
void Listen(VUNCommand* frame, VUNDlgCheckButton* widget, VUNCommandMethod callback) {
  if (frame && widget)
    frame->AddAnalyseNotificationCB(widget, widget->GetChkBModifyNotification(), callback, nullptr);
}
void Listen(VUNCommand* frame, VUNDlgRadioButton* widget, VUNCommandMethod callback) {
  if (frame && widget)
    frame->AddAnalyseNotificationCB(widget, widget->GetRadBModifyNotification(), callback, nullptr);
}
void Listen(VUNCommand* frame, VUNDlgSpinner* widget, VUNCommandMethod callback) {
  if (!frame || !widget) return;
  frame->AddAnalyseNotificationCB(widget, widget->GetSpinnerModifyNotification(), callback, nullptr);
  frame->AddAnalyseNotificationCB(widget, widget->GetSpinnerBtnUpNotification(), callback, nullptr);
  frame->AddAnalyseNotificationCB(widget, widget->GetSpinnerBtnDownNotification(), callback, nullptr);
}
// An alternative to Listen for a spinner, not an addition: using both would register the modify
// notification twice.
void ListenModifyOnly(VUNCommand* frame, VUNDlgSpinner* widget, VUNCommandMethod callback) {
  if (frame && widget)
    frame->AddAnalyseNotificationCB(widget, widget->GetSpinnerModifyNotification(), callback, nullptr);
}
void Listen(VUNCommand* frame, VUNDlgSlider* widget, VUNCommandMethod callback) {
  if (!frame || !widget) return;
  frame->AddAnalyseNotificationCB(widget, widget->GetSliderDragNotification(), callback, nullptr);
  // The same callback serves both notifications, so it also runs during a drag and should stay
  // cheap.
  frame->AddAnalyseNotificationCB(widget, widget->GetSliderModifyNotification(), callback, nullptr);
}
void Listen(VUNCommand* frame, VUNDlgCombo* widget, VUNCommandMethod callback) {
  if (frame && widget)
    frame->AddAnalyseNotificationCB(widget, widget->GetComboSelectNotification(), callback, nullptr);
}
void Listen(VUNCommand* frame, VUNDlgEditor* widget, VUNCommandMethod callback) {
  if (frame && widget)
    frame->AddAnalyseNotificationCB(widget, widget->GetEditModifyNotification(), callback, nullptr);
}
}  // namespace VUNListenDetail

namespace {
// Closes change warnings: one subscriber serves every warning the frames show.
class VUNWarningCloser : public VUNCommand {
 public:
  void OnOK(VUNCommand* publisher, VUNNotification*, VUNCommandClientData) {
    auto* notify = dynamic_cast<VUNDlgNotify*>(publisher);
    if (!notify) return;
    // The closer lives until the program ends, so the registration of each closed dialog is
    // removed here instead of piling up.
    RemoveAnalyseNotificationCB(notify, notify->GetNfyOKNotification());
    // Delayed because this runs inside the dialog's own notification; deleting it at once would
    // destroy the publisher while it is still sending.
    notify->RequestDelayedDestruction();
  }
  static VUNWarningCloser& Instance() {
    // Created at the first warning. It has no fields of its own and finds the dialog from the
    // publisher, so several warnings can be open together.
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
  // Registered before the dialog is shown, so that OK has a subscriber from the start.
  closer.AddAnalyseNotificationCB(notify, notify->GetNfyOKNotification(),
                                  static_cast<VUNCommandMethod>(&VUNWarningCloser::OnOK), nullptr);
  notify->SetVisibility(VUNDlgShown);
}

void VUNShowBlockedWarning(VUNDialog* parent, const char* key, const VUNUnicodeString& text,
                           const VUNUnicodeString& title) {
  if (!parent) return;
  auto* notify = new VUNDlgNotify(parent, key, 0x8100200);
  // Texts first, so that the box is never seen empty.
  notify->SetText(text);
  notify->SetTitle(title);
  VUNWarningCloser& closer = VUNWarningCloser::Instance();
  closer.AddAnalyseNotificationCB(notify, notify->GetNfyOKNotification(),
                                  static_cast<VUNCommandMethod>(&VUNWarningCloser::OnOK), nullptr);
  notify->SetVisibility(VUNDlgShown);
  // Comes last, since OK can arrive while this call waits and its registration must already be in
  // place. The dialog may be due for destruction afterwards, so nothing uses it after this.
  notify->DisplayBlocked(text, title);
}

VUNUnicodeString VUNFrameMessage(const char* catalogue, const char* key) {
  return VUNMsgCatalog::BuildMessage(catalogue, key, nullptr, 0, "");
}
