/*
 * Keeps one process-wide frame pointer, which SetFrame swaps without taking ownership, beside the
 * windows and services of each frame. The document window exists from construction, the main
 * window from its first request.
 */
#include "VUNApplicationFrame.h"

#include "VUNDialog.h"
#include "VUNFmuFactory.h"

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

VUNDialog* VUNApplicationFrame::GetMainWindow() {
  if (!mainWindow_) mainWindow_ = std::make_unique<VUNDialog>(nullptr, "MainWindow", 0);
  return mainWindow_.get();
}

HRESULT VUNApplicationFrame::QueryInterface(const IID& iid, void** ppv) {
  if (!ppv) return E_POINTER;
  *ppv = nullptr;
  if (iid != IID_VUNIFmuDialogFactory) return E_NOINTERFACE;
  VUNBaseUnknown* factory = VUNFmuFactory::CreateItself();
  // The query gives the caller its own reference; the one from creation is released whatever the
  // result, so a failed query leaks nothing.
  const HRESULT hr = factory->QueryInterface(iid, ppv);
  factory->Release();
  return hr;
}
