// The standards editor's page of a ".LineTypes" standard: loaded from its file into the
// page's viewer, edited through the page's panels and labels, saved under its name, and a
// read-only standard whose rows cannot be picked; the file format's errors.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "VUN2DCustomRep.h"
#include "VUN2DViewer.h"
#include "VUNDlgDialog.h"
#include "VUNDlgPushButton.h"
#include "VUNDlgSpinner.h"
#include "VUNFileOperations.h"
#include "VUNLineTypeStandard.h"
#include "VUNLinetypeDefinition.h"
#include "VUNLinetypeEditorPanel.h"
#include "VUNLinetypeTable.h"
#include "VUNLinetypeToolsFrame.h"
#include "VUNMetaClass.h"
#include "VUNMonoDimEditor.h"
#include "VUNMonoDimEditorPanel.h"
#include "VUNSession.h"
#include "VUNStdLinetypeEditorFactory.h"

namespace {
namespace fs = std::filesystem;
using Frame = VUNLinetypeToolsFrame;

// Opened in binary so that line endings come back as they are; a file that cannot be opened gives
// an empty string.
std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

class StandardPageTest : public ::testing::Test {
 protected:
  StandardPageTest() {
    dialog_ = std::make_unique<VUNDlgDialog>(nullptr, "StandardsEditor", 0);
    dialog_->SetVisibility(VUNDlgShown);
  }
  ~StandardPageTest() override {
    dialog_.reset();
    session_.RunEventLoop();
  }
  // Writes the text to a real file and loads it from there. path_ remembers the file for tests
  // that read it again after a save. A load error is reported here, but null is still returned.
  std::unique_ptr<VUNLineTypeStandard> Standard(const std::string& text,
                                                const char* name = "Company.LineTypes") {
    path_ = session_.TemporaryFolder() / name;
    std::ofstream(path_, std::ios::binary) << text;
    std::string error;
    auto standard = VUNLineTypeStandard::Load(path_, error);
    EXPECT_TRUE(standard) << error;
    return standard;
  }
  // The null start value lets a test stop on its own ASSERT if the factory sets nothing; the
  // EXPECT here does not end the test. A null standard is allowed and gives a page without one.
  Frame* Open(VUNLineTypeStandard* standard) {
    Frame* page = nullptr;
    VUNStdLinetypeEditorFactory factory;
    EXPECT_EQ(factory.CreateStandardEditor(standard, dialog_.get(), &page), S_OK);
    return page;
  }

  VUNSession session_;
  std::unique_ptr<VUNDlgDialog> dialog_;
  fs::path path_;
};

TEST_F(StandardPageTest, IsLoadedEditedAndSavedUnderItsName) {
  auto standard =
      Standard("# ours\n12 = kind 1 pattern 0x00FF ratio 4 print 3 -1.5\n40 = kind 2 glyph 7 hidden\n");
  Frame* page = Open(standard.get());
  ASSERT_TRUE(page);
  // The page's name is the file name without its ".LineTypes" ending.
  EXPECT_EQ(page->GetStandardName(), "Company");
  VUNVizDisplayContext* context = page->GetViewer()->GetDisplayContext();
  // The viewer draws from the standard's own edited values, so an edit made in a panel lands there
  // directly, with no copying back before the save.
  ASSERT_EQ(context, &standard->GetEditedValues());
  EXPECT_EQ(context->GetDefinition(12).pattern, 0x00FF);
  EXPECT_EQ(page->GetRows()->GetAttributes(2 * 39).GetColor(), Frame::kHiddenColor);
  const VUNLinetypeDefinition kernel = VUNGetLinetypeDefinition(12);

  // The dash editor of line type 12 edits the standard's table, not the kernel's.
  ASSERT_TRUE(page->GetViewer()->UserMouseDoubleClick(180, Frame::RowY(12)));
  ASSERT_TRUE(page->GetLinetypeEditorPanel());
  auto* button =
      dynamic_cast<VUNDlgPushButton*>(page->GetLinetypeEditorPanel()->FindDescendant("MonoDimButton"));
  ASSERT_TRUE(button && button->UserPush());
  ASSERT_TRUE(page->GetMonoDimEditorPanel()->GetEditor()->GetRatioSpinner()->UserType(9));
  ASSERT_TRUE(page->GetMonoDimEditorPanel()->UserPressOK());
  EXPECT_EQ(VUNGetLinetypeDefinition(12), kernel);
  // A label pick hides line type 3.
  ASSERT_TRUE(page->GetViewer()->UserMouseDoubleClick(107, Frame::RowY(3)));
  EXPECT_EQ(context->GetLineTypeVisibility(3), 0);

  ASSERT_EQ(page->SaveToStandard(), S_OK);
  EXPECT_EQ(standard->GetSaveCount(), 1);
  const std::string text = ReadAll(path_);
  EXPECT_NE(text.find("\n12 = kind 1 pattern 0x00FF ratio 9 print 3 -1.5\n"), std::string::npos) << text;
  EXPECT_NE(text.find("\n3 = kind"), std::string::npos);
  EXPECT_NE(text.find("\n40 = kind 2 glyph 7 hidden\n"), std::string::npos) << text;
  // Only the lines of the line types changed are written: 12 in its place, 3 added.
  EXPECT_EQ(
      text,
      "# ours\nread-only = no\n12 = kind 1 pattern 0x00FF ratio 9 print 3 -1.5\n40 = kind 2 glyph 7 hidden\n"
      "3 = kind 1 pattern 0x3333 ratio 1 hidden\n");
  // What was saved reads back the same.
  std::string error;
  auto again = VUNLineTypeStandard::Load(path_, error);
  ASSERT_TRUE(again) << error;
  EXPECT_EQ(again->GetValues().GetDefinition(12).ratio, 9);
  EXPECT_EQ(again->GetValues().GetLineTypeVisibility(3), 0);
}

// A save that fails keeps the file and tells why; the next one that succeeds clears it.
TEST_F(StandardPageTest, AFailedSaveKeepsTheFileAndTellsWhy) {
  const std::string text = "12 = kind 1 pattern 0x00FF ratio 4\n";
  auto standard = Standard(text);
  Frame* page = Open(standard.get());
  ASSERT_TRUE(page);
  VUNFileFaults faults;
  faults.FailNth(1);
  VUNFileSystem* previous = VUNFileSystem::Replace(&faults);
  // An EXPECT and not an ASSERT, because a return at this point would skip the restore on the next
  // line and leave the file system pointing at a local object that is gone.
  EXPECT_EQ(page->SaveToStandard(), E_FAIL);
  VUNFileSystem::Replace(previous);
  EXPECT_EQ(ReadAll(path_), text);
  EXPECT_NE(standard->GetLastSaveError().find(path_.filename().string()), std::string::npos)
      << standard->GetLastSaveError();
  ASSERT_EQ(page->SaveToStandard(), S_OK);
  EXPECT_EQ(standard->GetLastSaveError(), "");
}

TEST_F(StandardPageTest, PickingALabelTwiceHidesAndShowsItsLineType) {
  // Empty text is a valid standard: it lists no line types, and the table keeps its starting
  // values.
  auto standard = Standard("");
  Frame* page = Open(standard.get());
  ASSERT_TRUE(page);
  EXPECT_EQ(page->GetLock(), nullptr);
  VUNVizDisplayContext* context = page->GetDisplayContext();
  ASSERT_TRUE(context);
  ASSERT_TRUE(page->GetViewer()->UserMouseDoubleClick(107, Frame::RowY(3)));
  EXPECT_EQ(context->GetLineTypeVisibility(3), 0);
  EXPECT_EQ(page->GetRows()->GetAttributes(4).GetColor(), Frame::kHiddenColor);
  ASSERT_TRUE(page->GetViewer()->UserMouseDoubleClick(107, Frame::RowY(3)));
  EXPECT_EQ(context->GetLineTypeVisibility(3), 1);
  // Row 3 is one of the first eight, so showing it again brings back the fixed colour. Hiding
  // works even on such a row.
  EXPECT_EQ(page->GetRows()->GetAttributes(4).GetColor(), Frame::kFixedColor);
  EXPECT_EQ(page->GetLinetypeEditorPanel(), nullptr);  // a label pick opens no panel
}

TEST_F(StandardPageTest, AReadOnlyStandardFreezesTheRowsAndIsNotWritten) {
  auto standard = Standard("read-only = yes\n12 = kind 1 pattern 0x00FF ratio 4\n");
  Frame* page = Open(standard.get());
  ASSERT_TRUE(page);
  // The flag sits on the whole representation here, not on single rows, so row 12, which a
  // writable standard lets the user edit, cannot be picked either.
  EXPECT_TRUE(page->GetRows()->GetGraphicAttributeSet().HasFlag(VUNGraphicAttributeSet::kNoEdit));
  ASSERT_TRUE(page->GetViewer()->UserMouseDoubleClick(180, Frame::RowY(12)));
  EXPECT_EQ(page->GetLinetypeEditorPanel(), nullptr);
  const std::string before = ReadAll(path_);
  EXPECT_EQ(page->SaveToStandard(), E_FAIL);
  EXPECT_EQ(ReadAll(path_), before);
}

TEST_F(StandardPageTest, WithoutAStandardOrAnOutputTheFactoryAnswersAsItShould) {
  VUNStdLinetypeEditorFactory factory;
  // The missing output is what fails here: the next call, also without a standard, succeeds
  // because Open() passes a place for the page.
  EXPECT_EQ(factory.CreateStandardEditor(nullptr, dialog_.get(), nullptr), E_FAIL);
  Frame* page = Open(nullptr);
  ASSERT_TRUE(page);
  EXPECT_EQ(page->GetStandard(), nullptr);
  EXPECT_EQ(page->SaveToStandard(), E_FAIL);
  EXPECT_EQ(page->SetStandard(nullptr, "x"), E_FAIL);
  EXPECT_STREQ(factory.IsA(), "VUNStdLinetypeEditorFactory");
  EXPECT_EQ(fct_FindMetaObject("VUNStdLinetypeEditorFactory"), VUNStdLinetypeEditorFactory::MetaObject());
}

TEST(LineTypeStandardFile, RefusesWhatItCannotReadWithTheLine) {
  const struct {
    const char* text;
    const char* message;
  } rows[] = {
      {"64 = kind 1 pattern 0xFFFF ratio 1\n", "S:1: \"64\" is not a line type from 1 to 63"},
      {"# a\n12 = kind 1 pattern FFFF ratio 1\n", "S:2: kind 1 takes"},
      {"12 = kind 1 pattern 0xFFFF ratio 0\n", "S:1: kind 1 takes"},
      {"12 = kind 2 glyph 255\n", "S:1: kind 2 takes"},
      {"12 = kind 3\n", "S:1: kind 3 is neither"},
      {"12 = kind 2 glyph 3 print 1 x\n", "S:1: the print length \"x\""},
      {"12 = kind 2 glyph 3 blue\n", "S:1: unexpected \"blue\""},
      {"read-only = maybe\n", "S:1: expected \"read-only = yes\""},
      {"12 kind 2 glyph 3\n", "S:1: expected \"12 = kind"},
  };
  for (const auto& row : rows) {
    VUNVizDisplayContext values;
    bool readOnly = false;
    std::string error;
    EXPECT_FALSE(VUNLineTypeStandard::Parse(row.text, "S", values, readOnly, error)) << row.text;
    // Searching backwards from position 0 can match at the start only, so this compares the
    // beginning of the message and leaves the wording after it free.
    EXPECT_EQ(error.rfind(row.message, 0), 0u) << row.text << ": " << error;
  }
}

// A save rewrites the lines of the line types that changed and keeps every other line byte for
// byte: comments, blank lines, order, duplicates and line endings.
TEST(LineTypeStandardFile, AnEditKeepsEveryLineTheUserDidNotChange) {
  // The rows fix where Edit puts new text. A missing read-only line goes before the first line
  // type, or after the comments if there is none; a line type not yet listed goes at the end; a
  // missing final line break is supplied; and CRLF text gets CRLF. Of two lines for one line type
  // the later is replaced, since it is the one whose value counts on reading.
  const struct {
    const char* name;
    const char* text;
    int changed;  // the line type set to kind 1 pattern 0x0F0F ratio 2 hidden, 0 for none
    const char* edited;
  } rows[] = {
      {"CommentsAndBlankLinesStay", "# test\n\n12 = kind 1 pattern 0x00FF ratio 4\n\n# end\n", 12,
       "# test\n\nread-only = no\n12 = kind 1 pattern 0x0F0F ratio 2 hidden\n\n# end\n"},
      {"ALineTypeNotInTheFileIsAdded", "read-only = no\n# keep\n12 = kind 2 glyph 3", 40,
       "read-only = no\n# keep\n12 = kind 2 glyph 3\n40 = kind 1 pattern 0x0F0F ratio 2 hidden\n"},
      {"TheLastOfTwoLinesIsTheOneReplaced",
       "12 = kind 2 glyph 3\r\n13 = kind 2 glyph 4\r\n12 = kind 2 glyph 5\r\n", 12,
       "read-only = no\r\n12 = kind 2 glyph 3\r\n13 = kind 2 glyph 4\r\n12 = kind 1 pattern 0x0F0F ratio 2 "
       "hidden\r\n"},
      {"OnlyCommentsGetTheReadOnlyLineAtTheEnd", "# nothing yet\n", 9,
       "# nothing yet\nread-only = no\n9 = kind 1 pattern 0x0F0F ratio 2 hidden\n"},
      {"NothingChangedKeepsTheText", "# as it was\n12   =  kind 2 glyph 3\n", 0,
       "# as it was\n12   =  kind 2 glyph 3\n"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    VUNVizDisplayContext before, after;
    bool readOnly = false;
    std::string error;
    ASSERT_TRUE(VUNLineTypeStandard::Parse(row.text, "S", before, readOnly, error)) << error;
    // Both tables are read from the same text, so the line type changed below is the one
    // difference Edit can find.
    ASSERT_TRUE(VUNLineTypeStandard::Parse(row.text, "S", after, readOnly, error)) << error;
    // With 0 the two tables stay equal, and the text comes back untouched, without even a
    // read-only line being added.
    if (row.changed) {
      ASSERT_EQ(after.SetLinetype(row.changed, 0x0F0F, 2, 1), S_OK);
      ASSERT_EQ(after.SetLineTypeVisibility(row.changed, 0), S_OK);
    }
    const std::string edited = VUNLineTypeStandard::Edit(row.text, before, after);
    EXPECT_EQ(edited, row.edited);
    // The edited text reads back as the edited table.
    VUNVizDisplayContext again;
    ASSERT_TRUE(VUNLineTypeStandard::Parse(edited, "S", again, readOnly, error)) << error;
    // Comparing the whole table, not just the changed line type, would also show a neighbour
    // damaged by the edit.
    for (int k = 1; k <= VUNLinetypeDefinition::kCount; ++k) {
      EXPECT_EQ(again.GetDefinition(k), after.GetDefinition(k)) << k;
      EXPECT_EQ(again.GetLineTypeVisibility(k), after.GetLineTypeVisibility(k)) << k;
    }
  }
}

TEST(LineTypeStandardFile, PrintLengthsAreWrittenSoThatTheyReadBackTheSame) {
  VUNVizDisplayContext values;
  // 0.1 has no exact binary form, 1.2345678 needs more digits than the usual six, and 3.0e-5 would
  // be lost with a few fixed decimals.
  const float print[] = {0.1f, 1.2345678f, -1000, 3.0e-5f};
  ASSERT_EQ(values.SetLinetypeSegments(12, 4, print), S_OK);
  VUNVizDisplayContext again;
  bool readOnly = false;
  std::string error;
  ASSERT_TRUE(
      VUNLineTypeStandard::Parse(VUNLineTypeStandard::Format(values, false), "S", again, readOnly, error))
      << error;
  EXPECT_EQ(again.GetDefinition(12).segments, std::vector<float>(std::begin(print), std::end(print)));
}
}  // namespace
