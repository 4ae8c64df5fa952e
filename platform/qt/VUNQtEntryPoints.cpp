/*
 * Guards the dereference of the dialog pointer: the two dialog calls answer -1 for a null dialog,
 * and drawing does so for a null directory too.
 */
#include "VUNQtEntryPoints.h"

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
