#include "VUNApplicationFrame.h"

#include "VUNDialog.h"

namespace {
VUNApplicationFrame* current = nullptr;
}  // namespace

VUNApplicationFrame::VUNApplicationFrame(std::string name)
    : name_(std::move(name)), document_(new VUNDialog(nullptr, "ApplicationDocument")) {}

VUNApplicationFrame::~VUNApplicationFrame() = default;

void VUNApplicationFrame::DeleteDialog::operator()(VUNDialog* dialog) const {
  delete dialog;
}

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
