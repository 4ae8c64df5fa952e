// The C entry points of the Qt presentation library, libvunqtpresentation.so. vunhost loads
// the library with dlopen only when it shows a window or draws a picture, and reaches these
// by name with dlsym, so a command that does neither never loads Qt. Each forwards to the
// function of the same name without "Entry" in VUNQtPresentation.h; no Qt type crosses.
#pragma once

class VUNOptionsDialog;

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
