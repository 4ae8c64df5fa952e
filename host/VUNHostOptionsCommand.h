// `vunhost options`: opens the host's options dialog headless, prints its pages with the
// values they loaded, and plays a user's input on one page: widget changes, then presses of
// the dialog's buttons, printing what the plug-in changed in the viewers.
#pragma once

#include <string>
#include <vector>

class VUNSession;

int VUNHostOptionsCommand(VUNSession& session, const std::vector<std::string>& args);
extern const char* const kVUNHostOptionsUsage;
