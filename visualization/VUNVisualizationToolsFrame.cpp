/*
 * Builds the column of setting frames and routes each loaded value to the frame that shows it. The
 * constructor reads the look level once and lays out the rows; the setters, generated from the
 * included list, then forward values according to that same level. The colour preview is a
 * separate call, made by the editor after the setters.
 */
#include "VUNVisualizationToolsFrame.h"

#include "VUNAAliasingFrame.h"
#include "VUNColorsFrame.h"
#include "VUNDepthFrame.h"
#include "VUNOpaqueFacesFrame.h"
#include "VUNStereoFrame.h"
#include "VUNVisLook.h"
#include "VUNVisuDisplayOptionsFrame.h"

VUN_IMPLEMENT_CLASS(VUNVisualizationToolsFrame, VUNKindImplementation, VUNDlgFrame, "VUNNull")

namespace {
constexpr unsigned long long kFrameStyle = 0xC0001;
}  // namespace

VUNVisualizationToolsFrame::VUNVisualizationToolsFrame(VUNDialog* parent, const VUNString& name,
                                                       unsigned long long style)
    : VUNDlgFrame(parent, name, style), lookLevel_(GetVisLook()) {
  colors_ = new VUNColorsFrame(this, "ColFrame", kFrameStyle);
  depth_ = new VUNDepthFrame(this, "DepFrame", kFrameStyle);
  stereo_ = new VUNStereoFrame(this, "StFrame", kFrameStyle);
  opaqueFaces_ = new VUNOpaqueFacesFrame(this, "OFFrames", kFrameStyle);
  colors_->SetGridConstraints(0, 0, 1, 1, 30);
  depth_->SetGridConstraints(1, 0, 1, 1, 30);
  // Rows are counted so that a missing anti-aliasing frame leaves no gap: with it, stereo, opaque
  // faces and display options take rows 3, 4 and 5; without it, rows 2, 3 and 4.
  int row = 2;
  if (lookLevel_ >= 2) {
    antiAliasing_ = new VUNAAliasingFrame(this, "AAlFrame", kFrameStyle);
    antiAliasing_->SetGridConstraints(row++, 0, 1, 1, 30);
  }
  stereo_->SetGridConstraints(row++, 0, 1, 1, 30);
  opaqueFaces_->SetGridConstraints(row++, 0, 1, 1, 30);
  displayOptions_ = new VUNVisuDisplayOptionsFrame(this, "VDOFrame", kFrameStyle);
  displayOptions_->SetGridConstraints(row, 0, 1, 1, 30);
}

VUNVisualizationToolsFrame::~VUNVisualizationToolsFrame() = default;

// Each macro defines one setter per matching row; a null frame drops the value.
#define VUN_PAGE_SETTER(Setter, Type, Frame, FrameSetter, Value) \
  void VUNVisualizationToolsFrame::Setter(Type value) {          \
    if (Frame) Frame->FrameSetter(value);                        \
  }
#define VUN_PAGE_COLOR(Setter, Frame, Value)                                                \
  void VUNVisualizationToolsFrame::Setter(unsigned int r, unsigned int g, unsigned int b) { \
    if (Frame) Frame->Setter(r, g, b);                                                      \
  }
// Rows of this kind also need look level 2, the level from which the constructor creates the
// anti-aliasing frame.
#define VUN_PAGE_LOOK_SETTER(Setter, Type, Frame, FrameSetter, Value) \
  void VUNVisualizationToolsFrame::Setter(Type value) {               \
    if (lookLevel_ < 2) return;                                       \
    if (Frame) Frame->FrameSetter(value);                             \
  }
// The value is discarded, but the setter must exist because the editor calls it for its row.
#define VUN_PAGE_IGNORED(Setter, Type, Value) \
  void VUNVisualizationToolsFrame::Setter(Type) {}
#include "VUNVisualizationToolsPage.def"

void VUNVisualizationToolsFrame::UpdateColorsPreview() {
  if (colors_) colors_->UpdatePreview();
}

void VUNVisualizationToolsFrame::UpdateColorsPreview(const VUNColorsFrame::PreviewColors& colors) {
  if (colors_) colors_->UpdatePreview(colors);
}
