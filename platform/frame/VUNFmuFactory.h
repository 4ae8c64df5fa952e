// The host's file dialog factory (VUNIFmuDialogFactory), a component of class "VUNFmuFactory".
// Its dialogs are VUNDlgFile widgets keyed "FileDialog".
#pragma once

#include "VUNClassMacros.h"
#include "VUNIFmuDialogFactory.h"

class VUNFmuFactory : public VUNIFmuDialogFactory {
  VUN_DECLARE_CLASS
 public:
  VUNFmuFactory();
  ~VUNFmuFactory() override;
  static VUNBaseUnknown* CreateItself();

  // Refused (E_FAIL) without a parent: nobody would own the dialog.
  HRESULT CreateFileDialog(VUNDialog* parent, const VUNUnicodeString& title, unsigned long long style,
                           VUNDlgFile** dialog) override;
  // How many dialogs were made, for tests.
  static int CreatedCount();
  // While false the factory makes no dialog (a host without file dialogs), for tests.
  static void SetAvailable(bool available);

 protected:
  VUNBaseUnknown* QueryOwnInterface(const IID& iid) override;
};
