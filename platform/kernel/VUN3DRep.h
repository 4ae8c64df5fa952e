// Base of the 3D representations of a scene: what a 3D viewpoint draws. A representation
// knows the bag it belongs to (its father in the scene) and draws itself through a 3D render.
// Representations are destroyed with Destroy, never deleted by their users: a bag that is
// destroyed destroys the representations it still holds.
#pragma once

#include <string>

class VUN3DBagRep;
class VUN3DRender;

class VUN3DRep {
 public:
  VUN3DRep(const VUN3DRep&) = delete;
  VUN3DRep& operator=(const VUN3DRep&) = delete;

  // Destroys the representation (and, for a bag, what it still holds).
  void Destroy() { delete this; }

  // The bag that holds this representation in its scene, or null for a scene's root.
  VUN3DBagRep* GetFather() const { return father_; }

  // Draws the representation's primitives through `render`. `mode` 1 draws everything, as
  // a count or a picture of the whole representation needs.
  virtual void Draw(VUN3DRender* render, int mode) = 0;

 protected:
  VUN3DRep() = default;
  virtual ~VUN3DRep();

 private:
  friend class VUN3DBagRep;
  VUN3DBagRep* father_ = nullptr;
};
