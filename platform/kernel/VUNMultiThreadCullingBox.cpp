/*
 * Lets the user choose how many threads cull a viewer's scene, through a spinner that exists only
 * once Build() has run. The constructor ties the box's buttons to Apply() and Close(). Build() and
 * Apply() both reach the viewer through GetViewer(), so one destroyed while the box is open counts
 * as no viewer.
 */
#include "VUNMultiThreadCullingBox.h"

#include <algorithm>
#include <cmath>

#include "VUNDlgButtonWatcher.h"
#include "VUNDlgLabel.h"
#include "VUNDlgSpinner.h"
#include "VUNThreads.h"
#include "VUNViewer.h"

VUN_IMPLEMENT_CLASS(VUNMultiThreadCullingBox, VUNKindImplementation, VUNDlgDialog, "VUNNull")

VUNMultiThreadCullingBox::VUNMultiThreadCullingBox(VUNDialog* parent, VUNViewer* viewer)
    : VUNDlgDialog(parent, "MultiThreadCullingBox", VUNDlgWndApplyButton),
      viewer_(viewer),
      viewerLife_(viewer ? viewer->LifeToken() : std::weak_ptr<const void>()),
      buttons_(std::make_unique<VUNDlgButtonWatcher>(this)) {
  // Registered now, before any opener listens: the box has done its part when the opener
  // hears of the button.
  buttons_->On(GetDiaOKNotification(), [this] {
    Apply();
    Close();
  });
  buttons_->On(GetDiaAPPLYNotification(), [this] { Apply(); });
  buttons_->On(GetDiaCANCELNotification(), [this] { Close(); });
  buttons_->On(GetWindCloseNotification(), [this] { Close(); });
}

VUNMultiThreadCullingBox::~VUNMultiThreadCullingBox() = default;

const char* VUNMultiThreadCullingBox::GetResourceFilename(int level) const {
  return level > 0 ? VUNDlgDialog::GetResourceFilename(level - 1) : "VUNMultiThreadCullingBox";
}

VUNViewer* VUNMultiThreadCullingBox::GetViewer() const {
  // A box made without a viewer holds an empty token, which also counts as expired.
  return viewerLife_.expired() ? nullptr : viewer_;
}

void VUNMultiThreadCullingBox::Build() {
  // The spinner pointer doubles as the mark that the widgets exist, so a second call adds nothing.
  if (threads_) return;
  auto* label = new VUNDlgLabel(this, "CullingThreadsLabel", 0);
  label->SetGridConstraints(0, 0, 1, 1, 22);
  threads_ = new VUNDlgSpinner(this, "CullingThreads", 0);
  threads_->SetGridConstraints(0, 1, 1, 1, 30);
  const int most = std::max(2, VUNThreads::GetProcessorsNumber());
  // With 8 processors the range is 1 to 8 with 7 intervals, one per thread; with a single
  // processor it is 1 to 2 with 1.
  threads_->SetRange(1.0f, static_cast<float>(most), most - 1);
  threads_->SetFormat("%.0f");
  threads_->SetVisibleTextWidth(6);
  VUNViewer* viewer = GetViewer();
  threads_->SetCurrentValue(static_cast<float>(viewer ? viewer->GetCullingThreads() : 1), 0);
  if (!viewer) threads_->SetSensitivity(VUNDlgInsensitive);
}

void VUNMultiThreadCullingBox::Apply() {
  VUNViewer* viewer = GetViewer();
  if (!viewer || !threads_) return;
  // Whole threads, shown as they are applied.
  const int threads = std::max(1, static_cast<int>(std::lround(threads_->GetCurrentValue())));
  threads_->SetCurrentValue(static_cast<float>(threads), 0);
  viewer->SetCullingThreads(threads);
}

void VUNMultiThreadCullingBox::Close() {
  SetVisibility(VUNDlgHidden);
  // Destruction is delayed because Close() runs inside a callback held by buttons_, which the box
  // owns and would destroy with itself.
  RequestDelayedDestruction();
}
