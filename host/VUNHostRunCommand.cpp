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
#include "VUNMathAxis.h"
#include "VUNModelReader.h"
#include "VUNNearestNames.h"
#include "VUNPathElement.h"
#include "VUNScenePart.h"
#include "VUNSession.h"
#include "VUNSettingRepository.h"
#include "VUNStateCommand.h"
#include "VUNViewer.h"

namespace {
constexpr const char* kName = "run";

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
  if (equals == std::string::npos || equals == 0) {
    problem = "--axis " + text + ": expected NAME=X1,Y1,Z1,X2,Y2,Z2,X3,Y3,Z3";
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
    if (item.empty() || *end != '\0' || errno == ERANGE || !std::isfinite(value) || count == 9) {
      problem = "--axis " + text + ": expected nine numbers, the three directions";
      return false;
    }
    values[count++] = value;
  }
  if (count != 9 || text.back() == ',') {
    problem = "--axis " + text + ": expected nine numbers, the three directions";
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
    headers["command header " + header->GetName().str()] = state;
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
      double values[16] = {};
      int count = 1;
      while (count < 16 && SUCCEEDED(repository->ReadSetting(setting.c_str(), values, count + 1))) ++count;
      if (FAILED(repository->ReadSetting(setting.c_str(), values, count))) continue;
      std::string text;
      for (int k = 0; k < count; ++k) {
        char number[32];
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
  for (const auto& [name, state] : after) {
    const auto old = before.find(name);
    const std::vector<std::string> was =
        old == before.end() ? std::vector<std::string>() : Fields(old->second);
    for (const std::string& field : Fields(state))
      if (std::find(was.begin(), was.end(), field) == was.end())
        std::printf("changed %s: %s\n", name.c_str(), field.c_str());
  }
}

void PrintChangedSettings(const std::map<std::string, std::string>& before,
                          const std::map<std::string, std::string>& after) {
  for (const auto& [name, value] : after) {
    const auto old = before.find(name);
    if (old != before.end() && old->second == value) continue;
    std::printf("changed setting %s: %s (was %s)\n", name.c_str(), value.c_str(),
                old == before.end() ? "not set" : old->second.c_str());
  }
}

bool IsAlive(const std::weak_ptr<const void>& token) {
  return !token.expired();
}
}  // namespace

void VUNHostRunCommand::Define(CLI::App& app) {
  app_ = &app;
  app.description("runs a command of the plug-in by its name on scenes read from model files");
  app.footer(
      "Runs COMMAND, a name of the host's command dictionary (VUNCmdTrianglesCount,\n"
      "VUNCmdDecodeAxisNamedViews, ...), in the current 3D window. Each --scene FILE reads a model\n"
      "file (OBJ, STL, PLY, glTF...) into the window's scene, one part per node of the file, named\n"
      "after it; each --select PART puts the parts of that name in the current editor's selection;\n"
      "each --axis adds an axis system by its three directions (the absolute axis system,\n"
      "\"Absolute\", is always there). The command is created, activated while it lives, and\n"
      "then gets the --pick (an axis system picked by name) and --press (a button of the dialog it\n"
      "opened last: ok, apply, cancel, or close of its window) in the order given. Afterwards\n"
      "vunhost prints each message box the command showed (its title, a line, its text) and what\n"
      "it changed: viewer state, command headers, settings written. A command still waiting is\n"
      "said so and cancelled.\n"
      "Exit status 2 for an unknown command, part or axis system, a scene file that cannot be read,\n"
      "input the command does not wait for (after it ended too), or a pick it refuses (with its\n"
      "reason); 1 when the command ends without doing its work (a save that failed).\n"
      "--list, without COMMAND, prints the names COMMAND takes, one a line, and runs nothing.");
  CLI::Option* command = app.add_option("COMMAND", command_, "the command's name in the command dictionary");
  app.add_option("--scene", scenes_, "read a model file into the 3D window's scene")
      ->type_name("FILE")
      ->allow_extra_args(false);
  app.add_option("--select", selections_, "select the parts of this name")
      ->type_name("PART")
      ->allow_extra_args(false);
  app.add_option("--axis", axisTexts_, "add an axis system given by its three directions")
      ->type_name("NAME=X1,Y1,Z1,X2,Y2,Z2,X3,Y3,Z3")
      ->allow_extra_args(false);
  app.add_option("--pick", picks_, "pick an axis system for the command")
      ->type_name("NAME")
      ->allow_extra_args(false);
  app.add_option("--press", presses_, "press a button of the command's dialog")
      ->type_name("ok|apply|cancel|close")
      ->allow_extra_args(false)
      ->check(VUNOneOf({"ok", "apply", "cancel", "close"}));
  // Instead of COMMAND (which the synopsis then shows as needed without it).
  app.add_flag("--list", list_, "list the commands of the command dictionary, one a line")->excludes(command);
}

int VUNHostRunCommand::Check() {
  if (!list_ && command_.empty()) return VUNHostUsageError("run", "COMMAND is required");
  for (const std::string& text : axisTexts_) {
    Axis axis;
    std::string problem;
    if (!ParseAxis(text, axis.name, axis.values, problem)) return Refuse(problem);
    if (axis.name == VUNAxisSystem::kAbsoluteName)
      return Refuse("--axis " + text + ": the absolute axis system \"Absolute\" cannot be given");
    for (const Axis& other : axes_)
      if (other.name == axis.name)
        return Refuse("--axis " + text + ": the axis system " + axis.name + " is given twice");
    axes_.push_back(axis);
  }
  return 0;
}

int VUNHostRunCommand::Run(VUNSession& session) {
  if (list_) {
    for (const std::string& name : VUNDictionary::CommandNames()) std::printf("%s\n", name.c_str());
    return 0;
  }
  VUNCommandCreateFunction create = VUNDictionary::FindCommand(command_.c_str());
  if (!create) {
    const std::vector<std::string> names = VUNDictionary::CommandNames();
    const std::string near = VUNDidYouMean(command_, names);
    return Refuse("unknown command " + command_ + (near.empty() ? " (commands: " + Join(names) + ")" : near));
  }

  VUNFrmWindow* window = session.Layout().GetCurrentWindow();
  VUNViewer* viewer = window ? window->GetViewer() : nullptr;
  VUN3DViewpoint* viewpoint = viewer ? viewer->GetMain3DViewpoint() : nullptr;
  if (!viewpoint) return Refuse("the current window shows no 3D viewer");

  // Scenes, axis systems and the selection, all checked before the command runs.
  const std::optional<double> readSeconds = VUNHostSceneReadSeconds();
  if (!readSeconds)
    return Refuse(std::string("VUNSceneReadSeconds=") + VUNGetEnv("VUNSceneReadSeconds") +
                  " is not a number of seconds above 0 and at most 86400");
  std::string problem;
  if (!VUNHostReadScenes(scenes_, *viewpoint, problem)) return Refuse(problem);
  for (const Axis& axis : axes_) {
    VUNMathAxis math;
    std::copy(axis.values, axis.values + 3, math.first);
    std::copy(axis.values + 3, axis.values + 6, math.second);
    std::copy(axis.values + 6, axis.values + 9, math.third);
    viewpoint->AddAxisSystem(axis.name, math);
  }
  std::vector<VUNRef<VUNPathElement>> selected;
  if (!VUNHostFindParts(selections_, *viewpoint, selected, problem)) return Refuse(problem);
  std::vector<std::string> axisNames;
  for (VUNAxisSystem* axis : viewpoint->GetAxisSystems()) axisNames.push_back(axis->GetName());
  for (const std::string& name : picks_)
    if (!viewpoint->FindAxisSystem(name))
      return Refuse("unknown axis system " + name + " (axis systems: " + Join(axisNames) + ")");
  if (VUNCSO* cso = session.Editor().GetCSO())
    for (const VUNRef<VUNPathElement>& path : selected) cso->AddElement(path.get());

  // Picks and presses in the order the command line gave them.
  std::vector<Input> inputs;
  std::size_t pick = 0, press = 0;
  for (const CLI::Option* option : app_->parse_order()) {
    if (option->get_name() == "--pick" && pick < picks_.size()) inputs.push_back({true, picks_[pick++]});
    if (option->get_name() == "--press" && press < presses_.size())
      inputs.push_back({false, presses_[press++]});
  }

  const auto viewersBefore = DescribeViewers(session);
  const auto headersBefore = DescribeHeaders();
  const auto settingsBefore = DescribeSettings(session);
  VUNDlgNotify::ClearRecords();

  // The dialogs the command opens (in its constructor too), in the order they were first
  // seen shown.
  const std::vector<VUNDlgDialog*> shownBefore = VUNDlgDialog::GetShownDialogs();
  VUNBaseUnknown* created = create();
  auto* command = dynamic_cast<VUNCommand*>(created);
  if (!command) {
    if (created) created->Release();
    return VUNHostError(kName, "the creation function of " + command_ + " gave no command", 1);
  }
  const std::weak_ptr<const void> token = command->LifeToken();
  // A command of the dialog engine takes picks while it waits; the others take none.
  const bool picks = dynamic_cast<VUNStateCommand*>(command) != nullptr;
  std::vector<std::string> opened;
  auto noteOpened = [&] {
    for (VUNDlgDialog* dialog : VUNDlgDialog::GetShownDialogs()) {
      if (std::find(shownBefore.begin(), shownBefore.end(), dialog) != shownBefore.end()) continue;
      const std::string key = dialog->GetKey().str();
      if (std::find(opened.begin(), opened.end(), key) == opened.end()) opened.push_back(key);
    }
  };
  noteOpened();
  if (!command->IsDestructionRequested()) command->Activate(nullptr, nullptr);
  noteOpened();
  session.RunEventLoop();

  int status = 0;
  for (const Input& input : inputs) {
    if (input.pick) {
      // The pick goes where a pick in the 3D window goes: to the state command that waits.
      VUNStateCommand* state = VUNStateCommand::GetActiveCommand();
      if (!state) {
        const bool over = picks && (!IsAlive(token) || command->IsDestructionRequested());
        status = Refuse("--pick " + input.value + ": " + command_ +
                        (over ? " had already ended; what it did before stays done" : " waits for no pick"));
        break;
      }
      auto path =
          VUNRef<VUNPathElement>::Adopt(VUNHostPathTo(viewpoint->FindAxisSystem(input.value), nullptr));
      if (!state->ReceivePick(path.get())) {
        std::printf("pick %s: not taken by %s\n", input.value.c_str(), command_.c_str());
      } else if (!state->HasEnded()) {
        // The command took the pick and waits again: it refused it. The run goes on, as a
        // user picks again, and fails at its end.
        const std::string why = state->GetRefusal();
        std::printf("pick %s: refused by %s\n", input.value.c_str(), command_.c_str());
        status = Refuse("--pick " + input.value + ": refused by " + command_ +
                        (why.empty() ? std::string() : ": " + why));
      } else if (!state->GetActionResults().empty() && state->GetActionResults().back() == 0) {
        // It ended without doing its work (a save that failed): the run failed.
        const std::string why = state->GetFailure();
        std::printf("pick %s: %s failed\n", input.value.c_str(), command_.c_str());
        status = VUNHostError(kName, command_ + " failed" + (why.empty() ? std::string() : ": " + why), 1);
        break;
      }
    } else {
      VUNDlgDialog* dialog = VUNDlgDialog::GetLastShownDialog();
      if (!dialog) {
        status = Refuse("--press " + input.value + ": no dialog is open");
        break;
      }
      const bool done = input.value == "ok"       ? dialog->UserPressOK()
                        : input.value == "apply"  ? dialog->UserPressApply()
                        : input.value == "cancel" ? dialog->UserPressCancel()
                                                  : dialog->UserPressClose();
      if (!done) {
        status =
            Refuse("--press " + input.value + ": the dialog " + dialog->GetKey().str() + " takes no input");
        break;
      }
    }
    noteOpened();
    session.RunEventLoop();
  }

  // A command still waiting is cancelled first, so that what is printed is what the run
  // leaves behind (a cancel may undo what the command showed while it waited).
  const bool ended = !IsAlive(token) || command->IsDestructionRequested();
  if (!ended) {
    command->Cancel(nullptr, nullptr);
    if (IsAlive(token) && !command->IsDestructionRequested()) command->RequestDelayedDestruction();
  }
  session.RunEventLoop();

  for (const std::string& key : opened) std::printf("dialog %s shown\n", key.c_str());
  for (const VUNDlgNotifyRecord& box : VUNDlgNotify::Records()) {
    std::printf("%s\n%s\n%s", box.title.c_str(),
                std::string(std::max<std::size_t>(box.title.size(), 1), '-').c_str(), box.text.c_str());
    if (box.text.empty() || box.text.back() != '\n') std::printf("\n");
  }
  PrintChangedStates(viewersBefore, DescribeViewers(session));
  PrintChangedStates(headersBefore, DescribeHeaders());
  PrintChangedSettings(settingsBefore, DescribeSettings(session));
  if (ended)
    std::printf("command %s ended\n", command_.c_str());
  else
    std::printf("command %s still waiting: cancelled\n", command_.c_str());
  if (VUNCSO* cso = session.Editor().GetCSO()) cso->Empty();
  return status;
}
