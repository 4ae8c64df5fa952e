// What the two frame-rate frames (VUNFPSFrame, VUNSpaceFPSFrame) have in common: a check
// button that switches a minimum frame rate on, and a slider for the rate, 1 to 30 frames
// per second, live only while the box is checked, each with its lock. The frames differ
// only in their keys and attributes, given as a VUNFrameRateAttributes row; each frame
// keeps one VUNFrameRateControls and forwards its construction, callbacks and setters to it.
#pragma once

#include "VUNCommand.h"
#include "VUNSettingFrameKit.h"

class VUNDlgCheckButton;
class VUNDlgFrame;
class VUNDlgLock;
class VUNDlgSlider;

struct VUNFrameRateAttributes {
  const char* optionsBox;
  const char* checkButton;
  const char* slider;
  const char* modeLock;
  const char* rateLock;
  VUNSettingInfoGetter modeInfo;
  VUNSettingInfoGetter rateInfo;
  int (*kernelMode)();
  int (*kernelRate)();
  HRESULT (VUNIAVisualizationSettingAtt::*putMode)(unsigned char);
  HRESULT (VUNIAVisualizationSettingAtt::*putRate)(int);
};

class VUNFrameRateControls {
 public:
  static constexpr int kMinimumRate = 1;
  static constexpr int kMaximumRate = 30;

  // Builds the options box and widgets of `frame` with the values the kernel holds now, and
  // registers the frame's callbacks: `onMode` on the check button, `onRate` on the slider.
  void Build(VUNDlgFrame* frame, const VUNSettingFrameSetup& setup, const VUNFrameRateAttributes& attributes,
             VUNCommandMethod onMode, VUNCommandMethod onRate);
  // Forgets the widgets (the dialog owns them).
  void Clear();

  // The user switched the mode or moved the rate slider: store and write the value.
  void OnMode(VUNIAVisualizationSettingAtt* controller);
  void OnRate(VUNIAVisualizationSettingAtt* controller);

  // Silent setters: nothing is written. The slider follows the mode; the rate is clamped
  // to 1..30 and the clamped value is not written back.
  void SetMode(int on);
  void SetRate(int rate);

  // In the frames' member order.
  VUNDlgSlider* slider = nullptr;
  VUNDlgLock* modeLock = nullptr;
  VUNDlgLock* rateLock = nullptr;
  VUNDlgCheckButton* checkButton = nullptr;
  int mode = 0;
  int rate = kMinimumRate;

 private:
  const VUNFrameRateAttributes* attributes_ = nullptr;
};
