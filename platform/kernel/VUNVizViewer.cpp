/*
 * Ties a drawing viewer to its owning viewer, which supplies the journal name and display context.
 * The dynamic quality values live in file-level variables rather than in a viewer, so setting them
 * affects what every viewer reads.
 */
#include "VUNVizViewer.h"

#include "VUNChangeJournal.h"
#include "VUNViewer.h"

VUN_IMPLEMENT_CLASS(VUNVizViewer, VUNKindImplementation, VUNBaseUnknown, "VUNNull")

namespace {
float sessionDynamicLOD = 0;
int sessionDynamicCull = 0;
}  // namespace

VUNVizViewer::VUNVizViewer(VUNViewer* owner) : owner_(owner) {}
VUNVizViewer::~VUNVizViewer() = default;

void VUNVizViewer::SetSessionDynamicQuality(float lod, int cull) {
  sessionDynamicLOD = lod;
  sessionDynamicCull = cull;
  VUNChangeJournal::Record([&] {
    return VUNChangeJournal::Words("Viz.SessionDynamicQuality",
                                   {VUNChangeJournal::Number(lod), std::to_string(cull)});
  });
}

float VUNVizViewer::GetSessionDynamicLOD() {
  return sessionDynamicLOD;
}
int VUNVizViewer::GetSessionDynamicCull() {
  return sessionDynamicCull;
}

std::string VUNVizViewer::JournalName() const {
  return owner_ ? owner_->JournalName() : std::string(IsA());
}

// Asks the owner on each call and keeps no copy, so the owner must still be alive here.
VUNVizDisplayContext* VUNVizViewer::GetDisplayContext() const {
  return owner_ ? owner_->GetDisplayContext() : nullptr;
}
