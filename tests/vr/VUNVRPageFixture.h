// A host session with the VR tab as the options dialog builds it: the editor from its
// factory, its page under a dialog, loaded; widgets found by key.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "VUNClusterEngine.h"
#include "VUNDialog.h"
#include "VUNDlgDialog.h"
#include "VUNDlgNotify.h"
#include "VUNEditorTestSupport.h"
#include "VUNEventLoop.h"
#include "VUNIUserSettings.h"
#include "VUNMsgCatalog.h"
#include "VUNRecord.h"
#include "VUNSession.h"
#include "VUNVRSettingsDialog.h"

class VUNVRPageTest : public ::testing::Test {
 protected:
  explicit VUNVRPageTest(std::optional<VUNClusterEngineState> cluster = std::nullopt)
      : session_(Options(cluster)), dialog_(std::make_unique<VUNDlgDialog>(nullptr, "OptionsDialog", 0)) {
    dialog_->SetVisibility(VUNDlgShown);
    VUNDlgNotify::ClearRecords();
  }
  ~VUNVRPageTest() override {
    editor_.reset();
    dialog_.reset();
    VUNEventLoop::ProcessPending();
    VUNRecord::GetMain()->SetReplay(std::nullopt);
    VUNRecord::GetMain()->SetCapture(std::nullopt);
  }
  static VUNSessionOptions Options(const std::optional<VUNClusterEngineState>& cluster) {
    VUNSessionOptions o;
    o.journal = false;
    o.clusterEngine = cluster;
    return o;
  }

  // The editor, its page built and loaded, as the options dialog opens a tab.
  VUNVRSettingsDialog* Open() {
    editor_ = VUNNewOptionsEditor("VUNVRSettings");
    EXPECT_TRUE(editor_);
    if (!editor_) return nullptr;
    editor_->CreateEditorFrame(dialog_.get());
    editor_->RefreshEditorFrame(nullptr);
    page_ = dynamic_cast<VUNVRSettingsDialog*>(dialog_->FindDescendant("VRSettings"));
    EXPECT_NE(page_, nullptr);
    return page_;
  }

  template <class T = VUNDialog>
  T* Find(const std::string& key) const {
    return page_ ? dynamic_cast<T*>(page_->FindDescendant(key)) : nullptr;
  }

  VUNSession& Session() { return session_; }
  VUNIUserSettings* Editor() { return editor_.get(); }
  VUNVRSettingsDialog* Page() { return page_; }
  int RunEventLoop() { return session_.RunEventLoop(); }

 private:
  VUNSession session_;
  std::unique_ptr<VUNDlgDialog> dialog_;
  VUNRef<VUNIUserSettings> editor_;
  VUNVRSettingsDialog* page_ = nullptr;
};

// Message catalogues from an empty folder while it lives: the page's behaviour without texts.
class VUNWithoutCatalogues {
 public:
  VUNWithoutCatalogues() {
    std::string pattern = (std::filesystem::temp_directory_path() / "vun-nomsg-XXXXXX").string();
    folder_ = ::mkdtemp(pattern.data());
    previous_ = VUNMsgCatalog::SetResourceFolder(folder_.string());
  }
  ~VUNWithoutCatalogues() {
    VUNMsgCatalog::SetResourceFolder(previous_);
    std::filesystem::remove_all(folder_);
  }
  VUNWithoutCatalogues(const VUNWithoutCatalogues&) = delete;
  VUNWithoutCatalogues& operator=(const VUNWithoutCatalogues&) = delete;

 private:
  std::filesystem::path folder_;
  std::string previous_;
};
