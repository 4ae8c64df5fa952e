// The scene the host's commands work on: model files read into the current 3D window's
// viewpoint, and parts named on the command line found for the current editor's selection.
// `vunhost run` and `vunhost view` take --scene and --select alike through these.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "VUNRef.h"

class VUN3DViewpoint;
class VUNBaseUnknown;
class VUNPathElement;
class VUNScenePart;

// VUNSceneReadSeconds: a number of seconds above 0 and at most a day; 60 when unset;
// nothing for another text.
std::optional<double> VUNHostSceneReadSeconds();
// Reads each file into `viewpoint`, in order; false with the reason at the first that
// cannot be read ("cannot read the scene FILE: why").
bool VUNHostReadScenes(const std::vector<std::string>& files, VUN3DViewpoint& viewpoint,
                       std::string& problem);
// The path elements from the top of the scene down to each part of each name (each part
// once, however often its name is given); false with the reason for a name no part has
// ("unknown part NAME (parts: ...)").
bool VUNHostFindParts(const std::vector<std::string>& names, const VUN3DViewpoint& viewpoint,
                      std::vector<VUNRef<VUNPathElement>>& paths, std::string& problem);
// The path element from the top of the scene down to `part`, or to `leaf` alone without one.
VUNPathElement* VUNHostPathTo(VUNBaseUnknown* leaf, VUNScenePart* part);
