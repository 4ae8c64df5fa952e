// The main viewpoint of a 3D viewer: how the eye moves through the scene, and the scene it
// looks at: the root bag of the scene's representations, the parts a user can select and the
// axis systems, among them always the absolute one ("Absolute").
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "VUNRef.h"

class VUN3DBagRep;
class VUN3DViewer;
class VUNAxisSystem;
class VUNBaseUnknown;
class VUNScenePart;
class VUNRepPath;
struct VUNMathAxis;

class VUN3DViewpoint {
 public:
  explicit VUN3DViewpoint(VUN3DViewer& viewer);
  ~VUN3DViewpoint();
  VUN3DViewpoint(const VUN3DViewpoint&) = delete;
  VUN3DViewpoint& operator=(const VUN3DViewpoint&) = delete;

  // Gravity operation: 0 off; other values keep the eye on the ground.
  void SetGravity(int gravity);
  int GetGravity() const { return gravity_; }

  // --- The scene ---
  // The representation of the whole scene; it lives as long as the viewpoint.
  VUN3DBagRep* GetScene() const { return scene_; }
  // Adds a part whose representation `rep` (a new bag, taken over) goes under the part
  // `father`, or under the scene's root when null. Returns the part, kept by the viewpoint.
  VUNScenePart* AddPart(const std::string& name, VUN3DBagRep* rep, VUNScenePart* father);
  // Every part, in the order they were added (fathers before their sub-parts).
  std::vector<VUNScenePart*> GetParts() const;
  // Adds an axis system; the name must not be taken. Returns it, or null for a taken name.
  VUNAxisSystem* AddAxisSystem(const std::string& name, const VUNMathAxis& axis);
  // The axis system of that name, or null.
  VUNAxisSystem* FindAxisSystem(const std::string& name) const;
  std::vector<VUNAxisSystem*> GetAxisSystems() const;
  // Fills `path` with the representations from the scene's root down to the leaf for the
  // objects of a path (root first): each part's bag, then the first representation in the
  // last part's bag. False, with the path empty, when the leaf is no part of this scene or
  // its bag holds nothing.
  bool BuildRepPath(const std::vector<VUNBaseUnknown*>& objects, VUNRepPath& path) const;

 private:
  VUN3DViewer& viewer_;
  int gravity_ = 0;
  VUN3DBagRep* scene_;  // destroyed with the viewpoint, and with it every part's bag
  std::vector<VUNRef<VUNScenePart>> parts_;
  std::vector<VUNRef<VUNAxisSystem>> axes_;
};
