// The user-settings interface through which the options dialog drives an options editor:
// build its page, load the current values, then commit, roll back or reset them.
#pragma once

#include "VUNBaseUnknown.h"

class VUNDialog;
class VUNMetaClass;

extern const IID IID_VUNIUserSettings;

class VUNIUserSettings : public VUNBaseUnknown {
 public:
  // The interface's record (kind 8), entered in the interface dictionary.
  static VUNMetaClass* MetaObject();

  // Builds the page frame under `parent`.
  virtual void CreateEditorFrame(VUNDialog* parent) = 0;
  // Loads the current values into the page frame.
  virtual void RefreshEditorFrame(void* argument) = 0;
  // Applies and saves the values.
  virtual void CommitEditorValues(void* argument) = 0;
  // Returns the values to the last saved ones.
  virtual void RollbackEditorValues(void* argument) = 0;
  virtual void CloseWindowFromEditor() = 0;
  // Replaces the values by the administrator's.
  virtual void ResetEditorToAdminValues() = 0;
};

// The argument of RefreshEditorFrame when the host loads a page again while it is being
// edited (after a per-setting reset): the page shows the values now in force, and the
// editor keeps what its commit compares them with, so that the change still reaches the
// viewers on OK.
void* VUNReloadEditorFrameArgument();
