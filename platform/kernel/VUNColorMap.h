// The colour map of a viewer: 256 indexed colours, components 0 to 1. The kernel draws
// highlighted representations in the selected-element entry, low-lighted ones in the
// under-intensified entry; the host's colour settings fill the named entries.
#pragma once

#include <array>

class VUNViewer;

class VUNColorMap {
 public:
  static constexpr int kSize = 256;
  // Entries the host's colour settings go to.
  static constexpr int kSelectedEdge = 239;
  static constexpr int kUpdateNeeded = 240;
  static constexpr int kHandles = 241;
  static constexpr int kSelectedElement = 251;   // highlighted representations
  static constexpr int kUnderIntensified = 252;  // low-lighted representations
  static constexpr int kBackground = 254;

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
