// The content of the Navigation tab of the options dialog: five setting frames in one column
// (selection, navigation, fly and walk, mouse speed, rotation angle), whatever the look level.
// The page holds no setting; its setters forward the values the Navigation editor loads to the
// frame that shows each attribute.
#pragma once

#include "VUNClassMacros.h"
#include "VUNDlgFrame.h"

class VUNFlyAndWalkFrame;
class VUNMouseSpeedFrame;
class VUNNavigationFrame;
class VUNRotationAngleFrame;
class VUNSelectionFrame;

class VUNNavigationToolsFrame : public VUNDlgFrame {
  VUN_DECLARE_CLASS
 public:
  VUNNavigationToolsFrame(VUNDialog* parent, const VUNString& name, unsigned long long style);
  ~VUNNavigationToolsFrame() override;
  VUNNavigationToolsFrame(const VUNNavigationToolsFrame&) = delete;
  VUNNavigationToolsFrame& operator=(const VUNNavigationToolsFrame&) = delete;

  // One setter per row of VUNNavigationToolsPage.def, in the editor's load order.
#define VUN_PAGE_SETTER(Setter, Type, Frame, FrameSetter, Load) void Setter(Type value);
#include "VUNNavigationToolsPage.def"

 private:
  // Children of the page, destroyed with it.
  VUNSelectionFrame* selection_ = nullptr;
  VUNNavigationFrame* navigation_ = nullptr;
  VUNFlyAndWalkFrame* flyAndWalk_ = nullptr;
  VUNMouseSpeedFrame* mouseSpeed_ = nullptr;
  VUNRotationAngleFrame* rotationAngle_ = nullptr;
};
