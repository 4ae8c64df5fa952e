// A text label; it shows its title (from the catalogue unless set).
#pragma once

#include "VUNDialog.h"

class VUNDlgLabel : public VUNDialog {
  VUN_DECLARE_CLASS
 public:
  VUNDlgLabel(VUNDialog* parent, VUNString key, unsigned long long style = 0);
  ~VUNDlgLabel() override;
};
