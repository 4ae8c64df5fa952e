// Typed callback registration for commands that are no setting frames (panels, dialogs,
// commands): the method's class must be the receiver's, checked when the call compiles.
#pragma once

#include <type_traits>

#include "VUNCommand.h"

// Registers `method` of `receiver` for `notification` from `publisher` (null: any sender).
// The method's class must be the receiver's (or a base of it).
template <class Receiver>
VUNCallbackId VUNConnect(std::type_identity_t<Receiver>* receiver, VUNCommand* publisher,
                         VUNNotification* notification,
                         void (Receiver::*method)(VUNCommand*, VUNNotification*, VUNCommandClientData)) {
  static_assert(std::is_base_of_v<VUNCommand, Receiver>, "callbacks belong to commands");
  return receiver->AddAnalyseNotificationCB(publisher, notification, static_cast<VUNCommandMethod>(method),
                                            nullptr);
}
