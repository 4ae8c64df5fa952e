#include "VUN2DCustomRep.h"

#include <algorithm>

#include "VUN2DViewer.h"
#include "VUNGraphicPrimitive.h"

VUN2DCustomRep::~VUN2DCustomRep() {
  for (VUN2DViewer* viewer : viewers_) viewer->ForgetRep(this);
  for (Item& item : items_) item.primitive->Destroy();
}

void VUN2DCustomRep::AddGP(VUNGraphicPrimitive* primitive, VUNGraphicAttributeSet attributes) {
  if (!primitive) return;
  if (std::any_of(items_.begin(), items_.end(), [&](const Item& i) { return i.primitive == primitive; }))
    return;
  items_.push_back(Item{primitive, attributes});
}

int VUN2DCustomRep::RemoveGP(VUNGraphicPrimitive* primitive) {
  return std::erase_if(items_, [&](const Item& i) { return i.primitive == primitive; }) > 0 ? 1 : 0;
}

VUNGraphicPrimitive* VUN2DCustomRep::GetGP(int index) const {
  if (index < 0 || index >= GetGPSize()) return nullptr;
  return items_[static_cast<std::size_t>(index)].primitive;
}

VUNGraphicAttributeSet VUN2DCustomRep::GetAttributes(int index) const {
  if (index < 0 || index >= GetGPSize()) return {};
  return items_[static_cast<std::size_t>(index)].attributes;
}

void VUN2DCustomRep::Destroy() {
  delete this;
}

std::string VUN2DCustomRep::Describe() const {
  std::string text = "[";
  for (std::size_t i = 0; i < items_.size(); ++i) {
    if (i) text += ", ";
    text += items_[i].primitive->Describe();
  }
  return text + "]";
}

void VUN2DCustomRep::AttachViewer(VUN2DViewer* viewer) {
  if (std::find(viewers_.begin(), viewers_.end(), viewer) == viewers_.end()) viewers_.push_back(viewer);
}

void VUN2DCustomRep::DetachViewer(VUN2DViewer* viewer) {
  std::erase(viewers_, viewer);
}

int VUN2DCustomRep::Modify(VUNGraphicPrimitive* old, VUNGraphicPrimitive* replacement,
                           const VUNGraphicAttributeSet* attributes) {
  if (!replacement) return 0;
  auto it = std::find_if(items_.begin(), items_.end(), [&](const Item& i) { return i.primitive == old; });
  if (it == items_.end()) return 0;
  if (replacement != old &&
      std::any_of(items_.begin(), items_.end(), [&](const Item& i) { return i.primitive == replacement; }))
    return 0;
  it->primitive = replacement;
  if (attributes) it->attributes = *attributes;
  return 1;
}
