// The interface through which the host's standards editor asks a module for the page of one
// kind of standard. The factory is the component registered under the standard kind's late
// type ("VUNStd_LinetypeEditor" for ".LineTypes" files); the host finds it by that name.
#pragma once

#include "VUNBaseUnknown.h"

class VUNDialog;
class VUNDlgFrame;
class VUNLineTypeStandard;
class VUNMetaClass;

extern const IID IID_VUNIStandardUserEditorFactory;

class VUNIStandardUserEditorFactory : public VUNBaseUnknown {
 public:
  // The interface's record (kind 8), entered in the interface dictionary.
  static VUNMetaClass* MetaObject();

  // Builds under `parent` the page showing `standard`; E_FAIL without an output or a page.
  virtual HRESULT CreateStandardEditor(VUNLineTypeStandard* standard, VUNDialog* parent,
                                       VUNDlgFrame** frame) = 0;
};

// The factory of the component registered under `lateType`, a new object the caller releases;
// null when no component of that name offers the interface.
VUNIStandardUserEditorFactory* VUNFindStandardUserEditorFactory(const char* lateType);
