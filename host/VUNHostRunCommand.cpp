/*
 * Runs one registered command without a user at the window and prints what it changed. Check
 * parses the axis systems into axes_, so it must come before Run. Run prepares the current 3D
 * viewpoint, describes viewers, headers and settings as text, then creates and activates the
 * command and plays the picks and presses, giving the event loop a turn after each. A command that
 * still waits is cancelled, and the same descriptions are taken again and compared. Because a
 * command may be destroyed during any of these steps, its life token is tested before its pointer
 * is used again.
 */
#include "VUNHostRunCommand.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "VUN3DViewpoint.h"
#include "VUNAxisSystem.h"
#include "VUNCSO.h"
#include "VUNChangeJournal.h"
#include "VUNCommand.h"
#include "VUNCommandHeader.h"
#include "VUNDictionary.h"
#include "VUNDlgDialog.h"
#include "VUNDlgNotify.h"
#include "VUNEnv.h"
#include "VUNFrmEditor.h"
#include "VUNFrmLayout.h"
#include "VUNFrmWindow.h"
#include "VUNHostOutput.h"
#include "VUNHostScene.h"
#include "VUNHostValidators.h"
#include "VUNHostWords.h"
#include "VUNMathAxis.h"
#include "VUNModelReader.h"
#include "VUNPathElement.h"
#include "VUNScenePart.h"
#include "VUNSession.h"
#include "VUNSettingRepository.h"
#include "VUNStateCommand.h"
#include "VUNViewer.h"

namespace {
constexpr const char* kName = "run";

// Code 2 is for input the run cannot use or that was refused; a command that could not be created
// or that failed is reported with 1.
int Refuse(const std::string& problem) {
  return VUNHostError(kName, problem, 2);
}

std::string Join(const std::vector<std::string>& words) {
  std::string text;
  for (const std::string& word : words) text += (text.empty() ? "" : ", ") + word;
  return text;
}

// NAME=X1,Y1,Z1,X2,Y2,Z2,X3,Y3,Z3: false with the reason when it is not that.
bool ParseAxis(const std::string& text, std::string& name, double values[9], std::string& problem) {
  const std::size_t equals = text.find('=');
  // The first '=' ends the name, so a name cannot be empty or contain one; a second '=' lands in
  // the numbers and is refused there.
  if (equals == std::string::npos || equals == 0) {
    problem = VUNHostText("Run.AxisForm", {text});
    return false;
  }
  name = text.substr(0, equals);
  std::stringstream numbers(text.substr(equals + 1));
  std::string item;
  int count = 0;
  while (std::getline(numbers, item, ',')) {
    char* end = nullptr;
    errno = 0;
    const double value = std::strtod(item.c_str(), &end);
    // The empty test is needed because strtod reads "" as 0 and stops at its end, which would pass
    // as a number. Text after the number, as in "1x", leaves `end` before the terminator. The
    // count test refuses a tenth number before it is written past values[8].
    if (item.empty() || *end != '\0' || errno == ERANGE || !std::isfinite(value) || count == 9) {
      problem = VUNHostText("Run.AxisNumbers", {text});
      return false;
    }
    values[count++] = value;
  }
  // getline yields no item after a final comma, so "A=1,2,3,4,5,6,7,8,9," counts nine numbers and
  // has to be caught by its last character.
  if (count != 9 || text.back() == ',') {
    problem = VUNHostText("Run.AxisNumbers", {text});
    return false;
  }
  return true;
}

// The viewers of the session's windows, each described by its journal name and its state.
std::map<std::string, std::string> DescribeViewers(VUNSession& session) {
  std::map<std::string, std::string> viewers;
  for (VUNFrmWindow* window : session.Layout().GetWindowList(0, 0)) {
    VUNViewer* viewer = window ? window->GetViewer() : nullptr;
    if (!viewer) continue;
    std::string state;
    viewer->DescribeState(state);
    viewers[viewer->JournalName()] = state;
  }
  return viewers;
}

std::map<std::string, std::string> DescribeHeaders() {
  std::map<std::string, std::string> headers;
  for (VUNCommandHeader* header : VUNCommandHeader::GetHeaderList()) {
    std::string state;
    header->DescribeState(state);
    headers[VUNChangeJournal::Words("Header.Name", {header->GetName().str()})] = state;
  }
  return headers;
}

// Every setting of every repository of the session's store, "Repository.Name" to its
// values as text. Repositories are loaded here, so that the values before the command are
// those of the user's files.
std::map<std::string, std::string> DescribeSettings(VUNSession& session) {
  std::map<std::string, std::string> settings;
  for (const std::string& name : session.Store().RepositoryNames()) {
    VUNSettingRepository* repository = session.Store().Get(name, false);
    if (!repository) continue;
    for (const std::string& setting : repository->SettingNames()) {
      // The number of values is found by trying: each read asks for one more until one fails. If a
      // setting reads with 3 values but not with 4, count stays 3. The limit of 16 is the size of
      // the array.
      double values[16] = {};
      int count = 1;
      while (count < 16 && SUCCEEDED(repository->ReadSetting(setting.c_str(), values, count + 1))) ++count;
      // Reads again with the count that worked, since the last attempt above may have failed; a
      // setting that cannot be read even as one value is left out.
      if (FAILED(repository->ReadSetting(setting.c_str(), values, count))) continue;
      std::string text;
      for (int k = 0; k < count; ++k) {
        char number[32];
        // to_chars writes the shortest text that reads back as the same double, whatever the
        // locale, so comparing the texts compares the values without rounding.
        const auto end = std::to_chars(number, number + sizeof number, values[k]).ptr;
        text += (k ? " " : "") + std::string(number, end);
      }
      settings[name + "." + setting] = text;
    }
  }
  return settings;
}

// " a=1 b=\"x y\"" as its fields, quotes kept with their field.
std::vector<std::string> Fields(const std::string& state) {
  std::vector<std::string> fields;
  std::string field;
  bool quoted = false;
  for (char c : state) {
    if (c == '"') quoted = !quoted;
    // A space inside quotes falls through and is kept, and so are the quotes themselves. Leading
    // or repeated spaces produce no empty fields.
    if (c == ' ' && !quoted) {
      if (!field.empty()) fields.push_back(field);
      field.clear();
      continue;
    }
    field += c;
  }
  if (!field.empty()) fields.push_back(field);
  return fields;
}

// "NAME: field" for each field of `after` that `before` did not have.
void PrintChangedStates(const std::map<std::string, std::string>& before,
                        const std::map<std::string, std::string>& after) {
  // Fields are compared by presence, not position: from "a=1 b=2" to "b=3 a=1" only b=3 is
  // printed. A name that was not there before has all its fields printed, while a name or field
  // that has gone prints nothing.
  for (const auto& [name, state] : after) {
    const auto old = before.find(name);
    const std::vector<std::string> was =
        old == before.end() ? std::vector<std::string>() : Fields(old->second);
    for (const std::string& field : Fields(state))
      if (std::find(was.begin(), was.end(), field) == was.end())
        std::printf("%s\n", VUNHostText("Run.Changed", {name, field}).c_str());
  }
}

void PrintChangedSettings(const std::map<std::string, std::string>& before,
                          const std::map<std::string, std::string>& after) {
  for (const auto& [name, value] : after) {
    const auto old = before.find(name);
    // A setting that was absent before is printed as new, without an old value; one that is absent
    // afterwards is not printed.
    if (old != before.end() && old->second == value) continue;
    std::printf("%s\n", (old == before.end() ? VUNHostText("Run.ChangedNewSetting", {name, value})
                                             : VUNHostText("Run.ChangedSetting", {name, value, old->second}))
                            .c_str());
  }
}

// Tells whether the command still exists without touching it. Callers test this first and let ||
// or && skip the call through the pointer when it is false.
bool IsAlive(const std::weak_ptr<const void>& token) {
  return !token.expired();
}
}  // namespace

void VUNHostRunCommand::Define(CLI::App& app) {
  // Kept because Run needs the parser's order of options, so the app has to outlive Run.
  app_ = &app;
  app.description(VUNHostHelpText("Help.Run.Description"));
  app.footer(VUNHostHelpText("Help.Run.Footer"));
  CLI::Option* command = app.add_option("COMMAND", command_, VUNHostHelpText("Help.Run.Command"));
  // Without allow_extra_args(false) a repeatable option would go on taking words: in `--scene a
  // COMMAND` the command's name would be read as a second scene. Each occurrence takes one value,
  // which Run also relies on when it restores the order of picks and presses.
  app.add_option("--scene", scenes_, VUNHostHelpText("Help.Run.Scene"))
      ->type_name("FILE")
      ->allow_extra_args(false);
  app.add_option("--select", selections_, VUNHostHelpText("Help.Run.Select"))
      ->type_name("PART")
      ->allow_extra_args(false);
  app.add_option("--axis", axisTexts_, VUNHostHelpText("Help.Run.Axis"))
      ->type_name("NAME=X1,Y1,Z1,X2,Y2,Z2,X3,Y3,Z3")
      ->allow_extra_args(false);
  app.add_option("--pick", picks_, VUNHostHelpText("Help.Run.Pick"))
      ->type_name("NAME")
      ->allow_extra_args(false);
  app.add_option("--press", presses_, VUNHostHelpText("Help.Run.Press"))
      ->type_name("ok|apply|cancel|close")
      ->allow_extra_args(false)
      ->check(VUNOneOf({"ok", "apply", "cancel", "close"}));
  // Instead of COMMAND (which the synopsis then shows as needed without it).
  app.add_flag("--list", list_, VUNHostHelpText("Help.Run.List"))->excludes(command);
}

int VUNHostRunCommand::Check() {
  if (!list_ && command_.empty()) return VUNHostUsageError("run", VUNHostText("Run.CommandRequired"));
  for (const std::string& text : axisTexts_) {
    Axis axis;
    std::string problem;
    if (!ParseAxis(text, axis.name, axis.values, problem)) return Refuse(problem);
    // The absolute system's name is reserved, so an axis from the command line cannot take it.
    if (axis.name == VUNAxisSystem::kAbsoluteName)
      return Refuse(VUNHostText("Run.AxisAbsolute", {text, VUNAxisSystem::kAbsoluteName}));
    for (const Axis& other : axes_)
      if (other.name == axis.name) return Refuse(VUNHostText("Run.AxisTwice", {text, axis.name}));
    // Parsed axes add up in axes_, so calling Check a second time would refuse them as given
    // twice.
    axes_.push_back(axis);
  }
  return 0;
}

int VUNHostRunCommand::Run(VUNSession& session) {
  // Listing needs no viewer, so it is answered before any of the checks on the window.
  if (list_) {
    for (const std::string& name : VUNDictionary::CommandNames()) std::printf("%s\n", name.c_str());
    return 0;
  }
  VUNCommandCreateFunction create = VUNDictionary::FindCommand(command_.c_str());
  if (!create) {
    const std::vector<std::string> names = VUNDictionary::CommandNames();
    // With a close match the message suggests it; otherwise it lists all command names.
    const std::string near = VUNHostDidYouMean(command_, names);
    return Refuse(near.empty() ? VUNHostText("Run.UnknownCommandList", {command_, Join(names)})
                               : VUNHostText("Run.UnknownCommand", {command_, near}));
  }

  VUNFrmWindow* window = session.Layout().GetCurrentWindow();
  VUNViewer* viewer = window ? window->GetViewer() : nullptr;
  VUN3DViewpoint* viewpoint = viewer ? viewer->GetMain3DViewpoint() : nullptr;
  if (!viewpoint) return Refuse(VUNHostText("Run.No3DViewer"));

  // Scenes, axis systems and the selection, all checked before the command runs.
  const std::optional<double> readSeconds = VUNHostSceneReadSeconds();
  if (!readSeconds)
    return Refuse(VUNHostText("Run.BadReadSeconds", {VUNGetEnv("VUNSceneReadSeconds"), "86400"}));
  std::string problem;
  // The order matters: parts can be selected from the scenes read here, and picks are checked once
  // the --axis systems have been added.
  if (!VUNHostReadScenes(scenes_, *viewpoint, problem)) return Refuse(problem);
  for (const Axis& axis : axes_) {
    VUNMathAxis math;
    // The nine numbers are split into three points: 0 to 2 go to first, 3 to 5 to second and 6 to
    // 8 to third.
    std::copy(axis.values, axis.values + 3, math.first);
    std::copy(axis.values + 3, axis.values + 6, math.second);
    std::copy(axis.values + 6, axis.values + 9, math.third);
    viewpoint->AddAxisSystem(axis.name, math);
  }
  std::vector<VUNRef<VUNPathElement>> selected;
  if (!VUNHostFindParts(selections_, *viewpoint, selected, problem)) return Refuse(problem);
  std::vector<std::string> axisNames;
  // Collected for the message only; the list includes the systems just added as well as those the
  // viewpoint already had.
  for (VUNAxisSystem* axis : viewpoint->GetAxisSystems()) axisNames.push_back(axis->GetName());
  for (const std::string& name : picks_)
    if (!viewpoint->FindAxisSystem(name))
      return Refuse(VUNHostText("Run.UnknownAxis", {name, Join(axisNames)}));
  if (VUNCSO* cso = session.Editor().GetCSO())
    for (const VUNRef<VUNPathElement>& path : selected) cso->AddElement(path.get());

  // Picks and presses in the order the command line gave them.
  std::vector<Input> inputs;
  std::size_t pick = 0, press = 0;
  // The parser stores picks and presses in separate lists, so their mix is rebuilt from the order
  // of options. `--pick A --press ok --pick B` becomes pick A, press ok, pick B, with the two
  // counters taking the next value of each list.
  for (const CLI::Option* option : app_->parse_order()) {
    if (option->get_name() == "--pick" && pick < picks_.size()) inputs.push_back({true, picks_[pick++]});
    if (option->get_name() == "--press" && press < presses_.size())
      inputs.push_back({false, presses_[press++]});
  }

  // Taken after the scenes, axes and selection are in place, so the preparation is not printed as
  // a change, and before the command is created, since its constructor can already change
  // something.
  const auto viewersBefore = DescribeViewers(session);
  const auto headersBefore = DescribeHeaders();
  const auto settingsBefore = DescribeSettings(session);
  // Leaves only the message boxes of this run to be printed at the end.
  VUNDlgNotify::ClearRecords();

  // The dialogs the command opens (in its constructor too), in the order they were first
  // seen shown.
  const std::vector<VUNDlgDialog*> shownBefore = VUNDlgDialog::GetShownDialogs();
  VUNBaseUnknown* created = create();
  // The cast gives null both for a null object and for one that is not a command; in the second
  // case the object is still released here.
  auto* command = dynamic_cast<VUNCommand*>(created);
  if (!command) {
    if (created) created->Release();
    return VUNHostError(kName, VUNHostText("Run.NoCommandCreated", {command_}), 1);
  }
  // Taken before activation, the first step after which the command may no longer exist.
  const std::weak_ptr<const void> token = command->LifeToken();
  // A command of the dialog engine takes picks while it waits; the others take none.
  const bool picks = dynamic_cast<VUNStateCommand*>(command) != nullptr;
  std::vector<std::string> opened;
  // Keeps each dialog's key once and skips dialogs that were shown before the run. The text is
  // copied because the dialog may be gone when the keys are printed.
  auto noteOpened = [&] {
    for (VUNDlgDialog* dialog : VUNDlgDialog::GetShownDialogs()) {
      if (std::find(shownBefore.begin(), shownBefore.end(), dialog) != shownBefore.end()) continue;
      const std::string key = dialog->GetKey().str();
      if (std::find(opened.begin(), opened.end(), key) == opened.end()) opened.push_back(key);
    }
  };
  noteOpened();
  // A constructor may already have asked for the command's destruction; it is then not activated.
  if (!command->IsDestructionRequested()) command->Activate(nullptr, nullptr);
  noteOpened();
  session.RunEventLoop();

  int status = 0;
  for (const Input& input : inputs) {
    if (input.pick) {
      // The pick goes where a pick in the 3D window goes: to the state command that waits.
      VUNStateCommand* state = VUNStateCommand::GetActiveCommand();
      if (!state) {
        // Tells a dialog engine command that has finished from one that does not wait for a pick
        // now. A command of another kind gets the second message in either case.
        const bool over = picks && (!IsAlive(token) || command->IsDestructionRequested());
        status =
            Refuse(VUNHostText(over ? "Run.PickAfterEnd" : "Run.PickNotWaited", {input.value, command_}));
        break;
      }
      auto path =
          VUNRef<VUNPathElement>::Adopt(VUNHostPathTo(viewpoint->FindAxisSystem(input.value), nullptr));
      if (!state->ReceivePick(path.get())) {
        // A pick that was not taken is only mentioned: the status is unchanged and the next input
        // is played.
        std::printf("%s\n", VUNHostText("Run.PickNotTaken", {input.value, command_}).c_str());
      } else if (!state->HasEnded()) {
        // The command took the pick and waits again: it refused it. The run goes on, as a
        // user picks again, and fails at its end.
        const std::string why = state->GetRefusal();
        std::printf("%s\n", VUNHostText("Run.PickRefused", {input.value, command_}).c_str());
        // The loop goes on, but nothing resets the status, so a later pick that succeeds does not
        // turn the run into a success.
        status = Refuse(why.empty() ? VUNHostText("Run.PickRefusal", {input.value, command_})
                                    : VUNHostText("Run.PickRefusalWhy", {input.value, command_, why}));
      } else if (!state->GetActionResults().empty() && state->GetActionResults().back() == 0) {
        // It ended without doing its work (a save that failed): the run failed.
        const std::string why = state->GetFailure();
        std::printf("%s\n", VUNHostText("Run.PickFailed", {input.value, command_}).c_str());
        // The last action result decides: 0 there means failure, even if earlier actions
        // succeeded. The remaining inputs are dropped, but the cancel check and the printing below
        // still happen.
        status = VUNHostError(kName,
                              why.empty() ? VUNHostText("Run.Failed", {command_})
                                          : VUNHostText("Run.FailedWhy", {command_, why}),
                              1);
        break;
      }
    } else {
      // A press goes to the dialog shown last, which can also be one that was open before the
      // command started.
      VUNDlgDialog* dialog = VUNDlgDialog::GetLastShownDialog();
      if (!dialog) {
        status = Refuse(VUNHostText("Run.PressNoDialog", {input.value}));
        break;
      }
      // The final branch stands for "close": the option's check lets only the four words through.
      const bool done = input.value == "ok"       ? dialog->UserPressOK()
                        : input.value == "apply"  ? dialog->UserPressApply()
                        : input.value == "cancel" ? dialog->UserPressCancel()
                                                  : dialog->UserPressClose();
      if (!done) {
        status = Refuse(VUNHostText("Run.PressRefused", {input.value, dialog->GetKey().str()}));
        break;
      }
    }
    // Noted before the event loop runs, so a dialog that this input opened and the loop closes
    // again is still listed.
    noteOpened();
    session.RunEventLoop();
  }

  // A command still waiting is cancelled first, so that what is printed is what the run
  // leaves behind (a cancel may undo what the command showed while it waited).
  const bool ended = !IsAlive(token) || command->IsDestructionRequested();
  if (!ended) {
    command->Cancel(nullptr, nullptr);
    // Cancel may have destroyed the command or asked for its destruction already; the request is
    // made only when neither has happened.
    if (IsAlive(token) && !command->IsDestructionRequested()) command->RequestDelayedDestruction();
  }
  // Gives the loop a last turn before the second descriptions are taken, so that they include what
  // the command's end changes.
  session.RunEventLoop();

  for (const std::string& key : opened) std::printf("%s\n", VUNHostText("Run.DialogShown", {key}).c_str());
  for (const VUNDlgNotifyRecord& box : VUNDlgNotify::Records()) {
    // Underlined by one '-' per character: a UTF-8 continuation byte starts none.
    const auto characters = static_cast<std::size_t>(
        std::count_if(box.title.begin(), box.title.end(), [](char c) { return (c & 0xC0) != 0x80; }));
    // A title "Café" has five bytes but gets four dashes, and an empty title still gets one. The
    // box's text is ended with a line break only if it lacks one.
    std::printf("%s\n%s\n%s", box.title.c_str(),
                std::string(std::max<std::size_t>(characters, 1), '-').c_str(), box.text.c_str());
    if (box.text.empty() || box.text.back() != '\n') std::printf("\n");
  }
  PrintChangedStates(viewersBefore, DescribeViewers(session));
  PrintChangedStates(headersBefore, DescribeHeaders());
  PrintChangedSettings(settingsBefore, DescribeSettings(session));
  // `ended` was read before the cancel, so a command that had to be cancelled is reported as
  // cancelled although it is over by now.
  std::printf("%s\n", VUNHostText(ended ? "Run.Ended" : "Run.Cancelled", {command_}).c_str());
  // Emptied after the comparison, so that clearing the selection is not printed as something the
  // command did.
  if (VUNCSO* cso = session.Editor().GetCSO()) cso->Empty();
  return status;
}
