/*
 * Builds and holds one viewpoint's scene: a tree of bags under a root bag, with flat lists of
 * parts and axis systems beside it. AddPart enters a part in the tree and in the list together,
 * under the same father in both. BuildRepPath relies on this match when it climbs from a picked
 * part and lists the bags it passes.
 */
#include "VUN3DViewpoint.h"

#include <algorithm>
#include <string>

#include "VUN3DBagRep.h"
#include "VUN3DViewer.h"
#include "VUNAxisSystem.h"
#include "VUNChangeJournal.h"
#include "VUNRepPath.h"
#include "VUNScenePart.h"

// The absolute system goes in first, so it heads GetAxisSystems, and AddAxisSystem finds its name
// already taken.
VUN3DViewpoint::VUN3DViewpoint(VUN3DViewer& viewer) : viewer_(viewer), scene_(new VUN3DBagRep) {
  axes_.push_back(
      VUNRef<VUNAxisSystem>::Adopt(new VUNAxisSystem(VUNAxisSystem::kAbsoluteName, VUNMathAxis{})));
}

// The body runs before the members are destroyed, so the bags go while parts_ still holds its
// references.
VUN3DViewpoint::~VUN3DViewpoint() {
  scene_->Destroy();
}

void VUN3DViewpoint::SetGravity(int gravity) {
  gravity_ = gravity;
  VUNChangeJournal::Record([&] {
    return VUNChangeJournal::Words("Viewer.Gravity", {viewer_.JournalName(), std::to_string(gravity)});
  });
}

VUNScenePart* VUN3DViewpoint::AddPart(const std::string& name, VUN3DBagRep* rep, VUNScenePart* father) {
  // Tested before anything is linked, so a refused part leaves both the tree and the list
  // unchanged.
  if (!rep) return nullptr;
  (father ? father->GetRep() : scene_)->AddChild(rep);
  parts_.push_back(VUNRef<VUNScenePart>::Adopt(new VUNScenePart(name, rep, father)));
  return parts_.back().get();
}

std::vector<VUNScenePart*> VUN3DViewpoint::GetParts() const {
  std::vector<VUNScenePart*> parts;
  for (const VUNRef<VUNScenePart>& part : parts_) parts.push_back(part.get());
  return parts;
}

VUNAxisSystem* VUN3DViewpoint::AddAxisSystem(const std::string& name, const VUNMathAxis& axis) {
  if (FindAxisSystem(name)) return nullptr;
  axes_.push_back(VUNRef<VUNAxisSystem>::Adopt(new VUNAxisSystem(name, axis)));
  return axes_.back().get();
}

VUNAxisSystem* VUN3DViewpoint::FindAxisSystem(const std::string& name) const {
  for (const VUNRef<VUNAxisSystem>& axis : axes_)
    if (axis->GetName() == name) return axis.get();
  return nullptr;
}

std::vector<VUNAxisSystem*> VUN3DViewpoint::GetAxisSystems() const {
  std::vector<VUNAxisSystem*> axes;
  for (const VUNRef<VUNAxisSystem>& axis : axes_) axes.push_back(axis.get());
  return axes;
}

bool VUN3DViewpoint::BuildRepPath(const std::vector<VUNBaseUnknown*>& objects, VUNRepPath& path) const {
  path.Clear();
  // Compares addresses against the own list, so an object from elsewhere is neither cast nor
  // dereferenced.
  auto ours = [&](VUNBaseUnknown* object) -> VUNScenePart* {
    for (const VUNRef<VUNScenePart>& part : parts_)
      if (part.get() == object) return part.get();
    return nullptr;
  };
  VUNScenePart* leaf = objects.empty() ? nullptr : ours(objects.back());
  if (!leaf || leaf->GetRep()->GetChildCount() == 0) return false;
  // The parts from the top of the scene down to the leaf, whatever the path said above it.
  std::vector<VUNScenePart*> chain;
  // The climb starts at the leaf, but a path runs from the root, hence the reversal. For part C
  // under B under A, even the objects {X, C} give the root, the bags of A, B and C, then C's first
  // child.
  for (VUNScenePart* part = leaf; part; part = part->GetFatherPart()) chain.push_back(part);
  std::reverse(chain.begin(), chain.end());
  path.AddChildRep(scene_);
  for (VUNScenePart* part : chain) path.AddChildRep(part->GetRep());
  path.AddChildRep(leaf->GetRep()->GetChildren().front());
  return true;
}
