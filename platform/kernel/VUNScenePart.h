// A part of a 3D scene, as the model file gave it (one node of the file): its name and its
// representation, a bag of its surfaces and of the bags of its sub-parts. Parts are what
// a user selects; a path element from the scene down to a part selects it.
#pragma once

#include <string>

#include "VUNBaseUnknown.h"
#include "VUNClassMacros.h"

class VUN3DBagRep;

class VUNScenePart : public VUNBaseUnknown {
  VUN_DECLARE_CLASS
 public:
  // `rep` belongs to the scene (its root bag destroys it); `father` is the part above, or
  // null for a part at the top of the scene.
  VUNScenePart(std::string name, VUN3DBagRep* rep, VUNScenePart* father);
  ~VUNScenePart() override;

  const std::string& GetName() const { return name_; }
  VUN3DBagRep* GetRep() const { return rep_; }
  VUNScenePart* GetFatherPart() const { return father_; }

 private:
  std::string name_;
  VUN3DBagRep* rep_;
  VUNScenePart* father_;
};
