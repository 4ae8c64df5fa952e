/*
 * Adds to the common viewer a 3D viewpoint, two ground directions, a no-show space flag and a
 * hide/show interface. Both setters store their values and then record them in the change journal
 * under the viewer's journal name.
 */
#include "VUN3DViewer.h"

#include <string>

#include "VUN3DViewpoint.h"
#include "VUNChangeJournal.h"
#include "VUNDictionary.h"

VUN_IMPLEMENT_CLASS(VUN3DViewer, VUNKindImplementation, VUNViewer, "VUNNull")

namespace {
std::string Direction(const VUNMathDirection& d) {
  std::string text = "(";
  text += VUNChangeJournal::Numbers(d.x, d.y, d.z);
  text += ")";
  return text;
}
}  // namespace

VUN3DViewer::VUN3DViewer()
    : viewpoint_(std::make_unique<VUN3DViewpoint>(*this)),
      hideShow_(this, this, VUNDictionary::FindInterface(IID_VUNIHideShow)) {}

VUN3DViewer::~VUN3DViewer() = default;

void VUN3DViewer::SetGround(const VUNMathDirection& first, const VUNMathDirection& second) {
  groundFirst_ = first;
  groundSecond_ = second;
  VUNChangeJournal::Record([&] {
    return VUNChangeJournal::Words("Viewer.Ground", {JournalName(), Direction(first), Direction(second)});
  });
}

void VUN3DViewer::SetNoShowSpace(int on) {
  noShowSpace_ = on;
  VUNChangeJournal::Record([&] {
    return VUNChangeJournal::Words("Viewer.NoShowSpace", {JournalName(), std::to_string(on)});
  });
}

// Answers the hide/show interface with a member, so that pointer is valid only while the viewer
// exists; other identifiers go to the base class.
VUNBaseUnknown* VUN3DViewer::QueryOwnInterface(const IID& iid) {
  if (iid == IID_VUNIHideShow) return &hideShow_;
  return VUNViewer::QueryOwnInterface(iid);
}
