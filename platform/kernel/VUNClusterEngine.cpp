/*
 * Reads the text form of a cluster's state and answers queries about the state an engine holds.
 * Parse cuts the text into name=value items and hands each value to ParseSwitch or ParseMode. The
 * session's engine is a plain pointer that is not owned here, so whoever sets it keeps it alive
 * and can put back the previous one.
 */
#include "VUNClusterEngine.h"

#include <charconv>

#include "VUNBooleanWord.h"
#include "VUNMsgCatalog.h"

namespace {
VUNClusterEngine* current = nullptr;

// An unknown word leaves `on` as it was and gives false.
bool ParseSwitch(std::string_view value, bool& on) {
  const std::optional<bool> word = VUNBooleanWord(value);
  if (word) on = *word;
  return word.has_value();
}

bool ParseMode(std::string_view value, int low, int high, int& mode) {
  int v = 0;
  const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), v);
  // The number must fill the entire value, so "3x" fails although from_chars reads a 3 from it. An
  // empty value and "+3" fail too, and `mode` is then left alone.
  if (value.empty() || ec != std::errc() || end != value.data() + value.size() || v < low || v > high)
    return false;
  mode = v;
  return true;
}
}  // namespace

bool VUNClusterEngineState::Parse(std::string_view text, VUNClusterEngineState& state, std::string& problem) {
  // Works on a copy, so a bad item late in the text leaves the caller's state untouched. Names not
  // mentioned keep the values passed in, and a repeated name takes its last value.
  VUNClusterEngineState s = state;
  while (!text.empty()) {
    const std::size_t comma = text.find(',');
    const std::string_view item = text.substr(0, comma);
    // A trailing comma leaves nothing to read and is accepted, while an empty item between two
    // commas is refused as an unknown name.
    text = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
    const std::size_t eq = item.find('=');
    const std::string_view name = item.substr(0, eq);
    // Without "=" the entire item is the name and its value is empty, which ParseMode refuses.
    const std::string_view value = eq == std::string_view::npos ? std::string_view() : item.substr(eq + 1);
    bool ok = false;
    if (name == "frustum")
      ok = ParseSwitch(value, s.frustumCulling);
    else if (name == "master")
      ok = ParseSwitch(value, s.masterRendering);
    else if (name == "mouse")
      ok = ParseSwitch(value, s.startupMouseMode);
    else if (name == "overlay")
      ok = ParseSwitch(value, s.startupOverlayMode);
    else if (name == "pixel")
      ok = ParseMode(value, 1, 3, s.pixelCullingMode);
    else if (name == "lod")
      ok = ParseMode(value, 1, 5, s.lodMode);
    else {
      problem = VUNMsgCatalog::Text("VUNClusterEngine", "Problem.UnknownState", {name});
      return false;
    }
    if (!ok) {
      // Unknown names have already returned, so what is neither a switch nor "pixel" must be
      // "lod". A new setting needs its place here as well as in the chain above.
      const bool isSwitch = name == "frustum" || name == "master" || name == "mouse" || name == "overlay";
      const std::string expected =
          isSwitch          ? VUNMsgCatalog::Text("VUNDialogInput", "Expected.Boolean")
          : name == "pixel" ? VUNMsgCatalog::Text("VUNClusterEngine", "Expected.Range", {"1", "3"})
                            : VUNMsgCatalog::Text("VUNClusterEngine", "Expected.Range", {"1", "5"});
      problem = VUNMsgCatalog::Text("VUNClusterEngine", "Problem.BadValue", {value, name, expected});
      return false;
    }
  }
  state = s;
  return true;
}

VUNClusterEngine* VUNClusterEngine::GetClusterEngine() {
  return current;
}

VUNClusterEngine* VUNClusterEngine::SetClusterEngine(VUNClusterEngine* engine) {
  VUNClusterEngine* previous = current;
  current = engine;
  return previous;
}

// The node number is ignored here and in the queries below: one state answers for the entire
// cluster.
int VUNClusterEngine::DoFrustumCulling(int /*node*/) const {
  return state_.frustumCulling ? 1 : 0;
}
int VUNClusterEngine::GetPixelCullingMode(int /*node*/) const {
  return state_.pixelCullingMode;
}
int VUNClusterEngine::GetLODMode(int /*node*/) const {
  return state_.lodMode;
}
int VUNClusterEngine::DoMasterRendering(int /*node*/) const {
  return state_.masterRendering ? 1 : 0;
}
int VUNClusterEngine::GetStartupMouseMode(int /*node*/) const {
  return state_.startupMouseMode ? 1 : 0;
}
int VUNClusterEngine::GetStartupOverlayMode(int /*node*/) const {
  return state_.startupOverlayMode ? 1 : 0;
}
