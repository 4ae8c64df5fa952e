// The options editor of the VR tab. Its page loads itself from the kernel's VR and cluster
// settings; the editor commits its three repositories when it is made (so that a rollback
// returns to the values the page started from), saves them on OK, rolls them back on Cancel
// and resets them to the administrator values. It also lists the VR device daemons the
// component model offers, for the page's automatic-start switches.
#pragma once

#include <memory>

#include "VUNClassMacros.h"
#include "VUNEditor.h"
#include "VUNList.h"

class VUNVRSettingsDialog;

class VUNVRSettings : public VUNEditor {
  VUN_DECLARE_CLASS
 public:
  VUNVRSettings();
  ~VUNVRSettings() override;

  void CreateEditorFrame(VUNDialog* parent) override;
  void RefreshEditorFrame(void* argument) override;
  void ResetEditorToAdminValues() override;
  void CommitEditorValues(void* argument) override;
  void RollbackEditorValues(void* argument) override;

  // The daemons that are installed: their names and whether each can be started here. A
  // daemon class that cannot be instantiated, or reports itself not installed, is left out.
  static void BuildDaemonList(VUNListValVUNString& names, VUNListOfInt& flags);

  // The page frame, or null before CreateEditorFrame and once the dialog has destroyed it.
  VUNVRSettingsDialog* GetPage() const;

 private:
  VUNVRSettingsDialog* page_ = nullptr;
  std::weak_ptr<const void> pageLife_;
};
