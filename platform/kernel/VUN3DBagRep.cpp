/*
 * Draws its children in order and tells ownership by the father link: a child whose father_ is
 * this bag is owned, any other is borrowed.
 */
#include "VUN3DBagRep.h"

#include <algorithm>

VUN3DBagRep::~VUN3DBagRep() {
  // The children this bag owns go with it; borrowed ones are only let go.
  std::vector<VUN3DRep*> children;
  children.swap(children_);
  for (VUN3DRep* child : children) {
    if (child->father_ != this) continue;
    // Cleared before Destroy, so that the child's destructor does not call RemoveChild on a bag
    // already being destroyed.
    child->father_ = nullptr;
    child->Destroy();
  }
}

void VUN3DBagRep::AddChild(VUN3DRep* child) {
  if (!child || child == this) return;
  if (!child->father_) child->father_ = this;
  children_.push_back(child);
}

void VUN3DBagRep::RemoveChild(VUN3DRep* child) {
  std::erase(children_, child);
  if (child && child->father_ == this) child->father_ = nullptr;
}

void VUN3DBagRep::Empty() {
  for (VUN3DRep* child : children_)
    if (child->father_ == this) child->father_ = nullptr;
  children_.clear();
}

void VUN3DBagRep::Draw(VUN3DRender* render, int mode) {
  if (!render) return;
  for (VUN3DRep* child : children_) child->Draw(render, mode);
}
