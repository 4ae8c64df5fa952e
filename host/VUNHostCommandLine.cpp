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
#include "VUNIVRDaemon.h"
#include "VUNMetaClass.h"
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
  const char* summary;
  std::unique_ptr<VUNHostCommand> (*make)();
};
constexpr CommandRow kCommands[] = {
    {"settings", "read, write and lock settings as a script would", &Make<VUNHostSettingsCommand>},
    {"options", "the options dialog: a window, its tabs as text or pictures, a user's input on a tab",
     &Make<VUNHostOptionsCommand>},
    {"standards", "the standards editor: a \".LineTypes\" line type standard opened, edited and saved",
     &Make<VUNHostStandardsCommand>},
    {"run", "run a command of the plug-in by its name on scenes read from model files",
     &Make<VUNHostRunCommand>},
};

constexpr const char* kDescription =
    "Without a command, starts the embedded default session (settings in the default user\n"
    "directory, one 3D and one 2D window) and prints a summary of it.";

constexpr const char* kEnvironment =
    "environment:\n"
    "  VUNUserSettingPath   ':'-separated settings directories; the first is written\n"
    "                       (default $XDG_CONFIG_HOME/vun, else ~/.config/vun)\n"
    "  VUNAdminSettingPath  administrator directories, highest level first (after the system\n"
    "                       folder, which is always read: ";
constexpr const char* kEnvironmentEnd =
    ")\n"
    "  VUNAdminMode=1       an administrator session: edits the first administrator directory\n"
    "  VUNPluginPath        the plug-in to load (default: libvunvizoptions.so in vun's library\n"
    "                       folder, which is beside vunhost in a build)\n"
    "  VUNPresentationPath  the Qt presentation, loaded for windows and pictures only\n"
    "                       (default: libvunqtpresentation.so in the same folder)\n"
    "  VUNProcessorsNumber  the number of processors the commands see, 1 to 4096\n"
    "                       (default: the machine's)\n"
    "  VUNRecordMode        the record mode the commands see: 0 off, 1 recording, 2 replaying\n"
    "                       (default: 2 with VUNRecordReplay=1, 1 with VUNRecordCapture=1, else 0)\n"
    "  VUNSceneReadSeconds  the time 'vunhost run' gives the reader of each model file\n"
    "                       (default 60)\n"
    "  VUNModelReadMemory   the MiB of memory the reader of a model file may take (default 1024)\n"
    "  VUNRecordReplay=1, VUNRecordCapture=1\n"
    "                       a replaying or a recording session, when VUNRecordMode is not set\n"
    "  VUNFontPath          ':'-separated folders searched for line fonts (Stroke/<name>) after\n"
    "                       the settings directories (default: vun's resource folder)\n"
    "  VUNResourcePath      ':'-separated folders of message catalogues (msg/) and pictures\n"
    "                       (icons/) (default: vun's resource folder)\n"
    "  VUNImagePath         ':'-separated folders searched for pictures before those of the\n"
    "                       resource folders\n"
    "  VUN_Vis_Dev_R201     when set, the Visualization tab shows the no-show background colour\n"
    "                       and the windows showing the no-show space use it\n"
    "  VUNVisDev201         when set, a new background colour gives the no-show background a\n"
    "                       colour derived from it\n"
    "  VUN_ALLOWED_ACCURACY_MICRON_ONLYFOR_QMW_LMT\n"
    "                       when set, the 3D accuracy of the Performance tab is given in microns\n"
    "  VUN_QT_VERBOSE       not 0: Qt's own warnings reach standard error (as --verbose does)\n"
    "  DISPLAY, WAYLAND_DISPLAY\n"
    "                       the display of 'vunhost options' windows; without one, text\n"
    "  QT_QPA_PLATFORM      Qt's platform plug-in ('offscreen' is used for pictures)\n"
    "  XDG_CONFIG_HOME, HOME  the default settings directory (see VUNUserSettingPath)\n";

// The subcommand path of `app` below vunhost ("settings set"), empty for vunhost itself.
std::string PathOf(const CLI::App* app) {
  std::string path;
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
    if (word.rfind("-", 0) == 0 && word.size() > 1) return VUNHostUsageError(path, "unknown option " + word);
    if (!a->get_subcommands([](const CLI::App*) { return true; }).empty())
      return VUNHostUsageError(path,
                               "unknown " + (path.empty() ? std::string() : path + " ") + "command " + word);
    return VUNHostUsageError(path, "unexpected argument " + word);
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
  std::printf("VR daemons: %zu\n", classes.size());
  for (const std::string& name : classes) {
    VUNRef<VUNIVRDaemon> daemon;
    if (FAILED(VUNInstantiateComponent(name.c_str(), IID_VUNIVRDaemon, daemon.out())) || !daemon) {
      std::printf("  %s: cannot be instantiated\n", name.c_str());
      continue;
    }
    const char* state = !daemon->IsInstalled() ? "not installed"
                        : daemon->IsUsable()   ? "available"
                                               : "installed, not available";
    const std::string device = daemon->GetDeviceDescription();
    std::printf("  %s: %s%s\n", daemon->GetDaemonName(), state,
                device.empty() ? "" : (" (" + device + ")").c_str());
  }
}

void PrintSummary(const VUNHostPlugin& plugin, VUNSession& session) {
  const VUNSettingStoreConfig& config = session.Store().Config();
  std::printf("vunhost %s\n", VUN_VERSION);
  std::printf("plug-in: %s (%s)\n", plugin.Name().c_str(), plugin.Path().c_str());
  std::printf("settings: %s\n", config.userDirs.empty() ? "(none)" : config.userDirs.front().c_str());
  std::printf("administrator directories: %zu%s\n", config.adminDirs.size(),
              config.adminMode ? " (administrator session)" : "");
  for (const char* name : {VUNRepVisualization, VUNRepVrml, VUNRepPMBAdhesion}) {
    VUNSettingRepository* rep = session.Store().Get(name, false);
    std::printf("repository %s: %zu settings\n", name, rep ? rep->Schema().entries.size() : 0);
  }
  std::printf("look level: %d\n", session.GetVisLook());
  std::printf("commands: %zu\n", VUNDictionary::CommandNames().size());
  PrintVRDaemons();
  VUNListPtrVUNFrmWindow windows = session.Layout().GetWindowList(0, 0);
  std::printf("windows: %d\n", windows.Size());
  for (VUNFrmWindow* window : windows) {
    if (!window) continue;
    auto bg = window->GetBackgroundColor();
    VUNViewer* viewer = window->GetViewer();
    // The viewer as the change lines name it ("viewer 1 (3D with navigation)"), not its class.
    std::printf("  window %d: %s, background %s\n", window->GetId(),
                viewer ? viewer->JournalName().c_str() : "no viewer",
                VUNChangeJournal::Numbers(bg[0], bg[1], bg[2]).c_str());
  }
}

// The variables that the platform would otherwise ignore when they are malformed: a user who
// set one expects it to count.
std::optional<int> CheckEnvironment() {
  if (const char* value = VUNGetEnv("VUNProcessorsNumber"); value && !VUNThreads::ProcessorsFromEnvironment())
    return VUNHostUsageError("", std::string("VUNProcessorsNumber=") + value +
                                     " is not a number of processors from 1 to " +
                                     std::to_string(VUNThreads::kMaxProcessors));
  if (const char* value = VUNGetEnv("VUNRecordMode"); value && VUNRecord::RecordModeFromEnvironment() < 0)
    return VUNHostUsageError("", std::string("VUNRecordMode=") + value + " is not a record mode (0, 1 or 2)");
  return std::nullopt;
}

// "trace: before method 275 put_StaticLOD", "trace: after  method 275 put_StaticLOD result
// E_INVALIDARG 0x80070057".
void PrintTrace() {
  for (const VUNCallRecord& r : VUNCallJournal::Records()) {
    const std::string method = std::to_string(r.method) + (r.name ? std::string(" ") + r.name : "");
    if (r.after)
      std::printf("trace: after  method %s result %s\n", method.c_str(),
                  VUNHostResultDetail(r.result).c_str());
    else
      std::printf("trace: before method %s\n", method.c_str());
  }
}
}  // namespace

struct VUNHostCommandLine::Impl {
  CLI::App app{kDescription, "vunhost"};
  bool trace = false;
  CLI::Option* completionOption = nullptr;
  std::string completionShell;
  CLI::Option* daemonsOption = nullptr;
  std::string daemonsText;
  std::vector<VUNVRDaemonConfig> daemons = VUNVRDaemonConfig::Defaults();
  std::vector<std::pair<CLI::App*, std::unique_ptr<VUNHostCommand>>> commands;
  VUNHostCommand* chosen = nullptr;
};

VUNHostCommandLine::VUNHostCommandLine() : impl_(std::make_unique<Impl>()) {
  CLI::App& app = impl_->app;
  app.get_formatter()->label("Usage", "usage");
  // Arguments that nothing takes are reported by Leftover, in the program's own words.
  app.allow_extras();
  app.set_version_flag("--version", std::string("vunhost ") + VUN_VERSION, "the version of vunhost");
  app.add_flag("--trace", impl_->trace,
               "after the command, print every automation call the host's hooks saw (method number,\n"
               "name and result); a refusal's message adds the result code");
  impl_->daemonsOption =
      app.add_option("--vr-daemons", impl_->daemonsText,
                     "the session's VR device daemons: NAME or NAME:STATE, ','-separated, STATE one of\n"
                     "available (the default), unavailable (installed, no device), uninstalled, broken\n"
                     "(cannot be instantiated); empty for none. Default: " +
                         VUNVRDaemonConfig::FormatList(VUNVRDaemonConfig::Defaults()))
          ->type_name("LIST");
  impl_->completionOption = app.add_option("--completion", impl_->completionShell,
                                           "print a completion script for this shell: source <(vunhost "
                                           "--completion bash)")
                                ->type_name("bash")
                                ->check(VUNOneOf({"bash"}));
  // Each command's subcommand and options are defined by Parse, for the commands the
  // arguments may name.
  for (const CommandRow& row : kCommands) impl_->commands.emplace_back(nullptr, row.make());
  // Made only when the help is shown. CLI11 puts a line break after what the function gives.
  app.footer([&app] {
    std::string footer = "commands:\n";
    Synopses(&app, footer);
    footer += "Run 'vunhost COMMAND --help' for the options of a command.\n\n" + std::string(kEnvironment) +
              VUNSettingStoreConfig::SystemAdminDir().string() + kEnvironmentEnd;
    footer.pop_back();
    return footer;
  });
}

VUNHostCommandLine::~VUNHostCommandLine() = default;

void VUNHostCommandLine::DefineCommands(int argc, char** argv) {
  // A command the arguments do not name cannot run: its options are not needed, unless the
  // help is asked for, which shows every command's synopsis. Defining the options of all the
  // commands is a seventh of the work of a short settings run.
  bool all = false, named[std::size(kCommands)] = {};
  for (int i = 1; i < argc; ++i) {
    const std::string_view word = argv[i];
    all = all || word == "-h" || word == "--help" || word.starts_with("--completion");
    for (std::size_t c = 0; c < std::size(kCommands); ++c) named[c] = named[c] || word == kCommands[c].name;
  }
  // The subcommands of the commands named, or of all of them when none is (for the refusal
  // of an unknown command), in the order of the rows.
  const bool any = std::find(std::begin(named), std::end(named), true) != std::end(named);
  for (std::size_t c = 0; c < impl_->commands.size(); ++c) {
    auto& [sub, command] = impl_->commands[c];
    if (all || !any || named[c]) {
      sub = impl_->app.add_subcommand(kCommands[c].name, kCommands[c].summary);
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
  VUNSession session(options);
  if (!session.GetVRDaemonProblem().empty()) {
    std::fprintf(stderr, "vunhost: --vr-daemons: %s\n", session.GetVRDaemonProblem().c_str());
    return 2;
  }
  if (windows) plugin.ShowStoredSettings();
  session.Journal().Clear();
  const int status = impl_->chosen ? impl_->chosen->Run(session) : (PrintSummary(plugin, session), 0);
  if (impl_->trace) PrintTrace();
  return status;
}
