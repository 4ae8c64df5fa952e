// The view-mode customization panel: the application frame opens it (VUNFrmViewModePanel)
// and it lives on by itself. OK, Cancel and the window's close close it: it hides and is
// destroyed by the event loop. Whoever opened it may listen to the same buttons
// (VUNDlgButtonWatcher).
#pragma once

#include <memory>

#include "VUNClassMacros.h"
#include "VUNDlgDialog.h"

class VUNDlgButtonWatcher;

class VUNViewModePanel : public VUNDlgDialog {
  VUN_DECLARE_CLASS
 public:
  // A hidden panel "ViewModePanel" under `parent` (null: top-level).
  explicit VUNViewModePanel(VUNDialog* parent);
  ~VUNViewModePanel() override;

  const char* GetResourceFilename(int level) const override;

 private:
  void Close();

  std::unique_ptr<VUNDlgButtonWatcher> buttons_;
};
