// A host session with a top-level dialog to put setting frames under, and small helpers to
// read the visualization settings back from the store.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "VUNComponentModel.h"
#include "VUNDialog.h"
#include "VUNDialogPrinter.h"
#include "VUNDlgDialog.h"
#include "VUNEventLoop.h"
#include "VUNIVizVisualizationSettingAtt.h"
#include "VUNSession.h"

class VUNFrameTest : public ::testing::Test {
 protected:
  VUNFrameTest() : session_(Options()), dialog_(std::make_unique<VUNDlgDialog>(nullptr, "TestDialog", 0)) {
    VUNInstantiateComponent("VUNVizVisualizationSettingCtrl", IID_VUNIVizVisualizationSettingAtt, core_.out());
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
