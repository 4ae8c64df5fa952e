#include "VUNAccuracyFrame.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "VUN2DCustomRep.h"
#include "VUN2DLineGP.h"
#include "VUN2DViewer.h"
#include "VUNColorMap.h"
#include "VUNDlgLabel.h"
#include "VUNDlgLock.h"
#include "VUNDlgRadioButton.h"
#include "VUNDlgSlider.h"
#include "VUNDlgSpinner.h"
#include "VUNDlgToolsOptionsFrame.h"
#include "VUNEnv.h"
#include "VUNGraphicAttributeSet.h"
#include "VUNMathConstants.h"
#include "VUNMsgCatalog.h"
#include "VUNSettingFrameKit.h"
#include "VUNSystemColors.h"

VUN_IMPLEMENT_CLASS(VUNAccuracyFrame, VUNKindImplementation, VUNDlgFrame, "VUNNull")

// What each dimension shows, in the lock's order: mode, proportional, fixed and, in 3D, curve.
struct VUNAccuracyKeys {
  VUNSettingInfoGetter infos[4];
  int infoCount;  // the lock's settings
  int lockRows;   // the rows the lock spans
  bool curve;     // the curve accuracy row
  HRESULT (VUNIAVisualizationSettingAtt::*putMode)(unsigned char);
  HRESULT (VUNIAVisualizationSettingAtt::*putProportional)(double);
  HRESULT (VUNIAVisualizationSettingAtt::*putFixed)(double);
};

namespace {

constexpr VUNAccuracyKeys kKeys[2] = {
    {{&VUNIVizVisualizationSettingAtt::GetViz3DAccuracyModeInfo,
      &VUNIVizVisualizationSettingAtt::GetViz3DProportionnalAccuracyInfo,
      &VUNIVizVisualizationSettingAtt::GetViz3DFixedAccuracyInfo,
      &VUNIVizVisualizationSettingAtt::GetViz3DCurveAccuracyInfo},
     4,
     3,
     true,
     &VUNIAVisualizationSettingAtt::put_Viz3DAccuracyMode,
     &VUNIAVisualizationSettingAtt::put_Viz3DProportionnalAccuracy,
     &VUNIAVisualizationSettingAtt::put_Viz3DFixedAccuracy},
    {{&VUNIVizVisualizationSettingAtt::GetViz2DAccuracyModeInfo,
      &VUNIVizVisualizationSettingAtt::GetViz2DProportionnalAccuracyInfo,
      &VUNIVizVisualizationSettingAtt::GetViz2DFixedAccuracyInfo, nullptr},
     3,
     2,
     false,
     &VUNIAVisualizationSettingAtt::put_Viz2DAccuracyMode,
     &VUNIAVisualizationSettingAtt::put_Viz2DProportionnalAccuracy,
     &VUNIAVisualizationSettingAtt::put_Viz2DFixedAccuracy},
};

constexpr const char* kMicronVariable = "VUN_ALLOWED_ACCURACY_MICRON_ONLYFOR_QMW_LMT";

// What micron mode changes.
struct AccuracyScale {
  double lowerBound;  // of the proportional and fixed values given to the setters
  float spinnerMinimum;
  int spinnerWidth;
  const char* spinnerFormat;
  float sliderMinimum;
  int sliderSteps;
  int sliderDecimals;
  float referenceSag;
};
constexpr AccuracyScale kNormalScale{0.01, 0.01f, 4, "%5.2f", 0.01f, 99, 2, 0.01f};
constexpr AccuracyScale kMicronScale{0.001, 0.001f, 5, "%6.3f", 0.001f, 999, 3, 0.001f};

const AccuracyScale& ScaleOf(bool micron) {
  return micron ? kMicronScale : kNormalScale;
}

// Radius of the preview circle; the proportional sag is given per 100 of it.
constexpr float kRadius = 10.0f;

// The attribute words the preview primitives are drawn with.
VUNGraphicAttributeSet PreviewAttributes() {
  return VUNGraphicAttributeSet(0xFD040400u, 0x000000FFu);
}

// The sides of the regular polygon inscribed in the circle of radius 10 whose sides stray at
// most `sag` from the circle; 0 for a sag of 0 or NaN (no polygon). A sag of 20 or more (the
// diameter) gives a triangle; a negative or vanishing sag, for which the half-angle is 0,
// gives the most points the preview draws.
int PreviewSides(float sag) {
  if (sag == 0.0f || std::isnan(sag)) return 0;
  // acosf leaves [-1, 1] for sags above 20 or below 0: keep its argument inside.
  const float cosine = std::fmax(-1.0f, std::fmin(1.0f, 1.0f - sag / kRadius));
  const float halfAngle = std::acos(cosine);
  // Also catches the division by a zero half-angle (infinite quotient).
  const double quotient = VUNPI / static_cast<double>(halfAngle) + 0.5;
  const int n = quotient < VUNAccuracyFrame::kMaxPreviewPoints ? static_cast<int>(quotient)
                                                               : VUNAccuracyFrame::kMaxPreviewPoints;
  return n < 3 ? 3 : n;
}

// The polygon of `n` sides on the circle, turned by half a step: x, y pairs.
void ComputePolygon(int n, std::vector<float>& points) {
  const float step = static_cast<float>(VUNPI / n);
  points.resize(2 * static_cast<std::size_t>(n));
  for (int k = 0; k < n; ++k) {
    const float angle = static_cast<float>(2 * k + 1) * step;
    points[2 * static_cast<std::size_t>(k)] = std::cos(angle) * kRadius;
    points[2 * static_cast<std::size_t>(k) + 1] = std::sin(angle) * kRadius;
  }
}

// The preview primitive of the polygon of `n` sides. The previews of a page, and of every
// page opened after it, draw the same few polygons (the reference circle, the sag they start
// with, the sags loaded): the points of the last few are kept, those of the largest are not.
VUN2DLineGP* MakePolygonGP(int n) {
  struct Kept {
    int sides = 0;
    std::vector<float> points;
  };
  constexpr int kMostKeptSides = 1024;
  thread_local std::array<Kept, 4> kept;
  thread_local std::size_t replaced = 0;
  Kept* polygon = nullptr;
  for (Kept& k : kept)
    if (k.sides == n) polygon = &k;
  std::vector<float> unkept;
  const std::vector<float>* points = &unkept;
  if (polygon) {
    points = &polygon->points;
  } else if (n <= kMostKeptSides) {
    polygon = &kept[replaced];
    replaced = (replaced + 1) % kept.size();
    polygon->sides = n;
    ComputePolygon(n, polygon->points);
    points = &polygon->points;
  } else {
    ComputePolygon(n, unkept);
  }
  return new VUN2DLineGP(points->data(), n, 1, 2);
}

}  // namespace

VUNAccuracyFrame::VUNAccuracyFrame(VUNDialog* parent, const VUNString& name, unsigned long long style,
                                   int dimension)
    : VUNDlgFrame(parent, name, style), dimension_(dimension == 1 ? 1 : 0), keys_(&kKeys[dimension_]) {
  VUNSettingFrameSetup setup(controller_);
  if (!setup) return;
  const bool micron = IsMicronMode();
  const AccuracyScale& scale = ScaleOf(micron);
  // The box is made first (it holds the widgets) and placed once they are built.
  VUNDlgToolsOptionsFrame* box = VUNCreateOptionsBox(this, "AccuracyFrame");
  VUNDlgFrame* inner = box->GetOptionsFrame();

  proportionalRadio_ = new VUNDlgRadioButton(inner, "PropRadioButton", 0);
  VUNPlace(proportionalRadio_, 0, 1, 22);
  VUNListen(this, proportionalRadio_, &VUNAccuracyFrame::OnMode);

  fixedRadio_ = new VUNDlgRadioButton(inner, "FixRadioButton", 0);
  VUNPlace(fixedRadio_, 1, 1, 30);
  VUNListen(this, fixedRadio_, &VUNAccuracyFrame::OnMode);

  fixedSpinner_ = new VUNDlgSpinner(inner, "AccuracySpinner", 0x40000);
  VUNPlace(fixedSpinner_, 1, 2, 94);
  VUNSetValue(fixedSpinner_, 0.01f, VUNNotify::Silent);
  fixedSpinner_->SetRange(scale.spinnerMinimum, 10.0f, 999, 1);
  fixedSpinner_->SetVisibleTextWidth(scale.spinnerWidth);
  fixedSpinner_->SetFormat(scale.spinnerFormat);
  VUNListen(this, fixedSpinner_, &VUNAccuracyFrame::OnFixed);

  proportionalSlider_ = new VUNDlgSlider(inner, "AccuracySlider", 0);
  VUNPlace(proportionalSlider_, 0, 2, 94);
  proportionalSlider_->SetDecimalPoint(scale.sliderDecimals);
  VUNSetValue(proportionalSlider_, 0.01f, VUNNotify::Silent);
  proportionalSlider_->SetRange(scale.sliderMinimum, 1.0f, scale.sliderSteps);
  VUNListen(this, proportionalSlider_, &VUNAccuracyFrame::OnProportional);

  viewer_ = new VUN2DViewer(inner, "AccuracyViewer", 0xC0000, 100, 100, 0);
  VUNPlace(viewer_, 0, 3, 30, 2);
  BuildPreview(micron);

  const VUNAccuracyKeys& keys = *keys_;
  lock_ = setup.MakeLock(
      inner, "AccLock",
      std::span<const VUNSettingInfoGetter>(keys.infos, static_cast<std::size_t>(keys.infoCount)));
  VUNPlace(lock_, 0, 0, 30, keys.lockRows);
  VUNAssociate(lock_, {inner});
  if (lock_) {
    // The infos come in the order mode, proportional, fixed, curves; each is named by what shows it.
    static constexpr const char* kWidgets[] = {nullptr, "PropRadioButton", "FixRadioButton", "CurveLabel"};
    const std::vector<VUNSettingInfo> infos = lock_->GetSettingInfos();
    for (std::size_t i = 0; i < infos.size() && i < std::size(kWidgets); ++i) {
      if (!infos[i].GetName()) continue;
      if (kWidgets[i])
        lock_->SetSettingWidget(infos[i].GetName(), kWidgets[i]);
      else
        lock_->SetSettingLabel(infos[i].GetName(),
                               VUNMsgCatalog::BuildMessage("VUNAccuracyFrame", "AccuracyMode.Label", nullptr,
                                                           0, "Proportional or fixed")
                                   .ConvertToChar());
    }
  }

  if (keys.curve) {
    VUNPlace(new VUNDlgLabel(inner, "CurveLabel", 0), 2, 1, 94);
    curveSlider_ = new VUNDlgSlider(inner, "AccCurveSlider", 0);
    VUNPlace(curveSlider_, 2, 2, 94);
    curveSlider_->SetDecimalPoint(2);
    VUNSetValue(curveSlider_, 1.0f, VUNNotify::Silent);
    curveSlider_->SetRange(0.1f, 1.0f, 90);
    VUNListen(this, curveSlider_, &VUNAccuracyFrame::OnCurve);
    VUNPlace(new VUNDlgLabel(inner, "CurveLabelEnd", 0), 2, 3, 94);
  }

  VUNPlaceOptionsBox(this, box);
}

VUNAccuracyFrame::~VUNAccuracyFrame() {
  // The polygon goes with its representation; the viewer, a child widget, forgets both.
  if (polygonRep_) polygonRep_->Destroy();
  if (referenceRep_) referenceRep_->Destroy();
}

const char* VUNAccuracyFrame::GetResourceFilename(int level) const {
  return level > 0 ? VUNDlgFrame::GetResourceFilename(level - 1) : "VUNAccuracyFrame";
}

bool VUNAccuracyFrame::IsMicronMode() const {
  return dimension_ == 0 && VUNGetEnv(kMicronVariable) != nullptr;
}

void VUNAccuracyFrame::BuildPreview(bool micron) {
  if (!viewer_) return;
  viewer_->SetGraduatedBackground(0);
  // The background of the dialog around it: the system's colour of 3D faces, 0x00BBGGRR.
  const unsigned long face = GetSysColor(VUNSysColor3DFace);
  const float red = static_cast<float>((face & 0xFF) / 255.0);
  const float green = static_cast<float>(((face >> 8) & 0xFF) / 255.0);
  const float blue = static_cast<float>(((face >> 16) & 0xFF) / 255.0);
  if (VUNColorMap* map = viewer_->GetVUNColormap()) map->SetColor(254, red, green, blue);
  viewer_->SetBackgroundColor(red, green, blue, 1);

  referenceRep_ = new VUN2DCustomRep;
  VUNGraphicAttributeSet circle = PreviewAttributes();
  circle.SetColor(255);
  circle.SetColorRGBA(0, 0, 0, 255);
  referenceRep_->AddGP(MakePolygonGP(PreviewSides(ScaleOf(micron).referenceSag)), circle);
  viewer_->AddRep(referenceRep_);

  polygonRep_ = new VUN2DCustomRep;
  viewer_->AddRep(polygonRep_);

  UpdatePreview(0.01f);
  viewer_->ReframeOn(-12, 12, -12, 12);
}

void VUNAccuracyFrame::HoldPreview() {
  ++previewHolds_;
}

void VUNAccuracyFrame::ReleasePreview() {
  if (previewHolds_ == 0 || --previewHolds_ > 0 || !previewPending_) return;
  previewPending_ = false;
  UpdatePreview(pendingSag_);
}

void VUNAccuracyFrame::UpdatePreview(float sag) {
  if (!polygonRep_) return;
  if (previewHolds_ > 0) {
    // Only the last sag asked for while held is drawn, once, when the hold ends.
    previewPending_ = true;
    pendingSag_ = sag;
    return;
  }
  const int sides = PreviewSides(sag);
  // The points depend on the sides alone: a polygon of as many sides is kept and redrawn.
  if (sides != 0 && polygon_ && polygonRep_->GetGPSize() != 0 && polygon_->GetPointCount() == sides) {
    if (viewer_) viewer_->Draw();
    return;
  }
  if (polygon_ && polygonRep_->GetGPSize() != 0) {
    polygonRep_->RemoveGP(polygon_);
    polygon_->Destroy();
    polygon_ = nullptr;
  }
  if (sides == 0) return;  // a sag of 0: the reference circle alone, not redrawn
  polygon_ = MakePolygonGP(sides);
  polygonRep_->AddGP(polygon_, PreviewAttributes());
  if (viewer_) viewer_->Draw();
}

void VUNAccuracyFrame::UpdateSensitivity() {
  if (proportionalRadio_) proportionalRadio_->SetSensitivity(VUNDlgSensitive);
  if (fixedRadio_) fixedRadio_->SetSensitivity(VUNDlgSensitive);
  const bool proportional = VUNIsChecked(proportionalRadio_);
  if (fixedSpinner_) fixedSpinner_->SetSensitivity(proportional ? VUNDlgInsensitive : VUNDlgSensitive);
  if (proportionalSlider_)
    proportionalSlider_->SetSensitivity(proportional ? VUNDlgSensitive : VUNDlgInsensitive);
}

float VUNAccuracyFrame::ProportionalSag() const {
  return proportionalSlider_ ? proportionalSlider_->GetCurrentValue() * kRadius / 100.0f : 0.0f;
}

float VUNAccuracyFrame::SpinnerValue() const {
  return fixedSpinner_ ? fixedSpinner_->GetCurrentValue() : 0.0f;
}

void VUNAccuracyFrame::OnMode(VUNCommand* publisher, VUNNotification*, VUNCommandClientData) {
  if (!publisher) return;
  int mode = -1;
  float sag = 0.0f;
  if (publisher == proportionalRadio_ && VUNIsChecked(proportionalRadio_)) {
    mode = 0;
    sag = ProportionalSag();
  } else if (publisher == fixedRadio_ && VUNIsChecked(fixedRadio_)) {
    mode = 1;
    sag = SpinnerValue();
  }
  if (mode >= 0) {
    accuracyMode_ = mode;
    if (controller_) (controller_.get()->*keys_->putMode)(mode == 1);
    UpdatePreview(sag);
  }
  UpdateSensitivity();
}

void VUNAccuracyFrame::OnProportional(VUNCommand*, VUNNotification*, VUNCommandClientData) {
  if (!proportionalSlider_ || !controller_) return;
  proportionalAccuracy_ = proportionalSlider_->GetCurrentValue();
  (controller_.get()->*keys_->putProportional)(proportionalAccuracy_);
  UpdatePreview(proportionalAccuracy_ * kRadius / 100.0f);
}

void VUNAccuracyFrame::OnFixed(VUNCommand*, VUNNotification*, VUNCommandClientData) {
  if (!fixedSpinner_) return;
  fixedAccuracy_ = fixedSpinner_->GetCurrentValue();
  if (controller_) (controller_.get()->*keys_->putFixed)(fixedAccuracy_);
  UpdatePreview(fixedAccuracy_);
}

void VUNAccuracyFrame::OnCurve(VUNCommand*, VUNNotification*, VUNCommandClientData) {
  if (!keys_->curve || !curveSlider_ || !controller_) return;
  curveAccuracy_ = curveSlider_->GetCurrentValue();
  controller_->put_Viz3DCurveAccuracy(curveAccuracy_);
}

void VUNAccuracyFrame::SetAccuracyMode(int mode) {
  float sag = 0.0f;
  if (mode == 0) {
    VUNSetChecked(proportionalRadio_, true, VUNNotify::Silent);
    sag = ProportionalSag();
  } else {
    VUNSetChecked(fixedRadio_, true, VUNNotify::Silent);
    sag = SpinnerValue();
  }
  accuracyMode_ = mode == 0 ? 0 : 1;
  UpdatePreview(sag);
  UpdateSensitivity();
}

void VUNAccuracyFrame::SetProportionnalAccuracy(float value) {
  const double bound = ScaleOf(IsMicronMode()).lowerBound;
  // NaN is raised to the bound as well: it would leave the widget and the preview apart.
  if (!(static_cast<double>(value) >= bound)) value = static_cast<float>(bound);
  proportionalAccuracy_ = value;
  VUNSetValue(proportionalSlider_, value, VUNNotify::Silent);
  if (accuracyMode_ == 0) UpdatePreview(value * kRadius / 100.0f);
}

void VUNAccuracyFrame::SetFixedAccuracy(float value) {
  const double bound = ScaleOf(IsMicronMode()).lowerBound;
  if (!(static_cast<double>(value) >= bound)) value = static_cast<float>(bound);
  fixedAccuracy_ = value;
  VUNSetValue(fixedSpinner_, value, VUNNotify::Silent);
  if (accuracyMode_ != 0) UpdatePreview(value);
}

void VUNAccuracyFrame::SetCurveAccuracy(float value) {
  if (!keys_->curve) return;
  if (!(value >= 0.1f)) value = 0.1f;  // NaN included
  if (value > 1.0f) value = 1.0f;
  curveAccuracy_ = value;
  VUNSetValue(curveSlider_, value, VUNNotify::Silent);
}
