/*
 * Mirrors a toolkit dialog tree as Qt widgets and keeps the two in step. Present makes a Root for
 * the tree, and Build makes a Node with its Qt widget for each toolkit widget, parents before
 * children. A user's action arrives as a Qt signal, passes through Input to a User... method of
 * the toolkit, and the state the toolkit kept is written back by the Apply methods. Changes made
 * by the program come through the observer calls OnCreated, OnChanged and OnDestroyed. New widgets
 * are only noted in dirty_ and built by the next Flush, which a zero timer runs. Signal blockers
 * in the Apply methods keep written values from returning as user input.
 */
#include "VUNQtPresentation.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QSlider>
#include <QStyle>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <unordered_map>
#include <vector>

#include "VUNDialog.h"
#include "VUNDlgCheckButton.h"
#include "VUNDlgCombo.h"
#include "VUNDlgDialog.h"
#include "VUNDlgEditor.h"
#include "VUNDlgFile.h"
#include "VUNDlgFrame.h"
#include "VUNDlgLabel.h"
#include "VUNDlgLock.h"
#include "VUNDlgMultiList.h"
#include "VUNDlgNotify.h"
#include "VUNDlgPushButton.h"
#include "VUNDlgRadioButton.h"
#include "VUNDlgSelectorList.h"
#include "VUNDlgSlider.h"
#include "VUNDlgSpinner.h"
#include "VUNDlgToolsOptionsFrame.h"
#include "VUNEventLoop.h"
#include "VUNMsgCatalog.h"
#include "VUNOptionsDialog.h"
#include "VUNQtFrameCombos.h"
#include "VUNQtOptionsSearch.h"
#include "VUNQtPageArea.h"
#include "VUNQtWidgets.h"
#include "VUNViewer.h"

namespace {

// Build takes the kind once and the node keeps it. The switches below cast both the toolkit widget
// and the Qt control by it without a check, so a new value needs its test in Classify and a
// matching case in Create.
enum class Kind {
  kContainer,
  kOptionsBox,
  kCheck,
  kRadio,
  kLock,
  kSlider,
  kSpinner,
  kCombo,
  kEditor,
  kLabel,
  kPush,
  kMultiList,
  kSelector,
  kDialog,
  kNotify,
  kFile,
  kViewer,
};

// Most derived classes first: a lock is a check button, an options box a frame.
Kind Classify(const VUNDialog& w) {
  if (dynamic_cast<const VUNDlgLock*>(&w)) return Kind::kLock;
  if (dynamic_cast<const VUNDlgCheckButton*>(&w)) return Kind::kCheck;
  if (dynamic_cast<const VUNDlgRadioButton*>(&w)) return Kind::kRadio;
  if (dynamic_cast<const VUNDlgSlider*>(&w)) return Kind::kSlider;
  if (dynamic_cast<const VUNDlgSpinner*>(&w)) return Kind::kSpinner;
  if (dynamic_cast<const VUNDlgCombo*>(&w)) return Kind::kCombo;
  if (dynamic_cast<const VUNDlgEditor*>(&w)) return Kind::kEditor;
  if (dynamic_cast<const VUNDlgLabel*>(&w)) return Kind::kLabel;
  if (dynamic_cast<const VUNDlgPushButton*>(&w)) return Kind::kPush;
  if (dynamic_cast<const VUNDlgMultiList*>(&w)) return Kind::kMultiList;
  if (dynamic_cast<const VUNDlgSelectorList*>(&w)) return Kind::kSelector;
  if (dynamic_cast<const VUNDlgNotify*>(&w)) return Kind::kNotify;
  if (dynamic_cast<const VUNDlgFile*>(&w)) return Kind::kFile;
  if (dynamic_cast<const VUNDlgDialog*>(&w)) return Kind::kDialog;
  if (dynamic_cast<const VUNViewer*>(&w)) return Kind::kViewer;
  if (dynamic_cast<const VUNDlgToolsOptionsFrame*>(&w)) return Kind::kOptionsBox;
  // Whatever matches no test, a plain frame for one, becomes a bare widget with a grid, so its
  // children are still shown.
  return Kind::kContainer;
}

// These kinds are windows of their own: Relayout never puts them in a parent's grid, and HostFor
// gives them the tree's window as Qt parent.
bool IsWindow(Kind kind) {
  return kind == Kind::kDialog || kind == Kind::kNotify || kind == Kind::kFile;
}
// Containers hold other widgets and are not worked by the user, so they get no reset action and
// ApplySensitivity leaves them enabled.
bool IsContainer(Kind kind) {
  return kind == Kind::kContainer || kind == Kind::kOptionsBox;
}
// Widgets that may take extra width when their justification asks for it.
bool IsGrowable(Kind kind) {
  // The kinds left out, such as check boxes, labels and push buttons, keep their own size policy
  // even when VUNQtPlacement asks for growth.
  switch (kind) {
    case Kind::kContainer:
    case Kind::kOptionsBox:
    case Kind::kSlider:
    case Kind::kSpinner:
    case Kind::kCombo:
    case Kind::kEditor:
    case Kind::kMultiList:
    case Kind::kSelector:
      return true;
    default:
      return false;
  }
}
// Kinds showing their title to the user.
bool ShowsTitle(Kind kind) {
  // This choice decides what VUNQtMissingTitles reports. A slider or an editor draws no title of
  // its own, so one without a title is not listed.
  switch (kind) {
    case Kind::kCheck:
    case Kind::kRadio:
    case Kind::kLabel:
    case Kind::kPush:
    case Kind::kOptionsBox:
    case Kind::kDialog:
    case Kind::kNotify:
      return true;
    default:
      return false;
  }
}

// The length is passed along with the bytes, so the conversion does not stop at a zero byte. The
// bytes are read as UTF-8.
QString ToQt(const VUNUnicodeString& text) {
  return QString::fromUtf8(text.str().data(), static_cast<qsizetype>(text.str().size()));
}
// Button texts: a '&' of the catalogue is a character, not a mnemonic.
QString ButtonText(const VUNUnicodeString& text) {
  // Qt draws "&&" as one ampersand, so "Load & Save" is handed over as "Load && Save" and shows as
  // written. With a single one Qt would take the next character as a shortcut.
  return ToQt(text).replace('&', "&&");
}

// The width of a row of zeros in the widget's own font: 5 characters are as wide as "00000". In a
// proportional font wider letters may fit fewer.
int CharacterWidth(const QWidget* widget, int characters) {
  return widget->fontMetrics().horizontalAdvance(QString(characters, QLatin1Char('0')));
}

// Slider positions for 0 steps (any value of the range).
constexpr int kContinuousPositions = 1000;
// The number of intervals, not of stops. With 10 steps the Qt slider runs from 0 to 10 and has
// eleven places to stand. It is at least 1, so the divisions by it below are defined.
int Positions(const VUNDlgSlider& s) {
  return s.GetSteps() > 0 ? s.GetSteps() : kContinuousPositions;
}
// Maps a toolkit value to the nearest slider position. From 10 to 20 in 5 steps, the value 14
// gives (14 - 10) / 10 * 5 = 2. A range running downwards works too, since the span is then
// negative as well: from 20 to 10, the value 14 gives -6 / -10 * 5 = 3.
int SliderPosition(const VUNDlgSlider& s) {
  const double span = static_cast<double>(s.GetMaximum()) - s.GetMinimum();
  // An empty range has one value only, and dividing by its span would not give a number.
  if (span == 0) return 0;
  const double p =
      std::round((s.GetCurrentValue() - static_cast<double>(s.GetMinimum())) / span * Positions(s));
  // A value outside the range is shown at the nearer end.
  return static_cast<int>(std::clamp(p, 0.0, static_cast<double>(Positions(s))));
}
// The inverse of SliderPosition for whole steps: from 10 to 20 in 5 steps, position 2 gives 10 +
// 10 * 2 / 5 = 14. A value between steps does not survive the round trip: 14.9 goes to position 2
// and would come back as 14.
float SliderValue(const VUNDlgSlider& s, int position) {
  const double span = static_cast<double>(s.GetMaximum()) - s.GetMinimum();
  return static_cast<float>(s.GetMinimum() + span * position / Positions(s));
}
QString SliderText(const VUNDlgSlider& s, double value) {
  return QString::number(value, 'f', s.GetDecimalPoint());
}

// Room kept for the title bar and borders a window manager adds, unknown before a window is
// first shown.
constexpr QSize kWindowFrameAllowance(16, 48);

// Sizes a window about to be shown for the first time: its natural size, but no larger than
// its screen's available area, so that OK and Cancel stay on the screen and a page taller
// than the screen scrolls. QDialog then places it inside the screen.
void FitToScreen(QWidget* window) {
  QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
  if (!screen) return;
  // Fonts and style metrics enter the size hint, so the style has to be applied before the hint is
  // read. The layout is activated for the same reason: pending changes in it would leave an old
  // hint.
  window->ensurePolished();
  if (window->layout()) window->layout()->activate();
  const QSize room = screen->availableGeometry().size() - kWindowFrameAllowance;
  // A natural size of 900 x 1400 on a screen with 1920 x 1032 available leaves room for 1904 x
  // 984, so the window is asked to be 900 x 984. The resize also sets WA_Resized, by which
  // ApplyVisibility knows that the window has its size.
  window->resize(window->sizeHint().expandedTo(window->minimumSize()).boundedTo(room));
}

}  // namespace

// Holds the nodes and roots and does the work behind the public class. The Qt widgets belong to
// their Qt parents and are watched here through QPointer, since Qt may delete them on its own
// account.
class VUNQtPresentation::Impl {
 public:
  struct Root;
  // The Qt side of one toolkit widget. The map nodes_ owns it, while parent, root and children are
  // plain pointers, so a node must be unlinked from its parent before it is erased, as
  // RemoveSubtree does.
  struct Node {
    VUNDialog* widget = nullptr;
    Kind kind = Kind::kContainer;
    Node* parent = nullptr;
    Root* root = nullptr;
    std::vector<Node*> children;
    // Expires with the toolkit widget. Input holds a copy of it to learn whether a callback
    // destroyed the widget it was working on.
    std::weak_ptr<const void> life;
    // The same widget as control for the simple kinds. A slider differs: outer is the row with the
    // slider and its value label, control the QSlider alone.
    QPointer<QWidget> outer;    // what the parent lays out (or the window)
    QPointer<QWidget> control;  // what the user works
    QPointer<QWidget> host;     // parent of the children's widgets
    QPointer<QWidget> page;     // the tab page holding a page frame
    QPointer<QLabel> label;     // a slider's value, a notify dialog's text
    // Null for single controls, the notify box and the options window. Relayout has nothing to
    // place when it is null.
    QGridLayout* grid = nullptr;
    QPointer<QButtonGroup> radios;  // of the radio buttons among the children
    // In the order shown, OK at the front and Cancel, if there is one, at the back. ConnectInput
    // finds the buttons by these places.
    std::vector<QPointer<QPushButton>> windowButtons;
    // The receiver of these connections is context_, which outlives the node, so Qt does not cut
    // them when the node goes. RemoveSubtree does, because their lambdas hold a plain pointer to
    // the toolkit widget.
    std::vector<QMetaObject::Connection> connections;
    // The size policy from before any layout. Relayout starts from it each time, so a widget that
    // once grew stops growing when its justification changes.
    QSizePolicy basePolicy;
  };
  // One presented tree and its window. It lives on the heap, so the pointers the nodes keep to it
  // hold when roots_ grows.
  struct Root {
    VUNDialog* dialog = nullptr;
    Node* node = nullptr;
    QPointer<QWidget> window;
    bool onScreen = true;
    // True while Present builds the tree; ApplyVisibility then holds windows back, so that none
    // appears half filled.
    bool building = false;
    // For an options dialog.
    VUNOptionsDialog* options = nullptr;
    // The options dialog is held by a plain pointer, and signal handlers test this token before
    // they use it.
    std::weak_ptr<const void> optionsLife;
    // Read once in Present. A child of the dialog becomes a tab page only if it is in this list;
    // others go into the button row.
    std::vector<const VUNDialog*> tabFrames;
    QPointer<QTabWidget> tabs;
    QHBoxLayout* buttonRow = nullptr;
    QPointer<VUNQtOptionsSearch> search;  // a child of the window
  };

  ~Impl() {
    // Windows go at once: no event loop may run after the presentation.
    std::vector<QPointer<QWidget>> windows;
    // The window pointers are copied out first, because clearing roots_ drops them. Connections
    // are cut before the nodes go, so that signals sent while Qt deletes its widgets find no
    // handler with a dead node.
    for (auto& root : roots_) windows.push_back(root->window);
    for (auto& [widget, node] : nodes_)
      for (auto& connection : node->connections) QObject::disconnect(connection);
    nodes_.clear();
    roots_.clear();
    // Deleting one window may delete another that is its Qt child. The QPointer of that one is
    // null by then, and deleting null does nothing.
    for (QPointer<QWidget>& window : windows) delete window.data();
  }

  QWidget* Present(VUNDialog* dialog, bool onScreen, VUNOptionsDialog* options) {
    if (!dialog) return nullptr;
    // Presenting twice is harmless: a known root returns its window, and a widget inside a
    // presented tree returns the window of that tree. So a toolkit widget never gets two nodes.
    if (Root* existing = RootOf(dialog)) return existing->window;
    if (auto it = nodes_.find(dialog); it != nodes_.end()) return it->second->root->window;
    auto owned = std::make_unique<Root>();
    Root* root = owned.get();
    roots_.push_back(std::move(owned));
    root->dialog = dialog;
    root->onScreen = onScreen;
    if (options) {
      root->options = options;
      root->optionsLife = options->LifeToken();
      for (int i = 0; i < options->GetTabCount(); ++i) root->tabFrames.push_back(options->GetTabFrame(i));
    }
    // Stays null for a dialog, notify box or file chooser, whose Create case makes the window
    // itself.
    QWidget* qtParent = nullptr;
    if (!options && !IsWindow(Classify(*dialog))) {
      // A tree without a window of its own gets one.
      auto* window = NewWindow(root, nullptr);
      new QVBoxLayout(window);
      root->window = window;
      qtParent = window;
    }
    root->building = true;
    root->node = Build(nullptr, dialog, qtParent, root);
    // Only a tree without its own window comes here. The stretch below takes the spare height, so
    // the content stays at the top of the window made for it.
    if (!IsWindow(root->node->kind) && root->node->outer) {
      auto* body = static_cast<QVBoxLayout*>(root->window->layout());
      body->addWidget(root->node->outer);
      body->addStretch(1);
    }
    root->building = false;
    // Windows show once they are complete.
    ForEach(root->node, [this](Node* n) {
      if (IsWindow(n->kind) || !n->parent) ApplyVisibility(n);
    });
    return root->window;
  }

  // Accepts roots only; for a widget inside a tree, or one not presented, it does nothing. The
  // toolkit widgets themselves are left as they are.
  void Withdraw(const VUNDialog* dialog) {
    Root* root = RootOf(dialog);
    if (!root) return;
    // Copied now, since the root is freed before the window is dealt with.
    QPointer<QWidget> window = root->window;
    RemoveSubtree(root->node);
    EraseRoot(root);
    // For a wrapped tree this is the window Present added, which RemoveSubtree does not reach. For
    // a dialog it is the node's own widget, already given to deleteLater; a second call changes
    // nothing.
    if (window) {
      window->hide();
      window->deleteLater();
    }
  }

  QWidget* WidgetOf(const VUNDialog* widget) {
    // Widgets created since the last flush are built first, so a caller can ask for one straight
    // after creating it. The answer is the control, for a slider the QSlider and not the row
    // around it.
    if (dirty_) ReconcileAll();
    auto it = nodes_.find(widget);
    return it == nodes_.end() ? nullptr : it->second->control.data();
  }

  QWidget* WindowOf(const VUNDialog* dialog) const {
    for (const auto& root : roots_)
      if (root->dialog == dialog) return root->window;
    return nullptr;
  }

  void Flush() {
    // Cleared before the work, so that a change made during the flush can schedule another one.
    // The toolkit's pending events run next, as their callbacks may create widgets, and only then
    // are the missing widgets built.
    flushScheduled_ = false;
    VUNEventLoop::ProcessPending();
    ReconcileAll();
    // Whether a widget is effectively sensitive can change without a notice for that widget, for
    // instance through an ancestor, so each flush sets it anew on all nodes.
    for (auto& [widget, node] : nodes_) {
      ApplySensitivity(node.get());
      if (node->kind == Kind::kViewer)
        if (auto* viewer = static_cast<VUNQtViewerWidget*>(node->control.data())) viewer->CheckDraws();
    }
    // A search shows on the widgets as they are now.
    for (std::size_t i = 0; i < roots_.size(); ++i)
      if (roots_[i]->search) roots_[i]->search->Refresh();
  }

  // Looks up the parent chain for a presented ancestor, which need not be the direct parent: that
  // one may be waiting to be built too. Building waits for the flush. Were this called from a
  // constructor, dynamic_cast in Classify would still see the base class.
  void Created(const VUNDialog& widget) {
    for (const VUNDialog* p = widget.GetParent(); p; p = p->GetParent()) {
      if (nodes_.count(p)) {
        dirty_ = true;
        ScheduleFlush();
        return;
      }
    }
  }

  void Changed(const VUNDialog& widget, VUNDialogChange change) {
    auto it = nodes_.find(&widget);
    // The widget is not presented, or is waiting to be built. Nothing is lost in the second case,
    // since Build reads its whole state with ApplyAll.
    if (it == nodes_.end()) return;
    Node* n = it->second.get();
    switch (change) {
      case VUNDialogChange::kState:
        ApplyState(n);
        // A lock decides whether the widgets tied to it can be used, so their subtrees are
        // refreshed along with the lock's own icon.
        if (n->kind == Kind::kLock) {
          for (VUNDialog* associated : static_cast<VUNDlgLock*>(n->widget)->GetAssociatedDialogs())
            if (auto found = nodes_.find(associated); found != nodes_.end())
              RefreshSensitivity(found->second.get());
        }
        break;
      case VUNDialogChange::kValue:
        ApplyValue(n);
        break;
      case VUNDialogChange::kRange:
        ApplyRange(n);
        // A slider's position depends on its range: 14 is position 2 of 5 on 10 to 20, but
        // position 1 of 5 on 10 to 30. The value is therefore shown again after the range.
        ApplyValue(n);
        break;
      case VUNDialogChange::kSensitivity:
        RefreshSensitivity(n);
        break;
      case VUNDialogChange::kVisibility:
        ApplyVisibility(n);
        if (n->kind == Kind::kMultiList) ApplyRange(n);  // column visibility
        break;
      case VUNDialogChange::kText:
        ApplyText(n);
        break;
      case VUNDialogChange::kGrid:
        // The parent's grid holds the place of this widget, and its own grid holds the stretch of
        // its rows and columns. Either may have changed.
        if (n->parent) Relayout(n->parent);
        Relayout(n);
        break;
      case VUNDialogChange::kLines:
        ApplyLines(n);
        // Refilling the lines loses the selection in the Qt control, so it is put back.
        ApplyValue(n);
        break;
    }
    ScheduleFlush();
  }

  void Destroyed(const VUNDialog& widget) {
    auto it = nodes_.find(&widget);
    if (it == nodes_.end()) return;
    // What is needed later is read from the node here, because RemoveSubtree frees it.
    Node* n = it->second.get();
    Root* root = n->root;
    const bool isRoot = n->parent == nullptr;
    QPointer<QWidget> window = root->window;
    RemoveSubtree(n);
    // A widget inside a tree takes only its own subtree along; the window stays for the rest.
    if (!isRoot) return;
    EraseRoot(root);
    if (window) {
      window->hide();
      window->deleteLater();
    }
  }

 private:
  // Visits a node before its children. The list of children is copied, so a callback that changes
  // it does not upset the loop.
  template <class F>
  void ForEach(Node* n, const F& f) {
    f(n);
    for (Node* c : std::vector<Node*>(n->children)) ForEach(c, f);
  }

  Root* RootOf(const VUNDialog* dialog) const {
    for (const auto& root : roots_)
      if (root->dialog == dialog) return root.get();
    return nullptr;
  }

  void EraseRoot(Root* root) {
    std::erase_if(roots_, [root](const std::unique_ptr<Root>& r) { return r.get() == root; });
  }

  // True for the top node of a tree given to PresentOptionsDialog. A dialog nested in it is an
  // ordinary one with a grid.
  bool IsOptionsRoot(const Node* n) const { return n->root->options && !n->parent; }

  bool IsTabFrame(const Root* root, const VUNDialog* widget) const {
    return std::find(root->tabFrames.begin(), root->tabFrames.end(), widget) != root->tabFrames.end();
  }

  // However many changes arrive in one turn of the event loop, one flush handles them together.
  // With context_ as the receiver, the timer's call is dropped when the presentation is gone.
  void ScheduleFlush() {
    if (flushScheduled_) return;
    flushScheduled_ = true;
    QTimer::singleShot(0, &context_, [this] { Flush(); });
  }

  VUNQtWindow* NewWindow(Root* root, QWidget* parent) {
    auto* window = new VUNQtWindow(parent);
    // Qt then lays the window out and treats it as shown without putting it on the screen.
    if (!root->onScreen) window->setAttribute(Qt::WA_DontShowOnScreen, true);
    return window;
  }

  // --- input ------------------------------------------------------------------------------

  // Runs a user's input on `widget` through the toolkit, then shows what the toolkit kept
  // (a refused input or a callback's correction) and lets the event loop do the rest.
  void Input(const VUNDialog* widget, const std::function<void()>& action) {
    auto it = nodes_.find(widget);
    if (it == nodes_.end()) return;
    // Copied out of the node, since the action may destroy the widget and the node with it.
    const std::weak_ptr<const void> life = it->second->life;
    if (life.expired()) return;
    action();
    if (!life.expired()) {
      // The node is looked up again rather than kept from before the action, as callbacks may have
      // removed it.
      if (auto again = nodes_.find(widget); again != nodes_.end()) {
        Node* n = again->second.get();
        ApplyState(n);
        ApplyValue(n);
        // Input may have changed cells or rows, so the lines are read back too. Rebuilding rows
        // drops the selection, which is why the value is applied a second time.
        if (n->kind == Kind::kMultiList) {
          ApplyLines(n);
          ApplyValue(n);
        }
      }
    }
    ScheduleFlush();
  }

  // "Reset to default" in the context menu of each control of an options page that carries
  // settings (its locks name them): the options dialog resets them and reloads the page.
  void AddResetAction(Node* n) {
    // No action is added outside an options dialog, on containers and windows, or on a widget for
    // which SettingsOf finds no settings.
    Root* root = n->root;
    if (!root->options || root->optionsLife.expired() || !n->control || IsContainer(n->kind) ||
        IsWindow(n->kind) || VUNOptionsDialog::SettingsOf(n->widget).empty())
      return;
    auto* action = new QAction(ToQt(VUNMsgCatalog::BuildMessage("VUNOptionsDialog", "ResetToDefault.Title",
                                                                nullptr, 0, "Reset to default")),
                               n->control);
    // ApplyState finds the action by this name to switch it off while its lock is locked.
    action->setObjectName("ResetToDefault");
    if (n->kind == Kind::kLock) action->setEnabled(!static_cast<const VUNDlgLock*>(n->widget)->IsLocked());
    n->control->addAction(action);
    if (auto* edit = qobject_cast<QLineEdit*>(n->control.data())) {
      // A text keeps its own menu (undo, copy, paste), the reset below it.
      edit->setContextMenuPolicy(Qt::CustomContextMenu);
      Connect(n, edit, &QWidget::customContextMenuRequested, [edit, action](const QPoint& at) {
        QMenu* menu = edit->createStandardContextMenu();
        // The caller owns a standard context menu, and popup returns at once, so the menu has to
        // delete itself on closing. The reset action belongs to the edit and is still there for
        // the next menu.
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->addSeparator();
        menu->addAction(action);
        menu->popup(edit->mapToGlobal(at));
      });
    } else {
      n->control->setContextMenuPolicy(Qt::ActionsContextMenu);
    }
    VUNDialog* w = n->widget;
    Connect(n, action, &QAction::triggered, [this, w, root] {
      // The reset goes through Input like any other action of the user, so the control shows the
      // restored value afterwards.
      Input(w, [w, root] {
        if (!root->optionsLife.expired()) root->options->ResetToDefault(w);
      });
    });
  }

  // Connects with context_ as receiver and records the connection in the node, so it ends with the
  // node or at the latest with the presentation.
  template <class Sender, class Signal, class Slot>
  void Connect(Node* n, Sender* sender, Signal signal, Slot slot) {
    n->connections.push_back(QObject::connect(sender, signal, &context_, slot));
  }

  // Where Qt offers a signal sent for user actions only, such as clicked, sliderMoved or
  // activated, it is used. Others, such as valueChanged and itemChanged, also follow changes made
  // by code, and the Apply methods hold those back with blockers. The plain pointer in each lambda
  // is good as long as the connection is, because RemoveSubtree cuts it.
  void ConnectInput(Node* n) {
    VUNDialog* w = n->widget;
    switch (n->kind) {
      case Kind::kCheck:
        Connect(n, static_cast<QCheckBox*>(n->control.data()), &QCheckBox::clicked, [this, w](bool checked) {
          Input(w, [w, checked] {
            static_cast<VUNDlgCheckButton*>(w)->UserSetState(checked ? VUNDlgChecked : VUNDlgUnchecked);
          });
        });
        break;
      case Kind::kLock:
        Connect(n, static_cast<QToolButton*>(n->control.data()), &QToolButton::clicked,
                [this, w] { Input(w, [w] { static_cast<VUNDlgLock*>(w)->UserClick(); }); });
        break;
      case Kind::kRadio:
        Connect(n, static_cast<QRadioButton*>(n->control.data()), &QRadioButton::clicked,
                [this, w] { Input(w, [w] { static_cast<VUNDlgRadioButton*>(w)->UserClick(); }); });
        break;
      case Kind::kSlider: {
        auto* slider = static_cast<QSlider*>(n->control.data());
        auto* s = static_cast<VUNDlgSlider*>(w);
        // A drag reports each position as UserDrag and its end as UserRelease, so the toolkit can
        // tell a passing value from a final one.
        Connect(n, slider, &QSlider::sliderMoved, [this, w, s](int position) {
          Input(w, [s, position] { s->UserDrag(SliderValue(*s, position)); });
        });
        Connect(n, slider, &QSlider::sliderReleased, [this, w, s, slider] {
          const int position = slider->sliderPosition();
          Input(w, [s, position] { s->UserRelease(SliderValue(*s, position)); });
        });
        // Keys, the wheel and clicks beside the thumb move it without a drag.
        Connect(n, slider, &QSlider::valueChanged, [this, w, s, slider](int position) {
          // During a drag the value changes too, and sliderMoved has reported that already.
          // Without this test each move would also count as a release.
          if (slider->isSliderDown()) return;
          Input(w, [s, position] { s->UserRelease(SliderValue(*s, position)); });
        });
        break;
      }
      case Kind::kSpinner: {
        auto* spin = static_cast<VUNQtSpinBox*>(n->control.data());
        auto* s = static_cast<VUNDlgSpinner*>(w);
        Connect(n, spin, &QDoubleSpinBox::valueChanged, [this, w, s](double value) {
          Input(w, [s, value] { s->UserType(static_cast<float>(value)); });
        });
        // Steps go to the toolkit, which decides the new value; the Qt box then shows it through
        // Input. Minus three steps become three calls of UserDown.
        spin->onStep = [this, w, s](int steps) {
          Input(w, [s, steps] {
            // A callback run by one step may destroy the spinner, so the token is tested before
            // each further step.
            const std::weak_ptr<const void> life = s->LifeToken();
            for (int i = 0; i < std::abs(steps) && !life.expired(); ++i)
              steps > 0 ? s->UserUp() : s->UserDown();
          });
        };
        break;
      }
      case Kind::kCombo: {
        auto* combo = static_cast<QComboBox*>(n->control.data());
        Connect(n, combo, &QComboBox::activated, [this, w, combo](int index) {
          Input(w, [w, combo, index] {
            auto* c = static_cast<VUNDlgCombo*>(w);
            // Frame combos get the first say. Only when that function declines does the index go
            // to the toolkit as a line number.
            if (!VUNQtFrameComboActivated(*combo, *c, index)) c->UserSelect(index);
          });
        });
        break;
      }
      case Kind::kEditor: {
        auto* edit = static_cast<QLineEdit*>(n->control.data());
        Connect(n, edit, &QLineEdit::editingFinished, [this, w, edit] {
          // Read before the toolkit is called, so that the comparison works on a copy and not on
          // an edit that a callback may change.
          const std::string text = edit->text().toStdString();
          Input(w, [w, text] {
            auto* e = static_cast<VUNDlgEditor*>(w);
            // Qt sends editingFinished for Enter and again when the edit loses the focus. The
            // second time the toolkit has the text already, so no further UserType follows.
            if (e->GetText().str() != text) e->UserType(text);
          });
        });
        break;
      }
      case Kind::kPush:
        Connect(n, static_cast<QPushButton*>(n->control.data()), &QPushButton::clicked,
                [this, w] { Input(w, [w] { static_cast<VUNDlgPushButton*>(w)->UserPush(); }); });
        break;
      case Kind::kMultiList: {
        auto* tree = static_cast<QTreeWidget*>(n->control.data());
        Connect(n, tree, &QTreeWidget::itemSelectionChanged, [this, w, tree] {
          const QList<QTreeWidgetItem*> selected = tree->selectedItems();
          // An empty selection is not an input the list passes on; only a single selected row is.
          if (selected.size() != 1) return;
          const int row = tree->indexOfTopLevelItem(selected.front());
          Input(w, [w, row] { static_cast<VUNDlgMultiList*>(w)->UserSelect(row); });
        });
        Connect(n, tree, &QTreeWidget::itemChanged, [this, w, tree](QTreeWidgetItem* item, int column) {
          // The row and text are taken now, because the toolkit's answer may rebuild the rows and
          // delete this item.
          const int row = tree->indexOfTopLevelItem(item);
          const std::string text = item->text(column).toStdString();
          Input(w, [w, row, column, text] {
            static_cast<VUNDlgMultiList*>(w)->UserEditCell(row, column, text);
          });
        });
        break;
      }
      case Kind::kSelector: {
        auto* list = static_cast<QListWidget*>(n->control.data());
        Connect(n, list, &QListWidget::itemSelectionChanged, [this, w, list] {
          // A user selects one line; the code may select several.
          const QList<QListWidgetItem*> selected = list->selectedItems();
          // Adding a second line with Ctrl gives two selected lines and so -1. Input still runs
          // then, and its only effect is to put back the selection the toolkit has.
          const int row = selected.size() == 1 ? list->row(selected.front()) : -1;
          Input(w, [w, row] {
            if (row >= 0) static_cast<VUNDlgSelectorList*>(w)->UserSelect(row);
          });
        });
        Connect(n, list, &QListWidget::itemDoubleClicked, [this, w, list](QListWidgetItem* item) {
          const int row = list->row(item);
          Input(w, [w, row] { static_cast<VUNDlgSelectorList*>(w)->UserActivate(row); });
        });
        break;
      }
      case Kind::kDialog: {
        auto* d = static_cast<VUNDlgDialog*>(w);
        auto* window = static_cast<VUNQtWindow*>(n->outer.data());
        // OK first and Cancel last, Apply between them when the dialog offers it.
        Connect(n, n->windowButtons.front().data(), &QPushButton::clicked,
                [this, w, d] { Input(w, [d] { d->UserPressOK(); }); });
        Connect(n, n->windowButtons.back().data(), &QPushButton::clicked,
                [this, w, d] { Input(w, [d] { d->UserPressCancel(); }); });
        if (n->windowButtons.size() == 3)
          Connect(n, n->windowButtons[1].data(), &QPushButton::clicked,
                  [this, w, d] { Input(w, [d] { d->UserPressApply(); }); });
        // The window's close button and Escape are kept apart: the first is UserPressClose, the
        // second counts as Cancel.
        window->onClose = [this, w, d] { Input(w, [d] { d->UserPressClose(); }); };
        window->onEscape = [this, w, d] { Input(w, [d] { d->UserPressCancel(); }); };
        if (IsOptionsRoot(n)) {
          Root* root = n->root;
          // Fires when the user changes tabs. Changes made by RelayoutOptions and ApplyVisibility
          // are blocked, so the options dialog is not told of them again.
          Connect(n, root->tabs.data(), &QTabWidget::currentChanged, [this, w, root](int index) {
            Input(w, [root, index] {
              if (!root->optionsLife.expired()) root->options->SetCurrentTab(index);
            });
          });
        }
        break;
      }
      case Kind::kFile: {
        auto* file = static_cast<VUNDlgFile*>(w);
        auto* chooser = static_cast<QFileDialog*>(n->control.data());
        Connect(n, chooser, &QFileDialog::fileSelected, [this, w, file](const QString& path) {
          const std::string chosen = path.toStdString();
          Input(w, [file, chosen] { file->UserChoose(chosen); });
        });
        // Cancel, Escape and closing the chooser all end in rejected, and reach the toolkit as one
        // cancel.
        Connect(n, chooser, &QFileDialog::rejected,
                [this, w, file] { Input(w, [file] { file->UserPressCancel(); }); });
        break;
      }
      case Kind::kNotify: {
        auto* notify = static_cast<VUNDlgNotify*>(w);
        auto* window = static_cast<VUNQtWindow*>(n->outer.data());
        // The toolkit's callbacks may lead to the window's deletion, so the handler keeps a
        // guarded pointer and tests it.
        QPointer<QWidget> guard = window;
        // OK closes the box, whatever the callbacks do with the toolkit's one.
        auto press = [this, w, notify, guard] {
          if (guard) guard->hide();
          Input(w, [notify] { notify->UserPressOK(); });
        };
        Connect(n, n->windowButtons[0].data(), &QPushButton::clicked, press);
        window->onClose = press;
        window->onEscape = press;
        break;
      }
      default:
        break;
    }
  }

  // --- building -----------------------------------------------------------------------------

  Node* Build(Node* parent, VUNDialog* widget, QWidget* qtParent, Root* root) {
    // The node enters the map and its parent's list before the Qt widget is made. The widget is
    // created, filled, connected and only then given its children, which need it as their Qt
    // parent.
    auto owned = std::make_unique<Node>();
    Node* n = owned.get();
    n->widget = widget;
    n->kind = Classify(*widget);
    n->parent = parent;
    n->root = root;
    n->life = widget->LifeToken();
    nodes_[widget] = std::move(owned);
    if (parent) parent->children.push_back(n);

    QVBoxLayout* pageLayout = nullptr;
    if (parent && IsOptionsRoot(parent) && IsTabFrame(root, widget)) {
      // A page of the options dialog: its frame at the top of a tab, which scrolls when the
      // window is shorter than the page.
      auto* area = new VUNQtPageArea(root->tabs);
      n->page = area;
      pageLayout = new QVBoxLayout(area->Content());
      pageLayout->setContentsMargins(8, 8, 8, 8);
      // The frame goes inside the scrolling content, not where HostFor would put it. The tab
      // itself is added later by RelayoutOptions.
      qtParent = area->Content();
    }
    // A nested dialog hangs on the tree's window, whatever container its toolkit parent is, so
    // that Qt treats it as a window over that one.
    if (IsWindow(n->kind) && parent) qtParent = root->window;
    Create(n, qtParent);
    if (pageLayout) {
      pageLayout->addWidget(n->outer);
      // Takes the spare height of a tab taller than the page, which keeps the frame at the top.
      pageLayout->addStretch(1);
    }
    // These controls change their value on the wheel, so on a scrolling page they hand the wheel
    // to the page unless they have the focus.
    if (n->kind == Kind::kSlider || n->kind == Kind::kSpinner || n->kind == Kind::kCombo)
      if (VUNQtPageArea* area = PageOf(n)) area->ScrollOverControl(n->control);
    if (n->kind == Kind::kRadio && parent) {
      if (!parent->radios) {
        // Radio buttons are grouped by their toolkit parent, and the group is made with the first
        // of them. Two frames of radio buttons thus keep separate choices.
        parent->radios = new QButtonGroup(parent->host ? parent->host.data() : n->outer.data());
        parent->radios->setExclusive(true);
      }
      parent->radios->addButton(static_cast<QRadioButton*>(n->control.data()));
    }
    n->basePolicy = n->outer->sizePolicy();
    // Filling comes before connecting, so the first values cannot come back as user input. The
    // base policy is taken before that, while no layout has changed it.
    ApplyAll(n);
    ConnectInput(n);
    AddResetAction(n);
    for (VUNDialog* child : widget->GetChildren()) Build(n, child, HostFor(n, *child), root);
    // Children are placed together once they all exist, since the rows for unplaced ones depend on
    // the placed ones.
    Relayout(n);
    return n;
  }

  // The scrolling page `n` is on, if any.
  static VUNQtPageArea* PageOf(const Node* n) {
    // The search starts at the node itself and goes up; the first node with a page ends it.
    for (; n; n = n->parent)
      if (n->page) return static_cast<VUNQtPageArea*>(n->page.data());
    return nullptr;
  }

  // Gives the Qt parent for a child. Other widgets directly in an options dialog go on its window,
  // to be placed in the button row; Build overrides this for tab pages.
  QWidget* HostFor(Node* n, const VUNDialog& child) {
    if (IsWindow(Classify(child))) return n->root->window;
    if (IsOptionsRoot(n)) return n->root->window;
    return n->host;
  }

  // Only a caller that asks for margins keeps those of the style. Nested plain containers have
  // none, so their contents line up with the widgets around them.
  static QGridLayout* NewGrid(QWidget* owner, bool margins) {
    auto* grid = new QGridLayout(owner);
    if (!margins) grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(4);
    return grid;
  }

  // Makes the Qt widgets and sets outer and control for every kind, which the rest of the class
  // relies on. Text, range and values are left to ApplyAll.
  void Create(Node* n, QWidget* qtParent) {
    switch (n->kind) {
      case Kind::kContainer: {
        auto* w = new QWidget(qtParent);
        n->grid = NewGrid(w, false);
        n->outer = n->control = n->host = w;
        break;
      }
      case Kind::kOptionsBox: {
        auto* box = new QGroupBox(qtParent);
        n->grid = NewGrid(box, true);
        n->outer = n->control = n->host = box;
        break;
      }
      case Kind::kCheck:
        n->outer = n->control = new QCheckBox(qtParent);
        break;
      case Kind::kRadio:
        n->outer = n->control = new QRadioButton(qtParent);
        break;
      case Kind::kLock:
        n->outer = n->control = new VUNQtLockButton(qtParent);
        break;
      case Kind::kSlider: {
        auto* w = new QWidget(qtParent);
        auto* row = new QHBoxLayout(w);
        row->setContentsMargins(0, 0, 0, 0);
        auto* slider = new QSlider(Qt::Horizontal, w);
        slider->setMinimumWidth(120);
        n->label = new QLabel(w);
        n->label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        row->addWidget(slider, 1);
        row->addWidget(n->label);
        // The row is what a grid places and shows or hides; input and values go to the slider in
        // it.
        n->outer = w;
        n->control = slider;
        break;
      }
      case Kind::kSpinner:
        n->outer = n->control = new VUNQtSpinBox(qtParent);
        break;
      case Kind::kCombo: {
        auto* combo = new QComboBox(qtParent);
        combo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
        n->outer = n->control = combo;
        break;
      }
      case Kind::kEditor:
        n->outer = n->control = new QLineEdit(qtParent);
        break;
      case Kind::kLabel:
        n->outer = n->control = new QLabel(qtParent);
        break;
      case Kind::kPush: {
        auto* button = new QPushButton(qtParent);
        // In a QDialog an auto-default button is pressed by Enter, which should only finish the
        // edit the user is typing in.
        button->setAutoDefault(false);
        n->outer = n->control = button;
        break;
      }
      case Kind::kMultiList: {
        auto* tree = new QTreeWidget(qtParent);
        tree->setRootIsDecorated(false);
        tree->setUniformRowHeights(true);
        tree->setSelectionMode(QAbstractItemView::SingleSelection);
        // Qt marks a whole row as editable, not single columns. The delegate has the set of
        // editable columns, which ApplyRange fills.
        tree->setItemDelegate(new VUNQtColumnDelegate(tree));
        tree->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                              QAbstractItemView::SelectedClicked);
        n->outer = n->control = tree;
        break;
      }
      case Kind::kSelector: {
        auto* list = new QListWidget(qtParent);
        // Several lines can be selected so that a selection made by the program can be shown in
        // full.
        list->setSelectionMode(QAbstractItemView::ExtendedSelection);
        n->outer = n->control = list;
        break;
      }
      case Kind::kDialog:
        if (IsOptionsRoot(n))
          CreateOptionsWindow(n);
        else
          CreateDialogWindow(n, qtParent);
        break;
      case Kind::kNotify:
        CreateNotifyWindow(n, qtParent);
        break;
      case Kind::kFile: {
        // A real file chooser; the toolkit's dialog gets the user's choice or cancel.
        auto* chooser = new QFileDialog(qtParent);
        chooser->setFileMode(QFileDialog::ExistingFile);
        chooser->setAcceptMode(QFileDialog::AcceptOpen);
        chooser->setOption(QFileDialog::DontUseNativeDialog);
        chooser->setWindowModality(Qt::ApplicationModal);
        n->outer = n->control = chooser;
        break;
      }
      case Kind::kViewer:
        n->outer = n->control = new VUNQtViewerWidget(static_cast<VUNViewer*>(n->widget), qtParent);
        break;
    }
  }

  QPushButton* AddWindowButton(Node* n, QHBoxLayout* row, const char* text) {
    // The button's parent is the node's window, so outer has to be set before this is called.
    auto* button = new QPushButton(text, n->outer);
    button->setAutoDefault(false);
    row->addWidget(button);
    n->windowButtons.push_back(button);
    return button;
  }

  // Content on a grid, OK and Cancel below (OK, Apply and Cancel with VUNDlgWndApplyButton).
  void CreateDialogWindow(Node* n, QWidget* qtParent) {
    VUNQtWindow* window = NewWindow(n->root, qtParent);
    n->outer = n->control = window;
    // A dialog inside another tree has its own window here but does not replace the window of that
    // tree.
    if (!n->parent) n->root->window = window;
    auto* body = new QVBoxLayout(window);
    auto* content = new QWidget(window);
    n->grid = NewGrid(content, false);
    n->host = content;
    body->addWidget(content);
    body->addStretch(1);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    body->addLayout(row);
    AddWindowButton(n, row, "OK");
    if (n->widget->GetStyle() & VUNDlgWndApplyButton) AddWindowButton(n, row, "Apply");
    AddWindowButton(n, row, "Cancel");
  }

  // The pages as tabs; the dialog's other widgets (Reset) left of OK and Cancel.
  void CreateOptionsWindow(Node* n) {
    Root* root = n->root;
    VUNQtWindow* window = NewWindow(root, nullptr);
    // No grid is set: Relayout sends this node to RelayoutOptions instead.
    n->outer = n->control = n->host = window;
    root->window = window;
    auto* body = new QVBoxLayout(window);
    root->tabs = new QTabWidget(window);
    // The search field above the tabs.
    root->search = new VUNQtOptionsSearch(
        *root->options, root->tabs,
        [this](const VUNDialog* widget) -> QWidget* {
          // Looked up at each call, so the search gets null for a widget that is gone. It receives
          // outer, the whole of a compound widget, where the public WidgetOf gives the control.
          auto it = nodes_.find(widget);
          return it == nodes_.end() ? nullptr : it->second->outer.data();
        },
        window);
    body->addWidget(root->search->Bar());
    body->addWidget(root->tabs, 1);
    root->buttonRow = new QHBoxLayout;
    // The stretch is the first item of the row. RelayoutOptions inserts the other buttons before
    // it, which leaves them at the left and OK and Cancel at the right.
    root->buttonRow->addStretch(1);
    body->addLayout(root->buttonRow);
    AddWindowButton(n, root->buttonRow, "OK");
    AddWindowButton(n, root->buttonRow, "Cancel");
  }

  void CreateNotifyWindow(Node* n, QWidget* qtParent) {
    VUNQtWindow* window = NewWindow(n->root, qtParent);
    n->outer = n->control = n->host = window;
    if (!n->parent) n->root->window = window;
    auto* body = new QVBoxLayout(window);
    auto* message = new QHBoxLayout;
    auto* icon = new QLabel(window);
    icon->setPixmap(window->style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(32, 32));
    icon->setAlignment(Qt::AlignTop);
    n->label = new QLabel(window);
    n->label->setWordWrap(true);
    n->label->setMinimumWidth(240);
    message->addWidget(icon);
    message->addWidget(n->label, 1);
    body->addLayout(message);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    body->addLayout(row);
    AddWindowButton(n, row, "OK");
  }

  // --- layout -------------------------------------------------------------------------------

  static bool HasVisibleWidth(const Node* n) {
    // Tells whether a widget has a width set in characters, which VUNQtPlacement takes into
    // account. Kinds without such a setting answer false.
    switch (n->kind) {
      case Kind::kSpinner:
        return static_cast<const VUNDlgSpinner*>(n->widget)->GetVisibleTextWidth() > 0;
      case Kind::kCombo:
        return static_cast<const VUNDlgCombo*>(n->widget)->GetVisibleTextWidth() > 0;
      case Kind::kEditor:
        return static_cast<const VUNDlgEditor*>(n->widget)->GetVisibleTextWidth() > 0;
      default:
        return false;
    }
  }

  // Places all children anew. They are first taken out of the grid, because adding a widget again
  // without removing it would leave its old cell behind.
  void Relayout(Node* n) {
    if (IsOptionsRoot(n)) {
      RelayoutOptions(n);
      return;
    }
    QGridLayout* grid = n->grid;
    if (!grid) return;
    std::vector<Node*> cells;
    for (Node* c : n->children) {
      if (IsWindow(c->kind) || !c->outer) continue;
      grid->removeWidget(c->outer);
      cells.push_back(c);
    }
    // Finds the first row below all placed widgets. With one at row 0 and another at row 2
    // spanning two rows, it is 4, and unplaced widgets go to rows 4, 5 and so on. A negative row
    // counts as 0 and a span below 1 as 1.
    int nextRow = 0;
    for (Node* c : cells) {
      if (!c->widget->HasGridConstraints()) continue;
      const VUNGridConstraints& g = c->widget->GetGridConstraints();
      nextRow = std::max(nextRow, std::max(g.row, 0) + std::max(g.rowSpan, 1));
    }
    for (Node* c : cells) {
      QSizePolicy policy = c->basePolicy;
      if (!c->widget->HasGridConstraints()) {
        // Unplaced widgets go below the placed ones, one row each.
        c->outer->setSizePolicy(policy);
        grid->addWidget(c->outer, nextRow++, 0);
        continue;
      }
      const VUNGridConstraints& g = c->widget->GetGridConstraints();
      const int rowSpan = std::max(g.rowSpan, 1);
      const VUNQtCellPlacement placement = VUNQtPlacement(g.justification, rowSpan, HasVisibleWidth(c));
      if (placement.grow && IsGrowable(c->kind)) policy.setHorizontalPolicy(QSizePolicy::Expanding);
      c->outer->setSizePolicy(policy);
      grid->addWidget(c->outer, std::max(g.row, 0), std::max(g.column, 0), rowSpan, std::max(g.columnSpan, 1),
                      placement.alignment);
    }
    // Null when the toolkit widget is no frame; then no row or column stretches. A stretch of 0 is
    // written as well as 1, to undo one set by an earlier layout.
    const auto* frame = dynamic_cast<const VUNDlgFrame*>(n->widget);
    for (int r = 0; r < grid->rowCount(); ++r)
      grid->setRowStretch(r, frame && frame->GetGridRowResizable(r) ? 1 : 0);
    for (int c = 0; c < grid->columnCount(); ++c)
      grid->setColumnStretch(c, frame && frame->GetGridColumnResizable(c) ? 1 : 0);
  }

  void RelayoutOptions(Node* n) {
    Root* root = n->root;
    // Qt makes the first added tab current and signals it, which would reach the options dialog as
    // a choice of the user.
    const QSignalBlocker blocker(root->tabs);
    int position = 0;
    for (Node* c : n->children) {
      if (c->page) {
        // A page that has its tab is left alone, so the tabs keep their order and the current one
        // stays when the layout runs again.
        if (root->tabs->indexOf(c->page) < 0)
          root->tabs->addTab(c->page, ToQt(c->widget->GetDisplayedTitle()));
      } else if (!IsWindow(c->kind) && c->outer) {
        root->buttonRow->removeWidget(c->outer);
        // Counting positions keeps the buttons in the order of the toolkit's children, left of the
        // stretch.
        root->buttonRow->insertWidget(position++, c->outer);
      }
    }
    // The toolkit keeps the chosen page shown and the tabs follow it. This needs its own loop, as
    // the pages must have tabs first.
    for (Node* c : n->children)
      if (c->page && c->widget->GetVisibility() == VUNDlgShown) root->tabs->setCurrentWidget(c->page);
  }

  void ReconcileAll() {
    // Cleared before building, so that a widget created meanwhile sets it again for the next
    // flush.
    dirty_ = false;
    for (std::size_t i = 0; i < roots_.size(); ++i) Reconcile(roots_[i]->node);
  }

  // Builds the widgets created below `n` since it was built.
  void Reconcile(Node* n) {
    bool added = false;
    for (VUNDialog* child : n->widget->GetChildren()) {
      auto it = nodes_.find(child);
      if (it == nodes_.end()) {
        // Build makes the whole subtree of the new child, so only known children need a further
        // visit.
        Build(n, child, HostFor(n, *child), n->root);
        added = true;
      } else {
        Reconcile(it->second.get());
      }
    }
    // Without a new child here the layout is still right, and the nodes further down have seen to
    // their own.
    if (!added) return;
    Relayout(n);
    for (Node* c : n->children)
      if (IsWindow(c->kind)) ApplyVisibility(c);
  }

  void RemoveSubtree(Node* n) {
    // Works on a copy of the list, since each child removes itself from it. This may run while the
    // toolkit widget is being destroyed, so nothing here calls it: the kind comes from the node
    // and the widget's address serves as a key only.
    for (Node* c : std::vector<Node*>(n->children)) RemoveSubtree(c);
    if (n->parent) {
      std::erase(n->parent->children, n);
      if (n->parent->grid && n->outer) n->parent->grid->removeWidget(n->outer);
      if (n->parent->radios && n->kind == Kind::kRadio && n->control)
        n->parent->radios->removeButton(static_cast<QRadioButton*>(n->control.data()));
    }
    for (auto& connection : n->connections) QObject::disconnect(connection);
    // These handlers are plain functions and not Qt connections, so disconnecting does not reach
    // them. They hold the toolkit pointer, and the Qt widget lives on until deleteLater takes
    // effect.
    if (n->kind == Kind::kSpinner && n->control)
      static_cast<VUNQtSpinBox*>(n->control.data())->onStep = nullptr;
    if (auto* window = dynamic_cast<VUNQtWindow*>(n->outer.data()))
      window->onClose = window->onEscape = nullptr;
    // Removing a tab does not delete its page; the loop below does that.
    if (n->page && n->root->tabs) n->root->tabs->removeTab(n->root->tabs->indexOf(n->page));
    // A Qt widget may be sending the signal whose input destroyed its toolkit widget.
    for (QWidget* w : {n->page.data(), n->outer.data()}) {
      if (!w) continue;
      w->hide();
      w->deleteLater();
    }
    // Frees the node, so neither it nor its fields may be used after this line.
    nodes_.erase(n->widget);
  }

  // --- applying toolkit state ---------------------------------------------------------------

  void ApplyAll(Node* n) {
    // The order matters: range and lines come before the value, because a slider position needs
    // the range and a selected index needs the entries it points to.
    ApplyText(n);
    ApplyRange(n);
    ApplyLines(n);
    ApplyValue(n);
    ApplyState(n);
    ApplySensitivity(n);
    ApplyVisibility(n);
  }

  void ApplyText(Node* n) {
    VUNDialog* d = n->widget;
    const VUNUnicodeString title = d->GetDisplayedTitle();
    QWidget* c = n->control;
    switch (n->kind) {
      case Kind::kCheck:
      case Kind::kRadio:
      case Kind::kPush:
        static_cast<QAbstractButton*>(c)->setText(ButtonText(title));
        break;
      case Kind::kLabel:
        static_cast<QLabel*>(c)->setText(ToQt(title));
        break;
      case Kind::kOptionsBox:
        static_cast<QGroupBox*>(c)->setTitle(ToQt(title));
        break;
      case Kind::kDialog:
      case Kind::kFile:
        c->setWindowTitle(ToQt(title));
        break;
      case Kind::kNotify:
        c->setWindowTitle(ToQt(title));
        n->label->setText(ToQt(static_cast<VUNDlgNotify*>(d)->GetText()));
        break;
      case Kind::kLock:
        c->setToolTip(ToQt(static_cast<VUNDlgLock*>(d)->GetLockText()));
        break;
      default:
        break;
    }
    // A page still being built has no tab and gets its title from addTab. Later changes replace a
    // title the search may have marked, and the flush that follows a change refreshes the search.
    if (n->page && n->root->tabs) n->root->tabs->setTabText(n->root->tabs->indexOf(n->page), ToQt(title));
    if (n->kind != Kind::kLock && !IsWindow(n->kind)) {
      n->outer->setToolTip(ToQt(d->GetDisplayedShortHelp()));
      n->outer->setWhatsThis(ToQt(d->GetDisplayedLongHelp()));
    }
  }

  void ApplyRange(Node* n) {
    switch (n->kind) {
      case Kind::kFile: {
        // "VR Configuration (*.xml)": the filters as Qt writes them.
        QStringList filters;
        // Several patterns are divided by semicolons in the toolkit and by blanks in Qt:
        // "*.xml;*.cfg" becomes "(*.xml *.cfg)".
        for (const VUNDlgFile::Filter& f : static_cast<const VUNDlgFile*>(n->widget)->GetFilters())
          filters << ToQt(f.description) + " (" + ToQt(f.pattern).replace(';', ' ') + ")";
        static_cast<QFileDialog*>(n->control.data())->setNameFilters(filters);
        break;
      }
      case Kind::kSlider: {
        const auto* s = static_cast<const VUNDlgSlider*>(n->widget);
        auto* slider = static_cast<QSlider*>(n->control.data());
        // Narrowing the range can move the Qt value, which would otherwise be reported as a
        // release at the new position.
        const QSignalBlocker blocker(slider);
        slider->setRange(0, Positions(*s));
        // A tenth of the range, but at least one position: with 5 steps the whole division gives
        // 0, and paging would not move the slider.
        slider->setPageStep(std::max(1, Positions(*s) / 10));
        const QFontMetrics metrics(n->label->font());
        // The label is as wide as the longer text of the two ends, for 0 to 100 with one decimal
        // that of "100.0". The slider beside it thus keeps its length while the number changes.
        n->label->setFixedWidth(std::max(metrics.horizontalAdvance(SliderText(*s, s->GetMinimum())),
                                         metrics.horizontalAdvance(SliderText(*s, s->GetMaximum()))) +
                                4);
        break;
      }
      case Kind::kSpinner: {
        const auto* s = static_cast<const VUNDlgSpinner*>(n->widget);
        auto* spin = static_cast<VUNQtSpinBox*>(n->control.data());
        const QSignalBlocker blocker(spin);
        spin->SetFormat(s->GetFormat());
        // The toolkit's ends may be in either order. Qt takes a maximum below the minimum to mean
        // a single legal value, so they are sorted first.
        spin->setRange(std::min(s->GetMinimum(), s->GetMaximum()),
                       std::max(s->GetMinimum(), s->GetMaximum()));
        spin->setSingleStep(s->GetStep());
        spin->SetVisibleCharacters(s->GetVisibleTextWidth());
        break;
      }
      case Kind::kCombo: {
        const auto* s = static_cast<const VUNDlgCombo*>(n->widget);
        auto* combo = static_cast<QComboBox*>(n->control.data());
        combo->setMinimumContentsLength(std::max(s->GetVisibleTextWidth(), 0));
        if (s->GetDropDownTextWidth() > 0)
          combo->view()->setMinimumWidth(CharacterWidth(combo, s->GetDropDownTextWidth()) + 16);
        break;
      }
      case Kind::kEditor: {
        const auto* s = static_cast<const VUNDlgEditor*>(n->widget);
        auto* edit = static_cast<QLineEdit*>(n->control.data());
        edit->setReadOnly(s->GetStyle() & VUNDlgEdtReadOnly);
        // Without a limit in the toolkit the edit gets 32767, the length QLineEdit has by default.
        // This also lifts a limit set earlier.
        edit->setMaxLength(s->GetMaxCharacterWidth() > 0 ? s->GetMaxCharacterWidth() : 32767);
        if (s->GetVisibleTextWidth() > 0) {
          edit->setFixedWidth(CharacterWidth(edit, s->GetVisibleTextWidth()) + 12);
        } else {
          // Undoes an earlier fixed width, which Qt keeps as equal minimum and maximum.
          edit->setMinimumWidth(0);
          edit->setMaximumWidth(QWIDGETSIZE_MAX);
        }
        break;
      }
      case Kind::kMultiList: {
        const auto* s = static_cast<const VUNDlgMultiList*>(n->widget);
        auto* tree = static_cast<QTreeWidget*>(n->control.data());
        auto* delegate = static_cast<VUNQtColumnDelegate*>(tree->itemDelegate());
        // Filled from scratch each time, so a column that is no longer editable drops out.
        delegate->editableColumns.clear();
        for (int c = 0; c < s->GetColumnCount(); ++c) {
          tree->setColumnHidden(c, s->GetColumnVisibility(c) == VUNDlgHidden);
          if (s->GetColumnTextWidth(c) > 0)
            tree->setColumnWidth(c, CharacterWidth(tree, s->GetColumnTextWidth(c)) + 12);
          if (s->GetColumnEditable(c)) delegate->editableColumns.insert(c);
        }
        if (s->GetVisibleLineCount() > 0) {
          // The height of a row can be measured only when there is one. Until then the font height
          // plus 4 stands in, and ApplyLines calls this method again once the rows are filled.
          const int line =
              tree->topLevelItemCount() > 0 ? tree->sizeHintForRow(0) : tree->fontMetrics().height() + 4;
          tree->setFixedHeight(tree->header()->sizeHint().height() + s->GetVisibleLineCount() * line +
                               2 * tree->frameWidth());
        }
        break;
      }
      case Kind::kSelector: {
        const auto* s = static_cast<const VUNDlgSelectorList*>(n->widget);
        auto* list = static_cast<QListWidget*>(n->control.data());
        if (s->GetVisibleTextWidth() > 0)
          list->setFixedWidth(CharacterWidth(list, s->GetVisibleTextWidth()) + 24);
        if (s->GetVisibleLineCount() > 0) {
          const int line = list->count() > 0 ? list->sizeHintForRow(0) : list->fontMetrics().height() + 4;
          list->setFixedHeight(s->GetVisibleLineCount() * line + 2 * list->frameWidth());
        }
        break;
      }
      default:
        break;
    }
  }

  void ApplyLines(Node* n) {
    switch (n->kind) {
      case Kind::kCombo: {
        const auto* s = static_cast<const VUNDlgCombo*>(n->widget);
        auto* combo = static_cast<QComboBox*>(n->control.data());
        const QSignalBlocker blocker(combo);
        // A frame combo fills itself in its own way. The plain list below is for the combos it
        // does not handle.
        if (VUNQtFillFrameCombo(*combo, *s)) break;
        combo->clear();
        VUNUnicodeString line;
        for (int i = 0; i < s->GetLineCount(); ++i)
          if (s->GetLine(i, line)) combo->addItem(ToQt(line));
        break;
      }
      case Kind::kMultiList: {
        const auto* s = static_cast<const VUNDlgMultiList*>(n->widget);
        auto* tree = static_cast<QTreeWidget*>(n->control.data());
        const QSignalBlocker blocker(tree);
        const int columns = s->GetColumnCount();
        tree->setColumnCount(std::max(columns, 1));
        QStringList titles;
        VUNUnicodeString text;
        for (int c = 0; c < columns; ++c) titles << (s->GetColumnTitle(c, text) ? ToQt(text) : QString());
        tree->setHeaderLabels(titles);
        // Rows are updated in place when their number holds: a cell edit arrives while the
        // edited item is still in use.
        if (tree->topLevelItemCount() != s->GetLineCount()) {
          tree->clear();
          for (int r = 0; r < s->GetLineCount(); ++r) {
            auto* item = new QTreeWidgetItem(tree);
            // Set for the whole row; the delegate then decides by column what can be edited.
            item->setFlags(item->flags() | Qt::ItemIsEditable);
          }
        }
        // A column of numbers is right-aligned, as numbers are read: the digits line up
        // whatever blanks the texts start with.
        std::vector<bool> numeric(static_cast<std::size_t>(std::max(columns, 0)), s->GetLineCount() > 0);
        for (int r = 0; r < s->GetLineCount(); ++r) {
          QTreeWidgetItem* item = tree->topLevelItem(r);
          for (int c = 0; c < columns; ++c) {
            const QString cell = s->GetColumnItem(c, text, r) ? ToQt(text) : QString();
            // An unchanged cell is left alone, which spares the item being edited and needless
            // repainting.
            if (item->text(c) != cell) item->setText(c, cell);
            // A column counts as numeric until one cell fails to read as a number. The cells "12",
            // " 7" and "3.5" keep it so, while one empty cell makes it left-aligned. A table
            // without rows starts as not numeric.
            bool isNumber = false;
            cell.trimmed().toDouble(&isNumber);
            if (!isNumber) numeric[static_cast<std::size_t>(c)] = false;
          }
        }
        for (int c = 0; c < columns; ++c) {
          const Qt::Alignment alignment =
              (numeric[static_cast<std::size_t>(c)] ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
          tree->headerItem()->setTextAlignment(c, alignment);
          for (int r = 0; r < tree->topLevelItemCount(); ++r)
            tree->topLevelItem(r)->setTextAlignment(c, alignment);
        }
        ApplyRange(n);
        break;
      }
      case Kind::kSelector: {
        const auto* s = static_cast<const VUNDlgSelectorList*>(n->widget);
        auto* list = static_cast<QListWidget*>(n->control.data());
        const QSignalBlocker blocker(list);
        list->clear();
        VUNUnicodeString line;
        for (int i = 0; i < s->GetLineCount(); ++i)
          if (s->GetLine(i, line)) list->addItem(ToQt(line));
        ApplyRange(n);  // the height of a line is known once there is one
        break;
      }
      default:
        break;
    }
  }

  void ApplyValue(Node* n) {
    switch (n->kind) {
      case Kind::kSlider: {
        const auto* s = static_cast<const VUNDlgSlider*>(n->widget);
        auto* slider = static_cast<QSlider*>(n->control.data());
        const QSignalBlocker blocker(slider);
        slider->setValue(SliderPosition(*s));
        // The label shows the toolkit's value and not the one of the position. With 5 steps from
        // 10 to 20, a value of 14.9 reads "14.9" while the thumb stands at 14.
        n->label->setText(SliderText(*s, s->GetCurrentValue()));
        break;
      }
      case Kind::kSpinner: {
        auto* spin = static_cast<VUNQtSpinBox*>(n->control.data());
        const QSignalBlocker blocker(spin);
        spin->setValue(static_cast<const VUNDlgSpinner*>(n->widget)->GetCurrentValue());
        break;
      }
      case Kind::kCombo: {
        auto* combo = static_cast<QComboBox*>(n->control.data());
        const QSignalBlocker blocker(combo);
        const auto* s = static_cast<const VUNDlgCombo*>(n->widget);
        // An ordinary combo takes the toolkit's selected line as its index; Qt shows no entry for
        // -1.
        if (!VUNQtShowFrameComboValue(*combo, *s)) combo->setCurrentIndex(s->GetSelect());
        break;
      }
      case Kind::kEditor: {
        auto* edit = static_cast<QLineEdit*>(n->control.data());
        const QString text = ToQt(static_cast<const VUNDlgEditor*>(n->widget)->GetText());
        // Setting the same text again would move the cursor to the end and drop the undo history,
        // which would disturb someone typing when a flush or input writes values back.
        if (edit->text() == text) break;
        const QSignalBlocker blocker(edit);
        edit->setText(text);
        break;
      }
      case Kind::kMultiList: {
        auto* tree = static_cast<QTreeWidget*>(n->control.data());
        const QSignalBlocker blocker(tree);
        tree->clearSelection();
        const int row = static_cast<const VUNDlgMultiList*>(n->widget)->GetSelect();
        // A negative row means that nothing is selected, and the list then stays cleared.
        if (QTreeWidgetItem* item = row >= 0 ? tree->topLevelItem(row) : nullptr) {
          tree->setCurrentItem(item);
          item->setSelected(true);
        }
        break;
      }
      case Kind::kSelector: {
        const auto* s = static_cast<const VUNDlgSelectorList*>(n->widget);
        auto* list = static_cast<QListWidget*>(n->control.data());
        const QSignalBlocker blocker(list);
        list->clearSelection();
        // GetSelect fills an array of the size asked for and returns how many entries to use. A
        // line number the Qt list does not have gives a null item and is skipped.
        std::vector<int> selected(static_cast<std::size_t>(std::max(s->GetSelectCount(), 0)));
        const int count = s->GetSelect(selected.data(), static_cast<int>(selected.size()));
        for (int i = 0; i < count; ++i)
          if (QListWidgetItem* item = list->item(selected[static_cast<std::size_t>(i)]))
            item->setSelected(true);
        break;
      }
      default:
        break;
    }
  }

  void ApplyState(Node* n) {
    switch (n->kind) {
      case Kind::kCheck: {
        auto* box = static_cast<QCheckBox*>(n->control.data());
        const QSignalBlocker blocker(box);
        box->setChecked(static_cast<const VUNDlgCheckButton*>(n->widget)->IsChecked());
        break;
      }
      case Kind::kLock: {
        auto* lock = static_cast<const VUNDlgLock*>(n->widget);
        auto* button = static_cast<VUNQtLockButton*>(n->control.data());
        const QSignalBlocker blocker(button);
        button->SetLocked(lock->IsLocked());
        button->setToolTip(ToQt(lock->GetLockText()));
        for (QAction* action : button->actions())  // a locked setting is not reset
          if (action->objectName() == "ResetToDefault") action->setEnabled(!lock->IsLocked());
        break;
      }
      case Kind::kRadio: {
        auto* button = static_cast<QRadioButton*>(n->control.data());
        const bool checked = static_cast<const VUNDlgRadioButton*>(n->widget)->IsChecked();
        const QSignalBlocker blocker(button);
        // Checking one button of an exclusive group unchecks the others by itself, so only the
        // case of no checked button needs the detour below.
        if (checked) {
          button->setChecked(true);
        } else if (button->isChecked()) {
          // An exclusive group keeps its checked button: the toolkit may have none.
          QButtonGroup* group = button->group();
          if (group) group->setExclusive(false);
          button->setChecked(false);
          if (group) group->setExclusive(true);
        }
        break;
      }
      default:
        break;
    }
  }

  // Containers stay enabled: a lock keeps its frame insensitive but not itself, and a Qt
  // container would disable the lock with the rest.
  void ApplySensitivity(Node* n) {
    const bool sensitive = n->widget->IsEffectivelySensitive();
    // Only the buttons of a window are switched. Disabling the window would disable everything in
    // it, whatever the sensitivity of each widget.
    if (IsWindow(n->kind)) {
      for (QPointer<QPushButton>& button : n->windowButtons)
        if (button) button->setEnabled(sensitive);
      return;
    }
    if (IsContainer(n->kind)) return;
    n->outer->setEnabled(sensitive);
  }

  // Since containers do not pass their state down through Qt, each control in the subtree has to
  // be set on its own.
  void RefreshSensitivity(Node* n) {
    ForEach(n, [this](Node* node) { ApplySensitivity(node); });
  }

  void ApplyVisibility(Node* n) {
    const bool shown = n->widget->GetVisibility() == VUNDlgShown;
    if (n->page) {
      // The tab widget shows one page; the current page is the shown one.
      if (shown && n->root->tabs) {
        const QSignalBlocker blocker(n->root->tabs);
        n->root->tabs->setCurrentWidget(n->page);
      }
      return;
    }
    // Held back until Present has finished, which then calls this again for each window and for
    // the root.
    if (n->root->building && (IsWindow(n->kind) || !n->parent)) return;
    if (IsWindow(n->kind)) {
      // WA_Resized is unset until a size has been given, so fitting happens at the first show
      // only, and a size the user chose lasts through hiding and showing.
      if (shown && n->root->onScreen && !n->outer->testAttribute(Qt::WA_Resized)) FitToScreen(n->outer);
      n->outer->setVisible(shown);
      return;
    }
    n->outer->setVisible(shown);
    // A tree without its own window sits in one made by Present, and that window appears and goes
    // with it.
    if (!n->parent && n->root->window) n->root->window->setVisible(n->widget->IsEffectivelyVisible());
  }

  // Keyed by the toolkit widget's address. The nodes are held by pointer, so a Node* stays good
  // when the map grows.
  std::unordered_map<const VUNDialog*, std::unique_ptr<Node>> nodes_;
  std::vector<std::unique_ptr<Root>> roots_;
  QObject context_;  // of the connections and the scheduled flush
  bool flushScheduled_ = false;
  // Set by Created when a presented tree has widgets not yet built, cleared by ReconcileAll.
  bool dirty_ = false;
};

namespace {
// A message box shown with DisplayBlocked: modal over the window presenting the box's tree
// (the application's document window when that is presented), until the user closes it.
int ShowBlockedBox(VUNDlgNotify& box, const VUNUnicodeString& text, const VUNUnicodeString& title,
                   void* context) {
  // The box itself need not be presented. Its topmost ancestor is looked up, and when that has no
  // window either, the message box simply has no parent.
  auto* presentation = static_cast<VUNQtPresentation*>(context);
  const VUNDialog* root = &box;
  while (root->GetParent()) root = root->GetParent();
  QMessageBox message(QMessageBox::Information, QString::fromStdString(title.str()),
                      QString::fromStdString(text.str()), QMessageBox::Ok, presentation->WindowOf(root));
  message.setObjectName(QString::fromStdString(box.GetKey().str()));
  // The counts line up in columns only in a fixed-width font.
  message.setStyleSheet("QLabel { font-family: monospace; }");
  // Runs an event loop of its own, so scheduled flushes and other windows' updates go on while the
  // box is open. The call returns when the user closes it.
  message.exec();
  return 1;
}
}  // namespace

VUNQtPresentation::VUNQtPresentation() {
  // Qt needs its application object before the first widget is made, so this comes before all
  // else.
  VUNQtEnsureApplication();
  impl_ = std::make_unique<Impl>();
  // The earlier observer and presenter are remembered: notices are passed on to the one, and both
  // are put back at the end.
  previous_ = VUNDialogObserver::SetCurrent(this);
  previousPresenter_ = VUNDlgNotify::SetBlockingPresenter(&ShowBlockedBox, this, &previousPresenterContext_);
}

VUNQtPresentation::~VUNQtPresentation() {
  void* context = nullptr;
  // The presenter in force is learnt by replacing it, so it is taken out for a moment and then
  // either the earlier one or the one found is put in.
  const VUNDlgBlockingPresenter current = VUNDlgNotify::SetBlockingPresenter(nullptr, nullptr, &context);
  if (current == &ShowBlockedBox && context == this)
    VUNDlgNotify::SetBlockingPresenter(previousPresenter_, previousPresenterContext_);
  else
    VUNDlgNotify::SetBlockingPresenter(current, context);  // another presentation's: left alone
  // An observer installed after this one is not displaced. The windows are deleted last, after the
  // hooks above have been dealt with.
  if (VUNDialogObserver::Current() == this) VUNDialogObserver::SetCurrent(previous_);
  impl_.reset();
}

QWidget* VUNQtPresentation::Present(VUNDialog* root, bool onScreen) {
  return impl_->Present(root, onScreen, nullptr);
}

QWidget* VUNQtPresentation::PresentOptionsDialog(VUNOptionsDialog& dialog, bool onScreen) {
  // An options dialog that has no dialog to show gives null. Otherwise the options object goes
  // along, which is what turns the tree into tabs with a search field.
  if (!dialog.GetDialog()) return nullptr;
  return impl_->Present(dialog.GetDialog(), onScreen, &dialog);
}

void VUNQtPresentation::Withdraw(const VUNDialog* root) {
  impl_->Withdraw(root);
}

QWidget* VUNQtPresentation::WidgetOf(const VUNDialog* widget) {
  return impl_->WidgetOf(widget);
}

QWidget* VUNQtPresentation::WindowOf(const VUNDialog* root) const {
  return impl_->WindowOf(root);
}

void VUNQtPresentation::Flush() {
  impl_->Flush();
}

void VUNQtPresentation::OnCreated(const VUNDialog& widget) {
  // The earlier observer hears of each event first, here and in the two methods below, so several
  // observers can follow the same widgets.
  if (previous_) previous_->OnCreated(widget);
  impl_->Created(widget);
}

void VUNQtPresentation::OnChanged(const VUNDialog& widget, VUNDialogChange change) {
  if (previous_) previous_->OnChanged(widget, change);
  impl_->Changed(widget, change);
}

void VUNQtPresentation::OnDestroyed(const VUNDialog& widget) {
  if (previous_) previous_->OnDestroyed(widget);
  impl_->Destroyed(widget);
}

// Lists the widgets that show a title but have none, neither set on them nor under "Title" in
// their resources. Nothing needs to be presented, and a null root gives an empty list.
std::vector<std::string> VUNQtMissingTitles(const VUNDialog* root) {
  std::vector<std::string> missing;
  if (!root) return missing;
  std::function<void(const VUNDialog*)> visit = [&](const VUNDialog* w) {
    VUNUnicodeString text;
    if (ShowsTitle(Classify(*w)) && w->GetTitle().IsNull() && !w->LookupResourceText("Title", text)) {
      // The catalogue of the nearest frame naming its own; the toolkit's container catalogue
      // is where no text of the module goes.
      std::string catalogue = "VUNDlgFrame";
      // The search starts at the widget itself and goes up. For a button with key "Go" in a frame
      // whose catalogue is "MyFrame", the entry reads "MyFrame: Go.Title". If no ancestor names
      // another catalogue, the container one stays.
      for (const VUNDialog* p = w; p; p = p->GetParent()) {
        const char* name = p->GetResourceFilename(0);
        if (name && std::strcmp(name, "VUNDlgFrame") != 0) {
          catalogue = name;
          break;
        }
      }
      missing.push_back(catalogue + ": " + w->GetKey().str() + ".Title");
    }
    for (const VUNDialog* child : w->GetChildren()) visit(child);
  };
  visit(root);
  return missing;
}
