#include "VUNDlgButtonWatcher.h"

#include <cstdint>

#include "VUNDlgDialog.h"

VUN_IMPLEMENT_CLASS(VUNDlgButtonWatcher, VUNKindImplementation, VUNCommand, "VUNNull")

VUNDlgButtonWatcher::VUNDlgButtonWatcher(VUNDlgDialog* dialog)
    : VUNCommand("ButtonWatcher"), dialog_(dialog) {}

VUNDlgButtonWatcher::~VUNDlgButtonWatcher() = default;

void VUNDlgButtonWatcher::On(VUNNotification* notification, std::function<void()> handler) {
  if (!dialog_ || !notification || !handler) return;
  handlers_.push_back(std::move(handler));
  // The handler's index travels as the registration's client data.
  const auto index = static_cast<std::uintptr_t>(handlers_.size() - 1);
  AddAnalyseNotificationCB(dialog_, notification,
                           static_cast<VUNCommandMethod>(&VUNDlgButtonWatcher::OnButton),
                           reinterpret_cast<VUNCommandClientData>(index));
}

void VUNDlgButtonWatcher::OnButton(VUNCommand*, VUNNotification*, VUNCommandClientData data) {
  const auto index = reinterpret_cast<std::uintptr_t>(data);
  if (index >= handlers_.size()) return;
  // A copy: the handler may destroy the dialog, and this watcher with it.
  const std::function<void()> handler = handlers_[index];
  handler();
}
