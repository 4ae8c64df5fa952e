// One VR device daemon as a session configures it: the class the component model offers it
// under (which is also the daemon's name), the device it drives, and the states a test or a
// user may want to see: a class that cannot be instantiated, a daemon that is not installed, a
// daemon installed but not usable here (no device connected).
//
// A list of them is written as text for vunhost: entries separated by ',', each NAME or
// NAME:STATE with STATE one of available (the default), unavailable, uninstalled, broken.
// Names may be of any length; they cannot hold ',', ':', spaces or control characters.
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct VUNVRDaemonConfig {
  enum class State { kAvailable, kUnavailable, kUninstalled, kBroken };

  std::string name;
  std::string description;  // the device, for people
  State state = State::kAvailable;

  // What the daemon's operations report.
  bool Instantiable() const { return state != State::kBroken; }
  int Installed() const { return state == State::kUninstalled ? 0 : 1; }
  int Usable() const { return state == State::kAvailable ? 1 : 0; }

  // The state's word in the text form ("available"...).
  static const char* StateName(State state);

  // The daemons of a session that configures none: a space mouse that is ready ("SpaceDaemon"),
  // a tracker installed without a device ("TrackerDaemon") and a glove whose daemon is not
  // installed ("GloveDaemon").
  static std::vector<VUNVRDaemonConfig> Defaults();

  // Reads the text form; an empty text is no daemon. False, with the reason in `problem` and
  // `daemons` untouched, for an empty or malformed name, an unknown state or a name given twice.
  static bool ParseList(std::string_view text, std::vector<VUNVRDaemonConfig>& daemons, std::string& problem);
  // The text form of a list, which ParseList reads back.
  static std::string FormatList(const std::vector<VUNVRDaemonConfig>& daemons);
};
