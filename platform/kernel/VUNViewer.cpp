/*
 * Keeps the settings and counters common to all viewers, and the list through which live viewers
 * can be walked. A constructor numbers the viewer, gives it a graphic support and an indicator of
 * its own, and enters it in the list; the destructor takes it out again. The setters store their
 * values first and then record them in the change journal under JournalName; they do not ask for a
 * redraw. DescribeState writes part of the same state into a text for prints.
 */
#include "VUNViewer.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#include "VUNChangeJournal.h"
#include "VUNDialogPrinter.h"
#include "VUNGraphicSupport.h"
#include "VUNManipulator.h"

VUN_IMPLEMENT_CLASS(VUNViewer, VUNKindImplementation, VUNDialog, "VUNNull")

namespace {
// The live viewers and the position of the walk in progress. A viewer removed before the
// walk's position moves the position back, so that no viewer is skipped.
struct ClassList {
  // In creation order, because constructors append; the pointers are not owned.
  std::vector<VUNViewer*> viewers;
  // Index of the viewer the next GetNextClassElement returns. There is one position for the whole
  // program, so starting a second walk inside a first one restarts the first.
  std::size_t next = 0;
};
ClassList& Viewers() {
  static ClassList list;
  return list;
}
// Shared by all viewers: constructors take it and count it up, and SetNextId can move it.
int nextId = 1;
}  // namespace

VUNViewer::VUNViewer() : VUNViewer(nullptr, VUNString(), 0) {}

VUNViewer::VUNViewer(VUNDialog* parent, const VUNString& key, unsigned long long style)
    : VUNDialog(parent, key, style), id_(nextId++), support_(std::make_unique<VUNGraphicSupport>(*this)) {
  ownIndicator_ = std::make_unique<VUNManipulator>(this, "Indicator", nullptr);
  // The indicator in use starts as the viewer's own; SetIndicator changes only this pointer, never
  // the owning one.
  indicator_ = ownIndicator_.get();
  Viewers().viewers.push_back(this);
}

VUNViewer::~VUNViewer() {
  ClassList& list = Viewers();
  auto it = std::find(list.viewers.begin(), list.viewers.end(), this);
  if (it == list.viewers.end()) return;
  // With viewers A, B, C and A and B already given out, `next` is 2. Removing A shifts C to index
  // 1, so `next` must become 1 or the walk would miss C. Removing a viewer at or after `next`
  // needs no correction.
  if (static_cast<std::size_t>(it - list.viewers.begin()) < list.next) --list.next;
  list.viewers.erase(it);
}

void VUNViewer::InitViewerClassList() {
  Viewers().next = 0;
}

VUNViewer* VUNViewer::GetNextClassElement() {
  ClassList& list = Viewers();
  // At the end the position stays put, so a viewer created after the null is returned by a further
  // call even without a new InitViewerClassList.
  return list.next < list.viewers.size() ? list.viewers[list.next++] : nullptr;
}

int VUNViewer::SetNextId(int id) {
  // No check is made against the numbers of live viewers. Returning the previous value lets a
  // caller put it back afterwards.
  int previous = nextId;
  nextId = id;
  return previous;
}

// "viewer 1 (3D with navigation)": the kind in words, from the class's name
// (VUNNavigation3DViewer), which a user has no use for.
std::string VUNViewer::JournalName() const {
  std::string kind = IsA();
  if (kind.rfind("VUN", 0) == 0) kind.erase(0, 3);
  // Has to come before the "Navigation" step: "Navigation3DViewer" becomes "Navigation3D" here,
  // and substr(10) then leaves "3D". The size test keeps a name that is just "Viewer" from
  // becoming empty.
  if (kind.size() > 6 && kind.compare(kind.size() - 6, 6, "Viewer") == 0) kind.resize(kind.size() - 6);
  if (kind.rfind("Navigation", 0) == 0 && kind.size() > 10)
    kind = VUNChangeJournal::Words("Viewer.WithNavigation", {kind.substr(10)});
  const std::string id = std::to_string(id_);
  return kind.empty() ? VUNChangeJournal::Words("Viewer.Name", {id})
                      : VUNChangeJournal::Words("Viewer.NameKind", {id, kind});
}

void VUNViewer::SetOcclusionCullingMode(int mode) {
  occlusionCulling_ = mode;
  VUNChangeJournal::Record([&] {
    return VUNChangeJournal::Words("Viewer.OcclusionCulling", {JournalName(), std::to_string(mode)});
  });
}

void VUNViewer::SetTransparencyMode(int mode) {
  transparency_ = mode;
  VUNChangeJournal::Record([&] {
    return VUNChangeJournal::Words("Viewer.Transparency", {JournalName(), std::to_string(mode)});
  });
}

void VUNViewer::SetAntiAliasingMode(int mode) {
  antiAliasing_ = mode;
  VUNChangeJournal::Record([&] {
    return VUNChangeJournal::Words("Viewer.AntiAliasing", {JournalName(), std::to_string(mode)});
  });
}

void VUNViewer::SetStaticQuality(float lod, int cull) {
  // Both values change together and give one journal entry, written even when they equal the old
  // ones.
  staticLOD_ = lod;
  staticCull_ = cull;
  VUNChangeJournal::Record([&] {
    return VUNChangeJournal::Words("Viewer.StaticQuality",
                                   {JournalName(), VUNChangeJournal::Number(lod), std::to_string(cull)});
  });
}

void VUNViewer::SetDynamicQuality(float lod, int cull) {
  dynamicLOD_ = lod;
  dynamicCull_ = cull;
  VUNChangeJournal::Record([&] {
    return VUNChangeJournal::Words("Viewer.DynamicQuality",
                                   {JournalName(), VUNChangeJournal::Number(lod), std::to_string(cull)});
  });
}

void VUNViewer::SetNoShowBackgroundColor(float r, float g, float b, int flag) {
  noShowBackground_ = {r, g, b};
  noShowBackgroundFlag_ = flag;
  VUNChangeJournal::Record([&] {
    return VUNChangeJournal::Words("Viewer.NoShowBackground",
                                   {JournalName(), VUNChangeJournal::Numbers(r, g, b), std::to_string(flag)});
  });
}

void VUNViewer::Draw() {
  // The base class only counts and records the request; the count appears as "draws=" in
  // DescribeState.
  ++draws_;
  VUNChangeJournal::Record([&] { return VUNChangeJournal::Words("Viewer.Redraw", {JournalName()}); });
}

void VUNViewer::DescribeState(std::string& out) const {
  out += " draws=" + std::to_string(draws_);
  if (gauge_) out += " gauge=" + std::to_string(gauge_);
  // The plane's values are printed only while it is on, although they are kept when it is off.
  if (scalePlaneOn_) {
    using P = VUNDialogPrinter;
    const ScalePlane& p = scalePlane_;
    out += " scaleplane=" + std::to_string(scalePlaneOn_) + "," + P::Number(p.scale) + "," +
           P::Number(p.size) + "," + P::Number(p.step) + "," + std::to_string(p.subdivisions) + "," +
           P::Number(p.labelSize) + "," + P::Number(p.labelOffset);
  }
  if (cullingThreads_ != 1) out += " cullingthreads=" + std::to_string(cullingThreads_);
}

// --- Gauge, scale plane, culling threads and motif ---
void VUNViewer::ActivateGauge(int on) {
  gauge_ = on;
  VUNChangeJournal::Record([&] {
    return VUNChangeJournal::Words("Viewer.Gauge", {JournalName(), std::to_string(on)});
  });
}

void VUNViewer::ActivateScalePlane(int on, float scale, float size, float step, int subdivisions,
                                   float labelSize, float labelOffset) {
  scalePlaneOn_ = on;
  // Filled by position, so the arguments must follow the order of the fields in ScalePlane. The
  // values are replaced even when `on` is 0.
  scalePlane_ = ScalePlane{scale, size, step, subdivisions, labelSize, labelOffset};
  VUNChangeJournal::Record([&] {
    return VUNChangeJournal::Words(
        "Viewer.ScalePlane",
        {JournalName(), std::to_string(on) + " " + VUNChangeJournal::Numbers(scale, size, step) + " " +
                            std::to_string(subdivisions) + " " + VUNChangeJournal::Number(labelSize) + " " +
                            VUNChangeJournal::Number(labelOffset)});
  });
}

void VUNViewer::SetCullingThreads(int threads) {
  // 0 and -3 both become 1. The journal entry below shows this stored number, not the argument.
  cullingThreads_ = threads < 1 ? 1 : threads;
  VUNChangeJournal::Record([&] {
    return VUNChangeJournal::Words("Viewer.CullingThreads", {JournalName(), std::to_string(cullingThreads_)});
  });
}

// --- Mouse, cursor, indicator and display context ---
void VUNViewer::SetCursor(int code) {
  // Setting the cursor it already has is ignored, so repeated calls with one code add a single
  // journal entry.
  if (code == cursor_) return;
  cursor_ = code;
  VUNChangeJournal::Record([&] {
    return VUNChangeJournal::Words("Viewer.Cursor", {JournalName(), std::to_string(code)});
  });
}

void VUNViewer::GetMousePosition(int* x, int* y) const {
  // Either pointer may be null when only one coordinate is wanted.
  if (x) *x = mouse_[0];
  if (y) *y = mouse_[1];
}

VUNManipulator* VUNViewer::SetIndicator(VUNManipulator* indicator, int /*mode*/) {
  // The viewer's own indicator is not destroyed when another replaces it, so handing the returned
  // pointer back later restores it. `mode` has no effect.
  VUNManipulator* previous = indicator_;
  indicator_ = indicator;
  return previous;
}
