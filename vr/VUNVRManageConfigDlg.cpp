/*
 * Lets the user edit a working copy of the VR configuration list and choose one entry of it. Build
 * creates the widgets and copies the kernel's list and active configuration into configs_ and
 * selected_; the buttons then change these members, and Refresh redraws the list and the selection
 * box from them. Adding takes two steps: Add shows a file dialog and returns, and OnFileChosen
 * appends the path once that dialog is confirmed. Build has to run before the dialog is shown,
 * since the constructor creates no widget.
 */
#include "VUNVRManageConfigDlg.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "VUNApplicationFrame.h"
#include "VUNComponentModel.h"
#include "VUNDlgEditor.h"
#include "VUNDlgFile.h"
#include "VUNDlgFrame.h"
#include "VUNDlgPushButton.h"
#include "VUNDlgSelectorList.h"
#include "VUNMsgCatalog.h"
#include "VUNRecord.h"
#include "VUNVRKernelSettings.h"

VUN_IMPLEMENT_CLASS(VUNVRManageConfigDlg, VUNKindImplementation, VUNDlgDialog, "VUNNull")

namespace {
constexpr const char* kCatalogue = "VUNVRManageConfigDlg";
// The folder of a recorded session's input files: a replayed session finds them under its own.
constexpr std::string_view kInputData = "InputData";

VUNUnicodeString Message(const char* key, const char* fallback) {
  return VUNMsgCatalog::BuildMessage(kCatalogue, key, nullptr, 0, fallback);
}
}  // namespace

VUNVRManageConfigDlg::VUNVRManageConfigDlg(VUNDialog* parent)
    : VUNDlgDialog(parent, "VUNVRManageConfigDlg", 0x2000001) {}

VUNVRManageConfigDlg::~VUNVRManageConfigDlg() = default;

// Level 0 names this class's own catalogue; a higher level is handed to the base class one lower,
// so level 2 here is level 1 there.
const char* VUNVRManageConfigDlg::GetResourceFilename(int level) const {
  if (level > 0) return VUNDlgDialog::GetResourceFilename(level - 1);
  return kCatalogue;
}

VUNUnicodeString VUNVRManageConfigDlg::NoConfigText() {
  return VUNMsgCatalog::BuildMessage("VUNVRSettingsDialog", "NoConfig", nullptr, 0, "");
}

// A second call returns at once because mainFrame_ is already set, so neither the widgets nor the
// callbacks are doubled, and edits made since the first call are not overwritten.
void VUNVRManageConfigDlg::Build() {
  if (mainFrame_) return;
  SetTitle(Message("VUNVRManageConfigDlg.Title", "VR Configurations"));
  // The list grows with the window.
  SetGridColumnResizable(0, 1);
  mainFrame_ = new VUNDlgFrame(this, "Frame001", 1);
  mainFrame_->SetGridConstraints(0, 0, 1, 1, 30);
  mainFrame_->SetGridColumnResizable(0, 1);
  mainFrame_->SetGridColumnResizable(1, 1);

  selectionEditor_ = new VUNDlgEditor(mainFrame_, "SelectedConfigEdt", VUNDlgEdtReadOnly);
  selectionEditor_->SetGridConstraints(0, 0, 1, 1, 30);
  list_ = new VUNDlgSelectorList(mainFrame_, "SelectorList", 0x40000);
  list_->SetVisibleTextWidth(30);
  list_->SetGridConstraints(1, 0, 1, 1, 30);
  buttonFrame_ = new VUNDlgFrame(mainFrame_, "Frame013", 0x80001);
  buttonFrame_->SetGridConstraints(1, 1, 1, 1, 30);
  addButton_ = new VUNDlgPushButton(buttonFrame_, "AddBtn", 0);
  addButton_->SetGridConstraints(0, 0, 1, 1, 30);
  removeButton_ = new VUNDlgPushButton(buttonFrame_, "RemoveBtn", 0);
  removeButton_->SetGridConstraints(1, 0, 1, 1, 30);
  selectButton_ = new VUNDlgPushButton(buttonFrame_, "SelectBtn", 0);
  selectButton_->SetGridConstraints(2, 0, 1, 1, 30);

  VUNNotification* push = VUNDlgPushButton::GetPushBActivateNotification();
  VUNConnect<VUNVRManageConfigDlg>(this, removeButton_, push, &VUNVRManageConfigDlg::OnRemove);
  VUNConnect<VUNVRManageConfigDlg>(this, selectButton_, push, &VUNVRManageConfigDlg::OnSelect);
  VUNConnect<VUNVRManageConfigDlg>(this, addButton_, push, &VUNVRManageConfigDlg::OnAdd);
  // Activating a line of the list does the same as the select button, through the same callback.
  VUNConnect<VUNVRManageConfigDlg>(this, list_, VUNDlgSelectorList::GetListActivateNotification(),
                                   &VUNVRManageConfigDlg::OnSelect);

  // Comes last: Refresh needs the list widget as well as both members, and does nothing while
  // list_ is null.
  VUNGetVRConfigs(configs_);
  VUNGetActiveVRConfig(selected_);
  Refresh();
}

void VUNVRManageConfigDlg::Refresh() {
  if (!list_) return;
  const VUNUnicodeString none = NoConfigText();
  list_->ClearLine();
  // Must be the first line added, so that the configurations, numbered from 1 in configs_, land on
  // the line of the same number. Select and Remove rely on this match.
  list_->SetLine(none, -1, 64);
  for (const VUNUnicodeString& config : configs_) list_->SetLine(config, -1, 64);
  if (selected_.IsNull()) {
    list_->SetSelect(0, 1);
    if (selectionEditor_) selectionEditor_->SetText(none);
    return;
  }
  // By position, not by text: a path may read like the "no configuration" line. A selection
  // missing from the list selects no line.
  const int position = configs_.Locate(selected_);
  list_->SetSelect(position > 0 ? position : -1, 1);
  if (selectionEditor_) selectionEditor_->SetText(selected_);
}

// With no line or several lines selected nothing changes. A line beyond the list leaves selected_
// as it was, and the refresh then puts the highlight back on it.
void VUNVRManageConfigDlg::Select() {
  if (!list_ || list_->GetSelectCount() != 1) return;
  const int line = list_->GetSelect();
  if (line == 0)
    selected_ = VUNUnicodeString();
  else if (line >= 1 && line <= configs_.Size())
    selected_ = configs_[line];
  Refresh();
}

void VUNVRManageConfigDlg::Remove() {
  if (!list_) return;
  // The buffer is sized by the selection count; with nothing selected it is empty and every
  // configuration is kept.
  std::vector<int> lines(static_cast<std::size_t>(list_->GetSelectCount()));
  list_->GetSelect(lines.data(), static_cast<int>(lines.size()));
  VUNListValVUNUnicodeString kept;
  for (int position = 1; position <= configs_.Size(); ++position) {
    const bool removed = std::find(lines.begin(), lines.end(), position) != lines.end();
    if (!removed) {
      kept.Append(configs_[position]);
    } else if (configs_[position] == selected_) {
      // The selection must not name a configuration that has left the list, so it falls back to
      // none.
      selected_ = VUNUnicodeString();
    }
  }
  configs_ = kept;
  Refresh();
}

// Asks the application frame for the factory when there is one, and creates a factory by class
// name only without a frame. The result may be null, which the caller has to test.
VUNRef<VUNIFmuDialogFactory> VUNVRManageConfigDlg::Factory() const {
  VUNRef<VUNIFmuDialogFactory> factory;
  if (VUNApplicationFrame* frame = VUNApplicationFrame::GetFrame())
    frame->QueryInterface(IID_VUNIFmuDialogFactory, factory.out());
  else
    VUNCreateClassInstance("VUNFmuFactory", nullptr, 0, IID_VUNIFmuDialogFactory, factory.out());
  return factory;
}

// Returns as soon as the file dialog is shown; the list changes only in OnFileChosen. An earlier
// dialog is closed first, since fileDialog_ can follow just one.
void VUNVRManageConfigDlg::Add() {
  CloseFileDialog();
  const VUNRef<VUNIFmuDialogFactory> factory = Factory();
  if (!factory) return;
  VUNDlgFile* dialog = nullptr;
  // A failure code and a null dialog are both tested, as the lines below use the pointer directly.
  if (FAILED(factory->CreateFileDialog(this, Message("FileDialog.Title", "Select VR Configuration"), 0x200,
                                       &dialog)) ||
      !dialog)
    return;
  const VUNUnicodeString description = Message("FileDialog.Filter", "VR Configuration");
  const VUNUnicodeString pattern = "*.xml";
  dialog->SetFilterStrings(&description, &pattern, 1);
  VUNConnect<VUNVRManageConfigDlg>(this, dialog, VUNDlgDialog::GetDiaOKNotification(),
                                   &VUNVRManageConfigDlg::OnFileChosen);
  VUNConnect<VUNVRManageConfigDlg>(this, dialog, VUNDlgDialog::GetDiaCANCELNotification(),
                                   &VUNVRManageConfigDlg::OnFileCancel);
  // Set before the dialog becomes visible, because OnFileChosen and CloseFileDialog find the
  // dialog through this reference.
  fileDialog_.Reset(dialog);
  dialog->SetVisibility(VUNDlgShown);
}

// Adds the chosen path to the list but does not select it; the active choice changes only through
// Select or Remove.
void VUNVRManageConfigDlg::OnFileChosen(VUNCommand*, VUNNotification*, VUNCommandClientData) {
  VUNDlgFile* dialog = fileDialog_.Get();
  if (!dialog) return;
  VUNUnicodeString chosen;
  dialog->GetSelection(chosen);
  std::string path = chosen.str();
  const VUNRecord* record = VUNRecord::GetMain();
  if (record->IsCapture() || record->IsReplay()) {
    // A recorded session keeps its input files under "InputData": the path is kept relative
    // to that folder, so that a replay elsewhere finds them.
    std::printf("VUNVRManageConfigDlg >> ODT\n");
    // The first occurrence counts if the folder name appears more than once in the path.
    const std::size_t found = path.find(kInputData);
    std::printf("VUNVRManageConfigDlg >> index %i\n",
                found == std::string::npos ? -1 : static_cast<int>(found));
    if (found != std::string::npos) {
      // The extra 1 skips the separator after the folder name. In "/a/InputData/vr/x.xml" the name
      // is found at 3 and has 9 characters, so start is 13 and "vr/x.xml" remains. A path that
      // ends at the folder name becomes empty.
      const std::size_t start = found + kInputData.size() + 1;
      path = start < path.size() ? path.substr(start) : std::string();
    }
    std::printf("VUNVRManageConfigDlg >> selection %s\n", path.c_str());
    std::fflush(stdout);
  }
  const VUNUnicodeString config(path);
  // An empty path and one already in the list are dropped without a message; the dialog closes all
  // the same.
  if (!config.IsNull() && !configs_.Locate(config)) configs_.Append(config);
  CloseFileDialog();
  Refresh();
}

void VUNVRManageConfigDlg::OnFileCancel(VUNCommand*, VUNNotification*, VUNCommandClientData) {
  CloseFileDialog();
}

// Used by the file dialog's own OK and Cancel callbacks, so the dialog may still be on the call
// stack: it is hidden now and its destruction only requested for later. The reference is cleared
// first and the callbacks removed, so the old dialog cannot report to this one while it waits.
void VUNVRManageConfigDlg::CloseFileDialog() {
  VUNDlgFile* dialog = fileDialog_.Get();
  fileDialog_.Reset();
  if (!dialog) return;
  RemoveAnalyseNotificationCB(dialog, VUNDlgDialog::GetDiaOKNotification());
  RemoveAnalyseNotificationCB(dialog, VUNDlgDialog::GetDiaCANCELNotification());
  dialog->SetVisibility(VUNDlgHidden);
  dialog->RequestDelayedDestruction();
}

void VUNVRManageConfigDlg::OnRemove(VUNCommand*, VUNNotification*, VUNCommandClientData) {
  Remove();
}
void VUNVRManageConfigDlg::OnAdd(VUNCommand*, VUNNotification*, VUNCommandClientData) {
  Add();
}
void VUNVRManageConfigDlg::OnSelect(VUNCommand*, VUNNotification*, VUNCommandClientData) {
  Select();
}
