/*
 * Holds the pointer to the current layout and the windows each layout owns; callers get plain
 * pointers to windows that stay the layout's.
 */
#include "VUNFrmLayout.h"

namespace {
VUNFrmLayout* current = nullptr;
}  // namespace

VUNFrmLayout::VUNFrmLayout() = default;

VUNFrmLayout::~VUNFrmLayout() {
  // Windows go last to first, the reverse of their creation.
  current_ = nullptr;
  while (!windows_.empty()) windows_.pop_back();
}

VUNFrmLayout* VUNFrmLayout::GetCurrentLayout() {
  return current;
}

VUNFrmLayout* VUNFrmLayout::SetCurrentLayout(VUNFrmLayout* layout) {
  VUNFrmLayout* previous = current;
  current = layout;
  return previous;
}

VUNFrmWindow* VUNFrmLayout::AddWindow(std::unique_ptr<VUNFrmWindow> window) {
  VUNFrmWindow* added = window.get();
  windows_.push_back(std::move(window));
  // A null window leaves current_ null, so the next real one still becomes current: adding null,
  // A, B makes A current.
  if (!current_) current_ = added;
  return added;
}

// The pointers in the list are good only while the layout keeps its windows.
VUNListPtrVUNFrmWindow VUNFrmLayout::GetWindowList(int /*document*/, int /*kind*/) const {
  VUNListPtrVUNFrmWindow list;
  for (const auto& window : windows_) list.Append(window.get());
  return list;
}
