/*
 * Brings settings saved by other programs into the running session. A socket notifier on the
 * store's watch descriptor and a retry timer both lead to Apply, which reloads and then flushes
 * the windows, unless the user is typing. For its lifetime the object also installs a reload gate
 * and a conflict resolver in the toolkit, and puts the previous ones back at the end.
 */
#include "VUNQtSettingsWatch.h"

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <string>
#include <utility>
#include <vector>

#include "VUNEventLoop.h"
#include "VUNMsgCatalog.h"
#include "VUNSettingRepository.h"
#include "VUNSettingStore.h"

namespace {
QString Text(const char* key, const char* fallback) {
  return QString::fromStdString(
      VUNMsgCatalog::BuildMessage("VUNOptionsDialog", key, nullptr, 0, fallback).str());
}

// A question over the active window: keep this session's values or take the saved ones.
VUNOptionsDialog::ConflictChoice AskConflicts(const std::vector<VUNSettingConflict>& conflicts, void*) {
  QMessageBox box(QMessageBox::Question, Text("Conflict.Title", "Settings saved meanwhile"),
                  Text("Conflict.Question",
                       "Another program saved these settings while you changed them. Keep your values?"),
                  QMessageBox::NoButton, QApplication::activeWindow());
  box.setObjectName("SettingConflicts");
  box.setInformativeText(QString::fromStdString(VUNOptionsDialog::ConflictText(conflicts)).trimmed());
  QPushButton* mine = box.addButton(Text("Conflict.KeepMine", "Keep mine"), QMessageBox::AcceptRole);
  box.addButton(Text("Conflict.TakeTheirs", "Take the saved ones"), QMessageBox::RejectRole);
  box.setDefaultButton(mine);
  box.exec();
  // If the box ends without a clicked button, the user's own values are kept.
  return box.clickedButton() == mine || !box.clickedButton() ? VUNOptionsDialog::ConflictChoice::kMine
                                                             : VUNOptionsDialog::ConflictChoice::kTheirs;
}
}  // namespace

VUNQtSettingsWatch::VUNQtSettingsWatch(std::function<void()> flush) : flush_(std::move(flush)) {
  previousResolver_ = VUNOptionsDialog::SetConflictResolver(&AskConflicts, nullptr, &previousContext_);
  previousGate_ = VUNEventLoop::SetReloadGate([] { return !UserIsTyping(); });
  VUNSettingStore* store = VUNSettingStore::CurrentIfSet();
  // Without a store that follows outside changes there is no notifier or timer, but the gate and
  // resolver set above still apply.
  if (!store || !store->Following()) return;
  if (store->WatchDescriptor() >= 0) {
    notifier_ = std::make_unique<QSocketNotifier>(store->WatchDescriptor(), QSocketNotifier::Read);
    connect(notifier_.get(), &QSocketNotifier::activated, this, [this] { Apply(); });
  }
  // No event tells when a writer releases its lock (nor, without a watch, that a file changed).
  connect(&retry_, &QTimer::timeout, this, [this] {
    // The store is looked up at each tick, as the current one may have changed or gone since
    // construction.
    VUNSettingStore* current = VUNSettingStore::CurrentIfSet();
    if (current && (deferred_ || current->WaitsForWriter() || current->WatchDescriptor() < 0)) Apply();
  });
  // With a descriptor the timer only retries what was held up, five times a second; without one it
  // is the sole way to notice changes and runs once a second.
  retry_.start(store->WatchDescriptor() >= 0 ? 200 : 1000);
}

VUNQtSettingsWatch::~VUNQtSettingsWatch() {
  VUNEventLoop::SetReloadGate(previousGate_);
  void* context = nullptr;
  // Setting null returns the resolver in place and its context, which tells whether this watch's
  // own is still installed.
  const VUNOptionsDialog::ConflictResolver current =
      VUNOptionsDialog::SetConflictResolver(nullptr, nullptr, &context);
  if (current == &AskConflicts)
    VUNOptionsDialog::SetConflictResolver(previousResolver_, previousContext_);
  else
    VUNOptionsDialog::SetConflictResolver(current, context);  // another's: left alone
}

bool VUNQtSettingsWatch::UserIsTyping() {
  // Qt sets the modified flag when the user edits and clears it on setText, so a field that merely
  // has the focus does not hold up a reload.
  const auto* edit = qobject_cast<const QLineEdit*>(QApplication::focusWidget());
  // The search field shows no setting: a reload leaves it alone.
  return edit && edit->isModified() && !edit->isReadOnly() && edit->objectName() != "OptionsSearch";
}

void VUNQtSettingsWatch::Apply() {
  // Waiting, the watch stays unread: its notifier is off meanwhile, the timer tries again.
  deferred_ = UserIsTyping();
  // An unread descriptor stays readable and would fire the notifier again and again while waiting.
  if (notifier_) notifier_->setEnabled(!deferred_);
  if (deferred_) return;
  // Nothing is flushed when the reload changed no setting.
  if (!VUNEventLoop::ApplyOutsideSettingChanges().empty() && flush_) flush_();
}
