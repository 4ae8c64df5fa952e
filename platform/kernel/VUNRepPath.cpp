/*
 * Keeps a root-to-leaf list of representations and one walk position, where -1 means that no walk
 * is under way.
 */
#include "VUNRepPath.h"

void VUNRepPath::Clear() {
  reps_.clear();
  position_ = -1;
}

void VUNRepPath::AddChildRep(VUN3DRep* rep) {
  if (rep) reps_.push_back(rep);
}

VUN3DRep* VUNRepPath::operator[](int index) const {
  return index >= 0 && index < GetSize() ? reps_[static_cast<std::size_t>(index)] : nullptr;
}

VUN3DRep* VUNRepPath::InitToLeafRep() {
  position_ = GetSize() - 1;
  return (*this)[position_];
}

VUN3DRep* VUNRepPath::NextFatherRep() {
  // The root is index 0, so both 0 and -1 end the walk.
  if (position_ <= 0) {
    position_ = -1;
    return nullptr;
  }
  return (*this)[--position_];
}
