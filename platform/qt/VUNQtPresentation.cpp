#include "VUNQtPresentation.h"

#include <QAction>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "VUNDialog.h"
#include "VUNDlgDialog.h"
#include "VUNDlgFrame.h"
#include "VUNDlgLock.h"
#include "VUNDlgNotify.h"
#include "VUNEventLoop.h"
#include "VUNMsgCatalog.h"
#include "VUNOptionsDialog.h"
#include "VUNQtMirror.h"
#include "VUNQtOptionsSearch.h"
#include "VUNQtPageArea.h"
#include "VUNQtSettingsWatch.h"
#include "VUNQtWidgets.h"

namespace {

using Kind = VUNQtKind;

const VUNQtMirror& MirrorOf(const VUNQtMirrorNode* n) {
  return VUNQtMirrorOf(n->kind);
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

// The trees presented: one mirror node per toolkit widget, kept in step with the toolkit's
// events; what each kind of widget looks like in Qt is its mirror's (VUNQtMirror.h).
class VUNQtPresentation::Impl : public VUNQtMirrorTree {
 public:
  using Node = VUNQtMirrorNode;
  using Root = VUNQtMirrorRoot;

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
    if (Root* existing = RootOf(dialog)) return existing->window;
    if (auto it = nodes_.find(dialog); it != nodes_.end()) return it->second->root->window;
    auto owned = std::make_unique<Root>();
    Root* root = owned.get();
    roots_.push_back(std::move(owned));
    root->tree = this;
    root->dialog = dialog;
    root->onScreen = onScreen;
    if (options) {
      root->options = options;
      root->optionsLife = options->LifeToken();
      for (int i = 0; i < options->GetTabCount(); ++i) root->tabFrames.push_back(options->GetTabFrame(i));
    }
    QWidget* qtParent = nullptr;
    if (!options && !VUNQtIsWindow(VUNQtClassify(*dialog))) {
      // A tree without a window of its own gets one.
      auto* window = NewWindow(root, nullptr);
      new QVBoxLayout(window);
      root->window = window;
      qtParent = window;
    }
    root->building = true;
    root->node = Build(nullptr, dialog, qtParent, root);
    if (!VUNQtIsWindow(root->node->kind) && root->node->outer) {
      auto* body = static_cast<QVBoxLayout*>(root->window->layout());
      body->addWidget(root->node->outer);
      body->addStretch(1);
    }
    root->building = false;
    AlignPages(root);
    // Windows show once they are complete.
    ForEach(root->node, [this](Node* n) {
      if (VUNQtIsWindow(n->kind) || !n->parent) ApplyVisibility(n);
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

  QWidget* OuterOf(const VUNDialog* widget) const override {
    auto it = nodes_.find(widget);
    return it == nodes_.end() ? nullptr : it->second->outer.data();
  }

  QWidget* WindowOf(const VUNDialog* dialog) const {
    for (const auto& root : roots_)
      if (root->dialog == dialog) return root->window;
    return nullptr;
  }

  void Flush() {
    flushScheduled_ = false;
    VUNEventLoop::ProcessPending();
    ReconcileAll();
    // After input, an options window's locks tell where the values come from now, as the
    // changed-settings marks do.
    for (std::size_t i = 0; i < roots_.size(); ++i)
      if (roots_[i]->options && !roots_[i]->optionsLife.expired()) roots_[i]->options->RefreshLocks();
    for (auto& [widget, node] : nodes_) {
      ApplySensitivity(node.get());
      MirrorOf(node.get()).Refresh(node.get());
    }
    for (std::size_t i = 0; i < roots_.size(); ++i) AlignPages(roots_[i].get());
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

  void BeginBlocked(const VUNDlgNotify* box) {
    blocked_.insert(box);
    if (auto it = nodes_.find(box); it != nodes_.end()) ApplyVisibility(it->second.get());
  }
  void EndBlocked(const VUNDlgNotify* box) { blocked_.erase(box); }
  // The user's OK on a box, along the input path when it is mirrored.
  void PressOK(VUNDlgNotify& box) {
    if (nodes_.count(&box))
      Input(&box, [&box] { box.UserPressOK(); });
    else
      box.UserPressOK();
  }

  void Destroyed(const VUNDialog& widget) {
    blocked_.erase(&widget);
    auto it = nodes_.find(&widget);
    if (it == nodes_.end()) return;
    Node* n = it->second.get();
    Root* root = n->root;
    const bool isRoot = n->parent == nullptr;
    QPointer<QWidget> window = root->window;
    RemoveSubtree(n);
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

  // --- input ------------------------------------------------------------------------------

  void Input(const VUNDialog* widget, const std::function<void()>& action) override {
    auto it = nodes_.find(widget);
    if (it == nodes_.end()) return;
    const std::weak_ptr<const void> life = it->second->life;
    if (life.expired()) return;
    action();
    if (!life.expired()) {
      if (auto again = nodes_.find(widget); again != nodes_.end()) {
        Node* n = again->second.get();
        ApplyState(n);
        ApplyValue(n);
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
    Root* root = n->root;
    if (!root->options || root->optionsLife.expired() || !n->control || VUNQtIsContainer(n->kind) ||
        VUNQtIsWindow(n->kind) || VUNOptionsDialog::SettingsOf(n->widget).empty())
      return;
    auto* action =
        new QAction(VUNQtText(VUNMsgCatalog::BuildMessage("VUNOptionsDialog", "ResetToDefault.Title", nullptr,
                                                          0, "Reset to default")),
                    n->control);
    action->setObjectName("ResetToDefault");
    if (n->kind == Kind::kLock) action->setEnabled(!static_cast<const VUNDlgLock*>(n->widget)->IsLocked());
    n->control->addAction(action);
    if (auto* edit = qobject_cast<QLineEdit*>(n->control.data())) {
      // A text keeps its own menu (undo, copy, paste), the reset below it.
      edit->setContextMenuPolicy(Qt::CustomContextMenu);
      Connect(n, edit, &QWidget::customContextMenuRequested, [edit, action](const QPoint& at) {
        QMenu* menu = edit->createStandardContextMenu();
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
      Input(w, [w, root] {
        if (!root->optionsLife.expired()) root->options->ResetToDefault(w);
      });
    });
  }

  // --- building -----------------------------------------------------------------------------

  Node* Build(Node* parent, VUNDialog* widget, QWidget* qtParent, Root* root) {
    auto owned = std::make_unique<Node>();
    Node* n = owned.get();
    n->widget = widget;
    n->kind = VUNQtClassify(*widget);
    n->parent = parent;
    n->root = root;
    n->life = widget->LifeToken();
    nodes_[widget] = std::move(owned);
    if (parent) parent->children.push_back(n);

    QVBoxLayout* pageLayout = nullptr;
    if (parent && parent->IsOptionsRoot() && IsTabFrame(root, widget)) {
      // A page of the options dialog: its frame at the top of a tab, which scrolls when the
      // window is shorter than the page.
      auto* area = new VUNQtPageArea(root->tabs);
      n->page = area;
      pageLayout = new QVBoxLayout(area->Content());
      pageLayout->setContentsMargins(8, 8, 8, 8);
      qtParent = area->Content();
    }
    if (VUNQtIsWindow(n->kind) && parent) qtParent = root->window;
    MirrorOf(n).Create(n, qtParent);
    if (pageLayout) {
      // A page holding a list gives it the tab's height; the others stay at the top.
      const bool grows = GrowsDown(widget);
      pageLayout->addWidget(n->outer, grows ? 1 : 0);
      if (!grows) pageLayout->addStretch(1);
    }
    MirrorOf(n).Attach(n);
    n->basePolicy = n->outer->sizePolicy();
    ApplyAll(n);
    MirrorOf(n).ConnectInput(n);
    AddResetAction(n);
    for (VUNDialog* child : widget->GetChildren()) Build(n, child, HostFor(n, *child), root);
    Relayout(n);
    return n;
  }

  QWidget* HostFor(Node* n, const VUNDialog& child) {
    if (VUNQtIsWindow(VUNQtClassify(child))) return n->root->window;
    if (n->IsOptionsRoot()) return n->root->window;
    return n->host;
  }

  // --- layout -------------------------------------------------------------------------------

  // Whether `widget` is or holds a multi-column list, which grows with the room its page has.
  static bool GrowsDown(const VUNDialog* widget) {
    if (VUNQtClassify(*widget) == Kind::kMultiList) return true;
    for (const VUNDialog* child : widget->GetChildren())
      if (!VUNQtIsWindow(VUNQtClassify(*child)) && GrowsDown(child)) return true;
    return false;
  }

  void Relayout(Node* n) {
    if (n->IsOptionsRoot()) {
      RelayoutOptions(n);
      return;
    }
    QGridLayout* grid = n->grid;
    if (!grid) return;
    std::vector<Node*> cells;
    for (Node* c : n->children) {
      if (VUNQtIsWindow(c->kind) || !c->outer) continue;
      grid->removeWidget(c->outer);
      cells.push_back(c);
    }
    int nextRow = 0;
    int columns = 0;  // of the placed widgets
    std::vector<int> growingRows, growingColumns;
    struct Widened {
      QWidget* widget;
      int column;
      Qt::Alignment alignment;
    };
    std::vector<Widened> widenedCombos;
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
      VUNQtCellPlacement placement = VUNQtPlacement(g.justification, rowSpan, MirrorOf(c).HasVisibleWidth(c));
      const int lastColumn = std::max(g.column, 0) + std::max(g.columnSpan, 1) - 1;
      if (placement.grow && VUNQtIsGrowable(c->kind)) {
        policy.setHorizontalPolicy(QSizePolicy::Expanding);
        growingColumns.push_back(lastColumn);
      }
      const bool fills = !(placement.alignment & Qt::AlignHorizontal_Mask);
      // A frame filling its cell takes the width its parent has (boxes fill the page), and so
      // does a slider filling its cell.
      if (fills && (VUNQtIsContainer(c->kind) || c->kind == Kind::kSlider))
        growingColumns.push_back(lastColumn);
      // Combos of one column are as wide as the widest of them.
      if (c->kind == Kind::kCombo && (placement.alignment & Qt::AlignHorizontal_Mask) == Qt::AlignLeft) {
        widenedCombos.push_back({c->outer, lastColumn, placement.alignment});
        placement.alignment &= ~Qt::AlignHorizontal_Mask;
      }
      columns = std::max(columns, std::max(g.column, 0) + std::max(g.columnSpan, 1));
      if (c->PageArea() && GrowsDown(c->widget)) {
        // A list takes the height its page has: its cell fills the row, which grows.
        placement.alignment &= ~Qt::AlignVertical_Mask;
        growingRows.push_back(std::max(g.row, 0));
      }
      c->outer->setSizePolicy(policy);
      grid->addWidget(c->outer, std::max(g.row, 0), std::max(g.column, 0), rowSpan, std::max(g.columnSpan, 1),
                      placement.alignment);
    }
    // Frames and dialog windows mark the rows and columns of their grid that take the extra space.
    const auto* frame = dynamic_cast<const VUNDlgFrame*>(n->widget);
    const auto* window = dynamic_cast<const VUNDlgDialog*>(n->widget);
    auto rowResizable = [&](int r) {
      return (frame && frame->GetGridRowResizable(r)) || (window && window->GetGridRowResizable(r));
    };
    auto columnResizable = [&](int c) {
      return (frame && frame->GetGridColumnResizable(c)) || (window && window->GetGridColumnResizable(c));
    };
    // The rows holding a list take the room a page has; without one the resizable rows.
    for (int r = 0; r < grid->rowCount(); ++r) {
      const bool grows = growingRows.empty()
                             ? rowResizable(r)
                             : std::find(growingRows.begin(), growingRows.end(), r) != growingRows.end();
      grid->setRowStretch(r, grows ? 1 : 0);
    }
    // Extra width goes to the columns the frame or dialog makes resizable, else to those of widgets
    // taking extra width, else past the last column: the columns keep their natural widths,
    // so a control starts right after its label and the rows line up on one grid.
    bool resizableColumns = false;
    for (int c = 0; c < columns; ++c) resizableColumns |= columnResizable(c);
    for (int c = 0; c < grid->columnCount(); ++c) {
      const bool grows = c >= columns       ? !resizableColumns && growingColumns.empty()
                         : resizableColumns ? columnResizable(c)
                                            : std::find(growingColumns.begin(), growingColumns.end(), c) !=
                                                  growingColumns.end();
      grid->setColumnStretch(c, grows ? 1 : 0);
    }
    if (!resizableColumns && growingColumns.empty() && columns > 0) grid->setColumnStretch(columns, 1);
    // In a column that grows a combo keeps its own width.
    for (const Widened& w : widenedCombos)
      if (grid->columnStretch(w.column) > 0) grid->setAlignment(w.widget, w.alignment);
  }

  void RelayoutOptions(Node* n) {
    Root* root = n->root;
    const QSignalBlocker blocker(root->tabs);
    int position = 0;
    for (Node* c : n->children) {
      if (c->page) {
        if (root->tabs->indexOf(c->page) < 0)
          root->tabs->addTab(c->page, VUNQtText(c->widget->GetDisplayedTitle()));
      } else if (!VUNQtIsWindow(c->kind) && c->outer) {
        root->buttonRow->removeWidget(c->outer);
        root->buttonRow->insertWidget(position++, c->outer);
      }
    }
    for (Node* c : n->children)
      if (c->page && c->widget->GetVisibility() == VUNDlgShown) root->tabs->setCurrentWidget(c->page);
    if (root->search) root->search->ReserveTitleRoom();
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
        Build(n, child, HostFor(n, *child), n->root);
        added = true;
      } else {
        Reconcile(it->second.get());
      }
    }
    if (!added) return;
    Relayout(n);
    for (Node* c : n->children)
      if (VUNQtIsWindow(c->kind)) ApplyVisibility(c);
  }

  void RemoveSubtree(Node* n) {
    for (Node* c : std::vector<Node*>(n->children)) RemoveSubtree(c);
    if (n->parent) {
      std::erase(n->parent->children, n);
      if (n->parent->grid && n->outer) n->parent->grid->removeWidget(n->outer);
    }
    MirrorOf(n).Detach(n);
    for (auto& connection : n->connections) QObject::disconnect(connection);
    if (auto* window = dynamic_cast<VUNQtWindow*>(n->outer.data()))
      window->onClose = window->onEscape = nullptr;
    if (n->page && n->root->tabs) n->root->tabs->removeTab(n->root->tabs->indexOf(n->page));
    // A Qt widget may be sending the signal whose input destroyed its toolkit widget.
    for (QWidget* w : {n->page.data(), n->outer.data()}) {
      if (!w) continue;
      w->hide();
      w->deleteLater();
    }
    nodes_.erase(n->widget);
  }

  void AlignPages(Root* root) {
    if (!root->options || !root->node) return;
    for (Node* c : root->node->children)
      if (c->page) AlignColumns(c);
  }

  // The frames of a page that lay out controls (not only other frames) alike share the widths
  // of their columns, so that labels and controls line up from one box to the next as on one
  // grid. Alike: the same columns of locks and of other widgets, the last one aside. A frame's
  // last column, and a column centring a widget (a check box under a title), keep their own
  // widths: wider, they would only move a widget away from its neighbours.
  void AlignColumns(Node* page) {
    constexpr int kOwnWidth = -1;
    struct Grid {
      Node* node;
      std::vector<int> widths;
      std::string columns;  // 'L' a column of locks, 'C' of other widgets, '-' empty
    };
    std::map<std::string, std::vector<Grid>> alike;
    ForEach(page, [&](Node* n) {
      if (!n->grid || n->IsOptionsRoot()) return;
      Grid grid{n, {}, {}};
      bool controls = false;
      for (Node* c : n->children) {
        if (VUNQtIsWindow(c->kind) || !c->outer || !c->widget->HasGridConstraints()) continue;
        const VUNGridConstraints& g = c->widget->GetGridConstraints();
        const int last = std::max(g.column, 0) + std::max(g.columnSpan, 1);
        if (static_cast<int>(grid.widths.size()) < last) {
          grid.widths.resize(static_cast<std::size_t>(last), 0);
          grid.columns.resize(static_cast<std::size_t>(last), '-');
        }
        if (VUNQtIsContainer(c->kind)) continue;
        controls = true;
        if (g.columnSpan > 1 || c->outer->isHidden()) continue;
        const auto column = static_cast<std::size_t>(std::max(g.column, 0));
        char& kind = grid.columns[column];
        if (kind != 'L') kind = c->kind == Kind::kLock ? 'L' : 'C';
        int& width = grid.widths[column];
        const Qt::Alignment alignment =
            VUNQtPlacement(g.justification, std::max(g.rowSpan, 1), MirrorOf(c).HasVisibleWidth(c)).alignment;
        if ((alignment & Qt::AlignHorizontal_Mask) == Qt::AlignHCenter) width = kOwnWidth;
        if (width != kOwnWidth) width = std::max(width, c->outer->sizeHint().width());
      }
      if (!controls || grid.widths.empty()) return;
      grid.widths.back() = kOwnWidth;
      grid.columns.pop_back();
      alike[grid.columns].push_back(std::move(grid));
    });
    for (auto& [columns, grids] : alike) {
      std::vector<int> widest(columns.size() + 1, 0);
      for (const Grid& g : grids)
        for (std::size_t k = 0; k < widest.size(); ++k) widest[k] = std::max(widest[k], g.widths[k]);
      for (const Grid& g : grids)
        for (std::size_t k = 0; k < widest.size(); ++k) {
          const int width = g.widths[k] == kOwnWidth || grids.size() < 2 ? 0 : widest[k];
          if (g.node->grid->columnMinimumWidth(static_cast<int>(k)) != width)
            g.node->grid->setColumnMinimumWidth(static_cast<int>(k), width);
        }
    }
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
    MirrorOf(n).ApplyText(n);
    const VUNUnicodeString title = d->GetDisplayedTitle();
    if (n->page && n->root->tabs)
      n->root->tabs->setTabText(n->root->tabs->indexOf(n->page), VUNQtText(title));
    if (n->kind != Kind::kLock && !VUNQtIsWindow(n->kind)) {
      n->outer->setToolTip(VUNQtText(d->GetDisplayedShortHelp()));
      n->outer->setWhatsThis(VUNQtText(d->GetDisplayedLongHelp()));
    }
  }

  static void ApplyRange(Node* n) { MirrorOf(n).ApplyRange(n); }
  static void ApplyLines(Node* n) { MirrorOf(n).ApplyLines(n); }
  static void ApplyValue(Node* n) { MirrorOf(n).ApplyValue(n); }
  static void ApplyState(Node* n) { MirrorOf(n).ApplyState(n); }

  // Containers stay enabled: a lock keeps its frame insensitive but not itself, and a Qt
  // container would disable the lock with the rest.
  void ApplySensitivity(Node* n) {
    const bool sensitive = n->widget->IsEffectivelySensitive();
    if (VUNQtIsWindow(n->kind)) {
      for (QPointer<QPushButton>& button : n->windowButtons)
        if (button) button->setEnabled(sensitive);
      return;
    }
    if (VUNQtIsContainer(n->kind)) return;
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
    if (n->root->building && (VUNQtIsWindow(n->kind) || !n->parent)) return;
    if (VUNQtIsWindow(n->kind)) {
      if (blocked_.count(n->widget)) {
        n->outer->setVisible(false);
        return;
      }
      if (shown && n->root->onScreen && !n->outer->testAttribute(Qt::WA_Resized)) FitToScreen(n->outer);
      n->outer->setVisible(shown);
      return;
    }
    n->outer->setVisible(shown);
    if (!n->parent && n->root->window) n->root->window->setVisible(n->widget->IsEffectivelyVisible());
  }

  std::unordered_map<const VUNDialog*, std::unique_ptr<Node>> nodes_;
  std::vector<std::unique_ptr<Root>> roots_;
  // Notify dialogs shown as a modal box right now: their mirrored windows stay hidden.
  std::unordered_set<const VUNDialog*> blocked_;
  bool flushScheduled_ = false;
  // Set by Created when a presented tree has widgets not yet built, cleared by ReconcileAll.
  bool dirty_ = false;
};
// A message box shown with DisplayBlocked: modal over the window presenting the box's tree
// (the application's document window when that is presented), until the user closes it. It is
// the one window of the box: a box the toolkit also shows (a change warning) is not mirrored
// as a window of its own while it blocks, and the OK that closed it is the toolkit box's OK,
// which lets its callbacks close it (else it would show again once this one is closed).
int VUNQtPresentation::ShowBlockedBox(VUNDlgNotify& box, const VUNUnicodeString& text,
                                      const VUNUnicodeString& title, void* context) {
  auto* presentation = static_cast<VUNQtPresentation*>(context);
  const VUNDialog* root = &box;
  while (root->GetParent()) root = root->GetParent();
  QMessageBox message(QMessageBox::Information, QString::fromStdString(title.str()),
                      QString::fromStdString(text.str()), QMessageBox::Ok, presentation->WindowOf(root));
  message.setObjectName(QString::fromStdString(box.GetKey().str()));
  // The counts line up in columns only in a fixed-width font.
  message.setStyleSheet("QLabel { font-family: monospace; }");
  const std::weak_ptr<const void> life = box.LifeToken();
  presentation->impl_->BeginBlocked(&box);
  message.exec();
  if (life.expired()) return 1;
  presentation->impl_->EndBlocked(&box);
  if (box.GetVisibility() == VUNDlgShown) presentation->impl_->PressOK(box);
  return 1;
}

VUNQtPresentation::VUNQtPresentation() {
  VUNQtEnsureApplication();
  impl_ = std::make_unique<Impl>();
  previous_ = VUNDialogObserver::SetCurrent(this);
  previousPresenter_ = VUNDlgNotify::SetBlockingPresenter(&ShowBlockedBox, this, &previousPresenterContext_);
  settingsWatch_ = std::make_unique<VUNQtSettingsWatch>([this] { Flush(); });
}

VUNQtPresentation::~VUNQtPresentation() {
  settingsWatch_.reset();
  void* context = nullptr;
  const VUNDlgBlockingPresenter current = VUNDlgNotify::SetBlockingPresenter(nullptr, nullptr, &context);
  if (current == &ShowBlockedBox && context == this)
    VUNDlgNotify::SetBlockingPresenter(previousPresenter_, previousPresenterContext_);
  else
    VUNDlgNotify::SetBlockingPresenter(current, context);  // another presentation's: left alone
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

std::vector<std::string> VUNQtMissingTitles(const VUNDialog* root) {
  std::vector<std::string> missing;
  if (!root) return missing;
  std::function<void(const VUNDialog*)> visit = [&](const VUNDialog* w) {
    VUNUnicodeString text;
    if (VUNQtShowsTitle(VUNQtClassify(*w)) && w->GetTitle().IsNull() &&
        !w->LookupResourceText("Title", text)) {
      // The catalogue of the nearest frame naming its own; the toolkit's container catalogue
      // is where no text of the module goes.
      std::string catalogue = "VUNDlgFrame";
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
