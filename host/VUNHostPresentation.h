// The Qt presentation as vunhost uses it. The library (libvunqtpresentation.so beside the
// platform library, or the file VUNPresentationPath names) is loaded with dlopen the first time a window or a
// picture is asked for, and stays loaded; a command that needs neither never loads Qt.
#pragma once

#include <string>

#include "VUNQtEntryPoints.h"

class VUNOptionsDialog;
class VUNSession;

class VUNHostPresentation {
 public:
  // The presentation, loaded on the first call; null when the library (or the Qt it needs)
  // cannot be loaded, and Problem() says why.
  static const VUNHostPresentation* Get();
  // Why the presentation cannot be loaded (loading it to find out); empty when it can.
  static const std::string& Problem();

  // The library's entry points.
  decltype(&VUNQtEntryEnsureApplication) ensureApplication = nullptr;
  decltype(&VUNQtEntryHasDisplay) hasDisplay = nullptr;
  decltype(&VUNQtEntryRenderOptionsDialogToPng) renderOptionsDialogToPng = nullptr;
  decltype(&VUNQtEntryRunOptionsDialog) runOptionsDialog = nullptr;
  // Null in a library without them.
  decltype(&VUNQtEntryNoWindowReason) noWindowReason = nullptr;
  decltype(&VUNQtEntrySetVerbose) setVerbose = nullptr;
  decltype(&VUNQtEntryRunSceneWindow) runSceneWindow = nullptr;
  decltype(&VUNQtEntryRenderSceneToPng) renderSceneToPng = nullptr;
  decltype(&VUNQtEntrySceneProblem) sceneProblem = nullptr;

 private:
  VUNHostPresentation() = default;
  static VUNHostPresentation& Instance();
  void Load();

  std::string problem_;
};

// The presentation's own functions (VUNQtPresentation.h) in the same shapes, so the host's call
// sites read alike; each loads the presentation first and fails as below when it cannot. The
// inline namespace keeps their symbols apart from the library's.
inline namespace VUNHostLoaded {
// False when the presentation cannot be loaded.
bool VUNQtEnsureApplication();
// True when windows can be shown to a user. False at once, loading nothing, when the
// environment names no display (neither DISPLAY nor WAYLAND_DISPLAY, or QT_QPA_PLATFORM
// offscreen or minimal); false with a note on standard error when it names one but the
// presentation cannot be loaded.
bool VUNQtHasDisplay();
// -1 when the presentation cannot be loaded.
int VUNQtRenderOptionsDialogToPng(VUNOptionsDialog& dialog, const std::string& directory, int onlyTab = -1);
// -1 when the presentation cannot be loaded.
int VUNQtRunOptionsDialog(VUNOptionsDialog& dialog);
// Why no window can be shown, in a few words to print after "no window: " when the text form
// is shown instead; empty when a window can be shown. Names the library's problem when the
// presentation cannot be loaded; loads nothing when the environment names no display.
std::string VUNQtNoWindowReason();
// Lets Qt's own warnings through to standard error (a host's --verbose); without it the
// presentation keeps them off the terminal unless VUN_QT_VERBOSE=1. Loads the presentation.
void VUNQtSetVerbose(bool on);
// The session's application frame with its 3D window until the user closes it; 0, or -1
// with the reason in `problem` (no display, no OpenGL 3.3, a presentation without it).
int VUNQtRunSceneWindow(VUNSession& session, std::string& problem);
// One picture of the session's 3D window, `width` by `height` pixels, into a PNG file; 0, or
// -1 with the reason in `problem`.
int VUNQtRenderSceneToPng(VUNSession& session, const std::string& path, int width, int height,
                          std::string& problem);
}  // namespace VUNHostLoaded
