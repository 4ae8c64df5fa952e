// A display context: the line type table of one document or standard, with which line
// types it shows and the line font it draws its glyph line types with. A context starts
// from a copy of the kernel's table; its changes stay in it (recorded in the change journal
// as "display context 1: line type 12: ..."). Viewers that use a context point to it
// without owning it; its creator keeps it alive as long as they do.
#pragma once

#include <array>
#include <string>

#include "VUNLinetypeDefinition.h"
#include "VUNTypes.h"
#include "VUNUnicodeString.h"

class VUNVizDisplayContext {
 public:
  VUNVizDisplayContext();
  VUNVizDisplayContext(const VUNVizDisplayContext&) = delete;
  VUNVizDisplayContext& operator=(const VUNVizDisplayContext&) = delete;

  // The name of the line font in use, shared by every context ("LINE.font" at start).
  static VUNString currentLineTypeFont;

  // Small number of the context, 1, 2, ... in creation order.
  int GetId() const { return id_; }

  // As VUNGetLinetype and VUNSetLinetype, on this context's table.
  HRESULT GetLinetype(int index, unsigned short* pattern, unsigned short* ratio, unsigned short* kind) const;
  HRESULT SetLinetype(int index, unsigned short pattern, unsigned short ratio, unsigned short kind);
  // The print segments; `values` points into the context and stays valid until they change.
  HRESULT GetLinetypeSegments(int index, int* count, const float** values) const;
  HRESULT SetLinetypeSegments(int index, int count, const float* values);
  // The whole definition (the starting one outside 1..63).
  VUNLinetypeDefinition GetDefinition(int index) const;

  // 1 when line type k (1..63) is shown, 0 when hidden; 0 outside 1..63.
  int GetLineTypeVisibility(int k) const;
  HRESULT SetLineTypeVisibility(int k, int visible);

  // The line font file of the context: its file name and folder. Name "LINE.font" and an
  // empty folder until set.
  void GetLineTypeFontName(VUNString& name, VUNString& folder) const;
  void SetLineTypeFontName(const VUNString& name, const VUNString& folder);

 private:
  std::string JournalName() const;

  int id_;
  std::array<VUNLinetypeDefinition, VUNLinetypeDefinition::kCount> table_;
  std::array<int, VUNLinetypeDefinition::kCount> visible_;
  VUNString fontName_ = "LINE.font";
  VUNString fontFolder_;
};
