/*
 * Stacks the child setting frames in one grid column and passes loaded values on to them. The
 * setters are generated from the same table that declares them in the class and drives the
 * editor's loading, so a row added there reaches all three places.
 */
#include "VUNNavigationToolsFrame.h"

#include <initializer_list>

#include "VUNFlyAndWalkFrame.h"
#include "VUNMouseSpeedFrame.h"
#include "VUNNavigationFrame.h"
#include "VUNRotationAngleFrame.h"
#include "VUNSelectionFrame.h"

VUN_IMPLEMENT_CLASS(VUNNavigationToolsFrame, VUNKindImplementation, VUNDlgFrame, "VUNNull")

namespace {
constexpr unsigned long long kFrameStyle = 0xC0001;
}  // namespace

VUNNavigationToolsFrame::VUNNavigationToolsFrame(VUNDialog* parent, const VUNString& name,
                                                 unsigned long long style)
    : VUNDlgFrame(parent, name, style) {
  selection_ = new VUNSelectionFrame(this, "SelFrame", kFrameStyle);
  navigation_ = new VUNNavigationFrame(this, "NavFrame", kFrameStyle);
  flyAndWalk_ = new VUNFlyAndWalkFrame(this, "FWFrame", kFrameStyle);
  mouseSpeed_ = new VUNMouseSpeedFrame(this, "MouseSpeedFrame", kFrameStyle);
  rotationAngle_ = new VUNRotationAngleFrame(this, "RotationAngleFrame", kFrameStyle);
  // The navigation frame decides by itself which of its rows exist: the page's layout does
  // not depend on the look level.
  int row = 0;
  // The list type is spelled out because the pointers have different classes and no common type
  // could be deduced. The row number advances only for a frame that exists, which leaves no gap.
  for (VUNDialog* frame :
       std::initializer_list<VUNDialog*>{selection_, navigation_, flyAndWalk_, mouseSpeed_, rotationAngle_})
    if (frame) frame->SetGridConstraints(row++, 0, 1, 1, 30);
}

VUNNavigationToolsFrame::~VUNNavigationToolsFrame() = default;

// Each generated setter drops the value when its frame is null.
#define VUN_PAGE_SETTER(Setter, Type, Frame, FrameSetter, Load) \
  void VUNNavigationToolsFrame::Setter(Type value) {            \
    if (Frame) Frame->FrameSetter(value);                       \
  }
#include "VUNNavigationToolsPage.def"
