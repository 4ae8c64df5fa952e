// The lock widget of one setting or a group of settings: a check button that is checked
// while a setting is locked. It imposes insensitivity on the widgets associated with it
// (and their children) for as long as any of its settings is locked, whatever the frame
// asks; it never imposes on itself. Its short help is its lock text, the lock state once and
// where the value of each setting comes from, made each time it is asked for from the infos
// as they are then.
//
// Built from setting infos, it shows the infos it was given and refuses a user's click.
// Built from a repository and a setting name, it asks the repository each time, and a
// user's click locks or unlocks the setting there (refused when the repository refuses).
#pragma once

#include <string>
#include <vector>

#include "VUNDlgCheckButton.h"
#include "VUNInlineVector.h"
#include "VUNSettingInfo.h"

class VUNSettingRepository;

class VUNDlgLock : public VUNDlgCheckButton {
  VUN_DECLARE_CLASS
 public:
  VUNDlgLock(VUNDialog* parent, VUNString key, unsigned long long style, const VUNSettingInfo& info);
  VUNDlgLock(VUNDialog* parent, VUNString key, unsigned long long style, const VUNSettingInfo* infos,
             int count);
  VUNDlgLock(VUNDialog* parent, VUNString key, unsigned long long style, VUNSettingRepository* repository,
             const char* settingName);
  ~VUNDlgLock() override;

  // Keeps `widget` and its children insensitive while locked. Null and repeats are ignored.
  void AddAssociatedDialog(VUNDialog* widget);
  void RemoveAssociatedDialog(VUNDialog* widget);
  std::vector<VUNDialog*> GetAssociatedDialogs() const { return {associated_.begin(), associated_.end()}; }

  // Sets `value` to 16 while locked; otherwise leaves it (a caller passes 8). Returns S_OK.
  HRESULT GetAssociatedDialogSensitivity(int& value) const;

  // True while any setting of the lock is locked.
  bool IsLocked() const;
  // Replaces the infos of an info-built lock; reads the repository again for the other kind.
  void Refresh(const VUNSettingInfo* infos = nullptr, int count = 0);
  // Reads the infos of an info-built lock again from the store: each named setting's from the
  // repository of the settings controller that has it (VUNControllerRepositoryOf), the others
  // kept, so that the lock text tells where each value comes from now (after a user's edit, a
  // reset or a reload). Refreshes only when an info changed, or when `always`; returns whether
  // it refreshed. A lock built from a repository reads it each time anyway: false.
  bool ReadInfosAgain(bool always = false);
  // The infos shown (for a repository lock, as read now).
  std::vector<VUNSettingInfo> GetSettingInfos() const;
  // The repository of a lock built from one, else null (the infos name their settings).
  VUNSettingRepository* GetRepository() const { return repository_; }
  // Names the setting `settingName` in the lock text by the title of the widget `widgetKey`,
  // less a closing colon (looked up under the lock's parent each time, so a title loaded later
  // is seen and a widget gone is never touched), or by the text `label` where no widget's
  // title tells it apart. Without either, or with an empty title, the stored name is used.
  void SetSettingWidget(const char* settingName, const char* widgetKey);
  void SetSettingLabel(const char* settingName, const char* label);
  // The name a user sees for the setting (see above).
  std::string GetSettingLabel(const char* settingName) const;
  // "Locked" or "Unlocked", then one line per setting saying where its value comes from
  // (VUNSysSettingController::MapLevel), followed by ", locked at administration level <n>"
  // for a locked setting of a lock over several or locked at another level than its value's,
  // and preceded by "<label>: " when the lock has
  // several settings and the info names its setting.
  std::string GetLockText() const;
  // The lock text.
  VUNUnicodeString GetShortHelp() const override;

  // Toggles a repository lock if the repository agrees; see the top of the file.
  bool UserClick() override;

  void DescribeState(std::string& out) const override;

 private:
  friend class VUNDialog;
  // Drops a widget being destroyed, without telling anyone.
  void ForgetDialog(VUNDialog* widget);
  void Sync();

  // A lock covers a few settings and widgets: both lists stay in place up to four.
  VUNInlineVector<VUNSettingInfo, 4> infos_;
  VUNSettingRepository* repository_ = nullptr;
  std::string settingName_;
  VUNInlineVector<VUNDialog*, 4> associated_;
  struct SettingLabel {
    std::string name;       // stored name of the setting
    std::string widgetKey;  // the widget whose title names it, or empty
    std::string label;      // else this text
  };
  SettingLabel& LabelOf(const char* settingName);
  std::vector<SettingLabel> labels_;
};
