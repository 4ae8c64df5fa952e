// Sliders (integer positions 0..steps over the real range, the value shown beside) and
// spinners (range, step, the printf format, the visible width in characters).
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QSlider>
#include <algorithm>
#include <cmath>
#include <memory>

#include "VUNDlgSlider.h"
#include "VUNDlgSpinner.h"
#include "VUNQtMirror.h"
#include "VUNQtPageArea.h"
#include "VUNQtWidgets.h"

namespace {

// Slider positions for 0 steps (any value of the range).
constexpr int kContinuousPositions = 1000;
// The number of intervals, so the slider runs from 0 to this value inclusive; it is never 0, which
// the divisions below rely on.
int Positions(const VUNDlgSlider& s) {
  return s.GetSteps() > 0 ? s.GetSteps() : kContinuousPositions;
}
// Maps the current value to the nearest position. With a range of 0 to 5, 10 steps and a value of
// 2, it gives 2 / 5 * 10 = 4. A value outside the range goes to the nearer end, and an empty range
// gives 0 instead of dividing by zero.
int SliderPosition(const VUNDlgSlider& s) {
  const double span = static_cast<double>(s.GetMaximum()) - s.GetMinimum();
  if (span == 0) return 0;
  const double p =
      std::round((s.GetCurrentValue() - static_cast<double>(s.GetMinimum())) / span * Positions(s));
  return static_cast<int>(std::clamp(p, 0.0, static_cast<double>(Positions(s))));
}
// The inverse of SliderPosition: position 4 of 10 over 0 to 5 gives 0 + 5 * 4 / 10 = 2. The sum is
// done in double and narrowed only at the end.
float SliderValue(const VUNDlgSlider& s, int position) {
  const double span = static_cast<double>(s.GetMaximum()) - s.GetMinimum();
  return static_cast<float>(s.GetMinimum() + span * position / Positions(s));
}
QString SliderText(const VUNDlgSlider& s, double value) {
  return QString::number(value, 'f', s.GetDecimalPoint());
}

// The wheel over a control on a scrolling page scrolls the page.
void ScrollPageOver(VUNQtMirrorNode* n) {
  if (VUNQtPageArea* area = n->PageArea()) area->ScrollOverControl(n->control);
}

// Mirrors a toolkit slider as a Qt slider with its value beside it. The Apply methods carry the
// toolkit's state to Qt, and ConnectInput carries the user's moves back.
class SliderMirror : public VUNQtMirror {
 public:
  void Create(VUNQtMirrorNode* n, QWidget* qtParent) const override {
    auto* w = new QWidget(qtParent);
    auto* row = new QHBoxLayout(w);
    row->setContentsMargins(0, 0, 0, 0);
    auto* slider = new QSlider(Qt::Horizontal, w);
    slider->setMinimumWidth(120);
    n->label = new QLabel(w);
    n->label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    row->addWidget(slider, 1);
    row->addWidget(n->label);
    // The outer widget is what is laid out, slider and label together, while the control is the
    // part that takes input.
    n->outer = w;
    n->control = slider;
  }
  void Attach(VUNQtMirrorNode* n) const override { ScrollPageOver(n); }
  void ApplyRange(VUNQtMirrorNode* n) const override {
    const auto* s = static_cast<const VUNDlgSlider*>(n->widget);
    auto* slider = static_cast<QSlider*>(n->control.data());
    // Narrowing the range can move the slider and emit valueChanged, which would come back as
    // input from the user.
    const QSignalBlocker blocker(slider);
    slider->setRange(0, Positions(*s));
    // A tenth of the range per page, but at least one position: 1000 positions give 100, and 5
    // would give 0 without the max.
    slider->setPageStep(std::max(1, Positions(*s) / 10));
    const QFontMetrics metrics(n->label->font());
    // The width fits the texts of both ends, so the slider does not change size as the value
    // changes.
    n->label->setFixedWidth(std::max(metrics.horizontalAdvance(SliderText(*s, s->GetMinimum())),
                                     metrics.horizontalAdvance(SliderText(*s, s->GetMaximum()))) +
                            4);
  }
  void ApplyValue(VUNQtMirrorNode* n) const override {
    const auto* s = static_cast<const VUNDlgSlider*>(n->widget);
    auto* slider = static_cast<QSlider*>(n->control.data());
    const QSignalBlocker blocker(slider);
    slider->setValue(SliderPosition(*s));
    n->label->setText(SliderText(*s, s->GetCurrentValue()));
  }
  void ConnectInput(VUNQtMirrorNode* n) const override {
    VUNQtMirrorTree* tree = n->root->tree;
    VUNDialog* w = n->widget;
    auto* slider = static_cast<QSlider*>(n->control.data());
    auto* s = static_cast<VUNDlgSlider*>(w);
    // A drag reports each intermediate position as UserDrag; the release below reports the final
    // one as UserRelease.
    tree->Connect(n, slider, &QSlider::sliderMoved, [tree, w, s](int position) {
      tree->Input(w, [s, position] { s->UserDrag(SliderValue(*s, position)); });
    });
    tree->Connect(n, slider, &QSlider::sliderReleased, [tree, w, s, slider] {
      const int position = slider->sliderPosition();
      tree->Input(w, [s, position] { s->UserRelease(SliderValue(*s, position)); });
    });
    // Keys, the wheel and clicks beside the thumb move it without a drag.
    tree->Connect(n, slider, &QSlider::valueChanged, [tree, w, s, slider](int position) {
      // valueChanged also comes during a drag, where treating it as a release would commit every
      // intermediate position.
      if (slider->isSliderDown()) return;
      tree->Input(w, [s, position] { s->UserRelease(SliderValue(*s, position)); });
    });
  }
};

class SpinnerMirror : public VUNQtMirror {
 public:
  void Create(VUNQtMirrorNode* n, QWidget* qtParent) const override {
    n->outer = n->control = new VUNQtSpinBox(qtParent);
  }
  void Attach(VUNQtMirrorNode* n) const override { ScrollPageOver(n); }
  // onStep is a plain callback and not a connection made through the tree, so it is cleared by
  // hand; it holds raw pointers to the tree and the widget.
  void Detach(VUNQtMirrorNode* n) const override {
    if (n->control) static_cast<VUNQtSpinBox*>(n->control.data())->onStep = nullptr;
  }
  void ApplyRange(VUNQtMirrorNode* n) const override {
    const auto* s = static_cast<const VUNDlgSpinner*>(n->widget);
    auto* spin = static_cast<VUNQtSpinBox*>(n->control.data());
    const QSignalBlocker blocker(spin);
    spin->SetFormat(s->GetFormat());
    // Qt expects the smaller bound first and would otherwise collapse the range to a single value,
    // so reversed bounds are sorted.
    spin->setRange(std::min(s->GetMinimum(), s->GetMaximum()), std::max(s->GetMinimum(), s->GetMaximum()));
    spin->setSingleStep(s->GetStep());
    spin->SetVisibleCharacters(s->GetVisibleTextWidth());
  }
  void ApplyValue(VUNQtMirrorNode* n) const override {
    auto* spin = static_cast<VUNQtSpinBox*>(n->control.data());
    const QSignalBlocker blocker(spin);
    spin->setValue(static_cast<const VUNDlgSpinner*>(n->widget)->GetCurrentValue());
  }
  void ConnectInput(VUNQtMirrorNode* n) const override {
    VUNQtMirrorTree* tree = n->root->tree;
    VUNDialog* w = n->widget;
    auto* spin = static_cast<VUNQtSpinBox*>(n->control.data());
    auto* s = static_cast<VUNDlgSpinner*>(w);
    tree->Connect(n, spin, &QDoubleSpinBox::valueChanged, [tree, w, s](double value) {
      tree->Input(w, [s, value] { s->UserType(static_cast<float>(value)); });
    });
    // Steps from arrows and keys go to the toolkit as UserUp or UserDown instead of as a typed
    // value: -3 calls UserDown three times.
    spin->onStep = [tree, w, s](int steps) {
      tree->Input(w, [s, steps] {
        // A step can run callbacks that destroy the spinner, so the token is tested before each
        // further step.
        const std::weak_ptr<const void> life = s->LifeToken();
        for (int i = 0; i < std::abs(steps) && !life.expired(); ++i) steps > 0 ? s->UserUp() : s->UserDown();
      });
    };
  }
  // A width of 0 or less means that the spinner asks for no particular width.
  bool HasVisibleWidth(const VUNQtMirrorNode* n) const override {
    return static_cast<const VUNDlgSpinner*>(n->widget)->GetVisibleTextWidth() > 0;
  }
};

}  // namespace

// One instance serves all sliders: the mirror has no fields, and everything about a single control
// is kept in its node.
const VUNQtMirror& VUNQtSliderMirror() {
  static const SliderMirror mirror;
  return mirror;
}

const VUNQtMirror& VUNQtSpinnerMirror() {
  static const SpinnerMirror mirror;
  return mirror;
}
