/*
 * Takes a representation out of its father's bag as it is destroyed.
 */
#include "VUN3DRep.h"

#include "VUN3DBagRep.h"

VUN3DRep::~VUN3DRep() {
  if (father_) father_->RemoveChild(this);
}
