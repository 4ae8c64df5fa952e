// An acquisition agent that waits for the user to pick an object in the scene and then holds
// the picked path. Its element types filter the picks it takes: the object at the end of the
// path must offer one of the interfaces given (none given: any object). InitializeAcquisition
// lets the value go, so that the agent waits again.
#pragma once

#include <vector>

#include "VUNClassMacros.h"
#include "VUNCommand.h"
#include "VUNGUID.h"
#include "VUNRef.h"

class VUNPathElement;

class VUNPathElementAgent : public VUNCommand {
  VUN_DECLARE_CLASS
 public:
  // `father` is the command the agent's notifications climb to (may be null); `behavior`
  // the acquisition behaviour flags.
  VUNPathElementAgent(VUNString name, VUNCommand* father = nullptr, unsigned behavior = 0);
  ~VUNPathElementAgent() override;

  // Takes only picks whose last object offers the interface `iid` (or one added before).
  void AddElementType(const IID& iid);
  // The behaviour flags of the acquisition, kept as given (the headless host picks one
  // object at a time whatever they say).
  void SetBehavior(unsigned behavior) { behavior_ = behavior; }
  unsigned GetBehavior() const { return behavior_; }

  // The picked path, without a reference, or null while the agent waits.
  VUNPathElement* GetValue() const { return value_.get(); }
  bool IsOutputSet() const { return value_.get() != nullptr; }
  // Lets the value go: the agent waits for the next pick.
  void InitializeAcquisition();

  // A pick offered to the agent: taken (true, it becomes the value) when the path ends on an
  // object of one of the element types; refused otherwise, the value left as it was.
  bool AcceptPick(VUNPathElement* path);

 private:
  std::vector<IID> types_;
  unsigned behavior_;
  VUNRef<VUNPathElement> value_;
};
