/*
 * Stores the process-wide observer as a bare pointer, so it must outlive its time as the current
 * one.
 */
#include "VUNDialogObserver.h"

VUNDialogObserver* VUNDialogObserver::current_ = nullptr;

VUNDialogObserver* VUNDialogObserver::SetCurrent(VUNDialogObserver* observer) {
  VUNDialogObserver* previous = current_;
  current_ = observer;
  return previous;
}
