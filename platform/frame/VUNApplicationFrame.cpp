#include "VUNApplicationFrame.h"

#include "VUNFmuFactory.h"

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

HRESULT VUNApplicationFrame::QueryInterface(const IID& iid, void** ppv) {
  if (!ppv) return E_POINTER;
  *ppv = nullptr;
  if (iid != IID_VUNIFmuDialogFactory) return E_NOINTERFACE;
  VUNBaseUnknown* factory = VUNFmuFactory::CreateItself();
  const HRESULT hr = factory->QueryInterface(iid, ppv);
  factory->Release();
  return hr;
}
