// Settings documents on vunhost's command line: export writes the user's values (or every
// value in force) as a TOML table per repository; import checks a whole document with the
// store's own reader before it writes any of it.
#pragma once

#include "VUNHostSettingRun.h"

class VUNHostSettingTransfer {
 public:
  explicit VUNHostSettingTransfer(const VUNHostSettingRun& run) : run_(run) {}

  // To FILE (replaced atomically; never in a settings folder) or standard output.
  int Export();
  // Each problem as FILE:LINE: on standard error; without --save only what it would change.
  int Import();

 private:
  const VUNHostSettingRun& run_;
};
