/*
 * Makes file dialogs under a parent dialog and publishes the factory to the component system.
 * While the program loads, two file-level objects set the class's create function and enter the
 * interface in the dictionary. The creation count and the availability switch are file-level
 * values, shared by all factory instances.
 */
#include "VUNFmuFactory.h"

#include "VUNDictionary.h"
#include "VUNDlgFile.h"
#include "VUNMetaClass.h"

const IID IID_VUNIFmuDialogFactory = {
    0x6E0A1C51, 0x3B44, 0x4D5A, {0x8F, 0x02, 0x46, 0x4D, 0x55, 0x46, 0x44, 0x47}};

VUNMetaClass* VUNIFmuDialogFactory::MetaObject() {
  // Built on the first call and never deleted, so load-time registrations can ask for the record
  // in whatever order they run.
  static VUNMetaClass* record = [] {
    auto* r = new VUNMetaClass(IID_VUNIFmuDialogFactory, "VUNIFmuDialogFactory", VUNBaseUnknown::MetaObject(),
                               nullptr, VUNKindInterface);
    r->AddDictionary(IID_VUNIFmuDialogFactory, "MetaObject");
    r->SetFWname("VUNIAApplicationFrame");
    return r;
  }();
  return record;
}

VUN_IMPLEMENT_CLASS(VUNFmuFactory, VUNKindImplementation, VUNBaseUnknown, "VUNNull")

namespace {
int created = 0;
bool available = true;

struct Registration {
  Registration() { VUNFmuFactory::MetaObject()->SetCreateFunction(&VUNFmuFactory::CreateItself); }
} registration;
VUNFillDictionary interfaceEntry(IID_VUNIFmuDialogFactory, CLSID_VUNMetaClass,
                                 VUNIFmuDialogFactory::MetaObject(), nullptr);
}  // namespace

VUNFmuFactory::VUNFmuFactory() = default;
VUNFmuFactory::~VUNFmuFactory() = default;

VUNBaseUnknown* VUNFmuFactory::CreateItself() {
  return new VUNFmuFactory;
}

VUNBaseUnknown* VUNFmuFactory::QueryOwnInterface(const IID& iid) {
  if (iid == IID_VUNIFmuDialogFactory) return static_cast<VUNIFmuDialogFactory*>(this);
  return VUNIFmuDialogFactory::QueryOwnInterface(iid);
}

// The output is nulled before the parent and availability checks, so a caller that gets E_FAIL
// finds null there; a null output pointer gives E_POINTER. Only a dialog that was made adds to the
// count.
HRESULT VUNFmuFactory::CreateFileDialog(VUNDialog* parent, const VUNUnicodeString& title,
                                        unsigned long long style, VUNDlgFile** dialog) {
  if (!dialog) return E_POINTER;
  *dialog = nullptr;
  if (!parent || !available) return E_FAIL;
  auto* file = new VUNDlgFile(parent, "FileDialog", style);
  file->SetTitle(title);
  *dialog = file;
  ++created;
  return S_OK;
}

int VUNFmuFactory::CreatedCount() {
  return created;
}

void VUNFmuFactory::SetAvailable(bool on) {
  available = on;
}
