// The application frame's line-weight combo: picks a line thickness index, 1 to 8, each line
// drawn with its thickness by the presentation. See VUNComboIndex.
#pragma once

#include "VUNComboIndex.h"

class VUNComboWeight : public VUNComboIndex {
  VUN_DECLARE_CLASS
 public:
  static constexpr int kLastThickness = 8;

  // The two options are kept as given.
  VUNComboWeight(VUNDialog* parent, const VUNString& key, unsigned long long style, int firstOption,
                 int secondOption);
  ~VUNComboWeight() override;
};
