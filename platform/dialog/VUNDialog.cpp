#include "VUNDialog.h"

#include <algorithm>
#include <string_view>

#include "VUNDialogPrinter.h"
#include "VUNDlgLock.h"
#include "VUNMsgCatalog.h"

VUN_IMPLEMENT_CLASS(VUNDialog, VUNKindImplementation, VUNCommand, "VUNNull")

VUNDialog::VUNDialog(VUNDialog* parent, VUNString key, unsigned long long style)
    : VUNCommand(std::move(key)), parent_(parent), style_(style) {
  // The father chain follows the widget tree, so a notification that finds no callback on this
  // widget climbs to the parent dialog.
  SetFather(parent);
  if (parent_) parent_->children_.push_back(this);
  if (VUNDialogObserver* observer = VUNDialogObserver::Current()) observer->OnCreated(*this);
}

VUNDialog::~VUNDialog() {
  if (VUNDialogObserver* observer = VUNDialogObserver::Current()) observer->OnDestroyed(*this);
  // Children go first, newest first; each one leaves children_ itself.
  while (!children_.empty()) delete children_.back();
  for (VUNDlgLock* lock : locks_) lock->ForgetDialog(this);
  locks_.clear();
  if (!parent_) return;
  // The parent deletes its children from the last one, so this is usually at the end.
  Children& siblings = parent_->children_;
  if (!siblings.empty() && siblings.back() == this)
    siblings.pop_back();
  else
    siblings.erase(this);
}

void VUNDialog::SetGridConstraints(int row, int column, int columnSpan, int rowSpan, int justification) {
  grid_ = VUNGridConstraints{row, column, columnSpan, rowSpan, justification};
  placed_ = true;
  NotifyObserver(VUNDialogChange::kGrid);
}

void VUNDialog::SetSensitivity(int sensitivity) {
  if (sensitivity != VUNDlgSensitive && sensitivity != VUNDlgInsensitive) return;
  sensitivity_ = sensitivity;
  NotifyObserver(VUNDialogChange::kSensitivity);
}

int VUNDialog::GetEffectiveSensitivity() const {
  for (const VUNDialog* node = this; node; node = node->parent_) {
    if (node->sensitivity_ == VUNDlgInsensitive) return VUNDlgInsensitive;
    // A lock does not count against itself: one associated with itself or with an ancestor would
    // otherwise turn insensitive on locking and refuse user input.
    for (const VUNDlgLock* lock : node->locks_)
      if (lock != this && lock->IsLocked()) return VUNDlgInsensitive;
  }
  return VUNDlgSensitive;
}

void VUNDialog::SetVisibility(int visibility) {
  if (visibility != VUNDlgShown && visibility != VUNDlgHidden) return;
  visibility_ = visibility;
  NotifyObserver(VUNDialogChange::kVisibility);
  OnVisibilityChanged();
}

bool VUNDialog::IsEffectivelyVisible() const {
  for (const VUNDialog* node = this; node; node = node->parent_)
    if (node->visibility_ != VUNDlgShown) return false;
  return true;
}

void VUNDialog::SetTitle(VUNUnicodeString title) {
  title_ = std::move(title);
  NotifyObserver(VUNDialogChange::kText);
}

void VUNDialog::SetShortHelp(VUNUnicodeString help) {
  shortHelp_ = std::move(help);
  NotifyObserver(VUNDialogChange::kText);
}

void VUNDialog::SetLongHelp(VUNUnicodeString help) {
  longHelp_ = std::move(help);
  NotifyObserver(VUNDialogChange::kText);
}

void VUNDialog::SetIconName(VUNUnicodeString icon) {
  iconName_ = std::move(icon);
  NotifyObserver(VUNDialogChange::kText);
}

const char* VUNDialog::GetResourceFilename(int) const {
  return nullptr;
}

// Tries both keys in one catalogue before going to a deeper level or a higher ancestor, so a plain
// key near the widget beats a qualified one further up. The keys stay this widget's own while the
// owner climbs.
bool VUNDialog::LookupResourceText(const char* suffix, VUNUnicodeString& text) const {
  const std::string key = GetKey().str() + "." + (suffix ? suffix : "");
  // A key qualified by the parent's key comes first, so that two instances of one frame
  // class can tell their widgets apart ("PerfoAccuracy.AccuracyFrame.Title").
  const std::string qualified = parent_ ? parent_->GetKey().str() + "." + key : std::string();
  // Plain containers (the inner frame of an options box) name a catalogue of their own, so
  // the search goes on up the tree: the setting frame's catalogue is found above them.
  constexpr int kMaxLevels = 32;
  for (const VUNDialog* owner = this; owner; owner = owner->parent_) {
    for (int level = 0; level < kMaxLevels; ++level) {
      const char* name = owner->GetResourceFilename(level);
      // Null ends this owner's levels and the search moves to its parent; the level limit only
      // bounds an override that does not answer null.
      if (!name) break;
      VUNMsgCatalog catalogue;
      if (!catalogue.LoadMsgCatalog(name)) continue;
      if (!qualified.empty() && catalogue.FindMsg(qualified.c_str(), text)) return true;
      if (catalogue.FindMsg(key.c_str(), text)) return true;
    }
  }
  return false;
}

VUNUnicodeString VUNDialog::GetDisplayedTitle() const {
  if (!title_.IsNull()) return title_;
  VUNUnicodeString text;
  if (LookupResourceText("Title", text)) return text;
  return GetKey();
}

VUNUnicodeString VUNDialog::GetDisplayedShortHelp() const {
  VUNUnicodeString text = GetShortHelp();
  // Starts from the virtual getter, so a help composed by a derived class comes before the
  // catalogue's; reading shortHelp_ directly would miss it.
  if (text.IsNull()) LookupResourceText("ShortHelp", text);
  return text;
}

VUNUnicodeString VUNDialog::GetDisplayedLongHelp() const {
  if (!longHelp_.IsNull()) return longHelp_;
  VUNUnicodeString text;
  LookupResourceText("LongHelp", text);
  return text;
}

VUNDialog* VUNDialog::FindChild(const VUNString& key) const {
  for (VUNDialog* child : children_)
    if (child->GetKey() == key) return child;
  return nullptr;
}

VUNDialog* VUNDialog::FindDescendant(const VUNString& key) const {
  for (VUNDialog* child : children_) {
    if (child->GetKey() == key) return child;
    // Searched before the next sibling, so a match deep under an earlier child wins over a later
    // direct child.
    if (VUNDialog* found = child->FindDescendant(key)) return found;
  }
  return nullptr;
}

// Takes one key off the front per turn: "A/B" gives step "A" and rest "B", then step "B" and an
// empty rest that ends the loop. Empty steps are skipped, so "/A//B/" finds the same widget, and
// an empty path or "/" returns this widget itself.
VUNDialog* VUNDialog::FindPath(const char* path) const {
  if (!path) return nullptr;
  const VUNDialog* node = this;
  std::string_view rest(path);
  while (!rest.empty()) {
    const std::size_t slash = rest.find('/');
    const std::string_view step = rest.substr(0, slash);
    rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
    if (step.empty()) continue;
    node = node->FindChild(VUNString(step));
    if (!node) return nullptr;
  }
  return const_cast<VUNDialog*>(node);
}

void VUNDialog::DescribeState(std::string&) const {}

void VUNDialog::AttachLock(VUNDlgLock* lock) {
  // A lock is listed once however often it is attached, and the observer hears only of real
  // changes.
  if (std::find(locks_.begin(), locks_.end(), lock) != locks_.end()) return;
  locks_.push_back(lock);
  NotifyObserver(VUNDialogChange::kSensitivity);
}

void VUNDialog::DetachLock(VUNDlgLock* lock) {
  if (locks_.erase(lock) > 0) NotifyObserver(VUNDialogChange::kSensitivity);
}

VUNInputResult VUNDialog::PlayInput(std::string_view text, const VUNDialog* scope) {
  if (!scope)
    for (scope = this; scope->GetParent(); scope = scope->GetParent()) {
    }
  InputAction play;
  if (VUNInputResult read = ReadInput(text, scope, play); !read) return read;
  if (VUNInputResult access = CheckInputAccess(text); !access) return access;
  return play();
}

VUNInputResult VUNDialog::ReadInput(std::string_view, const VUNDialog*, InputAction&) {
  return VUNInputResult::Refused(VUNMsgCatalog::Text("VUNDialogInput", "Refused.NoInput"));
}

VUNInputResult VUNDialog::CheckInputAccess(std::string_view) const {
  if (!IsEffectivelySensitive())
    return VUNInputResult::Refused(VUNMsgCatalog::Text("VUNDialogInput", "Refused.Insensitive"));
  if (!IsEffectivelyVisible())
    return VUNInputResult::Refused(VUNMsgCatalog::Text("VUNDialogInput", "Refused.Hidden"));
  return VUNInputResult::Played();
}
