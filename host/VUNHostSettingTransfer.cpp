/*
 * Moves whole settings documents between the store and a file. Export settles every objection to
 * the request before it writes, then sends the text to standard output or to the file. Import
 * reads the document, reports its problems and only without any goes on to Apply, whose changes it
 * then lists. Status 2 stands for a request or document that cannot be used, 1 for a step that
 * failed or values that were refused.
 */
#include "VUNHostSettingTransfer.h"

#include <cstdio>
#include <filesystem>

#include "VUNFileOperations.h"
#include "VUNHostSettingScope.h"
#include "VUNHostWords.h"
#include "VUNSession.h"
#include "VUNSettingDocument.h"
#include "VUNSettingRepository.h"

namespace {
// Whether `file` (a symbolic link followed) would land in a folder the store keeps its own
// files in.
bool InSettingsFolder(const VUNSettingStoreConfig& config, const std::filesystem::path& file) {
  std::error_code ec;
  // The parent is taken after links are resolved: a link out.toml that points into a settings
  // folder yields that folder, not the one the link sits in.
  const std::filesystem::path folder =
      std::filesystem::weakly_canonical(std::filesystem::absolute(file, ec), ec).parent_path();
  std::vector<std::filesystem::path> folders = config.userDirs;
  folders.insert(folders.end(), config.adminDirs.begin(), config.adminDirs.end());
  folders.push_back(config.systemAdminDir);
  for (const std::filesystem::path& f : folders) {
    std::error_code fe;
    // An entry that is empty or cannot be resolved matches nothing, and the search goes on with
    // the next folder.
    if (!f.empty() && std::filesystem::weakly_canonical(f, fe) == folder && !fe) return true;
  }
  return false;
}
}  // namespace

int VUNHostSettingTransfer::Export() {
  VUNSettingStore& store = run_.session.Store();
  const VUNHostSettingsCommand::Request& request = run_.request;
  // Names are checked before any text is made, so an unknown one leaves no partial output.
  for (const std::string& name : request.repositories)
    if (!store.Get(name, false))
      return run_.Fail(VUNHostSettingScope::UnknownRepository(name, store.RepositoryNames()), 2);
  const std::string text = VUNSettingDocument::Export(store, request.repositories, request.all);
  if (request.file.empty() || request.file == "-") {
    std::fputs(text.c_str(), stdout);
    return 0;
  }
  // A document in a settings folder would be read as a damaged settings file, or replace one.
  if (InSettingsFolder(store.Config(), request.file))
    return run_.Fail(VUNHostText("Settings.ExportInSettingsFolder", {request.file}), 2);
  std::string error;
  if (!VUNWriteFileAtomically(request.file, text, {}, error)) return run_.Fail(error, 1);
  return 0;
}

int VUNHostSettingTransfer::Import() {
  const std::string& file = run_.request.file;
  VUNSettingDocument document(run_.session.Store());
  std::string error;
  if (!document.ReadFile(file, error))
    return run_.Fail(VUNHostText("Settings.ImportUnreadable", {file, error}), 2);
  const auto& problems = document.Problems();
  for (const VUNSettingDocument::Problem& p : problems)
    std::fprintf(stderr, "%s:%d: %s\n", file.c_str(), p.line, p.text.c_str());
  if (!problems.empty())
    return run_.Fail(VUNHostText(problems.size() == 1 ? "Settings.ImportProblem" : "Settings.ImportProblems",
                                 {file, std::to_string(problems.size())}),
                     document.IsMalformed() ? 2 : 1);
  // Apply runs for a dry run too, with the flag telling it which it is; Changes() is read after it
  // in both cases.
  if (FAILED(document.Apply(run_.request.save, error)))
    return run_.Fail(VUNHostText("Refusal.Setting", {file, error}), 1);
  for (const VUNSettingDocument::Change& c : document.Changes())
    std::printf("%s: %s\n", c.repository.c_str(), c.statement.c_str());
  if (!run_.request.save) std::printf("%s\n", VUNHostText("Settings.ImportDryRun").c_str());
  return 0;
}
