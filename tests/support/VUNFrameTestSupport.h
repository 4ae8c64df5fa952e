// A host session with a top-level dialog to put setting frames under, and small helpers to
// read the visualization settings back from the store.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "VUNCallHooks.h"
#include "VUNComponentModel.h"
#include "VUNDialog.h"
#include "VUNDialogPrinter.h"
#include "VUNDlgDialog.h"
#include "VUNEventLoop.h"
#include "VUNIVizVisualizationSettingAtt.h"
#include "VUNMetaClass.h"
#include "VUNSession.h"

class VUNFrameTest : public ::testing::Test {
 protected:
  VUNFrameTest() : session_(Options()), dialog_(std::make_unique<VUNDlgDialog>(nullptr, "TestDialog", 0)) {
    VUNInstantiateComponent("VUNVizVisualizationSettingCtrl", IID_VUNIVizVisualizationSettingAtt,
                            core_.out());
    dialog_->SetVisibility(VUNDlgShown);  // dialogs start hidden; user input needs them shown
  }
  ~VUNFrameTest() override {
    dialog_.reset();
    VUNEventLoop::ProcessPending();
  }
  static VUNSessionOptions Options() {
    VUNSessionOptions o;
    o.journal = false;
    return o;
  }

  // The parent of the frames under test.
  VUNDialog* Parent() { return dialog_.get(); }
  // The host's core interface over the same repository the frames write.
  VUNIVizVisualizationSettingAtt* Core() { return core_.get(); }
  VUNSession& Session() { return session_; }

  template <class T = VUNDialog>
  static T* Find(const VUNDialog* root, const char* key) {
    return dynamic_cast<T*>(root->FindDescendant(key));
  }
  static std::string Tree(const VUNDialog* root) {
    std::string out;
    VUNDialogPrinter::Print(root, out);
    return out;
  }

 private:
  VUNSession session_;
  std::unique_ptr<VUNDlgDialog> dialog_;
  VUNRef<VUNIVizVisualizationSettingAtt> core_;
};

// A nested administrator session with a dialog of its own: locks set through Core() hold for
// the frames built under Parent() while it lives (end it before the fixture's session).
class VUNAdminFrameSession {
 public:
  explicit VUNAdminFrameSession(const std::filesystem::path& adminDir) : session_(AdminOptions(adminDir)) {
    VUNInstantiateComponent("VUNVizVisualizationSettingCtrl", IID_VUNIVizVisualizationSettingAtt,
                            core_.out());
    dialog_ = std::make_unique<VUNDlgDialog>(nullptr, "Locked", 0);
    dialog_->SetVisibility(VUNDlgShown);
  }
  ~VUNAdminFrameSession() {
    dialog_.reset();
    VUNEventLoop::ProcessPending();
    core_.reset();
  }
  VUNAdminFrameSession(const VUNAdminFrameSession&) = delete;
  VUNAdminFrameSession& operator=(const VUNAdminFrameSession&) = delete;

  VUNDialog* Parent() { return dialog_.get(); }
  VUNIVizVisualizationSettingAtt* Core() { return core_.get(); }

 private:
  static VUNSessionOptions AdminOptions(const std::filesystem::path& adminDir) {
    VUNSessionOptions o;
    o.journal = false;
    o.adminMode = true;
    o.adminDirs = {adminDir};
    return o;
  }

  VUNSession session_;
  VUNRef<VUNIVizVisualizationSettingAtt> core_;
  std::unique_ptr<VUNDlgDialog> dialog_;
};

// While it lives the settings controller component (by default the visualization one) cannot
// be instantiated, so the frames built meanwhile get no controller and stay empty.
class VUNWithoutSettingsController {
 public:
  explicit VUNWithoutSettingsController(const char* component = "VUNVizVisualizationSettingCtrl")
      : component_(fct_FindMetaObject(component)) {
    if (!component_) return;
    create_ = component_->GetCreateFunction();
    component_->SetCreateFunction(nullptr);
  }
  ~VUNWithoutSettingsController() {
    if (component_) component_->SetCreateFunction(create_);
  }
  VUNWithoutSettingsController(const VUNWithoutSettingsController&) = delete;
  VUNWithoutSettingsController& operator=(const VUNWithoutSettingsController&) = delete;

 private:
  VUNMetaClass* component_ = nullptr;
  VUNCreateFunction create_ = nullptr;
};

// Records the automation calls made while it lives (the host's call journal).
class VUNCallJournalScope {
 public:
  VUNCallJournalScope() {
    VUNCallJournal::Clear();
    VUNCallJournal::Enable(true);
  }
  ~VUNCallJournalScope() {
    VUNCallJournal::Enable(false);
    VUNCallJournal::Clear();
  }
  VUNCallJournalScope(const VUNCallJournalScope&) = delete;
  VUNCallJournalScope& operator=(const VUNCallJournalScope&) = delete;

  // Completed calls of the operation with this method number since the last Reset.
  static int Count(int method) {
    int n = 0;
    for (const VUNCallRecord& r : VUNCallJournal::Records())
      if (r.after && r.method == method) ++n;
    return n;
  }
  // Completed calls of any operation.
  static int CountAll() {
    int n = 0;
    for (const VUNCallRecord& r : VUNCallJournal::Records()) n += r.after ? 1 : 0;
    return n;
  }
  static void Reset() { VUNCallJournal::Clear(); }
};
