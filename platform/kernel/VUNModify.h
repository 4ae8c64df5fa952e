// A modification notification of the visualization kernel: what changed (an object, or
// null for every one of a class) and how. Made by the sender, destroyed by it after the
// visualization manager's commit.
#pragma once

#include "VUNBaseUnknown.h"

class VUNModify {
 public:
  VUNModify(VUNBaseUnknown* object, const CLSID& id, int kind) : object_(object), id_(id), kind_(kind) {}

  VUNBaseUnknown* GetObject() const { return object_; }  // not owned
  const CLSID& GetClassId() const { return id_; }
  int GetKind() const { return kind_; }

  // For a notification made with new.
  void Destroy() { delete this; }

 private:
  VUNBaseUnknown* object_;
  CLSID id_;
  int kind_;
};
