/*
 * Counts compass resets and passes each one to the change journal.
 */
#include "VUNGliderAgent.h"

#include "VUNChangeJournal.h"
#include "VUNViewer.h"

void VUNGliderAgent::ResetCompass(VUNGliderAgent* agent) {
  if (!agent) return;
  ++agent->resets_;
  VUNChangeJournal::Record([agent] {
    // A null viewer_ has no name to give, so that record carries none.
    return agent->viewer_ ? VUNChangeJournal::Words("Viewer.CompassReset", {agent->viewer_->JournalName()})
                          : VUNChangeJournal::Words("Glider.CompassReset");
  });
}
