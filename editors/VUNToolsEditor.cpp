/*
 * Looks up an options editor's tab title in its message catalogue.
 */
#include "VUNToolsEditor.h"

#include "VUNMsg.h"

VUNUnicodeString VUNToolsEditorTitle(const char* catalogue, const char* fallback) {
  return VUNMsg::BuildMessage(catalogue, "TabPage.Title", nullptr, 0, fallback);
}
