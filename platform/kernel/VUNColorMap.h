// The colour map of a viewer: 256 indexed colours, components 0 to 1.
#pragma once

#include <array>

class VUNViewer;

class VUNColorMap {
 public:
  static constexpr int kSize = 256;

  explicit VUNColorMap(VUNViewer& viewer) : viewer_(viewer) {}
  VUNColorMap(const VUNColorMap&) = delete;
  VUNColorMap& operator=(const VUNColorMap&) = delete;

  // Indices outside 0..255 are ignored.
  void SetColor(int index, float r, float g, float b);
  // Black for indices outside 0..255.
  std::array<float, 3> GetColor(int index) const;

 private:
  VUNViewer& viewer_;
  std::array<std::array<float, 3>, kSize> colors_{};
};
