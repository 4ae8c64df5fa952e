// A non-owning pointer to a panel (or any command) that may destroy itself.
#pragma once

#include <memory>

#include "VUNCommand.h"

// A panel (or any command) that may be destroyed by others: null once it is gone or its
// destruction has been requested.
template <class T>
class VUNPanelRef {
 public:
  VUNPanelRef() = default;
  VUNPanelRef(T* panel) { Reset(panel); }  // NOLINT: implicit by design
  void Reset(T* panel = nullptr) {
    panel_ = panel;
    command_ = panel;
    life_ = panel ? panel->LifeToken() : std::weak_ptr<const void>();
  }
  // Usable where T is only declared.
  T* Get() const {
    return command_ && !life_.expired() && !command_->IsDestructionRequested() ? panel_ : nullptr;
  }
  explicit operator bool() const { return Get() != nullptr; }
  T* operator->() const { return Get(); }

 private:
  T* panel_ = nullptr;
  const VUNCommand* command_ = nullptr;
  std::weak_ptr<const void> life_;
};
