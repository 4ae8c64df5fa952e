// The anti-aliasing frame: its two rows with their companions, the full-scene encodings
// (the controller's values written, the kernel's stored values received), and the offset
// written only when it differs from the stored one.
#include <optional>
#include <string>

#include "VUNAAliasingFrame.h"
#include "VUNDlgCheckButton.h"
#include "VUNDlgCombo.h"
#include "VUNDlgSpinner.h"
#include "VUNFrameTestSupport.h"
#include "VUNIAVisualizationSettingAtt.h"

namespace {
// Builds the frame under the fixture's dialog and looks its controls up by key. A key that is not
// found leaves a null pointer, which the first test checks for all four controls. User actions go
// in through the controls and page loads through the frame's setters, while the results are read
// back through Core(), which works on the same repository as the frame but is a separate
// interface. The frame is not deleted here; the dialog it was given to is torn down by the base
// fixture.
class AAliasingFrameTest : public VUNFrameTest {
 protected:
  AAliasingFrameTest() : frame_(new VUNAAliasingFrame(Parent(), "AAlFrame", 0xC0001)) {
    edgesLines_ = Find<VUNDlgCheckButton>(frame_, "EdgesLines");
    offset_ = Find<VUNDlgSpinner>(frame_, "EdgesLinesSpinner");
    fullScene_ = Find<VUNDlgCheckButton>(frame_, "FullScene");
    samples_ = Find<VUNDlgCombo>(frame_, "NbSamples");
  }
  int StoredFullScene() {
    int v = -1;
    // Starting from -1 keeps a getter that fills in nothing from looking like a stored "off",
    // which is 0.
    Core()->GetFullSceneAntiAliasingMode(v);
    return v;
  }
  float StoredOffset() {
    float v = -1;
    Core()->GetAntiAliasingOffset(v);
    return v;
  }
  static int OffsetPuts() {
    // The put operation is numbered one after the constant. The count covers completed calls since
    // the journal was last cleared, so it means something only while a VUNCallJournalScope lives.
    return VUNCallJournalScope::Count(VUNIAVisualizationSettingAtt::kAntiAliasingOffset + 1);
  }

  VUNAAliasingFrame* frame_;
  VUNDlgCheckButton* edgesLines_;
  VUNDlgSpinner* offset_;
  VUNDlgCheckButton* fullScene_;
  VUNDlgCombo* samples_;
};

TEST_F(AAliasingFrameTest, ANewFrameShowsFourSamplesAndTheOffsetGreyedOut) {
  ASSERT_TRUE(edgesLines_ && offset_ && fullScene_ && samples_);
  EXPECT_FALSE(edgesLines_->IsChecked());
  EXPECT_FALSE(fullScene_->IsChecked());
  EXPECT_FLOAT_EQ(offset_->GetCurrentValue(), 0.2f);
  EXPECT_EQ(offset_->GetDisplayedText(), "0.2");
  EXPECT_EQ(offset_->GetSensitivity(), VUNDlgInsensitive);
  EXPECT_EQ(samples_->GetSelect(), 1);
  EXPECT_EQ(samples_->GetSensitivity(), VUNDlgInsensitive);
  EXPECT_EQ(samples_->GetLineCount(), 4);
  EXPECT_EQ(Find(frame_, "AAliasingFrame")->GetGridConstraints(), (VUNGridConstraints{0, 0, 1, 1, 30}));
  EXPECT_EQ(samples_->GetGridConstraints(), (VUNGridConstraints{1, 3, 1, 1, 126}));
}

TEST_F(AAliasingFrameTest, EightSamplesAreWrittenAsThreeAndStoredAsFour) {
  // Checking the box writes at once, using the row already selected, so no choice in the combo is
  // needed for a value to be stored.
  ASSERT_TRUE(fullScene_->UserClick());
  EXPECT_EQ(samples_->GetSensitivity(), VUNDlgSensitive);
  EXPECT_EQ(StoredFullScene(), 3);       // "4x", the row shown
  ASSERT_TRUE(samples_->UserSelect(2));  // "8x"
  EXPECT_EQ(StoredFullScene(), 4);
  VUNRef<VUNIAVisualizationSettingAtt> controller;
  // A controller of the test's own reads the mode through the automation interface. For the same
  // "8x" setting it answers 3 where Core() answers 4, so values from the two interfaces must not
  // be mixed.
  ASSERT_EQ(VUNInstantiateComponent("VUNVizVisualizationSettingCtrl", IID_VUNIAVisualizationSettingAtt,
                                    controller.out()),
            S_OK);
  int automation = -1;
  controller->get_FullSceneAntiAliasingMode(automation);
  EXPECT_EQ(automation, 3);

  // Unchecking stores 0 whatever row is selected, and greys the combo out again.
  ASSERT_TRUE(fullScene_->UserClick());
  EXPECT_EQ(StoredFullScene(), 0);
  EXPECT_EQ(samples_->GetSensitivity(), VUNDlgInsensitive);
}

// A stored value given to the setter and what the row then shows and stores.
struct FullSceneCase {
  const char* name;
  unsigned int stored;
  bool checked;
  int row;      // the samples row shown
  int written;  // the stored value afterwards
};

TEST_F(AAliasingFrameTest, TheSetterTakesTheKernelsEncoding) {
  const FullSceneCase cases[] = {
      {"off", 0, false, 1, 0},
      // One sample has no row: the box shows off and the stored mode stays until the user
      // changes the box or the row.
      {"off too", 1, false, 1, 1},
      {"2x", 2, true, 0, 2},
      {"4x", 3, true, 1, 3},
      {"8x", 4, true, 2, 4},
      {"16x", 5, true, 3, 5},
      // Above 5 the box is checked and the row kept: "16x" from the row before.
      {"above", 6, true, 3, 5},
  };
  for (const FullSceneCase& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.stored != 6) {
      frame_->SetFullSceneAntiAliasingMode(0);  // each case from an unchecked box
      Core()->SetFullSceneAntiAliasingMode(static_cast<int>(c.stored));
    }
    frame_->SetFullSceneAntiAliasingMode(c.stored);
    EXPECT_EQ(fullScene_->IsChecked(), c.checked);
    EXPECT_EQ(samples_->GetSelect(), c.row);
    EXPECT_EQ(samples_->GetSensitivity(), c.checked ? VUNDlgSensitive : VUNDlgInsensitive);
    EXPECT_EQ(StoredFullScene(), c.written);
  }
}

TEST_F(AAliasingFrameTest, TheOffsetIsWrittenOnlyWhenItDiffersFromTheStoredOne) {
  // Mode 1 makes the spinner sensitive before the user input below. It comes before the journal
  // starts, so only the offset's own calls are counted.
  frame_->SetAntiAliasingMode(1);
  EXPECT_EQ(offset_->GetSensitivity(), VUNDlgSensitive);
  VUNCallJournalScope journal;
  // One step up takes the default 0.2 to 0.3, which differs from the stored offset and so causes
  // the first put.
  ASSERT_TRUE(offset_->UserUp());
  EXPECT_FLOAT_EQ(StoredOffset(), 0.3f);
  EXPECT_EQ(OffsetPuts(), 1);
  ASSERT_TRUE(offset_->UserType(0.3f));  // the stored value again
  EXPECT_EQ(OffsetPuts(), 1);
  // The page's load of the stored value writes nothing either.
  frame_->SetAntiAliasingOffset(StoredOffset());
  EXPECT_EQ(OffsetPuts(), 1);
  // Unlike a load of the stored value, this setter call does write, because 0.5 differs from the
  // stored 0.3. The total therefore becomes 2.
  frame_->SetAntiAliasingOffset(0.5f);
  EXPECT_FLOAT_EQ(StoredOffset(), 0.5f);
  EXPECT_EQ(OffsetPuts(), 2);
}

TEST_F(AAliasingFrameTest, TheLineSwitchWritesTheModeAndFollowsTheSpinner) {
  ASSERT_TRUE(edgesLines_->UserClick());
  // Neither 0 nor 1, so a getter that leaves the variable alone fails the check.
  unsigned char mode = 9;
  Core()->GetAntiAliasingMode(mode);
  EXPECT_EQ(mode, 1);
  EXPECT_EQ(offset_->GetSensitivity(), VUNDlgSensitive);
  {
    VUNCallJournalScope journal;
    // The click above stored mode 1; the setter only changes what is shown, and the empty journal
    // proves that it does not write the 0 back.
    frame_->SetAntiAliasingMode(0);
    EXPECT_EQ(VUNCallJournalScope::CountAll(), 0);
  }
  EXPECT_FALSE(edgesLines_->IsChecked());
  EXPECT_EQ(offset_->GetSensitivity(), VUNDlgInsensitive);
}

TEST_F(AAliasingFrameTest, WithoutAControllerTheFrameIsEmpty) {
  VUNAAliasingFrame* empty = nullptr;
  {
    // The controller has to be missing while the constructor runs. The fixture's own frame and
    // Core() were created earlier and keep working, which lets the store be read at the end.
    VUNWithoutSettingsController missing;
    empty = new VUNAAliasingFrame(Parent(), "Empty", 0xC0001);
  }
  EXPECT_EQ(empty->GetChildCount(), 0);
  // With no controls and no controller, each setter must still return normally and leave the store
  // alone: the 4 passed below does not replace the stored 0.
  empty->SetAntiAliasingMode(1);
  empty->SetAntiAliasingOffset(0.4f);
  empty->SetFullSceneAntiAliasingMode(4);
  EXPECT_EQ(StoredFullScene(), 0);
}
}  // namespace
