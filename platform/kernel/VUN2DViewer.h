// A viewer of 2D scenes; besides what every viewer keeps, its own background (previews set
// it directly) and whether that background is graduated.
#pragma once

#include <array>

#include "VUNViewer.h"

class VUN2DViewer : public VUNViewer {
  VUN_DECLARE_CLASS
 public:
  VUN2DViewer();
  ~VUN2DViewer() override;

  void SetBackgroundColor(float r, float g, float b, int flag);
  std::array<float, 3> GetBackgroundColor() const { return background_; }
  int GetBackgroundFlag() const { return backgroundFlag_; }
  void SetGraduatedBackground(int on);
  int GetGraduatedBackground() const { return graduated_; }

 private:
  std::array<float, 3> background_{};
  int backgroundFlag_ = 0;
  int graduated_ = 0;
};
