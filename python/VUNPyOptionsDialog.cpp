/*
 * Drives an options dialog for Python: opens it, finds tabs, plays key=value input, presses
 * buttons and reads the tabs' text. Most operations fetch the dialog through Open, which throws
 * once it is closed. Accepted input and resets are kept in history_, from which Replay rebuilds
 * the dialog after a refused input. The session's event loop is run after presses, so that what
 * they set off is done before control returns to the script.
 */
#include "VUNPyOptionsDialog.h"

#include <pybind11/pybind11.h>

#include <stdexcept>

#include "VUNDlgDialog.h"
#include "VUNDlgFrame.h"
#include "VUNHostWords.h"
#include "VUNOptionsDialog.h"
#include "VUNOptionsInput.h"
#include "VUNPySession.h"
#include "VUNSession.h"
#include "VUNSettingRepository.h"

VUNPyOptionsDialog::VUNPyOptionsDialog(VUNPySession& session)
    : session_(&session), dialog_(std::make_unique<VUNOptionsDialog>()) {
  session.Host();
  if (dialog_->Open() == 0) {
    dialog_.reset();
    throw std::runtime_error(VUNHostText("Python.NoOptionsPage"));
  }
}

// Close does nothing when the dialog is already gone, so an explicit Close before this is fine.
VUNPyOptionsDialog::~VUNPyOptionsDialog() {
  Close();
}

void VUNPyOptionsDialog::Close() {
  if (!dialog_) return;
  // A dialog left open is cancelled, as when vunhost ends: no uncommitted write outlives it.
  if (dialog_->IsOpen()) dialog_->GetDialog()->UserPressCancel();
  if (session_->IsOpen()) session_->Host().RunEventLoop();
  // Read after the cancel and before the reset: once dialog_ is null, Closing() can only give back
  // this stored answer.
  closing_ = Closing();
  dialog_.reset();
}

bool VUNPyOptionsDialog::IsOpen() const {
  return dialog_ && dialog_->IsOpen() && session_->IsOpen();
}

// Empty while the dialog has not been closed by either button.
std::string VUNPyOptionsDialog::Closing() const {
  if (!dialog_) return closing_;
  switch (dialog_->GetLastClosing()) {
    case VUNOptionsDialog::Closing::kOK:
      return "ok";
    case VUNOptionsDialog::Closing::kCancel:
      return "cancel";
    case VUNOptionsDialog::Closing::kNone:
      break;
  }
  return {};
}

// The reference lasts until Replay or Close replaces or frees the dialog; take it anew after
// either.
VUNOptionsDialog& VUNPyOptionsDialog::Open() const {
  session_->Host();
  if (!dialog_ || !dialog_->IsOpen()) throw std::runtime_error(VUNHostText("Python.DialogClosed"));
  return *dialog_;
}

std::vector<std::string> VUNPyOptionsDialog::Titles() const {
  VUNOptionsDialog& dialog = Open();
  std::vector<std::string> titles;
  for (int i = 0; i < dialog.GetTabCount(); ++i) titles.push_back(dialog.GetTabTitle(i).str());
  return titles;
}

int VUNPyOptionsDialog::FindTab(const std::string& title) const {
  const int tab = Open().FindTab(VUNUnicodeString(title));
  if (tab >= 0) return tab;
  // The nearest titles, as vunhost suggests them, else all of them.
  if (const std::string near = VUNHostDidYouMean(title, Titles()); !near.empty())
    throw pybind11::key_error(VUNHostText("Options.UnknownPage", {title, near}));
  // With no near title the message lists them all, as in ("A", "B").
  std::string titles;
  for (const std::string& t : Titles()) titles += (titles.empty() ? "\"" : ", \"") + t + "\"";
  throw pybind11::key_error(VUNHostText("Options.UnknownPage", {title, " (" + titles + ")"}));
}

std::string VUNPyOptionsDialog::Title(int tab) const {
  return Open().GetTabTitle(tab).str();
}

void VUNPyOptionsDialog::Play(int tab, const std::vector<std::string>& input) {
  VUNOptionsDialog& dialog = Open();
  // The form of all inputs is checked before the first is played, so a malformed one leaves the
  // dialog untouched and needs no replay. "=x" is refused for its empty key; "x=" passes.
  for (const std::string& in : input) {
    const std::size_t eq = in.find('=');
    if (eq == std::string::npos || eq == 0)
      throw pybind11::value_error(VUNHostText("Usage.NeedsKeyValue", {in}));
  }
  dialog.SetCurrentTab(tab);
  std::string problem;
  if (VUNOptionsInput::Play(dialog, tab, input, problem)) {
    // Only a call accepted as a whole enters the history, so Replay returns to the state before
    // the refused call.
    history_.push_back({tab, input, {}});
    return;
  }
  // The inputs of this call before the refused one were played: the dialog is cancelled and
  // opened again with the earlier calls' input, so that one bad input loses no other.
  if (!Replay()) {
    throw pybind11::value_error(VUNHostText("Python.ReplayFailed", {problem}));
  }
  throw pybind11::value_error(VUNHostText("Python.InputRefused", {problem}));
}

// Cancels the current dialog, opens a new one and repeats the history in order. False means that
// it did not open or that a step could not be repeated.
bool VUNPyOptionsDialog::Replay() {
  if (dialog_->IsOpen()) dialog_->GetDialog()->UserPressCancel();
  session_->Host().RunEventLoop();
  dialog_ = std::make_unique<VUNOptionsDialog>();
  if (dialog_->Open() == 0) return false;
  std::string problem;
  for (const Input& in : history_) {
    dialog_->SetCurrentTab(in.tab);
    // An empty press marks an entry of played input; otherwise the entry is a button, and Press
    // records none but "reset".
    const bool played = in.press.empty() ? VUNOptionsInput::Play(*dialog_, in.tab, in.input, problem)
                                         : VUNOptionsInput::Press(*dialog_, in.press);
    session_->Host().RunEventLoop();
    // A step counts as repeated only if the dialog is still open after the event loop has run.
    if (played && dialog_->IsOpen()) continue;
    if (dialog_->IsOpen()) dialog_->GetDialog()->UserPressCancel();
    session_->Host().RunEventLoop();
    // The steps no longer lead to a usable dialog, so they are dropped along with the cancelled
    // one.
    history_.clear();
    return false;
  }
  return true;
}

namespace {
// The same answer for all conflicts: the list is ignored and the choice is read through context.
VUNOptionsDialog::ConflictChoice Keep(const std::vector<VUNSettingConflict>&, void* context) {
  return *static_cast<const VUNOptionsDialog::ConflictChoice*>(context);
}

// Installs the choice of a press for its length.
struct ConflictChoiceScope {
  // An empty keep installs nothing and leaves the present resolver in force.
  explicit ConflictChoiceScope(const std::string& keep) {
    if (keep.empty()) return;
    choice = keep == "theirs" ? VUNOptionsDialog::ConflictChoice::kTheirs
                              : VUNOptionsDialog::ConflictChoice::kMine;
    // The resolver holds the address of this object's own choice, so the scope must stay in place
    // and alive for as long as a conflict can be asked about.
    previous = VUNOptionsDialog::SetConflictResolver(&Keep, &choice, &previousContext);
    installed = true;
  }
  ~ConflictChoiceScope() {
    if (installed) VUNOptionsDialog::SetConflictResolver(previous, previousContext);
  }
  VUNOptionsDialog::ConflictChoice choice = VUNOptionsDialog::ConflictChoice::kMine;
  VUNOptionsDialog::ConflictResolver previous = nullptr;
  void* previousContext = nullptr;
  // Tells "nothing installed" from "installed over a null resolver", which has to be put back too.
  bool installed = false;
};
}  // namespace

void VUNPyOptionsDialog::Press(int tab, const std::string& button, const std::string& keep) {
  VUNOptionsDialog& dialog = Open();
  if (button != "ok" && button != "cancel" && button != "reset")
    throw pybind11::value_error(
        VUNHostText("Usage.Needs", {VUNHostAlternatives({"ok", "cancel", "reset"}), button}));
  if (!keep.empty() && keep != "mine" && keep != "theirs")
    throw pybind11::value_error(VUNHostText("Python.KeepNeeds", {keep}));
  // A negative tab presses the button on whichever tab is current.
  if (tab >= 0) dialog.SetCurrentTab(tab);
  const ConflictChoiceScope scope(keep);
  const bool pressed = VUNOptionsInput::Press(dialog, button);
  // Run while scope still exists, so a conflict raised from the loop also gets the script's
  // choice.
  session_->Host().RunEventLoop();
  if (!pressed) throw std::runtime_error(VUNHostText("Python.PressRefused", {button}));
  // A reset changes the values the later input starts from; ok and cancel close the dialog.
  if (button == "reset") history_.push_back({dialog.GetCurrentTab(), {}, button});
}

// A negative tab gives the text of all tabs, joined in tab order.
std::string VUNPyOptionsDialog::Text(int tab) const {
  VUNOptionsDialog& dialog = Open();
  if (tab >= 0) return VUNOptionsInput::TabText(dialog, tab);
  std::string text;
  for (int i = 0; i < dialog.GetTabCount(); ++i) text += VUNOptionsInput::TabText(dialog, i);
  return text;
}
