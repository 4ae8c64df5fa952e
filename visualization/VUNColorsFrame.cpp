/*
 * Builds the colour page of the visualization settings: a list of colour combos with their locks,
 * a border edges row and a small 2D preview of boxes and arrows. A change by the user arrives in
 * OnChange, which finds the widget by its address, writes the value through the controller,
 * repaints the preview and hands the notification to the parent. The setters work the other way
 * and move only the widgets, so the preview needs UpdatePreview to follow a load. The constructor
 * must obtain the controller first, since the locks and the writes depend on it, and the preview
 * representations are released by the frame rather than by the viewer.
 */
#include "VUNColorsFrame.h"

#include <array>
#include <initializer_list>
#include <vector>

#include "VUN2DCustomRep.h"
#include "VUN2DLineGP.h"
#include "VUN2DViewer.h"
#include "VUNColorConversions.h"
#include "VUNColorMap.h"
#include "VUNComboColor.h"
#include "VUNComboDashed.h"
#include "VUNComboWeight.h"
#include "VUNDialogLook.h"
#include "VUNDlgCheckButton.h"
#include "VUNDlgLabel.h"
#include "VUNDlgLock.h"
#include "VUNDlgRadioButton.h"
#include "VUNEnv.h"
#include "VUNGraphicAttributeSet.h"
#include "VUNKernelSettingGetters.h"
#include "VUNMsgCatalog.h"
#include "VUNRecord.h"
#include "VUNRepositoryFunctions.h"
#include "VUNSettingFrameKit.h"
#include "VUNSettingInfo.h"

VUN_IMPLEMENT_CLASS(VUNColorsFrame, VUNKindImplementation, VUNDlgFrame, "VUNNull")

namespace {
constexpr unsigned long long kFrameStyle = 0xC0001;
// The variable that adds the no-show background row, and the one that has a background
// change derive the no-show background from it.
constexpr const char* kNoShowRowVariable = "VUN_Vis_Dev_R201";
constexpr const char* kDeriveNoShowVariable = "VUNVisDev201";

// The attributes every preview primitive is drawn with.
VUNGraphicAttributeSet PreviewAttributes() {
  return VUNGraphicAttributeSet(0xFD040400u, 0x000000FFu);
}
constexpr unsigned int kPreselectedInheritance = 0x1044;  // colour and line type of the representation
constexpr unsigned int kColoredInheritance = 0x1004;      // colour of the representation
constexpr int kOpaque = 255;

// Primitive kinds of the preview: separate segments, an open polyline, a closed outline.
constexpr int kSegments = 0;
constexpr int kPolyline = 1;
constexpr int kOutline = 2;

// The points are x, y pairs, so the eight floats of a rectangle count as 4 points. The division is
// an integer one, so an odd float at the end would be dropped without notice.
void AddLine(VUN2DCustomRep* rep, std::initializer_list<float> points, int kind) {
  rep->AddGP(new VUN2DLineGP(points.begin(), static_cast<int>(points.size() / 2), 1, kind),
             PreviewAttributes());
}
// Four corners are enough because kOutline closes the figure. NewBox and the preselected face
// share this helper, which keeps the two congruent for the same d.
void AddFrontRectangle(VUN2DCustomRep* rep, float d) {
  AddLine(rep, {10, 130 + d, 80, 130 + d, 80, 110 + d, 10, 110 + d}, kOutline);
}
// A box seen in perspective at height offset d: back rectangle, connectors, front rectangle.
VUN2DCustomRep* NewBox(float d) {
  auto* rep = new VUN2DCustomRep;
  AddLine(rep, {20, 140 + d, 90, 140 + d, 90, 120 + d, 20, 120 + d}, kOutline);
  // With kSegments the points are taken two by two. The first two join (10, 130 + d) to (20, 140 +
  // d), the next two join (10, 110 + d) to (20, 120 + d), so the order of the pairs matters.
  AddLine(rep, {10, 130 + d, 20, 140 + d, 10, 110 + d, 20, 120 + d}, kSegments);
  AddLine(rep, {80, 130 + d, 90, 140 + d, 80, 110 + d, 90, 120 + d}, kSegments);
  AddFrontRectangle(rep, d);
  return rep;
}
// Two double-headed arrows crossing at (50, 15).
VUN2DCustomRep* NewHandles() {
  auto* rep = new VUN2DCustomRep;
  // One unbroken stroke: round the head that points to y 5, back to the middle, along the shaft
  // from y 10 to 20, then round the head that points to y 25. The second line does the same along
  // x, from 35 to 65.
  AddLine(rep, {50, 10, 45, 10, 50, 5, 55, 10, 50, 10, 50, 20, 55, 20, 50, 25, 45, 20, 50, 20}, kPolyline);
  AddLine(rep, {40, 15, 40, 20, 35, 15, 40, 10, 40, 15, 60, 15, 60, 10, 65, 15, 60, 20, 60, 15}, kPolyline);
  return rep;
}

// Maps 0..255 to the 0..1 floats of the colour map and the viewer, for example 51 to 0.2. Nothing
// is clamped, so a component above 255 comes out above 1.
float Unit(unsigned int component) {
  return static_cast<float>(component / 255.0);
}

using Getter = void (*)(unsigned int&, unsigned int&, unsigned int&);
std::array<unsigned int, 3> Read(Getter getter) {
  // Zeroed first, so a getter that leaves its arguments alone yields black and not indeterminate
  // values.
  std::array<unsigned int, 3> c{};
  getter(c[0], c[1], c[2]);
  return c;
}
void SetRGBA(VUN2DCustomRep* rep, const std::array<unsigned int, 3>& c) {
  if (rep) rep->SetColorRGBA(static_cast<int>(c[0]), static_cast<int>(c[1]), static_cast<int>(c[2]), kOpaque);
}
// The combo is not tested: OnChange passes a member only after it has matched the non-null
// publisher.
std::array<unsigned int, 3> Selected(const VUNComboColor* combo) {
  std::array<unsigned int, 3> c{};
  combo->GetSelectedColor(&c[0], &c[1], &c[2]);
  return c;
}
}  // namespace

// The colour list, one row per entry, in order. A row's combo is a colour combo, or the
// dashed combo when `colorCombo` is null.
struct VUNColorsFrame::ColorRow {
  const char* label;
  const char* combo;
  int lastFlag;
  const char* lock;
  VUNSettingInfoGetter info;
  // A pointer to member, through which BuildColorList stores the new combo in the frame's own
  // field. OnChange recognises the combo by that field later.
  VUNComboColor* VUNColorsFrame::*colorCombo;
  // Receives the lock that was made, null included.
  VUNDlgLock* VUNColorsFrame::*lockMember;
  bool noShowOnly;  // only with VUN_Vis_Dev_R201 set
};

// The order here is the order on screen. A new colour row also needs its two members and a branch
// in OnChange; without the branch a change would just redraw the preview and notify the parent,
// and store nothing.
std::span<const VUNColorsFrame::ColorRow> VUNColorsFrame::ColorRows() {
  using F = VUNColorsFrame;
  using C = VUNIVizVisualizationSettingAtt;
  // Static because the returned span points into this table, which must outlive the call.
  static const ColorRow rows[] = {
      {"Background", "ColorBackground", 1, "BgCLock", &C::GetBackgroundRGBInfo, &F::background_,
       &F::backgroundLock_, false},
      {"NoShowBackground", "ColorNoShowBackground", 0, "NoShowBgCLock", &C::GetNoShowBackgroundRGBInfo,
       &F::noShowBackground_, &F::noShowBackgroundLock_, true},
      {"SelectedElement", "ColorSelectedElement", 0, "SelLock", &C::GetSelectedElementRGBInfo,
       &F::selectedElement_, &F::selectedLock_, false},
      {"SelectedEdge", "ColorSelectedEdge", 0, "SelEdgeLock", &C::GetSelectedEdgeRGBInfo, &F::selectedEdge_,
       &F::selectedEdgeLock_, false},
      {"PreselectedElementColor", "ColorPreselectedElement", 0, "ColorPreselectedLock",
       &C::GetPreselectedElementRGBInfo, &F::preselectedElement_, &F::preselectedColorLock_, false},
      {"PreSelectedElement", "DashedPreSelectedElement", 0, "PreSelLock",
       &C::GetPreselectedElementLinetypeInfo, nullptr, &F::preselectedLineTypeLock_, false},
      {"UnderIntensified", "ColorUnderIntensified", 1, "UnderLock", &C::GetUnderIntensifiedRGBInfo,
       &F::underIntensified_, &F::underLock_, false},
      {"UpdateNeeded", "ColorUpdateNeeded", 0, "UpdateLock", &C::GetUpdateNeededRGBInfo, &F::updateNeeded_,
       &F::updateLock_, false},
      {"Handle", "ColorHandle", 0, "HandleLock", &C::GetHandlesRGBInfo, &F::handle_, &F::handleLock_, false},
  };
  return rows;
}

VUNColorsFrame::VUNColorsFrame(VUNDialog* parent, const VUNString& name, unsigned long long style)
    : VUNDlgFrame(parent, name, style) {
  VUNSettingFrameSetup setup(controller_);
  // Leaving here builds no widget at all. The members must therefore start as null for the tests
  // in OnChange, Show, UpdatePreview and the destructor to hold.
  if (!setup) return;
  core_ = setup.CoreRef();
  // Has to be set before ShowsGraduatedBackground is asked below, as that reads it.
  dialogLook_ = GetDialogLook(nullptr);
  VUNDlgFrame* inner = VUNMakeOptionsBox(this, "ColorsFrame");
  if (!inner) return;

  auto* cvFrame = new VUNDlgFrame(inner, "CVFrame", kFrameStyle);
  BuildColorList(cvFrame, setup);
  BuildPreview(cvFrame);

  auto* borderFrame = new VUNDlgFrame(inner, "BorderEdgesFrame", kFrameStyle);
  BuildBorderEdges(borderFrame, setup);
  // Takes row 1 of the border frame, under the border edges row, which is in row 0.
  if (VUNRecord::GetMain()->IsReplay()) BuildSharpSmoothEdges(borderFrame);

  // The frames are placed last because their rows depend on this answer: the colour list and the
  // border edges go to rows 0 and 1, or to rows 1 and 2 when the graduated group takes row 0.
  if (!ShowsGraduatedBackground()) {
    VUNPlace(cvFrame, 0, 0);
    VUNPlace(borderFrame, 1, 0);
  } else {
    auto* graduatedFrame = new VUNDlgFrame(inner, "GraduatedFrame", kFrameStyle);
    graduated_ = new VUNDlgCheckButton(graduatedFrame, "ColorBackgroundMode", 0);
    graduatedLock_ = setup.MakeLock(graduatedFrame, "BgLock",
                                    {&VUNIVizVisualizationSettingAtt::GetColorBackgroundModeInfo});
    VUNAssociate(graduatedLock_, {graduated_});
    VUNPlace(graduatedLock_, 0, 0);
    VUNPlace(graduated_, 0, 1);
    VUNListen(this, graduated_, &VUNColorsFrame::OnChange);
    VUNPlace(graduatedFrame, 0, 0);
    VUNPlace(cvFrame, 1, 0);
    VUNPlace(borderFrame, 2, 0);
  }
  SetVisibility(VUNDlgShown);
}

void VUNColorsFrame::BuildColorList(VUNDlgFrame* cvFrame, const VUNSettingFrameSetup& setup) {
  auto* comboFrame = new VUNDlgFrame(cvFrame, "ComboFrame", kFrameStyle);
  // The test is for a non-null result, so the text of the variable plays no part.
  const bool noShowRow = VUNGetEnv(kNoShowRowVariable) != nullptr;
  // Counts placed rows, not table entries, so a row left out makes no gap. "SelectedElement",
  // third in the table, lands in row 1 without the no-show row and in row 2 with it.
  int row = 0;
  for (const ColorRow& entry : ColorRows()) {
    // The skipped row leaves its combo member unset, which Show and DeriveNoShowBackground allow
    // for.
    if (entry.noShowOnly && !noShowRow) continue;
    auto* label = new VUNDlgLabel(comboFrame, entry.label, 0);
    VUNDlgCombo* combo = nullptr;
    if (entry.colorCombo) {
      auto* color = new VUNComboColor(comboFrame, entry.combo, 0, 255, 255, 255, 0, 0, entry.lastFlag);
      this->*entry.colorCombo = color;
      combo = color->GetCombo();
    } else {
      // The dashed combo is of another type and cannot go through the colour member pointer. It
      // has one fixed field, so a second table entry with a null colorCombo would overwrite the
      // first one's combo.
      preselectedLineType_ = new VUNComboDashed(comboFrame, entry.combo, 0, 1, 0);
      combo = preselectedLineType_->GetCombo();
    }
    VUNDlgLock* lock = setup.MakeLock(comboFrame, entry.lock, {entry.info});
    this->*entry.lockMember = lock;
    VUNAssociate(lock, {label, combo});
    // Connected ahead of the lock test, so the combo of a row that is not placed is still listened
    // to.
    VUNListen(this, combo, &VUNColorsFrame::OnChange);
    // A row without its lock is not placed.
    if (!lock) continue;
    VUNPlace(lock, row, 0);
    VUNPlace(label, row, 1);
    VUNPlace(combo, row, 2);
    ++row;
  }
  VUNPlace(comboFrame, 0, 0);
}

void VUNColorsFrame::BuildPreview(VUNDlgFrame* cvFrame) {
  auto* viewerFrame = new VUNDlgFrame(cvFrame, "ViewerFrame", kFrameStyle);
  VUNPlace(viewerFrame, 0, 1);
  preview_ = new VUN2DViewer(viewerFrame, "Preview", 0, 100, 150, 0);
  VUNPlace(preview_, 0, 0);

  // The selected box gets no colour of its own here. Its highlight is recoloured through the
  // colour map entries that OnChange and UpdatePreview set, as is the lowlighted box below.
  selectedBox_ = NewBox(0);
  selectedBox_->SetHighlightMode(1, 0);

  preselectedFace_ = new VUN2DCustomRep;
  // Offset 0, as for selectedBox_, so the rectangle lies exactly on the front side of that box: x
  // 10 to 80, y 110 to 130.
  AddFrontRectangle(preselectedFace_, 0);
  SetRGBA(preselectedFace_, Read(&VUNGetPreselectedElementRGB));
  preselectedFace_->SetLineType(static_cast<unsigned int>(VUNGetPreselectedElement()));
  // Differs from the mode of the other coloured representations because this one carries a line
  // type as well as a colour.
  preselectedFace_->SetInheritanceMode(kPreselectedInheritance);

  // The offsets stack the boxes without overlap: 0 covers y 110 to 140, -40 covers 70 to 100 and
  // -80 covers 30 to 60. The handles stay below them, between 5 and 25.
  lowlightedBox_ = NewBox(-40);
  lowlightedBox_->SetLowlightMode(1);

  updateNeededBox_ = NewBox(-80);
  SetRGBA(updateNeededBox_, Read(&VUNGetUpdateNeededRGB));
  updateNeededBox_->SetInheritanceMode(kColoredInheritance);

  handles_ = NewHandles();
  SetRGBA(handles_, Read(&VUNGetHandlesRGB));
  handles_->SetInheritanceMode(kColoredInheritance);

  preview_->AddRep(selectedBox_);
  preview_->AddRepFurtive(preselectedFace_);
  preview_->AddRep(lowlightedBox_);
  preview_->AddRep(updateNeededBox_);
  preview_->AddRep(handles_);
  // The same 100 by 150 extent the viewer was created with. Everything drawn lies within x 10 to
  // 90 and y 5 to 140, so new shapes must stay inside these bounds to be seen.
  preview_->ReframeOn(0, 100, 0, 150);
}

void VUNColorsFrame::BuildBorderEdges(VUNDlgFrame* borderFrame, const VUNSettingFrameSetup& setup) {
  borderEdgesMode_ = new VUNDlgCheckButton(borderFrame, "BorderEdgesMode", 0);
  borderEdgesColor_ = new VUNComboColor(borderFrame, "BorderEdgesColor", 0, 255, 255, 255, 0, 0, 0);
  borderEdgesThickness_ = new VUNComboWeight(borderFrame, "BorderEdgesThickness", 0, 1, 0);
  // One lock stands for three settings here, unlike the colour list, where a row has a lock for a
  // single setting.
  borderEdgesLock_ = setup.MakeLock(borderFrame, "BorderEdgesLock",
                                    {&VUNIVizVisualizationSettingAtt::GetBorderEdgesModeInfo,
                                     &VUNIVizVisualizationSettingAtt::GetBorderEdgesRGBInfo,
                                     &VUNIVizVisualizationSettingAtt::GetBorderEdgesThicknessInfo});
  VUNAssociate(borderEdgesLock_, {borderEdgesMode_, borderEdgesColor_, borderEdgesThickness_});
  // With three settings behind one lock, the lock has to be told what stands for which: the mode
  // is tied to its check button, the colour and the thickness get a text.
  if (borderEdgesLock_) {
    borderEdgesLock_->SetSettingWidget("BorderEdgesMode", "BorderEdgesMode");
    // Built and passed in a single statement, so the message object still exists while its
    // characters are read.
    borderEdgesLock_->SetSettingLabel(
        "BorderEdgesRGB", VUNMsgCatalog::BuildMessage("VUNColorsFrame", "BorderEdgesRGB.Label", nullptr, 0,
                                                      "Border edges colour")
                              .ConvertToChar());
    borderEdgesLock_->SetSettingLabel(
        "BorderEdgesThickness", VUNMsgCatalog::BuildMessage("VUNColorsFrame", "BorderEdgesThickness.Label",
                                                            nullptr, 0, "Border edges thickness")
                                    .ConvertToChar());
  }
  VUNPlace(borderEdgesLock_, 0, 0);
  VUNPlace(borderEdgesMode_, 0, 1);
  VUNPlace(borderEdgesColor_, 0, 2);
  VUNPlace(borderEdgesThickness_, 0, 3);
  VUNListen(this, borderEdgesMode_, &VUNColorsFrame::OnChange);
  VUNListen(this, borderEdgesColor_->GetCombo(), &VUNColorsFrame::OnChange);
  VUNListen(this, borderEdgesThickness_->GetCombo(), &VUNColorsFrame::OnChange);
}

// Shown only while a recording is replayed; the buttons store nothing.
void VUNColorsFrame::BuildSharpSmoothEdges(VUNDlgFrame* borderFrame) {
  auto* label = new VUNDlgLabel(borderFrame, "SharpeSmoothEdgesMode", 0);
  VUNPlace(label, 1, 1);
  auto* smoothFrame = new VUNDlgFrame(borderFrame, "SmoothEdgesFrame", kFrameStyle);
  VUNPlace(smoothFrame, 1, 2, 126, 1, 2);
  const char* const keys[] = {"button1", "button2", "button3"};
  for (int i = 0; i < 3; ++i) {
    sharpSmooth_[i] = new VUNDlgRadioButton(smoothFrame, keys[i], 0);
    VUNPlace(sharpSmooth_[i], 0, i);
    VUNListen(this, sharpSmooth_[i], &VUNColorsFrame::OnChange);
  }
  // This lock is made from the repository by setting name, not from an info getter of the
  // controller as the other locks are, which is why no setup is passed in.
  sharpSmoothLock_ = VUNMakeRepositoryLock(borderFrame, "SharpeSmoothEdgesLock",
                                           VUNGetVisualizationRepository(), "SharpeSmoothEdgesMode");
  VUNAssociate(sharpSmoothLock_, {sharpSmooth_[0], sharpSmooth_[1], sharpSmooth_[2]});
  VUNPlace(sharpSmoothLock_, 1, 0);
}

// The null test below covers a frame whose constructor returned before BuildPreview.
VUNColorsFrame::~VUNColorsFrame() {
  // The representations are this frame's; the viewer, a child widget, forgets them.
  for (VUN2DCustomRep* rep : {selectedBox_, preselectedFace_, lowlightedBox_, updateNeededBox_, handles_})
    if (rep) rep->Destroy();
}

// Level 0 names this class's own resource file; a higher level goes to the base class counted down
// by one, so level 2 here is level 1 there.
const char* VUNColorsFrame::GetResourceFilename(int level) const {
  return level > 0 ? VUNDlgFrame::GetResourceFilename(level - 1) : "VUNColorsFrame";
}

// Either source is enough. dialogLook_ keeps the value read at construction, while P1LookLevel is
// asked again on each call, so a later answer can differ from the one the layout was built with.
bool VUNColorsFrame::ShowsGraduatedBackground() const {
  return dialogLook_ >= 2 || P1LookLevel() >= 2;
}

// Changes the map entry without redrawing; the callers call Draw once they have made their other
// changes. Without a preview or a map nothing happens.
void VUNColorsFrame::SetPreviewColor(int index, unsigned int r, unsigned int g, unsigned int b) {
  if (VUNColorMap* map = preview_ ? preview_->GetVUNColormap() : nullptr)
    map->SetColor(index, Unit(r), Unit(g), Unit(b));
}

void VUNColorsFrame::OnChange(VUNCommand* publisher, VUNNotification* notification, VUNCommandClientData) {
  // An early return here also keeps the notification from the parent.
  if (!preview_ || !controller_ || !publisher) return;
  VUNIAVisualizationSettingAtt& settings = *controller_.get();
  // Takes the controller's setter as a member pointer, writes the combo's colour through it and
  // returns that colour, so the preview is painted with exactly the values written. The result of
  // the write is not looked at.
  auto put = [&](HRESULT (VUNIAVisualizationSettingAtt::*op)(int, int, int), const VUNComboColor* combo) {
    const std::array<unsigned int, 3> c = Selected(combo);
    (settings.*op)(static_cast<int>(c[0]), static_cast<int>(c[1]), static_cast<int>(c[2]));
    return c;
  };
  using A = VUNIAVisualizationSettingAtt;
  // The publisher is known to be non-null, so a member that was never built, such as graduated_
  // without its group, cannot match.
  if (publisher == background_) {
    const auto c = put(&A::put_BackgroundRGB, background_);
    // The background is set in two places, the colour map entry and the viewer's own background,
    // and both must change together, as in UpdatePreview.
    SetPreviewColor(VUNColorMap::kBackground, c[0], c[1], c[2]);
    preview_->SetBackgroundColor(Unit(c[0]), Unit(c[1]), Unit(c[2]), 1);
    DeriveNoShowBackground(c[0], c[1], c[2]);
  } else if (publisher == noShowBackground_) {
    // The preview has nothing in the no-show colour, so the value is just written.
    put(&A::put_NoShowBackgroundRGB, noShowBackground_);
  } else if (publisher == selectedElement_) {
    const auto c = put(&A::put_SelectedElementRGB, selectedElement_);
    SetPreviewColor(VUNColorMap::kSelectedElement, c[0], c[1], c[2]);
  } else if (publisher == preselectedElement_) {
    // This colour, like those of the update and handle rows, sits on the representation itself and
    // not in the colour map.
    SetRGBA(preselectedFace_, put(&A::put_PreselectedElementRGB, preselectedElement_));
  } else if (publisher == selectedEdge_) {
    const auto c = put(&A::put_SelectedEdgeRGB, selectedEdge_);
    SetPreviewColor(VUNColorMap::kSelectedEdge, c[0], c[1], c[2]);
  } else if (publisher == underIntensified_) {
    const auto c = put(&A::put_UnderIntensifiedRGB, underIntensified_);
    SetPreviewColor(VUNColorMap::kUnderIntensified, c[0], c[1], c[2]);
  } else if (publisher == updateNeeded_) {
    SetRGBA(updateNeededBox_, put(&A::put_UpdateNeededRGB, updateNeeded_));
  } else if (publisher == handle_) {
    SetRGBA(handles_, put(&A::put_HandlesRGB, handle_));
  } else if (publisher == preselectedLineType_) {
    const int lineType = preselectedLineType_->GetSelect();
    if (preselectedFace_) preselectedFace_->SetLineType(static_cast<unsigned int>(lineType));
    settings.put_PreselectedElementLinetype(lineType);
  } else if (publisher == graduated_) {
    const bool on = VUNIsChecked(graduated_);
    settings.put_ColorBackgroundMode(on);
    preview_->SetGraduatedBackground(on ? 1 : 0);
  } else if (publisher == borderEdgesMode_) {
    const bool on = VUNIsChecked(borderEdgesMode_);
    settings.put_BorderEdgesMode(on);
    // Colour and thickness follow the check button. SetBorderEdgesMode repeats this for a silent
    // load, so the two have to stay in step.
    VUNSetDependentSensitivity(borderEdgesColor_, on, borderEdgesLock_);
    VUNSetDependentSensitivity(borderEdgesThickness_, on, borderEdgesLock_);
  } else if (publisher == borderEdgesColor_) {
    put(&A::put_BorderEdgesRGB, borderEdgesColor_);
  } else if (publisher == borderEdgesThickness_) {
    settings.put_BorderEdgesThickness(borderEdgesThickness_->GetSelect());
  }
  // The sharp and smooth edge buttons only redraw and pass the notification on.
  preview_->Draw();
  // Sent after the value has gone to the controller, so a parent that reads the settings on
  // receipt finds the new one.
  SendNotification(GetFather(), notification);
}

void VUNColorsFrame::DeriveNoShowBackground(unsigned int r, unsigned int g, unsigned int b) {
  // Does nothing unless the variable is set and the constructor obtained core_, which is needed to
  // ask for the lock state.
  if (!VUNGetEnv(kDeriveNoShowVariable) || !core_) return;
  VUNSettingInfo info;
  if (FAILED(core_->GetNoShowBackgroundRGBInfo(info))) return;
  char letter = 0;
  // The derived colour is written only when the lock letter is V, in either case. Another letter,
  // or a failed query, leaves the no-show background as it was.
  if (FAILED(info.GetLock(letter)) || (letter != 'V' && letter != 'v')) return;
  int h = 0, s = 0, l = 0;
  VUNConvertIntRGBToIntHSL(static_cast<int>(r), static_cast<int>(g), static_cast<int>(b), &h, &s, &l);
  int grey[3] = {0, 0, 0};
  // Zero saturation with the lightness kept turns the colour into a grey of the same lightness.
  // Pure red (255, 0, 0) has half lightness and so gives a middle grey, near 128 in all three
  // components.
  VUNConvertIntHSLToIntRGB(h, 0, l, &grey[0], &grey[1], &grey[2]);
  // No test of controller_ is needed because OnChange, which leads here, has already made it.
  controller_->put_NoShowBackgroundRGB(grey[0], grey[1], grey[2]);
  // The row depends on a different variable from the derivation, so the setting can be written
  // while there is no combo to show it.
  if (noShowBackground_)
    noShowBackground_->SetSelectedColor(static_cast<unsigned int>(grey[0]),
                                        static_cast<unsigned int>(grey[1]),
                                        static_cast<unsigned int>(grey[2]));
}

// --- Setters: silent, nothing written -------------------------------------------------------

namespace {
// Accepts a null combo, so the setters may be called on a frame that lacks the row or was never
// filled.
void Show(VUNComboColor* combo, unsigned int r, unsigned int g, unsigned int b) {
  if (combo) combo->SetSelectedColor(r, g, b);
}
}  // namespace

// Like the colour setters after it, moves the combo and leaves the preview alone until
// UpdatePreview is called.
void VUNColorsFrame::SetBackgroundRGB(unsigned int r, unsigned int g, unsigned int b) {
  Show(background_, r, g, b);
}
void VUNColorsFrame::SetNoShowBackgroundRGB(unsigned int r, unsigned int g, unsigned int b) {
  Show(noShowBackground_, r, g, b);
}
void VUNColorsFrame::SetSelectedElementRGB(unsigned int r, unsigned int g, unsigned int b) {
  Show(selectedElement_, r, g, b);
}
void VUNColorsFrame::SetSelectedEdgeRGB(unsigned int r, unsigned int g, unsigned int b) {
  Show(selectedEdge_, r, g, b);
}
void VUNColorsFrame::SetPreselectedElementRGB(unsigned int r, unsigned int g, unsigned int b) {
  Show(preselectedElement_, r, g, b);
}
void VUNColorsFrame::SetUnderIntensifiedRGB(unsigned int r, unsigned int g, unsigned int b) {
  Show(underIntensified_, r, g, b);
}
void VUNColorsFrame::SetUpdateNeededRGB(unsigned int r, unsigned int g, unsigned int b) {
  Show(updateNeeded_, r, g, b);
}
void VUNColorsFrame::SetHandlesRGB(unsigned int r, unsigned int g, unsigned int b) {
  Show(handle_, r, g, b);
}
void VUNColorsFrame::SetBorderEdgesRGB(unsigned int r, unsigned int g, unsigned int b) {
  Show(borderEdgesColor_, r, g, b);
}
void VUNColorsFrame::SetPreselectedElementLinetype(unsigned int lineType) {
  if (preselectedLineType_) preselectedLineType_->SetSelect(lineType);
}
void VUNColorsFrame::SetBorderEdgesThickness(unsigned int thickness) {
  if (borderEdgesThickness_) borderEdgesThickness_->SetSelect(thickness);
}

void VUNColorsFrame::SetBorderEdgesMode(int on) {
  // The three widgets are built together, so one missing means the row does not exist.
  if (!borderEdgesMode_ || !borderEdgesColor_ || !borderEdgesThickness_) return;
  // A silent change does not reach OnChange, so the two dependent combos are enabled or disabled
  // here by hand.
  VUNSetChecked(borderEdgesMode_, on != 0, VUNNotify::Silent);
  VUNSetDependentSensitivity(borderEdgesColor_, on != 0, borderEdgesLock_);
  VUNSetDependentSensitivity(borderEdgesThickness_, on != 0, borderEdgesLock_);
}

// The group exists exactly when it was shown at construction; a look level changed since
// does not matter.
void VUNColorsFrame::SetColorBackgroundMode(int on) {
  VUNSetChecked(graduated_, on != 0, VUNNotify::Silent);
}

// Collects the values from the kernel's getters, not from the combos, so what it paints need not
// match what the widgets show at that moment. The overload below does the painting.
void VUNColorsFrame::UpdatePreview() {
  if (!preview_) return;
  PreviewColors colors;
  colors.graduated = VUNGetColorBackgroundMode();
  colors.background = Read(&VUNGetBackgroundRGB);
  colors.selectedElement = Read(&VUNGetSelectedElementRGB);
  colors.underIntensified = Read(&VUNGetUnderIntensifiedRGB);
  colors.updateNeeded = Read(&VUNGetUpdateNeededRGB);
  colors.handles = Read(&VUNGetHandlesRGB);
  colors.preselectedElement = Read(&VUNGetPreselectedElementRGB);
  colors.preselectedLineType = static_cast<unsigned int>(VUNGetPreselectedElement());
  UpdatePreview(colors);
}

// Paints from the given colours alone and touches neither the widgets nor the controller, so a
// caller can show a set of values without storing them.
void VUNColorsFrame::UpdatePreview(const PreviewColors& colors) {
  if (!preview_) return;
  preview_->SetGraduatedBackground(colors.graduated);
  const auto& background = colors.background;
  SetPreviewColor(VUNColorMap::kBackground, background[0], background[1], background[2]);
  preview_->SetBackgroundColor(Unit(background[0]), Unit(background[1]), Unit(background[2]), 1);
  const auto& selected = colors.selectedElement;
  SetPreviewColor(VUNColorMap::kSelectedElement, selected[0], selected[1], selected[2]);
  const auto& under = colors.underIntensified;
  SetPreviewColor(VUNColorMap::kUnderIntensified, under[0], under[1], under[2]);
  SetRGBA(updateNeededBox_, colors.updateNeeded);
  SetRGBA(handles_, colors.handles);
  SetRGBA(preselectedFace_, colors.preselectedElement);
  if (preselectedFace_) preselectedFace_->SetLineType(colors.preselectedLineType);
  // A single redraw after the last change, so no half-updated mix of old and new colours is drawn
  // on purpose in between.
  preview_->Draw();
}
