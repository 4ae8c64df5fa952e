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
    frame->SetGridConstraints(row++, 0, 1, 1, 30);
  }
}
}  // namespace

VUNPerfoToolsFrame::VUNPerfoToolsFrame(VUNDialog* parent, const VUNString& name, unsigned long long style)
    : VUNDlgFrame(parent, name, style) {
  occlusion_ = new VUNOcclusionFrame(this, "PerfoOcclusion", kFullerLayoutStyle);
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

VUNPerfoToolsFrame::~VUNPerfoToolsFrame() {
  occlusion_ = nullptr;
  accuracy3D_ = nullptr;
  accuracy2D_ = nullptr;
  lod_ = nullptr;
  cull_ = nullptr;
  transparency_ = nullptr;
  fps_ = nullptr;
  spaceFPS_ = nullptr;
  miscellaneous_ = nullptr;
  backFaceCulling_ = nullptr;
  halo_ = nullptr;
  picking_ = nullptr;
}

const char* VUNPerfoToolsFrame::GetResourceFilename(int level) const {
  return level > 0 ? VUNDlgFrame::GetResourceFilename(level - 1) : "VUNPerfoToolsFrame";
}

void VUNPerfoToolsFrame::SetOcclusionMode(int on) {
  if (occlusion_) occlusion_->SetOcclusionMode(on);
}
void VUNPerfoToolsFrame::Set3DAccuracyMode(int mode) {
  if (accuracy3D_) accuracy3D_->SetAccuracyMode(mode);
}
void VUNPerfoToolsFrame::Set3DProportionnalAccuracy(float value) {
  if (accuracy3D_) accuracy3D_->SetProportionnalAccuracy(value);
}
void VUNPerfoToolsFrame::Set3DFixedAccuracy(float value) {
  if (accuracy3D_) accuracy3D_->SetFixedAccuracy(value);
}
void VUNPerfoToolsFrame::Set3DCurveAccuracy(float value) {
  if (accuracy3D_) accuracy3D_->SetCurveAccuracy(value);
}
void VUNPerfoToolsFrame::Set2DAccuracyMode(int mode) {
  if (accuracy2D_) accuracy2D_->SetAccuracyMode(mode);
}
void VUNPerfoToolsFrame::Set2DProportionnalAccuracy(float value) {
  if (accuracy2D_) accuracy2D_->SetProportionnalAccuracy(value);
}
void VUNPerfoToolsFrame::Set2DFixedAccuracy(float value) {
  if (accuracy2D_) accuracy2D_->SetFixedAccuracy(value);
}
void VUNPerfoToolsFrame::SetStaticLOD(float value) {
  if (lod_) lod_->SetStaticLOD(value);
}
void VUNPerfoToolsFrame::SetDynamicLOD(float value) {
  if (lod_) lod_->SetDynamicLOD(value);
}
void VUNPerfoToolsFrame::SetStaticCull(int value) {
  if (cull_) cull_->SetStaticCull(value);
}
void VUNPerfoToolsFrame::SetDynamicCull(int value) {
  if (cull_) cull_->SetDynamicCull(value);
}
void VUNPerfoToolsFrame::SetTransparencyMode(int mode) {
  if (transparency_) transparency_->SetTransparencyMode(mode);
}
void VUNPerfoToolsFrame::SetFPSMode(int on) {
  if (fps_) fps_->SetFPSMode(on);
}
void VUNPerfoToolsFrame::SetFPSValue(int rate) {
  if (fps_) fps_->SetFPSValue(rate);
}
void VUNPerfoToolsFrame::SetSpaceFPSMode(int on) {
  if (spaceFPS_) spaceFPS_->SetSpaceFPSMode(on);
}
void VUNPerfoToolsFrame::SetSpaceFPSValue(int rate) {
  if (spaceFPS_) spaceFPS_->SetSpaceFPSValue(rate);
}
void VUNPerfoToolsFrame::SetIsoparGeneration(int on) {
  if (miscellaneous_) miscellaneous_->SetIsoparGeneration(on);
}
void VUNPerfoToolsFrame::SetNbIsopars(int count) {
  if (miscellaneous_) miscellaneous_->SetNbIsopars(count);
}
void VUNPerfoToolsFrame::SetTwoSideLightingMode(int on) {
  if (miscellaneous_) miscellaneous_->SetTwoSideLightingMode(on);
}
void VUNPerfoToolsFrame::SetLightViewerMode(int on) {
  if (miscellaneous_) miscellaneous_->SetLightViewerMode(on);
}
void VUNPerfoToolsFrame::SetShaderMode(int on) {
  if (miscellaneous_) miscellaneous_->SetShaderMode(on);
}
void VUNPerfoToolsFrame::SetBackFaceCullingMode(int mode) {
  if (backFaceCulling_) backFaceCulling_->SetBackFaceCullingMode(mode);
}
void VUNPerfoToolsFrame::SetHaloMode(int on) {
  if (halo_) halo_->SetHaloMode(on);
}
void VUNPerfoToolsFrame::SetAccuratePickingMode(int on) {
  if (picking_) picking_->SetAccuratePickingMode(on);
}
void VUNPerfoToolsFrame::SetPickingWindowSize(int size) {
  if (picking_) picking_->SetPickingWindowSize(size);
}
void VUNPerfoToolsFrame::SetAccuratePickingWindowSize(int size) {
  if (picking_) picking_->SetAccuratePickingWindowSize(size);
}
void VUNPerfoToolsFrame::SetMouseDoubleClicDelay(int /*delay*/) {}
