/*
 * Binds the Qt presentation library at run time and wraps its entry points in functions that
 * report a failure instead of crashing when the library is absent. Each wrapper asks Get() for the
 * one shared instance, which loads the library on first use and hands out null if that failed.
 * Checks that need only the environment come before Get(), so a run without a display does not
 * load Qt. The 3D window functions go through SceneView, which also checks the entry points that
 * an older or smaller library may lack.
 */
#include "VUNHostPresentation.h"

#include <dlfcn.h>

#include <cstdio>
#include <cstring>

#include "VUNEnv.h"
#include "VUNInstallLayout.h"

namespace {
// The file VUNPresentationPath names, else the library beside the platform library (beside
// vunhost in a build, in vun's library folder once installed).
std::string LibraryPath() {
  const char* fromEnv = VUNGetEnv("VUNPresentationPath");
  if (fromEnv && *fromEnv) return fromEnv;
  return (VUNLibraryFolder() / kVUNQtPresentationLibrary).string();
}

template <class Function>
bool Resolve(void* handle, const char* name, Function& function, std::string& problem) {
  // dlsym gives null for an unknown name, so `function` is overwritten either way and a failed
  // lookup leaves it null, which is what callers of the optional entry points test.
  function = reinterpret_cast<Function>(::dlsym(handle, name));
  if (!function) problem = std::string("it has no entry point ") + name;
  return function != nullptr;
}

// Whether the environment names a display Qt could show windows on.
bool EnvironmentNamesADisplay() {
  const char* platform = VUNGetEnv("QT_QPA_PLATFORM");
  // A platform that is set decides alone: with QT_QPA_PLATFORM=xcb the answer is true even if
  // DISPLAY is empty, and with offscreen it is false even if DISPLAY is :0.
  if (platform && *platform)
    return std::strcmp(platform, "offscreen") != 0 && std::strcmp(platform, "minimal") != 0;
  const char* x11 = VUNGetEnv("DISPLAY");
  const char* wayland = VUNGetEnv("WAYLAND_DISPLAY");
  return (x11 && *x11) || (wayland && *wayland);
}
}  // namespace

VUNHostPresentation& VUNHostPresentation::Instance() {
  // Loaded once; a library that failed to load is not tried again.
  static VUNHostPresentation presentation = [] {
    VUNHostPresentation p;
    p.Load();
    return p;
  }();
  return presentation;
}

const VUNHostPresentation* VUNHostPresentation::Get() {
  VUNHostPresentation& presentation = Instance();
  // An empty problem_ is the only mark of a successful load, so each failing path in Load() must
  // set it.
  return presentation.problem_.empty() ? &presentation : nullptr;
}

const std::string& VUNHostPresentation::Problem() {
  return Instance().problem_;
}

void VUNHostPresentation::Load() {
  const std::string path = LibraryPath();
  void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    const char* why = ::dlerror();
    problem_ = why ? why : path + ": unknown error";
    return;
  }
  std::string missing;
  // These four are required, and wrappers call them without a null check. The chain stops at the
  // first one not found, so the message names just that one.
  if (!Resolve(handle, "VUNQtEntryEnsureApplication", ensureApplication, missing) ||
      !Resolve(handle, "VUNQtEntryHasDisplay", hasDisplay, missing) ||
      !Resolve(handle, "VUNQtEntryRenderOptionsDialogToPng", renderOptionsDialogToPng, missing) ||
      !Resolve(handle, "VUNQtEntryRunOptionsDialog", runOptionsDialog, missing)) {
    // Left loaded: nothing of it is used, and unloading what it brought in is not safe.
    problem_ = path + " is not the Qt presentation (" + missing + ")";
    return;
  }
  // The results are ignored on purpose: a missing optional entry point stays null and its text in
  // `missing` is dropped, leaving problem_ empty. Each use must test the pointer first.
  Resolve(handle, "VUNQtEntryNoWindowReason", noWindowReason, missing);
  Resolve(handle, "VUNQtEntrySetVerbose", setVerbose, missing);
  Resolve(handle, "VUNQtEntryRunSceneWindow", runSceneWindow, missing);
  Resolve(handle, "VUNQtEntryRenderSceneToPng", renderSceneToPng, missing);
  Resolve(handle, "VUNQtEntrySceneProblem", sceneProblem, missing);
}

inline namespace VUNHostLoaded {
bool VUNQtEnsureApplication() {
  const VUNHostPresentation* presentation = VUNHostPresentation::Get();
  return presentation && presentation->ensureApplication();
}

std::string VUNQtNoWindowReason() {
  // Asked before Get(), so that a run without a display gets its reason without loading the
  // library.
  if (!EnvironmentNamesADisplay()) {
    const char* platform = VUNGetEnv("QT_QPA_PLATFORM");
    if (platform && *platform) return std::string("QT_QPA_PLATFORM=") + platform + " shows no window";
    return "no display is set (neither DISPLAY nor WAYLAND_DISPLAY)";
  }
  const VUNHostPresentation* presentation = VUNHostPresentation::Get();
  if (!presentation) return "the Qt presentation cannot be loaded: " + VUNHostPresentation::Problem();
  // The application is created before the library is asked about the display, in both branches
  // below.
  if (!presentation->ensureApplication()) return "the Qt application could not be created";
  if (presentation->noWindowReason) return presentation->noWindowReason();
  // Reached with a library that cannot give its own reason; the yes or no of hasDisplay is turned
  // into a general one.
  return presentation->hasDisplay() ? "" : "the display cannot be reached";
}

void VUNQtSetVerbose(bool on) {
  const VUNHostPresentation* presentation = VUNHostPresentation::Get();
  if (presentation && presentation->setVerbose) presentation->setVerbose(on);
}

bool VUNQtHasDisplay() {
  if (!EnvironmentNamesADisplay()) return false;
  const VUNHostPresentation* presentation = VUNHostPresentation::Get();
  if (!presentation) {
    // A person at a display expected a window.
    std::fprintf(stderr, "vunhost: no window, the Qt presentation cannot be loaded: %s\n",
                 VUNHostPresentation::Problem().c_str());
    return false;
  }
  return presentation->hasDisplay();
}

int VUNQtRenderOptionsDialogToPng(VUNOptionsDialog& dialog, const std::string& directory, int onlyTab) {
  const VUNHostPresentation* presentation = VUNHostPresentation::Get();
  return presentation ? presentation->renderOptionsDialogToPng(&dialog, directory.c_str(), onlyTab) : -1;
}

int VUNQtRunOptionsDialog(VUNOptionsDialog& dialog) {
  const VUNHostPresentation* presentation = VUNHostPresentation::Get();
  return presentation ? presentation->runOptionsDialog(&dialog) : -1;
}

namespace {
// The presentation ready to show a window or draw a picture of the 3D window; null with the
// reason in `problem` when it is not.
const VUNHostPresentation* SceneView(std::string& problem) {
  // An empty reason also proves that the library loaded, because VUNQtNoWindowReason returns text
  // when Get() is null. That is why the pointer below is used without a check. Drawing a picture
  // passes here too, so it needs a display just as the window does.
  const std::string why = VUNQtNoWindowReason();
  if (!why.empty()) {
    problem = why;
    return nullptr;
  }
  const VUNHostPresentation* presentation = VUNHostPresentation::Get();
  // All three are required together: either scene function reads sceneProblem when it fails.
  if (!presentation->runSceneWindow || !presentation->renderSceneToPng || !presentation->sceneProblem) {
    problem = "the Qt presentation draws no 3D window";
    return nullptr;
  }
  return presentation;
}
}  // namespace

int VUNQtRunSceneWindow(VUNSession& session, std::string& problem) {
  const VUNHostPresentation* presentation = SceneView(problem);
  if (!presentation) return -1;
  const int status = presentation->runSceneWindow(&session);
  // `problem` is written only for a negative status; on success the caller's text stays as it was.
  if (status < 0) problem = presentation->sceneProblem();
  return status;
}

int VUNQtRenderSceneToPng(VUNSession& session, const std::string& path, int width, int height,
                          std::string& problem) {
  const VUNHostPresentation* presentation = SceneView(problem);
  if (!presentation) return -1;
  const int status = presentation->renderSceneToPng(&session, path.c_str(), width, height);
  if (status < 0) problem = presentation->sceneProblem();
  return status;
}
}  // namespace VUNHostLoaded
