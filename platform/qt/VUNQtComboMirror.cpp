// Combos: their lines in a QComboBox, or the application frame's colour, dashed and weight
// combos drawn as such (VUNQtFrameCombos.h).
#include <QAbstractItemView>
#include <QComboBox>
#include <QSignalBlocker>
#include <algorithm>

#include "VUNDlgCombo.h"
#include "VUNQtFrameCombos.h"
#include "VUNQtMirror.h"
#include "VUNQtPageArea.h"

namespace {

// Filling, showing a value and handling a choice each go first to the frame combo functions; only
// when these return false is the combo treated as a plain list of text lines.
class ComboMirror : public VUNQtMirror {
 public:
  void Create(VUNQtMirrorNode* n, QWidget* qtParent) const override {
    auto* combo = new QComboBox(qtParent);
    combo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    n->outer = n->control = combo;
  }
  void Attach(VUNQtMirrorNode* n) const override {
    if (VUNQtPageArea* area = n->PageArea()) area->ScrollOverControl(n->control);
  }
  void ApplyRange(VUNQtMirrorNode* n) const override {
    const auto* s = static_cast<const VUNDlgCombo*>(n->widget);
    auto* combo = static_cast<QComboBox*>(n->control.data());
    // A negative width counts as 0, which leaves the size to the contents through
    // AdjustToContents.
    combo->setMinimumContentsLength(std::max(s->GetVisibleTextWidth(), 0));
    // The drop-down list can be wider than the closed combo. A width of 0 or less leaves the
    // view's minimum untouched.
    if (s->GetDropDownTextWidth() > 0)
      combo->view()->setMinimumWidth(VUNQtCharacterWidth(combo, s->GetDropDownTextWidth()) + 16);
  }
  void ApplyLines(VUNQtMirrorNode* n) const override {
    const auto* s = static_cast<const VUNDlgCombo*>(n->widget);
    auto* combo = static_cast<QComboBox*>(n->control.data());
    // clear and the first addItem both change the current index, and Qt would signal each. A plain
    // combo then stands on its first line until ApplyValue sets the widget's selection.
    const QSignalBlocker blocker(combo);
    if (VUNQtFillFrameCombo(*combo, *s)) return;
    combo->clear();
    VUNUnicodeString line;
    for (int i = 0; i < s->GetLineCount(); ++i)
      if (s->GetLine(i, line)) combo->addItem(VUNQtText(line));
  }
  void ApplyValue(VUNQtMirrorNode* n) const override {
    auto* combo = static_cast<QComboBox*>(n->control.data());
    const QSignalBlocker blocker(combo);
    const auto* s = static_cast<const VUNDlgCombo*>(n->widget);
    if (!VUNQtShowFrameComboValue(*combo, *s)) combo->setCurrentIndex(s->GetSelect());
  }
  void ConnectInput(VUNQtMirrorNode* n) const override {
    VUNQtMirrorTree* tree = n->root->tree;
    VUNDialog* w = n->widget;
    auto* combo = static_cast<QComboBox*>(n->control.data());
    // activated fires for a choice by the user, even of the line already current, and not for
    // setCurrentIndex, so ApplyValue does not come back as input.
    tree->Connect(n, combo, &QComboBox::activated, [tree, w, combo](int index) {
      tree->Input(w, [w, combo, index] {
        auto* c = static_cast<VUNDlgCombo*>(w);
        if (!VUNQtFrameComboActivated(*combo, *c, index)) c->UserSelect(index);
      });
    });
  }
  // Tests the same width that ApplyRange turns into the minimum contents length.
  bool HasVisibleWidth(const VUNQtMirrorNode* n) const override {
    return static_cast<const VUNDlgCombo*>(n->widget)->GetVisibleTextWidth() > 0;
  }
};

}  // namespace

const VUNQtMirror& VUNQtComboMirror() {
  static const ComboMirror mirror;
  return mirror;
}
