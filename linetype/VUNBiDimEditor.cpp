/*
 * Lets the user draw strokes in a 2D viewer and hands them back as integer points or stroke codes.
 * Mouse moves set the snapped cursor position, and a click reads that position rather than the
 * mouse, so OnMove has to run first. Click collects the points of the stroke under way in points_,
 * and SegmentStep turns them into one line primitive in strokes_, replaced at each further click.
 * EndStroke forgets the points but leaves that line, so strokes_ is the record that GetStrokes,
 * Reframe and the encoding read.
 */
#include "VUNBiDimEditor.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include "VUN2DCustomRep.h"
#include "VUN2DFixedArrowGP.h"
#include "VUN2DLineGP.h"
#include "VUN2DLineRep.h"
#include "VUN2DMarkerGP.h"
#include "VUNDlgPushButton.h"
#include "VUNLinetypeKit.h"
#include "VUNManipulator.h"
#include "VUNMetaClass.h"
#include "VUNNavigation2DViewer.h"
#include "VUNPatternCursorGP.h"
#include "VUNPatternGridGP.h"

VUN_IMPLEMENT_CLASS(VUNBiDimEditor, VUNKindImplementation, VUNDlgFrame, "VUNNull")

namespace {
constexpr int kAxisColor = 0xF4;
constexpr int kStrokeColor = 255;

// The nearest grid value: halves go up.
float Snap(float v) {
  // The distance to the floor decides, so negative halves go up as well: 2.5 gives 3 and -2.5
  // gives -2, where std::round would give -3.
  return v - std::floor(v) >= 0.5f ? std::ceil(v) : std::floor(v);
}

VUNGraphicAttributeSet CursorAttributes(bool hidden) {
  VUNGraphicAttributeSet a;
  a.SetLineType(0);
  a.SetColor(kAxisColor);
  a.SetFlag(VUNGraphicAttributeSet::kNoEdit, 1);
  a.SetFlag(VUNGraphicAttributeSet::kHidden, hidden ? 1 : 0);
  return a;
}

VUNGraphicAttributeSet StrokeAttributes() {
  VUNGraphicAttributeSet a;
  a.SetColor(kStrokeColor);
  a.SetColorRGBA(255, 0, 0, 255);
  a.SetThickness(2);
  return a;
}

// Takes the pointer by reference and nulls it, so a second call does nothing and the handlers that
// test for null build the rep anew when it is next needed.
void DestroyRep(VUN2DCustomRep*& rep) {
  if (rep) rep->Destroy();
  rep = nullptr;
}
void DestroyRep(VUN2DLineRep*& rep) {
  if (rep) rep->Destroy();
  rep = nullptr;
}

// The number of steps of at most kStep units that cover d, whatever its sign: 0 gives 0, 63 gives
// 1, 64 gives 2.
int Ceil63(int d) {
  return (std::abs(d) + VUNBiDimEditor::kStep - 1) / VUNBiDimEditor::kStep;
}
}  // namespace

VUNBiDimEditor::VUNBiDimEditor(VUNDialog* parent, const VUNString& name, unsigned long long style,
                               unsigned short /*glyph*/)
    : VUNDlgFrame(parent, name, style) {
  mainFrame_ = new VUNDlgFrame(this, "mainFrame", 0xC0001);
  controlFrame_ = new VUNDlgFrame(mainFrame_, "controlFrame", 0xC0001);
  viewerFrame_ = new VUNDlgFrame(mainFrame_, "viewerFrame", 0xC0001);
  reset_ = new VUNDlgPushButton(controlFrame_, "Reset");
  delete_ = new VUNDlgPushButton(controlFrame_, "Delete");
  reframe_ = new VUNDlgPushButton(controlFrame_, "Reframe");
  reset_->SetIconName("dismiss");
  delete_->SetIconName("I_Undo");
  reframe_->SetIconName("I_Reframe");
  VUNNotification* push = VUNDlgPushButton::GetPushBActivateNotification();
  VUNConnect<VUNBiDimEditor>(this, reset_, push, &VUNBiDimEditor::OnReset);
  VUNConnect<VUNBiDimEditor>(this, delete_, push, &VUNBiDimEditor::OnDelete);
  VUNConnect<VUNBiDimEditor>(this, reframe_, push, &VUNBiDimEditor::OnReframe);
  // Two floats a point: room for 250 points at the start.
  points_.reserve(static_cast<std::size_t>(2 * capacity_));

  viewer_ = new VUNNavigation2DViewer(viewerFrame_, "BiDimViewer", 0xC0000, 400, 400, 0);
  VUNInstallViewerShorthand(viewer_);
  VUNSetLinetypeViewerColors(viewer_);
  base_ = new VUN2DCustomRep;
  grid_ = new VUNPatternGridGP(kHalfSize);
  VUNGraphicAttributeSet gridAttributes;
  gridAttributes.SetColor(0xFC);
  gridAttributes.SetFlag(VUNGraphicAttributeSet::kNoEdit, 1);
  base_->AddGP(grid_, gridAttributes);
  VUNGraphicAttributeSet axis;
  axis.SetLineType(0);
  axis.SetColor(kAxisColor);
  arrowH_ = new VUN2DFixedArrowGP({0, 0}, {1, 0}, 10, 3, 0.2f, 0);
  arrowH_->AssociateText("H");
  arrowV_ = new VUN2DFixedArrowGP({0, 0}, {0, 1}, 10, 3, 0.2f, 0);
  arrowV_->AssociateText("V");
  cursor_ = new VUNPatternCursorGP({0, 0}, 1.0f);
  base_->AddGP(arrowH_, axis);
  base_->AddGP(arrowV_, axis);
  base_->AddGP(cursor_, axis);
  viewer_->GetMain2DViewpoint()->AddRep(base_);

  // The first call yields the viewer's indicator and the second puts it back at once; the pair
  // serves to get hold of it for the callbacks below.
  indicator_ = viewer_->SetIndicator(nullptr, 0);
  viewer_->SetIndicator(indicator_, 0);
  if (indicator_) {
    VUNConnect<VUNBiDimEditor>(this, indicator_, VUNManipulator::GetVUNMove(), &VUNBiDimEditor::OnMove);
    VUNConnect<VUNBiDimEditor>(this, indicator_, VUNManipulator::GetVUNActivate(), &VUNBiDimEditor::OnClick);
    VUNConnect<VUNBiDimEditor>(this, indicator_, VUNManipulator::GetVUNEdit(), &VUNBiDimEditor::OnEdit);
    VUNConnect<VUNBiDimEditor>(this, indicator_, VUNManipulator::GetVUNContext(), &VUNBiDimEditor::OnContext);
  }

  mainFrame_->SetGridConstraints(0, 0, 1, 1, 30);
  reset_->SetGridConstraints(0, 0, 1, 1, 30);
  delete_->SetGridConstraints(1, 0, 1, 1, 30);
  reframe_->SetGridConstraints(2, 0, 1, 1, 30);
  viewer_->SetGridConstraints(0, 0, 1, 1, 30);
  viewerFrame_->SetGridConstraints(0, 0, 1, 1, 30);
  controlFrame_->SetGridConstraints(0, 1, 1, 1, 30);
  viewer_->Draw();
  viewer_->ReframeOn(0, 40, -20, 20);

  // The guides have a rep of their own, so that ClearGuides can empty it without touching the
  // grid, axes and cursor in base_.
  guides_ = new VUN2DCustomRep;
  viewer_->GetMain2DViewpoint()->AddRep(guides_);
  guideAttributes_.SetColor(255);
  guideAttributes_.SetColorRGBA(125, 255, 255, 255);
  guideAttributes_.SetLineType(6);
}

VUNBiDimEditor::~VUNBiDimEditor() {
  if (indicator_) {
    // The indicator belongs to the viewer, so its callbacks to this editor are withdrawn before
    // the reps they draw into are destroyed.
    for (VUNNotification* n : {VUNManipulator::GetVUNMove(), VUNManipulator::GetVUNActivate(),
                               VUNManipulator::GetVUNEdit(), VUNManipulator::GetVUNContext()})
      RemoveAnalyseNotificationCB(indicator_, n);
  }
  DestroyRep(markers_);
  DestroyRep(rubber_);
  DestroyRep(strokes_);
  DestroyRep(guides_);
  DestroyRep(base_);
  // These primitives were added to the reps destroyed above; here the pointers are just cleared,
  // not destroyed one by one.
  current_ = nullptr;
  cursor_ = nullptr;
  grid_ = nullptr;
  arrowH_ = arrowV_ = nullptr;
}

// Level 0 names this class's own resource file; each level above it is passed to the base class,
// one lower.
const char* VUNBiDimEditor::GetResourceFilename(int level) const {
  return level > 0 ? VUNDlgFrame::GetResourceFilename(level - 1) : "VUNBiDimEditor";
}

VUNDlgPushButton* VUNBiDimEditor::GetButton(const char* key) const {
  if (!key) return nullptr;
  if (std::strcmp(key, "Reset") == 0) return reset_;
  if (std::strcmp(key, "Delete") == 0) return delete_;
  if (std::strcmp(key, "Reframe") == 0) return reframe_;
  return nullptr;
}

// The borders count as inside. Callers pass snapped coordinates, so a mouse at x = -0.4 snaps to 0
// and is still accepted.
bool VUNBiDimEditor::Inside(float x, float y) {
  return x >= 0 && x <= 2 * kHalfSize && y >= -kHalfSize && y <= kHalfSize;
}

void VUNBiDimEditor::ClearGuides() {
  // Runs from the last to the first, so that a removal does not shift the primitives still to be
  // visited. Each is taken out of the rep before it is destroyed.
  for (int i = guides_->GetGPSize() - 1; i >= 0; --i) {
    VUNGraphicPrimitive* gp = guides_->GetGP(i);
    guides_->RemoveGP(gp);
    gp->Destroy();
  }
}

void VUNBiDimEditor::OnMove(VUNCommand*, VUNNotification*, VUNCommandClientData) {
  // Guides and highlight depend on the cursor position alone, so each move drops them and works
  // them out afresh.
  ClearGuides();
  cursor_->SetHighlight(0);
  int px = 0, py = 0;
  viewer_->GetMousePosition(&px, &py);
  const VUNMathPoint2Df raw = viewer_->GetModelCoordinates({static_cast<float>(px), static_cast<float>(py)});
  const float rx = raw.x, ry = raw.y;
  // Stored before the test below, even when outside: Click reads these fields and refuses the
  // point by the same Inside test.
  cursorX_ = Snap(rx);
  cursorY_ = Snap(ry);
  const float x = cursorX_, y = cursorY_;
  if (!Inside(x, y)) {
    viewer_->SetCursor(VUNViewer::kCursorForbidden);
    const VUNGraphicAttributeSet hidden = CursorAttributes(true);
    // The same primitive is given as old and new, as just its attributes change. The return below
    // leaves the rubber band at its last end point.
    base_->Modify(cursor_, cursor_, &hidden);
    viewer_->Draw();
    return;
  }
  const VUNGraphicAttributeSet shown = CursorAttributes(false);
  base_->Modify(cursor_, cursor_, &shown);
  viewer_->SetCursor(VUNViewer::kCursorCross);
  cursor_->SetPosition({x, y});
  char xs[16], ys[16];
  std::snprintf(xs, sizeof xs, "%d", static_cast<int>(x));
  std::snprintf(ys, sizeof ys, "%d", static_cast<int>(y));
  cursor_->SetTexts(xs, ys);

  auto guide = [this](float x0, float y0, float x1, float y1) {
    const float p[] = {x0, y0, x1, y1};
    guides_->AddGP(new VUN2DLineGP(p, 2, 1, 1), guideAttributes_);
  };
  const float n = static_cast<float>(kHalfSize);
  // Alignment is tested on the unsnapped position, within half a unit of the axis, while the
  // guides to points below are drawn from the snapped one.
  if (std::fabs(rx) < 0.5f) guide(0, -n, 0, n);
  if (std::fabs(ry) < 0.5f) guide(-n, 0, n, 0);
  // For a point at (10, 20) and the mouse at (10.3, 35.2), x lines up and a vertical guide runs
  // from (10, 35) to (10, 20). When both coordinates line up the cursor is on the point and is
  // highlighted instead.
  for (std::size_t i = 0; i + 1 < points_.size(); i += 2) {
    const float qx = points_[i], qy = points_[i + 1];
    const bool alignedX = std::fabs(qx - rx) < 0.5f, alignedY = std::fabs(qy - ry) < 0.5f;
    if (alignedX && alignedY)
      cursor_->SetHighlight(1);
    else if (alignedY)
      guide(qx, y, x, y);
    else if (alignedX)
      guide(x, y, x, qy);
  }
  // Once a stroke has its first point, a line follows the cursor from the last clicked point; the
  // first move creates it and later ones change its ends.
  if (started_) {
    if (!rubber_) {
      rubber_ = new VUN2DLineRep(last_, {x, y});
      VUNGraphicAttributeSet a;
      a.SetColor(255);
      a.SetColorRGBA(0, 0, 0, 255);
      a.SetLineType(2);
      rubber_->SetGraphicAttributeSet(a);
      rubber_->SetLineType(2);
      viewer_->GetMain2DViewpoint()->AddRep(rubber_);
    } else {
      rubber_->Modify(last_, {x, y});
    }
  }
  viewer_->Draw();
}

// Adds the cursor position to the stroke under way and redraws its markers and line. False when
// nothing was added: the cursor is outside, on the last point, or memory ran out. The caller
// redraws the viewer.
bool VUNBiDimEditor::Click() {
  const float x = cursorX_, y = cursorY_;
  if (!Inside(x, y)) return false;
  // A repeated click on the last point would give a segment of no length. This also lets OnEdit
  // call Click where a click has already put a point.
  if (!points_.empty() && std::trunc(points_[points_.size() - 2]) == x && std::trunc(points_.back()) == y)
    return false;
  try {
    // capacity_ counts points and the vector floats, hence 4 * capacity_ for twice the points: 250
    // points become 500, or 1000 floats. Reserving first leaves capacity_ unchanged if the
    // allocation throws.
    if (points_.size() / 2 >= static_cast<std::size_t>(capacity_)) {
      points_.reserve(static_cast<std::size_t>(4 * capacity_));
      capacity_ *= 2;
    }
    last_ = {x, y};
    points_.push_back(x);
    points_.push_back(y);
  } catch (const std::bad_alloc&) {
    return false;
  }
  const int ix = static_cast<int>(x), iy = static_cast<int>(y);
  xmin_ = std::min(xmin_, ix);
  xmax_ = std::max(xmax_, ix);
  ymin_ = std::min(ymin_, iy);
  ymax_ = std::max(ymax_, iy);

  VUNGraphicAttributeSet a;
  a.SetColor(kStrokeColor);
  a.SetColorRGBA(1, 0, 0, 255);
  auto* marker = new VUN2DMarkerGP(points_.data(), static_cast<int>(points_.size() / 2), 5);
  if (!markers_) {
    markers_ = new VUN2DCustomRep;
    markers_->AddGP(marker, a);
    viewer_->GetMain2DViewpoint()->AddRep(markers_);
  } else {
    // One marker primitive shows the whole stroke, so it is replaced rather than added to.
    // Whichever of the two the rep does not keep is destroyed.
    VUNGraphicPrimitive* old = markers_->GetGP(0);
    if (markers_->Modify(old, marker, nullptr))
      old->Destroy();
    else
      marker->Destroy();
  }
  // The first point makes no line yet; it starts the stroke, and OnMove then shows the rubber
  // band.
  if (points_.size() > 2)
    SegmentStep();
  else
    started_ = 1;
  return true;
}

// Splits the newest segment where it is too long, then rebuilds the line of the stroke. Needs at
// least two points in points_. EncodeStrokes writes the steps within a stroke undivided, so their
// limit of kStep is kept here.
void VUNBiDimEditor::SegmentStep() {
  const std::size_t n = points_.size();
  const float px = points_[n - 2], py = points_[n - 1], qx = points_[n - 4], qy = points_[n - 3];
  int dx = static_cast<int>(std::trunc(px - qx)), dy = static_cast<int>(std::trunc(py - qy));
  int nx = Ceil63(dx), ny = Ceil63(dy);
  if (nx > 1 || ny > 1) {
    // The clicked end is taken off, so that the inserted points go before it, and is put back
    // after the loop.
    points_.resize(n - 2);
    const int tx = static_cast<int>(std::trunc(px)), ty = static_cast<int>(std::trunc(py));
    while (nx > 1 || ny > 1) {
      const float lx = points_[points_.size() - 2], ly = points_[points_.size() - 1];
      // Worked out again from what remains after each inserted point, so the rounding down does
      // not add up and the path still ends on the clicked point.
      const double slope = dx != 0 ? static_cast<double>(dy) / dx : 0;
      float x = lx, y = ly;
      // The longer axis advances by 63 and the other in proportion, so neither exceeds 63. From
      // (0, 0) to (100, 30) the slope is 0.3 and (63, 18) is inserted; the remaining 37 by 12 fits
      // one step.
      if (dx != 0 && std::fabs(slope) <= 1) {
        if (dx > 0) {
          x = lx + kStep;
          y = ly + static_cast<float>(std::floor(slope * kStep));
        } else {
          x = lx - kStep;
          y = ly + static_cast<float>(std::floor(slope * -kStep));
        }
      } else if (dy < 0) {
        x = dx != 0 ? lx + static_cast<float>(std::floor(-kStep / slope)) : lx;
        y = ly - kStep;
      } else {
        // Steep or vertical segments advance in y instead: from (0, 0) to (30, 100) the inserted
        // point is (18, 63). With dx = 0 there is no slope to divide by and x stays.
        x = dx != 0 ? lx + static_cast<float>(std::floor(kStep / slope)) : lx;
        y = ly + kStep;
      }
      points_.push_back(x);
      points_.push_back(y);
      dx = static_cast<int>(std::trunc(static_cast<float>(tx) - x));
      dy = static_cast<int>(std::trunc(static_cast<float>(ty) - y));
      nx = Ceil63(dx);
      ny = Ceil63(dy);
    }
    points_.push_back(static_cast<float>(tx));
    points_.push_back(static_cast<float>(ty));
  }
  auto* line = new VUN2DLineGP(points_.data(), static_cast<int>(points_.size() / 2), 1, 1);
  const VUNGraphicAttributeSet a = StrokeAttributes();
  if (!strokes_) {
    strokes_ = new VUN2DCustomRep;
    strokes_->AddGP(line, a);
    viewer_->GetMain2DViewpoint()->AddRep(strokes_);
  } else if (current_) {
    if (strokes_->Modify(current_, line, &a)) current_->Destroy();
  } else {
    strokes_->AddGP(line, a);
  }
  strokes_->SetBoundingElement({static_cast<float>(xmin_), static_cast<float>(xmax_),
                                static_cast<float>(ymin_), static_cast<float>(ymax_)});
  current_ = line;
}

// Ends the stroke under way. Its line stays in strokes_, and with current_ null the next segment
// starts a new one. A stroke of a single point leaves nothing, as no line was made for it.
void VUNBiDimEditor::EndStroke() {
  DestroyRep(markers_);
  DestroyRep(rubber_);
  points_.clear();
  started_ = 0;
  current_ = nullptr;
}

void VUNBiDimEditor::OnClick(VUNCommand*, VUNNotification*, VUNCommandClientData) {
  Click();
  viewer_->Draw();
}

void VUNBiDimEditor::OnEdit(VUNCommand*, VUNNotification*, VUNCommandClientData) {
  // The result is ignored: the stroke ends even when the last point is refused.
  Click();
  EndStroke();
  viewer_->Draw();
}

void VUNBiDimEditor::OnContext(VUNCommand*, VUNNotification*, VUNCommandClientData) {
  EndStroke();
  viewer_->Draw();
}

void VUNBiDimEditor::OnReset(VUNCommand*, VUNNotification*, VUNCommandClientData) {
  // Comes first, so that current_ no longer points to a line when strokes_ is destroyed.
  EndStroke();
  DestroyRep(strokes_);
  viewer_->Draw();
}

void VUNBiDimEditor::OnDelete(VUNCommand*, VUNNotification*, VUNCommandClientData) {
  DestroyRep(markers_);
  DestroyRep(rubber_);
  // The last primitive is the stroke under way if it has a segment, otherwise the last finished
  // one; a lone first point is dropped along with it.
  if (strokes_ && strokes_->GetGPSize() > 0) {
    VUNGraphicPrimitive* last = strokes_->GetGP(strokes_->GetGPSize() - 1);
    strokes_->RemoveGP(last);
    last->Destroy();
  }
  // Needed after the removal, since current_ may point to the line just destroyed.
  EndStroke();
  viewer_->Draw();
}

void VUNBiDimEditor::OnReframe(VUNCommand*, VUNNotification*, VUNCommandClientData) {
  // The box is computed from the strokes present, because xmin_ to ymax_ just widen with each
  // click.
  const std::vector<VUNLineFontFile::Stroke> strokes = GetStrokes();
  bool any = false;
  int x0 = 0, x1 = 0, y0 = 0, y1 = 0;
  for (const auto& stroke : strokes)
    for (const auto& p : stroke) {
      if (!any || p.x < x0) x0 = p.x;
      if (!any || p.x > x1) x1 = p.x;
      if (!any || p.y < y0) y0 = p.y;
      if (!any || p.y > y1) y1 = p.y;
      any = true;
    }
  if (!any) {
    viewer_->ReframeOn(0, 40, -20, 20);
  } else {
    const auto f = [](int v) { return static_cast<float>(v); };
    strokes_->SetBoundingElement({f(x0), f(x1), f(y0), f(y1)});
    // The margin of one unit also gives a flat stroke some height: y from 0 to 0 becomes -1 to 1.
    // strokes_ is not null here, since a point was found in it.
    viewer_->ReframeOn(f(x0 - 1), f(x1 + 1), f(y0 - 1), f(y1 + 1));
  }
  viewer_->Draw();
}

// Reads the line primitives back in their order in the rep, inserted points included. The stroke
// under way is among them once it has two points.
std::vector<VUNLineFontFile::Stroke> VUNBiDimEditor::GetStrokes() const {
  std::vector<VUNLineFontFile::Stroke> strokes;
  if (!strokes_) return strokes;
  for (int i = 0; i < strokes_->GetGPSize(); ++i) {
    const auto* line = dynamic_cast<const VUN2DLineGP*>(strokes_->GetGP(i));
    if (!line) continue;
    VUNLineFontFile::Stroke stroke;
    const std::vector<float>& v = line->GetPoints();
    for (std::size_t k = 0; k + 1 < v.size(); k += 2)
      stroke.push_back({static_cast<int>(std::trunc(v[k])), static_cast<int>(std::trunc(v[k + 1]))});
    strokes.push_back(std::move(stroke));
  }
  return strokes;
}

void VUNBiDimEditor::GetStrokeCodes(std::vector<int>& codes, int& count) const {
  codes = VUNLineFontFile::EncodeStrokes(GetStrokes());
  // Two codes make a pair; an empty encoding gives 0.
  count = static_cast<int>(codes.size() / 2);
}
