#include "VUNHostCommandLine.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cstdio>
#include <iterator>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "VUNCallHooks.h"
#include "VUNChangeJournal.h"
#include "VUNComponentModel.h"
#include "VUNDictionary.h"
#include "VUNEnv.h"
#include "VUNFrmLayout.h"
#include "VUNFrmWindow.h"
#include "VUNHostCommand.h"
#include "VUNHostCompletion.h"
#include "VUNHostOptionsCommand.h"
#include "VUNHostOutput.h"
#include "VUNHostPlugin.h"
#include "VUNHostRefusals.h"
#include "VUNHostRunCommand.h"
#include "VUNHostSettingsCommand.h"
#include "VUNHostStandardsCommand.h"
#include "VUNHostValidators.h"
#include "VUNHostViewCommand.h"
#include "VUNHostWords.h"
#include "VUNIVRDaemon.h"
#include "VUNMetaClass.h"
#include "VUNMsgCatalog.h"
#include "VUNRecord.h"
#include "VUNSession.h"
#include "VUNSettingRepository.h"
#include "VUNStandardRepositories.h"
#include "VUNThreads.h"
#include "VUNVRDaemonConfig.h"
#include "VUNViewer.h"

namespace {
template <class Command>
std::unique_ptr<VUNHostCommand> Make() {
  return std::make_unique<Command>();
}

// The commands of vunhost: the parser, the help and the dispatch all come from these rows.
struct CommandRow {
  const char* name;
  std::string (*summary)();
  std::unique_ptr<VUNHostCommand> (*make)();
};
constexpr CommandRow kCommands[] = {
    {"settings", [] { return VUNHostHelpText("Help.CommandSettings"); }, &Make<VUNHostSettingsCommand>},
    {"options", [] { return VUNHostHelpText("Help.CommandOptions"); }, &Make<VUNHostOptionsCommand>},
    {"standards", [] { return VUNHostHelpText("Help.CommandStandards"); }, &Make<VUNHostStandardsCommand>},
    {"run", [] { return VUNHostHelpText("Help.CommandRun"); }, &Make<VUNHostRunCommand>},
    {"view", [] { return VUNHostHelpText("Help.CommandView"); }, &Make<VUNHostViewCommand>},
};

// The subcommand path of `app` below vunhost ("settings set"), empty for vunhost itself.
std::string PathOf(const CLI::App* app) {
  std::string path;
  // Climbs from the leaf and prepends each name, so "set" becomes "settings set". The root has no
  // parent, which ends the loop before its own name is added.
  for (; app && app->get_parent(); app = app->get_parent())
    path = path.empty() ? app->get_name() : app->get_name() + " " + path;
  return path;
}

// The deepest subcommand the command line chose.
CLI::App* Chosen(CLI::App* app) {
  while (!app->get_subcommands().empty()) app = app->get_subcommands().front();
  return app;
}

// One synopsis per command that takes no further subcommand, with its summary, as
// vunhost --help lists them; a long synopsis goes on over indented lines.
void Synopses(const CLI::App* app, std::string& out) {
  const std::vector<const CLI::App*> subs = app->get_subcommands([](const CLI::App*) { return true; });
  if (app->get_parent() && subs.empty()) {
    std::vector<std::string> items;
    for (const CLI::Option* opt : app->get_options())
      if (opt != app->get_help_ptr() && opt->get_positional() && !opt->nonpositional()) {
        const std::string item = opt->get_name() + (opt->get_items_expected_max() > 1 ? "..." : "");
        // An argument that only an option can replace (run's COMMAND and --list) is needed.
        items.push_back(opt->get_required() || !opt->get_excludes().empty() ? item : "[" + item + "]");
      }
    for (const CLI::Option* opt : app->get_options()) {
      if (opt == app->get_help_ptr() || !opt->nonpositional()) continue;
      std::string item = opt->get_name();
      if (const std::string type = opt->get_type_name(); !type.empty()) item += " " + type;
      // A required option is written without the brackets of an optional one.
      if (!opt->get_required()) item = "[" + item + "]";
      items.push_back(item + (opt->get_items_expected_max() > 1 ? "..." : ""));
    }
    constexpr std::size_t kWidth = 96;
    std::string line = "  vunhost " + PathOf(app);
    for (const std::string& item : items) {
      if (line.size() + 1 + item.size() > kWidth) {
        out += line + "\n";
        line = "         ";
      }
      line += " " + item;
    }
    out += line + "\n      " + app->get_description() + "\n";
  }
  for (const CLI::App* sub : subs) Synopses(sub, out);
}

// The first argument that no option or subcommand took, with what it was taken for.
std::optional<int> Leftover(CLI::App* app) {
  for (CLI::App* a = app; a; a = a->get_subcommands().empty() ? nullptr : a->get_subcommands().front()) {
    const std::vector<std::string> extra = a->remaining();
    if (extra.empty()) continue;
    const std::string& word = extra.front();
    const std::string path = PathOf(a);
    if (word.rfind("-", 0) == 0 && word.size() > 1)
      return VUNHostUsageError(path, VUNHostText("Usage.UnknownOption", {word}));
    if (!a->get_subcommands([](const CLI::App*) { return true; }).empty())
      return VUNHostUsageError(path, path.empty() ? VUNHostText("Usage.UnknownCommand", {word})
                                                  : VUNHostText("Usage.UnknownSubcommand", {path, word}));
    return VUNHostUsageError(path, VUNHostText("Usage.UnexpectedArgument", {word}));
  }
  return std::nullopt;
}

// The embedded default session: the environment's settings directories, one 3D and one 2D
// window.
VUNSessionOptions DefaultSessionOptions() {
  VUNSessionOptions o;
  o.temporarySettings = false;
  return o;
}

// The VR device daemons as the VR page finds them: each class offering "VUNIVRDaemon",
// instantiated, with its name, whether it is installed and whether it is available.
void PrintVRDaemons() {
  const std::vector<std::string> classes = VUNMetaClass::ListOfSupportedClass("VUNIVRDaemon");
  std::printf("%s\n", VUNHostText("Summary.Daemons", {std::to_string(classes.size())}).c_str());
  for (const std::string& name : classes) {
    VUNRef<VUNIVRDaemon> daemon;
    if (FAILED(VUNInstantiateComponent(name.c_str(), IID_VUNIVRDaemon, daemon.out())) || !daemon) {
      std::printf("  %s\n", VUNHostText("Summary.DaemonBroken", {name}).c_str());
      continue;
    }
    const std::string state = !daemon->IsInstalled() ? VUNHostText("Summary.DaemonNotInstalled")
                              : daemon->IsUsable()   ? VUNHostText("Summary.DaemonAvailable")
                                                     : VUNHostText("Summary.DaemonUnavailable");
    const std::string device = daemon->GetDeviceDescription();
    std::printf("  %s\n", (device.empty() ? VUNHostText("Summary.Daemon", {daemon->GetDaemonName(), state})
                                          : VUNHostText("Summary.DaemonDevice",
                                                        {daemon->GetDaemonName(), state, device}))
                              .c_str());
  }
}

void PrintSummary(const VUNHostPlugin& plugin, VUNSession& session) {
  const VUNSettingStoreConfig& config = session.Store().Config();
  std::printf("vunhost %s\n", VUN_VERSION);
  auto line = [](const std::string& text) { std::printf("%s\n", text.c_str()); };
  line(VUNHostText("Summary.Plugin", {plugin.Name(), plugin.Path()}));
  line(VUNHostText("Summary.Settings", {config.userDirs.empty() ? VUNHostText("Summary.None")
                                                                : config.userDirs.front().string()}));
  line(VUNHostText(config.adminMode ? "Summary.AdminDirectoriesAdmin" : "Summary.AdminDirectories",
                   {std::to_string(config.adminDirs.size())}));
  for (const char* name : {VUNRepVisualization, VUNRepVrml, VUNRepPMBAdhesion}) {
    VUNSettingRepository* rep = session.Store().Get(name, false);
    line(VUNHostText("Summary.Repository", {name, std::to_string(rep ? rep->Schema().entries.size() : 0)}));
  }
  line(VUNHostText("Summary.LookLevel", {std::to_string(session.GetVisLook())}));
  line(VUNHostText("Summary.Commands", {std::to_string(VUNDictionary::CommandNames().size())}));
  PrintVRDaemons();
  VUNListPtrVUNFrmWindow windows = session.Layout().GetWindowList(0, 0);
  line(VUNHostText("Summary.Windows", {std::to_string(windows.Size())}));
  for (VUNFrmWindow* window : windows) {
    if (!window) continue;
    auto bg = window->GetBackgroundColor();
    VUNViewer* viewer = window->GetViewer();
    // The viewer as the change lines name it ("viewer 1 (3D with navigation)"), not its class.
    std::printf("  %s\n", VUNHostText("Summary.Window",
                                      {std::to_string(window->GetId()),
                                       viewer ? viewer->JournalName() : VUNHostText("Summary.NoViewer"),
                                       VUNChangeJournal::Numbers(bg[0], bg[1], bg[2])})
                              .c_str());
  }
}

// The variables that the platform would otherwise ignore when they are malformed: a user who
// set one expects it to count.
std::optional<int> CheckEnvironment() {
  if (const char* value = VUNGetEnv("VUNProcessorsNumber"); value && !VUNThreads::ProcessorsFromEnvironment())
    return VUNHostUsageError(
        "", VUNHostText("Usage.BadProcessors", {value, std::to_string(VUNThreads::kMaxProcessors)}));
  if (const char* value = VUNGetEnv("VUNRecordMode"); value && VUNRecord::RecordModeFromEnvironment() < 0)
    return VUNHostUsageError("", VUNHostText("Usage.BadRecordMode", {value}));
  return std::nullopt;
}

// "trace: before method 275 put_StaticLOD", "trace: after  method 275 put_StaticLOD result
// E_INVALIDARG 0x80070057".
void PrintTrace() {
  for (const VUNCallRecord& r : VUNCallJournal::Records()) {
    const std::string method = std::to_string(r.method) + (r.name ? std::string(" ") + r.name : "");
    const std::string line = r.after ? VUNHostText("Trace.After", {method, VUNHostResultDetail(r.result)})
                                     : VUNHostText("Trace.Before", {method});
    std::printf("%s\n", line.c_str());
  }
}
}  // namespace

struct VUNHostCommandLine::Impl {
  CLI::App app{VUNHostHelpText("Help.Description"), "vunhost"};
  bool trace = false;
  CLI::Option* completionOption = nullptr;
  std::string completionShell;
  CLI::Option* daemonsOption = nullptr;
  std::string daemonsText;
  CLI::Option* languageOption = nullptr;
  std::string language;
  std::vector<VUNVRDaemonConfig> daemons = VUNVRDaemonConfig::Defaults();
  std::vector<std::pair<CLI::App*, std::unique_ptr<VUNHostCommand>>> commands;
  VUNHostCommand* chosen = nullptr;
};

namespace {
// A word that asks for the help or a completion script: every command and option is then
// defined, with its summary.
bool AsksForHelp(std::string_view word) {
  return word == "-h" || word == "--help" || word.starts_with("--completion");
}
}  // namespace

void VUNHostCommandLine::ReadEarly(int argc, char** argv) {
  bool help = false, languageSeen = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view word = argv[i];
    if (word == "--") break;
    help = help || AsksForHelp(word);
    std::string language;
    if (word == "--lang" && i + 1 < argc)
      language = argv[i + 1];
    else if (word.starts_with("--lang="))
      language = word.substr(7);
    if (language.empty() || languageSeen) continue;
    languageSeen = true;
    const std::vector<std::string> languages = VUNMsgCatalog::ListLanguages();
    if (std::find(languages.begin(), languages.end(), language) != languages.end())
      VUNMsgCatalog::SetLanguage(language);
  }
  VUNHostSetHelpShown(help);
}

VUNHostCommandLine::VUNHostCommandLine() : impl_(std::make_unique<Impl>()) {
  CLI::App& app = impl_->app;
  app.get_formatter()->label("Usage", "usage");
  // Set before the commands are added: each command's own help flag takes its words.
  app.set_help_flag("-h,--help", VUNHostHelpText("Help.Help"));
  // Arguments that nothing takes are reported by Leftover, in the program's own words.
  app.allow_extras();
  app.set_version_flag("--version", std::string("vunhost ") + VUN_VERSION, VUNHostHelpText("Help.Version"));
  app.add_flag("--trace", impl_->trace, VUNHostHelpText("Help.Trace"));
  impl_->daemonsOption =
      app.add_option("--vr-daemons", impl_->daemonsText,
                     VUNHostHelpText("Help.VRDaemons",
                                     {VUNVRDaemonConfig::FormatList(VUNVRDaemonConfig::Defaults())}))
          ->type_name("LIST");
  impl_->languageOption =
      app.add_option("--lang", impl_->language, VUNHostHelpText("Help.Lang"))->type_name("LANG");
  impl_->completionOption =
      app.add_option("--completion", impl_->completionShell, VUNHostHelpText("Help.Completion"))
          ->type_name("bash")
          ->check(VUNOneOf({"bash"}));
  // Each command's subcommand and options are defined by Parse, for the commands the
  // arguments may name.
  for (const CommandRow& row : kCommands) impl_->commands.emplace_back(nullptr, row.make());
  // Made only when the help is shown. CLI11 puts a line break after what the function gives.
  app.footer([&app] {
    std::string footer = VUNHostHelpText("Help.Commands") + "\n";
    Synopses(&app, footer);
    footer += VUNHostHelpText("Help.CommandHelp") + "\n\n" +
              VUNHostHelpText("Help.Environment", {VUNSettingStoreConfig::SystemAdminDir().string()});
    footer.pop_back();
    return footer;
  });
}

// Defined here, where Impl is complete, as the unique_ptr needs the full type to delete it.
VUNHostCommandLine::~VUNHostCommandLine() = default;

void VUNHostCommandLine::DefineCommands(int argc, char** argv) {
  // A command the arguments do not name cannot run: its options are not needed, unless the
  // help is asked for, which shows every command's synopsis. Defining the options of all the
  // commands is a seventh of the work of a short settings run.
  bool all = false, named[std::size(kCommands)] = {};
  for (int i = 1; i < argc; ++i) {
    const std::string_view word = argv[i];
    all = all || AsksForHelp(word);
    for (std::size_t c = 0; c < std::size(kCommands); ++c) named[c] = named[c] || word == kCommands[c].name;
  }
  // The subcommands of the commands named, or of all of them when none is (for the refusal
  // of an unknown command), in the order of the rows.
  const bool any = std::find(std::begin(named), std::end(named), true) != std::end(named);
  for (std::size_t c = 0; c < impl_->commands.size(); ++c) {
    auto& [sub, command] = impl_->commands[c];
    if (all || !any || named[c]) {
      sub = impl_->app.add_subcommand(kCommands[c].name, kCommands[c].summary());
      sub->allow_extras();
    }
    if (!all && !named[c]) continue;
    if (!all) command->SetWords({argv + 1, argv + argc});
    command->Define(*sub);
    // Listed with their synopses in the footer instead (after Define: its own inherit the group).
    sub->group("");
    for (CLI::App* verb : sub->get_subcommands([](CLI::App*) { return true; })) verb->allow_extras();
  }
}

std::optional<int> VUNHostCommandLine::Parse(int argc, char** argv) {
  CLI::App& app = impl_->app;
  DefineCommands(argc, argv);
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    // A command with commands of its own shows them all, each with its options.
    const CLI::App* asked = Chosen(&app);
    const bool group = asked != &app && !asked->get_subcommands([](const CLI::App*) { return true; }).empty();
    std::fputs(app.help("", group ? CLI::AppFormatMode::All : CLI::AppFormatMode::Normal).c_str(), stdout);
    return 0;
  } catch (const CLI::CallForVersion& e) {
    std::printf("%s\n", e.what());
    return 0;
  } catch (const CLI::ParseError& e) {
    return VUNHostUsageError(PathOf(Chosen(&app)), e.what());
  }
  if (std::optional<int> status = Leftover(&app)) return status;
  if (impl_->completionOption->count() > 0) {
    std::fputs(VUNHostCompletion::Bash(app).c_str(), stdout);
    return 0;
  }
  if (std::optional<int> status = CheckEnvironment()) return status;
  if (impl_->daemonsOption->count() > 0) {
    std::string problem;
    if (!VUNVRDaemonConfig::ParseList(impl_->daemonsText, impl_->daemons, problem))
      return VUNHostUsageError("", "--vr-daemons: " + problem);
  }
  if (impl_->languageOption->count() > 0) {
    const std::vector<std::string> languages = VUNMsgCatalog::ListLanguages();
    if (std::find(languages.begin(), languages.end(), impl_->language) == languages.end()) {
      std::string names;
      for (const std::string& name : languages) names += (names.empty() ? "" : ", ") + name;
      return VUNHostUsageError("", VUNHostText("Usage.LangNeeds", {names, impl_->language}));
    }
    VUNMsgCatalog::SetLanguage(impl_->language);
  }
  for (auto& [sub, command] : impl_->commands)
    if (sub && sub->parsed()) impl_->chosen = command.get();
  if (impl_->chosen)
    if (const int status = impl_->chosen->Check()) return status;
  return std::nullopt;
}

int VUNHostCommandLine::Run(const VUNHostPlugin& plugin) {
  VUNCallJournal::Enable(impl_->trace);
  VUNSessionOptions options = DefaultSessionOptions();
  options.vrDaemons = impl_->daemons;
  // A command that only reads settings opens no window: no viewer to make and show them in.
  // A traced run keeps them, so that the trace lists the calls that showed the settings.
  const bool windows = !impl_->chosen || impl_->chosen->UsesWindows() || impl_->trace;
  if (!windows) options.windows.clear();
  // Such a run ends before another program could save anything it would show, and closing a
  // watch costs the kernel a wait of its own at exit.
  if (!windows) options.followOutsideChanges = false;
  VUNSession session(options);
  if (!session.GetVRDaemonProblem().empty()) {
    return VUNHostError("", "--vr-daemons: " + session.GetVRDaemonProblem(), 2);
  }
  if (windows) plugin.ShowStoredSettings();
  session.Journal().Clear();
  const int status = impl_->chosen ? impl_->chosen->Run(session) : (PrintSummary(plugin, session), 0);
  if (impl_->trace) PrintTrace();
  return status;
}
