// The VRML page of the options dialog: how VRML files are read (the unit of their numbers and
// the crease angle that splits smooth normals) and how they are written (VRML 1 or VRML 2, and
// for VRML 2 the normals, the edges, the textures, whether textures go to separate files, and
// the background colour). It works as a setting frame over the VRML settings controller: each
// lock shows its attribute's administration info, and every change is written at once through
// the automation interface; the VRML options editor commits, saves or rolls back.
//
// VRML 1 has none of the export options: choosing it greys them all. The texture-file choice
// is live only while textures are saved and its attribute is not locked.
#pragma once

#include "VUNClassMacros.h"
#include "VUNDlgFrame.h"
#include "VUNRef.h"

class VUNComboColor;
class VUNDlgCheckButton;
class VUNDlgCombo;
class VUNDlgLabel;
class VUNDlgLock;
class VUNDlgRadioButton;
class VUNDlgSpinner;
class VUNDlgToolsOptionsFrame;
class VUNIAVrmlSettingAtt;
class VUNIVisVrmlSettingAtt;
class VUNSettingRepository;

class VUNVrmlSettingsDialog : public VUNDlgFrame {
  VUN_DECLARE_CLASS
 public:
  // The crease angle spinner's range and steps (0.01 apart).
  static constexpr float kMinimumCreaseAngle = 0.01f;
  static constexpr float kMaximumCreaseAngle = 10.0f;
  static constexpr int kCreaseAngleSteps = 999;

  // An empty page "CompatibilityVrmlSettings" under `parent`; Build makes its widgets.
  explicit VUNVrmlSettingsDialog(VUNDialog* parent);
  ~VUNVrmlSettingsDialog() override;
  const char* GetResourceFilename(int level) const override;

  // Builds the widgets and loads the values. Without the controller or its core interface
  // the page stays empty. A second call does nothing.
  void Build();
  // Loads the stored values into the widgets again, silently, and the locks' infos.
  void LoadValues();

 private:
  // Loads the values; with `refreshLocks` the locks read their infos again first (a reset may
  // have changed the levels).
  void Load(bool refreshLocks);
  void RefreshLocks(VUNIVisVrmlSettingAtt* core);
  void OnVersion(VUNCommand* publisher, VUNNotification* notification, VUNCommandClientData data);
  void OnChange(VUNCommand* publisher, VUNNotification* notification, VUNCommandClientData data);
  void OnTexture();
  void OnCreaseAngle();
  // Greys or enables every export widget for the version, the texture switch and the locks.
  void UpdateExportSensitivity(bool version2, bool textureFileLocked);
  // The core interface of the controller, instantiating the controller when it is missing.
  VUNRef<VUNIVisVrmlSettingAtt> CoreInterface();

  VUNSettingRepository* format_ = nullptr;
  VUNDlgToolsOptionsFrame* importBox_ = nullptr;
  VUNDlgFrame* importFrame_ = nullptr;
  VUNDlgLock* importLock_ = nullptr;
  VUNDlgToolsOptionsFrame* importOptionsBox_ = nullptr;
  VUNDlgFrame* importOptionsFrame_ = nullptr;
  VUNDlgLock* creaseLock_ = nullptr;
  VUNDlgToolsOptionsFrame* exportVersionBox_ = nullptr;
  VUNDlgFrame* exportVersionFrame_ = nullptr;
  VUNDlgLock* exportVersionLock_ = nullptr;
  VUNDlgToolsOptionsFrame* exportOptionsBox_ = nullptr;
  VUNDlgFrame* exportOptionsFrame_ = nullptr;
  VUNDlgLock* normalsLock_ = nullptr;
  VUNDlgLock* edgesLock_ = nullptr;
  VUNDlgLock* textureLock_ = nullptr;
  VUNDlgLock* textureFileLock_ = nullptr;
  VUNDlgRadioButton* vrml1_ = nullptr;
  VUNDlgRadioButton* vrml2_ = nullptr;
  VUNDlgRadioButton* textureFile1_ = nullptr;
  VUNDlgRadioButton* textureFile2_ = nullptr;
  VUNDlgCombo* unit_ = nullptr;  // null when the catalogue is missing
  VUNDlgCheckButton* normals_ = nullptr;
  VUNDlgCheckButton* edges_ = nullptr;
  VUNDlgCheckButton* texture_ = nullptr;
  VUNDlgSpinner* crease_ = nullptr;
  VUNDlgLabel* creaseLabel_ = nullptr;
  VUNComboColor* background_ = nullptr;
  VUNDlgLock* backgroundLock_ = nullptr;
  VUNDlgLabel* backgroundLabel_ = nullptr;
  VUNDlgLabel* emptyLabel1_ = nullptr;
  VUNDlgLabel* emptyLabel2_ = nullptr;
  VUNDlgFrame* textureFileFrame_ = nullptr;
  VUNRef<VUNIAVrmlSettingAtt> controller_;
};
