/*
 * Turns a list of editor names into tabbed pages and routes the dialog's button presses to commit,
 * rollback or reset calls on those editors. Open fills tabs_ and registers the callbacks and the
 * reload observer; once a dialog is shown, OK, Cancel and the destructor all take this down
 * through Close. The dialog_ pointer doubles as the open flag, null before Open and after Close.
 * Commits and rollbacks must run before Close, which drops the editor references. The functions
 * about a widget's settings start from the locks around it and ask the repositories for the state
 * in force.
 */
#include "VUNOptionsDialog.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "VUNDlgDialog.h"
#include "VUNDlgFrame.h"
#include "VUNDlgLock.h"
#include "VUNDlgNotify.h"
#include "VUNDlgPushButton.h"
#include "VUNEditor.h"
#include "VUNEventLoop.h"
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
  // Three things keep a name from becoming a tab: no factory, a factory that creates nothing, or
  // an object without the interface. Each gives an empty reference, which Open skips.
  auto factory = VUNRef<VUNIGenericFactory>::Adopt(VUNUserSettingsManager::FindFactory(name.c_str()));
  if (!factory) return {};
  auto created = VUNRef<VUNBaseUnknown>::Adopt(factory->Create("VUNIUserSettings"));
  // QueryInterface gives this reference its own count, so the editor lives on when `created` is
  // released at the return.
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
  // This handles a dialog that is still open. It is deleted at once, because the callbacks and the
  // reload observer point at an object that is going away.
  if (dialog_) {
    RollbackAll();
    Close(Closing::kCancel, false);
  }
  // This handles a dialog left from an earlier OK or Cancel. closed_ is not cleared when the event
  // loop destroys that dialog, so only the life token tells whether the pointer may still be
  // deleted; without the test it could be deleted twice.
  if (closed_ && !closedLife_.expired()) delete closed_;
}

VUNUnicodeString VUNOptionsDialog::EditorTitle(VUNIUserSettings* settings, const VUNUnicodeString& fallback) {
  if (!settings) return fallback;
  VUNRef<VUNBaseUnknown> object;
  if (FAILED(settings->QueryInterface(IID_VUNBaseUnknown, object.out())) || !object) return fallback;
  // The C++ type, not the record: an editor's record may name a base other than VUNEditor.
  auto* editor = dynamic_cast<VUNEditor*>(object.get());
  // The cast gives null for a component that offers the settings interface without deriving from
  // VUNEditor; its tab then carries the fallback.
  return editor ? editor->GetEditorTitle() : fallback;
}

int VUNOptionsDialog::Open() {
  // IsOpen tells the two zero results apart: it is true after this return and false when no editor
  // was found.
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
    // The source title needs a second lookup only in another language. The language is a setting
    // of the whole catalogue class, so it is switched for this one call and put back before any
    // widget of the page is built; otherwise the page would come up in the source language.
    if (VUNMsgCatalog::GetLanguage() == VUNMsgCatalog::kSourceLanguage) {
      tab.sourceTitle = tab.title;
    } else {
      const std::string previous = VUNMsgCatalog::SetLanguage(VUNMsgCatalog::kSourceLanguage);
      tab.sourceTitle = EditorTitle(settings.get(), name);
      VUNMsgCatalog::SetLanguage(previous);
    }
    tab.frame = new VUNDlgFrame(dialog_, "TabPage", 0);
    tab.frame->SetTitle(tab.title);
    // Every tab frame gets the same grid cell, so the pages lie on top of each other and
    // SetCurrentTab decides which one is seen.
    tab.frame->SetGridConstraints(0, 0, 1, 1, 30);
    // The page has to be built before the refresh, which loads values into its widgets.
    settings->CreateEditorFrame(tab.frame);
    settings->RefreshEditorFrame(nullptr);
    // The move comes last because it empties `settings`, which the calls above still use.
    tab.settings = std::move(settings);
    tabs_.push_back(std::move(tab));
  }
  // No callback or observer is registered yet, so the dialog is deleted directly instead of
  // through Close, and lastClosing_ stays kNone.
  if (tabs_.empty()) {  // nothing to show
    delete dialog_;
    dialog_ = nullptr;
    return 0;
  }
  reset_ = new VUNDlgPushButton(dialog_, "Reset", 0);
  reset_->SetTitle(VUNMsgCatalog::BuildMessage("VUNOptionsDialog", "Reset.Title", nullptr, 0, "Reset"));
  reset_->SetGridConstraints(1, 0, 1, 1, 94);

  // Each registration from here on has its counterpart in Close; a new one needs a removal there
  // too. Closing the window shares OnCancel, so it rolls back like the button.
  AddAnalyseNotificationCB(dialog_, VUNDlgDialog::GetDiaOKNotification(),
                           static_cast<VUNCommandMethod>(&VUNOptionsDialog::OnOK), nullptr);
  AddAnalyseNotificationCB(dialog_, VUNDlgDialog::GetDiaCANCELNotification(),
                           static_cast<VUNCommandMethod>(&VUNOptionsDialog::OnCancel), nullptr);
  AddAnalyseNotificationCB(dialog_, VUNDlgDialog::GetWindCloseNotification(),
                           static_cast<VUNCommandMethod>(&VUNOptionsDialog::OnCancel), nullptr);
  AddAnalyseNotificationCB(reset_, VUNDlgPushButton::GetPushBActivateNotification(),
                           static_cast<VUNCommandMethod>(&VUNOptionsDialog::OnReset), nullptr);

  // One page is chosen before the dialog becomes visible, so the stacked frames never show
  // together.
  SetCurrentTab(0);
  dialog_->SetVisibility(VUNDlgShown);
  // The observer holds a plain pointer to this object. It is added after the tabs are complete,
  // and Close must remove it with the same function and context.
  VUNEventLoop::AddReloadObserver(&VUNOptionsDialog::OnSettingsReloaded, this);
  return GetTabCount();
}

namespace {
// The resolver and its context are shared by all options dialogs of the process. A null resolver
// makes ResolveOutsideChanges show a message instead of asking.
VUNOptionsDialog::ConflictResolver conflictResolver = nullptr;
void* conflictResolverContext = nullptr;

// The arguments fill /p1, /p2 and so on in the order given, so a changed argument order must be
// matched in the fallback and in the catalogues.
VUNUnicodeString Message(const char* key, const char* fallback,
                         const std::vector<VUNUnicodeString>& args = {}) {
  return VUNMsgCatalog::BuildMessage("VUNOptionsDialog", key, args.empty() ? nullptr : args.data(),
                                     static_cast<int>(args.size()), fallback);
}
}  // namespace

VUNOptionsDialog::ConflictResolver VUNOptionsDialog::SetConflictResolver(ConflictResolver resolver,
                                                                         void* context,
                                                                         void** previousContext) {
  // The old context is handed out before it is overwritten. A caller that installs a resolver for
  // a while needs both the returned function and this context to restore the former state.
  if (previousContext) *previousContext = conflictResolverContext;
  const ConflictResolver previous = conflictResolver;
  conflictResolver = resolver;
  conflictResolverContext = context;
  return previous;
}

std::string VUNOptionsDialog::ConflictText(const std::vector<VUNSettingConflict>& conflicts) {
  // With the fallback text, repository "Repo", setting "Width", own value 2 and stored value 3
  // give the line "Repo Width: yours 2, saved meanwhile 3". An empty list gives an empty text.
  std::string text;
  for (const VUNSettingConflict& c : conflicts)
    text += Message("Conflict.Line", "/p1 /p2: yours /p3, saved meanwhile /p4",
                    {VUNUnicodeString(c.repository), VUNUnicodeString(c.name), VUNUnicodeString(c.mine),
                     VUNUnicodeString(c.theirs)})
                .str() +
            "\n";
  return text;
}

void VUNOptionsDialog::OnSettingsReloaded(const std::vector<VUNSettingReload>&, void* context) {
  auto* self = static_cast<VUNOptionsDialog*>(context);
  if (!self->dialog_) return;
  // The tabs show what is stored: a value the user did not change is the new one, a lock the
  // administrator added greys its widgets.
  for (Tab& tab : self->tabs_) tab.settings->RefreshEditorFrame(VUNReloadEditorFrameArgument());
}

void VUNOptionsDialog::ResolveOutsideChanges() {
  VUNSettingStore& store = VUNSettingStore::Current();
  const std::vector<VUNSettingConflict> conflicts = store.Conflicts();
  if (!conflicts.empty()) {
    // Without a resolver this starting value stands, since the message box only informs and its
    // result is not used.
    ConflictChoice choice = ConflictChoice::kMine;
    if (conflictResolver) {
      choice = conflictResolver(conflicts, conflictResolverContext);
    } else {
      VUNDlgNotify box(dialog_, "SettingConflicts");
      box.DisplayBlocked(VUNUnicodeString(ConflictText(conflicts) +
                                          Message("Conflict.KeptMine", "Your values are kept.").str()),
                         Message("Conflict.Title", "Settings saved meanwhile"));
    }
    // One choice applies to the whole list. The loop runs over a local copy, so settling a
    // conflict in the store cannot disturb it.
    for (const VUNSettingConflict& c : conflicts) {
      VUNSettingRepository* repository = store.Get(c.repository, false);
      if (!repository) continue;
      if (choice == ConflictChoice::kTheirs)
        repository->KeepTheirs(c.name.c_str());
      else
        repository->KeepMine(c.name.c_str());
    }
  }
  // Refusals leave nothing to choose: they are listed with their reasons, and OnOK then goes on to
  // the commits.
  const std::vector<VUNSettingRefusal> refusals = store.TakeRefusals();
  if (refusals.empty()) return;
  std::string text;
  for (const VUNSettingRefusal& r : refusals)
    text += Message("Refused.Line", "/p1 /p2: your value /p3 is not saved: /p4",
                    {VUNUnicodeString(r.repository), VUNUnicodeString(r.name), VUNUnicodeString(r.mine),
                     VUNUnicodeString(r.reason)})
                .str() +
            "\n";
  VUNDlgNotify box(dialog_, "SettingsRefused");
  box.DisplayBlocked(VUNUnicodeString(text), Message("Refused.Title", "Changes refused"));
}

VUNDlgFrame* VUNOptionsDialog::GetTabFrame(int index) const {
  // The range test lets callers pass on the -1 of FindTab or of GetCurrentTab on a closed dialog
  // without a check of their own.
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
  // Shown titles are tried on all tabs before any English one. If tab 0 has the English title
  // "View" and tab 2 shows "View", the result is 2, the tab the user sees under that name.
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
  // What other programs saved until now is taken in, and decided where it meets the user's.
  VUNEventLoop::ApplyOutsideSettingChanges();
  // This precedes the transaction so that the tabs commit values whose conflicts are already
  // decided.
  ResolveOutsideChanges();
  {
    // Each tab saves its repositories: the files of one OK change together.
    VUNSettingTransaction transaction(VUNSettingStore::Current());
    for (Tab& tab : tabs_) tab.settings->CommitEditorValues(nullptr);
    std::string error;
    if (!transaction.Commit(error))
      VUNSettingStore::Current().Report("the options could not be saved: " + error);
  }
  // The block above has ended the transaction before the editors are released here. kOK records
  // how the dialog was closed, not whether the commit succeeded.
  Close(Closing::kOK, true);
}

void VUNOptionsDialog::OnCancel(VUNCommand*, VUNNotification*, VUNCommandClientData) {
  RollbackAll();
  Close(Closing::kCancel, true);
}

void VUNOptionsDialog::OnReset(VUNCommand*, VUNNotification*, VUNCommandClientData) {
  if (current_ < 0 || current_ >= GetTabCount()) return;
  VUNIUserSettings* settings = tabs_[current_].settings.get();
  // The editor resets its whole page, whereas ResetToDefault works on the settings of one widget.
  // The refresh after it is what brings the new values into the widgets.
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
      // Several locks around a widget may name the same setting. Two locks that both give "Repo"
      // and "Width" add one entry, and the order of first appearance is kept.
      for (const Setting& t : settings) known = known || (t.repository == s.repository && t.name == s.name);
      if (!known) settings.push_back(std::move(s));
    }
  };
  // A lock is a widget itself and answers only for its own settings. It returns even with an empty
  // list, so the search never climbs to its parents.
  if (const auto* lock = dynamic_cast<const VUNDlgLock*>(widget)) {
    // A lock without widgets of its own (the line type table's) stands for a whole table,
    // which a page does not reload: it is no setting's widget.
    if (!lock->GetAssociatedDialogs().empty()) add(lock);
    return settings;
  }
  // The climb stops at the first level that yields a setting. For a field without locks in a frame
  // whose lock names A, the result is A, and locks further out are not added. A level whose locks
  // name nothing is passed over.
  for (const VUNDialog* w = widget; w && settings.empty(); w = w->GetParent())
    for (const VUNDlgLock* lock : w->GetAssociatedLocks()) add(lock);
  return settings;
}

namespace {
// Locks are found as widgets of the tree, children before their parent, so each lock is visited at
// its own place and not once for every widget it is associated with. The widget must not be null;
// RefreshLocks tests the frame first.
int RefreshLocksUnder(VUNDialog* widget) {
  int changed = 0;
  for (VUNDialog* child : widget->GetChildren()) changed += RefreshLocksUnder(child);
  if (auto* lock = dynamic_cast<VUNDlgLock*>(widget); lock && lock->ReadInfosAgain()) ++changed;
  return changed;
}
}  // namespace

int VUNOptionsDialog::RefreshLocks() {
  int changed = 0;
  for (Tab& tab : tabs_)
    if (tab.frame) changed += RefreshLocksUnder(tab.frame);
  return changed;
}

std::vector<VUNOptionsDialog::Setting> VUNOptionsDialog::ChangedSettingsOf(const VUNDialog* widget) {
  std::vector<Setting> settings = SettingsOf(widget);
  // The repository is asked again because the infos held by a lock may be older than the last
  // input. A setting whose repository or info cannot be had is dropped, as nothing shows that it
  // changed.
  std::erase_if(settings, [](const Setting& s) {
    VUNSettingRepository* repository = VUNSettingRepository::GetRepository(s.repository.c_str(), 0, 0);
    VUNSettingInfo info;
    return !repository || FAILED(repository->GetInfo(s.name.c_str(), info)) || !info.IsModified();
  });
  return settings;
}

HRESULT VUNOptionsDialog::ResetToDefault(const VUNDialog* widget, std::string* refused) {
  // The widget must belong to the current tab: its settings are found from the widget alone, but
  // only the current tab's page is reloaded at the end.
  if (current_ < 0 || current_ >= GetTabCount()) return E_FAIL;
  const std::vector<Setting> settings = SettingsOf(widget);
  if (settings.empty()) return E_INVALIDARG;
  // Every setting is checked before any is reset: one repository after the other would
  // leave the first reset when a lock of the second refuses.
  for (const Setting& s : settings) {
    VUNSettingRepository* repository = VUNSettingRepository::GetRepository(s.repository.c_str(), 0, 0);
    VUNSettingInfo info;
    // Only a setting known to be locked stops the reset here. One whose info cannot be read goes
    // on to the reset call, whose result decides.
    if (repository && SUCCEEDED(repository->GetInfo(s.name.c_str(), info)) && info.IsLocked()) {
      if (refused) *refused = s.name;
      return E_ACCESSDENIED;
    }
  }
  // The reset call takes one repository with a list of names, so the settings are grouped first.
  // A/x, B/y and A/z become one call for A with x and z, then one for B with y.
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
    // A failure does not stop the remaining repositories; the last failing code is returned. The
    // page reloads in either case, so it shows what was reset.
    if (FAILED(hr)) result = hr;
  }
  tabs_[current_].settings->RefreshEditorFrame(VUNReloadEditorFrameArgument());
  return result;
}

// This needs tabs_ still filled. After Close it would loop over nothing and leave uncommitted
// values behind, so callers run it first.
void VUNOptionsDialog::RollbackAll() {
  for (Tab& tab : tabs_) tab.settings->RollbackEditorValues(nullptr);
}

void VUNOptionsDialog::Close(Closing how, bool delayed) {
  // This makes a second call harmless: the first one has cleared dialog_, and lastClosing_ keeps
  // its value.
  if (!dialog_) return;
  lastClosing_ = how;
  VUNEventLoop::RemoveReloadObserver(&VUNOptionsDialog::OnSettingsReloaded, this);
  tabs_.clear();  // releases the editors; their pages go with the dialog
  // The callbacks are removed while the dialog and its button still exist and the members still
  // point at them.
  RemoveAnalyseNotificationCB(dialog_, VUNDlgDialog::GetDiaOKNotification());
  RemoveAnalyseNotificationCB(dialog_, VUNDlgDialog::GetDiaCANCELNotification());
  RemoveAnalyseNotificationCB(dialog_, VUNDlgDialog::GetWindCloseNotification());
  RemoveAnalyseNotificationCB(reset_, VUNDlgPushButton::GetPushBActivateNotification());
  // The members are cleared before the dialog is destroyed, so IsOpen and the accessors already
  // report a closed dialog, and Open may build a new one while the old waits.
  VUNDlgDialog* dialog = dialog_;
  dialog_ = nullptr;
  reset_ = nullptr;
  current_ = -1;
  if (!delayed) {
    delete dialog;
    return;
  }
  // Destruction waits for the event loop, so the dialog is hidden now to vanish at the press.
  dialog->SetVisibility(VUNDlgHidden);
  dialog->RequestDelayedDestruction();
  // Only one waiting dialog is remembered. If the dialog was opened and closed again before the
  // event loop ran, the earlier one is deleted here, before its pointer is overwritten.
  if (closed_ && !closedLife_.expired()) delete closed_;
  closed_ = dialog;
  closedLife_ = dialog->LifeToken();
}
