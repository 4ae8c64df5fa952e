// What the command tests share: a session, the module's commands started by their
// dictionary names as the host starts them, and a watch over the dialogs they open.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "VUN3DViewer.h"
#include "VUNCommand.h"
#include "VUNCommandHeader.h"
#include "VUNDialogObserver.h"
#include "VUNDictionary.h"
#include "VUNDlgDialog.h"
#include "VUNFrmCheckHeader.h"
#include "VUNFrmLayout.h"
#include "VUNFrmWindow.h"
#include "VUNSession.h"

namespace vuntest {

// Every widget created while it watches, so that a test can find the dialog a command
// opened: the newest shown dialog still alive, as a user sees it on top.
class DialogWatch : public VUNDialogObserver {
 public:
  DialogWatch() : previous_(VUNDialogObserver::SetCurrent(this)) {}
  ~DialogWatch() override { VUNDialogObserver::SetCurrent(previous_); }

  void OnCreated(const VUNDialog& widget) override { created_.push_back({&widget, widget.LifeToken()}); }

  // The newest dialog (VUNDlgDialog) still alive and shown, or null.
  VUNDlgDialog* OpenDialog() const {
    for (auto it = created_.rbegin(); it != created_.rend(); ++it) {
      if (it->second.expired()) continue;
      auto* dialog = dynamic_cast<const VUNDlgDialog*>(it->first);
      if (dialog && dialog->GetVisibility() == VUNDlgShown) return const_cast<VUNDlgDialog*>(dialog);
    }
    return nullptr;
  }
  // How many dialogs were created, alive or not.
  int DialogsCreated() const {
    int count = 0;
    for (const auto& [widget, life] : created_)
      if (!life.expired() && dynamic_cast<const VUNDlgDialog*>(widget)) ++count;
    return count;
  }

 private:
  VUNDialogObserver* previous_;
  std::vector<std::pair<const VUNDialog*, std::weak_ptr<const void>>> created_;
};

// A command the test started, watched through its life token.
struct StartedCommand {
  VUNCommand* command = nullptr;
  std::weak_ptr<const void> life;
  bool Alive() const { return command && !life.expired(); }
  // Alive and not asked to end: the command waits.
  bool Waiting() const { return Alive() && !command->IsDestructionRequested(); }
  // Asked to end, or already destroyed.
  bool Ended() const { return !Alive() || command->IsDestructionRequested(); }
};

class CommandTest : public ::testing::Test {
 protected:
  explicit CommandTest(VUNSessionOptions options = {}) : session_(std::make_unique<VUNSession>(options)) {}
  ~CommandTest() override {
    // The host deletes what it started and is still waiting; the loop deletes the rest.
    for (StartedCommand& started : started_)
      if (started.Waiting()) delete started.command;
    session_->RunEventLoop();
    session_.reset();
    VUNCommand::RunDelayedDestructions();
  }

  // Creates the command `name` through the command dictionary, as the host does, and
  // activates it (unless told not to).
  StartedCommand Start(const char* name, bool activate = true) {
    VUNCommandCreateFunction create = VUNDictionary::FindCommand(name);
    EXPECT_NE(create, nullptr) << name;
    if (!create) return {};
    auto* command = dynamic_cast<VUNCommand*>(create());
    EXPECT_NE(command, nullptr) << name;
    if (!command) return {};
    StartedCommand started{command, command->LifeToken()};
    started_.push_back(started);
    if (activate && !command->IsDestructionRequested()) command->Activate(nullptr, nullptr);
    return started;
  }

  VUNSession& Session() { return *session_; }
  VUNViewer* CurrentViewer() {
    VUNFrmWindow* window = Session().Layout().GetCurrentWindow();
    return window ? window->GetViewer() : nullptr;
  }
  // The session's "ScalePlane" header as a check header, or null.
  static VUNFrmCheckHeader* ScalePlaneHeader() {
    return dynamic_cast<VUNFrmCheckHeader*>(VUNCommandHeader::GetHeaderFromList("ScalePlane", 1));
  }
  VUNDlgDialog* OpenDialog() const { return watch_.OpenDialog(); }
  const DialogWatch& Watch() const { return watch_; }
  std::vector<std::string> JournalLines() const { return session_->Journal().Lines(); }

  // Session options with these windows.
  static VUNSessionOptions WithWindows(std::vector<VUNWindowKind> windows) {
    VUNSessionOptions options;
    options.windows = std::move(windows);
    return options;
  }

 private:
  DialogWatch watch_;
  std::unique_ptr<VUNSession> session_;
  std::vector<StartedCommand> started_;
};

}  // namespace vuntest
