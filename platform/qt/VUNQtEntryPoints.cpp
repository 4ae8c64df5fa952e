/*
 * Checks the pointers handed in by a C caller, answers -1 for a null one and otherwise passes the
 * call on to the Qt presentation. Texts are kept in static strings on this side and returned as
 * plain C pointers, so the caller frees nothing. The two scene calls share one problem text: each
 * clears it first and then lets the scene code, or a fixed sentence in a build without that code,
 * fill it, so it has to be read before the next scene call.
 */
#include "VUNQtEntryPoints.h"

#include <QThreadPool>
#include <string>

#include "VUNOptionsDialog.h"
#include "VUNQtPresentation.h"
#include "VUNSession.h"
#ifdef VUN_HAVE_SCENE_VIEW
#include "VUNQtSceneWindow.h"
#endif

namespace {
std::string& SceneProblem() {
  static std::string problem;
  return problem;
}
constexpr const char* kNoSceneView = "the Qt presentation was built without Qt's OpenGL widgets";
}  // namespace

bool VUNQtEntryEnsureApplication() {
  return VUNQtEnsureApplication();
}

bool VUNQtEntryHasDisplay() {
  return VUNQtHasDisplay();
}

int VUNQtEntryRenderOptionsDialogToPng(VUNOptionsDialog* dialog, const char* directory, int onlyTab) {
  if (!dialog || !directory) return -1;
  const int written = VUNQtRenderOptionsDialogToPng(*dialog, directory, onlyTab);
  // Qt scales and converts pictures on its pool's threads, which linger for half a minute: a
  // run that only draws pictures ends them here rather than leaving them to the process's exit.
  QThreadPool::globalInstance()->waitForDone();
  return written;
}

int VUNQtEntryRunOptionsDialog(VUNOptionsDialog* dialog) {
  return dialog ? VUNQtRunOptionsDialog(*dialog) : -1;
}

const char* VUNQtEntryNoWindowReason() {
  static std::string reason;
  // The static copy keeps the returned pointer valid after the function ends.
  reason = VUNQtNoWindowReason();
  return reason.c_str();
}

void VUNQtEntrySetVerbose(bool on) {
  VUNQtSetVerbose(on);
}

int VUNQtEntryRunSceneWindow(VUNSession* session) {
  SceneProblem().clear();
  if (!session) return -1;
#ifdef VUN_HAVE_SCENE_VIEW
  return VUNQtRunSceneWindow(*session, SceneProblem());
#else
  SceneProblem() = kNoSceneView;
  return -1;
#endif
}

int VUNQtEntryRenderSceneToPng(VUNSession* session, const char* path, int width, int height) {
  SceneProblem().clear();
  if (!session || !path) return -1;
#ifdef VUN_HAVE_SCENE_VIEW
  // Turns the renderer's true or false into the 0 or -1 of the entry points.
  return VUNQtRenderSceneToPng(*session, path, width, height, SceneProblem()) ? 0 : -1;
#else
  (void)width;
  (void)height;
  SceneProblem() = kNoSceneView;
  return -1;
#endif
}

const char* VUNQtEntrySceneProblem() {
  return SceneProblem().c_str();
}
