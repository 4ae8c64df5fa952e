// A push button; a press raises its activate notification.
//
// Input as text (PlayInput): "click", a press.
#pragma once

#include <string>

#include "VUNDialog.h"

class VUNDlgPushButton : public VUNDialog {
  VUN_DECLARE_CLASS
 public:
  VUNDlgPushButton(VUNDialog* parent, VUNString key, unsigned long long style = 0);
  ~VUNDlgPushButton() override;
  // The input this widget takes, in a few words (the grammar above).
  std::string InputForm() const override;

  static VUNNotification* GetPushBActivateNotification();

  bool UserPush();

 protected:
  VUNInputResult ReadInput(std::string_view text, const VUNDialog* scope, InputAction& play) override;
};
