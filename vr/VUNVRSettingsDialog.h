// The VR page of the options dialog: the active VR configuration with the button that opens
// the configuration manager, the six cluster rendering options (each with the cluster's
// current state and an override), the VR options, the maximum frequency, and one
// automatic-start switch per VR device daemon. Every change is written at once through the
// kernel's VR and cluster setters; the VR editor commits, saves or rolls back.
#pragma once

#include <string>
#include <vector>

#include "VUNConnect.h"
#include "VUNDlgFrame.h"
#include "VUNList.h"
#include "VUNMsgCatalog.h"
#include "VUNPanelRef.h"
#include "VUNUnicodeString.h"

class VUNClusterEngine;
class VUNDlgCheckButton;
class VUNDlgCombo;
class VUNDlgEditor;
class VUNDlgPushButton;
class VUNVRManageConfigDlg;

class VUNVRSettingsDialog : public VUNDlgFrame {
  VUN_DECLARE_CLASS
 public:
  // One row of the cluster options.
  struct ClusterOption {
    const char* setting;  // of "VisualizationCluster"; also the lock's setting
    const char* lockKey;
    const char* labelKey;
    const char* defaultKey;
    const char* comboKey;
    std::vector<const char*> lines;  // combo lines, index 0 the NoOverride line
    int (*get)();
    HRESULT (*set)(int);
    // The combo line of a stored value.
    int (*line)(int stored);
    // The catalogue key of the cluster's current state.
    const char* (*state)(const VUNClusterEngine& engine);
  };
  static const std::vector<ClusterOption>& ClusterOptions();

  // `names` are the available daemons' names and `flags` an integer per daemon (0: the daemon
  // cannot be started here, its row is insensitive).
  VUNVRSettingsDialog(VUNDialog* parent, unsigned long long style, VUNListValVUNString names,
                      VUNListOfInt flags);
  ~VUNVRSettingsDialog() override;

  const char* GetResourceFilename(int level) const override;

  // Loads the current values into the widgets.
  void LoadValues();

  // The open configuration manager, or null.
  VUNVRManageConfigDlg* GetConfigManager() const { return manager_.Get(); }
  // The daemon switches, in the order of the names.
  const std::vector<VUNDlgCheckButton*>& GetDaemonButtons() const { return daemonButtons_; }

 private:
  void BuildConfiguration();
  void BuildCluster();
  void BuildOptions();
  void BuildFrequency();
  void BuildDaemons(const VUNListOfInt& flags);
  void ShowConfiguration(const VUNUnicodeString& config);
  // The page's catalogue text of `key`; empty without it.
  VUNUnicodeString Message(const char* key) const;
  void ShowRestartNotice();
  // Why the kernel refused the manager's list (`result` of its write), in the user's words.
  VUNUnicodeString ConfigsRefusal(const VUNListValVUNUnicodeString& configs, HRESULT result) const;

  void OnManage(VUNCommand*, VUNNotification*, VUNCommandClientData);
  void OnManagerOK(VUNCommand*, VUNNotification*, VUNCommandClientData);
  void OnManagerClose(VUNCommand*, VUNNotification*, VUNCommandClientData);
  void OnCursorLook(VUNCommand*, VUNNotification*, VUNCommandClientData);
  void OnGlider(VUNCommand*, VUNNotification*, VUNCommandClientData);
  void OnFrequency(VUNCommand*, VUNNotification*, VUNCommandClientData);
  // The stored maximum frequency in its box.
  void ShowFrequency();
  void OnDaemon(VUNCommand*, VUNNotification*, VUNCommandClientData);
  void OnCluster(VUNCommand*, VUNNotification*, VUNCommandClientData);
  void ForgetManager();

  VUNDlgEditor* frequency_ = nullptr;
  VUNDlgCheckButton* glider_ = nullptr;
  std::vector<VUNDlgCheckButton*> daemonButtons_;
  std::vector<std::string> daemonNames_;
  VUNDlgCheckButton* cursorLook_ = nullptr;
  VUNDlgEditor* configEditor_ = nullptr;
  VUNDlgPushButton* manageButton_ = nullptr;
  VUNPanelRef<VUNVRManageConfigDlg> manager_;
  struct ClusterWidgets {
    VUNDlgEditor* current = nullptr;
    VUNDlgCombo* combo = nullptr;
  };
  std::vector<ClusterWidgets> cluster_;
  // Read once: the page looks up some thirty texts.
  VUNMsgCatalog catalogue_;
};
