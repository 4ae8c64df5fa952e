// A host session: the settings store with its directories, the application frame, the
// visualization manager, the current editor, the current layout with its windows and viewers,
// the look levels and the changes journal. Constructing one makes all of them current;
// destroying it restores what was current before, so sessions nest (end them in reverse order).
// Tests and vunhost build their sessions here.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "VUNBaseUnknown.h"
#include "VUNChangeJournal.h"
#include "VUNClusterEngine.h"
#include "VUNVRDaemonConfig.h"

class VUNApplicationFrame;
class VUNScopedEnv;
class VUNCommandHeader;
class VUNFrmEditor;
class VUNFrmLayout;
class VUNFrmWindow;
class VUNSettingStore;
class VUNVisManager;

// The viewer a new window shows. The host's own 3D and 2D windows show navigation viewers.
enum class VUNWindowKind { k3D, k2D, kNavigation3D, kNavigation2D };

struct VUNSessionOptions {
  // Settings directories in a fresh temporary folder removed with the session. Directories
  // given below are used instead; without temporary settings the environment's are used for
  // the directories not given.
  bool temporarySettings = true;
  std::vector<std::filesystem::path> userDirs;
  std::vector<std::filesystem::path> adminDirs;
  bool adminMode = false;
  int look = 2;
  // The dialog look and the P1 look level (VUNDialogLook.h) while the session is current.
  int dialogLook = 2;
  int p1LookLevel = 1;
  // One window per entry, in order; the first becomes the current window.
  std::vector<VUNWindowKind> windows{VUNWindowKind::kNavigation3D, VUNWindowKind::kNavigation2D};
  // Whether the changes journal records from the start.
  bool journal = true;
  // The command headers of the frame's workbench that plug-ins switch, in order.
  std::vector<std::string> commandHeaders{"MoreSpeed", "LessSpeed"};
  // The check headers (VUNFrmCheckHeader) of the frame's menus, in order, after those above.
  std::vector<std::string> checkHeaders{"ScalePlane"};
  // When the environment sets no VUNFontPath, the session sets it to the application's
  // resources folder (which holds the starting line font "Stroke/LINE.font") while it lives.
  bool resourceFontPath = true;
  // Settings repositories the session's store does not have (VUNSettingStoreConfig::absent).
  std::vector<std::string> absentRepositories;
  // The VR device daemons the component model offers while the session is current (the classes
  // listed as offering "VUNIVRDaemon"), with their states.
  std::vector<VUNVRDaemonConfig> vrDaemons = VUNVRDaemonConfig::Defaults();
  // A cluster engine with this state while the session lives; none when not given.
  std::optional<VUNClusterEngineState> clusterEngine;
  // Whether the store follows what other programs save in its folders (reloaded by the event
  // loop, VUNSettingStore::Follow).
  bool followOutsideChanges = true;
};

class VUNSession {
 public:
  explicit VUNSession(const VUNSessionOptions& options = {});
  ~VUNSession();
  VUNSession(const VUNSession&) = delete;
  VUNSession& operator=(const VUNSession&) = delete;

  // The latest session still alive, or null.
  static VUNSession* Current();

  VUNSettingStore& Store() { return *store_; }
  VUNFrmLayout& Layout() { return *layout_; }
  VUNFrmEditor& Editor() { return *editor_; }
  VUNApplicationFrame& Frame() { return *frame_; }
  VUNVisManager& VisManager() { return *visManager_; }
  VUNChangeJournal& Journal() { return journal_; }
  // The application's resources folder (message catalogues, the starting line font).
  static std::filesystem::path ResourceFolder();
  // The folder of the temporary settings directories; empty when there is none.
  const std::filesystem::path& TemporaryFolder() const { return temporary_.path; }

  int GetVisLook() const { return look_; }
  // Also the kernel's look level while this session is the current one.
  void SetVisLook(int look);

  // Runs the event loop once: carries out what the toolkit deferred (delayed destructions).
  // Returns the number of widgets and commands destroyed.
  int RunEventLoop();

  // Adds a window showing a new viewer of `kind` to the layout.
  VUNFrmWindow* AddWindow(VUNWindowKind kind);

  // The VR device daemons offered now, and a new set of them (VUNVRDaemon::Configure: false, with
  // the reason, for a name of another class, which is left out). The session's start reports
  // such a problem of its options in GetVRDaemonProblem.
  const std::vector<VUNVRDaemonConfig>& GetVRDaemons() const;
  bool SetVRDaemons(const std::vector<VUNVRDaemonConfig>& daemons, std::string* problem = nullptr);
  const std::string& GetVRDaemonProblem() const { return vrDaemonProblem_; }
  // Gives the session a cluster engine with `state` (replacing one it has), or none for null.
  void SetClusterEngine(const VUNClusterEngineState* state);

 private:
  // A folder removed with everything in it when the session ends.
  struct ScratchFolder {
    std::filesystem::path path;
    ~ScratchFolder();
  };

  // Members are destroyed in reverse order: the windows and viewers first, the journal last.
  VUNChangeJournal journal_;
  ScratchFolder temporary_;
  std::unique_ptr<VUNScopedEnv> fontPath_;
  std::unique_ptr<VUNSettingStore> store_;
  std::unique_ptr<VUNApplicationFrame> frame_;
  std::unique_ptr<VUNVisManager> visManager_;
  std::unique_ptr<VUNFrmEditor> editor_;
  std::unique_ptr<VUNFrmLayout> layout_;
  std::vector<VUNRef<VUNCommandHeader>> headers_;
  std::unique_ptr<VUNClusterEngine> cluster_;
  int look_;
  std::string vrDaemonProblem_;

  // What was current before this session.
  VUNSession* previousSession_;
  VUNChangeJournal* previousJournal_;
  VUNSettingStore* previousStore_;
  VUNApplicationFrame* previousFrame_;
  VUNVisManager* previousVisManager_;
  VUNFrmEditor* previousEditor_;
  VUNFrmLayout* previousLayout_;
  VUNClusterEngine* previousCluster_;
  int previousLook_;
  int previousDialogLook_;
  int previousP1LookLevel_;
  int previousViewerId_;
  int previousWindowId_;
  std::vector<VUNVRDaemonConfig> previousVRDaemons_;
};
