/*
 * Counts the compass resets on the agent and journals each one under its viewer's name, if any.
 */
#include "VUNGliderAgent.h"

#include "VUNChangeJournal.h"
#include "VUNViewer.h"

void VUNGliderAgent::ResetCompass(VUNGliderAgent* agent) {
  if (!agent) return;
  ++agent->resets_;
  VUNChangeJournal::Record([agent] {
    return (agent->viewer_ ? agent->viewer_->JournalName() + ": " : std::string()) + "compass reset";
  });
}
