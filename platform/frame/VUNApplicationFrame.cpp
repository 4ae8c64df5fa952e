#include "VUNApplicationFrame.h"

namespace {
VUNApplicationFrame* current = nullptr;
}  // namespace

VUNApplicationFrame* VUNApplicationFrame::GetFrame() {
  return current;
}

VUNApplicationFrame* VUNApplicationFrame::SetFrame(VUNApplicationFrame* frame) {
  VUNApplicationFrame* previous = current;
  current = frame;
  return previous;
}

void VUNApplicationFrame::SetBusyCursor() {
  if (current) ++current->busyCursors_;
}
