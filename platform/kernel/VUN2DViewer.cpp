#include "VUN2DViewer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "VUN2DCustomRep.h"
#include "VUN2DRep.h"
#include "VUNDynamicGP.h"
#include "VUNManipulator.h"
#include "VUNViewport.h"
#include "VUNChangeJournal.h"
#include "VUNDialogPrinter.h"

VUN_IMPLEMENT_CLASS(VUN2DViewer, VUNKindImplementation, VUNViewer, "VUNNull")

VUN2DViewer::VUN2DViewer() = default;

VUN2DViewer::VUN2DViewer(VUNDialog* parent, const VUNString& key, unsigned long long style, int width,
                         int height, int last)
    : VUNViewer(parent, key, style), width_(width), height_(height), last_(last) {}

VUN2DViewer::~VUN2DViewer() {
  for (VUN2DCustomRep* rep : reps_) rep->DetachViewer(this);
  for (VUN2DRep* rep : otherReps_) rep->DetachViewer(this);
}

void VUN2DViewer::SetBackgroundColor(float r, float g, float b, int flag) {
  background_ = {r, g, b};
  backgroundFlag_ = flag;
  VUNChangeJournal::Record([&] {
    return JournalName() + ": background " + VUNChangeJournal::Numbers(r, g, b) + " flag " +
           std::to_string(flag);
  });
}

void VUN2DViewer::SetGraduatedBackground(int on) {
  graduated_ = on;
  VUNChangeJournal::Record([&] { return JournalName() + ": graduated background " + std::to_string(on); });
}

void VUN2DViewer::AddRep(VUN2DCustomRep* rep) {
  if (!rep || std::find(reps_.begin(), reps_.end(), rep) != reps_.end()) return;
  reps_.push_back(rep);
  rep->AttachViewer(this);
}

void VUN2DViewer::ForgetRep(VUN2DCustomRep* rep) {
  std::erase(reps_, rep);
}

void VUN2DViewer::ReframeOn(float xmin, float xmax, float ymin, float ymax) {
  reframe_ = {xmin, xmax, ymin, ymax};
  VUNChangeJournal::Record([&] {
    return JournalName() + ": reframe " + VUNChangeJournal::Numbers(xmin, xmax, ymin) + " " +
           VUNChangeJournal::Number(ymax);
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
  out += " reps=" + std::to_string(reps_.size());
  for (const VUN2DCustomRep* rep : reps_) out += " " + rep->Describe();
  for (const VUN2DRep* rep : otherReps_) out += " [" + rep->Describe() + "]";
}

// --- Viewpoint, other representations, drawing and the mouse ---
namespace {
// Millimetres of the screen per pixel, at 96 pixels per inch.
constexpr float kMMPerPixel = 25.4f / 96.0f;
}  // namespace

void VUN2DViewer::AddRep(VUN2DRep* rep) {
  if (!rep || std::find(otherReps_.begin(), otherReps_.end(), rep) != otherReps_.end()) return;
  otherReps_.push_back(rep);
  rep->AttachViewer(this);
}

void VUN2DViewer::RemoveRep(VUN2DCustomRep* rep) {
  if (rep && std::erase(reps_, rep) > 0) rep->DetachViewer(this);
}

void VUN2DViewer::RemoveRep(VUN2DRep* rep) {
  if (rep && std::erase(otherReps_, rep) > 0) rep->DetachViewer(this);
}

void VUN2DViewer::ForgetRep(VUN2DRep* rep) { std::erase(otherReps_, rep); }

float VUN2DViewer::GetModelPerPixel() const {
  const float w = reframe_[1] - reframe_[0];
  const float h = reframe_[3] - reframe_[2];
  if (width_ <= 0 || height_ <= 0 || (w <= 0 && h <= 0)) return 1;
  return std::max(w / static_cast<float>(width_), h / static_cast<float>(height_));
}

VUNMathPoint2Df VUN2DViewer::GetModelCoordinates(const VUNMathPoint2Df& pixel) const {
  const float s = GetModelPerPixel();
  const float cx = (reframe_[0] + reframe_[1]) / 2, cy = (reframe_[2] + reframe_[3]) / 2;
  return {cx + (pixel.x - static_cast<float>(width_) / 2) * s, cy - (pixel.y - static_cast<float>(height_) / 2) * s};
}

VUNMathPoint2Df VUN2DViewer::GetPixelCoordinates(const VUNMathPoint2Df& model) const {
  const float s = GetModelPerPixel();
  const float cx = (reframe_[0] + reframe_[1]) / 2, cy = (reframe_[2] + reframe_[3]) / 2;
  return {(model.x - cx) / s + static_cast<float>(width_) / 2, static_cast<float>(height_) / 2 - (model.y - cy) / s};
}

void VUN2DViewer::Draw() {
  VUNViewer::Draw();
  VUNRender render(GetModelPerPixel() / kMMPerPixel);
  VUNViewport viewport(2);
  // A representation may hold a primitive only while it is drawn; the list is copied so that
  // nothing a primitive does to the viewer's lists disturbs the walk.
  const std::vector<VUN2DCustomRep*> reps = reps_;
  for (VUN2DCustomRep* rep : reps) {
    for (int i = 0; i < rep->GetGPSize(); ++i) {
      auto* dynamic = dynamic_cast<VUNDynamicGP*>(rep->GetGP(i));
      if (dynamic && !rep->GetAttributes(i).HasFlag(VUNGraphicAttributeSet::kHidden))
        dynamic->Draw(render, 1, &viewport);
    }
  }
  lastRender_ = std::move(render);
}

bool VUN2DViewer::MoveMouse(float x, float y) {
  if (!AcceptsUserInput()) return false;
  const VUNMathPoint2Df p = GetPixelCoordinates({x, y});
  const float px = std::round(p.x), py = std::round(p.y);
  if (!(px >= 0 && py >= 0 && px < static_cast<float>(width_) && py < static_cast<float>(height_))) return false;
  SetMousePosition(static_cast<int>(px), static_cast<int>(py));
  Raise(VUNManipulator::GetVUNMove());
  return true;
}

void VUN2DViewer::Raise(VUNNotification* notification) {
  if (VUNManipulator* indicator = GetIndicator()) indicator->Emit(notification);
}

bool VUN2DViewer::UserMouseMove(float x, float y) { return MoveMouse(x, y); }

bool VUN2DViewer::UserMouseClick(float x, float y) {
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
