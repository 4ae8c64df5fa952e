// Editors (a line of text the user types, read-only by style) and labels.
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <algorithm>
#include <string>

#include "VUNDlgEditor.h"
#include "VUNQtMirror.h"

namespace {

// Mirrors an editor of the toolkit as a QLineEdit. A field with a visible text width gets a fixed
// width from FitWidth, which both ApplyRange and ApplyValue call, as either a style or a new text
// can change it; a field without one may grow.
class EditorMirror : public VUNQtMirror {
  // The width the editor's characters give; a read-only editor also takes the width of its
  // text, which the user cannot scroll through to read (a state in a longer language).
  static void FitWidth(const VUNDlgEditor& s, QLineEdit* edit, const QString& text) {
    int width = VUNQtCharacterWidth(edit, s.GetVisibleTextWidth()) + 12;
    if (s.GetStyle() & VUNDlgEdtReadOnly)
      width = std::max(width, edit->fontMetrics().horizontalAdvance(text) + 12);
    // The limits are compared as well as the width, since a field that was free to grow may happen
    // to have the right width and still need fixing.
    if (edit->width() != width || edit->minimumWidth() != width || edit->maximumWidth() != width)
      edit->setFixedWidth(width);
  }

 public:
  void Create(VUNQtMirrorNode* n, QWidget* qtParent) const override {
    n->outer = n->control = new QLineEdit(qtParent);
  }
  void ApplyRange(VUNQtMirrorNode* n) const override {
    const auto* s = static_cast<const VUNDlgEditor*>(n->widget);
    auto* edit = static_cast<QLineEdit*>(n->control.data());
    edit->setReadOnly(s->GetStyle() & VUNDlgEdtReadOnly);
    // 32767 is QLineEdit's own default limit, so a width of 0 or less restores it.
    edit->setMaxLength(s->GetMaxCharacterWidth() > 0 ? s->GetMaxCharacterWidth() : 32767);
    if (s->GetVisibleTextWidth() > 0) {
      FitWidth(*s, edit, edit->text());
    } else {
      // Undoes an earlier setFixedWidth, which had set both limits.
      edit->setMinimumWidth(0);
      edit->setMaximumWidth(QWIDGETSIZE_MAX);
    }
  }
  void ApplyValue(VUNQtMirrorNode* n) const override {
    auto* edit = static_cast<QLineEdit*>(n->control.data());
    const auto* s = static_cast<const VUNDlgEditor*>(n->widget);
    const QString text = VUNQtText(s->GetText());
    // Measured on the incoming text, as the field still holds the old one here.
    if (s->GetVisibleTextWidth() > 0) FitWidth(*s, edit, text);
    // setText moves the cursor and clears the undo history, so an equal text is left alone.
    if (edit->text() == text) return;
    const QSignalBlocker blocker(edit);
    edit->setText(text);
  }
  void ConnectInput(VUNQtMirrorNode* n) const override {
    VUNQtMirrorTree* tree = n->root->tree;
    VUNDialog* w = n->widget;
    auto* edit = static_cast<QLineEdit*>(n->control.data());
    tree->Connect(n, edit, &QLineEdit::editingFinished, [tree, w, edit] {
      // The text is copied now, because the input may run later, when the field holds something
      // else.
      const std::string text = edit->text().toStdString();
      edit->setModified(false);  // taken: nothing typed waits in the field any more
      tree->Input(w, [w, text] {
        auto* e = static_cast<VUNDlgEditor*>(w);
        // Qt emits editingFinished on Return and again when the focus leaves; the second time the
        // texts are equal and nothing is sent.
        if (e->GetText().str() != text) e->UserType(text);
      });
    });
  }
  bool HasVisibleWidth(const VUNQtMirrorNode* n) const override {
    return static_cast<const VUNDlgEditor*>(n->widget)->GetVisibleTextWidth() > 0;
  }
};

class LabelMirror : public VUNQtMirror {
 public:
  void Create(VUNQtMirrorNode* n, QWidget* qtParent) const override {
    n->outer = n->control = new QLabel(qtParent);
  }
  void ApplyText(VUNQtMirrorNode* n) const override {
    static_cast<QLabel*>(n->control.data())->setText(VUNQtText(n->widget->GetDisplayedTitle()));
  }
};

}  // namespace

const VUNQtMirror& VUNQtEditorMirror() {
  static const EditorMirror mirror;
  return mirror;
}

const VUNQtMirror& VUNQtLabelMirror() {
  static const LabelMirror mirror;
  return mirror;
}
