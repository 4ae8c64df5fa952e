// The application frame's colour combo: a toolkit combo whose lines are a fixed palette of
// colours (each line's text is the colour as "R,G,B") and whose value is one colour, a palette
// colour or any other. The combo is its own inner combo (GetCombo), so a frame registers on
// (this combo, its select notification) whichever of the two it names.
//
// A colour outside the palette leaves no line selected. A user picks a palette line
// (UserSelect) or, through the presentation's colour chooser, any colour (UserSelectColor);
// both raise the select notification. SetSelectedColor is silent. The text print shows
// " color=R,G,B".
//
// Input as text (PlayInput): "R,G,B", each an integer from 0 to 255, picked in the colour
// chooser.
#pragma once

#include <array>
#include <string>

#include "VUNDlgCombo.h"

class VUNComboColor : public VUNDlgCombo {
  VUN_DECLARE_CLASS
 public:
  static constexpr int kPaletteSize = 16;

  // Shows the colour (r, g, b); the three options are kept as given.
  VUNComboColor(VUNDialog* parent, const VUNString& key, unsigned long long style, unsigned int r,
                unsigned int g, unsigned int b, int firstOption, int secondOption, int lastOption);
  ~VUNComboColor() override;
  // The input this widget takes, in a few words (the grammar above).
  std::string InputForm() const override;

  VUNDlgCombo* GetCombo() { return this; }

  // The colour shown: the selected palette line's, else the one last set. Null outputs are
  // skipped.
  void GetSelectedColor(unsigned int* r, unsigned int* g, unsigned int* b) const;
  // Shows the colour, components above 255 taken as 255, and selects its palette line (none
  // when it has none); no notification.
  void SetSelectedColor(unsigned int r, unsigned int g, unsigned int b);

  // The colour of palette line `index`; false outside 0..kPaletteSize-1.
  static bool GetPaletteColor(int index, unsigned int& r, unsigned int& g, unsigned int& b);

  // A user's choice of any colour (the presentation's colour chooser): shows it and raises the
  // select notification. Refused (false) when the combo takes no input or a component is
  // above 255.
  bool UserSelectColor(unsigned int r, unsigned int g, unsigned int b);

  int GetFirstOption() const { return options_[0]; }
  int GetSecondOption() const { return options_[1]; }
  int GetLastOption() const { return options_[2]; }

  void DescribeState(std::string& out) const override;

 protected:
  VUNInputResult ReadInput(std::string_view text, const VUNDialog* scope, InputAction& play) override;

 private:
  std::array<unsigned int, 3> color_{};
  std::array<int, 3> options_;
};
