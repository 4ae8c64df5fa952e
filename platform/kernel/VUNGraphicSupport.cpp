/*
 * Stores a viewer's drawing settings and passes each call to the change journal, even when the
 * value is unchanged.
 */
#include "VUNGraphicSupport.h"

#include <string>

#include "VUNChangeJournal.h"
#include "VUNViewer.h"

void VUNGraphicSupport::SetNbJitteringSamples(int samples) {
  jitteringSamples_ = samples;
  VUNChangeJournal::Record([&] {
    return VUNChangeJournal::Words("Viewer.JitteringSamples",
                                   {viewer_.JournalName(), std::to_string(samples)});
  });
}

void VUNGraphicSupport::SetLightViewerMode(int mode) {
  lightViewer_ = mode;
  // The member is set first, so GetLightViewerMode already returns the new mode during recording.
  VUNChangeJournal::Record([&] {
    return VUNChangeJournal::Words("Viewer.LightViewer", {viewer_.JournalName(), std::to_string(mode)});
  });
}
