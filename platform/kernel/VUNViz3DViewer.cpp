/*
 * Stores the scale display flag exactly as given and journals every call, even one that sets the
 * value it already had.
 */
#include "VUNViz3DViewer.h"

#include <string>

#include "VUNChangeJournal.h"

VUN_IMPLEMENT_CLASS(VUNViz3DViewer, VUNKindImplementation, VUNVizViewer, "VUNNull")

VUNViz3DViewer::VUNViz3DViewer(VUNViewer* owner) : VUNVizViewer(owner) {}
VUNViz3DViewer::~VUNViz3DViewer() = default;

void VUNViz3DViewer::SetCurrentScaleDisplay(int on) {
  scaleDisplay_ = on;
  VUNChangeJournal::Record([&] {
    return VUNChangeJournal::Words("Viewer.CurrentScale", {JournalName(), std::to_string(on)});
  });
}
