// A titled options box: a frame holding one inner frame, keyed "OptionsFrame", which holds
// the widgets of the box.
#pragma once

#include "VUNDlgFrame.h"

class VUNDlgToolsOptionsFrame : public VUNDlgFrame {
  VUN_DECLARE_CLASS
 public:
  // An empty title takes "<key>.Title" from the catalogues. A title "I_<name>" names the
  // box's icon ("I_Empty": none) and its text comes from the catalogues as well.
  VUNDlgToolsOptionsFrame(VUNDialog* parent, VUNString key, VUNUnicodeString title = "",
                          unsigned long long style = 1);
  ~VUNDlgToolsOptionsFrame() override;

  VUNDlgFrame* GetOptionsFrame() const { return options_; }

 private:
  VUNDlgFrame* options_ = nullptr;  // a child, deleted with this box
};
