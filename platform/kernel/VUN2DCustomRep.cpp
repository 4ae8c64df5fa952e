/*
 * Keeps an ordered list of primitives with their attributes, plus settings for the representation
 * as a whole. Each setter stores its value and then hands Journal a lambda that words the change;
 * the stored values take effect when GetDrawStyle is asked for a primitive's style. Links to
 * viewers run both ways: viewers attach and detach themselves, and the destructor tells those
 * still attached to forget it. No primitive is in the list twice, which the destructor relies on.
 */
#include "VUN2DCustomRep.h"

#include <algorithm>
#include <cstdio>

#include "VUN2DViewer.h"
#include "VUNChangeJournal.h"
#include "VUNColorMap.h"
#include "VUNGraphicPrimitive.h"

namespace {
constexpr std::size_t kFewPrimitives = 4;
std::string Hex(unsigned int value) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%X", value);
  return text;
}

std::string Components(const std::array<int, 4>& c) {
  return std::to_string(c[0]) + "," + std::to_string(c[1]) + "," + std::to_string(c[2]) + "," +
         std::to_string(c[3]);
}

// Map colours have three components, so the result is made opaque.
VUN2DDrawStyle FromMap(const VUNColorMap& colors, int index) {
  const std::array<float, 3> c = colors.GetColor(index);
  return VUN2DDrawStyle{true, {c[0], c[1], c[2], 1.0f}, 0};
}

// Clamping happens here, not when the colour is stored: 300 draws as 1.0 and -5 as 0.
VUN2DDrawStyle FromRGBA(const std::array<int, 4>& c) {
  auto unit = [](int v) { return static_cast<float>(std::clamp(v, 0, 255)) / 255.0f; };
  return VUN2DDrawStyle{true, {unit(c[0]), unit(c[1]), unit(c[2]), unit(c[3])}, 0};
}
}  // namespace

// `what` is called inside the lambda given to Record, so the text is built only if Record runs it.
// The position counts from 1 in the first attached viewer's list: its second representation is
// written as "2".
template <class What>
void VUN2DCustomRep::Journal(What&& what) const {
  if (viewers_.empty()) return;
  VUNChangeJournal::Record([&] {
    const VUN2DViewer& viewer = *viewers_[0];
    const std::vector<VUN2DCustomRep*>& reps = viewer.GetReps();
    const auto position = std::find(reps.begin(), reps.end(), this) - reps.begin() + 1;
    return VUNChangeJournal::Words("Viewer.Representation",
                                   {viewer.JournalName(), std::to_string(position), what()});
  });
}

void VUN2DCustomRep::AttachViewer(VUN2DViewer* viewer) {
  // Repeats are dropped, so the destructor calls ForgetRep once per viewer.
  if (std::find(viewers_.begin(), viewers_.end(), viewer) == viewers_.end()) viewers_.push_back(viewer);
}

void VUN2DCustomRep::DetachViewer(VUN2DViewer* viewer) {
  viewers_.erase(viewer);
}

VUN2DCustomRep::~VUN2DCustomRep() {
  // The viewers let go while the primitives still exist. The loop walks viewers_ itself, so
  // ForgetRep must not detach from it.
  for (VUN2DViewer* viewer : viewers_) viewer->ForgetRep(this);
  for (Item& item : items_) item.primitive->Destroy();
}

void VUN2DCustomRep::AddGP(VUNGraphicPrimitive* primitive, VUNGraphicAttributeSet attributes) {
  if (!primitive) return;
  // A second entry for the same primitive would have it destroyed twice. The attributes of a
  // repeat are dropped too; Modify changes them.
  if (std::any_of(items_.begin(), items_.end(), [&](const Item& i) { return i.primitive == primitive; }))
    return;
  // A representation built by hand has a few primitives: room for them at the first.
  if (items_.empty()) items_.reserve(kFewPrimitives);
  items_.push_back(Item{primitive, attributes});
}

int VUN2DCustomRep::RemoveGP(VUNGraphicPrimitive* primitive) {
  // The primitives after the removed one move down: taking out index 1 of three makes index 2 the
  // new index 1.
  return std::erase_if(items_, [&](const Item& i) { return i.primitive == primitive; }) > 0 ? 1 : 0;
}

VUNGraphicPrimitive* VUN2DCustomRep::GetGP(int index) const {
  // Checked while still signed, since a negative index would turn into a huge one in the cast
  // below.
  if (index < 0 || index >= GetGPSize()) return nullptr;
  return items_[static_cast<std::size_t>(index)].primitive;
}

VUNGraphicAttributeSet VUN2DCustomRep::GetAttributes(int index) const {
  if (index < 0 || index >= GetGPSize()) return {};
  return items_[static_cast<std::size_t>(index)].attributes;
}

void VUN2DCustomRep::Destroy() {
  // Needs an object made with new; no pointer to it may be used afterwards.
  delete this;
}

void VUN2DCustomRep::SetColorRGBA(int r, int g, int b, int a) {
  rgba_ = {r, g, b, a};
  hasRGBA_ = true;
  Journal([&] {
    return VUNChangeJournal::Words("Rep.Colour", {std::to_string(r) + " " + std::to_string(g) + " " +
                                                  std::to_string(b) + " " + std::to_string(a)});
  });
}

void VUN2DCustomRep::SetLineType(unsigned int lineType) {
  lineType_ = lineType;
  Journal([&] { return VUNChangeJournal::Words("Rep.LineType", {std::to_string(lineType)}); });
}

void VUN2DCustomRep::SetHighlightMode(int mode, int second) {
  highlight_ = {mode, second};
  Journal([&] {
    return VUNChangeJournal::Words("Rep.Highlight", {std::to_string(mode), std::to_string(second)});
  });
}

void VUN2DCustomRep::SetLowlightMode(unsigned int mode) {
  lowlight_ = mode;
  Journal([&] { return VUNChangeJournal::Words("Rep.Lowlight", {std::to_string(mode)}); });
}

void VUN2DCustomRep::SetInheritanceMode(unsigned int mode) {
  inheritance_ = mode;
  // Written in hexadecimal because the mode is a set of bits: both inheritance bits together give
  // 0x44.
  Journal([&] { return VUNChangeJournal::Words("Rep.Inheritance", {Hex(mode)}); });
}

VUN2DDrawStyle VUN2DCustomRep::GetDrawStyle(int index, const VUNColorMap& colors) const {
  if (index < 0 || index >= GetGPSize()) return {};
  VUN2DDrawStyle style;
  const VUNGraphicAttributeSet& attributes = items_[static_cast<std::size_t>(index)].attributes;
  // The first case that holds wins, and only the first highlight value counts. The hasRGBA_ test
  // lets a primitive keep its own colour when inheritance is on but no colour was ever set;
  // otherwise it would draw with the initial 0,0,0,0.
  if (highlight_[0])
    style = FromMap(colors, VUNColorMap::kSelectedElement);
  else if (lowlight_)
    style = FromMap(colors, VUNColorMap::kUnderIntensified);
  else if ((inheritance_ & kInheritColor) && hasRGBA_)
    style = FromRGBA(rgba_);
  else if (attributes.HasColorRGBA())
    style = FromRGBA(attributes.GetColorRGBA());
  else if (attributes.GetColor() >= 0 && attributes.GetColor() < VUNColorMap::kSize)
    style = FromMap(colors, attributes.GetColor());
  // Must follow the colour choice, which overwrites the whole style with line type 0. It is
  // independent of that choice, so a highlighted primitive takes the inherited line type as well.
  if (inheritance_ & kInheritLineType) style.lineType = lineType_;
  return style;
}

std::string VUN2DCustomRep::Describe() const {
  std::string text = "[";
  for (std::size_t i = 0; i < items_.size(); ++i) {
    if (i) text += ", ";
    text += items_[i].primitive->Describe();
  }
  text += "]";
  if (highlight_[0] || highlight_[1])
    text += " highlight " + std::to_string(highlight_[0]) + "," + std::to_string(highlight_[1]);
  if (lowlight_) text += " low-light " + std::to_string(lowlight_);
  // Tests the flag rather than the value, since 0,0,0,0 can be set on purpose.
  if (hasRGBA_) text += " rgba " + Components(rgba_);
  if (lineType_) text += " line type " + std::to_string(lineType_);
  if (inheritance_) text += " inheritance " + Hex(inheritance_);
  return text;
}

int VUN2DCustomRep::Modify(VUNGraphicPrimitive* old, VUNGraphicPrimitive* replacement,
                           const VUNGraphicAttributeSet* attributes) {
  if (!replacement) return 0;
  auto it = std::find_if(items_.begin(), items_.end(), [&](const Item& i) { return i.primitive == old; });
  if (it == items_.end()) return 0;
  // Passing the same primitive skips this test, as it would find itself in the list. All tests
  // come before the first change, so a refused call leaves the list as it was.
  if (replacement != old &&
      std::any_of(items_.begin(), items_.end(), [&](const Item& i) { return i.primitive == replacement; }))
    return 0;
  // The slot is reused, so the index and the drawing attributes stay unless new attributes are
  // given.
  it->primitive = replacement;
  if (attributes) it->attributes = *attributes;
  return 1;
}
