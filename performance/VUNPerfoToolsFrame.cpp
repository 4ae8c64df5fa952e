/*
 * Builds the page's setting frames in the constructor and places them in one column whose content
 * depends on the look level. After that the page is a relay: the setters generated from
 * VUNPerfoToolsPage.def pass each loaded value to the child frame that shows it. A load that
 * changes several accuracy values is meant to run between HoldPreviews and ReleasePreviews.
 */
#include "VUNPerfoToolsFrame.h"

#include <initializer_list>

#include "VUNAccuracyFrame.h"
#include "VUNAccuratePickingFrame.h"
#include "VUNBackFaceCullingFrame.h"
#include "VUNCullFrame.h"
#include "VUNFPSFrame.h"
#include "VUNHaloFrame.h"
#include "VUNLODFrame.h"
#include "VUNMiscellaneousFrame.h"
#include "VUNOcclusionFrame.h"
#include "VUNSpaceFPSFrame.h"
#include "VUNTransparencyFrame.h"
#include "VUNVisLook.h"

VUN_IMPLEMENT_CLASS(VUNPerfoToolsFrame, VUNKindImplementation, VUNDlgFrame, "VUNNull")

namespace {
constexpr unsigned long long kFrameStyle = 0xC0001;
// The three frames shown and placed only in the fuller layout.
constexpr unsigned long long kFullerLayoutStyle = 0xC0005;

// Places the frames in column 0, one row each from row 0; missing frames are skipped.
void PlaceInColumn(std::initializer_list<VUNDialog*> frames) {
  int row = 0;
  for (VUNDialog* frame : frames) {
    if (!frame) continue;
    // The row advances only when a frame is placed, so a null entry leaves no gap: {a, null, b}
    // puts a in row 0 and b in row 1.
    frame->SetGridConstraints(row++, 0, 1, 1, 30);
  }
}
}  // namespace

VUNPerfoToolsFrame::VUNPerfoToolsFrame(VUNDialog* parent, const VUNString& name, unsigned long long style)
    : VUNDlgFrame(parent, name, style) {
  occlusion_ = new VUNOcclusionFrame(this, "PerfoOcclusion", kFullerLayoutStyle);
  // One class serves both accuracies; the last argument, 0 here and 1 on the next line, is what
  // tells the 3D instance from the 2D one, besides the name.
  accuracy3D_ = new VUNAccuracyFrame(this, "PerfoAccuracy", kFrameStyle, 0);
  accuracy2D_ = new VUNAccuracyFrame(this, "Perfo2DAccuracy", kFrameStyle, 1);
  lod_ = new VUNLODFrame(this, "PerfoLOD", kFrameStyle);
  cull_ = new VUNCullFrame(this, "PerfoCull", kFrameStyle);
  transparency_ = new VUNTransparencyFrame(this, "PerfoTransparency", kFrameStyle);
  fps_ = new VUNFPSFrame(this, "PerfoFPS", kFullerLayoutStyle);
  spaceFPS_ = new VUNSpaceFPSFrame(this, "PerfoSpaceFPS", kFullerLayoutStyle);
  miscellaneous_ = new VUNMiscellaneousFrame(this, "PerfoMiscellaneous", kFrameStyle);
  backFaceCulling_ = new VUNBackFaceCullingFrame(this, "PerfoBackFaceCulling", kFrameStyle);
  halo_ = new VUNHaloFrame(this, "PerfoHalo", kFrameStyle);
  picking_ = new VUNAccuratePickingFrame(this, "PerfoAccuratePicking", kFrameStyle);

  cull_->SetVisibility(VUNDlgShown);
  // The order of the list is the order on screen. At level 2 or more the twelve frames take rows 0
  // to 11; below that nine frames take rows 0 to 8, so accuracy3D_ moves up from row 1 to row 0.
  if (GetVisLook() >= 2) {
    for (VUNDialog* frame : std::initializer_list<VUNDialog*>{occlusion_, fps_, spaceFPS_})
      frame->SetVisibility(VUNDlgShown);
    PlaceInColumn({occlusion_, accuracy3D_, accuracy2D_, lod_, cull_, transparency_, fps_, spaceFPS_,
                   miscellaneous_, backFaceCulling_, halo_, picking_});
  } else {
    // Occlusion and the frame rates stay unplaced and hidden; their setters still work.
    PlaceInColumn({accuracy3D_, accuracy2D_, lod_, cull_, transparency_, miscellaneous_, backFaceCulling_,
                   halo_, picking_});
  }
}

VUNPerfoToolsFrame::~VUNPerfoToolsFrame() = default;

// Level 0 names this class's own resource; a higher level is handed to the base class one lower,
// so level 1 asks VUNDlgFrame for its level 0.
const char* VUNPerfoToolsFrame::GetResourceFilename(int level) const {
  return level > 0 ? VUNDlgFrame::GetResourceFilename(level - 1) : "VUNPerfoToolsFrame";
}

// The header expands the same table into declarations, so a new row yields both declaration and
// body, provided its Frame column names a member of this class.
#define VUN_PAGE_SETTER(Setter, Type, Frame, FrameSetter, Load) \
  void VUNPerfoToolsFrame::Setter(Type value) {                 \
    if (Frame) Frame->FrameSetter(value);                       \
  }
// An ignored row still gets a setter, which drops its value, so a caller can go through the whole
// table without special cases.
#define VUN_PAGE_IGNORED(Setter, Type, Load) \
  void VUNPerfoToolsFrame::Setter(Type) {}
#include "VUNPerfoToolsPage.def"

void VUNPerfoToolsFrame::HoldPreviews() {
  for (VUNAccuracyFrame* frame : {accuracy3D_, accuracy2D_})
    if (frame) frame->HoldPreview();
}

// Must cover the same frames as HoldPreviews; a frame held there but absent here would keep its
// preview on hold.
void VUNPerfoToolsFrame::ReleasePreviews() {
  for (VUNAccuracyFrame* frame : {accuracy3D_, accuracy2D_})
    if (frame) frame->ReleasePreview();
}
