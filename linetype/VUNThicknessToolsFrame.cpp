/*
 * Builds a page whose list mirrors the kernel's thickness table and whose check button mirrors one
 * general setting, and writes user changes straight through. The constructor inserts the rows
 * before any callback listens; later LoadValues calls replace only the cells whose size differs
 * from shownPixels_ or shownMM_. A typed cell is parsed by KeptPixels or KeptMillimetres, set in
 * the kernel and read back, so that cell and array agree with the kernel. CheckCell uses the same
 * two parsers for the list and for the input check.
 */
#include "VUNThicknessToolsFrame.h"

#include <charconv>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "VUNApplicationFrame.h"
#include "VUNDialogInput.h"
#include "VUNDlgCheckButton.h"
#include "VUNDlgLabel.h"
#include "VUNDlgLock.h"
#include "VUNDlgMultiList.h"
#include "VUNDlgToolsOptionsFrame.h"
#include "VUNInputText.h"
#include "VUNLinetypeKit.h"
#include "VUNMetaClass.h"
#include "VUNMsgCatalog.h"
#include "VUNRepositoryFunctions.h"
#include "VUNSettingFrameKit.h"
#include "VUNSettingRepository.h"
#include "VUNStandardRepositories.h"
#include "VUNThicknessTable.h"

VUN_IMPLEMENT_CLASS(VUNThicknessToolsFrame, VUNKindImplementation, VUNDlgFrame, "VUNNull")

namespace {
constexpr const char* kCatalogue = "VUNThicknessToolsFrame";
constexpr const char* kGeneralCatalogue = "VUNGeneralSettingsDialog";
// One string names both the setting in the general repository and the check button, so changing it
// also changes which setting is read and written.
constexpr const char* kSystemFonts = "SystemFonts";

// The column titles, from the frame's catalogue; the English ones without it (or without a key,
// so that no bare key is shown).
void LoadColumnTitles(VUNUnicodeString (&titles)[3]) {
  // Both arrays run in column order: entry i belongs to column i of the list.
  const char* keys[] = {"Index.Title", "Pixel.Title", "MM.Title"};
  const char* fallbacks[] = {"Index", "Size in pixel", "Size in mm"};
  VUNMsgCatalog catalogue;
  const bool loaded = catalogue.LoadMsgCatalog(kCatalogue) != 0;
  // A failed load skips FindMsg for all three columns, while a single missing key falls back for
  // its own column only.
  for (int i = 0; i < 3; ++i)
    if (!loaded || !catalogue.FindMsg(keys[i], titles[i])) titles[i] = fallbacks[i];
}

// Returns a view into the caller's characters, so the result is valid only as long as the text
// passed in.
std::string_view Trimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  // from_chars reads a minus sign but no plus, so one plus is dropped here and "+12" reads as 12.
  // A lone "+" stays and then fails to parse.
  if (s.size() > 1 && s.front() == '+') s.remove_prefix(1);
  return s;
}

// The whole text (blanks around it aside) as one number: "12abc" and "3.5" are no pixel size.
template <class T>
bool ScanWhole(std::string_view text, T& value) {
  const std::string_view s = Trimmed(text);
  if (s.empty()) return false;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  // The end test refuses a tail: for an int, "3.5" stops at the point after reading 3, short of
  // the end of the text. A number too large for T sets ec and is refused too.
  return ec == std::errc() && end == s.data() + s.size();
}

// The sizes the page keeps for a typed cell, none for a text it puts back: one reading for the
// page and for the check of the input route, so that both take the same texts.
std::optional<int> KeptPixels(std::string_view text) {
  int pixels = 0;
  if (!ScanWhole(text, pixels) || pixels < VUNThicknessMinPixels || pixels > VUNThicknessMaxPixels)
    return std::nullopt;
  return pixels;
}

std::optional<float> KeptMillimetres(std::string_view text) {
  float mm = 0;
  // The range test is negated as a whole because from_chars also parses "nan": NaN fails both
  // comparisons and is refused, whereas testing for below or above the range would let it through.
  if (!ScanWhole(text, mm) || !(mm >= VUNThicknessMinMM && mm <= VUNThicknessMaxMM)) return std::nullopt;
  return mm;
}

// What a user may type into a cell of the list, in the page's words: empty when the text may
// be typed. A size the page would not keep is refused before it is typed, rather than shown
// again silently.
std::string CheckCell(int row, int column, std::string_view text) {
  // Negative rows are not tested here; CheckCellInput turns them away before it calls.
  if (row >= VUNThicknessCount)
    return "a row from 0 to " + std::to_string(VUNThicknessCount - 1) + " (thickness ROW + 1)";
  if (column == 1) {
    if (KeptPixels(text)) return {};
    return "a size in pixels from " + std::to_string(VUNThicknessMinPixels) + " to " +
           std::to_string(VUNThicknessMaxPixels) + " in column 1";
  }
  // The bounds in this message are literal text, unlike the pixel ones, so a change of
  // VUNThicknessMinMM or VUNThicknessMaxMM has to be carried over by hand.
  if (column == 2) {
    if (KeptMillimetres(text)) return {};
    return "a size in mm from 0 to 999.99 in column 2";
  }
  return "column 1 (pixels) or 2 (mm); column 0 is not editable";
}

// The same check of a ROW,COLUMN,TEXT input, run on the whole input before any of it is
// played, so that a bad cell anywhere in the run types nothing.
std::string CheckCellInput(std::string_view value) {
  const std::vector<std::string_view> parts = VUNInputText::Split(value, ',');
  // With fewer than three parts neither number is read, and the empty values lead to the format
  // reminder below.
  const std::optional<int> row = parts.size() >= 3 ? VUNInputText::Int(parts[0]) : std::nullopt;
  const std::optional<int> column = parts.size() >= 3 ? VUNInputText::Int(parts[1]) : std::nullopt;
  if (!row || !column || *row < 0 || *column < 0) return "ROW,COLUMN,TEXT";
  // The text is cut from the whole input instead of taken from parts[2], so that commas in it
  // survive. For "4,2,1,5" the cut starts at 1 + 1 + 2 = 4 and gives "1,5", which is then refused
  // as a size instead of being read as 1.
  return CheckCell(*row, *column, value.substr(parts[0].size() + parts[1].size() + 2));
}
// The constant exists for its initialiser: the comma expression registers the check during static
// initialisation and then yields true.
[[maybe_unused]] const bool registered =
    (VUNDialogInput::RegisterEarlyCheck("ThicknessList", &CheckCellInput), true);
}  // namespace

VUNThicknessToolsFrame::VUNThicknessToolsFrame(VUNDialog* parent, const VUNString& name,
                                               unsigned long long style)
    : VUNDlgFrame(parent, name, style) {
  VUNSettingRepository* thickness = VUNGetThicknessRepository();
  VUNUnicodeString titles[3];
  LoadColumnTitles(titles);

  auto* box = new VUNDlgToolsOptionsFrame(this, "ThicknessFrame", "", 1);
  box->SetGridConstraints(0, 0, 1, 1, 30);
  SetGridRowResizable(0);
  VUNDlgFrame* inner = box->GetOptionsFrame();
  list_ = new VUNDlgMultiList(inner, "ThicknessList", 0);
  // The list is created first because the lock is associated with it. The lock itself may be null,
  // hence the guard.
  thicknessLock_ = VUNMakeRepositoryLock(inner, "ThicknessLock", thickness, VUNThicknessPixelSetting);
  if (thicknessLock_) {
    thicknessLock_->AddAssociatedDialog(list_);
    thicknessLock_->SetGridConstraints(0, 0, 1, 1, 78);
    VUNConnect<VUNThicknessToolsFrame>(this, thicknessLock_, VUNDlgCheckButton::GetChkBModifyNotification(),
                                       &VUNThicknessToolsFrame::OnThicknessLock);
  }
  list_->SetGridConstraints(0, 1, 1, 1, 30);
  list_->SetColumnTitles(3, titles);
  // Creates the rows and fills the arrays of shown sizes that later replaces compare with. It runs
  // before OnCell is connected, so the filling is not taken for an edit.
  FillRows(VUNDlgMultiList::kInsert);
  for (int c = 0; c < 3; ++c) {
    list_->SetColumnVisibility(c, VUNDlgShown);
    list_->SetColumnTextWidth(c, 10);
  }
  list_->SetVisibleLineCount(8);
  list_->SetVisibleColumnCount(3);
  list_->SetColumnEditable(kPixelColumn, 1);
  list_->SetColumnEditable(kMMColumn, 1);
  list_->SetCellCheck(&CheckCell);
  // The warnings take grid rows 1 to 3, under the list in row 0.
  if (VUNDocumentWindowOpen()) {
    const char* keys[] = {"WarningLabel1", "WarningLabel2", "WarningLabel3"};
    for (int i = 0; i < 3; ++i) (new VUNDlgLabel(inner, keys[i]))->SetGridConstraints(i + 1, 1, 1, 1, 30);
  }
  VUNConnect<VUNThicknessToolsFrame>(this, list_, VUNDlgMultiList::GetListCellModifyNotification(),
                                     &VUNThicknessToolsFrame::OnCell);

  general_ = VUNSettingRepository::GetRepository(VUNRepFrameGeneral, 0, 1, nullptr);
  auto* fontsBox = new VUNDlgToolsOptionsFrame(this, "SystemFontsFrame", "I_Empty", 6);
  fontsBox->SetGridConstraints(1, 0, 1, 1, 30);
  // Style 6 starts a frame hidden, and nothing else would show the switch.
  fontsBox->SetVisibility(VUNDlgShown);
  VUNDlgFrame* fonts = fontsBox->GetOptionsFrame();
  systemFontsLock_ = VUNMakeRepositoryLock(fonts, "SystemFontsLock", general_, kSystemFonts);
  systemFonts_ = new VUNDlgCheckButton(fonts, kSystemFonts, 0);
  if (systemFontsLock_) {
    systemFontsLock_->AddAssociatedDialog(systemFonts_);
    systemFontsLock_->SetGridConstraints(0, 0, 1, 1, 30);
  }
  systemFonts_->SetGridConstraints(0, 1, 1, 1, 30);
  SetGridRowResizable(1);
  // The button's state is not set in this constructor; LoadValues has to run for the stored value
  // to show.
  VUNListen<VUNThicknessToolsFrame>(this, systemFonts_, &VUNThicknessToolsFrame::OnSystemFonts);
}

// Clears the pointers without deleting anything; with list_ null, FillRows and OnCell return at
// once.
VUNThicknessToolsFrame::~VUNThicknessToolsFrame() {
  thicknessLock_ = nullptr;
  list_ = nullptr;
  general_ = nullptr;
  systemFonts_ = nullptr;
  systemFontsLock_ = nullptr;
}

// Level 0 is this page's own catalogue; a higher level goes to the base class reduced by one, so
// each class answers for its own level.
const char* VUNThicknessToolsFrame::GetResourceFilename(int level) const {
  return level > 0 ? VUNDlgFrame::GetResourceFilename(level - 1) : kCatalogue;
}

VUNUnicodeString VUNThicknessToolsFrame::PixelText(int pixels) {
  char text[16];
  // A 32-bit int needs at most 11 characters with its sign, so the conversion fits and ec is not
  // tested.
  const auto [end, ec] = std::to_chars(text, text + sizeof text, pixels);
  return std::string_view(text, static_cast<std::size_t>(end - text));
}

VUNUnicodeString VUNThicknessToolsFrame::MMText(float millimetres) {
  // "%6.2f": two decimals, right-aligned in six characters (to_chars rounds as printf does).
  char digits[64];
  const auto [end, ec] = std::to_chars(digits, digits + sizeof digits, static_cast<double>(millimetres),
                                       std::chars_format::fixed, 2);
  if (ec != std::errc()) return "";
  const std::size_t n = static_cast<std::size_t>(end - digits);
  // 0.35 gives n = 4 and gets two blanks in front; 999.99 fills the six characters and gets none.
  // Trimmed removes the blanks when such a text is read back from a cell.
  std::string text(n < 6 ? 6 - n : 0, ' ');
  text.append(digits, n);
  return text;
}

void VUNThicknessToolsFrame::ShowPixels(int index, int pixels, int flag) {
  int& shown = shownPixels_[static_cast<std::size_t>(index - 1)];
  // Only a replace may be skipped: an insert must create the cell even for a size of 0, which
  // equals the array's initial value.
  if (flag == VUNDlgMultiList::kReplace && shown == pixels) return;
  shown = pixels;
  list_->SetColumnItem(kPixelColumn, PixelText(pixels), index - 1, flag);
}

void VUNThicknessToolsFrame::ShowMM(int index, float mm, int flag) {
  float& shown = shownMM_[static_cast<std::size_t>(index - 1)];
  // Compares the floats and not their texts, so two sizes that both print as 0.35 still count as
  // different.
  if (flag == VUNDlgMultiList::kReplace && shown == mm) return;
  shown = mm;
  list_->SetColumnItem(kMMColumn, MMText(mm), index - 1, flag);
}

void VUNThicknessToolsFrame::FillRows(int flag) {
  if (!list_) return;
  // The whole table in one read of the kernel, not two reads per row.
  std::array<int, VUNThicknessCount> pixels{};
  std::array<float, VUNThicknessCount> mm{};
  VUNGetThicknesses(pixels, mm, 1);
  for (int index = 1; index <= VUNThicknessCount; ++index) {
    // A row's index never changes, so a replace leaves this column alone.
    if (flag == VUNDlgMultiList::kInsert)
      list_->SetColumnItem(kIndexColumn, PixelText(index), index - 1, flag);
    ShowPixels(index, pixels[static_cast<std::size_t>(index - 1)], flag);
    ShowMM(index, mm[static_cast<std::size_t>(index - 1)], flag);
  }
}

void VUNThicknessToolsFrame::LoadValues() {
  FillRows(VUNDlgMultiList::kReplace);
  if (!systemFonts_) return;
  int value = 1;
  if (general_) general_->ReadSetting(kSystemFonts, &value, 1);
  systemFonts_->SetState(value != 0 ? VUNDlgChecked : VUNDlgUnchecked, 0);
}

void VUNThicknessToolsFrame::OnThicknessLock(VUNCommand*, VUNNotification*, VUNCommandClientData) {
  if (thicknessLock_) VUNSetLockThickness(thicknessLock_->GetState() == VUNDlgChecked ? 1 : 0);
}

void VUNThicknessToolsFrame::OnCell(VUNCommand*, VUNNotification*, VUNCommandClientData) {
  int column = -1, row = -1;
  VUNUnicodeString text;
  if (!list_ || !list_->GetModifiedCell(&column, &row) || !list_->GetColumnItem(column, text, row)) return;
  // The row indexes the arrays below, so it must be within the table.
  if (row < 0 || row >= VUNThicknessCount) return;
  const int index = row + 1;
  if (column == kPixelColumn) {
    if (const std::optional<int> pixels = KeptPixels(text.str())) VUNSetPixelThickness(index, *pixels);
    // The kernel's value, in the column's format: the one just set, or the one it kept.
    shownPixels_[static_cast<std::size_t>(row)] = VUNGetPixelThickness(index, 1);
    // Written directly and not through ShowPixels, which would skip an unchanged size. If the cell
    // showed 5 and the user typed "abc", kernel and array both still say 5, and the skip would
    // leave "abc" on screen.
    list_->SetColumnItem(column, PixelText(shownPixels_[static_cast<std::size_t>(row)]), row,
                         VUNDlgMultiList::kReplace);
    return;
  }
  // Any column other than the pixel one is treated as millimetres, which relies on columns 1 and 2
  // being the editable ones.
  if (const std::optional<float> mm = KeptMillimetres(text.str())) VUNSetMMThickness(index, *mm);
  shownMM_[static_cast<std::size_t>(row)] = VUNGetMMThickness(index, 1);
  list_->SetColumnItem(column, MMText(shownMM_[static_cast<std::size_t>(row)]), row,
                       VUNDlgMultiList::kReplace);
}

void VUNThicknessToolsFrame::OnSystemFonts(VUNCommand*, VUNNotification*, VUNCommandClientData) {
  if (!systemFonts_) return;
  int value = systemFonts_->GetState() == VUNDlgUnchecked ? 0 : 1;
  // Stored before the message is built, so the notice only informs and cannot cancel the change.
  if (general_) general_->WriteSetting(kSystemFonts, &value, 1, 0);

  VUNUnicodeString application;
  if (VUNApplicationFrame* frame = VUNApplicationFrame::GetFrame()) {
    VUNString name;
    frame->GetApplicationName(name);
    application = name;
  } else {
    application = VUNMsgCatalog::BuildMessage(kGeneralCatalogue, "Notification.DefaultName", nullptr, 0,
                                              "your application");
  }
  // Without the catalogue the box takes "NotifyMode.Title" from this page's catalogues.
  const VUNUnicodeString title =
      VUNMsgCatalog::BuildMessage(kGeneralCatalogue, "NotifyMode.Title", nullptr, 0, "");
  // The application's name is the message's single parameter; the English fallback has no place
  // for it and says "your application" instead.
  const VUNUnicodeString text =
      VUNMsgCatalog::BuildMessage(kGeneralCatalogue, "NotifyMode.Basic.Text", &application, 1,
                                  "Restart your application to take the modifications into account.");
  VUNShowBlockedWarning(this, "NotifyMode", text, title);
}
