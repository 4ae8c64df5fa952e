// A user's input on the options dialog, given as text, for the host's --do and --press, for
// scripts and for tests: the KEY=VALUE input on a tab (VUNDialogInput), the presses of the
// dialog's own buttons, the tab as text, and the help that the tabs give about their input.
#pragma once

#include <string>
#include <vector>

class VUNOptionsDialog;

class VUNOptionsInput {
 public:
  // Plays each KEY=VALUE on tab `index` in order, as VUNDialogInput does (a user plays on the
  // current tab: the caller makes it so). False with the reason in `problem` at the first
  // input refused. The locks of the dialog then tell where the values now come from.
  static bool Play(VUNOptionsDialog& dialog, int index, const std::vector<std::string>& input,
                   std::string& problem);

  // Presses the dialog's button "ok", "cancel" or "reset" as a user would. False for another
  // name, or when the dialog refused the press.
  static bool Press(VUNOptionsDialog& dialog, const std::string& button);

  // Tab `index` as text: its title and editor, then its widget tree.
  static std::string TabText(const VUNOptionsDialog& dialog, int index);

  // The --do keys of tab `index`: one line per widget that takes input, its fields separated
  // by tabs: the tab's title, the KEY and the form of its VALUE.
  static std::string KeysText(const VUNOptionsDialog& dialog, int index);

  // The paragraphs that tabs give about their own input, each the text of `key` in a message
  // catalogue of the resource folders (in the catalogues' name order), each ending in a new
  // line. The tabs' catalogues use "Input.Help" for the options dialog.
  static std::string HelpTexts(const char* key = kHelpKey);
  static constexpr const char* kHelpKey = "Input.Help";
};
