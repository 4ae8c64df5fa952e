/*
 * Builds and drives a check button and a rate slider for the frame that owns them. The widgets
 * start from the kernel's values; after that the callbacks carry changes to the controller, and
 * the setters change the widgets without writing. The slider's sensitivity follows the mode on
 * both paths.
 */
#include "VUNFrameRateControls.h"

#include <algorithm>

#include "VUNDlgCheckButton.h"
#include "VUNDlgFrame.h"
#include "VUNDlgLock.h"
#include "VUNDlgSlider.h"

template <class Traits>
void VUNFrameRateControls<Traits>::BuildWidgets(VUNDlgFrame* frame,
                                                const VUNBasicSettingFrameSetup<Traits>& setup,
                                                const VUNFrameRateAttributes<Traits>& attributes) {
  // Only the address is kept, for the put methods the callbacks need later.
  attributes_ = &attributes;
  VUNDlgFrame* inner = VUNMakeOptionsBox(frame, attributes.optionsBox);
  if (!inner) return;

  checkButton = new VUNDlgCheckButton(inner, attributes.checkButton, 0);
  slider = new VUNDlgSlider(inner, attributes.slider, 0);
  // The 29 steps over 1 to 30 move the slider by exactly 1.
  slider->SetRange(static_cast<float>(kMinimumRate), static_cast<float>(kMaximumRate),
                   kMaximumRate - kMinimumRate);
  // The frame shows the kernel's values before the page loads any.
  SetRate(attributes.kernelRate());
  // Needs both widgets, since it also sets the slider's sensitivity.
  SetMode(attributes.kernelMode());

  modeLock = setup.MakeLock(inner, attributes.modeLock, {attributes.modeInfo});
  VUNAssociate(modeLock, {checkButton});
  rateLock = setup.MakeLock(inner, attributes.rateLock, {attributes.rateInfo});
  VUNAssociate(rateLock, {slider});

  VUNPlace(modeLock, 0, 0, 94);
  VUNPlace(checkButton, 0, 1, 22);
  VUNPlace(rateLock, 0, 2, 94);
  VUNPlace(slider, 0, 3, 30);
}

// The rate lock is not asked here: while the rate is locked it keeps the slider
// insensitive whatever the frame sets.
template <class Traits>
void VUNFrameRateControls<Traits>::OnMode(Automation* controller) {
  // The button is null when BuildWidgets got no options box.
  if (!checkButton) return;
  mode = VUNIsChecked(checkButton) ? 1 : 0;
  if (slider) slider->SetSensitivity(mode ? VUNDlgSensitive : VUNDlgInsensitive);
  if (controller && attributes_) (controller->*attributes_->putMode)(mode != 0);
}

// The rate has no member of its own, so it is read from the slider and cut to an integer.
template <class Traits>
void VUNFrameRateControls<Traits>::OnRate(Automation* controller) const {
  if (!slider) return;
  const int rate = static_cast<int>(slider->GetCurrentValue());  // the slider keeps it within 1..30
  if (controller && attributes_) (controller->*attributes_->putRate)(rate);
}

template <class Traits>
void VUNFrameRateControls<Traits>::SetMode(int on) {
  if (!checkButton) return;
  VUNSetChecked(checkButton, on != 0, VUNNotify::Silent);
  // A silent change does not run OnMode, so the slider is switched here as well.
  if (slider) slider->SetSensitivity(on ? VUNDlgSensitive : VUNDlgInsensitive);
  mode = on != 0 ? 1 : 0;
}

// A value of 45 shows as 30 and a value of 0 shows as 1.
template <class Traits>
void VUNFrameRateControls<Traits>::SetRate(int value) {
  VUNSetValue(slider, static_cast<float>(std::clamp(value, kMinimumRate, kMaximumRate)), VUNNotify::Silent);
}

// The frames of the other controllers add their line here.
template class VUNFrameRateControls<VUNVisualizationSettingTraits>;
