/*
 * Defines, checks and runs `vunhost settings` from one table of verbs. Define comes first: it
 * keeps `app_`, which the later steps use, and turns the flags of a row into options that fill
 * `request_`. After the parse, Check settles conflicting options, UsesWindows tells from the row
 * whether the session needs windows, and Run builds a scope where the verb needs one and calls the
 * row's function. Adding a verb is mostly a matter of adding a row.
 */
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
#include "VUNHostWords.h"
#include "VUNSession.h"
#include "VUNSettingRepository.h"

namespace {
// The settings verbs: the command line, its help and the dispatch all come from these rows.
enum VerbTakes : unsigned {
  // Each value is a single bit, so that a row can combine them with | and the code can test them
  // with &. A further one would have to be 512.
  kSave = 1,          // --save (the default) and --dry-run
  kController = 2,    // --controller
  kRepository = 4,    // --repository NAME, once
  kRepositories = 8,  // --repository NAME, any number of times
  kAll = 16,          // --all
  kFile = 32,         // FILE
  // Has an effect only together with kFile, since Define tests it inside that branch.
  kFileRequired = 64,
  kChanged = 128,    // --changed
  kReadsOnly = 256,  // changes nothing: runs on a session without windows
};
// Help texts are functions rather than strings because the table is constexpr while the texts are
// looked up at run time. `wordsHelp` may be null only where `words` is, as Define calls it
// whenever `words` is set.
struct Verb {
  const char* name;
  std::string (*summary)();
  const char* words;  // the name of the positional arguments; null when the verb takes none
  std::string (*wordsHelp)();
  unsigned takes;
  // Verbs with --controller run on the settings they name (VUNHostSettingRun::scope).
  int (*run)(const VUNHostSettingRun&);
};
// The two go together: Run takes kController as the sign that a verb needs a scope, and that scope
// may come from either option.
constexpr unsigned kPerSetting = kController | kRepository;
// A row whose function constructs a VUNHostSettingVerbs must carry kController. That constructor
// dereferences the scope, and Run passes one only to such rows.
constexpr Verb kVerbs[] = {
    {"list", [] { return VUNHostHelpText("Help.Settings.VerbList"); }, nullptr, nullptr,
     kPerSetting | kChanged | kReadsOnly,
     [](const VUNHostSettingRun& r) { return VUNHostSettingVerbs(r).List(); }},
    {"get", [] { return VUNHostHelpText("Help.Settings.VerbGet"); }, "NAME",
     [] { return VUNHostHelpText("Help.Settings.AttributeNames"); }, kPerSetting | kReadsOnly,
     [](const VUNHostSettingRun& r) { return VUNHostSettingVerbs(r).Get(); }},
    {"set", [] { return VUNHostHelpText("Help.Settings.VerbSet"); }, "NAME=VALUE",
     [] { return VUNHostHelpText("Help.Settings.Values"); }, kPerSetting | kSave,
     [](const VUNHostSettingRun& r) { return VUNHostSettingVerbs(r).Set(); }},
    {"lock", [] { return VUNHostHelpText("Help.Settings.VerbLock"); }, "NAME",
     [] { return VUNHostHelpText("Help.Settings.AttributeNames"); }, kPerSetting | kSave,
     [](const VUNHostSettingRun& r) { return VUNHostSettingVerbs(r).Lock(); }},
    {"unlock", [] { return VUNHostHelpText("Help.Settings.VerbUnlock"); }, "NAME",
     [] { return VUNHostHelpText("Help.Settings.AttributeNames"); }, kPerSetting | kSave,
     [](const VUNHostSettingRun& r) { return VUNHostSettingVerbs(r).Unlock(); }},
    {"repositories", [] { return VUNHostHelpText("Help.Settings.VerbRepositories"); }, nullptr, nullptr,
     kReadsOnly, &VUNHostSettingVerbs::Repositories},
    {"reset", [] { return VUNHostHelpText("Help.Settings.VerbReset"); }, "NAME",
     [] { return VUNHostHelpText("Help.Settings.SettingNames"); }, kPerSetting | kSave,
     [](const VUNHostSettingRun& r) { return VUNHostSettingVerbs(r).Reset(); }},
    {"export", [] { return VUNHostHelpText("Help.Settings.VerbExport"); }, nullptr, nullptr,
     kRepositories | kAll | kFile | kReadsOnly,
     [](const VUNHostSettingRun& r) { return VUNHostSettingTransfer(r).Export(); }},
    {"import", [] { return VUNHostHelpText("Help.Settings.VerbImport"); }, nullptr, nullptr,
     kSave | kFile | kFileRequired,
     [](const VUNHostSettingRun& r) { return VUNHostSettingTransfer(r).Import(); }},
};

// The parsed verb of `settings`; the verbs the command line does not name are not defined.
const Verb* ChosenVerb(const CLI::App& settings) {
  // Called without a filter, CLI11 gives the subcommands that were parsed, not those defined.
  const std::vector<CLI::App*> chosen = settings.get_subcommands();
  if (chosen.empty()) return nullptr;
  for (const Verb& verb : kVerbs)
    if (chosen.front()->get_name() == verb.name) return &verb;
  return nullptr;
}
}  // namespace

void VUNHostSettingsCommand::Define(CLI::App& app) {
  app_ = &app;
  app.footer(VUNHostHelpText("Help.Settings.Footer"));
  std::vector<std::string> controllers;
  // The accepted values of --controller come from the same kinds the scope compares them with, so
  // an option that passes the check matches one.
  for (const auto& k : VUNHostControllerSettingAccess::Kinds()) controllers.emplace_back(k.option);
  // Only the verbs the command line names, when it names one: the parse is the same, since a
  // verb that no word names takes no word, and defining all of them is most of the work of a
  // short settings run. Without one, all of them, for the refusal that says which exist.
  const bool anyNamed =
      std::any_of(std::begin(kVerbs), std::end(kVerbs), [this](const Verb& v) { return Named(v.name); });
  for (const Verb& verb : kVerbs) {
    if (anyNamed && !Named(verb.name)) continue;
    CLI::App* sub = app.add_subcommand(verb.name, verb.summary());
    if (verb.words) sub->add_option(verb.words, request_.words, verb.wordsHelp())->required()->type_name("");
    if (verb.takes & kFile) {
      const bool required = verb.takes & kFileRequired;
      CLI::Option* file = sub->add_option("FILE", request_.file,
                                          required ? VUNHostHelpText("Help.Settings.ImportFile")
                                                   : VUNHostHelpText("Help.Settings.ExportFile"));
      file->type_name("");
      if (required) file->required();
    }
    if (verb.takes & kSave) {
      sub->add_flag("--save", request_.save, VUNHostHelpText("Help.Settings.Save"));
      // Kept in a field of its own, so that Check can let it win over --save wherever the two
      // stand on the line.
      sub->add_flag("--dry-run", request_.dryRun,
                    verb.takes & kFile ? VUNHostHelpText("Help.Settings.ImportDryRun")
                                       : VUNHostHelpText("Help.Settings.DryRun"));
    }
    if (verb.takes & kController)
      sub->add_option("--controller", request_.controller, VUNHostHelpText("Help.Settings.Controller"))
          ->type_name("visualization|vrml|pmb")
          ->check(VUNOneOf(controllers));
    if (verb.takes & kRepository)
      sub->add_option("--repository", request_.repository, VUNHostHelpText("Help.Settings.Repository"))
          ->type_name("NAME");
    // A CLI11 option that fills a vector goes on taking words by default. Without
    // allow_extra_args(false), `export --repository A out.toml` would read out.toml as a second
    // repository instead of as FILE.
    if (verb.takes & kRepositories)
      sub->add_option("--repository", request_.repositories, VUNHostHelpText("Help.Settings.Repositories"))
          ->type_name("NAME")
          ->allow_extra_args(false);
    if (verb.takes & kChanged)
      sub->add_flag("--changed", request_.changed, VUNHostHelpText("Help.Settings.Changed"));
    if (verb.takes & kAll) sub->add_flag("--all", request_.all, VUNHostHelpText("Help.Settings.All"));
  }
}

int VUNHostSettingsCommand::Check() {
  if (app_->get_subcommands().empty()) return VUNHostUsageError("settings", VUNHostText("Settings.Missing"));
  // With both flags given, --dry-run wins. The verbs test `save` alone, so this has to happen
  // before Run.
  if (request_.dryRun) request_.save = false;
  // Run looks at the repository first and would silently ignore the controller if both came
  // through.
  if (!request_.controller.empty() && !request_.repository.empty())
    return VUNHostUsageError("settings " + app_->get_subcommands().front()->get_name(),
                             VUNHostText("Settings.ControllerAndRepository"));
  return 0;
}

bool VUNHostSettingsCommand::UsesWindows() const {
  const Verb* verb = ChosenVerb(*app_);
  // Without a chosen verb the answer is yes; otherwise only rows marked kReadsOnly do without
  // windows.
  return !verb || !(verb->takes & kReadsOnly);
}

int VUNHostSettingsCommand::Run(VUNSession& session) {
  if (const Verb* chosen = ChosenVerb(*app_)) {
    const Verb& verb = *chosen;
    // Export, import and repositories work on the store itself and leave here with a null scope.
    if (!(verb.takes & kController)) return verb.run({session, request_, verb.name});
    // Declared outside the branches because the verb receives a pointer to it and uses it until
    // `run` returns.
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
    // One controller that failed to open is enough to stop here, even if the named settings belong
    // to another.
    if (!scope->Ok()) return VUNHostError("settings", VUNHostText("Settings.NoController"), 1);
    return verb.run({session, request_, verb.name, &*scope});
  }
  return VUNHostUsageError("settings", VUNHostText("Settings.Missing"));
}
