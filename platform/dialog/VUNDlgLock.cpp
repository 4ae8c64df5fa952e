/*
 * Shows as a check button whether settings are locked, explains the lock in its help text and
 * reports associated widgets as insensitive while it holds. With a repository, the lock is read
 * from it on demand and a click changes it there. Without one, the button only shows its own
 * copies of setting infos, which Refresh and ReadInfosAgain replace. In both cases Sync brings the
 * check in line with IsLocked. Associations are known to both sides, so adding, removing and
 * destruction also tell the widget.
 */
#include "VUNDlgLock.h"

#include <algorithm>

#include "VUNDialogPrinter.h"
#include "VUNMsgCatalog.h"
#include "VUNSettingRepository.h"
#include "VUNSettingReset.h"
#include "VUNSysSettingController.h"

VUN_IMPLEMENT_CLASS(VUNDlgLock, VUNKindImplementation, VUNDlgCheckButton, "VUNNull")

VUNDlgLock::VUNDlgLock(VUNDialog* parent, VUNString key, unsigned long long style, const VUNSettingInfo& info)
    : VUNDlgCheckButton(parent, std::move(key), style) {
  infos_.push_back(info);
  Sync();
}

VUNDlgLock::VUNDlgLock(VUNDialog* parent, VUNString key, unsigned long long style,
                       const VUNSettingInfo* infos, int count)
    : VUNDlgCheckButton(parent, std::move(key), style) {
  // A null array or a count of zero leaves no infos, which IsLocked reports as unlocked.
  if (infos && count > 0) infos_.assign(infos, infos + count);
  Sync();
}

VUNDlgLock::VUNDlgLock(VUNDialog* parent, VUNString key, unsigned long long style,
                       VUNSettingRepository* repository, const char* settingName)
    : VUNDlgCheckButton(parent, std::move(key), style),
      repository_(repository),
      settingName_(settingName ? settingName : "") {
  Sync();
}

VUNDlgLock::~VUNDlgLock() {
  for (VUNDialog* widget : associated_) widget->DetachLock(this);
  associated_.clear();
}

void VUNDlgLock::AddAssociatedDialog(VUNDialog* widget) {
  // A widget already in the list is skipped, so AttachLock is called once per association.
  if (!widget || std::find(associated_.begin(), associated_.end(), widget) != associated_.end()) return;
  associated_.push_back(widget);
  widget->AttachLock(this);
}

void VUNDlgLock::RemoveAssociatedDialog(VUNDialog* widget) {
  if (associated_.erase(widget) > 0) widget->DetachLock(this);
}

// Unlike RemoveAssociatedDialog, this does not call back into the widget.
void VUNDlgLock::ForgetDialog(VUNDialog* widget) {
  associated_.erase(widget);
}

std::vector<VUNSettingInfo> VUNDlgLock::GetSettingInfos() const {
  if (!repository_) return {infos_.begin(), infos_.end()};
  VUNSettingInfo info;
  if (FAILED(repository_->GetInfo(settingName_.c_str(), info))) return {};
  info.SetName(settingName_.c_str());
  return {info};
}

// One locked info is enough to lock the whole button. A repository that fails to answer counts as
// unlocked.
bool VUNDlgLock::IsLocked() const {
  if (!repository_)
    return std::any_of(infos_.begin(), infos_.end(), [](const auto& i) { return i.IsLocked(); });
  VUNSettingInfo info;
  return SUCCEEDED(repository_->GetInfo(settingName_.c_str(), info)) && info.IsLocked();
}

HRESULT VUNDlgLock::GetAssociatedDialogSensitivity(int& value) const {
  // The value is written only when locked. A caller passing the same variable to several locks
  // thus keeps the insensitive result of an earlier one.
  if (IsLocked()) value = VUNDlgInsensitive;
  return S_OK;
}

VUNDlgLock::SettingLabel& VUNDlgLock::LabelOf(const char* settingName) {
  for (SettingLabel& known : labels_)
    if (known.name == settingName) return known;
  return labels_.emplace_back(SettingLabel{settingName, {}, {}});
}

void VUNDlgLock::SetSettingWidget(const char* settingName, const char* widgetKey) {
  if (!settingName || !widgetKey) return;
  SettingLabel& known = LabelOf(settingName);
  // A setting is labelled either by a widget or by a fixed text, so setting one clears the other.
  known.widgetKey = widgetKey;
  known.label.clear();
  NotifyObserver(VUNDialogChange::kText);
}

void VUNDlgLock::SetSettingLabel(const char* settingName, const char* label) {
  if (!settingName || !label) return;
  SettingLabel& known = LabelOf(settingName);
  known.widgetKey.clear();
  known.label = label;
  NotifyObserver(VUNDialogChange::kText);
}

// A fixed label wins, then the title of the widget found under the lock's parent. The setting's
// own name is the fallback when there is no entry, no such widget, or no usable title.
std::string VUNDlgLock::GetSettingLabel(const char* settingName) const {
  if (!settingName) return {};
  for (const SettingLabel& known : labels_) {
    if (known.name != settingName) continue;
    if (!known.label.empty()) return known.label;
    VUNDialog* parent = GetParent();
    const VUNDialog* widget = parent ? parent->FindDescendant(known.widgetKey.c_str()) : nullptr;
    if (!widget) break;
    std::string title = widget->GetDisplayedTitle().str();
    // A widget without a title of its own shows its key.
    if (title == known.widgetKey) break;
    // Without the colon and the blanks before it (a no-break space in French).
    for (bool more = true; more;) {
      // The no-break space is two bytes in UTF-8, so it needs its own test, which also keeps the
      // loop going. A title ending in no-break space and colon loses the colon on the first pass,
      // the space on the second, and the third pass stops.
      more = !title.empty() && (title.back() == ':' || title.back() == ' ');
      if (more)
        title.pop_back();
      else if ((more = title.ends_with("\xC2\xA0")))
        title.resize(title.size() - 2);
    }
    if (!title.empty()) return title;
    break;
  }
  return settingName;
}

namespace {

// A text of the lock's tooltip, from the locks' catalogue, with its English text when missing.
std::string LockMessage(const char* key, const char* english, const std::string& parameter = std::string()) {
  const VUNUnicodeString value(parameter);
  return VUNMsgCatalog::BuildMessage("VUNDlgLock", key, parameter.empty() ? nullptr : &value,
                                     parameter.empty() ? 0 : 1, english)
      .str();
}

// Where a setting's value comes from, in words.
std::string LevelText(const VUNSettingInfo& info) {
  const int level = info.GetLevel();
  if (level == VUNSettingLevelDefault) return LockMessage("Level.Default", "Default value");
  if (level == VUNSettingLevelUser) return LockMessage("Level.User", "Set by the user");
  return LockMessage("Level.Administration", "Set at administration level /p1", std::to_string(level));
}

}  // namespace

// The first line gives the overall state, then one line follows per setting. For a single locked
// setting, the lock level is added only if it differs from the level of the value: value at 1 and
// lock at 2 adds it, both at 2 does not.
std::string VUNDlgLock::GetLockText() const {
  std::string text = IsLocked() ? LockMessage("Locked", "Locked") : LockMessage("Unlocked", "Unlocked");
  const std::vector<VUNSettingInfo> infos = GetSettingInfos();
  // With several settings each line says which one it is about, and which of them are locked.
  const bool several = infos.size() > 1;
  for (const VUNSettingInfo& info : infos) {
    text += '\n';
    if (several && info.GetName()) {
      text += GetSettingLabel(info.GetName());
      text += LockMessage("Separator", ": ");
    }
    text += LevelText(info);
    // One locked setting set where it was locked needs no more than the first line says.
    if (info.IsLocked() && (several || info.GetLockLevel() != info.GetLevel()))
      text += LockMessage("LockedAt", ", locked at administration level /p1",
                          std::to_string(info.GetLockLevel()));
  }
  return text;
}

VUNUnicodeString VUNDlgLock::GetShortHelp() const {
  return GetLockText();
}

void VUNDlgLock::Sync() {
  StoreState(IsLocked() ? VUNDlgChecked : VUNDlgUnchecked);
  NotifyObserver(VUNDialogChange::kText);  // the lock text may have changed
}

void VUNDlgLock::Refresh(const VUNSettingInfo* infos, int count) {
  if (!repository_) {
    // The list is emptied before the copy, so the array passed in must not be the lock's own
    // storage; ReadInfosAgain passes a separate copy. With a repository the arguments are ignored
    // and only the state is read again.
    infos_.clear();
    if (infos && count > 0) infos_.assign(infos, infos + count);
  }
  Sync();
}

bool VUNDlgLock::ReadInfosAgain(bool always) {
  if (repository_) return false;
  std::vector<VUNSettingInfo> infos = GetSettingInfos();
  bool named = false, changed = false;
  for (VUNSettingInfo& info : infos) {
    const char* name = info.GetName();
    const char* repositoryName = name ? VUNControllerRepositoryOf(name) : nullptr;
    VUNSettingRepository* repository =
        repositoryName ? VUNSettingRepository::GetRepository(repositoryName, 0, 0) : nullptr;
    VUNSettingInfo now;
    // An info that cannot be read again keeps its old content and does not count as named.
    if (!repository || FAILED(repository->GetInfo(name, now))) continue;
    now.SetName(name);  // the giver's name, which lives as long as the lock's frame
    named = true;
    char before = 0, after = 0;
    info.GetLock(before);
    now.GetLock(after);
    // Only the lock, the two levels and the modified flag are compared; a new value with these
    // unchanged does not count as a change.
    changed = changed || before != after || info.GetLevel() != now.GetLevel() ||
              info.GetLockLevel() != now.GetLockLevel() || info.IsModified() != now.IsModified();
    info = now;
  }
  // If no info could be read, nothing is refreshed, even when always is set.
  if (!named || !(changed || always)) return false;
  Refresh(infos.data(), static_cast<int>(infos.size()));
  return true;
}

bool VUNDlgLock::UserClick() {
  // A lock built from setting infos only shows them; the repository decides for the other.
  if (!repository_ || !AcceptsUserInput()) return false;
  const bool lock = !IsChecked();
  // The repository is asked first: if it refuses, the check stays as it was. Once it accepts,
  // whoever reacts to the new state already reads the new lock.
  if (FAILED(repository_->SetLock(settingName_.c_str(), lock))) return false;
  NotifyObserver(VUNDialogChange::kText);
  SetState(lock ? VUNDlgChecked : VUNDlgUnchecked, 1);
  return true;
}

void VUNDlgLock::DescribeState(std::string& out) const {
  // Uses IsLocked rather than the check, so with a repository the description is current even
  // before the next Sync.
  out += IsLocked() ? " locked" : " unlocked";
  out += " help=";
  out += VUNDialogPrinter::Quote(GetLockText());
}
