// Runs a dialog's own handling of its buttons (OK, Apply, Cancel, the window's close) as a
// subscriber outside the dialog's father chain. A callback of the dialog itself would end
// the dispatch on the chain, and a command that opened the dialog and listens to the same
// buttons would never be told; outside the chain every subscriber is told, in the order
// they registered, so the watcher made with the dialog runs first.
#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "VUNCommand.h"

class VUNDlgDialog;

class VUNDlgButtonWatcher : public VUNCommand {
  VUN_DECLARE_CLASS
 public:
  explicit VUNDlgButtonWatcher(VUNDlgDialog* dialog);
  ~VUNDlgButtonWatcher() override;

  // Runs `handler` when the dialog raises `notification`.
  void On(VUNNotification* notification, std::function<void()> handler);

 private:
  void OnButton(VUNCommand* publisher, VUNNotification* notification, VUNCommandClientData data);

  VUNDlgDialog* dialog_;
  std::vector<std::function<void()>> handlers_;
};
