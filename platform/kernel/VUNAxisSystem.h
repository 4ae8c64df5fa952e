// An axis system of a 3D scene: a name and three directions with an origin. It offers the
// geometric axis interface, through which commands read it when it is picked.
#pragma once

#include <string>

#include "VUNClassMacros.h"
#include "VUNGeoAxis.h"

class VUNAxisSystem : public VUNGeoAxis {
  VUN_DECLARE_CLASS
 public:
  VUNAxisSystem(std::string name, const VUNMathAxis& axis);
  ~VUNAxisSystem() override;

  // The name of the absolute axis system, which every scene has.
  static constexpr const char* kAbsoluteName = "Absolute";

  const std::string& GetName() const { return name_; }
  const VUNMathAxis& GetAxis() const { return axis_; }

  HRESULT GetMathAxis(VUNMathAxis& axis) override;

 protected:
  VUNBaseUnknown* QueryOwnInterface(const IID& iid) override;

 private:
  std::string name_;
  VUNMathAxis axis_;
};
