// The colour map of a viewer: 256 indexed colours, components 0 to 1, black until set. The
// kernel draws highlighted representations in the selected-element entry, low-lighted ones
// in the under-intensified entry; the host's colour settings fill the named entries.
#pragma once

#include <array>
#include <memory>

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
  // Black for indices outside 0..255 and for entries never set.
  std::array<float, 3> GetColor(int index) const;

 private:
  using Color = std::array<float, 3>;
  struct Entry {
    int index;
    Color color;
  };
  // A viewer sets a handful of entries (a preview one, a session's viewer the host's named
  // ones): they are kept in place, and the whole table is made only once more are set.
  static constexpr int kInPlace = 8;

  // The entry's colour, null when it was never set; for the const and the mutable map.
  template <class Map>
  static auto* Find(Map& map, int index);

  VUNViewer& viewer_;
  int entryCount_ = 0;
  std::array<Entry, kInPlace> entries_;
  std::unique_ptr<std::array<Color, kSize>> table_;  // every entry, once made
};
