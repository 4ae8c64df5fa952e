// The content of the Performance tab of the options dialog: twelve setting frames in one
// column, the fuller layout with look level 2 or more. The page holds no setting; its setters
// forward the values the Performance editor loads to the frame that shows each attribute.
// Exported: the host's options dialog and other plug-ins may build the page by its class.
#pragma once

#include "VUNClassMacros.h"
#include "VUNDlgFrame.h"
#include "VUNModuleExport.h"

class VUNAccuracyFrame;
class VUNAccuratePickingFrame;
class VUNBackFaceCullingFrame;
class VUNCullFrame;
class VUNFPSFrame;
class VUNHaloFrame;
class VUNLODFrame;
class VUNMiscellaneousFrame;
class VUNOcclusionFrame;
class VUNSpaceFPSFrame;
class VUNTransparencyFrame;

class VUN_MODULE_EXPORT VUNPerfoToolsFrame : public VUNDlgFrame {
  VUN_DECLARE_CLASS
 public:
  VUNPerfoToolsFrame(VUNDialog* parent, const VUNString& name, unsigned long long style);
  ~VUNPerfoToolsFrame() override;
  VUNPerfoToolsFrame(const VUNPerfoToolsFrame&) = delete;
  VUNPerfoToolsFrame& operator=(const VUNPerfoToolsFrame&) = delete;
  const char* GetResourceFilename(int level) const override;

  void SetOcclusionMode(int on);
  void Set3DAccuracyMode(int mode);
  void Set3DProportionnalAccuracy(float value);
  void Set3DFixedAccuracy(float value);
  void Set3DCurveAccuracy(float value);
  void Set2DAccuracyMode(int mode);
  void Set2DProportionnalAccuracy(float value);
  void Set2DFixedAccuracy(float value);
  void SetStaticLOD(float value);
  void SetDynamicLOD(float value);
  void SetStaticCull(int value);
  void SetDynamicCull(int value);
  void SetTransparencyMode(int mode);
  void SetFPSMode(int on);
  void SetFPSValue(int rate);
  void SetSpaceFPSMode(int on);
  void SetSpaceFPSValue(int rate);
  void SetIsoparGeneration(int on);
  void SetNbIsopars(int count);
  void SetTwoSideLightingMode(int on);
  void SetLightViewerMode(int on);
  void SetShaderMode(int on);
  void SetBackFaceCullingMode(int mode);
  void SetHaloMode(int on);
  void SetAccuratePickingMode(int on);
  // Set the picking window size before the accurate size, which it bounds.
  void SetPickingWindowSize(int size);
  void SetAccuratePickingWindowSize(int size);
  // The page shows no double-click delay: accepted and ignored.
  void SetMouseDoubleClicDelay(int delay);

 private:
  // Children of the page, destroyed with it.
  VUNOcclusionFrame* occlusion_ = nullptr;
  VUNAccuracyFrame* accuracy3D_ = nullptr;
  VUNAccuracyFrame* accuracy2D_ = nullptr;
  VUNLODFrame* lod_ = nullptr;
  VUNCullFrame* cull_ = nullptr;
  VUNTransparencyFrame* transparency_ = nullptr;
  VUNFPSFrame* fps_ = nullptr;
  VUNSpaceFPSFrame* spaceFPS_ = nullptr;
  VUNMiscellaneousFrame* miscellaneous_ = nullptr;
  VUNBackFaceCullingFrame* backFaceCulling_ = nullptr;
  VUNHaloFrame* halo_ = nullptr;
  VUNAccuratePickingFrame* picking_ = nullptr;
};
