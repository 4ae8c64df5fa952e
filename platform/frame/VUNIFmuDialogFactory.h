// The application frame's factory of file dialogs: reached by a query on the application
// frame, or by creating the class "VUNFmuFactory" when there is no frame.
#pragma once

#include "VUNBaseUnknown.h"
#include "VUNUnicodeString.h"

class VUNDialog;
class VUNDlgFile;
class VUNMetaClass;

extern const IID IID_VUNIFmuDialogFactory;

class VUNIFmuDialogFactory : public VUNBaseUnknown {
 public:
  // The interface's record (kind 8), entered in the interface dictionary.
  static VUNMetaClass* MetaObject();

  // A new file dialog under `parent` with `title`, hidden until shown; `*dialog` null and
  // E_FAIL when none can be made. The parent owns the dialog; its creator closes it with
  // RequestDelayedDestruction.
  virtual HRESULT CreateFileDialog(VUNDialog* parent, const VUNUnicodeString& title, unsigned long long style,
                                   VUNDlgFile** dialog) = 0;
};
