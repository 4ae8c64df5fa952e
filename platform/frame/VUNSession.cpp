/*
 * Keeps a stack of host sessions behind process-wide "current" pointers. The constructor builds
 * each part, installs it through a setter that hands back what was installed before, and keeps
 * that in a previous... member. The destructor feeds those values back, so an inner session hides
 * the outer one only while it lives. The parts go up in order of need: journal, then store, then
 * layout, then the windows, which read a stored colour and record through the journal.
 */
#include "VUNSession.h"

#include <stdlib.h>

#include <string>
#include <system_error>
#include <utility>

#include "VUN2DViewer.h"
#include "VUN3DViewer.h"
#include "VUNApplicationFrame.h"
#include "VUNCommandHeader.h"
#include "VUNDialogLook.h"
#include "VUNEnv.h"
#include "VUNEventLoop.h"
#include "VUNFrmCheckHeader.h"
#include "VUNFrmEditor.h"
#include "VUNFrmLayout.h"
#include "VUNFrmWindow.h"
#include "VUNInstallLayout.h"
#include "VUNKernelSettingGetters.h"
#include "VUNNavigation2DViewer.h"
#include "VUNNavigation3DViewer.h"
#include "VUNSettingRepository.h"
#include "VUNVRDaemon.h"
#include "VUNVisLook.h"
#include "VUNVisManager.h"

namespace {
// The innermost session. Each session keeps the one it covers in previousSession_, so together
// they form a linked stack.
VUNSession* current = nullptr;

// A new, empty folder under the system's temporary directory.
std::filesystem::path MakeTemporaryFolder() {
  // mkdtemp replaces the X's in place, so it needs a writable string that holds the full path. An
  // empty result sends the constructor on to the environment's directories.
  std::string pattern = (std::filesystem::temp_directory_path() / "vun-session-XXXXXX").string();
  if (!::mkdtemp(pattern.data())) return {};
  return pattern;
}

std::filesystem::path MakeDirectory(const std::filesystem::path& path) {
  // The error code keeps a filesystem error from being thrown; the path comes back whether or not
  // the folder could be made.
  std::error_code ec;
  std::filesystem::create_directories(path, ec);
  return path;
}

VUNViewer* NewViewer(VUNWindowKind kind) {
  switch (kind) {
    case VUNWindowKind::k3D:
      return new VUN3DViewer;
    case VUNWindowKind::k2D:
      return new VUN2DViewer;
    case VUNWindowKind::kNavigation3D:
      return new VUNNavigation3DViewer;
    case VUNWindowKind::kNavigation2D:
      // Leaves the switch for the return below it, which gives every path through the function a
      // result.
      break;
  }
  return new VUNNavigation2DViewer;
}
}  // namespace

VUNSession::ScratchFolder::~ScratchFolder() {
  // An empty path means that no folder was made. The error code form below keeps a failed removal
  // from throwing out of a destructor.
  if (path.empty()) return;
  std::error_code ec;
  std::filesystem::remove_all(path, ec);
}

// previousSession_ takes the old `current` before the body replaces it. journal_ is declared
// first, so it exists when it is made the current one. Viewer and window numbers restart at 1 in
// each session.
VUNSession::VUNSession(const VUNSessionOptions& options)
    : look_(options.look),
      previousSession_(current),
      previousJournal_(VUNChangeJournal::SetCurrent(&journal_)),
      previousViewerId_(VUNViewer::SetNextId(1)),
      previousWindowId_(VUNFrmWindow::SetNextId(1)) {
  journal_.SetEnabled(options.journal);
  if (options.resourceFontPath && !VUNGetEnv("VUNFontPath"))
    fontPath_ = std::make_unique<VUNScopedEnv>("VUNFontPath", ResourceFolder().string());

  // Directories not given come from a temporary folder, or else from the environment.
  VUNSettingStoreConfig config;
  // One empty list is enough. With userDirs given and adminDirs empty, the temporary folder gets
  // both "user" and "admin", then the given userDirs replace the first and the admin settings stay
  // in the temporary one.
  const bool missing = options.userDirs.empty() || options.adminDirs.empty();
  if (missing && options.temporarySettings) temporary_.path = MakeTemporaryFolder();
  if (!temporary_.path.empty()) {
    config.userDirs = {MakeDirectory(temporary_.path / "user")};
    config.adminDirs = {MakeDirectory(temporary_.path / "admin")};
  } else if (missing) {
    config = VUNSettingStoreConfig::FromEnvironment();
  }
  // A session on the user's own folders reads the system folder as every session of the
  // environment does: its locks hold whatever folders are named.
  if (!options.temporarySettings) config.systemAdminDir = VUNSettingStoreConfig::SystemAdminDir();
  if (!options.userDirs.empty()) config.userDirs = options.userDirs;
  if (!options.adminDirs.empty()) config.adminDirs = options.adminDirs;
  // The option can only switch admin mode on; a mode already set in the configuration stays.
  config.adminMode = config.adminMode || options.adminMode;
  config.absent = options.absentRepositories;
  store_ = std::make_unique<VUNSettingStore>(std::move(config));
  // The store must be current before AddWindow runs below, because a new window takes the stored
  // background colour.
  previousStore_ = VUNSettingStore::SetCurrent(store_.get());
  if (options.followOutsideChanges) store_->Follow();

  frame_ = std::make_unique<VUNApplicationFrame>("VUN");
  previousFrame_ = VUNApplicationFrame::SetFrame(frame_.get());
  visManager_ = std::make_unique<VUNVisManager>();
  previousVisManager_ = VUNVisManager::SetVisManager(visManager_.get());
  editor_ = std::make_unique<VUNFrmEditor>("Part1");
  previousEditor_ = VUNFrmEditor::SetCurrentEditor(editor_.get());
  layout_ = std::make_unique<VUNFrmLayout>();
  previousLayout_ = VUNFrmLayout::SetCurrentLayout(layout_.get());
  for (VUNWindowKind kind : options.windows) AddWindow(kind);
  for (const std::string& name : options.commandHeaders)
    headers_.push_back(VUNRef<VUNCommandHeader>::Adopt(new VUNCommandHeader(name)));
  for (const std::string& name : options.checkHeaders)
    headers_.push_back(VUNRef<VUNCommandHeader>::Adopt(new VUNFrmCheckHeader(name)));

  if (options.clusterEngine) cluster_ = std::make_unique<VUNClusterEngine>(*options.clusterEngine);
  // Installed even when null, so that an enclosing session's engine does not show through.
  previousCluster_ = VUNClusterEngine::SetClusterEngine(cluster_.get());
  // The leading :: is needed: the member of the same name hides the kernel's function.
  previousLook_ = ::SetVisLook(look_);
  previousDialogLook_ = ::SetDialogLook(options.dialogLook);
  previousP1LookLevel_ = ::SetP1LookLevel(options.p1LookLevel);
  // A copy of the present set, taken before Configure replaces it.
  previousVRDaemons_ = VUNVRDaemon::Configured();
  VUNVRDaemon::Configure(options.vrDaemons, &vrDaemonProblem_);
  current = this;
}

// The current pointers are turned away first, while the objects they name still exist. The members
// follow in reverse order of declaration, so the store is gone before temporary_ removes its
// folder.
VUNSession::~VUNSession() {
  current = previousSession_;
  VUNVRDaemon::Configure(previousVRDaemons_);
  // The enclosing session's level, even when it was changed while this one was current.
  ::SetVisLook(previousSession_ ? previousSession_->look_ : previousLook_);
  ::SetP1LookLevel(previousP1LookLevel_);
  ::SetDialogLook(previousDialogLook_);
  VUNClusterEngine::SetClusterEngine(previousCluster_);
  VUNFrmLayout::SetCurrentLayout(previousLayout_);
  VUNFrmEditor::SetCurrentEditor(previousEditor_);
  VUNVisManager::SetVisManager(previousVisManager_);
  VUNApplicationFrame::SetFrame(previousFrame_);
  VUNSettingStore::SetCurrent(previousStore_);
  // The viewers go before the numbering and the journal they used are given back.
  layout_.reset();
  VUNFrmWindow::SetNextId(previousWindowId_);
  VUNViewer::SetNextId(previousViewerId_);
  VUNChangeJournal::SetCurrent(previousJournal_);
}

std::filesystem::path VUNSession::ResourceFolder() {
  return VUNResourceFolder();
}

void VUNSession::SetClusterEngine(const VUNClusterEngineState* state) {
  cluster_ = state ? std::make_unique<VUNClusterEngine>(*state) : nullptr;
  if (current == this) VUNClusterEngine::SetClusterEngine(cluster_.get());
}

VUNSession* VUNSession::Current() {
  return current;
}

// An enclosing session only notes its level here. If it is set to 1 while an inner session runs,
// the kernel's level stays as it is until the inner destructor applies the enclosing look_.
void VUNSession::SetVisLook(int look) {
  look_ = look;
  if (current == this) ::SetVisLook(look);
}

int VUNSession::RunEventLoop() {
  return VUNEventLoop::ProcessPending();
}

VUNFrmWindow* VUNSession::AddWindow(VUNWindowKind kind) {
  auto window = std::make_unique<VUNFrmWindow>(NewViewer(kind));
  // A new window opens on the stored background colour, as the host's windows do. The
  // journal is paused: opening a window is not a change the plug-in made.
  unsigned int r = 0, g = 0, b = 0;
  VUNGetBackgroundRGB(r, g, b);
  // Saved so that a journal that was already off stays off afterwards.
  const bool recording = journal_.IsEnabled();
  journal_.SetEnabled(false);
  // Scales components of 0 to 255 to 0 to 1, so 51 becomes 0.2.
  window->SetBackgroundColor(r / 255.0f, g / 255.0f, b / 255.0f);
  journal_.SetEnabled(recording);
  return layout_->AddWindow(std::move(window));
}

// Reads the shared set rather than a member, so an enclosing session sees the daemons of the inner
// one while that lives.
const std::vector<VUNVRDaemonConfig>& VUNSession::GetVRDaemons() const {
  return VUNVRDaemon::Configured();
}

bool VUNSession::SetVRDaemons(const std::vector<VUNVRDaemonConfig>& daemons, std::string* problem) {
  return VUNVRDaemon::Configure(daemons, problem);
}
