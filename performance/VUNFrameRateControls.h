// What the two frame-rate frames (VUNFPSFrame, VUNSpaceFPSFrame) have in common: a check
// button that switches a minimum frame rate on, and a slider for the rate, 1 to 30 frames
// per second, live only while the box is checked, each with its lock. The frames differ
// only in their keys and attributes, given as a VUNFrameRateAttributes row; each frame
// keeps one VUNFrameRateControls and forwards its construction, callbacks and setters to it.
// Both are written for any settings controller (its traits, VUNSettingFrameKit.h).
#pragma once

#include "VUNCommand.h"
#include "VUNSettingFrameKit.h"

class VUNDlgCheckButton;
class VUNDlgFrame;
class VUNDlgLock;
class VUNDlgSlider;

template <class Traits = VUNVisualizationSettingTraits>
struct VUNFrameRateAttributes {
  using Automation = typename Traits::Automation;
  const char* optionsBox;
  const char* checkButton;
  const char* slider;
  const char* modeLock;
  const char* rateLock;
  typename VUNBasicSettingFrameSetup<Traits>::InfoGetter modeInfo;
  typename VUNBasicSettingFrameSetup<Traits>::InfoGetter rateInfo;
  int (*kernelMode)();
  int (*kernelRate)();
  HRESULT (Automation::*putMode)(unsigned char);
  HRESULT (Automation::*putRate)(int);
};

template <class Traits = VUNVisualizationSettingTraits>
class VUNFrameRateControls {
 public:
  using Automation = typename Traits::Automation;
  static constexpr int kMinimumRate = 1;
  static constexpr int kMaximumRate = 30;

  // Builds the options box and widgets of `frame` with the values the kernel holds now, and
  // registers the frame's callbacks: `onMode` on the check button, `onRate` on the slider.
  template <class Frame>
  void Build(Frame* frame, const VUNBasicSettingFrameSetup<Traits>& setup,
             const VUNFrameRateAttributes<Traits>& attributes, VUNFrameCallback<Frame> onMode,
             VUNFrameCallback<Frame> onRate) {
    BuildWidgets(frame, setup, attributes);
    VUNListen(frame, checkButton, onMode);
    VUNListen(frame, slider, onRate);
  }

  // The user switched the mode or moved the rate slider: store and write the value.
  void OnMode(Automation* controller);
  void OnRate(Automation* controller) const;

  // Silent setters: nothing is written. The slider follows the mode; the rate is clamped
  // to 1..30 and the clamped value is not written back.
  void SetMode(int on);
  void SetRate(int rate);

  // In the frames' member order. The rate itself lives in the slider.
  VUNDlgSlider* slider = nullptr;
  VUNDlgLock* modeLock = nullptr;
  VUNDlgLock* rateLock = nullptr;
  VUNDlgCheckButton* checkButton = nullptr;
  int mode = 0;

 private:
  void BuildWidgets(VUNDlgFrame* frame, const VUNBasicSettingFrameSetup<Traits>& setup,
                    const VUNFrameRateAttributes<Traits>& attributes);

  const VUNFrameRateAttributes<Traits>* attributes_ = nullptr;
};

extern template class VUNFrameRateControls<VUNVisualizationSettingTraits>;
