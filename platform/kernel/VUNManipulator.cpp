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

void VUNManipulator::EmitPick(VUNNotification* notification, const VUNPickPath& path) {
  // A callback may destroy the manipulator (it is deleted, not only queued, by some owners):
  // the path is cleared only while it still lives.
  const std::weak_ptr<const void> alive = LifeToken();
  pick_ = path;
  RaiseNotification(notification);
  if (!alive.expired()) pick_.reset();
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
