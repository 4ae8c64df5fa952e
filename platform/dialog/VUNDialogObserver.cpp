#include "VUNDialogObserver.h"

namespace {
VUNDialogObserver* current_observer = nullptr;
}

VUNDialogObserver* VUNDialogObserver::SetCurrent(VUNDialogObserver* observer) {
  VUNDialogObserver* previous = current_observer;
  current_observer = observer;
  return previous;
}

VUNDialogObserver* VUNDialogObserver::Current() {
  return current_observer;
}
