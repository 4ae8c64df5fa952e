// What every setting frame does the same way, whatever settings controller it works through:
// obtain its own controller and, while it builds, the core interface; make the titled options
// box; build locks from the setting infos of one or several attributes, or from a repository
// and a setting name; the dependent widget with its lock-aware check; listening to a widget's
// notifications with the frame's own callbacks; silent or raising sets; the change warning.
// A frame's own file is then its widget table, its callbacks and its setters.
//
// A controller is named by a traits struct: its automation interface, its core interface and
// its component. The set-up is written once for all of them (VUNBasicSettingFrameSetup).
#pragma once

#include <initializer_list>
#include <span>
#include <type_traits>

#include "VUNBaseUnknown.h"
#include "VUNCommand.h"
#include "VUNDialog.h"
#include "VUNIAPMBAdhesionSettingAtt.h"
#include "VUNIAVisualizationSettingAtt.h"
#include "VUNIAVrmlSettingAtt.h"
#include "VUNIVisPMBAdhesionSettingAtt.h"
#include "VUNIVisVrmlSettingAtt.h"
#include "VUNIVizVisualizationSettingAtt.h"
#include "VUNRef.h"

class VUNDlgCheckButton;
class VUNDlgCombo;
class VUNDlgEditor;
class VUNDlgFrame;
class VUNDlgLock;
class VUNDlgRadioButton;
class VUNDlgSlider;
class VUNDlgSpinner;
class VUNDlgToolsOptionsFrame;
class VUNSettingRepository;

// --- Controllers --------------------------------------------------------------------------

struct VUNVisualizationSettingTraits {
  using Automation = VUNIAVisualizationSettingAtt;
  using Core = VUNIVizVisualizationSettingAtt;
  static constexpr const char* kComponent = "VUNVizVisualizationSettingCtrl";
  static const IID& AutomationId() { return IID_VUNIAVisualizationSettingAtt; }
  static const IID& CoreId() { return IID_VUNIVizVisualizationSettingAtt; }
};

struct VUNVrmlSettingTraits {
  using Automation = VUNIAVrmlSettingAtt;
  using Core = VUNIVisVrmlSettingAtt;
  static constexpr const char* kComponent = "VUNVisVrmlSettingCtrl";
  static const IID& AutomationId() { return IID_VUNIAVrmlSettingAtt; }
  static const IID& CoreId() { return IID_VUNIVisVrmlSettingAtt; }
};

struct VUNPMBAdhesionSettingTraits {
  using Automation = VUNIAPMBAdhesionSettingAtt;
  using Core = VUNIVisPMBAdhesionSettingAtt;
  static constexpr const char* kComponent = "VUNVisPMBAdhesionSettingCtrl";
  static const IID& AutomationId() { return IID_VUNIAPMBAdhesionSettingAtt; }
  static const IID& CoreId() { return IID_VUNIVisPMBAdhesionSettingAtt; }
};

// Held by a frame's constructor while it builds. It instantiates the controller component
// into the frame's `controller` (kept by the frame for its callbacks, released with it) and
// holds the core interface until it goes out of scope. When either cannot be obtained it
// tests false and the frame stays empty.
template <class Traits>
class VUNBasicSettingFrameSetup {
 public:
  using Automation = typename Traits::Automation;
  using CoreInterface = typename Traits::Core;
  // Reads the administration info of one attribute through the core interface.
  using InfoGetter = HRESULT (CoreInterface::*)(VUNSettingInfo&);

  explicit VUNBasicSettingFrameSetup(VUNRef<Automation>& controller);
  VUNBasicSettingFrameSetup(const VUNBasicSettingFrameSetup&) = delete;
  VUNBasicSettingFrameSetup& operator=(const VUNBasicSettingFrameSetup&) = delete;

  explicit operator bool() const { return static_cast<bool>(core_); }
  CoreInterface* Core() const { return core_.get(); }
  // Another reference to the core interface, for a frame that keeps it beyond its constructor.
  VUNRef<CoreInterface> CoreRef() const { return core_; }

  // A lock built from the infos of the listed attributes, in order (one info gives the
  // single-info form, several the array form). Null without a parent or core interface.
  VUNDlgLock* MakeLock(VUNDialog* parent, const char* key, std::span<const InfoGetter> infos,
                       unsigned long long style = 0) const;
  VUNDlgLock* MakeLock(VUNDialog* parent, const char* key, std::initializer_list<InfoGetter> infos,
                       unsigned long long style = 0) const {
    return MakeLock(parent, key, std::span<const InfoGetter>(infos.begin(), infos.size()), style);
  }

 private:
  VUNRef<CoreInterface> core_;
};

extern template class VUNBasicSettingFrameSetup<VUNVisualizationSettingTraits>;
extern template class VUNBasicSettingFrameSetup<VUNVrmlSettingTraits>;
extern template class VUNBasicSettingFrameSetup<VUNPMBAdhesionSettingTraits>;

// The Performance, Visualization and Navigation frames work through the visualization controller.
using VUNSettingFrameSetup = VUNBasicSettingFrameSetup<VUNVisualizationSettingTraits>;
using VUNSettingInfoGetter = VUNSettingFrameSetup::InfoGetter;

// A lock over one setting of a repository, read from it each time (the Linetype, Thickness
// and VR pages). Null without a parent or repository.
VUNDlgLock* VUNMakeRepositoryLock(VUNDialog* parent, const char* key, VUNSettingRepository* repository,
                                  const char* settingName, unsigned long long style = 0);

// Reads again, from the store, the infos of every lock under `page` that was built from
// setting infos (a lock built from a repository reads it each time anyway), so that a page
// loaded again after a reset, a rollback or an import tells where each value now comes from.
void VUNRefreshInfoLocks(VUNDialog* page);

// --- Layout -------------------------------------------------------------------------------

// The options box "<Group>Frame" of a setting frame, not yet placed.
VUNDlgToolsOptionsFrame* VUNCreateOptionsBox(VUNDlgFrame* frame, const char* key, const char* title = "",
                                             unsigned long long style = 1);
// Places the options box at row 0, column 0 (justification 30) and makes column 0 of the
// frame resizable.
void VUNPlaceOptionsBox(VUNDlgFrame* frame, VUNDlgToolsOptionsFrame* box);
// Both of the above; returns the box's inner frame, the parent of the frame's widgets.
VUNDlgFrame* VUNMakeOptionsBox(VUNDlgFrame* frame, const char* key, const char* title = "",
                               unsigned long long style = 1);

// One grid cell (or a span) with a justification; does nothing for a missing widget.
void VUNPlace(VUNDialog* widget, int row, int column, int justification = 30, int rowSpan = 1,
              int columnSpan = 1);
// Associates each widget with the lock; missing ones are skipped.
void VUNAssociate(VUNDlgLock* lock, std::initializer_list<VUNDialog*> widgets);

// A slider under its label, both following a lock: lock at (0, column), label at
// (0, column + 1) with justification 126, slider at (1, column + 1). The slider gets the
// range, then the decimals, then the initial value (silently).
struct VUNLabelledSliderRow {
  const char* labelKey;
  const char* sliderKey;
  const char* lockKey;
  float minimum;
  float maximum;
  int steps;
  int decimals;
  float initial;
  int column;
};
// The widgets a frame keeps of a row (the label is held by no member).
struct VUNLabelledSlider {
  VUNDlgSlider* slider = nullptr;
  VUNDlgLock* lock = nullptr;
};
// The slider of the row with its lock built from `info`; nothing without an inner frame.
template <class Traits>
VUNLabelledSlider VUNMakeLabelledSlider(VUNDlgFrame* inner, const VUNBasicSettingFrameSetup<Traits>& setup,
                                        const VUNLabelledSliderRow& row,
                                        typename VUNBasicSettingFrameSetup<Traits>::InfoGetter info);

// The On/Off radio pair of a boolean setting: the lock at (0, 0) with justification 94, then
// the radio buttons "On" at (0, 1) and "Off" at (0, 2), both associated with the lock. "On" is
// checked when `value` is 1, "Off" when it is 0 (silently); other values check neither. The
// frame listens to "On" alone: the toolkit notifies it both when it gains and when it loses
// the selection.
struct VUNOnOffRadios {
  VUNDlgLock* lock = nullptr;
  VUNDlgRadioButton* on = nullptr;
  VUNDlgRadioButton* off = nullptr;
};
// Nothing without an inner frame.
template <class Traits>
VUNOnOffRadios VUNMakeOnOffRadios(VUNDlgFrame* inner, const VUNBasicSettingFrameSetup<Traits>& setup,
                                  const char* lockKey,
                                  typename VUNBasicSettingFrameSetup<Traits>::InfoGetter info, int value);

// --- Sensitivity and values ---------------------------------------------------------------

// The sensitivity a lock imposes: 8 when it allows sensitive widgets (or is missing), else 16.
int VUNLockSensitivity(const VUNDlgLock* lock);
// The dependent-widget rule: sensitive when `on` and the lock allows it, else insensitive.
void VUNSetDependentSensitivity(VUNDialog* dependent, bool on, const VUNDlgLock* lock);

// Check and radio states as booleans, and values, with the notify argument named. Missing
// widgets are skipped.
void VUNSetChecked(VUNDlgCheckButton* button, bool on, VUNNotify notify);
void VUNSetChecked(VUNDlgRadioButton* button, bool on, VUNNotify notify);
void VUNSetValue(VUNDlgSlider* slider, float value, VUNNotify notify);
void VUNSetValue(VUNDlgSpinner* spinner, float value, VUNNotify notify);
void VUNSetValue(VUNDlgEditor* editor, float value, VUNNotify notify);
bool VUNIsChecked(const VUNDlgCheckButton* button);
bool VUNIsChecked(const VUNDlgRadioButton* button);

// --- Callbacks ----------------------------------------------------------------------------

// A notification callback of a frame class.
template <class Frame>
using VUNFrameCallback = void (Frame::*)(VUNCommand* publisher, VUNNotification* notification,
                                         VUNCommandClientData data);

// The registrations behind VUNListen, once the callback's class has been checked.
namespace VUNListenDetail {
void Listen(VUNCommand* frame, VUNDlgCheckButton* widget, VUNCommandMethod callback);
void Listen(VUNCommand* frame, VUNDlgRadioButton* widget, VUNCommandMethod callback);
void Listen(VUNCommand* frame, VUNDlgSpinner* widget, VUNCommandMethod callback);
void Listen(VUNCommand* frame, VUNDlgSlider* widget, VUNCommandMethod callback);
void Listen(VUNCommand* frame, VUNDlgCombo* widget, VUNCommandMethod callback);
void Listen(VUNCommand* frame, VUNDlgEditor* widget, VUNCommandMethod callback);
void ListenModifyOnly(VUNCommand* frame, VUNDlgSpinner* widget, VUNCommandMethod callback);
}  // namespace VUNListenDetail

// Registers `callback` of `frame` on the notifications a setting frame listens to for each
// kind of widget: a check or radio button's modify, a spinner's modify, up and down, a
// slider's drag and modify, a combo's select, an editor's modify (for a numeric editor, once at
// the end of the input of a number). Missing widgets are skipped.
// The callback's class is deduced from the callback alone and the frame must be of that class
// (or derived from it), so a callback of another frame class does not compile.
template <class Frame, class Widget>
void VUNListen(std::type_identity_t<Frame>* frame, Widget* widget, VUNFrameCallback<Frame> callback) {
  static_assert(std::is_base_of_v<VUNCommand, Frame>, "callbacks belong to commands");
  VUNListenDetail::Listen(frame, widget, static_cast<VUNCommandMethod>(callback));
}
// A spinner's modify notification alone, without its up and down buttons.
template <class Frame>
void VUNListenModifyOnly(std::type_identity_t<Frame>* frame, VUNDlgSpinner* widget,
                         VUNFrameCallback<Frame> callback) {
  static_assert(std::is_base_of_v<VUNCommand, Frame>, "callbacks belong to commands");
  VUNListenDetail::ListenModifyOnly(frame, widget, static_cast<VUNCommandMethod>(callback));
}

// --- Warnings -----------------------------------------------------------------------------

// The change warning: a new transient notify dialog under `parent` with the text, shown at
// once; its OK removes its own registration and has the dialog destroyed later.
void VUNShowChangeWarning(VUNDialog* parent, const char* key, const VUNUnicodeString& text);
// The same warning with a title, shown and then displayed blocked (modally, where the toolkit
// waits for the user). Its OK has it destroyed later as well.
void VUNShowBlockedWarning(VUNDialog* parent, const char* key, const VUNUnicodeString& text,
                           const VUNUnicodeString& title);

// The catalogue text of a frame's key, built without parameters ("" when missing).
VUNUnicodeString VUNFrameMessage(const char* catalogue, const char* key);
