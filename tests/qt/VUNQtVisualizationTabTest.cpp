// The colours frame of the Visualization tab in Qt: the preview drawn with the colour-map
// colours, read back from its pixels, and the colour, dashed and weight combos shown as
// swatches, patterns and thicknesses, with the colour chooser behind "More Colors...".
#include <QComboBox>
#include <QImage>
#include <array>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "VUN2DViewer.h"
#include "VUNColorsFrame.h"
#include "VUNComboColor.h"
#include "VUNComboDashed.h"
#include "VUNComboWeight.h"
#include "VUNComponentModel.h"
#include "VUNDlgCombo.h"
#include "VUNDlgDialog.h"
#include "VUNEnv.h"
#include "VUNIVizVisualizationSettingAtt.h"
#include "VUNMsgCatalog.h"
#include "VUNQtFrameCombos.h"
#include "VUNQtPresentation.h"
#include "VUNQtTestSupport.h"
#include "VUNVisualizationToolsFrame.h"

namespace {
// The two colours match when the red, green and blue differences add up to less than 24, which
// leaves room for small rendering differences. For example, (190, 45, 45) against (200, 40, 40)
// gives 10 + 5 + 5 = 20 and matches. Alpha is not compared.
bool Close(QColor a, QColor b) {
  return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue()) < 24;
}

// Tests act on the frame or its combos, then check the result either in the Qt widgets or in the
// settings object behind core_.
class QtColorsFrameTest : public vuntest::QtTest {
 protected:
  QtColorsFrameTest() {
    VUNInstantiateComponent("VUNVizVisualizationSettingCtrl", IID_VUNIVizVisualizationSettingAtt,
                            core_.out());
    core_->SetColorBackgroundMode(0);  // a flat background, one colour to read
    frame_ = new VUNColorsFrame(Recorder(), "ColFrame", 0xC0001);
    frame_->UpdatePreview();
  }
  template <class T>
  T* Find(const char* key) {
    // Null both when no descendant has the key and when it is of another type, so callers that use
    // the result directly rely on the key and T agreeing.
    return dynamic_cast<T*>(frame_->FindDescendant(key));
  }
  QImage RenderPreview() {
    // The flush comes before the grab so that colours just chosen are in the picture.
    Presentation().Flush();
    return Presentation().WidgetOf(Find<VUN2DViewer>("Preview"))->grab().toImage();
  }
  QComboBox* QtCombo(const char* key) {
    // Tests call this again after each change to the model, since the flush here brings the Qt
    // combo up to date before it is read.
    Presentation().Flush();
    return Qt<QComboBox>(Find<VUNDialog>(key));
  }

  VUNRef<VUNIVizVisualizationSettingAtt> core_;
  VUNColorsFrame* frame_ = nullptr;
};

// The preview is 100 x 150 pixels showing 0..100 by 0..150, y upwards.
TEST_F(QtColorsFrameTest, ThePreviewDrawsTheBackgroundAndTheBoxesInTheChosenColours) {
  ASSERT_TRUE(Find<VUNComboColor>("ColorBackground")->UserSelectColor(200, 40, 40));
  ASSERT_TRUE(Find<VUNComboColor>("ColorSelectedElement")->UserSelectColor(0, 0, 255));
  ASSERT_TRUE(Find<VUNComboColor>("ColorUnderIntensified")->UserSelectColor(255, 255, 0));
  const QImage image = RenderPreview();
  // The coordinates below are image pixels, so they hold only if the grab is not scaled.
  ASSERT_EQ(image.width(), 100);
  EXPECT_TRUE(Close(image.pixelColor(95, 75), QColor(200, 40, 40)))
      << image.pixelColor(95, 75).name().toStdString();
  // The back rectangle's top edge of the highlighted box, y = 140, and of the low-lighted one,
  // y = 100: a one-pixel line between two pixel rows, each tinted at least 40% of the way
  // from the background towards the line's colour.
  const QColor background(200, 40, 40);
  // Only channels where line and background differ by more than 100 count. Blue on this background
  // needs red to move by 80 (0.4 * 200) and blue by 86 (0.4 * 215), while green, 40 apart, is
  // skipped. Yellow is judged on green alone.
  auto toward = [&](QColor pixel, QColor line) {
    const int channels[3][3] = {{pixel.red(), line.red(), background.red()},
                                {pixel.green(), line.green(), background.green()},
                                {pixel.blue(), line.blue(), background.blue()}};
    for (const auto& c : channels)
      if (std::abs(c[1] - c[2]) > 100 && std::abs(c[0] - c[2]) < 0.4 * std::abs(c[1] - c[2])) return false;
    return true;
  };
  // Looks one row above and below too, as the line falls between two rows and either may carry the
  // tint.
  auto onRow = [&](int row, QColor line) {
    for (int dy = -1; dy <= 1; ++dy)
      if (toward(image.pixelColor(55, row + dy), line)) return true;
    return false;
  };
  // Image rows count downwards, so y = 140 is row 150 - 140 = 10, and y = 100 is row 50.
  EXPECT_TRUE(onRow(10, QColor(0, 0, 255)));
  EXPECT_TRUE(onRow(50, QColor(255, 255, 0)));
}

TEST_F(QtColorsFrameTest, AColourComboShowsSwatchesAndOneLineForAColourOutsideItsPalette) {
  auto* widget = Find<VUNComboColor>("ColorHandle");
  widget->SetSelectedColor(255, 0, 0);  // a palette colour
  QComboBox* combo = QtCombo("ColorHandle");
  ASSERT_NE(combo, nullptr);
  // The extra line is "More Colors...", at index kPaletteSize, right after the palette.
  EXPECT_EQ(combo->count(), VUNComboColor::kPaletteSize + 1);
  EXPECT_EQ(combo->currentIndex(), 2);
  EXPECT_EQ(combo->itemText(VUNComboColor::kPaletteSize), "More Colors...");
  const QImage swatch = combo->itemIcon(2).pixmap(combo->iconSize()).toImage();
  EXPECT_TRUE(Close(swatch.pixelColor(swatch.width() / 2, swatch.height() / 2), QColor(255, 0, 0)));

  // This colour is not in the palette, so it gets a line of its own after "More Colors...", at
  // index kPaletteSize + 1.
  widget->SetSelectedColor(10, 20, 30);
  combo = QtCombo("ColorHandle");
  EXPECT_EQ(combo->count(), VUNComboColor::kPaletteSize + 2);
  EXPECT_EQ(combo->currentIndex(), VUNComboColor::kPaletteSize + 1);
  const QImage own = combo->itemIcon(combo->currentIndex()).pixmap(combo->iconSize()).toImage();
  EXPECT_TRUE(Close(own.pixelColor(own.width() / 2, own.height() / 2), QColor(10, 20, 30)));
}

TEST_F(QtColorsFrameTest, MoreColorsOpensTheChooserAndItsColourIsTheUsersChoice) {
  // The chooser below captures this by reference, so resetting it later turns the same chooser
  // into a cancelled one.
  std::optional<QColor> answer = QColor(1, 2, 3);
  QColor offered;
  // The replacement refers to locals of this test, so the previous chooser must be put back before
  // they go out of scope.
  const VUNQtColorChooser previous = VUNQtSetColorChooser([&](const QColor& initial, QWidget*) {
    offered = initial;
    return answer;
  });
  frame_->SetSelectedEdgeRGB(255, 128, 0);
  QComboBox* combo = QtCombo("ColorSelectedEdge");
  ASSERT_NE(combo, nullptr);
  // Emitting the signal stands in for the user's pick, but does not itself move the combo's
  // current index.
  emit combo->activated(VUNComboColor::kPaletteSize);
  unsigned int r = 0, g = 0, b = 0;
  core_->GetSelectedEdgeRGB(r, g, b);
  EXPECT_EQ((std::array<unsigned, 3>{r, g, b}), (std::array<unsigned, 3>{1, 2, 3}));
  EXPECT_EQ(offered, QColor(255, 128, 0)) << "the chooser starts from the colour shown";
  // Cancelling the chooser changes nothing.
  answer.reset();
  emit combo->activated(VUNComboColor::kPaletteSize);
  core_->GetSelectedEdgeRGB(r, g, b);
  EXPECT_EQ((std::array<unsigned, 3>{r, g, b}), (std::array<unsigned, 3>{1, 2, 3}));
  // The line for the colour outside the palette is still current, not "More Colors...".
  EXPECT_EQ(combo->currentIndex(), VUNComboColor::kPaletteSize + 1);
  VUNQtSetColorChooser(previous);
}

TEST_F(QtColorsFrameTest, DashedAndWeightCombosShowOneLinePerIndex) {
  frame_->SetPreselectedElementLinetype(7);
  frame_->SetBorderEdgesMode(1);
  frame_->SetBorderEdgesThickness(3);
  QComboBox* dashed = QtCombo("DashedPreSelectedElement");
  QComboBox* weight = QtCombo("BorderEdgesThickness");
  ASSERT_TRUE(dashed && weight);
  EXPECT_EQ(dashed->count(), VUNComboDashed::kLastLineType);
  EXPECT_EQ(dashed->currentIndex(), 6);
  EXPECT_EQ(weight->count(), VUNComboWeight::kLastThickness);
  EXPECT_EQ(weight->currentIndex(), 2);
  // The thicker line covers more pixels of its icon.
  auto inked = [&](int line) {
    const QImage icon = weight->itemIcon(line).pixmap(weight->iconSize()).toImage();
    int n = 0;
    // Counts the mostly opaque pixels down the middle column, which crosses the drawn line, so the
    // count grows with its thickness.
    for (int y = 0; y < icon.height(); ++y) n += icon.pixelColor(icon.width() / 2, y).alpha() > 128;
    return n;
  };
  EXPECT_LT(inked(0), inked(7));
  emit weight->activated(4);
  int stored = 0;
  core_->GetBorderEdgesThickness(stored);
  EXPECT_EQ(stored, 5);
}
// Every title a user sees on the page, its optional rows included, comes from a catalogue.
TEST(QtVisualizationPageTest, EveryTitleOfThePageHasItsText) {
  // Both variables are set before the session and the page are created, and outlive them.
  VUNScopedEnv replay("VUNRecordReplay", "1");
  VUNScopedEnv noShow("VUN_Vis_Dev_R201", "1");
  VUNSession session(vuntest::QuietSession());
  const std::string previous = VUNMsgCatalog::SetResourceFolder(VUN_SOURCE_DIR "/resources/msg");
  VUNDlgDialog dialog(nullptr, "OptionsDialog", 0);
  auto* page = new VUNVisualizationToolsFrame(&dialog, "VUNVisualizationToolsEditor", 0xC0001);
  // These two checks prove that the optional rows were built; otherwise their titles could go
  // unchecked without a failure.
  ASSERT_NE(page->FindDescendant("button1"), nullptr);
  ASSERT_NE(page->FindDescendant("ColorNoShowBackground"), nullptr);
  // Comparing with an empty list, rather than testing for emptiness, makes a failure print the
  // missing titles.
  EXPECT_EQ(VUNQtMissingTitles(page), std::vector<std::string>{});
  VUNMsgCatalog::SetResourceFolder(previous);
}
}  // namespace
