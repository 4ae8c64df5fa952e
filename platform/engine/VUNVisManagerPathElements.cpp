// The visualization manager's operation on path elements, defined here with the path
// elements (VUNVisManager.h declares it): the kernel sees no header of the engine.
#include <vector>

#include "VUN3DViewpoint.h"
#include "VUNPathElement.h"
#include "VUNRepPath.h"
#include "VUNVisManager.h"

HRESULT VUNVisManager::GenerateRepPathFromPathElement(VUNPathElement* pathElement, VUN3DViewpoint* viewpoint,
                                                      VUNRepPath& repPath, int /*context*/,
                                                      int /*generative*/, int /*last*/) {
  repPath.Clear();
  if (!pathElement || !viewpoint) return E_POINTER;
  std::vector<VUNBaseUnknown*> objects;
  for (int i = 0; i < pathElement->GetSize(); ++i) objects.push_back((*pathElement)[i]);
  return viewpoint->BuildRepPath(objects, repPath) ? S_OK : E_FAIL;
}
