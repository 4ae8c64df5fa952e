// Setting frame of the Performance page for the level of detail (StaticLOD, DynamicLOD):
// a static and a dynamic slider, 0.0 to 40.0 in tenths, each with its label and lock. The
// viewers take the values as their static and dynamic display quality.
#pragma once

#include "VUNClassMacros.h"
#include "VUNDlgFrame.h"
#include "VUNQualitySliders.h"
#include "VUNRef.h"

class VUNIAVisualizationSettingAtt;

class VUNLODFrame : public VUNDlgFrame {
  VUN_DECLARE_CLASS
 public:
  VUNLODFrame(VUNDialog* parent, const VUNString& name, unsigned long long style);
  ~VUNLODFrame() override;
  const char* GetResourceFilename(int level) const override;

  // Silent: the slider shows the value (kept in its range by the slider), nothing is written.
  void SetStaticLOD(float value);
  void SetDynamicLOD(float value);

 private:
  void OnStatic(VUNCommand* publisher, VUNNotification* notification, VUNCommandClientData data);
  void OnDynamic(VUNCommand* publisher, VUNNotification* notification, VUNCommandClientData data);

  VUNQualitySliders<float> sliders_;  // static and dynamic sliders with their locks, their values
  VUNRef<VUNIAVisualizationSettingAtt> controller_;
};
