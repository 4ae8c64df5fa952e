// The factory the host's standards editor asks for the page of a line type standard (a file
// whose name ends in ".LineTypes"): a Linetype page in standard mode showing the standard's
// line types, saved back through the page's SaveToStandard. A read-only standard gives a page
// whose rows cannot be picked.
#pragma once

#include "VUNBaseUnknown.h"
#include "VUNClassMacros.h"
#include "VUNTypes.h"

class VUNDialog;
class VUNLineTypeStandard;
class VUNLinetypeToolsFrame;

class VUNStdLinetypeEditorFactory : public VUNBaseUnknown {
  VUN_DECLARE_CLASS
 public:
  VUNStdLinetypeEditorFactory();
  ~VUNStdLinetypeEditorFactory() override;
  // The component's create function: the host makes the factory when it asks for it by name.
  static VUNBaseUnknown* CreateItself();

  // E_FAIL without an output or when the page cannot be made; S_OK with a page that has no
  // standard attached when the standard is missing.
  HRESULT CreateStandardEditor(VUNLineTypeStandard* standard, VUNDialog* parent,
                               VUNLinetypeToolsFrame** frame);
};
