// The application frame's colour, dash and weight combos: what they show, silent setters,
// the user's path (value, then the select notification from the combo itself), what an
// observer is told, and the text print.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "../dialog/VUNDialogTestSupport.h"
#include "VUNComboColor.h"
#include "VUNComboDashed.h"
#include "VUNComboWeight.h"
#include "VUNDialogObserver.h"
#include "VUNDialogPrinter.h"
#include "VUNDlgDialog.h"

namespace {

using vuntest::RecorderFrame;
using RGB = std::array<unsigned int, 3>;

RGB Shown(const VUNComboColor& combo) {
  RGB c{9, 9, 9};
  combo.GetSelectedColor(&c[0], &c[1], &c[2]);
  return c;
}

// Counts the value changes told to the observer, per widget.
class ValueObserver : public VUNDialogObserver {
 public:
  ValueObserver() : previous_(SetCurrent(this)) {}
  ~ValueObserver() override { SetCurrent(previous_); }
  void OnChanged(const VUNDialog& widget, VUNDialogChange change) override {
    if (change == VUNDialogChange::kValue) changes.push_back(&widget);
  }
  std::vector<const VUNDialog*> changes;

 private:
  VUNDialogObserver* previous_;
};

// A shown dialog holding the recorder frame the combos are built in, as a setting frame is.
class ComboTest : public ::testing::Test {
 protected:
  ComboTest() : dialog_(nullptr, "Dialog", 0) {
    dialog_.SetVisibility(VUNDlgShown);
    frame_ = new RecorderFrame(&dialog_);
  }
  // Registers as the colours frame does: this combo as publisher, the inner combo's event.
  template <class Combo>
  Combo* Listened(Combo* combo) {
    frame_->Listen(combo, combo->GetCombo()->GetComboSelectNotification());
    return combo;
  }
  std::vector<RecorderFrame::Event> Events() const { return frame_->events; }
  RecorderFrame::Event SelectFrom(VUNCommand* combo) const {
    return {combo, VUNDlgCombo::GetComboSelectNotification()};
  }

  VUNDlgDialog dialog_;
  RecorderFrame* frame_;
};

TEST_F(ComboTest, ColorComboIsItsOwnComboWithAPaletteOfRgbLines) {
  auto* combo = new VUNComboColor(frame_, "ColorBackground", 0, 255, 255, 255, 0, 0, 1);
  EXPECT_EQ(combo->GetCombo(), combo);
  EXPECT_STREQ(combo->IsA(), "VUNComboColor");
  EXPECT_TRUE(combo->IsAKindOf("VUNDlgCombo"));
  ASSERT_EQ(combo->GetLineCount(), VUNComboColor::kPaletteSize);
  for (int i = 0; i < combo->GetLineCount(); ++i) {
    RGB c{};
    ASSERT_TRUE(VUNComboColor::GetPaletteColor(i, c[0], c[1], c[2]));
    VUNUnicodeString text;
    combo->GetLine(i, text);
    EXPECT_EQ(text.str(), std::to_string(c[0]) + "," + std::to_string(c[1]) + "," + std::to_string(c[2]));
  }
  RGB unused{};
  EXPECT_FALSE(VUNComboColor::GetPaletteColor(VUNComboColor::kPaletteSize, unused[0], unused[1], unused[2]));
  EXPECT_EQ(Shown(*combo), (RGB{255, 255, 255}));
  EXPECT_EQ(combo->GetCombo()->GetSelect(), 1);  // white is a palette line
  EXPECT_EQ(combo->GetLastOption(), 1);
}

TEST_F(ComboTest, ColorSetterIsSilentAndSelectsThePaletteLineWhenThereIsOne) {
  auto* combo = Listened(new VUNComboColor(frame_, "ColorHandle", 0, 255, 255, 255, 0, 0, 0));
  struct Case {
    RGB set;
    RGB shown;
    int line;
  };
  const Case cases[] = {
      {{255, 0, 0}, {255, 0, 0}, 2},       // a palette colour
      {{10, 20, 30}, {10, 20, 30}, -1},    // any other colour
      {{300, 256, 7}, {255, 255, 7}, -1},  // components above 255 are taken as 255
      {{192, 192, 192}, {192, 192, 192}, 15},
  };
  for (const Case& c : cases) {
    combo->SetSelectedColor(c.set[0], c.set[1], c.set[2]);
    EXPECT_EQ(Shown(*combo), c.shown);
    EXPECT_EQ(combo->GetCombo()->GetSelect(), c.line);
  }
  EXPECT_TRUE(Events().empty());
  unsigned int red = 0;
  combo->GetSelectedColor(&red, nullptr, nullptr);  // null outputs are skipped
  EXPECT_EQ(red, 192u);
}

TEST_F(ComboTest, ObserverHearsOfEachRealColourChangeOnce) {
  auto* combo = new VUNComboColor(frame_, "ColorHandle", 0, 255, 255, 255, 0, 0, 0);
  ValueObserver observer;
  combo->SetSelectedColor(10, 20, 30);  // palette line -> none
  combo->SetSelectedColor(10, 20, 31);  // none -> none, another colour
  combo->SetSelectedColor(10, 20, 31);  // the same colour again
  combo->SetSelectedColor(0, 0, 0);     // none -> palette line
  EXPECT_EQ(observer.changes, (std::vector<const VUNDialog*>(3, combo)));
}

TEST_F(ComboTest, UserPicksAColourAlongTheUsersPath) {
  auto* combo = Listened(new VUNComboColor(frame_, "ColorBackground", 0, 255, 255, 255, 0, 0, 1));
  // The callback sees the new colour already, as with a user's click.
  RGB seen{};
  frame_->hook = [&](VUNCommand*, VUNNotification*) { seen = Shown(*combo); };

  ASSERT_TRUE(combo->UserSelectColor(10, 20, 30));
  EXPECT_EQ(seen, (RGB{10, 20, 30}));
  ASSERT_TRUE(combo->UserSelect(4));  // a palette line: blue
  EXPECT_EQ(seen, (RGB{0, 0, 255}));
  ASSERT_TRUE(combo->UserSelectColor(0, 0, 255));  // the same colour again still notifies
  EXPECT_EQ(Events(), (std::vector<RecorderFrame::Event>(3, SelectFrom(combo))));
}

TEST_F(ComboTest, UserColourIsRefusedOutOfRangeOrWithoutInput) {
  auto* combo = Listened(new VUNComboColor(frame_, "ColorBackground", 0, 10, 20, 30, 0, 0, 1));
  EXPECT_FALSE(combo->UserSelectColor(256, 0, 0));
  EXPECT_FALSE(combo->UserSelectColor(0, 0, 1000));
  combo->SetSensitivity(VUNDlgInsensitive);
  EXPECT_FALSE(combo->UserSelectColor(1, 2, 3));
  combo->SetSensitivity(VUNDlgSensitive);
  frame_->SetVisibility(VUNDlgHidden);
  EXPECT_FALSE(combo->UserSelectColor(1, 2, 3));
  EXPECT_EQ(Shown(*combo), (RGB{10, 20, 30}));
  EXPECT_TRUE(Events().empty());
}

TEST_F(ComboTest, SharedLinesReplaceEveryLineAtOnce) {
  auto* combo = new VUNDlgCombo(frame_, "Plain", 0);
  combo->SetLine("a");
  combo->SetLine("b");
  combo->SetLine("c");
  combo->SetSelect(1, 0);
  ValueObserver observer;
  combo->SetLines({"x", "y"});
  EXPECT_EQ(combo->GetLineCount(), 2);
  EXPECT_EQ(combo->GetSelect(), 1);  // still in range
  combo->SetSelect(1, 0);
  combo->SetLines({"z"});
  EXPECT_EQ(combo->GetSelect(), -1);
  VUNUnicodeString text;
  combo->GetLine(0, text);
  EXPECT_EQ(text.str(), "z");
  // Only losing the selection is a value change.
  EXPECT_EQ(observer.changes, (std::vector<const VUNDialog*>{combo}));
}

// Combos of one table refer to one list; a combo whose lines change takes its own copy, and the
// other combos, the table and a later combo of the table keep the table's lines.
TEST_F(ComboTest, ACombosOwnLineChangesLeaveItsSharedTableAlone) {
  auto* changed = new VUNComboColor(frame_, "ColorBackground", 0, 0, 0, 0, 0, 0, 1);
  auto* other = new VUNComboColor(frame_, "ColorHandle", 0, 0, 0, 0, 0, 0, 1);
  changed->SetSelect(2, 0);
  changed->SetLine("first", 0);
  EXPECT_EQ(changed->GetLineCount(), VUNComboColor::kPaletteSize + 1);
  EXPECT_EQ(changed->GetSelect(), 3);  // the selected line moved down with the insertion
  VUNUnicodeString text;
  changed->GetLine(0, text);
  EXPECT_EQ(text.str(), "first");
  changed->GetLine(1, text);
  EXPECT_EQ(text.str(), "0,0,0");
  auto* later = new VUNComboColor(frame_, "ColorUpdateNeeded", 0, 0, 0, 0, 0, 0, 1);
  for (VUNComboColor* combo : {other, later}) {
    ASSERT_EQ(combo->GetLineCount(), VUNComboColor::kPaletteSize);
    combo->GetLine(0, text);
    EXPECT_EQ(text.str(), "0,0,0");
  }
  other->ClearLine();
  EXPECT_EQ(other->GetLineCount(), 0);
  EXPECT_EQ(later->GetLineCount(), VUNComboColor::kPaletteSize);
}

TEST_F(ComboTest, ColorComboPrintsItsColour) {
  auto* combo = new VUNComboColor(frame_, "ColorBackground", 0, 51, 51, 102, 0, 0, 1);
  combo->SetGridConstraints(0, 2, 1, 1, 30);
  EXPECT_EQ(VUNDialogPrinter::Line(*combo),
            "VUNComboColor \"ColorBackground\" @0,2 span 1x1 j30 color=51,51,102 sensitive shown "
            "\"ColorBackground\"");
}

// The dash and weight combos differ only in their table.
struct IndexComboRow {
  const char* name;
  int last;
  VUNComboIndex* (*make)(VUNDialog* parent);
};

void PrintTo(const IndexComboRow& row, std::ostream* os) {
  *os << row.name;
}

class IndexComboTest : public ComboTest, public ::testing::WithParamInterface<IndexComboRow> {};

TEST_P(IndexComboTest, ShowsOneLinePerIndexAndSpeaksInIndices) {
  VUNComboIndex* combo = Listened(GetParam().make(frame_));
  const int last = GetParam().last;
  EXPECT_STREQ(combo->IsA(), GetParam().name);
  EXPECT_EQ(combo->GetCombo(), combo);
  ASSERT_EQ(combo->GetLineCount(), last);
  VUNUnicodeString text;
  combo->GetLine(last - 1, text);
  EXPECT_EQ(text.str(), std::to_string(last));
  EXPECT_EQ(combo->GetSelect(), -1);
  EXPECT_EQ(combo->GetFirstOption(), 1);
  EXPECT_EQ(combo->GetSecondOption(), 0);

  combo->SetSelect(4u);
  EXPECT_EQ(combo->GetSelect(), 4);
  EXPECT_EQ(combo->GetCombo()->GetSelect(), 3);  // the toolkit's line number
  combo->SetSelect(static_cast<unsigned int>(last));
  EXPECT_EQ(combo->GetSelect(), last);
  for (unsigned int outside : {0u, static_cast<unsigned int>(last) + 1}) {
    combo->SetSelect(4u);
    combo->SetSelect(outside);
    EXPECT_EQ(combo->GetSelect(), -1) << outside;
  }
  EXPECT_TRUE(Events().empty());  // the setter is silent
}

TEST_P(IndexComboTest, UserPicksAnIndexAlongTheUsersPath) {
  VUNComboIndex* combo = Listened(GetParam().make(frame_));
  int seen = 0;
  frame_->hook = [&](VUNCommand*, VUNNotification*) { seen = combo->GetSelect(); };
  ASSERT_TRUE(combo->UserSelectValue(2));
  EXPECT_EQ(seen, 2);
  ASSERT_TRUE(combo->UserSelect(0));  // a line, through the toolkit combo
  EXPECT_EQ(seen, 1);
  EXPECT_FALSE(combo->UserSelectValue(0));
  EXPECT_FALSE(combo->UserSelectValue(static_cast<unsigned int>(GetParam().last) + 1));
  combo->SetSensitivity(VUNDlgInsensitive);
  EXPECT_FALSE(combo->UserSelectValue(3));
  EXPECT_EQ(combo->GetSelect(), 1);
  EXPECT_EQ(Events(), (std::vector<RecorderFrame::Event>(2, SelectFrom(combo))));
}

TEST_P(IndexComboTest, PrintsItsIndexAndRange) {
  VUNComboIndex* combo = GetParam().make(frame_);
  combo->SetSelect(3u);
  std::string state;
  combo->DescribeState(state);
  EXPECT_EQ(state, " value=3 values=1.." + std::to_string(GetParam().last));
}

INSTANTIATE_TEST_SUITE_P(
    Combos, IndexComboTest,
    ::testing::Values(IndexComboRow{"VUNComboDashed", 63,
                                    [](VUNDialog* p) -> VUNComboIndex* {
                                      return new VUNComboDashed(p, "DashedPreSelectedElement", 0, 1, 0);
                                    }},
                      IndexComboRow{"VUNComboWeight", 8,
                                    [](VUNDialog* p) -> VUNComboIndex* {
                                      return new VUNComboWeight(p, "BorderEdgesThickness", 0, 1, 0);
                                    }}),
    [](const ::testing::TestParamInfo<IndexComboRow>& info) { return std::string(info.param.name); });

}  // namespace
