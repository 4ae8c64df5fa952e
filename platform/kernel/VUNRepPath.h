// A path of 3D representations from a scene's root down to a leaf, as the visualization
// manager builds it for a path element. It holds no representation: they belong to the scene.
// A walk starts on the leaf (InitToLeafRep) and climbs one father at a time (NextFatherRep).
#pragma once

#include <vector>

class VUN3DRep;
class VUN3DViewpoint;

class VUNRepPath {
 public:
  // An empty path, for no viewpoint in particular.
  VUNRepPath() = default;

  void Clear();
  // Appends `rep` as the new leaf; null is ignored.
  void AddChildRep(VUN3DRep* rep);
  int GetSize() const { return static_cast<int>(reps_.size()); }
  VUN3DRep* operator[](int index) const;

  // Puts the walk on the leaf and returns it (null for an empty path).
  VUN3DRep* InitToLeafRep();
  // Moves the walk one step towards the root and returns that representation, or null when
  // the walk already stood on the root (or was not started).
  VUN3DRep* NextFatherRep();

 private:
  std::vector<VUN3DRep*> reps_;
  int position_ = -1;
};
