// Setting frame of the Performance page for the tessellation accuracy of 3D (dimension 0) or
// 2D (dimension 1) geometry: a proportional sag on a slider or a fixed sag on a spinner,
// chosen by a radio pair, the 3D curve accuracy ratio, one lock for the group, and a small
// preview of the polygon the chosen sag gives for a circle of radius 10.
#pragma once

#include "VUNClassMacros.h"
#include "VUNDlgFrame.h"
#include "VUNRef.h"

class VUN2DCustomRep;
class VUN2DLineGP;
class VUN2DViewer;
class VUNDlgLock;
class VUNDlgRadioButton;
class VUNDlgSlider;
class VUNDlgSpinner;
class VUNIAVisualizationSettingAtt;
struct VUNAccuracyKeys;

class VUNAccuracyFrame : public VUNDlgFrame {
  VUN_DECLARE_CLASS
 public:
  // Any dimension but 1 is taken as 0 (3D).
  VUNAccuracyFrame(VUNDialog* parent, const VUNString& name, unsigned long long style, int dimension);
  ~VUNAccuracyFrame() override;
  const char* GetResourceFilename(int level) const override;

  // 0 proportional, any other value fixed.
  void SetAccuracyMode(int mode);
  // Values below the lower bound (0.001 in micron mode, else 0.01) are raised to it.
  void SetProportionnalAccuracy(float value);
  void SetFixedAccuracy(float value);
  // 3D only; kept within 0.1 to 1.0.
  void SetCurveAccuracy(float value);

  // While held (the page's load), the preview only notes the sag it is asked for; the last
  // release draws it once. Holds nest.
  void HoldPreview();
  void ReleasePreview();

  // Most points the preview polygon gets, however small the sag.
  static constexpr int kMaxPreviewPoints = 10000;

 private:
  // Lets the tests drive the preview with sags no widget can give.
  friend class VUNAccuracyFramePeer;

  // Micron mode: the 3D instance while the environment variable is defined.
  bool IsMicronMode() const;
  void BuildPreview(bool micron);
  void UpdatePreview(float sag);
  void UpdateSensitivity();
  // The preview sag of the proportional slider's value (0 without slider).
  float ProportionalSag() const;
  float SpinnerValue() const;

  void OnMode(VUNCommand* publisher, VUNNotification* notification, VUNCommandClientData data);
  void OnProportional(VUNCommand* publisher, VUNNotification* notification, VUNCommandClientData data);
  void OnFixed(VUNCommand* publisher, VUNNotification* notification, VUNCommandClientData data);
  void OnCurve(VUNCommand* publisher, VUNNotification* notification, VUNCommandClientData data);

  VUNDlgSlider* proportionalSlider_ = nullptr;
  VUNDlgSlider* curveSlider_ = nullptr;
  VUNDlgLock* lock_ = nullptr;
  VUNDlgSpinner* fixedSpinner_ = nullptr;
  VUN2DViewer* viewer_ = nullptr;
  VUNDlgRadioButton* proportionalRadio_ = nullptr;
  VUNDlgRadioButton* fixedRadio_ = nullptr;
  VUN2DCustomRep* polygonRep_ = nullptr;    // owned, destroyed by the destructor
  VUN2DCustomRep* referenceRep_ = nullptr;  // owned, destroyed by the destructor
  VUN2DLineGP* polygon_ = nullptr;          // held by polygonRep_
  float proportionalAccuracy_ = 0.01f;
  float fixedAccuracy_ = 0.01f;
  float curveAccuracy_ = 1.0f;
  int accuracyMode_ = 0;
  int dimension_ = 0;
  VUNRef<VUNIAVisualizationSettingAtt> controller_;
  const VUNAccuracyKeys* keys_;  // the attributes of the dimension
  int previewHolds_ = 0;
  bool previewPending_ = false;
  float pendingSag_ = 0.0f;
};
