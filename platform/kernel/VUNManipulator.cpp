#include "VUNManipulator.h"

#include <algorithm>

VUN_IMPLEMENT_CLASS(VUNManipulator, VUNKindImplementation, VUNCommand, "VUNNull")

namespace {
std::vector<VUNManipulator*>& Live() {
  static std::vector<VUNManipulator*> live;
  return live;
}
}  // namespace

VUNManipulator::VUNManipulator(VUNCommand* father, const VUNString& key, VUN2DCustomRep* representation,
                               void* /*reserved*/)
    : VUNCommand(key), representation_(representation) {
  SetFather(father);
  Live().push_back(this);
}

VUNManipulator::~VUNManipulator() {
  std::erase(Live(), this);
}

const std::vector<VUNManipulator*>& VUNManipulator::GetManipulators() {
  return Live();
}

void VUNManipulator::Raise(VUNNotification* notification, const VUNManipulatorData& data) {
  // A callback may delete the manipulator (its owner's destructor deletes it): the data is
  // cleared only while it still lives. A nested notification keeps the outer one's data after.
  const std::weak_ptr<const void> alive = LifeToken();
  std::optional<VUNManipulatorData> outer = std::move(data_);
  data_ = data;
  RaiseNotification(notification);
  if (!alive.expired()) data_ = std::move(outer);
}

VUNNotification* VUNManipulator::GetVUNMove() {
  static VUNNotification notification("VUNManipulator.Move");
  return &notification;
}

VUNNotification* VUNManipulator::GetVUNActivate() {
  static VUNNotification notification("VUNManipulator.Activate");
  return &notification;
}

VUNNotification* VUNManipulator::GetVUNEdit() {
  static VUNNotification notification("VUNManipulator.Edit");
  return &notification;
}

VUNNotification* VUNManipulator::GetVUNContext() {
  static VUNNotification notification("VUNManipulator.Context");
  return &notification;
}
