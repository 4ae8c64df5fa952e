// The VR configuration manager: the list of VR configuration files (full paths of XML files
// added through the host's file dialog) and the choice of the active one. The VR page opens
// it and, on its OK, reads back the list and the selection; the dialog itself writes nothing.
//
// Line 0 of the list always stands for "no configuration"; line i (1 to n) is configuration i.
#pragma once

#include "VUNConnect.h"
#include "VUNDlgDialog.h"
#include "VUNIFmuDialogFactory.h"
#include "VUNList.h"
#include "VUNPanelRef.h"
#include "VUNRef.h"
#include "VUNUnicodeString.h"

class VUNDlgEditor;
class VUNDlgFile;
class VUNDlgFrame;
class VUNDlgPushButton;
class VUNDlgSelectorList;

class VUNVRManageConfigDlg : public VUNDlgDialog {
  VUN_DECLARE_CLASS
 public:
  explicit VUNVRManageConfigDlg(VUNDialog* parent);
  ~VUNVRManageConfigDlg() override;

  const char* GetResourceFilename(int level) const override;

  // Removes the selected configurations (the "no configuration" line is never removed); a
  // removed selection becomes none.
  virtual void Remove();
  // Opens the file dialog (closing one still open); its OK adds the chosen file.
  virtual void Add();
  // With exactly one line selected: that line becomes the selection (line 0: none).
  virtual void Select();

  // Creates the widgets and loads the kernel's list and active configuration.
  void Build();
  // Fills the list from the members and selects the selection's line.
  void Refresh();

  void GetConfigs(VUNListValVUNUnicodeString& configs) const { configs = configs_; }
  void GetSelectedConfig(VUNUnicodeString& config) const { config = selected_; }

  // The open file dialog, or null.
  VUNDlgFile* GetFileDialog() const { return fileDialog_.Get(); }

  // The text of the "no configuration" line: "NoConfig" of the VR page's catalogue, empty
  // without it.
  static VUNUnicodeString NoConfigText();

 private:
  void OnRemove(VUNCommand*, VUNNotification*, VUNCommandClientData);
  void OnAdd(VUNCommand*, VUNNotification*, VUNCommandClientData);
  void OnSelect(VUNCommand*, VUNNotification*, VUNCommandClientData);
  void OnFileChosen(VUNCommand*, VUNNotification*, VUNCommandClientData);
  void OnFileCancel(VUNCommand*, VUNNotification*, VUNCommandClientData);
  void CloseFileDialog();
  VUNRef<VUNIFmuDialogFactory> Factory() const;

  VUNDlgFrame* mainFrame_ = nullptr;
  VUNDlgSelectorList* list_ = nullptr;
  VUNDlgFrame* buttonFrame_ = nullptr;
  VUNDlgPushButton* addButton_ = nullptr;
  VUNDlgPushButton* selectButton_ = nullptr;
  VUNDlgPushButton* removeButton_ = nullptr;
  VUNDlgEditor* selectionEditor_ = nullptr;
  VUNListValVUNUnicodeString configs_;
  VUNUnicodeString selected_;
  VUNPanelRef<VUNDlgFile> fileDialog_;
};
