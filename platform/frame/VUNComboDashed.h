// The application frame's dash combo: picks a line type of the kernel's table, 1 to 63, each
// line drawn with its pattern by the presentation. See VUNComboIndex.
#pragma once

#include "VUNComboIndex.h"

class VUNComboDashed : public VUNComboIndex {
  VUN_DECLARE_CLASS
 public:
  static constexpr int kLastLineType = 63;

  // The two options are kept as given.
  VUNComboDashed(VUNDialog* parent, const VUNString& key, unsigned long long style, int firstOption,
                 int secondOption);
  ~VUNComboDashed() override;
};
