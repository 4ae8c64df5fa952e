// Back-face culling as the store keeps it, 0 to 3, by the states of the Performance page's
// two check buttons "BackFaceCulling" and "BackFaceCullingOnSolids": 0 and 1 on solids (off,
// on), 2 and 3 on every face (on, off). The automation controller and the page read the
// modes from here.
#pragma once

struct VUNBackFaceCullingState {
  bool culling;
  bool onSolids;
};

// The states of the stored modes 0 to 3.
inline constexpr VUNBackFaceCullingState kVUNBackFaceCullingStates[] = {
    {false, true}, {true, true}, {true, false}, {false, false}};

constexpr bool VUNIsBackFaceCullingMode(int stored) {
  return stored >= 0 && stored <= 3;
}

// The stored mode of the two states.
constexpr int VUNBackFaceCullingModeOf(bool culling, bool onSolids) {
  if (onSolids) return culling ? 1 : 0;
  return culling ? 2 : 3;
}
