// What vunhost prints besides a command's own results: its one-line error messages, and the
// changes a command made to the session's viewers, windows and representations.
#pragma once

#include <string>
#include <vector>

class VUNSession;

// "vunhost COMMAND: PROBLEM. Run 'vunhost COMMAND --help' for usage." on standard error, for a
// command line that does not parse; `command` is the subcommand path ("settings set"), empty
// for vunhost itself. Returns 2, the exit status of bad usage.
int VUNHostUsageError(const std::string& command, const std::string& problem);
// "vunhost COMMAND: PROBLEM" on standard error; returns `status`.
int VUNHostError(const std::string& command, const std::string& problem, int status);

// The session's changes journal, one line per change, leaving out the viewers that no window
// of the session's layout shows (the options dialog's previews): they are the dialog's own
// widgets, not the user's viewers.
std::vector<std::string> VUNSessionChangeLines(VUNSession& session);
// Prints the session's changes journal, one line per change, leaving out the viewers that no
// window of the session's layout shows (the options dialog's previews): they are the
// dialog's own widgets, not the user's viewers.
void VUNPrintSessionChanges(VUNSession& session);
