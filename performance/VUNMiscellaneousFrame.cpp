/*
 * Builds a small grid of check buttons and one spinner, and carries values between them and a
 * settings controller in both directions. User changes arrive in a single callback, OnChange,
 * which tells the widgets apart by publisher and writes the matching attribute. The setters carry
 * values the other way: the isoparametric pair is set silently, while the remaining switches
 * notify and so pass through OnChange again. The spinner's sensitivity depends on the
 * isoparametric box and its lock, and both paths have to keep it up to date.
 */
#include "VUNMiscellaneousFrame.h"

#include "VUNDlgCheckButton.h"
#include "VUNDlgLabel.h"
#include "VUNDlgLock.h"
#include "VUNDlgSpinner.h"
#include "VUNSettingFrameKit.h"
#include "VUNShaderPossible.h"

VUN_IMPLEMENT_CLASS(VUNMiscellaneousFrame, VUNKindImplementation, VUNDlgFrame, "VUNNull")

namespace {
constexpr const char* kCatalogue = "VUNMiscellaneousFrame";
}  // namespace

VUNMiscellaneousFrame::VUNMiscellaneousFrame(VUNDialog* parent, const VUNString& name,
                                             unsigned long long style)
    : VUNDlgFrame(parent, name, style) {
  using Core = VUNIVizVisualizationSettingAtt;
  VUNSettingFrameSetup setup(controller_);
  // Leaving here keeps every widget pointer null and registers no callback, so the frame stays
  // empty.
  if (!setup) return;
  VUNDlgFrame* inner = VUNMakeOptionsBox(this, "MiscellaneousFrame");

  isopar_ = new VUNDlgCheckButton(inner, "PerfoIsopar", 0);
  VUNSetChecked(isopar_, false, VUNNotify::Silent);
  nbIsopars_ = new VUNDlgSpinner(inner, "PerfoNbIsopars", 0x40000);
  nbIsopars_->SetRange(0.0f, 10.0f, 10, 1);
  // No decimals and a minimum width of three characters, so 5.0 appears as 5 padded with two
  // blanks.
  nbIsopars_->SetFormat("%3.f");
  VUNSetValue(nbIsopars_, 1.0f, VUNNotify::Silent);
  nbIsopars_->SetVisibleTextWidth(3);
  // Matches the box, which starts unchecked; OnChange and SetIsoparGeneration update this later.
  nbIsopars_->SetSensitivity(VUNDlgInsensitive);
  auto* nbIsoparsLabel = new VUNDlgLabel(inner, "PerfoNbIsoparsLabel", 0);
  // One lock stands for two attributes, so it is given both info getters, and row 1 of the grid
  // has no lock of its own.
  isoparLock_ =
      setup.MakeLock(inner, "IsoparLock", {&Core::GetIsoparGenerationModeInfo, &Core::GetNbIsoparsInfo});
  VUNAssociate(isoparLock_, {isopar_, nbIsopars_, nbIsoparsLabel});
  if (isoparLock_) {
    isoparLock_->SetSettingWidget("IsoparGenerationMode", "PerfoIsopar");
    isoparLock_->SetSettingWidget("NbIsopars", "PerfoNbIsoparsLabel");
  }

  lightViewer_ = new VUNDlgCheckButton(inner, "PerfoLightViewer", 0);
  VUNSetChecked(lightViewer_, false, VUNNotify::Silent);
  lightViewerLock_ = setup.MakeLock(inner, "LightViewerLock", {&Core::GetLightViewerModeInfo});
  VUNAssociate(lightViewerLock_, {lightViewer_});

  twoSide_ = new VUNDlgCheckButton(inner, "TwoSideLighting", 0);
  VUNSetChecked(twoSide_, true, VUNNotify::Silent);
  twoSideLock_ = setup.MakeLock(inner, "TwoSideLock", {&Core::GetTwoSideLightingModeInfo});
  VUNAssociate(twoSideLock_, {twoSide_});

  // The same method serves all the widgets, so a widget added here also needs its own branch in
  // OnChange.
  const auto onChange = &VUNMiscellaneousFrame::OnChange;
  VUNListen(this, isopar_, onChange);
  VUNListenModifyOnly(this, nbIsopars_, onChange);
  VUNListen(this, twoSide_, onChange);
  VUNListen(this, lightViewer_, onChange);

  // Arguments are row, then column: locks in column 0, buttons and the count label in column 1,
  // the spinner in column 2.
  VUNPlace(isoparLock_, 0, 0);
  VUNPlace(isopar_, 0, 1);
  VUNPlace(nbIsoparsLabel, 1, 1);
  VUNPlace(nbIsopars_, 1, 2);
  VUNPlace(twoSideLock_, 2, 0);
  VUNPlace(twoSide_, 2, 1);
  VUNPlace(lightViewerLock_, 3, 0);
  VUNPlace(lightViewer_, 3, 1);

  // Without shader support the frame has no shader row and its members stay null.
  if (ShaderPossible()) {
    shader_ = new VUNDlgCheckButton(inner, "Shader", 0);
    VUNSetChecked(shader_, false, VUNNotify::Silent);
    shaderLock_ = setup.MakeLock(inner, "ShaderLock", {&Core::GetShaderModeInfo});
    VUNAssociate(shaderLock_, {shader_});
    VUNListen(this, shader_, onChange);
    VUNPlace(shaderLock_, 4, 0);
    VUNPlace(shader_, 4, 1);
  }
}

VUNMiscellaneousFrame::~VUNMiscellaneousFrame() = default;

const char* VUNMiscellaneousFrame::GetResourceFilename(int level) const {
  // Level 0 names this class, and each higher level goes one step up the base classes: level 1
  // asks VUNDlgFrame for its level 0.
  return level > 0 ? VUNDlgFrame::GetResourceFilename(level - 1) : "VUNMiscellaneousFrame";
}

void VUNMiscellaneousFrame::OnChange(VUNCommand* publisher, VUNNotification*, VUNCommandClientData) {
  // A null publisher would match the null shader members of a frame without shaders.
  if (!publisher) return;
  if (publisher == isopar_) {
    const bool on = VUNIsChecked(isopar_);
    if (controller_) controller_->put_IsoparGenerationMode(on);
    VUNSetDependentSensitivity(nbIsopars_, on, isoparLock_);
    // Every change of the box, in both directions, warns again.
    VUNShowChangeWarning(this, "Notify", VUNFrameMessage(kCatalogue, "Warning"));
  } else if (publisher == nbIsopars_) {
    // The spinner holds a float and the attribute is an int; the cast drops any fraction, so 3.0
    // is written as 3.
    if (controller_) controller_->put_NbIsopars(static_cast<int>(nbIsopars_->GetCurrentValue()));
  } else if (publisher == twoSide_) {
    if (controller_) controller_->put_TwoSideLightingMode(VUNIsChecked(twoSide_));
  } else if (publisher == lightViewer_) {
    if (controller_) controller_->put_LightViewerMode(VUNIsChecked(lightViewer_));
  } else if (publisher == shader_) {
    if (controller_) controller_->put_ShaderMode(VUNIsChecked(shader_));
  }
}

void VUNMiscellaneousFrame::SetIsoparGeneration(int on) {
  // Silent, so a value loaded by the page shows no warning.
  VUNSetChecked(isopar_, on != 0, VUNNotify::Silent);
  // The silent change above does not reach OnChange, so the spinner has to be updated here or it
  // would keep the state of the previous value.
  VUNSetDependentSensitivity(nbIsopars_, on != 0, isoparLock_);
}

void VUNMiscellaneousFrame::SetNbIsopars(int n) {
  VUNSetValue(nbIsopars_, static_cast<float>(n), VUNNotify::Silent);
}

void VUNMiscellaneousFrame::SetTwoSideLightingMode(int on) {
  VUNSetChecked(twoSide_, on != 0, VUNNotify::Raise);
}

void VUNMiscellaneousFrame::SetLightViewerMode(int on) {
  VUNSetChecked(lightViewer_, on != 0, VUNNotify::Raise);
}

void VUNMiscellaneousFrame::SetShaderMode(int on) {
  // Same test as in the constructor, which creates the shader button only when it succeeds.
  if (ShaderPossible()) VUNSetChecked(shader_, on != 0, VUNNotify::Raise);
}
