// Commands of the host: the father chain along which notifications travel, analyse
// callbacks, and delayed destruction.
//
// A notification is sent by a sender to a receiver. The receiver runs the callbacks it
// registered for (that sender, that notification); when it has none, the notification goes
// on to the receiver's father, and so on up the chain. A widget raises its own events by
// sending them to itself, so the frame that registered a callback on a child widget gets
// them on the way up. When nobody on the chain handled a widget's event, subscribers outside
// the chain that registered on (widget, event) get it as well (a command watching a dialog
// it does not own).
//
// Callbacks of a destroyed subscriber or publisher never run: both unregister on destruction.
// A callback may register or remove callbacks and request destructions while a notification
// is being dispatched; callbacks added during a dispatch run from the next one on.
//
// The registry keeps each command's registrations on lists of their own, as subscriber and
// as publisher, so that dispatching to a command and destroying it cost time in proportion
// to its own registrations, not to all of the process's.
#pragma once

#include <cstdint>
#include <limits>
#include <memory>

#include "VUNBaseUnknown.h"
#include "VUNClassMacros.h"
#include "VUNNotification.h"
#include "VUNUnicodeString.h"

class VUNCommand;

using VUNCommandClientData = void*;
// A member of the registering command's class, converted to the base; frames register
// theirs through VUNListen (VUNSettingFrameKit.h), which checks the class.
using VUNCommandMethod = void (VUNCommand::*)(VUNCommand* publisher, VUNNotification* notification,
                                              VUNCommandClientData data);
// The notify argument of the widgets' value setters (SetState, SetCurrentValue, SetSelect),
// named where it is passed: Silent changes the widget only, Raise also raises its modify
// notification as a user's change would.
enum class VUNNotify : int { Silent = 0, Raise = 1 };
// Identifies one registration; 0 is never a valid id.
using VUNCallbackId = unsigned long long;

class VUNCommand : public VUNBaseUnknown {
  VUN_DECLARE_CLASS
 public:
  explicit VUNCommand(VUNString name = VUNString(), int mode = 0);
  ~VUNCommand() override;
  // Commands and widgets are the application's own objects, of every size and number: the
  // global heap, not the component model's recycled blocks.
  static void* operator new(std::size_t size) { return ::operator new(size); }
  static void operator delete(void* block) { ::operator delete(block); }

  const VUNString& GetName() const { return name_; }
  int GetMode() const { return mode_; }

  // The next command on the notification chain; for a widget its parent dialog.
  VUNCommand* GetFather() const { return father_; }
  void SetFather(VUNCommand* father) { father_ = father; }

  // Interactive commands: called by the host when the command starts and when it is
  // cancelled. The defaults do nothing and return 0.
  virtual int Activate(VUNCommand* from, VUNNotification* notification);
  virtual int Desactivate(VUNCommand* from, VUNNotification* notification);
  virtual int Cancel(VUNCommand* from, VUNNotification* notification);

  // Registers `method` of this command for `notification` sent by `publisher` (null
  // publisher: from any sender). Returns the registration's id, 0 when a required argument
  // is missing.
  VUNCallbackId AddAnalyseNotificationCB(VUNCommand* publisher, VUNNotification* notification,
                                         VUNCommandMethod method, VUNCommandClientData data);
  // Removes this command's registrations for (publisher, notification).
  void RemoveAnalyseNotificationCB(VUNCommand* publisher, VUNNotification* notification);
  // Removes one registration of this command by its id.
  void RemoveAnalyseNotificationCB(VUNCallbackId id);

  // Sends `notification` from this command to `receiver` (see the top of the file).
  void SendNotification(VUNCommand* receiver, VUNNotification* notification);

  // Queues this command for destruction; the session's event loop deletes it
  // (VUNEventLoop::ProcessPending). Asking twice queues it once.
  void RequestDelayedDestruction();
  bool IsDestructionRequested() const { return destructionRequested_; }
  // Deletes every queued command, including those queued meanwhile. Returns how many.
  static int RunDelayedDestructions();
  static int PendingDestructionCount();

  // A token that expires when this command is destroyed, for code that must not touch the
  // command after a callback may have deleted it.
  std::weak_ptr<const void> LifeToken() const;

 protected:
  // Raises a widget event: sends it to this command itself and, when nobody on the father
  // chain handled it, to the other subscribers of (this, notification).
  void RaiseNotification(VUNNotification* notification);

 private:
  friend class VUNCallbackRegistry;
  // First and last registration of one of this command's lists: slots of the registry,
  // linked in registration order (VUNCommand.cpp).
  struct RegistrationList {
    static constexpr std::uint32_t kNone = std::numeric_limits<std::uint32_t>::max();
    std::uint32_t first = kNone;
    std::uint32_t last = kNone;
  };

  VUNString name_;
  int mode_ = 0;
  VUNCommand* father_ = nullptr;
  bool destructionRequested_ = false;
  RegistrationList subscriptions_;            // registered by this command
  RegistrationList publications_;             // naming this command as the publisher
  mutable std::shared_ptr<const void> life_;  // made by the first LifeToken()
};

// Deletes `command` the way the toolkit deletes its own commands: by a delayed destruction,
// carried out when the event loop runs, so that a callback of the command that is running
// can still return into it. Null is ignored.
void VUNCommandDeletion(VUNCommand* command);
