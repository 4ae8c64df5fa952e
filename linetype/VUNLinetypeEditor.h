// The line type editor of the line type editor panel: a button to the mono-dimensional
// (dash) editor, and the glyph browser, a viewer listing the 254 glyphs of the line font
// "LINE.font", each row filled with copies of its glyph. A click selects a glyph (the
// highlighted row); a double click opens the bi-dimensional editor on it, whose OK rewrites
// the glyph in the line font, after which the browser shows the reloaded font.
#pragma once

#include "VUNClassMacros.h"
#include "VUNDlgFrame.h"
#include "VUNLinetypeKit.h"

class VUN2DCustomRep;
class VUN2DPolygonRep;
class VUN2DViewer;
class VUNBiDimEditorPanel;
class VUNDlgPushButton;
class VUNManipulator;
class VUNVizDisplayContext;

class VUNLinetypeEditor : public VUNDlgFrame {
  VUN_DECLARE_CLASS
 public:
  static constexpr int kGlyphs = 254;
  static constexpr int kHighlightColor = 0xFB;
  static constexpr int kMarkerSymbol = 8;

  VUNLinetypeEditor(VUNDialog* parent, const VUNString& name, unsigned long long style);
  ~VUNLinetypeEditor() override;

  const char* GetResourceFilename(int level) const override;

  unsigned short GetSelectedGlyph() const { return selected_; }
  void SetDisplayContext(VUNVizDisplayContext* context);
  VUNVizDisplayContext* GetDisplayContext() const { return displayContext_; }

  VUN2DViewer* GetViewer() const { return viewer_; }
  VUN2DCustomRep* GetGlyphs() const { return glyphs_; }
  VUN2DPolygonRep* GetHighlight() const { return highlight_; }
  VUNBiDimEditorPanel* GetBiDimEditorPanel() const { return biDimPanel_.Get(); }
  // The model y of glyph g's row.
  static float RowY(int g) { return -8.0f * static_cast<float>(g - 1); }

  // Selects glyph `g` (1..254) as a click on its row does; false outside 1..254.
  bool SelectGlyph(int g);
  // Fills the browser from the line font as it is loaded now.
  void FillGlyphs();

 private:
  void OnActivate(VUNCommand*, VUNNotification*, VUNCommandClientData);
  void OnEdit(VUNCommand*, VUNNotification*, VUNCommandClientData);
  void OnBiDimOK(VUNCommand*, VUNNotification*, VUNCommandClientData);
  // The picked sub-element of the notification being raised, -1 without one.
  int Picked() const;
  void Highlight(int row);

  VUN2DViewer* viewer_ = nullptr;
  VUN2DCustomRep* glyphs_ = nullptr;      // owned
  VUN2DPolygonRep* highlight_ = nullptr;  // owned
  VUNDlgPushButton* monoButton_ = nullptr;
  VUNManipulator* manipulator_ = nullptr;  // owned
  VUNPanelRef<VUNBiDimEditorPanel> biDimPanel_;
  unsigned short selected_ = 1;
  VUNVizDisplayContext* displayContext_ = nullptr;
};
