#include "VUNHostOutput.h"

#include <cstdio>
#include <vector>

#include "VUNChangeJournal.h"
#include "VUNFrmLayout.h"
#include "VUNFrmWindow.h"
#include "VUNHostWords.h"
#include "VUNSession.h"
#include "VUNViewer.h"

namespace {
std::string Prefix(const std::string& command) {
  return command.empty() ? "vunhost" : "vunhost " + command;
}

bool StartsWith(const std::string& text, const std::string& start) {
  return text.compare(0, start.size(), start) == 0;
}
}  // namespace

int VUNHostUsageError(const std::string& command, const std::string& problem) {
  std::fprintf(stderr, "%s\n", VUNHostText("Usage.Error", {Prefix(command), problem}).c_str());
  return 2;
}

int VUNHostError(const std::string& command, const std::string& problem, int status) {
  std::fprintf(stderr, "%s\n", VUNHostText("Usage.Failure", {Prefix(command), problem}).c_str());
  return status;
}

std::vector<std::string> VUNSessionChangeLines(VUNSession& session) {
  // A viewer's lines begin with its journal name ("viewer 1 (3D with navigation): ..."), in
  // the session's language.
  std::vector<std::string> ownViewers;
  for (VUNFrmWindow* window : session.Layout().GetWindowList(0, 0))
    if (VUNViewer* viewer = window ? window->GetViewer() : nullptr)
      ownViewers.push_back(VUNChangeJournal::ViewerLineStart(viewer->JournalName()));
  const std::string viewerWord = VUNChangeJournal::ViewerWord();
  std::vector<std::string> lines;
  for (const std::string& line : session.Journal().Lines()) {
    bool shown = !StartsWith(line, viewerWord);
    for (const std::string& own : ownViewers) shown = shown || StartsWith(line, own);
    if (shown) lines.push_back(line);
  }
  return lines;
}

void VUNPrintSessionChanges(VUNSession& session) {
  for (const std::string& line : VUNSessionChangeLines(session)) std::printf("%s\n", line.c_str());
}
