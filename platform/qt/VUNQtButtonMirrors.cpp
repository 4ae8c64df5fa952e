// Check buttons, radio buttons (those of one frame form one exclusive group), locks and push
// buttons.
#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QToolTip>

#include "VUNDialog.h"
#include "VUNDlgCheckButton.h"
#include "VUNDlgLock.h"
#include "VUNDlgPushButton.h"
#include "VUNDlgRadioButton.h"
#include "VUNQtMirror.h"
#include "VUNQtWidgets.h"
#include "VUNSettingRepository.h"

namespace {

// The static cast relies on the control being a QAbstractButton, which holds for the check, radio
// and push mirrors that call this. The control must already exist, since the pointer is used
// without a test.
void ShowButtonTitle(VUNQtMirrorNode* n) {
  static_cast<QAbstractButton*>(n->control.data())->setText(VUNQtButtonText(n->widget->GetDisplayedTitle()));
}

// Holds no data of its own: the Qt box and the toolkit widget are reached through the node, so one
// const instance serves every check button.
class CheckMirror : public VUNQtMirror {
 public:
  void Create(VUNQtMirrorNode* n, QWidget* qtParent) const override {
    n->outer = n->control = new QCheckBox(qtParent);
  }
  void ApplyText(VUNQtMirrorNode* n) const override { ShowButtonTitle(n); }
  void ApplyState(VUNQtMirrorNode* n) const override {
    auto* box = static_cast<QCheckBox*>(n->control.data());
    // setChecked emits toggled when the state changes; the blocker keeps a refresh from the widget
    // silent.
    const QSignalBlocker blocker(box);
    box->setChecked(static_cast<const VUNDlgCheckButton*>(n->widget)->IsChecked());
  }
  void ConnectInput(VUNQtMirrorNode* n) const override {
    VUNQtMirrorTree* tree = n->root->tree;
    VUNDialog* w = n->widget;
    // clicked comes from a click and not from setChecked, so a state written by ApplyState does
    // not come back as input. The lambdas keep plain pointers to the tree and the widget, which
    // must both be alive whenever the signal fires.
    tree->Connect(
        n, static_cast<QCheckBox*>(n->control.data()), &QCheckBox::clicked, [tree, w](bool checked) {
          tree->Input(w, [w, checked] {
            static_cast<VUNDlgCheckButton*>(w)->UserSetState(checked ? VUNDlgChecked : VUNDlgUnchecked);
          });
        });
  }
};

class RadioMirror : public VUNQtMirror {
 public:
  void Create(VUNQtMirrorNode* n, QWidget* qtParent) const override {
    n->outer = n->control = new QRadioButton(qtParent);
  }
  // Buttons under the same parent node share its group, made when the first of them is attached. A
  // radio button without a parent node joins no group.
  void Attach(VUNQtMirrorNode* n) const override {
    VUNQtMirrorNode* parent = n->parent;
    if (!parent) return;
    if (!parent->radios) {
      // Qt deletes the group together with its parent object: the parent node's host, or, when
      // there is none, the outer widget of the button attached first.
      parent->radios = new QButtonGroup(parent->host ? parent->host.data() : n->outer.data());
      parent->radios->setExclusive(true);
    }
    parent->radios->addButton(static_cast<QRadioButton*>(n->control.data()));
  }
  // Needs the parent link and the control still in place; with either gone, or no group made, it
  // does nothing. The group stays for the remaining buttons.
  void Detach(VUNQtMirrorNode* n) const override {
    if (n->parent && n->parent->radios && n->control)
      n->parent->radios->removeButton(static_cast<QRadioButton*>(n->control.data()));
  }
  void ApplyText(VUNQtMirrorNode* n) const override { ShowButtonTitle(n); }
  void ApplyState(VUNQtMirrorNode* n) const override {
    auto* button = static_cast<QRadioButton*>(n->control.data());
    const bool checked = static_cast<const VUNDlgRadioButton*>(n->widget)->IsChecked();
    const QSignalBlocker blocker(button);
    if (checked) {
      // In an exclusive group Qt unchecks the previously checked button by itself, so no other
      // button has to be touched here.
      button->setChecked(true);
    } else if (button->isChecked()) {
      // An exclusive group keeps its checked button: the toolkit may have none.
      QButtonGroup* group = button->group();
      // The two setExclusive calls must enclose the uncheck: without the first Qt ignores
      // setChecked(false) on the group's checked button, and without the second several buttons of
      // the frame could end up checked together.
      if (group) group->setExclusive(false);
      button->setChecked(false);
      if (group) group->setExclusive(true);
    }
  }
  void ConnectInput(VUNQtMirrorNode* n) const override {
    VUNQtMirrorTree* tree = n->root->tree;
    VUNDialog* w = n->widget;
    // Qt emits clicked for a click on a button that is already checked too, so UserClick must
    // expect that case.
    tree->Connect(n, static_cast<QRadioButton*>(n->control.data()), &QRadioButton::clicked,
                  [tree, w] { tree->Input(w, [w] { static_cast<VUNDlgRadioButton*>(w)->UserClick(); }); });
  }
};

// A small checkable padlock; its tooltip is the lock text.
class LockMirror : public VUNQtMirror {
 public:
  void Create(VUNQtMirrorNode* n, QWidget* qtParent) const override {
    n->outer = n->control = new VUNQtLockButton(qtParent);
  }
  void ApplyText(VUNQtMirrorNode* n) const override {
    n->control->setToolTip(VUNQtText(static_cast<VUNDlgLock*>(n->widget)->GetLockText()));
  }
  void ApplyState(VUNQtMirrorNode* n) const override {
    auto* lock = static_cast<const VUNDlgLock*>(n->widget);
    auto* button = static_cast<VUNQtLockButton*>(n->control.data());
    const QSignalBlocker blocker(button);
    button->SetLocked(lock->IsLocked());
    // Set here as well as in ApplyText, so that the padlock and its tooltip change together.
    button->setToolTip(VUNQtText(lock->GetLockText()));
    // The click menu lists these same action objects, so one disabled here shows greyed there.
    for (QAction* action : button->actions())  // a locked setting is not reset
      if (action->objectName() == "ResetToDefault") action->setEnabled(!lock->IsLocked());
  }
  // A click opens the lock's menu, under the button: "Reset to default" of its settings (when
  // the page offers it), then "Lock" or "Unlock" in an administrator session for a lock of a
  // repository's setting, which a click of the toolkit's lock toggles. A lock offering
  // neither keeps its state and shows its tooltip.
  void ConnectInput(VUNQtMirrorNode* n) const override {
    VUNQtMirrorTree* tree = n->root->tree;
    VUNDialog* w = n->widget;
    auto* button = static_cast<VUNQtLockButton*>(n->control.data());
    tree->Connect(n, button, &QToolButton::clicked, [tree, w, button] {
      auto* lock = static_cast<VUNDlgLock*>(w);
      {
        // By the time clicked arrives Qt has already flipped the button, so it is set back from
        // the widget. The inner block ends the blocking before the menu is built.
        const QSignalBlocker blocker(button);
        button->SetLocked(lock->IsLocked());  // the click itself toggles nothing
      }
      auto* menu = new QMenu(button);
      menu->setObjectName("LockMenu");
      // Every click builds a new menu from the current state, and closing it deletes it.
      menu->setAttribute(Qt::WA_DeleteOnClose);
      // Adding an existing action does not hand it to the menu, so it survives the menu's deletion
      // and can be listed again at the next click.
      for (QAction* action : button->actions())
        if (action->objectName() == "ResetToDefault") menu->addAction(action);
      if (lock->GetRepository() && VUNSettingStore::Current().Config().adminMode) {
        if (!menu->isEmpty()) menu->addSeparator();
        QAction* toggle = menu->addAction(lock->IsLocked() ? "Unlock" : "Lock");
        toggle->setObjectName("ToggleLock");
        // With the button as context object the connection also ends when the button is destroyed,
        // so a late trigger cannot reach it.
        QObject::connect(toggle, &QAction::triggered, button,
                         [tree, w] { tree->Input(w, [w] { static_cast<VUNDlgLock*>(w)->UserClick(); }); });
      }
      // A menu that is never shown is never closed either, so WA_DeleteOnClose would not free it;
      // it is deleted by hand.
      if (menu->isEmpty()) {
        delete menu;
        QToolTip::showText(button->mapToGlobal(QPoint(0, button->height())), button->toolTip(), button);
        return;
      }
      // popup returns at once, unlike exec: the handler ends while the menu is open, which is why
      // the menu lives on the heap and the toggle runs later from the event loop.
      menu->popup(button->mapToGlobal(QPoint(0, button->height())));
    });
  }
};

// A push button has no state to show, so this mirror carries only a title and a click.
class PushMirror : public VUNQtMirror {
 public:
  void Create(VUNQtMirrorNode* n, QWidget* qtParent) const override {
    auto* button = new QPushButton(qtParent);
    // Inside a QDialog push buttons are auto-default unless told otherwise, and Enter could then
    // press one of them.
    button->setAutoDefault(false);
    n->outer = n->control = button;
  }
  void ApplyText(VUNQtMirrorNode* n) const override { ShowButtonTitle(n); }
  void ConnectInput(VUNQtMirrorNode* n) const override {
    VUNQtMirrorTree* tree = n->root->tree;
    VUNDialog* w = n->widget;
    tree->Connect(n, static_cast<QPushButton*>(n->control.data()), &QPushButton::clicked,
                  [tree, w] { tree->Input(w, [w] { static_cast<VUNDlgPushButton*>(w)->UserPush(); }); });
  }
};

}  // namespace

// Built on the first call and shared by all callers, which is possible because the mirror keeps
// its state in the nodes.
const VUNQtMirror& VUNQtCheckMirror() {
  static const CheckMirror mirror;
  return mirror;
}

const VUNQtMirror& VUNQtRadioMirror() {
  static const RadioMirror mirror;
  return mirror;
}

const VUNQtMirror& VUNQtLockMirror() {
  static const LockMirror mirror;
  return mirror;
}

const VUNQtMirror& VUNQtPushMirror() {
  static const PushMirror mirror;
  return mirror;
}
