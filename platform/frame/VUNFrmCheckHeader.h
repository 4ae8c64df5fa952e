// Command header of a two-state (checked or not) command in the application frame's menus
// and toolbars: a command header with a state, found by name in the header list like every
// header. Plug-ins test a header's record against this class's before they set its state.
// Each state set is recorded in the changes journal ("command header ScalePlane: checked").
#pragma once

#include "VUNClassMacros.h"
#include "VUNCommandHeader.h"

class VUNFrmCheckHeader : public VUNCommandHeader {
  VUN_DECLARE_CLASS
 public:
  // Enters the header list, unchecked.
  explicit VUNFrmCheckHeader(VUNString name);
  ~VUNFrmCheckHeader() override;

  // 1 checked, 0 unchecked (any other value checks). The second argument is taken as
  // callers pass it (0); it changes nothing in the stand-in, which starts no command.
  void SetState(int state, int notify = 0);
  int GetState() const { return state_; }
  // Its availability and " checked=0|1".
  void DescribeState(std::string& out) const override;

 private:
  int state_ = 0;
};
