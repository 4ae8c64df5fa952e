// vun.OptionsDialog: the host's options dialog opened headless, as `vunhost options` opens
// it, with the same input route: KEY=VALUE input on a tab (vunhost's --do) and the dialog's
// buttons (--press). A refused input raises and plays nothing of its call; the dialog stays
// open with the input of the earlier calls, as a person at a prompt expects.
#pragma once

#include <memory>
#include <string>
#include <vector>

class VUNOptionsDialog;
class VUNPySession;

class VUNPyOptionsDialog {
 public:
  // Opens the dialog; throws std::runtime_error when the plug-in offers no options page.
  explicit VUNPyOptionsDialog(VUNPySession& session);
  ~VUNPyOptionsDialog();
  VUNPyOptionsDialog(const VUNPyOptionsDialog&) = delete;
  VUNPyOptionsDialog& operator=(const VUNPyOptionsDialog&) = delete;

  // Cancels the dialog when it is open and ends it; the session calls it when it closes.
  void Close();
  bool IsOpen() const;
  // "ok" or "cancel" once closed by a press, else empty.
  std::string Closing() const;

  std::vector<std::string> Titles() const;
  // The index of the tab titled `title`; throws pybind11::key_error naming the titles.
  int FindTab(const std::string& title) const;
  std::string Title(int tab) const;
  // Plays each KEY=VALUE input on tab `tab`, in order. Throws pybind11::value_error with the
  // reason when one cannot be played; the dialog then holds the earlier calls' input alone.
  void Play(int tab, const std::vector<std::string>& input);
  // Presses "ok", "cancel" or "reset" (reset: of tab `tab`, or of the current tab for -1).
  // `keep` ("mine", "theirs", or empty for the dialog's own choice) decides, at ok, the
  // settings another program saved while they were changed here.
  void Press(int tab, const std::string& button, const std::string& keep = {});
  // Tab `tab` (every tab for -1) as vunhost prints it.
  std::string Text(int tab) const;

 private:
  // The open dialog; throws std::runtime_error when it or its session is closed.
  VUNOptionsDialog& Open() const;
  // Cancels the dialog and opens it again with the input of history_, played in order. False
  // (the dialog cancelled, the history cleared) when some of it cannot be played again.
  bool Replay();

  // The input that was played and the resets pressed, in order, since the dialog opened.
  struct Input {
    int tab = 0;
    std::vector<std::string> input;
    std::string press;  // "reset", or empty for input
  };
  std::vector<Input> history_;

  VUNPySession* session_;
  std::unique_ptr<VUNOptionsDialog> dialog_;
  std::string closing_;  // how the dialog had closed when it was ended
};
