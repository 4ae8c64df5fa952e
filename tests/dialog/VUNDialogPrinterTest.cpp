// The text print of a small setting frame.
#include <gtest/gtest.h>

#include "VUNDialogPrinter.h"
#include "VUNDialogTestSupport.h"
#include "VUNDlgCheckButton.h"
#include "VUNDlgCombo.h"
#include "VUNDlgLabel.h"
#include "VUNDlgLock.h"
#include "VUNDlgNotify.h"
#include "VUNDlgSlider.h"
#include "VUNDlgSpinner.h"
#include "VUNDlgToolsOptionsFrame.h"

namespace {

TEST(DialogPrinterTest, PrintsOneStableLinePerWidget) {
  // Declared and filled before the page, so the titles can be found while the widgets are built,
  // and destroyed after it.
  vuntest::CatalogueFolder folder;
  // Only the picking frame and the label get a title here. The other widgets are expected to print
  // their own name in that place, as `Page` does.
  folder.Write("VUNDlgFrame", "PickingFrame.Title = \"Picking\";\nLabel.Title = \"Window \\\"size\\\"\";\n");
  VUNDlgFrame page(nullptr, "Page", 0xC0001);
  auto* box = new VUNDlgToolsOptionsFrame(&page, "PickingFrame", "", 1);
  box->SetGridConstraints(0, 0, 1, 1, 30);
  VUNDlgFrame* inner = box->GetOptionsFrame();
  VUNSettingInfo info;
  info.Set(1, true, 1, false, false);
  auto* lock = new VUNDlgLock(inner, "Lock", 0, info);
  lock->SetGridConstraints(0, 0, 1, 2, 94);
  auto* label = new VUNDlgLabel(inner, "Label");
  label->SetGridConstraints(0, 1, 1, 1, 30);
  auto* spinner = new VUNDlgSpinner(inner, "Spinner", 0x40000);
  spinner->SetRange(1, 100, 99, 1);
  // As in `printf`, this means at least three characters and no decimals, so the value 4 is
  // printed as "  4" with two leading blanks.
  spinner->SetFormat("%3.f");
  spinner->SetVisibleTextWidth(3);
  spinner->SetCurrentValue(4, 0);
  spinner->SetGridConstraints(0, 2, 1, 1, 30);
  // The test never greys the spinner itself. It is printed as insensitive because it is tied to a
  // lock that is locked.
  lock->AddAssociatedDialog(spinner);
  auto* check = new VUNDlgCheckButton(inner, "Check");
  check->SetState(VUNDlgChecked, 0);
  auto* slider = new VUNDlgSlider(inner, "Slider");
  // 400 steps over 40 make 0.1 each, so 12.5 lies exactly on a step and one decimal is enough to
  // show it.
  slider->SetRange(0, 40, 400);
  slider->SetDecimalPoint(1);
  slider->SetCurrentValue(12.5f, 0);
  // A hidden widget still gets its line, marked as hidden.
  slider->SetVisibility(VUNDlgHidden);
  auto* combo = new VUNDlgCombo(inner, "Combo");
  combo->SetLine("2");
  combo->SetLine("4");
  // The index counts from zero, so 1 selects the line "4".
  combo->SetSelect(1, 0);
  auto* notify = new VUNDlgNotify(&page, "Notify", 0x8100200);
  // The line break must come out escaped, or this widget would take two lines of the print.
  notify->SetText("Line one\nline two");

  std::string out;
  VUNPrintDialogTree(&page, out);
  // The whole text is compared, so order and indentation count: two blanks for each level,
  // children in the order they were created. `@-` stands where no grid constraints were set.
  EXPECT_EQ(
      out,
      "VUNDlgFrame \"Page\" @- sensitive shown \"Page\"\n"
      "  VUNDlgToolsOptionsFrame \"PickingFrame\" @0,0 span 1x1 j30 resizableColumns=0 sensitive shown "
      "\"Picking\"\n"
      "    VUNDlgFrame \"OptionsFrame\" @0,0 span 1x1 j30 sensitive shown \"OptionsFrame\"\n"
      "      VUNDlgLock \"Lock\" @0,0 span 1x2 j94 locked help=\"Locked\\nSet at administration level 1\""
      " sensitive shown \"Lock\"\n"
      "      VUNDlgLabel \"Label\" @0,1 span 1x1 j30 sensitive shown \"Window \\\"size\\\"\"\n"
      "      VUNDlgSpinner \"Spinner\" @0,2 span 1x1 j30 value=4 text=\"  4\" range=1..100 steps=99 flag=1 "
      "format=\"%3.f\" width=3 insensitive shown \"Spinner\"\n"
      "      VUNDlgCheckButton \"Check\" @- checked sensitive shown \"Check\"\n"
      "      VUNDlgSlider \"Slider\" @- value=12.5 range=0..40 steps=400 decimals=1 sensitive hidden "
      "\"Slider\"\n"
      "      VUNDlgCombo \"Combo\" @- select=1 lines=[\"2\",\"4\"] sensitive shown \"Combo\"\n"
      "  VUNDlgNotify \"Notify\" @- text=\"Line one\\nline two\" sensitive hidden \"Notify\"\n");
}

}  // namespace
