// What the level-of-detail and culling frames (VUNLODFrame, VUNCullFrame) have in common: a
// static and a dynamic quality slider, each under its label and with its lock, written at
// every drag step. The frames differ in their keys, range, decimals, initial values and
// attributes, given as a VUNQualitySliderRows row, and in the type of their values: real
// values for the level of detail, whole ones (truncated toward zero) for culling. Each frame
// keeps one VUNQualitySliders and forwards its construction, callbacks and setters to it.
// Both are written for any settings controller (its traits, VUNSettingFrameKit.h).
#pragma once

#include <type_traits>

#include "VUNSettingFrameKit.h"

class VUNDlgFrame;

template <class Value, class Traits = VUNVisualizationSettingTraits>
struct VUNQualitySliderRows {
  using Automation = typename Traits::Automation;
  using InfoGetter = typename VUNBasicSettingFrameSetup<Traits>::InfoGetter;
  // Reals travel as double through the automation interface, whole values as int.
  using Put = HRESULT (Automation::*)(std::conditional_t<std::is_floating_point_v<Value>, double, int>);
  const char* optionsBox;
  VUNLabelledSliderRow staticRow;
  VUNLabelledSliderRow dynamicRow;
  InfoGetter staticInfo;
  InfoGetter dynamicInfo;
  Put putStatic;
  Put putDynamic;
};

template <class Value, class Traits = VUNVisualizationSettingTraits>
class VUNQualitySliders {
 public:
  using Automation = typename Traits::Automation;
  using Setup = VUNBasicSettingFrameSetup<Traits>;
  using Rows = VUNQualitySliderRows<Value, Traits>;

  // Builds the options box and both columns of `frame` and registers the frame's callbacks.
  template <class Frame>
  void Build(Frame* frame, const Setup& setup, const Rows& rows, VUNFrameCallback<Frame> onStatic,
             VUNFrameCallback<Frame> onDynamic) {
    BuildWidgets(frame, setup, rows);
    VUNListen(frame, staticSlider.slider, onStatic);
    VUNListen(frame, dynamicSlider.slider, onDynamic);
  }

  // The user moved a slider: store its value and write it.
  void OnStatic(Automation* controller);
  void OnDynamic(Automation* controller);

  // Silent setters: store the value and show it; nothing is written, nothing is clamped.
  void SetStatic(Value value);
  void SetDynamic(Value value);

  VUNLabelledSlider staticSlider;
  VUNLabelledSlider dynamicSlider;
  Value staticValue{};
  Value dynamicValue{};

 private:
  void BuildWidgets(VUNDlgFrame* frame, const Setup& setup, const Rows& rows);

  const Rows* rows_ = nullptr;
};

extern template class VUNQualitySliders<float>;
extern template class VUNQualitySliders<int>;
