// While a window is up, what other programs save in the settings folders comes in: the
// current store's watch descriptor wakes the Qt event loop (a QSocketNotifier), a reload
// waiting for a writer is tried again on a short timer, and after a reload the presentation
// flushes so that the windows show the new values and locks (not while the user is typing
// into a text field, which would lose what he typed). At OK, settings both this
// session and another program changed are decided in a question box naming them.
#pragma once

#include <QObject>
#include <QSocketNotifier>
#include <QTimer>
#include <functional>
#include <memory>

#include "VUNOptionsDialog.h"

class VUNQtSettingsWatch : public QObject {
 public:
  explicit VUNQtSettingsWatch(std::function<void()> flush);
  ~VUNQtSettingsWatch() override;

 private:
  void Apply();
  // The user is typing into a text field: a reload would replace what he has not entered yet,
  // so it waits until he enters it or leaves the field.
  static bool UserIsTyping();

  std::function<void()> flush_;
  std::unique_ptr<QSocketNotifier> notifier_;
  QTimer retry_;
  bool deferred_ = false;  // a reload waits for the user to finish typing
  // The conflict resolver replaced while this watch lives.
  VUNOptionsDialog::ConflictResolver previousResolver_ = nullptr;
  bool (*previousGate_)() = nullptr;
  void* previousContext_ = nullptr;
};
