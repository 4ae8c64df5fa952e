// A text field. SetText is silent; typing raises the modify notification. Style bit
// 0x4000000 makes it read-only for the user.
//
// Style bit 0x400000 makes it a numeric entry field, which holds an integer or a real number
// as its text. The user's keystrokes change that text one character at a time without a
// notification ("-" or "12." is not a value yet); the end of the input (Enter, or the focus
// leaving the field) then checks the whole text: a number raises the modify notification once;
// anything else is refused and the field shows its previous text again. The field has no
// range of its own: whoever listens decides what to do with the number.
//
// Style bit 0x200000 makes it an integer entry field: the same, but the end of the input takes
// only a whole number within the range of an int ("-12", "+7", "  40 "); "12.5", "1e3", "abc"
// or an empty text are refused and the previous text comes back.
//
// Input as text (PlayInput): the text, typed as a user types it and ended. A numeric field
// refuses a text that is not a number (a whole number for an integer field) before typing.
#pragma once

#include <string>
#include <string_view>

#include "VUNDialog.h"

inline constexpr unsigned long long VUNDlgEdtReadOnly = 0x4000000;
inline constexpr unsigned long long VUNDlgEdtNumeric = 0x400000;
inline constexpr unsigned long long VUNDlgEdtInteger = 0x200000;

class VUNDlgEditor : public VUNDialog {
  VUN_DECLARE_CLASS
 public:
  VUNDlgEditor(VUNDialog* parent, VUNString key, unsigned long long style = 0);
  ~VUNDlgEditor() override;
  // The input this widget takes, in a few words (the grammar above).
  std::string InputForm() const override;

  void SetText(const VUNUnicodeString& text);
  // Same as SetText for this one-line field.
  void SetLine(const VUNUnicodeString& text);
  const VUNUnicodeString& GetText() const { return text_; }

  // Numeric forms. The setters write the text (the shortest text that reads back as the same
  // float, "%d"); with notify 1 they raise the modify notification, with 0 they are silent.
  // The getters read the text's leading number (0 when there is none); the integer is that
  // number truncated toward zero and kept within the range of an int.
  void SetFloatValue(float value, int notify = 1);
  float GetFloatValue() const;
  void SetIntegerValue(int value, int notify = 1);
  int GetIntegerValue() const;

  void SetVisibleTextWidth(int width);
  int GetVisibleTextWidth() const { return textWidth_; }
  void SetMaxCharacterWidth(int width);
  int GetMaxCharacterWidth() const { return maxCharacters_; }

  static VUNNotification* GetEditModifyNotification();

  // Numeric and integer fields both hold a number.
  bool IsNumeric() const { return (GetStyle() & (VUNDlgEdtNumeric | VUNDlgEdtInteger)) != 0; }
  bool IsInteger() const { return (GetStyle() & VUNDlgEdtInteger) != 0; }
  // Whether the end of input takes `text`: any text in a text field, a number in a numeric one,
  // a whole number within the range of an int in an integer one.
  bool AcceptsText(const VUNUnicodeString& text) const;
  // A number as a user types it: the whole text, blanks around it allowed, an optional sign
  // ('+', '-' or the minus sign U+2212), decimals and an exponent ("-12.5", "1e6", ".5").
  // Infinities, NaN and values beyond a double are not numbers.
  static bool ParseNumber(std::string_view text, double& value);
  // A whole number as a user types it: blanks around it allowed, an optional sign ('+', '-' or
  // U+2212), digits only, within the range of an int.
  static bool ParseInteger(std::string_view text, int& value);

  // The user types `text`, replacing the field's content. A text field takes it at once and
  // raises the modify notification. A numeric field plays it keystroke by keystroke, then
  // ends the input: false, with the previous text back, when `text` is not a number. Refused
  // (false, nothing changed) for an insensitive, hidden or read-only field.
  bool UserType(const VUNUnicodeString& text);

  // " text=..." (" numeric text=..." for a numeric field, " integer text=..." for an integer one).
  void DescribeState(std::string& out) const override;

 protected:
  VUNInputResult ReadInput(std::string_view text, const VUNDialog* scope, InputAction& play) override;

 private:
  void StoreText(const VUNUnicodeString& text);
  VUNUnicodeString text_;
  int textWidth_ = 0;
  int maxCharacters_ = 0;
};
