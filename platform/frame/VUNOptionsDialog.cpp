#include "VUNOptionsDialog.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "VUNDlgDialog.h"
#include "VUNDlgFrame.h"
#include "VUNDlgLock.h"
#include "VUNDlgPushButton.h"
#include "VUNEditor.h"
#include "VUNIGenericFactory.h"
#include "VUNMsgCatalog.h"
#include "VUNSettingRepository.h"
#include "VUNSettingReset.h"
#include "VUNSettingTransaction.h"
#include "VUNUserSettingsManager.h"

VUN_IMPLEMENT_CLASS(VUNOptionsDialog, VUNKindImplementation, VUNCommand, "VUNNull")

namespace {
// The host's tabs. The other options pages join this table as their editors are written.
// One row per tab, in the order of the tabs.
// clang-format off
const char* const kEditorNames[] = {
    "VUNPerfoToolsEditor",
    "VUNVisualizationToolsEditor",
    "VUNNavigationToolsEditor",
    "VUNLinetypeToolsEditor",
    "VUNThicknessToolsEditor",
    "VUNVRSettings",
    "VUNVrmlSettings",
};
// clang-format on

// The editor presented as `name`'s user-settings interface, or null.
VUNRef<VUNIUserSettings> CreateEditor(const std::string& name) {
  auto factory = VUNRef<VUNIGenericFactory>::Adopt(VUNUserSettingsManager::FindFactory(name.c_str()));
  if (!factory) return {};
  auto created = VUNRef<VUNBaseUnknown>::Adopt(factory->Create("VUNIUserSettings"));
  VUNRef<VUNIUserSettings> settings;
  if (!created || FAILED(created->QueryInterface(IID_VUNIUserSettings, settings.out()))) return {};
  return settings;
}
}  // namespace

const std::vector<std::string>& VUNOptionsDialog::EditorNames() {
  static const std::vector<std::string> names(std::begin(kEditorNames), std::end(kEditorNames));
  return names;
}

VUNOptionsDialog::VUNOptionsDialog(std::vector<std::string> editorNames)
    : VUNCommand("VUNOptionsDialog"), editorNames_(std::move(editorNames)) {}

VUNOptionsDialog::~VUNOptionsDialog() {
  if (dialog_) {
    RollbackAll();
    Close(Closing::kCancel, false);
  }
  if (closed_ && !closedLife_.expired()) delete closed_;
}

VUNUnicodeString VUNOptionsDialog::EditorTitle(VUNIUserSettings* settings, const VUNUnicodeString& fallback) {
  if (!settings) return fallback;
  VUNRef<VUNBaseUnknown> object;
  if (FAILED(settings->QueryInterface(IID_VUNBaseUnknown, object.out())) || !object) return fallback;
  // The C++ type, not the record: an editor's record may name a base other than VUNEditor.
  auto* editor = dynamic_cast<VUNEditor*>(object.get());
  return editor ? editor->GetEditorTitle() : fallback;
}

int VUNOptionsDialog::Open() {
  if (dialog_) return 0;
  dialog_ = new VUNDlgDialog(nullptr, "OptionsDialog", 0);
  // The host's own texts: its catalogue, with English fallbacks.
  dialog_->SetTitle(
      VUNMsgCatalog::BuildMessage("VUNOptionsDialog", "OptionsDialog.Title", nullptr, 0, "Options"));
  lastClosing_ = Closing::kNone;
  for (const std::string& name : editorNames_) {
    VUNRef<VUNIUserSettings> settings = CreateEditor(name);
    if (!settings) continue;
    Tab tab;
    tab.editorName = name;
    tab.title = EditorTitle(settings.get(), name);
    if (VUNMsgCatalog::GetLanguage() == VUNMsgCatalog::kSourceLanguage) {
      tab.sourceTitle = tab.title;
    } else {
      const std::string previous = VUNMsgCatalog::SetLanguage(VUNMsgCatalog::kSourceLanguage);
      tab.sourceTitle = EditorTitle(settings.get(), name);
      VUNMsgCatalog::SetLanguage(previous);
    }
    tab.frame = new VUNDlgFrame(dialog_, "TabPage", 0);
    tab.frame->SetTitle(tab.title);
    tab.frame->SetGridConstraints(0, 0, 1, 1, 30);
    settings->CreateEditorFrame(tab.frame);
    settings->RefreshEditorFrame(nullptr);
    tab.settings = std::move(settings);
    tabs_.push_back(std::move(tab));
  }
  if (tabs_.empty()) {  // nothing to show
    delete dialog_;
    dialog_ = nullptr;
    return 0;
  }
  reset_ = new VUNDlgPushButton(dialog_, "Reset", 0);
  reset_->SetTitle(VUNMsgCatalog::BuildMessage("VUNOptionsDialog", "Reset.Title", nullptr, 0, "Reset"));
  reset_->SetGridConstraints(1, 0, 1, 1, 94);

  AddAnalyseNotificationCB(dialog_, VUNDlgDialog::GetDiaOKNotification(),
                           static_cast<VUNCommandMethod>(&VUNOptionsDialog::OnOK), nullptr);
  AddAnalyseNotificationCB(dialog_, VUNDlgDialog::GetDiaCANCELNotification(),
                           static_cast<VUNCommandMethod>(&VUNOptionsDialog::OnCancel), nullptr);
  AddAnalyseNotificationCB(dialog_, VUNDlgDialog::GetWindCloseNotification(),
                           static_cast<VUNCommandMethod>(&VUNOptionsDialog::OnCancel), nullptr);
  AddAnalyseNotificationCB(reset_, VUNDlgPushButton::GetPushBActivateNotification(),
                           static_cast<VUNCommandMethod>(&VUNOptionsDialog::OnReset), nullptr);

  SetCurrentTab(0);
  dialog_->SetVisibility(VUNDlgShown);
  return GetTabCount();
}

VUNDlgFrame* VUNOptionsDialog::GetTabFrame(int index) const {
  return index >= 0 && index < GetTabCount() ? tabs_[index].frame : nullptr;
}

VUNUnicodeString VUNOptionsDialog::GetTabTitle(int index) const {
  return index >= 0 && index < GetTabCount() ? tabs_[index].title : VUNUnicodeString();
}

VUNUnicodeString VUNOptionsDialog::GetTabSourceTitle(int index) const {
  return index >= 0 && index < GetTabCount() ? tabs_[index].sourceTitle : VUNUnicodeString();
}

std::string VUNOptionsDialog::GetTabEditorName(int index) const {
  return index >= 0 && index < GetTabCount() ? tabs_[index].editorName : std::string();
}

int VUNOptionsDialog::FindTab(const VUNUnicodeString& title) const {
  for (int i = 0; i < GetTabCount(); ++i)
    if (tabs_[i].title == title) return i;
  for (int i = 0; i < GetTabCount(); ++i)
    if (tabs_[i].sourceTitle == title) return i;
  return -1;
}

void VUNOptionsDialog::SetCurrentTab(int index) {
  if (index < 0 || index >= GetTabCount()) return;
  current_ = index;
  for (int i = 0; i < GetTabCount(); ++i)
    tabs_[i].frame->SetVisibility(i == index ? VUNDlgShown : VUNDlgHidden);
}

void VUNOptionsDialog::OnOK(VUNCommand*, VUNNotification*, VUNCommandClientData) {
  {
    // Each tab saves its repositories: the files of one OK change together.
    VUNSettingTransaction transaction(VUNSettingStore::Current());
    for (Tab& tab : tabs_) tab.settings->CommitEditorValues(nullptr);
    std::string error;
    if (!transaction.Commit(error))
      VUNSettingStore::Current().Report("the options could not be saved: " + error);
  }
  Close(Closing::kOK, true);
}

void VUNOptionsDialog::OnCancel(VUNCommand*, VUNNotification*, VUNCommandClientData) {
  RollbackAll();
  Close(Closing::kCancel, true);
}

void VUNOptionsDialog::OnReset(VUNCommand*, VUNNotification*, VUNCommandClientData) {
  if (current_ < 0 || current_ >= GetTabCount()) return;
  VUNIUserSettings* settings = tabs_[current_].settings.get();
  settings->ResetEditorToAdminValues();
  settings->RefreshEditorFrame(nullptr);
}

std::vector<VUNOptionsDialog::Setting> VUNOptionsDialog::SettingsOf(const VUNDialog* widget) {
  std::vector<Setting> settings;
  auto add = [&](const VUNDlgLock* lock) {
    for (const VUNSettingInfo& info : lock->GetSettingInfos()) {
      if (!info.GetName()) continue;
      // A lock built from infos belongs to a settings controller, which names the repository.
      const char* repository = lock->GetRepository() ? lock->GetRepository()->GetName()
                                                     : VUNControllerRepositoryOf(info.GetName());
      if (!repository) continue;
      Setting s{repository, info.GetName()};
      bool known = false;
      for (const Setting& t : settings) known = known || (t.repository == s.repository && t.name == s.name);
      if (!known) settings.push_back(std::move(s));
    }
  };
  if (const auto* lock = dynamic_cast<const VUNDlgLock*>(widget)) {
    // A lock without widgets of its own (the line type table's) stands for a whole table,
    // which a page does not reload: it is no setting's widget.
    if (!lock->GetAssociatedDialogs().empty()) add(lock);
    return settings;
  }
  for (const VUNDialog* w = widget; w && settings.empty(); w = w->GetParent())
    for (const VUNDlgLock* lock : w->GetAssociatedLocks()) add(lock);
  return settings;
}

HRESULT VUNOptionsDialog::ResetToDefault(const VUNDialog* widget, std::string* refused) {
  if (current_ < 0 || current_ >= GetTabCount()) return E_FAIL;
  const std::vector<Setting> settings = SettingsOf(widget);
  if (settings.empty()) return E_INVALIDARG;
  // Every setting is checked before any is reset: one repository after the other would
  // leave the first reset when a lock of the second refuses.
  for (const Setting& s : settings) {
    VUNSettingRepository* repository = VUNSettingRepository::GetRepository(s.repository.c_str(), 0, 0);
    VUNSettingInfo info;
    if (repository && SUCCEEDED(repository->GetInfo(s.name.c_str(), info)) && info.IsLocked()) {
      if (refused) *refused = s.name;
      return E_ACCESSDENIED;
    }
  }
  std::vector<std::string> repositories;
  for (const Setting& s : settings)
    if (std::find(repositories.begin(), repositories.end(), s.repository) == repositories.end())
      repositories.push_back(s.repository);
  HRESULT result = S_OK;
  for (const std::string& repository : repositories) {
    std::vector<std::string> names;
    for (const Setting& s : settings)
      if (s.repository == repository) names.push_back(s.name);
    const HRESULT hr = VUNResetSettingsToAdminValues(repository.c_str(), names, refused);
    if (FAILED(hr)) result = hr;
  }
  tabs_[current_].settings->RefreshEditorFrame(VUNReloadEditorFrameArgument());
  return result;
}

void VUNOptionsDialog::RollbackAll() {
  for (Tab& tab : tabs_) tab.settings->RollbackEditorValues(nullptr);
}

void VUNOptionsDialog::Close(Closing how, bool delayed) {
  if (!dialog_) return;
  lastClosing_ = how;
  tabs_.clear();  // releases the editors; their pages go with the dialog
  RemoveAnalyseNotificationCB(dialog_, VUNDlgDialog::GetDiaOKNotification());
  RemoveAnalyseNotificationCB(dialog_, VUNDlgDialog::GetDiaCANCELNotification());
  RemoveAnalyseNotificationCB(dialog_, VUNDlgDialog::GetWindCloseNotification());
  RemoveAnalyseNotificationCB(reset_, VUNDlgPushButton::GetPushBActivateNotification());
  VUNDlgDialog* dialog = dialog_;
  dialog_ = nullptr;
  reset_ = nullptr;
  current_ = -1;
  if (!delayed) {
    delete dialog;
    return;
  }
  dialog->SetVisibility(VUNDlgHidden);
  dialog->RequestDelayedDestruction();
  if (closed_ && !closedLife_.expired()) delete closed_;
  closed_ = dialog;
  closedLife_ = dialog->LifeToken();
}
