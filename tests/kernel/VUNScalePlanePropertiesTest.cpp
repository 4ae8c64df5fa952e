// The kernel's scale-plane properties dialog: started from the viewer's values, applying
// them with its clamps shown as applied, and harmless once its viewer is gone.
#include <gtest/gtest.h>

#include <memory>

#include "VUN3DViewer.h"
#include "VUNDlgSpinner.h"
#include "VUNScalePlaneProperties.h"

namespace {

using Plane = VUNViewer::ScalePlane;

// The dialog stays open on a viewer whose plane is set but switched off, so a test can tell the
// values from the activation.
class ScalePlanePropertiesTest : public ::testing::Test {
 protected:
  ScalePlanePropertiesTest() {
    // Must come before the dialog is built, as the spinners take their first values from the
    // viewer: size 300, step 30 and 3 subdivisions.
    viewer_->ActivateScalePlane(0, 2.0f, 300.0f, 30.0f, 3, 12.0f, 6.0f);
    dialog_ = std::make_unique<VUNScalePlaneProperties>(nullptr, viewer_.get());
    dialog_->SetVisibility(VUNDlgShown);
  }
  // Null when the descendant found is not a spinner; the tests use the result directly, so the
  // keys must match the dialog's.
  VUNDlgSpinner* Spinner(const char* key) {
    return dynamic_cast<VUNDlgSpinner*>(dialog_->FindDescendant(key));
  }

  VUNRef<VUN3DViewer> viewer_ = VUNRef<VUN3DViewer>::Adopt(new VUN3DViewer);
  // Declared after viewer_ and so destroyed before it.
  std::unique_ptr<VUNScalePlaneProperties> dialog_;
};

TEST_F(ScalePlanePropertiesTest, StartsHiddenFromTheViewersValuesAndOffersApply) {
  // A second dialog, because the fixture has already shown its own and could not tell the initial
  // visibility.
  auto fresh = std::make_unique<VUNScalePlaneProperties>(nullptr, viewer_.get());
  EXPECT_EQ(fresh->GetVisibility(), VUNDlgHidden);
  EXPECT_TRUE(fresh->GetStyle() & VUNDlgWndApplyButton);
  EXPECT_EQ(fresh->GetDisplayedTitle(), "Scale Plane Properties");
  EXPECT_EQ(Spinner("Size")->GetCurrentValue(), 300.0f);
  EXPECT_EQ(Spinner("Step")->GetCurrentValue(), 30.0f);
  EXPECT_EQ(Spinner("Subdivisions")->GetCurrentValue(), 3.0f);
  EXPECT_EQ(viewer_->GetDrawCount(), 0);
}

TEST_F(ScalePlanePropertiesTest, OnAppliesTheValuesAndKeepsTheViewersScaleAndLabels) {
  ASSERT_TRUE(Spinner("Size")->UserType(800.0f));
  ASSERT_TRUE(Spinner("Subdivisions")->UserType(6.0f));
  dialog_->ActivateScalePlane(1);
  EXPECT_EQ(viewer_->IsScalePlaneActivated(), 1);
  // Only the size and the subdivisions were typed. The step stays at 30, and the 2, 12 and 6 come
  // back from what the viewer already held.
  EXPECT_EQ(viewer_->GetScalePlane(), (Plane{2.0f, 800.0f, 30.0f, 6, 12.0f, 6.0f}));
  dialog_->ActivateScalePlane(0);
  EXPECT_EQ(viewer_->IsScalePlaneActivated(), 0);
  EXPECT_EQ(viewer_->GetScalePlane(), (Plane{2.0f, 800.0f, 30.0f, 6, 12.0f, 6.0f}));
}

TEST_F(ScalePlanePropertiesTest, ValuesOutOfReachAreClampedAndShownAsApplied) {
  struct Row {
    float size, step, subdivisions;
    Plane applied;
  };
  // Each row is what is typed, then the plane expected. Sizes end up between 10 and 10000: 5
  // becomes 10 and 20000 becomes 10000. A step of 0 becomes 1, 2.5 subdivisions round to 3, and 99
  // are cut to 10.
  const Row rows[] = {
      {100.0f, 250.0f, 2.0f, {2.0f, 100.0f, 100.0f, 2, 12.0f, 6.0f}},  // a step beyond the size
      {5.0f, 1.0f, 2.5f, {2.0f, 10.0f, 1.0f, 3, 12.0f, 6.0f}},         // the spinners' ranges, rounding
      {20000.0f, 0.0f, 99.0f, {2.0f, 10000.0f, 1.0f, 10, 12.0f, 6.0f}},
  };
  for (const Row& row : rows) {
    Spinner("Size")->UserType(row.size);
    Spinner("Step")->UserType(row.step);
    Spinner("Subdivisions")->UserType(row.subdivisions);
    dialog_->ActivateScalePlane(1);
    EXPECT_EQ(viewer_->GetScalePlane(), row.applied)
        << row.size << " " << row.step << " " << row.subdivisions;
    // Read back after applying, so the user sees the clamped value and not the one typed.
    EXPECT_EQ(Spinner("Size")->GetCurrentValue(), row.applied.size);
    EXPECT_EQ(Spinner("Step")->GetCurrentValue(), row.applied.step);
    EXPECT_EQ(Spinner("Subdivisions")->GetCurrentValue(), static_cast<float>(row.applied.subdivisions));
  }
}

TEST_F(ScalePlanePropertiesTest, OnceTheViewerIsGoneNothingHappens) {
  // Releases the viewer while the dialog is still open. The null viewer below shows that the
  // dialog does not keep it alive; the two calls then only have to return.
  viewer_.reset();
  EXPECT_EQ(dialog_->GetViewer(), nullptr);
  dialog_->ActivateScalePlane(1);
  dialog_->ActivateScalePlane(0);
}

}  // namespace
