#include "VUNEditorManager2.h"

VUN_IMPLEMENT_CLASS(VUNEditorManager2, VUNKindImplementation, VUNImplementationAdapter, "VUNNull")

VUNEditorManager2::VUNEditorManager2() = default;
VUNEditorManager2::~VUNEditorManager2() = default;
VUNBaseUnknown* VUNEditorManager2::CreateItself() {
  return new VUNEditorManager2;
}

namespace {
// The component is known by name from load on, so instantiation finds it.
struct Registration {
  Registration() { VUNEditorManager2::MetaObject()->SetCreateFunction(&VUNEditorManager2::CreateItself); }
} registration;
}  // namespace
