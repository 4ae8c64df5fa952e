// A slider over a range divided into steps. The value is kept inside the range and on the
// step grid (minimum + k * (maximum - minimum) / steps); with 0 steps any value in the range
// is kept. A new range moves the value into it silently. Default: 0 to 100, 100 steps.
//
// Input as text (PlayInput): a number from the minimum to the maximum, the slider dragged there
// and released.
#pragma once

#include <string>

#include "VUNDialog.h"

class VUNDlgSlider : public VUNDialog {
  VUN_DECLARE_CLASS
 public:
  VUNDlgSlider(VUNDialog* parent, VUNString key, unsigned long long style = 0);
  ~VUNDlgSlider() override;
  // The input this widget takes, in a few words (the grammar above).
  std::string InputForm() const override;

  void SetRange(float minimum, float maximum, int steps);
  float GetMinimum() const { return minimum_; }
  float GetMaximum() const { return maximum_; }
  int GetSteps() const { return steps_; }
  // Decimals shown with the value.
  void SetDecimalPoint(int decimals);
  int GetDecimalPoint() const { return decimals_; }

  // With notify 1 the modify notification is raised, changed or not; 0 is silent.
  void SetCurrentValue(float value, int notify = 1);
  float GetCurrentValue() const { return value_; }

  static VUNNotification* GetSliderDragNotification();
  static VUNNotification* GetSliderModifyNotification();

  // The user drags the thumb to `value` (drag notification) or releases it there (modify).
  bool UserDrag(float value);
  bool UserRelease(float value);

  void DescribeState(std::string& out) const override;

 protected:
  VUNInputResult ReadInput(std::string_view text, const VUNDialog* scope, InputAction& play) override;

 private:
  // The value inside the range and on the grid.
  float Fit(float value) const;
  void StoreValue(float value);

  float minimum_ = 0.0f;
  float maximum_ = 100.0f;
  int steps_ = 100;
  float requested_ = 0.0f;
  int decimals_ = 0;
  float value_ = 0.0f;
};
