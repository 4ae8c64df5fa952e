// The C entry points of the Qt presentation library, libvunqtpresentation.so. vunhost loads
// the library with dlopen only when it shows a window or draws a picture, and reaches these
// by name with dlsym, so a command that does neither never loads Qt. Each forwards to the
// function of the same name without "Entry" in VUNQtPresentation.h; no Qt type crosses.
#pragma once

class VUNOptionsDialog;
class VUNSession;

#define VUN_QT_ENTRY extern "C" __attribute__((visibility("default")))

// The file name of the library; vunhost looks for it in its own folder.
inline constexpr const char* kVUNQtPresentationLibrary = "libvunqtpresentation.so";

VUN_QT_ENTRY bool VUNQtEntryEnsureApplication();
VUN_QT_ENTRY bool VUNQtEntryHasDisplay();
VUN_QT_ENTRY int VUNQtEntryRenderOptionsDialogToPng(VUNOptionsDialog* dialog, const char* directory,
                                                    int onlyTab);
VUN_QT_ENTRY int VUNQtEntryRunOptionsDialog(VUNOptionsDialog* dialog);
// Why no window can be shown, empty when one can; the text lives until the next call.
VUN_QT_ENTRY const char* VUNQtEntryNoWindowReason();
VUN_QT_ENTRY void VUNQtEntrySetVerbose(bool on);
// The session's application frame with its 3D window drawn (VUNQtSceneWindow.h) until the
// user closes it; 0, or -1 with the reason in VUNQtEntrySceneProblem.
VUN_QT_ENTRY int VUNQtEntryRunSceneWindow(VUNSession* session);
// One picture of the session's 3D window into a PNG file; 0, or -1 with the reason in
// VUNQtEntrySceneProblem.
VUN_QT_ENTRY int VUNQtEntryRenderSceneToPng(VUNSession* session, const char* path, int width, int height);
// Why the last of the two calls above failed; the text lives until the next call.
VUN_QT_ENTRY const char* VUNQtEntrySceneProblem();
