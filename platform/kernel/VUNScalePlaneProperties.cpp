/*
 * Builds a dialog of three label and spinner rows seeded from a viewer's scale plane, and writes
 * the spinners' values back on request. The constructor reads the viewer's values once; later
 * changes in the viewer do not reach the spinners. ActivateScalePlane goes the other way and first
 * corrects the spinners, so that they show what is applied.
 */
#include "VUNScalePlaneProperties.h"

#include <algorithm>
#include <cmath>

#include "VUNDlgLabel.h"
#include "VUNDlgSpinner.h"
#include "VUNViewer.h"

VUN_IMPLEMENT_CLASS(VUNScalePlaneProperties, VUNKindImplementation, VUNDlgDialog, "VUNNull")

namespace {
// A label and its spinner on one row of the dialog's grid.
VUNDlgSpinner* AddRow(VUNDialog* dialog, int row, const char* label, const char* key, float minimum,
                      float maximum, const char* format, float value) {
  auto* title = new VUNDlgLabel(dialog, label, 0);
  title->SetGridConstraints(row, 0, 1, 1, 22);
  auto* spinner = new VUNDlgSpinner(dialog, key, 0);
  spinner->SetGridConstraints(row, 1, 1, 1, 30);
  // The third argument is the width of the range in whole units: 9990 for a size of 10 to 10000, 9
  // for subdivisions of 1 to 10.
  spinner->SetRange(minimum, maximum, static_cast<int>(maximum - minimum));
  spinner->SetFormat(format);
  spinner->SetVisibleTextWidth(8);
  spinner->SetCurrentValue(value, 0);
  return spinner;
}
}  // namespace

VUNScalePlaneProperties::VUNScalePlaneProperties(VUNDialog* parent, VUNViewer* viewer)
    : VUNDlgDialog(parent, "ScalePlaneProperties", VUNDlgWndApplyButton),
      viewer_(viewer),
      viewerLife_(viewer ? viewer->LifeToken() : std::weak_ptr<const void>()) {
  const VUNViewer::ScalePlane plane = viewer ? viewer->GetScalePlane() : VUNViewer::ScalePlane{};
  size_ = AddRow(this, 0, "SizeLabel", "Size", kMinSize, kMaxSize, "%.0f", plane.size);
  step_ = AddRow(this, 1, "StepLabel", "Step", kMinStep, kMaxStep, "%.0f", plane.step);
  subdivisions_ =
      AddRow(this, 2, "SubdivisionsLabel", "Subdivisions", 1.0f, static_cast<float>(kMaxSubdivisions), "%.0f",
             static_cast<float>(plane.subdivisions));
}

VUNScalePlaneProperties::~VUNScalePlaneProperties() = default;

const char* VUNScalePlaneProperties::GetResourceFilename(int level) const {
  return level > 0 ? VUNDlgDialog::GetResourceFilename(level - 1) : "VUNScalePlaneProperties";
}

VUNViewer* VUNScalePlaneProperties::GetViewer() const {
  // The raw pointer would dangle after the viewer's end, so the token decides. A dialog built
  // without a viewer holds an empty token, which counts as expired and gives null too.
  return viewerLife_.expired() ? nullptr : viewer_;
}

void VUNScalePlaneProperties::ActivateScalePlane(unsigned on) {
  VUNViewer* viewer = GetViewer();
  if (!viewer) return;
  const float size = size_->GetCurrentValue();
  // Size 100 with step 250 gives step 100. The size range lies inside the step range, so a lowered
  // step still fits its spinner.
  if (step_->GetCurrentValue() > size) step_->SetCurrentValue(size, 0);
  const float step = step_->GetCurrentValue();
  // Whole graduations, shown as they are applied.
  const int subdivisions = std::max(1, static_cast<int>(std::lround(subdivisions_->GetCurrentValue())));
  subdivisions_->SetCurrentValue(static_cast<float>(subdivisions), 0);
  // The scale and the labels are not the dialog's: they stay as the viewer has them.
  const VUNViewer::ScalePlane& kept = viewer->GetScalePlane();
  viewer->ActivateScalePlane(on ? 1 : 0, kept.scale, size, step, subdivisions, kept.labelSize,
                             kept.labelOffset);
}
