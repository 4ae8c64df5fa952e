// The visualization manager of a session: commits modification notifications, which has the
// representations concerned rebuilt. Keeps how many commits it ran and the last notification.
#pragma once

#include <optional>

#include "VUNModify.h"
#include "VUNTypes.h"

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
  // A copy of the last committed notification.
  const std::optional<VUNModify>& GetLastNotification() const { return last_; }

 private:
  int commits_ = 0;
  std::optional<VUNModify> last_;
};
