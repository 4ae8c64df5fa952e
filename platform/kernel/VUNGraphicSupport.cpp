/*
 * Keeps each setting as given, then records it in the change journal under the viewer's name, so
 * the viewer must outlive the support.
 */
#include "VUNGraphicSupport.h"

#include <string>

#include "VUNChangeJournal.h"
#include "VUNViewer.h"

void VUNGraphicSupport::SetNbJitteringSamples(int samples) {
  jitteringSamples_ = samples;
  VUNChangeJournal::Record(
      [&] { return viewer_.JournalName() + ": jittering samples " + std::to_string(samples); });
}

void VUNGraphicSupport::SetLightViewerMode(int mode) {
  lightViewer_ = mode;
  VUNChangeJournal::Record([&] { return viewer_.JournalName() + ": light viewer " + std::to_string(mode); });
}
