// The 2D viewer's input given as text (PlayInput): mouse actions at model points, scrolled
// into view first, a tab's shorthand translated into them, and the refusals in words.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "VUNChangeJournal.h"
#include "VUNDlgFrame.h"
#include "VUNManipulator.h"
#include "VUNNavigation2DViewer.h"

namespace {

using Kind = VUNInputResult::Kind;

// Notes each indicator notification with the model point under the mouse.
class MouseWatcher : public VUNCommand {
 public:
  // All four notifications share one callback, so seen is a single list in order of arrival and a
  // double click shows its moves and clicks in sequence. The viewer is kept as a plain pointer and
  // must outlive the watcher's use of it.
  explicit MouseWatcher(VUN2DViewer* viewer) : viewer_(viewer) {
    for (VUNNotification* n : {VUNManipulator::GetVUNMove(), VUNManipulator::GetVUNActivate(),
                               VUNManipulator::GetVUNEdit(), VUNManipulator::GetVUNContext()})
      AddAnalyseNotificationCB(viewer->GetIndicator(), n,
                               static_cast<VUNCommandMethod>(&MouseWatcher::OnMouse), nullptr);
  }
  void OnMouse(VUNCommand*, VUNNotification* notification, VUNCommandClientData) {
    int x = 0, y = 0;
    // The pixel under the mouse is converted through the view as it stands when the notification
    // arrives, so the noted point already reflects any scrolling done before it.
    viewer_->GetMousePosition(&x, &y);
    const VUNMathPoint2Df p = viewer_->GetModelCoordinates({float(x), float(y)});
    // The first 15 characters of the notification's name are dropped, which leaves the short word
    // the tables compare, such as Move. A name shorter than 15 characters would make substr throw.
    seen.push_back(std::string(notification->GetName()).substr(15) + " " + VUNChangeJournal::Number(p.x) +
                   "," + VUNChangeJournal::Number(p.y));
  }
  std::vector<std::string> seen;

 private:
  VUN2DViewer* viewer_;
};

class ViewerPlayInputTest : public testing::Test {
 protected:
  ViewerPlayInputTest() {
    frame.SetVisibility(VUNDlgShown);
    viewer = new VUNNavigation2DViewer(&frame, "Viewer", 0xC0000, 400, 400, 0);
    viewer->ReframeOn(0, 40, -20, 20);  // 0.1 model unit per pixel
  }
  VUNDlgFrame frame{nullptr, "viewerFrame", 0xC0001};
  VUNNavigation2DViewer* viewer;
};

TEST_F(ViewerPlayInputTest, EachMouseActionAtItsModelPoint) {
  MouseWatcher watcher(viewer);
  // The points are multiples of 0.1, one pixel at this scale, so they come back unchanged from the
  // trip through pixels: x = 13 is pixel 130 of 400.
  const struct {
    const char* text;
    std::vector<std::string> seen;
  } rows[] = {
      {"move:0.4,0", {"Move 0.4,0"}},
      {"click:13,-2.5", {"Move 13,-2.5", "Activate 13,-2.5"}},
      {"double:20,0", {"Move 20,0", "Activate 20,0", "Edit 20,0"}},
      {"end:39.9,19.9", {"Move 39.9,19.9", "Context 39.9,19.9"}},
  };
  for (const auto& row : rows) {
    watcher.seen.clear();
    EXPECT_TRUE(viewer->PlayInput(row.text)) << row.text;
    EXPECT_EQ(watcher.seen, row.seen) << row.text;
  }
  EXPECT_EQ(viewer->GetReframe(), (std::array<float, 4>{0, 40, -20, 20})) << "every point was in view";
}

TEST_F(ViewerPlayInputTest, APointOutOfViewIsScrolledToAlongItsAxisOnly) {
  MouseWatcher watcher(viewer);
  ASSERT_TRUE(viewer->PlayInput("click:10,-100"));
  // y = -100 is outside -20..20, so the view is centred on it with its height of 40 kept, giving
  // -120..-80. x = 10 was already inside 0..40 and that axis stays.
  EXPECT_EQ(viewer->GetReframe(), (std::array<float, 4>{0, 40, -120, -80}));
  EXPECT_EQ(watcher.seen.back(), "Activate 10,-100");
  ASSERT_TRUE(viewer->PlayInput("move:100,-100"));
  // Now only x is out of view: 100 becomes the centre of 80..120, and y keeps the range the first
  // click left.
  EXPECT_EQ(viewer->GetReframe(), (std::array<float, 4>{80, 120, -120, -80}));
}

TEST_F(ViewerPlayInputTest, RefusesWhatAUserCouldNotDo) {
  const struct {
    const char* text;
    Kind kind;
    const char* words;
  } rows[] = {
      {"jump:1,2", Kind::kBadValue, "move:X,Y, click:X,Y, double:X,Y or end:X,Y at model coordinates"},
      {"click:1x2", Kind::kBadValue, "move:X,Y"},
      {"click:1,2,3", Kind::kBadValue, "move:X,Y"},
      {"click", Kind::kBadValue, "move:X,Y"},
      {"click:a,2", Kind::kBadValue, "move:X,Y"},
  };
  for (const auto& row : rows) {
    const VUNInputResult result = viewer->PlayInput(row.text);
    EXPECT_EQ(result.GetKind(), row.kind) << row.text;
    EXPECT_NE(result.GetWords().find(row.words), std::string::npos) << row.text << ": " << result.GetWords();
  }
  // Only the frame is made insensitive, yet the viewer inside it refuses the input.
  frame.SetSensitivity(VUNDlgInsensitive);
  EXPECT_EQ(viewer->PlayInput("click:1,2").GetWords(), "is insensitive");
  EXPECT_EQ(viewer->PlayInput("click:1").GetKind(), Kind::kBadValue) << "the value is read first";
  // Sensitivity is given back before hiding, so that the next refusal can only come from the
  // visibility.
  frame.SetSensitivity(VUNDlgSensitive);
  viewer->SetVisibility(VUNDlgHidden);
  EXPECT_EQ(viewer->PlayInput("click:1,2").GetWords(), "is hidden");
}

TEST_F(ViewerPlayInputTest, AShorthandIsTranslatedWithItsOwnWords) {
  MouseWatcher watcher(viewer);
  // The translator returns nothing for text it does not take. For "2" it computes -(1) * 8 and
  // returns "double:10,-8", which is then played as an ordinary action.
  viewer->SetInputShorthand("a row from 1 to 3", [](std::string_view text) -> std::optional<std::string> {
    if (text.size() != 1 || text[0] < '1' || text[0] > '3') return std::nullopt;
    return "double:10," + std::to_string(-(text[0] - '1') * 8);
  });
  ASSERT_TRUE(viewer->PlayInput("2"));
  EXPECT_EQ(watcher.seen.back(), "Edit 10,-8");
  EXPECT_EQ(viewer->PlayInput("4").Describe("V", "4"), "bad value \"4\" for V: expected a row from 1 to 3");
  // The translator returns nothing for this text, and PlayInput does not fall back to reading it
  // as a plain mouse action.
  EXPECT_EQ(viewer->PlayInput("click:1,2").GetWords(), "a row from 1 to 3")
      << "the shorthand replaces the words";
}
}  // namespace
