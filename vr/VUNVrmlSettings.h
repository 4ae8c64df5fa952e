// The options editor of the VRML tab. Its page loads itself from the stored values; the editor
// commits (saves), rolls back or resets the VRML repository behind it, and pushes nothing into
// the viewers. The tab title and the other editor operations are the host's defaults.
#pragma once

#include <memory>

#include "VUNClassMacros.h"
#include "VUNEditor.h"

class VUNVrmlSettingsDialog;

class VUNVrmlSettings : public VUNEditor {
  VUN_DECLARE_CLASS
 public:
  VUNVrmlSettings();
  ~VUNVrmlSettings() override;

  void CreateEditorFrame(VUNDialog* parent) override;
  void RefreshEditorFrame(void* argument) override;
  void ResetEditorToAdminValues() override;
  void CommitEditorValues(void* argument) override;
  void RollbackEditorValues(void* argument) override;
  int QueryAcceptDocument(const VUNDocument* document) override;

  // The page, or null before CreateEditorFrame and once the dialog has destroyed it.
  VUNVrmlSettingsDialog* GetPage() const;

 private:
  VUNVrmlSettingsDialog* page_ = nullptr;  // a child of the dialog, not owned
  std::weak_ptr<const void> pageLife_;
};
