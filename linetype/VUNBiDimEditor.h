// The bi-dimensional pattern editor: the user draws the glyph of a font line type as strokes
// on the integer grid of a viewer (x 0..1000, y -500..500; y = 0 is the axis along which the
// pattern repeats). The cursor snaps to the nearest grid point; guide lines show the axes and
// the points of the stroke under way that the cursor lines up with. A click adds a point; a
// segment longer than 63 units in x or y is split so that every step fits a stroke code; the
// context button or a double click ends the stroke. Reset removes every stroke, Delete the
// last one, Reframe fits the view to the strokes.
#pragma once

#include <vector>

#include "VUNClassMacros.h"
#include "VUNDlgFrame.h"
#include "VUNGraphicAttributeSet.h"
#include "VUNLineFontFile.h"
#include "VUNMathPoint2Df.h"

class VUN2DCustomRep;
class VUN2DFixedArrowGP;
class VUN2DLineGP;
class VUN2DLineRep;
class VUNDlgPushButton;
class VUNManipulator;
class VUNNavigation2DViewer;
class VUNPatternCursorGP;
class VUNPatternGridGP;

class VUNBiDimEditor : public VUNDlgFrame {
  VUN_DECLARE_CLASS
 public:
  static constexpr int kHalfSize = 500;
  static constexpr int kStep = 63;

  VUNBiDimEditor(VUNDialog* parent, const VUNString& name, unsigned long long style, unsigned short glyph);
  ~VUNBiDimEditor() override;

  const char* GetResourceFilename(int level) const override;

  // The stroke codes of the strokes drawn (pairs flattened) and their number of pairs; none
  // when nothing was drawn or the glyph would need more pairs than a glyph holds.
  void GetStrokeCodes(std::vector<int>& codes, int& count) const;
  // The strokes drawn, in the order they were started, as integer points.
  std::vector<VUNLineFontFile::Stroke> GetStrokes() const;
  // The points of the stroke under way (inserted points included), x, y pairs.
  const std::vector<float>& GetPoints() const { return points_; }
  bool IsStarted() const { return started_ != 0; }
  VUNMathPoint2Df GetCursor() const { return {cursorX_, cursorY_}; }

  VUNNavigation2DViewer* GetViewer() const { return viewer_; }
  VUN2DCustomRep* GetGuides() const { return guides_; }
  VUN2DCustomRep* GetStrokeContainer() const { return strokes_; }
  VUN2DCustomRep* GetMarkers() const { return markers_; }
  VUN2DLineRep* GetRubberBand() const { return rubber_; }
  VUNPatternCursorGP* GetCursorPrimitive() const { return cursor_; }
  VUNDlgPushButton* GetButton(const char* key) const;

 private:
  void OnMove(VUNCommand*, VUNNotification*, VUNCommandClientData);
  void OnClick(VUNCommand*, VUNNotification*, VUNCommandClientData);
  void OnEdit(VUNCommand*, VUNNotification*, VUNCommandClientData);
  void OnContext(VUNCommand*, VUNNotification*, VUNCommandClientData);
  void OnReset(VUNCommand*, VUNNotification*, VUNCommandClientData);
  void OnDelete(VUNCommand*, VUNNotification*, VUNCommandClientData);
  void OnReframe(VUNCommand*, VUNNotification*, VUNCommandClientData);

  bool Click();
  void SegmentStep();
  void EndStroke();
  void ClearGuides();
  static bool Inside(float x, float y);

  std::vector<float> points_;
  int capacity_ = 250;
  int started_ = 0;
  int xmin_ = 99999, xmax_ = -99999, ymin_ = 99999, ymax_ = -99999;
  VUNNavigation2DViewer* viewer_ = nullptr;
  VUNManipulator* indicator_ = nullptr;  // the viewer's
  VUNPatternGridGP* grid_ = nullptr;
  VUN2DCustomRep* base_ = nullptr;     // owned
  VUN2DCustomRep* markers_ = nullptr;  // owned
  VUN2DLineRep* rubber_ = nullptr;     // owned
  VUN2DCustomRep* strokes_ = nullptr;  // owned
  VUN2DLineGP* current_ = nullptr;
  VUNPatternCursorGP* cursor_ = nullptr;
  VUN2DFixedArrowGP* arrowH_ = nullptr;
  VUN2DFixedArrowGP* arrowV_ = nullptr;
  VUN2DCustomRep* guides_ = nullptr;  // owned
  VUNMathPoint2Df last_;
  VUNDlgFrame* mainFrame_ = nullptr;
  VUNDlgFrame* controlFrame_ = nullptr;
  VUNDlgFrame* viewerFrame_ = nullptr;
  VUNDlgPushButton* reset_ = nullptr;
  VUNDlgPushButton* delete_ = nullptr;
  VUNDlgPushButton* reframe_ = nullptr;
  float cursorX_ = 0, cursorY_ = 0;
  VUNGraphicAttributeSet guideAttributes_;
};
