// VR device daemons of the test program, offering VUNIVRDaemon through the component model as
// real daemon classes do: a space mouse daemon, a usable tracker, a glove that cannot be
// started here, one with a name far longer than a title buffer, and one not installed.
#pragma once

#include <string>
#include <vector>

#include "VUNMetaClass.h"
#include "VUNVRDaemonConfig.h"

// The daemon name of the long-named test daemon.
const std::string& VUNTestLongDaemonName();

// While it lives, no class offering VUNIVRDaemon can be instantiated (every one of them, the
// test program's and any other).
class VUNWithoutDaemons {
 public:
  VUNWithoutDaemons();
  ~VUNWithoutDaemons();
  VUNWithoutDaemons(const VUNWithoutDaemons&) = delete;
  VUNWithoutDaemons& operator=(const VUNWithoutDaemons&) = delete;

 private:
  std::vector<std::pair<VUNMetaClass*, VUNCreateFunction>> saved_;
  std::vector<VUNVRDaemonConfig> hostDaemons_;  // the session's daemons, put back at the end
};
