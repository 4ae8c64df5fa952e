#include "VUN3DViewpoint.h"

#include <string>

#include "VUN3DViewer.h"
#include "VUNChangeJournal.h"

void VUN3DViewpoint::SetGravity(int gravity) {
  gravity_ = gravity;
  VUNChangeJournal::Record([&] { return viewer_.JournalName() + ": gravity " + std::to_string(gravity); });
}
