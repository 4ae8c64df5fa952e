// `vunhost settings`: scripts and administrators read, write and lock settings through the
// plug-in's automation interfaces, reached by name through the component model and called
// by dispatch, as a script engine would.
#pragma once

#include <string>
#include <vector>

class VUNSession;

int VUNHostSettingsCommand(VUNSession& session, const std::vector<std::string>& args);
extern const char* const kVUNHostSettingsUsage;
