// Frames and options boxes: containers laying their children out on a grid (the presentation
// places the children, VUNQtPresentation.cpp).
#include <QGroupBox>

#include "VUNDialog.h"
#include "VUNQtMirror.h"

namespace {

class ContainerMirror : public VUNQtMirror {
 public:
  void Create(VUNQtMirrorNode* n, QWidget* qtParent) const override {
    auto* w = new QWidget(qtParent);
    n->grid = VUNQtMirrorTree::NewGrid(w, false);
    n->outer = n->control = n->host = w;
  }
};

// A titled group box.
class OptionsBoxMirror : public VUNQtMirror {
 public:
  void Create(VUNQtMirrorNode* n, QWidget* qtParent) const override {
    auto* box = new QGroupBox(qtParent);
    n->grid = VUNQtMirrorTree::NewGrid(box, true);
    n->outer = n->control = n->host = box;
  }
  void ApplyText(VUNQtMirrorNode* n) const override {
    static_cast<QGroupBox*>(n->control.data())->setTitle(VUNQtText(n->widget->GetDisplayedTitle()));
  }
};

}  // namespace

const VUNQtMirror& VUNQtContainerMirror() {
  static const ContainerMirror mirror;
  return mirror;
}

const VUNQtMirror& VUNQtOptionsBoxMirror() {
  static const OptionsBoxMirror mirror;
  return mirror;
}
