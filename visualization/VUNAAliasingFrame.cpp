#include "VUNAAliasingFrame.h"

#include <iterator>
#include <vector>

#include "VUNDlgCheckButton.h"
#include "VUNDlgCombo.h"
#include "VUNDlgLabel.h"
#include "VUNDlgLock.h"
#include "VUNDlgSpinner.h"
#include "VUNFullSceneAntiAliasing.h"
#include "VUNMsgCatalog.h"
#include "VUNSettingFrameKit.h"

VUN_IMPLEMENT_CLASS(VUNAAliasingFrame, VUNKindImplementation, VUNDlgFrame, "VUNNull")

namespace {
// The samples combo's rows, one per sample count; row r is the controller's value r + 1.
constexpr const char* kSamples[] = {"2x", "4x", "8x", "16x"};
constexpr int kSampleRows = kVUNAntiAliasingSampleModes;
static_assert(std::size(kSamples) == std::size(kVUNAntiAliasingSampleCounts), "one row per sample count");

// The samples combo's lines, made once and shared by every samples combo.
const std::vector<VUNUnicodeString>& SampleLines() {
  static const std::vector<VUNUnicodeString> lines(std::begin(kSamples), std::end(kSamples));
  return lines;
}
}  // namespace

VUNAAliasingFrame::VUNAAliasingFrame(VUNDialog* parent, const VUNString& name, unsigned long long style)
    : VUNDlgFrame(parent, name, style) {
  VUNSettingFrameSetup setup(controller_);
  if (!setup) return;
  VUNDlgFrame* inner = VUNMakeOptionsBox(this, "AAliasingFrame");
  if (!inner) return;

  // Line anti-aliasing and its offset.
  edgesLines_ = new VUNDlgCheckButton(inner, "EdgesLines", 0);
  VUNSetChecked(edgesLines_, false, VUNNotify::Silent);
  lineLock_ = setup.MakeLock(inner, "AAliasingLock",
                             {&VUNIVizVisualizationSettingAtt::GetAntiAliasingModeInfo,
                              &VUNIVizVisualizationSettingAtt::GetAntiAliasingOffsetInfo});
  VUNAssociate(lineLock_, {edgesLines_});
  if (lineLock_) {
    lineLock_->SetSettingWidget("AntiAliasingMode", "EdgesLines");
    lineLock_->SetSettingLabel("AntiAliasingOffset",
                               VUNMsgCatalog::BuildMessage("VUNAAliasingFrame", "AntiAliasingOffset.Label",
                                                           nullptr, 0, "Edges and lines offset")
                                   .ConvertToChar());
  }
  VUNPlace(lineLock_, 0, 0);
  VUNPlace(edgesLines_, 0, 1);
  VUNListen(this, edgesLines_, &VUNAAliasingFrame::OnSwitch);

  auto* offsetLabel = new VUNDlgLabel(inner, "EdgesLinesLabel", 0);
  offset_ = new VUNDlgSpinner(inner, "EdgesLinesSpinner", 0x40000);
  offset_->SetSensitivity(VUNDlgInsensitive);
  offset_->SetVisibleTextWidth(3);
  offset_->SetFormat("%3.1f");
  VUNSetValue(offset_, 0.2f, VUNNotify::Silent);
  // The store's range: a stored 1.0 is shown as it is, and an OK without input keeps it.
  offset_->SetRange(0.0f, 1.0f, 10, 1);
  VUNAssociate(lineLock_, {offset_, offsetLabel});
  VUNPlace(offsetLabel, 0, 2, 126);
  VUNPlace(offset_, 0, 3);
  VUNListen(this, offset_, &VUNAAliasingFrame::OnOffset);

  // Full-scene anti-aliasing and its samples.
  fullScene_ = new VUNDlgCheckButton(inner, "FullScene", 0);
  VUNSetChecked(fullScene_, false, VUNNotify::Silent);
  fullSceneLock_ =
      setup.MakeLock(inner, "FSAALock", {&VUNIVizVisualizationSettingAtt::GetFullSceneAntiAliasingModeInfo});
  VUNAssociate(fullSceneLock_, {fullScene_});
  VUNPlace(fullSceneLock_, 1, 0);
  VUNPlace(fullScene_, 1, 1);
  VUNListen(this, fullScene_, &VUNAAliasingFrame::OnSwitch);

  auto* samplesLabel = new VUNDlgLabel(inner, "SuperSampling", 0);
  samples_ = new VUNDlgCombo(inner, "NbSamples", 0x40000);
  samples_->ShareLines(SampleLines());
  samples_->SetSelect(1, static_cast<int>(VUNNotify::Silent));
  if (!VUNIsChecked(fullScene_)) samples_->SetSensitivity(VUNDlgInsensitive);
  VUNAssociate(fullSceneLock_, {samples_, samplesLabel});
  VUNPlace(samplesLabel, 1, 2, 126);
  VUNPlace(samples_, 1, 3, 126);
  VUNListen(this, samples_, &VUNAAliasingFrame::OnSamples);
}

VUNAAliasingFrame::~VUNAAliasingFrame() = default;

// Level 0 is this frame's own catalogue. Higher levels are passed to the base one lower, so level
// 1 is the base's level 0.
const char* VUNAAliasingFrame::GetResourceFilename(int level) const {
  return level > 0 ? VUNDlgFrame::GetResourceFilename(level - 1) : "VUNAAliasingFrame";
}

void VUNAAliasingFrame::WriteSamples() {
  const int row = samples_ ? samples_->GetSelect() : 0;
  // A negative row, when nothing is selected, is not written. Without a combo, row 0 is taken and
  // the value is 1.
  if (controller_ && row >= 0 && row < kSampleRows) controller_->put_FullSceneAntiAliasingMode(row + 1);
}

// Either button: both rows are refreshed and written.
void VUNAAliasingFrame::OnSwitch(VUNCommand*, VUNNotification*, VUNCommandClientData) {
  const bool lines = VUNIsChecked(edgesLines_);
  VUNSetDependentSensitivity(offset_, lines, lineLock_);
  if (controller_) controller_->put_AntiAliasingMode(lines);

  const bool fullScene = VUNIsChecked(fullScene_);
  VUNSetDependentSensitivity(samples_, fullScene, fullSceneLock_);
  // Switching on writes the row currently selected, so "8x" on row 2 gives 3. Switching off writes
  // 0 but leaves the row selected for the next time.
  if (fullScene)
    WriteSamples();
  else if (controller_)
    controller_->put_FullSceneAntiAliasingMode(0);
}

// Up, down or typed: the offset is written only when it differs from the stored one.
void VUNAAliasingFrame::OnOffset(VUNCommand*, VUNNotification*, VUNCommandClientData) {
  if (!controller_ || !offset_) return;
  double stored = 0.0;
  // Reading the stored offset first means that showing a value just loaded causes no write when
  // the two are equal.
  controller_->get_AntiAliasingOffset(stored);
  const double shown = static_cast<double>(offset_->GetCurrentValue());
  if (stored != shown) controller_->put_AntiAliasingOffset(shown);
}

void VUNAAliasingFrame::OnSamples(VUNCommand*, VUNNotification*, VUNCommandClientData) {
  WriteSamples();
}

void VUNAAliasingFrame::SetAntiAliasingMode(int on) {
  if (!edgesLines_) return;
  // The silent change does not run OnSwitch, so nothing is written and the spinner's sensitivity
  // has to be set here.
  VUNSetChecked(edgesLines_, on != 0, VUNNotify::Silent);
  VUNSetDependentSensitivity(offset_, on != 0, lineLock_);
}

void VUNAAliasingFrame::SetAntiAliasingOffset(float value) {
  VUNSetValue(offset_, value, VUNNotify::Raise);
}

// Silent: a load writes nothing. A mode the combo has no row for (1, one sample) shows the
// box unchecked and stays stored until the user changes the row or the box.
void VUNAAliasingFrame::SetFullSceneAntiAliasingMode(unsigned int stored) {
  if (!fullScene_) return;
  if (stored == 0 || (stored == 1 && samples_)) {
    VUNSetChecked(fullScene_, false, VUNNotify::Silent);
    // The row the page starts with, as a page built now shows it.
    if (samples_) samples_->SetSelect(1, static_cast<int>(VUNNotify::Silent));
    VUNSetDependentSensitivity(samples_, false, fullSceneLock_);
    return;
  }
  if (!samples_) return;
  const int script = VUNScriptAntiAliasingOfStored(static_cast<int>(stored));
  if (script > 0) samples_->SetSelect(script - 1, static_cast<int>(VUNNotify::Silent));
  VUNSetChecked(fullScene_, true, VUNNotify::Silent);
  VUNSetDependentSensitivity(samples_, true, fullSceneLock_);
}
