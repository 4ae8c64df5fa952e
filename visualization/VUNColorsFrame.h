// The first setting frame of the Visualization page: the display colours of the viewers
// (background, no-show background, selected element and edge, preselected element with its
// line type, low-lighted elements, elements that need an update, handles), the border edges
// (switch, colour, thickness) and, with the fuller dialog look, the graduated background.
// Beside the colour list a small 2D preview draws boxes and handles with the chosen colours,
// so that a change shows at once.
//
// Unlike the other setting frames it keeps the core setting interface for its whole life
// (the background callback reads a setting info with it), all its widgets share one
// callback, which also redraws the preview and passes the notification on to the parent,
// and its setters never raise notifications. Three conditions fixed when it is built shape
// it: the variable VUN_Vis_Dev_R201 (the no-show background row), a replay of a recording
// (the sharp and smooth edge buttons) and the dialog look (the graduated background).
#pragma once

#include <array>
#include <span>

#include "VUNClassMacros.h"
#include "VUNDlgFrame.h"
#include "VUNRef.h"

class VUN2DCustomRep;
class VUN2DViewer;
class VUNComboColor;
class VUNComboDashed;
class VUNComboWeight;
class VUNDlgCheckButton;
class VUNDlgLock;
class VUNDlgRadioButton;
class VUNIAVisualizationSettingAtt;
class VUNIVizVisualizationSettingAtt;
template <class Traits>
class VUNBasicSettingFrameSetup;
struct VUNVisualizationSettingTraits;
using VUNSettingFrameSetup = VUNBasicSettingFrameSetup<VUNVisualizationSettingTraits>;

class VUNColorsFrame : public VUNDlgFrame {
  VUN_DECLARE_CLASS
 public:
  VUNColorsFrame(VUNDialog* parent, const VUNString& name, unsigned long long style);
  ~VUNColorsFrame() override;
  VUNColorsFrame(const VUNColorsFrame&) = delete;
  VUNColorsFrame& operator=(const VUNColorsFrame&) = delete;
  const char* GetResourceFilename(int level) const override;

  // Each shows the value in its widget, silently, and writes nothing; a missing widget is
  // skipped.
  void SetBackgroundRGB(unsigned int r, unsigned int g, unsigned int b);
  void SetNoShowBackgroundRGB(unsigned int r, unsigned int g, unsigned int b);
  void SetSelectedElementRGB(unsigned int r, unsigned int g, unsigned int b);
  void SetSelectedEdgeRGB(unsigned int r, unsigned int g, unsigned int b);
  void SetPreselectedElementRGB(unsigned int r, unsigned int g, unsigned int b);
  void SetUnderIntensifiedRGB(unsigned int r, unsigned int g, unsigned int b);
  void SetUpdateNeededRGB(unsigned int r, unsigned int g, unsigned int b);
  void SetHandlesRGB(unsigned int r, unsigned int g, unsigned int b);
  void SetPreselectedElementLinetype(unsigned int lineType);
  void SetBorderEdgesThickness(unsigned int thickness);
  void SetBorderEdgesRGB(unsigned int r, unsigned int g, unsigned int b);
  // Checks the box for non-zero and makes the border colour and thickness follow it.
  void SetBorderEdgesMode(int on);
  // Only while the graduated background group is shown.
  void SetColorBackgroundMode(int on);

  // What the preview is drawn with: the kernel's graduated background switch, colours
  // (components 0 to 255) and preselected element line type.
  struct PreviewColors {
    using RGB = std::array<unsigned int, 3>;
    int graduated = 0;
    RGB background{};
    RGB selectedElement{};
    RGB underIntensified{};
    RGB updateNeeded{};
    RGB handles{};
    RGB preselectedElement{};
    unsigned int preselectedLineType = 0;
  };
  // Redraws the preview from the kernel's current colours.
  void UpdatePreview();
  // Redraws the preview from these colours, read from the kernel by the caller.
  void UpdatePreview(const PreviewColors& colors);

 private:
  struct ColorRow;
  static std::span<const ColorRow> ColorRows();

  void OnChange(VUNCommand* publisher, VUNNotification* notification, VUNCommandClientData data);
  // After a background change, with VUNVisDev201 set and the no-show background lock letter
  // V: a grey of the background's hue and lightness becomes the no-show background.
  void DeriveNoShowBackground(unsigned int r, unsigned int g, unsigned int b);
  void BuildColorList(VUNDlgFrame* cvFrame, const VUNSettingFrameSetup& setup);
  void BuildPreview(VUNDlgFrame* cvFrame);
  void BuildBorderEdges(VUNDlgFrame* borderFrame, const VUNSettingFrameSetup& setup);
  void BuildSharpSmoothEdges(VUNDlgFrame* borderFrame);
  bool ShowsGraduatedBackground() const;
  void SetPreviewColor(int index, unsigned int r, unsigned int g, unsigned int b);

  VUNComboColor* selectedEdge_ = nullptr;
  VUNComboColor* handle_ = nullptr;
  VUNComboColor* background_ = nullptr;
  VUNComboColor* selectedElement_ = nullptr;
  VUNComboColor* preselectedElement_ = nullptr;
  VUNComboColor* noShowBackground_ = nullptr;
  VUNComboColor* underIntensified_ = nullptr;
  VUNComboColor* updateNeeded_ = nullptr;
  VUNComboColor* borderEdgesColor_ = nullptr;
  VUNDlgRadioButton* sharpSmooth_[3] = {};
  VUNComboDashed* preselectedLineType_ = nullptr;
  VUNComboWeight* borderEdgesThickness_ = nullptr;
  VUNDlgLock* backgroundLock_ = nullptr;
  VUNDlgLock* selectedLock_ = nullptr;
  VUNDlgLock* preselectedColorLock_ = nullptr;
  VUNDlgLock* selectedEdgeLock_ = nullptr;
  VUNDlgLock* noShowBackgroundLock_ = nullptr;
  VUNDlgLock* updateLock_ = nullptr;
  VUNDlgLock* underLock_ = nullptr;
  VUNDlgLock* handleLock_ = nullptr;
  VUNDlgLock* preselectedLineTypeLock_ = nullptr;
  VUNDlgLock* graduatedLock_ = nullptr;
  VUNDlgLock* borderEdgesLock_ = nullptr;
  VUNDlgLock* sharpSmoothLock_ = nullptr;
  VUNDlgCheckButton* graduated_ = nullptr;
  VUNDlgCheckButton* borderEdgesMode_ = nullptr;
  VUN2DViewer* preview_ = nullptr;
  // Owned: destroyed by the destructor.
  VUN2DCustomRep* selectedBox_ = nullptr;
  VUN2DCustomRep* preselectedFace_ = nullptr;
  VUN2DCustomRep* lowlightedBox_ = nullptr;
  VUN2DCustomRep* updateNeededBox_ = nullptr;
  VUN2DCustomRep* handles_ = nullptr;
  int dialogLook_ = 0;
  VUNRef<VUNIAVisualizationSettingAtt> controller_;
  VUNRef<VUNIVizVisualizationSettingAtt> core_;
};
