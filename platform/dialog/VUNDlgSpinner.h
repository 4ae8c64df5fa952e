// A spinner: a number field with up and down buttons. The value is kept inside the range
// (typed values between steps are kept as typed); up and down move by one step,
// (maximum - minimum) / steps, and stop at the bounds. The text shows the value with the
// printf format ("%5.2f"; formats other than one floating conversion fall back to "%g").
// Default: 0 to 100, 100 steps.
//
// Input as text (PlayInput): a number from the minimum to the maximum, typed into the field.
#pragma once

#include <string>

#include "VUNDialog.h"

class VUNDlgSpinner : public VUNDialog {
  VUN_DECLARE_CLASS
 public:
  VUNDlgSpinner(VUNDialog* parent, VUNString key, unsigned long long style = 0);
  ~VUNDlgSpinner() override;
  // The input this widget takes, in a few words (the grammar above).
  std::string InputForm() const override;

  // The fourth argument is kept as given.
  void SetRange(float minimum, float maximum, int steps, int flag = 0);
  float GetMinimum() const { return minimum_; }
  float GetMaximum() const { return maximum_; }
  int GetSteps() const { return steps_; }
  int GetRangeFlag() const { return rangeFlag_; }
  float GetStep() const;

  void SetFormat(const char* format);
  const std::string& GetFormat() const { return format_; }
  void SetVisibleTextWidth(int width);
  int GetVisibleTextWidth() const { return textWidth_; }

  // With notify 1 the modify notification is raised, changed or not; 0 is silent.
  void SetCurrentValue(float value, int notify = 1);
  float GetCurrentValue() const { return value_; }
  // The value as the field shows it.
  std::string GetDisplayedText() const;

  static VUNNotification* GetSpinnerModifyNotification();
  static VUNNotification* GetSpinnerBtnUpNotification();
  static VUNNotification* GetSpinnerBtnDownNotification();

  // The user types a value (modify notification) or presses up or down: the value moves one
  // step, then the modify notification and the button's own are raised, in that order, so
  // that every step reaches a frame whichever of them it listens to. A frame listening to
  // both writes the same value twice.
  bool UserType(float value);
  bool UserUp();
  bool UserDown();

  void DescribeState(std::string& out) const override;

 protected:
  VUNInputResult ReadInput(std::string_view text, const VUNDialog* scope, InputAction& play) override;

 private:
  float Clamp(float value) const;
  bool UserStep(int direction, VUNNotification* button);
  void StoreValue(float value);

  float minimum_ = 0.0f;
  float maximum_ = 100.0f;
  int steps_ = 100;
  int rangeFlag_ = 0;
  std::string format_ = "%g";
  int textWidth_ = 0;
  float value_ = 0.0f;
};
