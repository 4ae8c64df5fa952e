// One run of a settings verb: the session, what the command line asked for, the verb's name
// for the messages, and the settings the verb may use (null for the verbs that work on
// whole repositories).
#pragma once

#include <string>

#include "VUNHostOutput.h"
#include "VUNHostSettingsCommand.h"

class VUNHostSettingScope;

struct VUNHostSettingRun {
  VUNSession& session;
  const VUNHostSettingsCommand::Request& request;
  const char* verb;
  const VUNHostSettingScope* scope = nullptr;

  // "vunhost settings VERB: PROBLEM" on standard error; returns `status`.
  int Fail(const std::string& problem, int status) const {
    return VUNHostError(std::string("settings ") + verb, problem, status);
  }
};
