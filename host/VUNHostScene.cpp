/*
 * Reads model files into a viewpoint and turns part names into path elements. The order matters:
 * VUNHostFindParts searches the parts the viewpoint holds at that moment, so the scenes must be
 * read first. Both stop at the first failure and put the reason in `problem`; paths added before
 * it stay in the list.
 */
#include "VUNHostScene.h"

#include <algorithm>
#include <cstdlib>

#include "VUN3DViewpoint.h"
#include "VUNEnv.h"
#include "VUNHostWords.h"
#include "VUNModelReader.h"
#include "VUNPathElement.h"
#include "VUNScenePart.h"

namespace {
std::string Join(const std::vector<std::string>& words) {
  std::string text;
  for (const std::string& word : words) text += (text.empty() ? "" : ", ") + word;
  return text;
}
}  // namespace

std::optional<double> VUNHostSceneReadSeconds() {
  const char* text = VUNGetEnv("VUNSceneReadSeconds");
  if (!text || !*text) return 60.0;
  char* end = nullptr;
  const double seconds = std::strtod(text, &end);
  // The text must be one number from end to end: "90" gives 90, "90s" stops at the s and gives
  // nothing. Written as !(seconds > 0), the test also turns away NaN.
  if (*end != '\0' || !(seconds > 0) || seconds > 86400) return std::nullopt;
  return seconds;
}

bool VUNHostReadScenes(const std::vector<std::string>& files, VUN3DViewpoint& viewpoint,
                       std::string& problem) {
  for (const std::string& file : files) {
    // The reader runs in a child process under the time limit (VUNSceneReadSeconds) and a memory
    // limit: a file it cannot finish stops the run as any file it cannot read.
    std::string error;
    if (!VUNModelReader::ReadFile(file, viewpoint, error)) {
      problem = VUNHostText("Run.SceneUnreadable", {file, error});
      return false;
    }
  }
  return true;
}

VUNPathElement* VUNHostPathTo(VUNBaseUnknown* leaf, VUNScenePart* part) {
  std::vector<VUNBaseUnknown*> objects;
  // Each father goes in at the front, so a part C under B under A gives A, B, C.
  for (VUNScenePart* p = part; p; p = p->GetFatherPart()) objects.insert(objects.begin(), p);
  if (!part) objects.push_back(leaf);
  return new VUNPathElement(objects);
}

bool VUNHostFindParts(const std::vector<std::string>& names, const VUN3DViewpoint& viewpoint,
                      std::vector<VUNRef<VUNPathElement>>& paths, std::string& problem) {
  std::vector<std::string> partNames;
  for (VUNScenePart* part : viewpoint.GetParts()) partNames.push_back(part->GetName());
  std::vector<VUNScenePart*> found;
  for (const std::string& name : names) {
    bool any = false;
    for (VUNScenePart* part : viewpoint.GetParts()) {
      if (part->GetName() != name) continue;
      any = true;
      // `any` is already set here, so a name given twice adds no second path yet is not reported
      // as unknown. The loop goes on after a match because parts may share a name.
      if (std::find(found.begin(), found.end(), part) != found.end()) continue;
      found.push_back(part);
      paths.push_back(VUNRef<VUNPathElement>::Adopt(VUNHostPathTo(nullptr, part)));
    }
    if (!any) {
      problem = partNames.empty() ? VUNHostText("Run.UnknownPartNone", {name})
                                  : VUNHostText("Run.UnknownPart", {name, Join(partNames)});
      return false;
    }
  }
  return true;
}
