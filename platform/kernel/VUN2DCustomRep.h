// A 2D representation built by hand: a list of graphic primitives, each with the attributes
// it is drawn with. It owns its primitives and destroys them with itself. A viewer it is
// added to shows it without owning it; either may go first, the other forgets it.
//
// Settings of the representation as a whole (colour, line type, highlight, low-light and
// inheritance) decide how its primitives are drawn; GetDrawStyle gives the result. While the
// representation is shown by a viewer, each setting is a line of the changes journal.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "VUNGraphicAttributeSet.h"
#include "VUNInlineVector.h"
#include "VUNMathBox2D.h"

class VUN2DViewer;
class VUNColorMap;
class VUNGraphicPrimitive;

// How one primitive is drawn: a colour (components 0 to 1) unless the drawer's default
// applies, and a line type (0: solid, the primitive's own).
struct VUN2DDrawStyle {
  bool hasColor = false;
  std::array<float, 4> rgba{};
  unsigned int lineType = 0;
  friend bool operator==(const VUN2DDrawStyle&, const VUN2DDrawStyle&) = default;
};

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

  // Bits of the inheritance mode: the representation's colour, or its line type, replaces
  // the primitives' own. Other bits are kept as given.
  static constexpr unsigned int kInheritColor = 0x4;
  static constexpr unsigned int kInheritLineType = 0x40;

  // The representation's colour, components 0 to 255; drawn when the inheritance mode has
  // kInheritColor.
  void SetColorRGBA(int r, int g, int b, int a);
  bool HasColorRGBA() const { return hasRGBA_; }
  const std::array<int, 4>& GetColorRGBA() const { return rgba_; }
  // Line type index of the kernel's table; drawn when the inheritance mode has kInheritLineType.
  void SetLineType(unsigned int lineType);
  unsigned int GetLineType() const { return lineType_; }
  // A non-zero mode draws the representation highlighted, in the viewer's colour-map entry
  // VUNColorMap::kSelectedElement; `second` is kept as given.
  void SetHighlightMode(int mode, int second);
  int GetHighlightMode() const { return highlight_[0]; }
  int GetHighlightSecond() const { return highlight_[1]; }
  // A non-zero mode draws it low-lighted, in entry VUNColorMap::kUnderIntensified.
  void SetLowlightMode(unsigned int mode);
  unsigned int GetLowlightMode() const { return lowlight_; }
  void SetInheritanceMode(unsigned int mode);
  unsigned int GetInheritanceMode() const { return inheritance_; }

  // How primitive `index` is drawn with the colour map `colors`: highlighted, else
  // low-lighted, else the inherited colour of the representation, else the primitive's true
  // colour, else its colour index; none of these leaves hasColor false. Out of range: default.
  VUN2DDrawStyle GetDrawStyle(int index, const VUNColorMap& colors) const;

  // "[line(1,2) 70 points, ...]", for the text print of a viewer, followed by the settings
  // that differ from a new representation's (" highlight 1,0 rgba 0,255,0,255 ...").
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
  // Adds "<first viewer's name> representation <n>: <what()>" to the journal; nothing while
  // no viewer shows the representation.
  template <class What>
  void Journal(What&& what) const;

  struct Item {
    VUNGraphicPrimitive* primitive;
    VUNGraphicAttributeSet attributes;
  };
  std::vector<Item> items_;
  VUNInlineVector<VUN2DViewer*, 1> viewers_;  // one viewer shows a representation, rarely more
  bool hasRGBA_ = false;
  std::array<int, 4> rgba_{};
  unsigned int lineType_ = 0;
  std::array<int, 2> highlight_{};
  unsigned int lowlight_ = 0;
  unsigned int inheritance_ = 0;
  VUNMathBox2D bounding_;
  VUNGraphicAttributeSet own_;
};
