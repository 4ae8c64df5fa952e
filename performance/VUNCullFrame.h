// Setting frame of the Performance page for culling (StaticCull, DynamicCull): a static and
// a dynamic slider of whole values 0 to 40, each with its label and lock. The viewers take
// the values as their static and dynamic culling quality.
#pragma once

#include "VUNClassMacros.h"
#include "VUNDlgFrame.h"
#include "VUNQualitySliders.h"
#include "VUNRef.h"

class VUNIAVisualizationSettingAtt;

class VUNCullFrame : public VUNDlgFrame {
  VUN_DECLARE_CLASS
 public:
  VUNCullFrame(VUNDialog* parent, const VUNString& name, unsigned long long style);
  ~VUNCullFrame() override;
  const char* GetResourceFilename(int level) const override;

  // Silent: the slider shows the value (kept in its range by the slider), nothing is written.
  void SetStaticCull(int value);
  void SetDynamicCull(int value);

 private:
  void OnStatic(VUNCommand* publisher, VUNNotification* notification, VUNCommandClientData data);
  void OnDynamic(VUNCommand* publisher, VUNNotification* notification, VUNCommandClientData data);

  VUNQualitySliders<int> sliders_;  // static and dynamic sliders with their locks, their values
  VUNRef<VUNIAVisualizationSettingAtt> controller_;
};
