#include "VUNQtEntryPoints.h"

#include <string>

#include "VUNOptionsDialog.h"
#include "VUNQtPresentation.h"

bool VUNQtEntryEnsureApplication() {
  return VUNQtEnsureApplication();
}

bool VUNQtEntryHasDisplay() {
  return VUNQtHasDisplay();
}

int VUNQtEntryRenderOptionsDialogToPng(VUNOptionsDialog* dialog, const char* directory, int onlyTab) {
  if (!dialog || !directory) return -1;
  return VUNQtRenderOptionsDialogToPng(*dialog, directory, onlyTab);
}

int VUNQtEntryRunOptionsDialog(VUNOptionsDialog* dialog) {
  return dialog ? VUNQtRunOptionsDialog(*dialog) : -1;
}

const char* VUNQtEntryNoWindowReason() {
  static std::string reason;
  reason = VUNQtNoWindowReason();
  return reason.c_str();
}

void VUNQtEntrySetVerbose(bool on) {
  VUNQtSetVerbose(on);
}
