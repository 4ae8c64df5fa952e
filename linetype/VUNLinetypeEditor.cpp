/*
 * Lists the glyphs of the line font as rows of a 2D viewer, selects one on a click and opens a
 * drawing panel on a double click. Each row puts three primitives into one custom rep, so a picked
 * sub-element divided by 3 gives the row; the manipulator's notifications carry that pick to
 * OnActivate and OnEdit. The highlight is a separate rep, rebuilt for each selection. When the
 * drawing panel reports OK, the rows are rebuilt from the font and the panel is let go.
 */
#include "VUNLinetypeEditor.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "VUN2DCustomRep.h"
#include "VUN2DGeometricTextGP.h"
#include "VUN2DMarkerGP.h"
#include "VUN2DPolygonRep.h"
#include "VUN2DViewer.h"
#include "VUNBiDimEditorPanel.h"
#include "VUNDlgDialog.h"
#include "VUNDlgLabel.h"
#include "VUNDlgPushButton.h"
#include "VUNFont.h"
#include "VUNGraphicAttributeSet.h"
#include "VUNLineFontFile.h"
#include "VUNLinetypeKit.h"
#include "VUNManipulator.h"
#include "VUNMetaClass.h"

VUN_IMPLEMENT_CLASS(VUNLinetypeEditor, VUNKindImplementation, VUNDlgFrame, "VUNNull")

namespace {
constexpr float kLabelX = 105, kGlyphFrom = 125, kGlyphTo = 245;

// `row` counts from 0, unlike glyph numbers. Row 2 is centred on y = -16 and its band runs from
// -20 to -12, so neighbouring bands touch without overlapping. The band covers its row's text,
// hence the lowered priority and the kNoEdit flag.
VUN2DPolygonRep* NewHighlight(int row) {
  const float y = -8.0f * static_cast<float>(row);
  const float points[] = {100, y - 4, 250, y - 4, 250, y + 4, 100, y + 4};
  auto* rep = new VUN2DPolygonRep(points, 4, 1);
  VUNGraphicAttributeSet a;
  a.SetColor(VUNLinetypeEditor::kHighlightColor);
  a.SetFlag(VUNGraphicAttributeSet::kNoEdit, 1);
  a.DecreasePriority(1);
  rep->SetGraphicAttributeSet(a);
  return rep;
}
}  // namespace

VUNLinetypeEditor::VUNLinetypeEditor(VUNDialog* parent, const VUNString& name, unsigned long long style)
    : VUNDlgFrame(parent, name, style) {
  SetGridRowResizable(0);
  auto* monoLabel = new VUNDlgLabel(this, "MonoDimLabel");
  monoButton_ = new VUNDlgPushButton(this, "MonoDimButton");
  auto* biLabel = new VUNDlgLabel(this, "BiDimLabel");
  auto* biFrame = new VUNDlgFrame(this, "BiDimFrame", 0xC0001);
  viewer_ = new VUN2DViewer(biFrame, "BiLineViewer", 0x80000, 350, 350, 0x404);
  viewer_->SetBackgroundIndicator(nullptr);
  VUNInstallViewerShorthand(viewer_);
  // One drawing at a time: with the drawing panel open, a double click opens no other.
  viewer_->SetInputCheck([this](std::string_view text) -> std::string {
    // An empty answer lets the input through: with the panel open, "65" still selects a glyph and
    // only "open:65" is refused.
    const VUNBiDimEditorPanel* open = biDimPanel_.Get();
    if (!open || !text.starts_with("open:")) return {};
    return "cannot open glyph " + std::string(text.substr(5)) + ": the drawing panel BiDimEditor of glyph " +
           std::to_string(open->GetGlyph()) +
           " is open (one drawing at a time); press its ok or cancel first";
  });
  VUNSetLinetypeViewerColors(viewer_);
  viewer_->SetGridConstraints(0, 0, 1, 1, 30);

  glyphs_ = new VUN2DCustomRep;
  // The last of the 254 rows lies at y = -8 * 253 = -2024, so the lower bound of -2040 must move
  // if rows are added.
  glyphs_->SetBoundingElement({kLabelX, kGlyphTo, -2040, 5});
  FillGlyphs();
  viewer_->AddRep(glyphs_);
  highlight_ = NewHighlight(0);
  viewer_->AddRep(highlight_);
  // Must agree with the highlight built above: row 0 is glyph 1.
  selected_ = 1;

  manipulator_ = new VUNManipulator(viewer_, "LineManipulator", glyphs_);
  VUNConnect<VUNLinetypeEditor>(this, manipulator_, VUNManipulator::GetVUNEdit(), &VUNLinetypeEditor::OnEdit);
  VUNConnect<VUNLinetypeEditor>(this, manipulator_, VUNManipulator::GetVUNActivate(),
                                &VUNLinetypeEditor::OnActivate);

  monoLabel->SetGridConstraints(0, 0, 1, 1, 30);
  monoButton_->SetGridConstraints(1, 0, 1, 1, 30);
  biLabel->SetGridConstraints(2, 0, 1, 1, 30);
  biFrame->SetGridConstraints(3, 0, 1, 1, 30);
  viewer_->GetMain2DViewpoint()->SetDepth(1);
  // Asks for the top of the list only: y = -144 is the centre of row 19.
  viewer_->ReframeOn(104, 246, -144, 5);
}

VUNLinetypeEditor::~VUNLinetypeEditor() {
  if (glyphs_) glyphs_->Destroy();
  if (highlight_) highlight_->Destroy();
  glyphs_ = nullptr;
  highlight_ = nullptr;
  if (manipulator_) {
    RemoveAnalyseNotificationCB(manipulator_, VUNManipulator::GetVUNEdit());
    RemoveAnalyseNotificationCB(manipulator_, VUNManipulator::GetVUNActivate());
    delete manipulator_;
  }
  manipulator_ = nullptr;
  // A drawing panel that is still open must not call OnBiDimOK on a destroyed editor.
  if (VUNBiDimEditorPanel* panel = biDimPanel_.Get())
    RemoveAnalyseNotificationCB(panel, VUNDlgDialog::GetDiaOKNotification());
}

const char* VUNLinetypeEditor::GetResourceFilename(int level) const {
  // Level 0 names this class's own resource; higher levels climb the base classes, one level less
  // at each step.
  return level > 0 ? VUNDlgFrame::GetResourceFilename(level - 1) : "VUNLinetypeEditor";
}

void VUNLinetypeEditor::SetDisplayContext(VUNVizDisplayContext* context) {
  displayContext_ = context;
  if (VUNBiDimEditorPanel* panel = biDimPanel_.Get()) panel->SetDisplayContext(context);
}

// Refills the same rep in place, so the pointers held by the viewer and the manipulator stay
// valid.
void VUNLinetypeEditor::FillGlyphs() {
  // Runs backwards so that a removal does not shift the indices still to be visited.
  for (int i = glyphs_->GetGPSize() - 1; i >= 0; --i) {
    VUNGraphicPrimitive* gp = glyphs_->GetGP(i);
    glyphs_->RemoveGP(gp);
    gp->Destroy();
  }
  // Looked up on each call, so that a refill after a reload draws with the new font.
  const VUNFont* font = VUNFont::sGetFont(VUNLineFontFile::kFontName, 0);
  // Rows in black: without a colour a presentation would pick its own.
  VUNGraphicAttributeSet attributes;
  attributes.SetColorRGBA(0, 0, 0, 255);
  char label[16];
  for (int g = 1; g <= kGlyphs; ++g) {
    const float y = RowY(g);
    std::snprintf(label, sizeof label, "%d -", g);
    glyphs_->AddGP(new VUN2DGeometricTextGP({kLabelX, y}, label, 4), attributes);
    // Glyph numbers start at 1, so the byte is never the zero that would end the string early.
    // Above 127 the char may be negative, but the byte stays the same.
    const std::string one(1, static_cast<char>(g));
    // Exists only to measure the width of one copy; it never enters the rep and is destroyed at
    // once.
    auto* measure = new VUN2DGeometricTextGP({kGlyphFrom, y}, one.c_str(), 4, font);
    float w = 0, h = 0;
    VUNMathPoint2Df at;
    measure->Get(&at, &w, &h);
    measure->Destroy();
    const float span = kGlyphTo - kGlyphFrom;
    // As many copies as fill the row, at least one, stretched to fill it exactly.
    const int n = w > 0 ? std::max(1, static_cast<int>(span / w + 0.5f)) : 1;
    // With a glyph 7 wide, 120 / 7 + 0.5 gives 17 copies and a scale of 120 / 119. One 300 wide
    // gives 0 copies, raised to 1, and a scale of 0.4. A glyph without width keeps one copy at
    // scale 1, which avoids a division by zero.
    const float scale = w > 0 ? span / (static_cast<float>(n) * w) : 1;
    const std::string text(static_cast<std::size_t>(n), static_cast<char>(g));
    glyphs_->AddGP(new VUN2DGeometricTextGP({kGlyphFrom, y}, text.c_str(), 4, font, scale), attributes);
    const float ends[] = {kGlyphFrom, y, kGlyphTo, y};
    // Third and last primitive of the row. OnActivate and OnEdit rely on exactly three per glyph:
    // sub-elements 12, 13 and 14 all give 12 / 3 + 1 = glyph 5.
    glyphs_->AddGP(new VUN2DMarkerGP(ends, 2, kMarkerSymbol), attributes);
  }
}

int VUNLinetypeEditor::Picked() const {
  const VUNManipulatorData* data = manipulator_ ? manipulator_->GetDataNotification() : nullptr;
  const VUNPickPath* pick = data ? data->GetPickPathUnder() : nullptr;
  return pick && pick->HasSubElement() ? pick->GetCurrentSubElement() : -1;
}

void VUNLinetypeEditor::Highlight(int row) {
  if (highlight_) {
    viewer_->RemoveRep(highlight_);
    highlight_->Destroy();
  }
  highlight_ = NewHighlight(row);
  viewer_->AddRep(highlight_);
  viewer_->Draw();
}

bool VUNLinetypeEditor::SelectGlyph(int g) {
  if (g < 1 || g > kGlyphs) return false;
  selected_ = static_cast<unsigned short>(g);
  Highlight(g - 1);
  return true;
}

void VUNLinetypeEditor::OnActivate(VUNCommand*, VUNNotification*, VUNCommandClientData) {
  const int s = Picked();
  if (s >= 0) SelectGlyph(s / 3 + 1);
}

void VUNLinetypeEditor::OnEdit(VUNCommand*, VUNNotification*, VUNCommandClientData) {
  const int s = Picked();
  if (s < 0) return;
  // The selection moves even while a drawing panel is open; that panel keeps the glyph it was
  // opened on.
  SelectGlyph(s / 3 + 1);
  if (biDimPanel_) return;  // one drawing at a time
  auto* panel = new VUNBiDimEditorPanel(this, "BiDimEditor", 0x200, selected_);
  panel->SetDisplayContext(displayContext_);
  panel->SetVisibility(VUNDlgShown);
  VUNConnect<VUNLinetypeEditor>(this, panel, VUNDlgDialog::GetDiaOKNotification(),
                                &VUNLinetypeEditor::OnBiDimOK);
  biDimPanel_.Reset(panel);
}

// Runs inside the panel's own notification, so the panel is disconnected and its destruction
// delayed instead of being deleted here. Without a panel only the rows are refreshed.
void VUNLinetypeEditor::OnBiDimOK(VUNCommand* panel, VUNNotification*, VUNCommandClientData) {
  FillGlyphs();
  viewer_->Draw();
  if (!panel) return;
  RemoveAnalyseNotificationCB(panel, VUNDlgDialog::GetDiaOKNotification());
  panel->RequestDelayedDestruction();
  biDimPanel_.Reset();
}
