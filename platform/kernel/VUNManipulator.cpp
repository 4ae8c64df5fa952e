#include "VUNManipulator.h"

VUN_IMPLEMENT_CLASS(VUNManipulator, VUNKindImplementation, VUNCommand, "VUNNull")

VUNManipulator::VUNManipulator(VUNCommand* father, const VUNString& key, VUN2DCustomRep* representation,
                               void* /*reserved*/)
    : VUNCommand(key), representation_(representation) {
  SetFather(father);
}

VUNManipulator::~VUNManipulator() = default;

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
