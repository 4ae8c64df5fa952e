/*
 * Opens and closes the host session that a Python script works on, and hands out the controllers,
 * repositories and dialogs bound to it. Controllers are owned here and reused, while dialogs and
 * repositories are held weakly and live as long as their other owners keep them. Methods that need
 * the host session get it through Host(), which throws once the session is closed. Close first
 * detaches what was handed out, then lets the event loop finish pending destruction, and ends the
 * host session last.
 */
#include "VUNPySession.h"

#include <pybind11/pybind11.h>

#include <stdexcept>

#include "VUN3DViewpoint.h"
#include "VUNCommand.h"
#include "VUNDictionary.h"
#include "VUNDlgNotify.h"
#include "VUNEventLoop.h"
#include "VUNFrmLayout.h"
#include "VUNFrmWindow.h"
#include "VUNHostOutput.h"
#include "VUNHostPlugin.h"
#include "VUNHostWords.h"
#include "VUNModelReader.h"
#include "VUNPyController.h"
#include "VUNPyOptionsDialog.h"
#include "VUNPyRepository.h"
#include "VUNScenePart.h"
#include "VUNSession.h"
#include "VUNSettingRepository.h"
#include "VUNSettingStore.h"
#include "VUNViewer.h"

namespace {
// The session open now, which the next one closes: host sessions nest and must end in reverse
// order, while Python frees objects in whatever order their references go.
std::weak_ptr<VUNPySession> openSession;

// Loads the plug-in once: its registrations live as long as the process, as in vunhost.
void LoadPlugin() {
  static VUNHostPlugin* plugin = nullptr;
  if (plugin) return;
  // The static pointer is set after a successful load alone. A failed load frees its object and
  // throws, and the next Open tries again.
  auto loading = std::make_unique<VUNHostPlugin>();
  if (!loading->Load())
    throw std::runtime_error(VUNHostText("Python.CannotLoadPlugin", {loading->Path(), loading->Error()}));
  plugin = loading.release();
}

std::string Join(const std::vector<std::string>& names) {
  std::string text;
  for (const std::string& n : names) text += (text.empty() ? "" : ", ") + n;
  return text;
}
}  // namespace

std::shared_ptr<VUNPySession> VUNPySession::Open(const VUNPySessionOptions& options) {
  LoadPlugin();
  // The session before must end before the new host session is built, or the two would nest and
  // could end in the wrong order. Close does nothing on one already closed.
  if (std::shared_ptr<VUNPySession> previous = openSession.lock()) previous->Close();
  VUNSessionOptions o;
  o.temporarySettings = false;
  o.userDirs = options.userDirs;
  o.adminDirs = options.adminDirs;
  o.adminMode = options.admin;
  o.look = options.look;
  std::shared_ptr<VUNPySession> session(new VUNPySession);
  session->session_ = std::make_unique<VUNSession>(o);
  // Drops what building the session journaled, so that the first TakeChanges reports the script's
  // changes alone.
  session->session_->Journal().Clear();
  openSession = session;
  return session;
}

VUNPySession::~VUNPySession() {
  Close();
}

void VUNPySession::Close() {
  // Makes a second Close harmless, including the destructor's after an explicit one.
  if (!session_) return;
  // Dialogs, repositories and controllers may outlive this session in Python, so they are closed
  // or detached while the host session still exists.
  for (const std::weak_ptr<VUNPyOptionsDialog>& d : dialogs_)
    if (std::shared_ptr<VUNPyOptionsDialog> dialog = d.lock()) dialog->Close();
  dialogs_.clear();
  for (const std::weak_ptr<VUNPyRepository>& r : repositories_)
    if (std::shared_ptr<VUNPyRepository> repository = r.lock()) repository->Detach();
  repositories_.clear();
  for (const std::shared_ptr<VUNPyController>& c : controllers_) c->Detach();
  controllers_.clear();
  // The life token is tested before the pointer is used: a command that has ended leaves a
  // dangling pointer in the list. One that already asked for its destruction is not asked twice.
  for (auto& [command, life] : commands_)
    if (!life.expired() && !command->IsDestructionRequested()) command->RequestDelayedDestruction();
  commands_.clear();
  // Delayed destruction happens in the event loop, so the loop has to run before the host session
  // goes.
  session_->RunEventLoop();
  session_.reset();
}

VUNSession& VUNPySession::Host() const {
  if (!session_) throw std::runtime_error(VUNHostText("Python.SessionClosed"));
  return *session_;
}

std::shared_ptr<VUNPyController> VUNPySession::Controller(const std::string& option) {
  // Called for its check alone: a closed session raises here instead of handing out a cached
  // controller.
  Host();
  const VUNPyControllerKind* kind = VUNPyFindControllerKind(option);
  if (!kind) {
    std::vector<std::string> options;
    for (const VUNPyControllerKind& k : VUNPyControllerKinds()) options.emplace_back(k.option);
    throw pybind11::key_error(VUNHostText("Python.UnknownController", {option, Join(options)}));
  }
  // Kinds are compared by address, so the lookup must return the table's own entry and not a copy.
  for (const std::shared_ptr<VUNPyController>& c : controllers_)
    if (&c->Kind() == kind) return c;
  controllers_.push_back(VUNPyController::Make(*this, *kind));
  return controllers_.back();
}

std::shared_ptr<VUNPyRepository> VUNPySession::Repository(const std::string& name) {
  auto repository = std::make_shared<VUNPyRepository>(*this, name);
  // Expired entries are removed as new ones are added, which keeps the list from growing in a
  // script that asks for repositories in a loop.
  std::erase_if(repositories_, [](const std::weak_ptr<VUNPyRepository>& r) { return r.expired(); });
  repositories_.push_back(repository);
  return repository;
}

std::shared_ptr<VUNPyOptionsDialog> VUNPySession::OpenOptionsDialog() {
  Host();
  auto dialog = std::make_shared<VUNPyOptionsDialog>(*this);
  std::erase_if(dialogs_, [](const std::weak_ptr<VUNPyOptionsDialog>& d) { return d.expired(); });
  dialogs_.push_back(dialog);
  return dialog;
}

std::vector<std::pair<std::string, std::string>> VUNPySession::Run(const std::string& name) {
  VUNSession& host = Host();
  VUNCommandCreateFunction create = VUNDictionary::FindCommand(name.c_str());
  if (!create) {
    const std::vector<std::string> names = CommandNames();
    throw pybind11::key_error(names.empty() ? VUNHostText("Python.UnknownCommandNone", {name})
                                            : VUNHostText("Python.UnknownCommand", {name, Join(names)}));
  }
  // Earlier records are cleared so that the result holds the message boxes of this run alone.
  VUNDlgNotify::ClearRecords();
  VUNBaseUnknown* made = create();
  auto* command = dynamic_cast<VUNCommand*>(made);
  if (!command) {
    if (made) made->Release();
    throw std::runtime_error(VUNHostText("Python.NoCommandMade", {name}));
  }
  // The token is taken before the start because the command may destroy itself in Activate or in
  // the event loop; afterwards it alone tells whether the pointer may still be used.
  std::weak_ptr<const void> life = command->LifeToken();
  command->Activate(nullptr, nullptr);
  host.RunEventLoop();
  // A command that did not end itself waits for input a script cannot give; it ends with the
  // session.
  if (!life.expired() && !command->IsDestructionRequested()) commands_.emplace_back(command, life);
  std::vector<std::pair<std::string, std::string>> shown;
  for (const VUNDlgNotifyRecord& r : VUNDlgNotify::Records()) shown.emplace_back(r.title, r.text);
  return shown;
}

std::vector<std::string> VUNPySession::ReadScene(const std::filesystem::path& file) {
  VUNFrmWindow* window = Host().Layout().GetCurrentWindow();
  VUNViewer* viewer = window ? window->GetViewer() : nullptr;
  VUN3DViewpoint* viewpoint = viewer ? viewer->GetMain3DViewpoint() : nullptr;
  if (!viewpoint) throw pybind11::value_error(VUNHostText("Run.No3DViewer"));
  // The names returned are those past the old count: with 5 parts before and 8 after, parts 5, 6
  // and 7. This relies on the reader adding its parts at the end.
  const std::size_t before = viewpoint->GetParts().size();
  std::string error;
  if (!VUNModelReader::ReadFile(file, *viewpoint, error))
    throw pybind11::value_error(VUNHostText("Run.SceneUnreadable", {file.string(), error}));
  std::vector<std::string> names;
  const std::vector<VUNScenePart*> parts = viewpoint->GetParts();
  for (std::size_t i = before; i < parts.size(); ++i) names.push_back(parts[i]->GetName());
  return names;
}

std::vector<std::string> VUNPySession::CommandNames() const {
  return VUNDictionary::CommandNames();
}

std::vector<std::string> VUNPySession::TakeChanges() {
  VUNSession& host = Host();
  // The lines are built before the journal is cleared, as they are made from it.
  std::vector<std::string> lines = VUNSessionChangeLines(host);
  host.Journal().Clear();
  return lines;
}

std::string VUNPySession::UserSettings() const {
  const VUNSettingStoreConfig& config = Host().Store().Config();
  return config.userDirs.empty() ? std::string() : config.userDirs.front().string();
}

bool VUNPySession::IsAdmin() const {
  return Host().Store().Config().adminMode;
}

std::vector<std::pair<std::string, std::vector<std::string>>> VUNPySession::ProcessEvents() {
  VUNSession& host = Host();
  std::vector<std::pair<std::string, std::vector<std::string>>> reloaded;
  for (const VUNSettingReload& r : VUNEventLoop::ApplyOutsideSettingChanges())
    reloaded.emplace_back(r.repository, r.names);
  host.RunEventLoop();  // what the reload left to the loop (a closed dialog's destruction)
  return reloaded;
}

std::vector<std::vector<std::string>> VUNPySession::Conflicts() const {
  std::vector<std::vector<std::string>> conflicts;
  for (const VUNSettingConflict& c : Host().Store().Conflicts())
    conflicts.push_back({c.repository, c.name, c.mine, c.theirs});
  return conflicts;
}
