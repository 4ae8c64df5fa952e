// The kernel's properties dialog of a viewer's scale plane: the size of the plane, the step
// of its main lines and the graduations between two lines, started from the viewer's values
// (VUNViewer::ScalePlane). The dialog offers OK, Apply and Cancel and does nothing with them
// itself: whoever opened it listens to its buttons and the window's close and calls
// ActivateScalePlane.
#pragma once

#include <memory>

#include "VUNClassMacros.h"
#include "VUNDlgDialog.h"

class VUNDlgSpinner;
class VUNViewer;

class VUNScalePlaneProperties : public VUNDlgDialog {
  VUN_DECLARE_CLASS
 public:
  // A hidden dialog "ScalePlaneProperties" about `viewer`, under `parent` (null: top-level,
  // deleted by its creator).
  VUNScalePlaneProperties(VUNDialog* parent, VUNViewer* viewer);
  ~VUNScalePlaneProperties() override;

  const char* GetResourceFilename(int level) const override;

  // Non-zero: the dialog's values go to the viewer and its plane is shown; a step larger than
  // the size is taken as the size (the plane has at least one square) and the graduations
  // are rounded to a whole number, and the dialog shows them so. Zero: the plane is hidden, with the dialog's
  // values. Nothing happens once the viewer is gone.
  void ActivateScalePlane(unsigned on);

  // The viewer, null once it has been destroyed.
  VUNViewer* GetViewer() const;

  // Ranges of the dialog's values, in millimetres and graduations.
  static constexpr float kMinSize = 10.0f;
  static constexpr float kMaxSize = 10000.0f;
  static constexpr float kMinStep = 1.0f;
  static constexpr float kMaxStep = 10000.0f;
  static constexpr int kMaxSubdivisions = 10;

 private:
  VUNViewer* viewer_;
  std::weak_ptr<const void> viewerLife_;
  VUNDlgSpinner* size_ = nullptr;
  VUNDlgSpinner* step_ = nullptr;
  VUNDlgSpinner* subdivisions_ = nullptr;
};
