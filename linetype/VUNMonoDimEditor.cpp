/*
 * Edits one line type in place: its 16-bit pattern as a row of clickable cells, its ratio in a
 * spinner and its print lengths as text. The constructor loads the line type into pattern_, ratio_
 * and kind_ and builds the controls from them. OnCell and OnRatio each change one of these members
 * and then call Write, which sends all three; OnPrint sends the parsed text through a separate
 * call. The preview line refers to the line type by number, so it is redrawn after the write.
 */
#include "VUNMonoDimEditor.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "VUN2DCustomRep.h"
#include "VUN2DLineRep.h"
#include "VUN2DRectangleGP.h"
#include "VUN2DViewer.h"
#include "VUNDlgEditor.h"
#include "VUNDlgLabel.h"
#include "VUNDlgSpinner.h"
#include "VUNLinetypeDefinition.h"
#include "VUNLinetypeKit.h"
#include "VUNLinetypeTable.h"
#include "VUNManipulator.h"
#include "VUNMetaClass.h"
#include "VUNVizDisplayContext.h"

VUN_IMPLEMENT_CLASS(VUNMonoDimEditor, VUNKindImplementation, VUNDlgFrame, "VUNNull")

namespace {
VUNGraphicPrimitive* NewCell(int i) {
  // Cell i covers x from 16i to 16i + 16, so cell 15 ends at 256, the width both viewers are
  // framed on.
  const float x = VUNMonoDimEditor::kCellSize * static_cast<float>(i);
  return new VUN2DRectangleGP({x, 0}, {x + VUNMonoDimEditor::kCellSize, VUNMonoDimEditor::kCellSize}, 1);
}

// The longest leading decimal number of `token` (sign, digits, a point, digits); 0 without.
float LeadingNumber(std::string_view token) {
  std::size_t i = 0;
  bool negative = false;
  // One sign at most is taken: "--5" stops at the second sign and gives 0.
  if (i < token.size() && (token[i] == '-' || token[i] == '+')) negative = token[i++] == '-';
  double value = 0;
  bool digits = false;
  for (; i < token.size() && token[i] >= '0' && token[i] <= '9'; ++i) {
    value = value * 10 + (token[i] - '0');
    digits = true;
    if (value > 1e9) return negative ? -1e9f : 1e9f;  // beyond every limit already
  }
  if (i < token.size() && token[i] == '.') {
    double unit = 0.1;
    // Each further digit weighs a tenth of the one before: "2.25" is 2 + 2 * 0.1 + 5 * 0.01.
    // Reading stops at the first other character, so "1e3" gives 1.
    for (++i; i < token.size() && token[i] >= '0' && token[i] <= '9'; ++i, unit /= 10) {
      value += (token[i] - '0') * unit;
      digits = true;
    }
  }
  // A lone sign or point has no digit and counts as 0, while "-.5" has one and gives -0.5.
  if (!digits) return 0;
  return static_cast<float>(negative ? -value : value);
}
}  // namespace

VUNMonoDimEditor::VUNMonoDimEditor(VUNDialog* parent, const VUNString& name, unsigned long long style,
                                   unsigned short index, VUNVizDisplayContext* context)
    : VUNDlgFrame(parent, name, style | 1), index_(index), displayContext_(context) {
  auto* label = new VUNDlgLabel(this, "MonoDimLabel");
  auto* cellFrame = new VUNDlgFrame(this, "MonoDimFrame", 0xC0001);
  cellViewer_ = new VUN2DViewer(cellFrame, "MonoDimViewer", 0x80000, 256, 16, 4);
  VUNInstallViewerShorthand(cellViewer_);
  auto* previewLabel = new VUNDlgLabel(this, "MonoDimPreviewLabel");
  auto* previewFrame = new VUNDlgFrame(this, "MonoDimPreviewFrame", 0xC0001);
  previewViewer_ = new VUN2DViewer(previewFrame, "MonoDimPreviewViewer", 0x80000, 256, 16, 4);
  cellViewer_->SetBackgroundIndicator(nullptr);
  previewViewer_->SetBackgroundIndicator(nullptr);
  VUNSetLinetypeViewerColors(cellViewer_);
  VUNSetLinetypeViewerColors(previewViewer_);
  if (context) previewViewer_->SetDisplayContext(context);

  VUNLinetypeDefinition d = VUNReadLinetype(context, index);
  if (d.kind == 2) {
    // A glyph line type becomes a dash pattern, starting from line type 1's.
    const VUNLinetypeDefinition first = VUNReadLinetype(context, 1);
    d.pattern = first.pattern;
    d.ratio = first.ratio;
    d.kind = first.kind;
    // Written straight away, so merely opening the editor on a glyph line type changes the table.
    VUNWriteLinetype(context, index, d.pattern, d.ratio, d.kind);
  }
  pattern_ = d.pattern;
  // A stored ratio of 0 becomes 1, the spinner's lowest value; the table gets it with the next
  // cell or ratio change.
  ratio_ = d.ratio == 0 ? 1 : d.ratio;
  kind_ = d.kind;

  cells_ = new VUN2DCustomRep;
  // Cells are added in bit order, because OnCell uses the picked sub-element number directly as
  // the bit number.
  for (int i = 0; i < kCells; ++i) cells_->AddGP(NewCell(i), CellAttributes(i));
  cellViewer_->AddRep(cells_);
  preview_ = new VUN2DLineRep({0, 8}, {256, 8});
  preview_->SetLineType(index);
  previewViewer_->AddRep(preview_);
  manipulator_ = new VUNManipulator(this, "MonoDimManipulator", cells_);
  VUNConnect<VUNMonoDimEditor>(this, manipulator_, VUNManipulator::GetVUNActivate(),
                               &VUNMonoDimEditor::OnCell);

  auto* ratioLabel = new VUNDlgLabel(this, "MonoDimRatioLabel");
  ratioSpinner_ = new VUNDlgSpinner(this, "MonoDimRatioSpinner", 0x40000);
  ratioSpinner_->SetRange(1, 255, 254);
  ratioSpinner_->SetCurrentValue(ratio_, 0);
  ratioSpinner_->SetVisibleTextWidth(3);
  ratioSpinner_->SetFormat("%3.f");
  for (VUNNotification* n :
       {VUNDlgSpinner::GetSpinnerModifyNotification(), VUNDlgSpinner::GetSpinnerBtnUpNotification(),
        VUNDlgSpinner::GetSpinnerBtnDownNotification()})
    VUNConnect<VUNMonoDimEditor>(this, ratioSpinner_, n, &VUNMonoDimEditor::OnRatio);

  auto* printLabel = new VUNDlgLabel(this, "MonoDimPrintLabel");
  printEditor_ = new VUNDlgEditor(this, "MonoDimPrintEditor");
  printEditor_->SetVisibleTextWidth(30);
  int count = 0;
  const float* values = nullptr;
  if (context)
    context->GetLinetypeSegments(index, &count, &values);
  else
    values = VUNGetLinetypeSegments(index, &count);
  segmentCount_ = static_cast<unsigned short>(count);
  const std::string text = FormatPrintText(values, count);
  // A field shorter than its text would cut the values at its end.
  printEditor_->SetMaxCharacterWidth(std::max(kPrintTextWidth, static_cast<int>(text.size())));
  printEditor_->SetText(text);
  // Connected only after the field is filled, so the SetText above finds no handler that would
  // write the values back.
  VUNConnect<VUNMonoDimEditor>(this, printEditor_, VUNDlgEditor::GetEditModifyNotification(),
                               &VUNMonoDimEditor::OnPrint);

  label->SetGridConstraints(0, 0, 1, 1, 30);
  ratioLabel->SetGridConstraints(0, 1, 1, 1, 30);
  cellFrame->SetGridConstraints(1, 0, 1, 1, 30);
  ratioSpinner_->SetGridConstraints(1, 1, 1, 1, 30);
  previewLabel->SetGridConstraints(2, 0, 1, 1, 30);
  previewFrame->SetGridConstraints(3, 0, 1, 1, 30);
  printLabel->SetGridConstraints(4, 0, 1, 1, 30);
  printEditor_->SetGridConstraints(5, 0, 1, 1, 30);
  cellViewer_->SetGridConstraints(0, 0, 1, 1, 30);
  previewViewer_->SetGridConstraints(0, 0, 1, 1, 30);
  cellViewer_->ReframeOn(0, 256, 0, 16);
  previewViewer_->ReframeOn(0, 256, 0, 16);
}

VUNMonoDimEditor::~VUNMonoDimEditor() {
  if (cells_) cells_->Destroy();
  if (preview_) preview_->Destroy();
  cells_ = nullptr;
  preview_ = nullptr;
  if (manipulator_) {
    // Done while manipulator_ still exists, since the call names it as the sender.
    RemoveAnalyseNotificationCB(manipulator_, VUNManipulator::GetVUNActivate());
    delete manipulator_;
  }
  manipulator_ = nullptr;
}

const char* VUNMonoDimEditor::GetResourceFilename(int level) const {
  return level > 0 ? VUNDlgFrame::GetResourceFilename(level - 1) : "VUNMonoDimEditor";
}

VUNGraphicAttributeSet VUNMonoDimEditor::CellAttributes(int cell) const {
  VUNGraphicAttributeSet a;
  // Bit 0 is the leftmost cell: pattern 0x0005 lights cells 0 and 2.
  a.SetColor((pattern_ >> cell) & 1u ? kOnColor : kOffColor);
  return a;
}

void VUNMonoDimEditor::Write() {
  VUNWriteLinetype(displayContext_, index_, pattern_, ratio_, kind_);
}

void VUNMonoDimEditor::OnCell(VUNCommand*, VUNNotification*, VUNCommandClientData) {
  const VUNManipulatorData* data = manipulator_->GetDataNotification();
  const VUNPickPath* pick = data ? data->GetPickPathUnder() : nullptr;
  // A pick that hits no cell leaves the pattern and the table untouched.
  if (!pick || !pick->HasSubElement()) return;
  const int i = pick->GetCurrentSubElement();
  if (i < 0 || i >= kCells) return;
  // Flips one bit: with i = 3, 0x000F becomes 0x0007. This must come before CellAttributes, which
  // reads the new pattern_.
  pattern_ = static_cast<unsigned short>(pattern_ ^ (1u << i));
  VUNGraphicPrimitive* old = cells_->GetGP(i);
  const VUNGraphicAttributeSet a = CellAttributes(i);
  // The old cell is destroyed only once Modify reports success, as cells_ may otherwise still hold
  // it.
  if (cells_->Modify(old, NewCell(i), &a)) old->Destroy();
  Write();
  cellViewer_->Draw();
  previewViewer_->Draw();
}

void VUNMonoDimEditor::OnRatio(VUNCommand*, VUNNotification*, VUNCommandClientData) {
  const float value = ratioSpinner_->GetCurrentValue();
  // Clamped before the cast, then cut to a whole number: 0.4 gives 1, 7.9 gives 7 and 300 gives
  // 255.
  ratio_ = static_cast<unsigned short>(value < 1 ? 1 : value > 255 ? 255 : static_cast<int>(value));
  Write();
  previewViewer_->Draw();
}

std::vector<float> VUNMonoDimEditor::ParsePrintText(const std::string& text) {
  std::vector<float> values;
  std::size_t i = 0;
  while (i < text.size()) {
    if (text[i] == ' ') {
      ++i;
      continue;
    }
    // The last token has no blank after it, so find returns npos and min turns that into the
    // text's end. Only the blank separates: a tab stays inside its token and ends the number
    // there.
    const std::size_t end = std::min(text.find(' ', i), text.size());
    values.push_back(LeadingNumber(std::string_view(text).substr(i, end - i)));
    i = end;
  }
  // "-3 5" gives 0, -3, 5. The added 0 counts towards the segment limit in OnPrint.
  if (!values.empty() && values.front() < 0) values.insert(values.begin(), 0.0f);
  return values;
}

std::string VUNMonoDimEditor::FormatPrintText(const float* values, int count) {
  std::string text;
  // The longest finite float needs 52 characters at 9 decimals: sign, 39 digits, point, decimals,
  // blank and terminator.
  char value[64];
  for (int i = 0; values && i < count; ++i) {
    const double v = static_cast<double>(values[i]);
    // 0.125 does not survive one or two decimals and ends as "0.125". The width of 6 pads with
    // leading blanks, which the check below must skip because LeadingNumber would stop at them and
    // return 0.
    std::snprintf(value, sizeof value, "%6.1f ", v);
    // More decimals where one does not give the value back (as the text is read again).
    for (int decimals = 2; decimals <= 9 && LeadingNumber(value + std::strspn(value, " ")) != values[i];
         ++decimals)
      std::snprintf(value, sizeof value, "%6.*f ", decimals, v);
    text += value;
  }
  return text;
}

void VUNMonoDimEditor::OnPrint(VUNCommand*, VUNNotification*, VUNCommandClientData) {
  // One bad value drops them all: "5 2000" exceeds 1000, so count is 0 and the 5 goes too. The
  // typed text stays in the field, and the next modification parses it afresh. An empty text also
  // clears the definition.
  const std::vector<float> values = ParsePrintText(printEditor_->GetText().str());
  bool fits = values.size() <= static_cast<std::size_t>(VUNLinetypeDefinition::kMaxSegments);
  for (float v : values) fits = fits && std::fabs(v) <= kMaxPrintValue;
  // A value out of bounds, or too many of them, clears the print definition until the text
  // is corrected.
  const int count = fits ? static_cast<int>(values.size()) : 0;
  VUNWriteLinetypeSegments(displayContext_, index_, count, count ? values.data() : nullptr);
  segmentCount_ = static_cast<unsigned short>(count);
}
