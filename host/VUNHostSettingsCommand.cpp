#include "VUNHostSettingsCommand.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "VUNHostControllerSettingAccess.h"
#include "VUNHostOutput.h"
#include "VUNHostSettingRun.h"
#include "VUNHostSettingScope.h"
#include "VUNHostSettingTransfer.h"
#include "VUNHostSettingVerbs.h"
#include "VUNHostValidators.h"
#include "VUNSession.h"
#include "VUNSettingRepository.h"

namespace {
// The settings verbs: the command line, its help and the dispatch all come from these rows.
enum VerbTakes : unsigned {
  kSave = 1,          // --save (the default) and --dry-run
  kController = 2,    // --controller
  kRepository = 4,    // --repository NAME, once
  kRepositories = 8,  // --repository NAME, any number of times
  kAll = 16,          // --all
  kFile = 32,         // FILE
  kFileRequired = 64,
  kReadsOnly = 128,  // changes nothing: runs on a session without windows
};
struct Verb {
  const char* name;
  const char* summary;
  const char* words;  // the name of the positional arguments; null when the verb takes none
  const char* wordsHelp;
  unsigned takes;
  // Verbs with --controller run on the settings they name (VUNHostSettingRun::scope).
  int (*run)(const VUNHostSettingRun&);
};
constexpr unsigned kPerSetting = kController | kRepository;
constexpr Verb kVerbs[] = {
    {"list", "one line per attribute: name, type, value, level, lock", nullptr, nullptr,
     kPerSetting | kReadsOnly, [](const VUNHostSettingRun& r) { return VUNHostSettingVerbs(r).List(); }},
    {"get", "prints NAME=VALUE per line", "NAME", "attribute names", kPerSetting | kReadsOnly,
     [](const VUNHostSettingRun& r) { return VUNHostSettingVerbs(r).Get(); }},
    {"set", "writes each value in order", "NAME=VALUE",
     "attributes and their new values; NAME[N]=VALUE one value of a list", kPerSetting | kSave,
     [](const VUNHostSettingRun& r) { return VUNHostSettingVerbs(r).Set(); }},
    {"lock", "locks each setting; administrator sessions only (VUNAdminMode=1)", "NAME", "attribute names",
     kPerSetting | kSave, [](const VUNHostSettingRun& r) { return VUNHostSettingVerbs(r).Lock(); }},
    {"unlock", "unlocks each setting; administrator sessions only (VUNAdminMode=1)", "NAME",
     "attribute names", kPerSetting | kSave,
     [](const VUNHostSettingRun& r) { return VUNHostSettingVerbs(r).Unlock(); }},
    {"repositories", "one line per settings repository: settings, controller, file", nullptr, nullptr,
     kReadsOnly, &VUNHostSettingVerbs::Repositories},
    {"reset", "gives each setting its administrator value; refused for a locked one (nothing is reset)",
     "NAME", "setting names", kPerSetting | kSave,
     [](const VUNHostSettingRun& r) { return VUNHostSettingVerbs(r).Reset(); }},
    {"export", "the user's values that differ from the administrator values, as a TOML table per repository",
     nullptr, nullptr, kRepositories | kAll | kFile | kReadsOnly,
     [](const VUNHostSettingRun& r) { return VUNHostSettingTransfer(r).Export(); }},
    {"import", "checks a document that export wrote; only when all of it is sound, writes it", nullptr,
     nullptr, kSave | kFile | kFileRequired,
     [](const VUNHostSettingRun& r) { return VUNHostSettingTransfer(r).Import(); }},
};

// The parsed verb of `settings`; the verbs the command line does not name are not defined.
const Verb* ChosenVerb(const CLI::App& settings) {
  const std::vector<CLI::App*> chosen = settings.get_subcommands();
  if (chosen.empty()) return nullptr;
  for (const Verb& verb : kVerbs)
    if (chosen.front()->get_name() == verb.name) return &verb;
  return nullptr;
}
}  // namespace

void VUNHostSettingsCommand::Define(CLI::App& app) {
  app_ = &app;
  app.footer(
      "Values: booleans true/false, on/off, yes/no or 1/0, integers, reals, colours R,G,B.\n"
      "A setting of several values takes them separated by commas; set takes one of them alone\n"
      "as NAME[N]=VALUE, N from 0. A new setting of an open repository (--repository, see\n"
      "'vunhost settings repositories') gets the type its value gives: true/false, on/off or\n"
      "yes/no a boolean, integers an integer, any other number a real.\n"
      "Exit status 2 for an unknown attribute or a malformed value (nothing is written), 1 when\n"
      "the settings controller refuses a write, a lock or a reset (the message says why).\n"
      "import reports each problem as FILE:LINE: and writes nothing unless all is sound: exit\n"
      "status 2 for a bad document, 1 when a lock refuses a value.\n"
      "set, lock, unlock, reset and import save what they change (the repositories are written\n"
      "atomically; for the visualization settings, what changed in each viewer and window is\n"
      "printed); with --dry-run they check and print, write nothing and say so on the last line.");
  std::vector<std::string> controllers;
  for (const auto& k : VUNHostControllerSettingAccess::Kinds()) controllers.emplace_back(k.option);
  // Only the verbs the command line names, when it names one: the parse is the same, since a
  // verb that no word names takes no word, and defining all of them is most of the work of a
  // short settings run. Without one, all of them, for the refusal that says which exist.
  const bool anyNamed =
      std::any_of(std::begin(kVerbs), std::end(kVerbs), [this](const Verb& v) { return Named(v.name); });
  for (const Verb& verb : kVerbs) {
    if (anyNamed && !Named(verb.name)) continue;
    CLI::App* sub = app.add_subcommand(verb.name, verb.summary);
    if (verb.words) sub->add_option(verb.words, request_.words, verb.wordsHelp)->required()->type_name("");
    if (verb.takes & kFile) {
      const bool required = verb.takes & kFileRequired;
      CLI::Option* file =
          sub->add_option("FILE", request_.file,
                          required ? "the document to import"
                                   : "the file to write (replaced atomically); standard output "
                                     "without it");
      file->type_name("");
      if (required) file->required();
    }
    if (verb.takes & kSave) {
      sub->add_flag("--save", request_.save,
                    "the default: changes are saved (kept for scripts that name it)");
      sub->add_flag("--dry-run", request_.dryRun,
                    verb.takes & kFile ? "only checks the document and lists what it would change; the "
                                         "last line says that nothing was imported"
                                       : "checks and prints the values the command would give, saves "
                                         "nothing and says so on the last line");
    }
    if (verb.takes & kController)
      sub->add_option("--controller", request_.controller, "only the attributes of this controller")
          ->type_name("visualization|vrml|pmb")
          ->check(VUNOneOf(controllers));
    if (verb.takes & kRepository)
      sub->add_option("--repository", request_.repository,
                      "the settings of this repository (one with a controller goes through it)")
          ->type_name("NAME");
    if (verb.takes & kRepositories)
      sub->add_option("--repository", request_.repositories, "only this repository (repeat for more)")
          ->type_name("NAME")
          ->allow_extra_args(false);
    if (verb.takes & kAll)
      sub->add_flag("--all", request_.all,
                    "every value in force, also those equal to the administrator values");
  }
}

int VUNHostSettingsCommand::Check() {
  if (app_->get_subcommands().empty()) return VUNHostUsageError("settings", "missing settings command");
  if (request_.dryRun) request_.save = false;
  if (!request_.controller.empty() && !request_.repository.empty())
    return VUNHostUsageError("settings " + app_->get_subcommands().front()->get_name(),
                             "--controller and --repository exclude each other");
  return 0;
}

bool VUNHostSettingsCommand::UsesWindows() const {
  const Verb* verb = ChosenVerb(*app_);
  return !verb || !(verb->takes & kReadsOnly);
}

int VUNHostSettingsCommand::Run(VUNSession& session) {
  if (const Verb* chosen = ChosenVerb(*app_)) {
    const Verb& verb = *chosen;
    if (!(verb.takes & kController)) return verb.run({session, request_, verb.name});
    std::optional<VUNHostSettingScope> scope;
    if (request_.repository.empty()) {
      scope = VUNHostSettingScope::Controllers(session, request_.controller);
    } else if (VUNSettingRepository* repository = session.Store().Get(request_.repository, false)) {
      scope = VUNHostSettingScope::Repository(session, *repository);
    } else {
      return VUNHostError(
          std::string("settings ") + verb.name,
          VUNHostSettingScope::UnknownRepository(request_.repository, session.Store().RepositoryNames()), 2);
    }
    if (!scope->Ok())
      return VUNHostError("settings", "the plug-in offers no automation settings controller", 1);
    return verb.run({session, request_, verb.name, &*scope});
  }
  return VUNHostUsageError("settings", "missing settings command");
}
