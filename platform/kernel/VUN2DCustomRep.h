// A 2D representation built by hand: a list of graphic primitives, each with the attributes
// it is drawn with. It owns its primitives and destroys them with itself. A viewer it is
// added to shows it without owning it; either may go first, the other forgets it.
#pragma once

#include <string>
#include <vector>

#include "VUNGraphicAttributeSet.h"
#include "VUNMathBox2D.h"

class VUN2DViewer;
class VUNGraphicPrimitive;

class VUN2DCustomRep {
 public:
  VUN2DCustomRep() = default;
  VUN2DCustomRep(const VUN2DCustomRep&) = delete;
  VUN2DCustomRep& operator=(const VUN2DCustomRep&) = delete;

  // Takes ownership of `primitive`, drawn with `attributes`. Null and repeats are ignored.
  void AddGP(VUNGraphicPrimitive* primitive, VUNGraphicAttributeSet attributes);
  // Gives `primitive` back to the caller, who destroys it. Returns 0 when it was not here.
  int RemoveGP(VUNGraphicPrimitive* primitive);
  int GetGPSize() const { return static_cast<int>(items_.size()); }
  // The primitive and attributes at `index`, or null / default attributes out of range.
  VUNGraphicPrimitive* GetGP(int index) const;
  VUNGraphicAttributeSet GetAttributes(int index) const;

  // Destroys the primitives and the representation, which leaves the viewers showing it.
  void Destroy();

  // "[line(1,2) 70 points, ...]", for the text print of a viewer.
  std::string Describe() const;

  // --- Replacing primitives and the bounding element ---
  // Puts `replacement` in the place of `old` (the same primitive is allowed: only its
  // attributes change), drawn with `attributes`, or with those of `old` when null. `old`
  // goes back to the caller, who destroys it. Returns 0, changing nothing, when `old` is
  // not here or `replacement` is null or already elsewhere in the list.
  int Modify(VUNGraphicPrimitive* old, VUNGraphicPrimitive* replacement,
             const VUNGraphicAttributeSet* attributes);
  int Modify(VUNGraphicPrimitive* old, VUNGraphicPrimitive* replacement,
             const VUNGraphicAttributeSet& attributes) {
    return Modify(old, replacement, &attributes);
  }
  // The box the representation is known to fill; all 0 until set.
  void SetBoundingElement(const VUNMathBox2D& box) { bounding_ = box; }
  const VUNMathBox2D& GetBoundingElement() const { return bounding_; }
  // The attributes of the representation itself: flag 1 (kNoEdit) keeps all its primitives
  // from being picked, flag 8 (kHidden) from being drawn.
  void SetGraphicAttributeSet(const VUNGraphicAttributeSet& attributes) { own_ = attributes; }
  const VUNGraphicAttributeSet& GetGraphicAttributeSet() const { return own_; }

 private:
  friend class VUN2DViewer;
  ~VUN2DCustomRep();
  void AttachViewer(VUN2DViewer* viewer);
  void DetachViewer(VUN2DViewer* viewer);

  struct Item {
    VUNGraphicPrimitive* primitive;
    VUNGraphicAttributeSet attributes;
  };
  std::vector<Item> items_;
  std::vector<VUN2DViewer*> viewers_;
  VUNMathBox2D bounding_;
  VUNGraphicAttributeSet own_;
};
