/*
 * Lets text drive an options dialog by handing each request to the dialog's own widgets, or to the
 * input and printing helpers with the frame of the chosen tab. It keeps no state, so a result
 * depends on the dialog as it stands at the call.
 */
#include "VUNOptionsInput.h"

#include "VUNDialogInput.h"
#include "VUNDialogPrinter.h"
#include "VUNDlgDialog.h"
#include "VUNDlgFrame.h"
#include "VUNDlgPushButton.h"
#include "VUNMsgCatalog.h"
#include "VUNOptionsDialog.h"

bool VUNOptionsInput::Play(VUNOptionsDialog& dialog, int index, const std::vector<std::string>& input,
                           std::string& problem) {
  // The result is kept until the locks are refreshed: inputs before a refused one have already
  // changed widgets.
  const bool played = VUNDialogInput::Play(dialog.GetTabFrame(index), input, problem);
  // The locks tell where the values come from after the input, as the widgets show them.
  dialog.RefreshLocks();
  return played;
}

// The dialog must be open, since its dialog and button pointers are null otherwise. After "ok" or
// "cancel" has closed it, another press needs a new Open. Names are case-sensitive.
bool VUNOptionsInput::Press(VUNOptionsDialog& dialog, const std::string& button) {
  if (button == "ok") return dialog.GetDialog()->UserPressOK();
  if (button == "cancel") return dialog.GetDialog()->UserPressCancel();
  if (button == "reset") return dialog.GetResetButton()->UserPush();
  return false;
}

std::string VUNOptionsInput::TabText(const VUNOptionsDialog& dialog, int index) {
  std::string text =
      "tab \"" + dialog.GetTabTitle(index).str() + "\" (" + dialog.GetTabEditorName(index) + ")\n";
  VUNDialogPrinter::Print(dialog.GetTabFrame(index), text);
  return text;
}

std::string VUNOptionsInput::KeysText(const VUNOptionsDialog& dialog, int index) {
  std::string text;
  const std::string title = dialog.GetTabTitle(index).str();
  for (const VUNDialogInput::Key& key : VUNDialogInput::Keys(dialog.GetTabFrame(index)))
    text += title + "\t" + key.key + "\t" + key.form + "\n";
  return text;
}

std::string VUNOptionsInput::HelpTexts(const char* key) {
  std::string help;
  for (const std::string& name : VUNMsgCatalog::ListCatalogues()) {
    VUNMsgCatalog catalogue;
    VUNUnicodeString text;
    if (!catalogue.LoadMsgCatalog(name.c_str()) || !catalogue.FindMsg(key, text) || text.str().empty())
      continue;
    help += text.str();
    // A text "a" gets a line end while "a\n" stays as it is, so paragraphs neither run together
    // nor gain blank lines.
    if (help.back() != '\n') help += '\n';
  }
  return help;
}
