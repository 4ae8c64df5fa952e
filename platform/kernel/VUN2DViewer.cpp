/*
 * Keeps the representations a 2D viewer shows, converts between its pixels and model units, and
 * turns simulated mouse input into picks. Text input enters at ReadInput, which checks it and
 * prepares an action that scrolls the point into view and calls a UserMouse method. These methods
 * move the mouse first, then Raise notifications to the indicator and, except for a move, to
 * manipulators with a primitive under the mouse. Conversions, pick tolerance and drawing scale
 * share GetModelPerPixel, which works from reframe_ and the widget's size. Viewer and
 * representation point at each other without ownership, so both sides must be unlinked.
 */
#include "VUN2DViewer.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "VUN2DCustomRep.h"
#include "VUN2DGeometricTextGP.h"
#include "VUN2DLineGP.h"
#include "VUN2DMarkerGP.h"
#include "VUN2DRectangleGP.h"
#include "VUN2DRep.h"
#include "VUNChangeJournal.h"
#include "VUNDialogPrinter.h"
#include "VUNDynamicGP.h"
#include "VUNInputText.h"
#include "VUNManipulator.h"
#include "VUNMsgCatalog.h"
#include "VUNViewport.h"

VUN_IMPLEMENT_CLASS(VUN2DViewer, VUNKindImplementation, VUNViewer, "VUNNull")

namespace {
constexpr std::size_t kFewReps = 8;
}  // namespace

VUN2DViewer::VUN2DViewer() = default;

VUN2DViewer::VUN2DViewer(VUNDialog* parent, const VUNString& key, unsigned long long style, int width,
                         int height, int last)
    : VUNViewer(parent, key, style), width_(width), height_(height), last_(last) {}

// Representations may outlive the viewer, so each one shown is told to drop its pointer to it.
// Both lists need this, as they hold unrelated types.
VUN2DViewer::~VUN2DViewer() {
  for (VUN2DCustomRep* rep : reps_) rep->DetachViewer(this);
  for (VUN2DRep* rep : otherReps_) rep->DetachViewer(this);
}

void VUN2DViewer::SetBackgroundColor(float r, float g, float b, int flag) {
  background_ = {r, g, b};
  backgroundFlag_ = flag;
  VUNChangeJournal::Record([&] {
    return VUNChangeJournal::Words("Viewer.Background",
                                   {JournalName(), VUNChangeJournal::Numbers(r, g, b), std::to_string(flag)});
  });
}

void VUN2DViewer::SetGraduatedBackground(int on) {
  graduated_ = on;
  VUNChangeJournal::Record([&] {
    return VUNChangeJournal::Words("Viewer.GraduatedBackground", {JournalName(), std::to_string(on)});
  });
}

void VUN2DViewer::AddRep(VUN2DCustomRep* rep) {
  if (!rep || std::find(reps_.begin(), reps_.end(), rep) != reps_.end()) return;
  // A viewer shows a handful of representations: room for them at the first.
  if (reps_.empty()) reps_.reserve(kFewReps);
  reps_.push_back(rep);
  rep->AttachViewer(this);
}

void VUN2DViewer::AddRepFurtive(VUN2DCustomRep* rep) {
  // Repeats AddRep's test because AddRep does not report whether it added anything. Without it, a
  // representation already shown as an ordinary one would become furtive, or a furtive one would
  // be listed twice.
  if (!rep || std::find(reps_.begin(), reps_.end(), rep) != reps_.end()) return;
  AddRep(rep);
  furtive_.push_back(rep);
}

bool VUN2DViewer::IsFurtive(const VUN2DCustomRep* rep) const {
  return std::find(furtive_.begin(), furtive_.end(), rep) != furtive_.end();
}

// Unlike RemoveRep, does not call DetachViewer: the representation is already going away, and only
// the viewer's own lists need cleaning.
void VUN2DViewer::ForgetRep(VUN2DCustomRep* rep) {
  std::erase(reps_, rep);
  furtive_.erase(rep);
}

void VUN2DViewer::ReframeOn(float xmin, float xmax, float ymin, float ymax) {
  // The order is xmin, xmax, ymin, ymax, so indices 0 and 1 are the horizontal range and 2 and 3
  // the vertical one. The scale, the conversions and ScrollTo rely on it.
  reframe_ = {xmin, xmax, ymin, ymax};
  VUNChangeJournal::Record([&] {
    return VUNChangeJournal::Words(
        "Viewer.Reframe",
        {JournalName(), VUNChangeJournal::Numbers(xmin, xmax, ymin) + " " + VUNChangeJournal::Number(ymax)});
  });
}

void VUN2DViewer::DescribeState(std::string& out) const {
  using P = VUNDialogPrinter;
  out += " size=" + std::to_string(width_) + "x" + std::to_string(height_);
  out += " background=" + P::Number(background_[0]) + "," + P::Number(background_[1]) + "," +
         P::Number(background_[2]);
  out += " graduated=" + std::to_string(graduated_);
  out += " reframe=" + P::Number(reframe_[0]) + ".." + P::Number(reframe_[1]) + "," + P::Number(reframe_[2]) +
         ".." + P::Number(reframe_[3]);
  VUNViewer::DescribeState(out);
  // Counts only the custom representations, furtive ones included; the others follow in square
  // brackets and are not part of the number.
  out += " reps=" + std::to_string(reps_.size());
  for (const VUN2DCustomRep* rep : reps_) out += (IsFurtive(rep) ? " furtive " : " ") + rep->Describe();
  for (const VUN2DRep* rep : otherReps_) out += " [" + rep->Describe() + "]";
}

// --- Viewpoint, other representations, drawing and the mouse ---
namespace {
// Millimetres of the screen per pixel, at 96 pixels per inch.
constexpr float kMMPerPixel = 25.4f / 96.0f;
// How near the mouse a line or a marker is picked, in pixels.
constexpr float kPickPixels = 3;

// Distance from (px, py) to the segment a-b. The projection t is clamped to the segment's ends:
// for (0,0)-(10,0) and the point (13,4), t is 1.3, becomes 1, and the distance is 5. A segment of
// zero length takes t = 0, which avoids a division by zero and measures to its single point.
float SegmentDistance(float px, float py, float ax, float ay, float bx, float by) {
  const float dx = bx - ax, dy = by - ay;
  const float length2 = dx * dx + dy * dy;
  float t = length2 > 0 ? ((px - ax) * dx + (py - ay) * dy) / length2 : 0;
  t = std::clamp(t, 0.0f, 1.0f);
  return std::hypot(px - (ax + t * dx), py - (ay + t * dy));
}

// Whether `gp` lies under the model point `p`, within `tolerance` model units for lines
// and markers. Primitives of other kinds are not picked.
bool Hit(const VUNGraphicPrimitive* gp, const VUNMathPoint2Df& p, float tolerance) {
  if (const auto* rect = dynamic_cast<const VUN2DRectangleGP*>(gp)) return rect->Contains(p);
  if (const auto* line = dynamic_cast<const VUN2DLineGP*>(gp)) {
    const std::vector<float>& v = line->GetPoints();
    // A line of one point has no segment for the loop below to test, so it is picked like a
    // marker.
    if (v.size() == 2) return std::hypot(p.x - v[0], p.y - v[1]) <= tolerance;
    for (std::size_t i = 0; i + 3 < v.size(); i += 2)
      if (SegmentDistance(p.x, p.y, v[i], v[i + 1], v[i + 2], v[i + 3]) <= tolerance) return true;
    return false;
  }
  if (const auto* marker = dynamic_cast<const VUN2DMarkerGP*>(gp)) {
    const std::vector<float>& v = marker->GetPoints();
    for (std::size_t i = 0; i + 1 < v.size(); i += 2)
      if (std::hypot(p.x - v[i], p.y - v[i + 1]) <= tolerance) return true;
    return false;
  }
  if (const auto* text = dynamic_cast<const VUN2DGeometricTextGP*>(gp)) {
    // The text's box: its width from the position, half its height on each side of the base line.
    VUNMathPoint2Df at;
    float width = 0, height = 0;
    text->Get(&at, &width, &height);
    // The tolerance is not applied here. A text 40 wide and 10 high at (100,50) is hit for x from
    // 100 to 140 and y from 45 to 55.
    return p.x >= at.x && p.x <= at.x + width && std::abs(p.y - at.y) <= height / 2;
  }
  return false;
}
}  // namespace

void VUN2DViewer::AddRep(VUN2DRep* rep) {
  if (!rep || std::find(otherReps_.begin(), otherReps_.end(), rep) != otherReps_.end()) return;
  otherReps_.push_back(rep);
  rep->AttachViewer(this);
}

void VUN2DViewer::RemoveRep(VUN2DCustomRep* rep) {
  // Detaches only what was really in the list, so a representation this viewer does not show is
  // left untouched.
  if (!rep || std::erase(reps_, rep) == 0) return;
  furtive_.erase(rep);
  rep->DetachViewer(this);
}

void VUN2DViewer::RemoveRep(VUN2DRep* rep) {
  if (rep && std::erase(otherReps_, rep) > 0) rep->DetachViewer(this);
}

void VUN2DViewer::ForgetRep(VUN2DRep* rep) {
  std::erase(otherReps_, rep);
}

float VUN2DViewer::GetModelPerPixel() const {
  const float w = reframe_[1] - reframe_[0];
  const float h = reframe_[3] - reframe_[2];
  // Falls back to 1 before a reframe or without a size, which also keeps GetPixelCoordinates from
  // dividing by zero.
  if (width_ <= 0 || height_ <= 0 || (w <= 0 && h <= 0)) return 1;
  // The larger ratio makes the whole area fit on both axes. An area of 100 x 100 in a viewer of
  // 200 x 100 pixels gives max(0.5, 1) = 1, so the view spans 200 units across with the area in
  // the middle.
  return std::max(w / static_cast<float>(width_), h / static_cast<float>(height_));
}

// Inverse of GetPixelCoordinates; the two must change together. With the area 0..100, 0..50 in 200
// x 100 pixels, the scale is 0.5 and pixel (0,0) gives (50 - 100 * 0.5, 25 + 50 * 0.5) = (0,50): y
// is subtracted because pixels count downwards.
VUNMathPoint2Df VUN2DViewer::GetModelCoordinates(const VUNMathPoint2Df& pixel) const {
  const float s = GetModelPerPixel();
  const float cx = (reframe_[0] + reframe_[1]) / 2, cy = (reframe_[2] + reframe_[3]) / 2;
  return {cx + (pixel.x - static_cast<float>(width_) / 2) * s,
          cy - (pixel.y - static_cast<float>(height_) / 2) * s};
}

VUNMathPoint2Df VUN2DViewer::GetPixelCoordinates(const VUNMathPoint2Df& model) const {
  const float s = GetModelPerPixel();
  const float cx = (reframe_[0] + reframe_[1]) / 2, cy = (reframe_[2] + reframe_[3]) / 2;
  return {(model.x - cx) / s + static_cast<float>(width_) / 2,
          static_cast<float>(height_) / 2 - (model.y - cy) / s};
}

void VUN2DViewer::Draw() {
  VUNViewer::Draw();
  // Model units per pixel divided by millimetres per pixel gives model units per millimetre of
  // screen: 0.5 per pixel comes to about 1.89.
  VUNRender render(GetModelPerPixel() / kMMPerPixel);
  VUNViewport viewport(2);
  // A representation may hold a primitive only while it is drawn; the list is copied so that
  // nothing a primitive does to the viewer's lists disturbs the walk.
  VUNInlineVector<VUN2DCustomRep*, kFewReps> reps;
  reps.assign(reps_.data(), reps_.data() + reps_.size());
  for (VUN2DCustomRep* rep : reps) {
    if (rep->GetGraphicAttributeSet().HasFlag(VUNGraphicAttributeSet::kHidden)) continue;
    for (int i = 0; i < rep->GetGPSize(); ++i) {
      auto* dynamic = dynamic_cast<VUNDynamicGP*>(rep->GetGP(i));
      if (dynamic && !rep->GetAttributes(i).HasFlag(VUNGraphicAttributeSet::kHidden))
        dynamic->Draw(render, 1, &viewport);
    }
  }
  lastRender_ = std::move(render);
}

std::optional<std::array<int, 2>> VUN2DViewer::PixelUnder(float x, float y) const {
  const VUNMathPoint2Df p = GetPixelCoordinates({x, y});
  const float px = std::round(p.x), py = std::round(p.y);
  // Tested after rounding: in a viewer 200 pixels wide, 199.4 becomes pixel 199 and is inside,
  // while 199.6 becomes 200 and is outside. Written as a negated "inside" test so that a NaN
  // coordinate is refused too.
  if (!(px >= 0 && py >= 0 && px < static_cast<float>(width_) && py < static_cast<float>(height_)))
    return std::nullopt;
  return std::array<int, 2>{static_cast<int>(px), static_cast<int>(py)};
}

bool VUN2DViewer::MoveMouse(float x, float y) {
  if (!AcceptsUserInput()) return false;
  const std::optional<std::array<int, 2>> pixel = PixelUnder(x, y);
  if (!pixel) return false;
  SetMousePosition((*pixel)[0], (*pixel)[1]);
  Raise(VUNManipulator::GetVUNMove());
  return true;
}

void VUN2DViewer::Raise(VUNNotification* notification) {
  if (VUNManipulator* indicator = GetIndicator()) indicator->Emit(notification);
  // A move concerns the indicator alone; no primitive is picked for it.
  if (notification == VUNManipulator::GetVUNMove()) return;
  int px = 0, py = 0;
  GetMousePosition(&px, &py);
  // Picks at the model point of the whole pixel the mouse is on, not at the point first asked for,
  // so the two can differ by up to half a pixel on each axis.
  const VUNMathPoint2Df at = GetModelCoordinates({static_cast<float>(px), static_cast<float>(py)});
  const float tolerance = std::max(kPickPixels * GetModelPerPixel(), pickTolerance_);
  // The callbacks may add or remove manipulators and representations: walk copies, and skip
  // a manipulator that is gone by its turn.
  const std::vector<VUNManipulator*> manipulators = VUNManipulator::GetManipulators();
  for (VUNManipulator* m : manipulators) {
    const std::vector<VUNManipulator*>& live = VUNManipulator::GetManipulators();
    if (std::find(live.begin(), live.end(), m) == live.end()) continue;
    VUN2DCustomRep* rep = m->GetRepresentation();
    // Looked up again on each turn, since an earlier callback may have taken the representation
    // out of the viewer. Representations in otherReps_ are not picked.
    if (!rep || std::find(reps_.begin(), reps_.end(), rep) == reps_.end()) continue;
    if (rep->GetGraphicAttributeSet().HasFlag(VUNGraphicAttributeSet::kNoEdit)) continue;
    // The primitive drawn last is on top. Hidden ones and those not to be edited are not picked.
    for (int i = rep->GetGPSize() - 1; i >= 0; --i) {
      const VUNGraphicAttributeSet a = rep->GetAttributes(i);
      if (a.HasFlag(VUNGraphicAttributeSet::kHidden) || a.HasFlag(VUNGraphicAttributeSet::kNoEdit)) continue;
      if (!Hit(rep->GetGP(i), at, tolerance)) continue;
      m->EmitPick(notification, VUNPickPath(rep, i));
      // One pick per manipulator and notification: primitives below the topmost one hit are not
      // reported.
      break;
    }
  }
}

bool VUN2DViewer::UserMouseMove(float x, float y) {
  return MoveMouse(x, y);
}

bool VUN2DViewer::UserMouseClick(float x, float y) {
  // The move comes first because it sets the mouse position that Raise reads to find what is
  // picked. If it is refused, no Activate follows.
  if (!MoveMouse(x, y)) return false;
  Raise(VUNManipulator::GetVUNActivate());
  return true;
}

bool VUN2DViewer::UserMouseDoubleClick(float x, float y) {
  if (!MoveMouse(x, y)) return false;
  // A callback of the first click that closes the viewer's panel only requests its
  // destruction, so the viewer is still there for the second.
  Raise(VUNManipulator::GetVUNActivate());
  Raise(VUNManipulator::GetVUNEdit());
  return true;
}

bool VUN2DViewer::UserMouseContext(float x, float y) {
  if (!MoveMouse(x, y)) return false;
  Raise(VUNManipulator::GetVUNContext());
  return true;
}

void VUN2DViewer::ScrollTo(float x, float y) {
  std::array<float, 4> r = reframe_;
  if (r[1] <= r[0] || r[3] <= r[2]) return;
  // In view means under one of the viewer's pixels, as the mouse step decides: a point on the
  // right or bottom edge of the reframed area falls just past the last pixel.
  if (PixelUnder(x, y)) return;
  const VUNMathPoint2Df p = GetPixelCoordinates({x, y});
  const float px = std::round(p.x), py = std::round(p.y);
  const bool inX = px >= 0 && px < static_cast<float>(width_);
  const bool inY = py >= 0 && py < static_cast<float>(height_);
  const float w = (r[1] - r[0]) / 2, h = (r[3] - r[2]) / 2;
  // Only the axis out of view changes, and its extent is kept so the scale stays the same. With
  // 0..100, 0..50 in 200 x 100 pixels, scrolling to (120,25) gives 70..170 across and leaves
  // 0..50.
  if (!inX) r[0] = x - w, r[1] = x + w;
  if (!inY) r[2] = y - h, r[3] = y + h;
  ReframeOn(r[0], r[1], r[2], r[3]);
}

// An empty `translate` returns the viewer to its own grammar, because ReadInput tests the
// function, not the expected words.
void VUN2DViewer::SetInputShorthand(std::string expected, InputShorthand translate) {
  shorthandExpected_ = std::move(expected);
  shorthand_ = std::move(translate);
}

void VUN2DViewer::SetInputCheck(InputCheck check) {
  inputCheck_ = std::move(check);
}

VUNInputResult VUN2DViewer::ReadInput(std::string_view text, const VUNDialog*, InputAction& play) {
  const std::string expected =
      shorthand_ ? shorthandExpected_ : VUNMsgCatalog::Text("VUNDialogInput", "Expected.Mouse");
  std::optional<std::string> input;
  if (shorthand_) {
    input = shorthand_(text);
    if (!input) return VUNInputResult::BadValue(expected);
  } else {
    input = std::string(text);
  }
  // For "click:10,5" the action is "click" and the rest splits into "10" and "5". Without a colon
  // substr yields the whole text, so a bare "click" finds its method and is refused by the
  // separate colon test below.
  const std::size_t colon = input->find(':');
  const std::string action = input->substr(0, colon);
  using Mouse = bool (VUN2DViewer::*)(float, float);
  Mouse mouse = action == "move"     ? &VUN2DViewer::UserMouseMove
                : action == "click"  ? &VUN2DViewer::UserMouseClick
                : action == "double" ? &VUN2DViewer::UserMouseDoubleClick
                : action == "end"    ? &VUN2DViewer::UserMouseContext
                                     : nullptr;
  if (!mouse || colon == std::string::npos) return VUNInputResult::BadValue(expected);
  const std::vector<std::string_view> point =
      VUNInputText::Split(std::string_view(*input).substr(colon + 1), ',');
  const std::optional<float> x = point.size() == 2 ? VUNInputText::Number(point[0]) : std::nullopt;
  const std::optional<float> y = point.size() == 2 ? VUNInputText::Number(point[1]) : std::nullopt;
  if (!x || !y) return VUNInputResult::BadValue(expected);
  // Reading the text has no effect on the view; all effects wait in this action. The page's check
  // runs first, on the text as typed rather than its translation, so a refusal leaves the view
  // unscrolled. Scrolling must precede the mouse call, which refuses points outside the viewer.
  play = [this, mouse, px = *x, py = *y, text] {
    if (inputCheck_)
      if (std::string refusal = inputCheck_(text); !refusal.empty())
        return VUNInputResult::Refused(std::move(refusal));
    ScrollTo(px, py);
    return VUNInputResult::Of((this->*mouse)(px, py), text);
  };
  return VUNInputResult::Played();
}

// These four words have to match the ones ReadInput compares; "end" is the context button.
std::string VUN2DViewer::InputForm() const {
  return "move:X,Y, click:X,Y, double:X,Y or end:X,Y";
}
