// What every setting frame does the same way: obtain its own settings controller and, while
// it builds, the core interface; make the titled options box; build locks from the setting
// infos of one or several attributes; the On/Off radio pair; the dependent widget with its
// lock-aware check; listening to a widget's notifications; the change warning.
// A frame's own file is then its widget table, its callbacks and its setters.
#pragma once

#include <initializer_list>

#include "VUNBaseUnknown.h"
#include "VUNDialog.h"
#include "VUNIAVisualizationSettingAtt.h"
#include "VUNIVizVisualizationSettingAtt.h"

class VUNDlgCheckButton;
class VUNDlgCombo;
class VUNDlgFrame;
class VUNDlgLock;
class VUNDlgRadioButton;
class VUNDlgSlider;
class VUNDlgSpinner;
class VUNDlgToolsOptionsFrame;

// Reads the administration info of one attribute through the core interface.
using VUNSettingInfoGetter = HRESULT (VUNIVizVisualizationSettingAtt::*)(VUNSettingInfo&);

// Held by a frame's constructor while it builds. On success `controller` holds the frame's
// own reference (released by the frame's destructor with VUNReleaseController) and Core()
// the core interface, released when the setup goes out of scope. On failure the frame stays
// empty: the controller, if any, is kept for the destructor to release.
class VUNSettingFrameSetup {
 public:
  explicit VUNSettingFrameSetup(VUNIAVisualizationSettingAtt*& controller);
  ~VUNSettingFrameSetup();
  VUNSettingFrameSetup(const VUNSettingFrameSetup&) = delete;
  VUNSettingFrameSetup& operator=(const VUNSettingFrameSetup&) = delete;

  explicit operator bool() const { return static_cast<bool>(core_); }
  VUNIVizVisualizationSettingAtt* Core() const { return core_.get(); }

  // A lock built from the infos of the listed attributes, in order (one info gives the
  // single-info form, several the array form).
  VUNDlgLock* MakeLock(VUNDialog* parent, const char* key, std::initializer_list<VUNSettingInfoGetter> infos,
                       unsigned long long style = 0) const;

 private:
  VUNRef<VUNIVizVisualizationSettingAtt> core_;
};

// Releases the frame's controller reference once and clears it.
void VUNReleaseController(VUNIAVisualizationSettingAtt*& controller);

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
void VUNPlace(VUNDialog* widget, int row, int column, int justification = 30, int rowSpan = 1, int columnSpan = 1);
// Associates each widget with the lock; missing ones are skipped.
void VUNAssociate(VUNDlgLock* lock, std::initializer_list<VUNDialog*> widgets);

// The sensitivity a lock imposes: 8 when it allows sensitive widgets (or is missing), else 16.
int VUNLockSensitivity(const VUNDlgLock* lock);
// The dependent-widget rule: sensitive when `on` and the lock allows it, else insensitive.
void VUNSetDependentSensitivity(VUNDialog* dependent, bool on, const VUNDlgLock* lock);

// Check and radio states as booleans.
void VUNSetChecked(VUNDlgCheckButton* button, bool on, int notify);
void VUNSetChecked(VUNDlgRadioButton* button, bool on, int notify);
bool VUNIsChecked(const VUNDlgCheckButton* button);
bool VUNIsChecked(const VUNDlgRadioButton* button);

// Registers `callback` of `frame` on the notifications a setting frame listens to for each
// kind of widget: a check or radio button's modify, a spinner's modify, up and down, a
// slider's drag and modify, a combo's select. Missing widgets are skipped.
template <class Frame>
VUNCommandMethod VUNMethod(void (Frame::*callback)(VUNCommand*, VUNNotification*, VUNCommandClientData)) {
  return static_cast<VUNCommandMethod>(callback);
}
void VUNListen(VUNCommand* frame, VUNDlgCheckButton* widget, VUNCommandMethod callback);
void VUNListen(VUNCommand* frame, VUNDlgRadioButton* widget, VUNCommandMethod callback);
void VUNListen(VUNCommand* frame, VUNDlgSpinner* widget, VUNCommandMethod callback);
void VUNListen(VUNCommand* frame, VUNDlgSlider* widget, VUNCommandMethod callback);
void VUNListen(VUNCommand* frame, VUNDlgCombo* widget, VUNCommandMethod callback);
// A spinner's modify notification alone, without its up and down buttons.
void VUNListenModifyOnly(VUNCommand* frame, VUNDlgSpinner* widget, VUNCommandMethod callback);

// The On/Off radio pair: lock at row 0, column 0 (94), "On" at column 1 and "Off" at
// column 2 (30), both associated with the lock, checked from `current` (1 "On", 0 "Off",
// notify 0). Only "On" is listened to, on `onCallback`.
struct VUNOnOffPair {
  VUNDlgLock* lock = nullptr;
  VUNDlgRadioButton* on = nullptr;
  VUNDlgRadioButton* off = nullptr;
};
VUNOnOffPair VUNMakeOnOffPair(VUNCommand* frame, VUNDlgFrame* inner, const VUNSettingFrameSetup& setup,
                              const char* lockKey, VUNSettingInfoGetter info, int current,
                              VUNCommandMethod onCallback);

// The change warning: a new transient notify dialog under `parent` with the text, shown at
// once; its OK removes its own registration and has the dialog destroyed later.
void VUNShowChangeWarning(VUNDialog* parent, const char* key, const VUNUnicodeString& text);

// The catalogue text of a frame's key, built without parameters ("" when missing).
VUNUnicodeString VUNFrameMessage(const char* catalogue, const char* key);
