// The kernel's multi-thread culling box: how many threads cull a viewer's scene before it
// is drawn (1 to the machine's processors, at least 2 to choose from; 1 culls on the drawing
// thread alone). Build() makes its widgets, started from the viewer's value. The box handles
// its own buttons: Apply gives the value to the viewer, OK gives it and closes the box,
// Cancel and the window's close close it; a closed box hides and is destroyed by the event
// loop. Whoever opened it may listen to the same buttons (VUNDlgButtonWatcher). Without a
// viewer the value cannot be changed and the buttons only close the box.
#pragma once

#include <memory>

#include "VUNClassMacros.h"
#include "VUNDlgDialog.h"

class VUNDlgButtonWatcher;
class VUNDlgSpinner;
class VUNViewer;

class VUNMultiThreadCullingBox : public VUNDlgDialog {
  VUN_DECLARE_CLASS
 public:
  // A hidden box "MultiThreadCullingBox" about `viewer` (may be null) under `parent` (null:
  // top-level; it destroys itself when closed either way).
  VUNMultiThreadCullingBox(VUNDialog* parent, VUNViewer* viewer);
  ~VUNMultiThreadCullingBox() override;

  const char* GetResourceFilename(int level) const override;

  // Makes the widgets; once.
  void Build();

  // The viewer, null without one or once it has been destroyed.
  VUNViewer* GetViewer() const;

 private:
  void Apply();
  void Close();

  VUNViewer* viewer_;
  std::weak_ptr<const void> viewerLife_;
  std::unique_ptr<VUNDlgButtonWatcher> buttons_;
  VUNDlgSpinner* threads_ = nullptr;
};
