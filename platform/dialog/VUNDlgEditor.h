// A text field. SetText is silent; typing raises the modify notification. Style bit
// 0x4000000 makes it read-only for the user.
#pragma once

#include "VUNDialog.h"

inline constexpr unsigned long long VUNDlgEdtReadOnly = 0x4000000;

class VUNDlgEditor : public VUNDialog {
  VUN_DECLARE_CLASS
 public:
  VUNDlgEditor(VUNDialog* parent, VUNString key, unsigned long long style = 0);
  ~VUNDlgEditor() override;

  void SetText(const VUNUnicodeString& text);
  // Same as SetText for this one-line field.
  void SetLine(const VUNUnicodeString& text);
  const VUNUnicodeString& GetText() const { return text_; }

  // Numeric forms. The setters write the text ("%g", "%d"); with notify 1 they raise the
  // modify notification, with 0 they are silent. The getters read the text's leading number
  // (0 when there is none).
  void SetFloatValue(float value, int notify = 1);
  float GetFloatValue() const;
  void SetIntegerValue(int value, int notify = 1);
  int GetIntegerValue() const;

  void SetVisibleTextWidth(int width);
  int GetVisibleTextWidth() const { return textWidth_; }
  void SetMaxCharacterWidth(int width);
  int GetMaxCharacterWidth() const { return maxCharacters_; }

  static VUNNotification* GetEditModifyNotification();

  // The user types `text` (replacing the field's content); refused for a read-only field.
  bool UserType(const VUNUnicodeString& text);

  void DescribeState(std::string& out) const override;

 private:
  void StoreText(const VUNUnicodeString& text);
  VUNUnicodeString text_;
  int textWidth_ = 0;
  int maxCharacters_ = 0;
};
