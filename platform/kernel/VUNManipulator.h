// A manipulator: the command through which a viewer reports the user's mouse actions, on a
// representation (rows a user picks) or, as the viewer's indicator, anywhere in the viewer.
// It raises its notifications to itself, so they travel up its father chain (the command
// given at construction) and reach the commands that registered on it.
//
// Move: the mouse moved; Activate: a click; Edit: a double click (after the Activate of its
// first click); Context: the context button. The mouse position is read from the viewer.
//
// A manipulator on a representation raises Activate, Edit and Context only when the click
// picks one of the representation's primitives in a viewer that shows it; the data of the
// notification (GetDataNotification()->GetPickPathUnder()) then names the primitive.
#pragma once

#include <optional>
#include <vector>

#include "VUNCommand.h"
#include "VUNManipulatorData.h"
#include "VUNPickPath.h"
#include "VUNUnicodeString.h"

class VUN2DCustomRep;

class VUNManipulator : public VUNCommand {
  VUN_DECLARE_CLASS
 public:
  // `father` receives the notifications next; `representation` (may be null) is the one it
  // picks on, not owned. `reserved` is not used.
  VUNManipulator(VUNCommand* father, const VUNString& key, VUN2DCustomRep* representation,
                 void* reserved = nullptr);
  ~VUNManipulator() override;

  static VUNNotification* GetVUNMove();
  static VUNNotification* GetVUNActivate();
  static VUNNotification* GetVUNEdit();
  static VUNNotification* GetVUNContext();

  VUN2DCustomRep* GetRepresentation() const { return representation_; }

  // Raises `notification` as the viewer does on the user's input, without a pick.
  void Emit(VUNNotification* notification) { Raise(notification, VUNManipulatorData()); }
  // Raises `notification` with `path` as the pick under the mouse.
  void EmitPick(VUNNotification* notification, const VUNPickPath& path) {
    Raise(notification, VUNManipulatorData(path));
  }
  // The data of the notification being raised; null outside one.
  const VUNManipulatorData* GetDataNotification() const { return data_ ? &*data_ : nullptr; }

  // Every live manipulator, in creation order.
  static const std::vector<VUNManipulator*>& GetManipulators();

 private:
  void Raise(VUNNotification* notification, const VUNManipulatorData& data);

  VUN2DCustomRep* representation_;
  std::optional<VUNManipulatorData> data_;
};
