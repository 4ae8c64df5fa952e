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

  // One setter per row of VUNPerfoToolsPage.def, in the editor's load order.
#define VUN_PAGE_SETTER(Setter, Type, Frame, FrameSetter, Load) void Setter(Type value);
#define VUN_PAGE_IGNORED(Setter, Type, Load) void Setter(Type value);
#include "VUNPerfoToolsPage.def"

  // While held, the accuracy previews draw only the last value they are given, once, when
  // the hold ends: the editor's load holds them so each preview is computed once.
  void HoldPreviews();
  void ReleasePreviews();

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
