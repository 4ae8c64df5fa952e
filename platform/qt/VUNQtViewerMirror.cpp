// Viewers: a VUNQtViewerWidget, painted from the viewer's representations; the mouse on a
// 2D viewer goes along the presentation's input path, so what a click opens or changes shows.
#include "VUNQtMirror.h"
#include "VUNQtWidgets.h"
#include "VUNViewer.h"

namespace {

class ViewerMirror : public VUNQtMirror {
 public:
  void Create(VUNQtMirrorNode* n, QWidget* qtParent) const override {
    n->outer = n->control = new VUNQtViewerWidget(static_cast<VUNViewer*>(n->widget), qtParent);
  }
  void ConnectInput(VUNQtMirrorNode* n) const override {
    VUNQtMirrorTree* tree = n->root->tree;
    VUNDialog* w = n->widget;
    static_cast<VUNQtViewerWidget*>(n->control.data())->inputRunner =
        [tree, w](const std::function<void()>& input) { tree->Input(w, input); };
  }
  void Detach(VUNQtMirrorNode* n) const override {
    if (auto* viewer = static_cast<VUNQtViewerWidget*>(n->control.data())) viewer->inputRunner = nullptr;
  }
  void Refresh(VUNQtMirrorNode* n) const override {
    if (auto* viewer = static_cast<VUNQtViewerWidget*>(n->control.data())) viewer->CheckDraws();
  }
};

}  // namespace

const VUNQtMirror& VUNQtViewerMirror() {
  static const ViewerMirror mirror;
  return mirror;
}
