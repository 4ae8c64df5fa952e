// Viewers: a VUNQtViewerWidget, painted from the viewer's representations; the mouse on a
// 2D viewer goes along the presentation's input path, so what a click opens or changes shows.
// A 2D viewer whose scene is taller than it shows has a vertical scroll bar beside it, which
// scrolls it as the wheel does (a reframe) and follows where the viewer is.
#include <QHBoxLayout>
#include <QScrollBar>
#include <QSignalBlocker>

#include "VUN2DViewer.h"
#include "VUNQtMirror.h"
#include "VUNQtWidgets.h"
#include "VUNViewer.h"

namespace {

QScrollBar* BarOf(const VUNQtMirrorNode* n) {
  return n->outer && n->outer != n->control ? n->outer->findChild<QScrollBar*>() : nullptr;
}

// Shows on the bar where the viewer is; hidden while the whole scene shows.
void SyncBar(VUNQtMirrorNode* n) {
  QScrollBar* bar = BarOf(n);
  auto* viewer = dynamic_cast<VUN2DViewer*>(n->widget);
  if (!bar || !viewer) return;
  const VUNQt2DViewerScroll s = VUNQt2DViewerScrollState(*viewer);
  const bool scrolls = s.scene > s.shown + 1;
  const QSignalBlocker blocker(bar);
  bar->setRange(0, scrolls ? s.scene - s.shown : 0);
  bar->setPageStep(std::max(1, s.shown));
  bar->setSingleStep(std::max(1, s.shown / 6));
  bar->setValue(s.offset);
  bar->setVisible(scrolls);
}

class ViewerMirror : public VUNQtMirror {
 public:
  void Create(VUNQtMirrorNode* n, QWidget* qtParent) const override {
    auto* viewer = static_cast<VUNViewer*>(n->widget);
    if (!dynamic_cast<VUN2DViewer*>(viewer)) {
      n->outer = n->control = new VUNQtViewerWidget(viewer, qtParent);
      return;
    }
    auto* box = new QWidget(qtParent);
    // As big as the viewer and its bar, placed in its cell as the viewer alone would be.
    box->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);
    auto* widget = new VUNQtViewerWidget(viewer, box);
    auto* bar = new QScrollBar(Qt::Vertical, box);
    bar->setFixedHeight(widget->height());
    bar->setVisible(false);
    row->addWidget(widget);
    row->addWidget(bar);
    n->outer = box;
    n->control = widget;
  }
  void ConnectInput(VUNQtMirrorNode* n) const override {
    VUNQtMirrorTree* tree = n->root->tree;
    VUNDialog* w = n->widget;
    auto* widget = static_cast<VUNQtViewerWidget*>(n->control.data());
    widget->inputRunner = [tree, w](const std::function<void()>& input) { tree->Input(w, input); };
    QScrollBar* bar = BarOf(n);
    if (!bar) return;
    widget->onViewChanged = [n] { SyncBar(n); };
    auto* viewer = static_cast<VUN2DViewer*>(w);
    const std::weak_ptr<const void> life = n->life;
    tree->Connect(n, bar, &QScrollBar::valueChanged, [viewer, life, widget](int offset) {
      if (!life.expired() && VUNQtScroll2DViewerTo(*viewer, offset)) widget->CheckDraws();
    });
    SyncBar(n);
  }
  void Detach(VUNQtMirrorNode* n) const override {
    if (auto* viewer = static_cast<VUNQtViewerWidget*>(n->control.data())) {
      viewer->inputRunner = nullptr;
      viewer->onViewChanged = nullptr;
    }
  }
  void Refresh(VUNQtMirrorNode* n) const override {
    if (auto* viewer = static_cast<VUNQtViewerWidget*>(n->control.data())) viewer->CheckDraws();
    SyncBar(n);
  }
};

}  // namespace

const VUNQtMirror& VUNQtViewerMirror() {
  static const ViewerMirror mirror;
  return mirror;
}
