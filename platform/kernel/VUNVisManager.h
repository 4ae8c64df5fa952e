// The visualization manager of a session: commits modification notifications, which has the
// representations concerned rebuilt. Keeps how many commits it ran and the last notification.
#pragma once

#include <optional>

#include "VUNModify.h"
#include "VUNTypes.h"

class VUN3DViewpoint;
class VUNPathElement;
class VUNRepPath;

class VUNVisManager {
 public:
  VUNVisManager() = default;
  VUNVisManager(const VUNVisManager&) = delete;
  VUNVisManager& operator=(const VUNVisManager&) = delete;

  // The session's manager, or null without a session.
  static VUNVisManager* GetVisManager();
  // Makes `manager` the session's (null for none); returns the previous one.
  static VUNVisManager* SetVisManager(VUNVisManager* manager);

  // Rebuilds the representations the notification names. E_POINTER without one.
  HRESULT Commit(VUNModify* notification, void* reserved);
  int GetCommitCount() const { return commits_; }

  // Fills `repPath` with the representations of the scene of `viewpoint` from its root down
  // to the object that `pathElement` leads to (a part of that scene). Returns 0 when it
  // filled the path, a failure (the path left empty) for a missing argument or an element that
  // is no part of the scene. The context, generative attribute and last argument (0, 1, 0 as
  // callers pass them) change nothing here. Path elements belong to the dialog engine, above
  // the kernel: the definition is the engine's (VUNVisManagerPathElements.cpp), the work the
  // viewpoint's (VUN3DViewpoint::BuildRepPath).
  HRESULT GenerateRepPathFromPathElement(VUNPathElement* pathElement, VUN3DViewpoint* viewpoint,
                                         VUNRepPath& repPath, int context, int generative, int last);
  // A copy of the last committed notification.
  const std::optional<VUNModify>& GetLastNotification() const { return last_; }

 private:
  int commits_ = 0;
  std::optional<VUNModify> last_;
};
