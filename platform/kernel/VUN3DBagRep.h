// A bag of 3D representations: draws its children in order. A scene's bags own their
// children (Destroy destroys them with the bag). A bag can also borrow representations that
// belong to another bag, to draw them together: Empty lets them go without destroying them.
#pragma once

#include <vector>

#include "VUN3DRep.h"

class VUN3DBagRep : public VUN3DRep {
 public:
  VUN3DBagRep() = default;

  // Appends `child`. A representation without a bag becomes this bag's own; one that
  // already belongs to a bag is only borrowed. Null is ignored.
  void AddChild(VUN3DRep* child);
  // Takes `child` out of the bag without destroying it.
  void RemoveChild(VUN3DRep* child);
  // Takes every child out of the bag without destroying any.
  void Empty();

  const std::vector<VUN3DRep*>& GetChildren() const { return children_; }
  int GetChildCount() const { return static_cast<int>(children_.size()); }

  void Draw(VUN3DRender* render, int mode) override;

 protected:
  ~VUN3DBagRep() override;

 private:
  std::vector<VUN3DRep*> children_;
};
