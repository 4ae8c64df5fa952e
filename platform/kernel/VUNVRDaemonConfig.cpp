/*
 * Converts between a list of daemon configurations and its one-line text form, and supplies the
 * default list. ParseList cuts the text at commas and each entry at its first colon, checks the
 * parts and collects the results in a local list, which replaces the caller's only once every
 * entry has passed. FormatList goes the other way, and both take the state words from StateName,
 * so the two directions cannot drift apart.
 */
#include "VUNVRDaemonConfig.h"

#include <algorithm>

#include "VUNMsgCatalog.h"

namespace {
// ParseList recognises only the states listed here, so a state added to the enum needs an entry
// here as well as a word in StateName.
constexpr VUNVRDaemonConfig::State kStates[] = {
    VUNVRDaemonConfig::State::kAvailable, VUNVRDaemonConfig::State::kUnavailable,
    VUNVRDaemonConfig::State::kUninstalled, VUNVRDaemonConfig::State::kBroken};

bool ValidNameCharacter(char c) {
  // Where char is signed, bytes from 0x80 up are negative and would fail the comparison with the
  // space; as unsigned they pass, so UTF-8 names are accepted.
  const auto u = static_cast<unsigned char>(c);
  return u > ' ' && u != 0x7F && c != ',' && c != ':';
}
}  // namespace

const char* VUNVRDaemonConfig::StateName(State state) {
  switch (state) {
    case State::kAvailable:
      return "available";
    case State::kUnavailable:
      return "unavailable";
    case State::kUninstalled:
      return "uninstalled";
    case State::kBroken:
      return "broken";
  }
  // Reached only by a value outside the enum.
  return "available";
}

std::vector<VUNVRDaemonConfig> VUNVRDaemonConfig::Defaults() {
  return {{"SpaceDaemon", "Space mouse", State::kAvailable},
          {"TrackerDaemon", "Six-degree-of-freedom tracker", State::kUnavailable},
          {"GloveDaemon", "Data glove", State::kUninstalled}};
}

bool VUNVRDaemonConfig::ParseList(std::string_view text, std::vector<VUNVRDaemonConfig>& daemons,
                                  std::string& problem) {
  std::vector<VUNVRDaemonConfig> parsed;
  if (text.empty()) {
    daemons.clear();
    return true;
  }
  for (std::size_t start = 0;;) {
    // For "SpaceDaemon,Foo:broken" the comma is at 11, so the first entry is "SpaceDaemon" and the
    // next search starts at 12. A trailing comma leaves one more, empty entry, which is refused
    // for its empty name.
    const std::size_t comma = text.find(',', start);
    const std::string_view entry =
        text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
    const std::size_t colon = entry.find(':');
    VUNVRDaemonConfig daemon;
    // Without a colon, `colon` is npos and substr takes the whole entry.
    daemon.name = std::string(entry.substr(0, colon));
    if (daemon.name.empty()) {
      problem = VUNMsgCatalog::Text("VUNVRDaemonConfig", "Problem.EmptyName", {text});
      return false;
    }
    if (!std::all_of(daemon.name.begin(), daemon.name.end(), ValidNameCharacter)) {
      problem = VUNMsgCatalog::Text("VUNVRDaemonConfig", "Problem.BadName", {daemon.name});
      return false;
    }
    if (colon != std::string_view::npos) {
      // Everything after the first colon is the state word, so "Foo:" and "Foo:broken:x" are both
      // refused as unknown states.
      const std::string_view word = entry.substr(colon + 1);
      const auto* found =
          std::find_if(std::begin(kStates), std::end(kStates), [&](State s) { return word == StateName(s); });
      if (found == std::end(kStates)) {
        problem = VUNMsgCatalog::Text("VUNVRDaemonConfig", "Problem.UnknownState", {word, daemon.name});
        return false;
      }
      daemon.state = *found;
    }
    const bool twice = std::any_of(parsed.begin(), parsed.end(),
                                   [&](const VUNVRDaemonConfig& d) { return d.name == daemon.name; });
    if (twice) {
      problem = VUNMsgCatalog::Text("VUNVRDaemonConfig", "Problem.Twice", {daemon.name});
      return false;
    }
    // A known daemon keeps its device's description.
    for (const VUNVRDaemonConfig& known : Defaults())
      if (known.name == daemon.name) daemon.description = known.description;
    parsed.push_back(std::move(daemon));
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  daemons = std::move(parsed);
  return true;
}

std::string VUNVRDaemonConfig::FormatList(const std::vector<VUNVRDaemonConfig>& daemons) {
  std::string text;
  // The separator depends on the text being non-empty, so the first name must not be empty. The
  // defaults give "SpaceDaemon,TrackerDaemon:unavailable,GloveDaemon:uninstalled"; descriptions
  // are not written.
  for (const VUNVRDaemonConfig& d : daemons)
    text += (text.empty() ? "" : ",") + d.name +
            (d.state == State::kAvailable ? "" : std::string(":") + StateName(d.state));
  return text;
}
