/*
 * Runs one vunhost command, picked by comparing the first argument with the known names, on a
 * session created for that call. The command receives the whole argument list, its own name
 * included, and its result becomes the exit status. An empty list prints a summary of the session
 * instead, and a separate function writes the usage texts of the commands.
 */
#include "VUNHostCommands.h"

#include "VUNCallHooks.h"
#include "VUNChangeJournal.h"
#include "VUNDictionary.h"
#include "VUNFrmLayout.h"
#include "VUNFrmWindow.h"
#include "VUNHostOptionsCommand.h"
#include "VUNHostSettingsCommand.h"
#include "VUNSession.h"
#include "VUNSettingRepository.h"
#include "VUNStandardRepositories.h"
#include "VUNViewer.h"

namespace {
// The embedded default session: the environment's settings directories, one 3D and one 2D
// window.
VUNSessionOptions DefaultSessionOptions() {
  VUNSessionOptions o;
  o.temporarySettings = false;
  return o;
}

void PrintSummary(const VUNHostOptions& options, VUNSession& session) {
  const VUNSettingStoreConfig& config = session.Store().Config();
  std::printf("vunhost %s\n", VUN_VERSION);
  std::printf("plug-in: %s (%s)\n", options.pluginName.c_str(), options.pluginPath.c_str());
  std::printf("settings: %s\n", config.userDirs.empty() ? "(none)" : config.userDirs.front().c_str());
  std::printf("administrator directories: %zu%s\n", config.adminDirs.size(),
              config.adminMode ? " (administrator session)" : "");
  for (const char* name : {VUNRepVisualization, VUNRepVrml, VUNRepPMBAdhesion}) {
    // A null repository counts as 0 settings, so the summary goes on.
    VUNSettingRepository* rep = session.Store().Get(name, false);
    std::printf("repository %s: %zu settings\n", name, rep ? rep->Schema().entries.size() : 0);
  }
  std::printf("look level: %d\n", session.GetVisLook());
  std::printf("commands: %zu\n", VUNDictionary::CommandNames().size());
  VUNListPtrVUNFrmWindow windows = session.Layout().GetWindowList(0, 0);
  std::printf("windows: %d\n", windows.Size());
  for (VUNFrmWindow* window : windows) {
    // A null entry gets no line; a window without a viewer still gets one.
    if (!window) continue;
    auto bg = window->GetBackgroundColor();
    VUNViewer* viewer = window->GetViewer();
    std::printf("  window %d: %s, background %s\n", window->GetId(), viewer ? viewer->IsA() : "no viewer",
                VUNChangeJournal::Numbers(bg[0], bg[1], bg[2]).c_str());
  }
}

// Only records made after a call carry a result, cast to unsigned for the hexadecimal format.
void PrintTrace() {
  for (const VUNCallRecord& r : VUNCallJournal::Records()) {
    if (r.after)
      std::printf("trace: after  method %d result 0x%08X\n", r.method, static_cast<unsigned>(r.result));
    else
      std::printf("trace: before method %d\n", r.method);
  }
}
}  // namespace

void VUNHostCommandsUsage(std::FILE* out) {
  std::fputs("\n", out);
  std::fputs(kVUNHostSettingsUsage, out);
  std::fputs("\n", out);
  std::fputs(kVUNHostOptionsUsage, out);
}

int VUNRunHostCommand(const VUNHostOptions& options, const std::vector<std::string>& args) {
  // Comes before the session so that calls during its start can be recorded.
  VUNCallJournal::Enable(options.trace);
  VUNSession session(DefaultSessionOptions());
  int status = 0;
  // Tested first, because the branches below read args[0].
  if (args.empty()) {
    PrintSummary(options, session);
  } else if (args[0] == "settings") {
    status = VUNHostSettingsCommand(session, args);
  } else if (args[0] == "options") {
    status = VUNHostOptionsCommand(session, args);
  } else {
    // The session has already been started when an unknown name is refused with status 2.
    std::fprintf(stderr, "vunhost: unknown command %s (see vunhost --help)\n", args[0].c_str());
    status = 2;
  }
  // Reached on every branch, so the trace also follows a failed command.
  if (options.trace) PrintTrace();
  return status;
}
