// The mono-dimensional pattern editor of one line type: 16 cells to switch on and off (the
// dash pattern), the repeat ratio, a preview line drawn with the line type, and the print
// definition, the dash lengths used when printing, typed as numbers separated by blanks.
// Every change is written to the line type table (or the display context's) at once.
#pragma once

#include <string>
#include <vector>

#include "VUNClassMacros.h"
#include "VUNDlgFrame.h"
#include "VUNGraphicAttributeSet.h"
#include "VUNLinetypeDefinition.h"
#include "VUNLinetypeKit.h"

class VUN2DCustomRep;
class VUN2DLineRep;
class VUN2DViewer;
class VUNDlgEditor;
class VUNDlgSpinner;
class VUNManipulator;
class VUNVizDisplayContext;

class VUNMonoDimEditor : public VUNDlgFrame {
  VUN_DECLARE_CLASS
 public:
  static constexpr float kCellSize = 16;
  static constexpr int kCells = 16;
  static constexpr int kOnColor = 0xFD;
  static constexpr int kOffColor = 0xF9;
  // A print value beyond this magnitude clears the print definition.
  static constexpr float kMaxPrintValue = 1000;
  // Room for the print text: as many values as the table holds, 8 characters each
  // ("-1000.0 "). A longer text (values that need more decimals) widens the field to it: the
  // text always shows every value the line type has.
  static constexpr int kPrintTextWidth = 8 * VUNLinetypeDefinition::kMaxSegments;

  VUNMonoDimEditor(VUNDialog* parent, const VUNString& name, unsigned long long style, unsigned short index,
                   VUNVizDisplayContext* context);
  ~VUNMonoDimEditor() override;

  const char* GetResourceFilename(int level) const override;

  unsigned short GetPattern() const { return pattern_; }
  unsigned short GetRatio() const { return ratio_; }
  unsigned short GetKind() const { return kind_; }
  VUN2DViewer* GetCellViewer() const { return cellViewer_; }
  VUN2DViewer* GetPreviewViewer() const { return previewViewer_; }
  VUN2DCustomRep* GetCells() const { return cells_; }
  VUN2DLineRep* GetPreview() const { return preview_; }
  VUNDlgSpinner* GetRatioSpinner() const { return ratioSpinner_; }
  VUNDlgEditor* GetPrintEditor() const { return printEditor_; }

  // The values a print text gives: its blank-separated tokens read as decimal numbers (the
  // longest leading numeric part, 0 without one), with a 0 put before a negative first value.
  static std::vector<float> ParsePrintText(const std::string& text);
  // The print text of `count` values, every one of them: each "%6.1f " where that reads back
  // as the same value, else the shortest decimal text that does, so that an edit of one
  // value leaves the others as they were.
  static std::string FormatPrintText(const float* values, int count);

 private:
  void OnCell(VUNCommand*, VUNNotification*, VUNCommandClientData);
  void OnRatio(VUNCommand*, VUNNotification*, VUNCommandClientData);
  void OnPrint(VUNCommand*, VUNNotification*, VUNCommandClientData);
  void Write();
  VUNGraphicAttributeSet CellAttributes(int cell) const;

  VUN2DViewer* cellViewer_ = nullptr;
  VUN2DViewer* previewViewer_ = nullptr;
  VUN2DCustomRep* cells_ = nullptr;        // owned
  VUN2DLineRep* preview_ = nullptr;        // owned
  VUNManipulator* manipulator_ = nullptr;  // owned
  VUNDlgSpinner* ratioSpinner_ = nullptr;
  VUNDlgEditor* printEditor_ = nullptr;
  unsigned short index_;
  unsigned short pattern_ = 0;
  unsigned short ratio_ = 1;
  unsigned short kind_ = 1;
  unsigned short segmentCount_ = 0;
  VUNVizDisplayContext* displayContext_;
};
