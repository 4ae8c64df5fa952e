// The pages of the options window laid out on one grid per frame: a control starts near its
// label or its neighbour instead of across the box, and the combos of one column are as wide
// as each other.
#include <QCoreApplication>
#include <QLayout>
#include <QScrollArea>
#include <QTabWidget>
#include <QWidget>
#include <algorithm>
#include <cctype>
#include <memory>
#include <ostream>
#include <string>

#include "VUNDlgFrame.h"
#include "VUNOptionsDialog.h"
#include "VUNQtTestSupport.h"

namespace {

struct Neighbours {
  const char* tab;
  const char* left;   // a widget
  const char* right;  // the widget beside it on its right
  int most;           // pixels at most between the end of one and the start of the other
};

void PrintTo(const Neighbours& n, std::ostream* os) {
  *os << n.tab << ": " << n.left << " | " << n.right;
}

class QtPageLayoutTest : public ::testing::TestWithParam<Neighbours> {
 protected:
  QtPageLayoutTest() : session_(vuntest::QuietSession()) {
    options_ = std::make_unique<VUNOptionsDialog>();
    options_->Open();
    presentation_ = std::make_unique<VUNQtPresentation>();
    window_ = presentation_->PresentOptionsDialog(*options_);
    // Wider than its natural width, as a user makes it: the room must not go between a
    // control and its neighbour.
    window_->resize(1200, window_->height());
  }
  ~QtPageLayoutTest() override {
    presentation_.reset();
    options_.reset();
    VUNEventLoop::ProcessPending();
  }
  // The widget laid out for `key` ("<frame>/<key>" for a key several frames use) on `tab`, on
  // the tab shown.
  QWidget* Laid(const char* tab, const std::string& key) {
    const int index = options_->FindTab(tab);
    window_->findChild<QTabWidget*>()->setCurrentIndex(index);
    presentation_->Flush();
    const VUNDialog* widget = options_->GetTabFrame(index);
    for (std::size_t from = 0; widget && from <= key.size();) {
      const std::size_t slash = std::min(key.find('/', from), key.size());
      widget = widget->FindDescendant(key.substr(from, slash - from).c_str());
      from = slash + 1;
    }
    QWidget* q = widget ? presentation_->WidgetOf(widget) : nullptr;
    // Laid out as the window is now, from the window down.
    window_->layout()->activate();
    QCoreApplication::sendPostedEvents();
    for (QWidget* w = q; w; w = w->parentWidget())
      if (auto* area = qobject_cast<QScrollArea*>(w)) area->widget()->layout()->activate();
    return q;
  }
  // Where `w` starts in the window, and where what it shows ends (a button filling a wide cell
  // shows its box and text at its left).
  int Left(QWidget* w) const { return w->mapTo(window_, QPoint(0, 0)).x(); }
  int Right(QWidget* w) const { return Left(w) + std::min(w->width(), w->sizeHint().width()); }

  VUNSession session_;
  std::unique_ptr<VUNOptionsDialog> options_;
  std::unique_ptr<VUNQtPresentation> presentation_;
  QWidget* window_ = nullptr;
};

TEST_P(QtPageLayoutTest, AControlStartsBesideItsNeighbour) {
  const Neighbours& n = GetParam();
  QWidget* left = Laid(n.tab, n.left);
  QWidget* right = Laid(n.tab, n.right);
  ASSERT_TRUE(left && right);
  EXPECT_LE(Left(right) - Right(left), n.most) << Left(right) << " after " << Right(left);
  EXPECT_GE(Left(right), Right(left)) << "no overlap";
}

INSTANTIATE_TEST_SUITE_P(Pages, QtPageLayoutTest,
                         ::testing::Values(Neighbours{"VRML", "Vrml1Version", "Vrml2Version", 100},
                                           Neighbours{"VR", "TrackerDaemonBtn", "TrackerDaemon", 24},
                                           Neighbours{"Visualization", "StereoFrame/On", "StereoFrame/Off",
                                                      200}),
                         [](const ::testing::TestParamInfo<Neighbours>& info) {
                           std::string name = std::string(info.param.tab) + "_" + info.param.right;
                           for (char& c : name)
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           return name;
                         });

TEST_F(QtPageLayoutTest, TheOverrideCombosOfTheVRPageAreAsWideAsEachOther) {
  int width = -1;
  for (const char* key : {"ClusterFrustumCullingOverride_cmb", "ClusterPixelCullingOverride_cmb",
                          "ClusterLODModeOverride_cmb", "ClusterMasterRenderingOverride_cmb",
                          "ClusterMouseModeOverride_cmb", "ClusterOverlayModeOverride_cmb"}) {
    QWidget* combo = Laid("VR", key);
    ASSERT_NE(combo, nullptr) << key;
    if (width < 0) width = combo->width();
    EXPECT_EQ(combo->width(), width) << key;
  }
}

}  // namespace
