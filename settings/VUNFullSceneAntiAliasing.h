// Full-scene anti-aliasing as the store keeps it and as scripts and the Visualization page's
// samples combo see it. Stored: 0 none, 1 one sample, 2 to 5 for 2, 4, 8 and 16 samples.
// Scripts and the combo: 0 none, 1 to 4 for 2, 4, 8 and 16 samples; stored mode 1 has no
// script value. The automation controller, the propagation to the viewers, the page and its
// editor's commit all read the modes from here.
#pragma once

#include <iterator>

// The sample counts of the script values 1 to 4, which are the stored modes 2 to 5.
inline constexpr int kVUNAntiAliasingSampleCounts[] = {2, 4, 8, 16};
inline constexpr int kVUNAntiAliasingSampleModes = static_cast<int>(std::size(kVUNAntiAliasingSampleCounts));
// The stored mode of the first sample count.
inline constexpr int kVUNFirstStoredAntiAliasingSamples = 2;

// The stored mode of a script value; 0 for a value outside 0 to 4.
constexpr int VUNStoredAntiAliasingOfScript(int script) {
  if (script < 1 || script > kVUNAntiAliasingSampleModes) return 0;
  return script - 1 + kVUNFirstStoredAntiAliasingSamples;
}

// The script value of a stored mode; -1 for a stored mode that has none (1, or out of range).
constexpr int VUNScriptAntiAliasingOfStored(int stored) {
  if (stored == 0) return 0;
  const int script = stored - kVUNFirstStoredAntiAliasingSamples + 1;
  return script >= 1 && script <= kVUNAntiAliasingSampleModes ? script : -1;
}

// The jittering samples the viewers are given for a stored mode: 0 without anti-aliasing.
constexpr int VUNJitteringSamplesOfStored(int stored) {
  if (stored == 1) return 1;
  const int script = VUNScriptAntiAliasingOfStored(stored);
  return script > 0 ? kVUNAntiAliasingSampleCounts[script - 1] : 0;
}

// The jittering samples of a script value.
constexpr int VUNJitteringSamplesOfScript(int script) {
  return VUNJitteringSamplesOfStored(VUNStoredAntiAliasingOfScript(script));
}
