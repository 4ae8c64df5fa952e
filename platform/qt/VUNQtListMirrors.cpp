// Multi-column lists (a QTreeWidget without a tree: editable columns, numbers right-aligned)
// and selector lists.
#include <QHeaderView>
#include <QListWidget>
#include <QSignalBlocker>
#include <QToolTip>
#include <QTreeWidget>
#include <algorithm>
#include <string>
#include <vector>

#include "VUNDlgMultiList.h"
#include "VUNDlgSelectorList.h"
#include "VUNQtMirror.h"
#include "VUNQtWidgets.h"

namespace {

// A multi-column list as tall as its visible lines; on a page of the options window that is its
// natural height, and it grows with the room the page has, up to all its rows.
class ListTree : public QTreeWidget {
 public:
  using QTreeWidget::QTreeWidget;
  int naturalHeight = 0;  // 0: Qt's own
  // Only the height is replaced; the width stays Qt's. ApplyRange changes naturalHeight after the
  // tree is made, so it calls updateGeometry for the layout to ask for this hint again.
  QSize sizeHint() const override {
    const QSize natural = QTreeWidget::sizeHint();
    return naturalHeight > 0 ? QSize(natural.width(), naturalHeight) : natural;
  }
};

// Toolkit to Qt goes through ApplyLines, which ends in ApplyRange, and ApplyValue; Qt to toolkit
// goes through the two signals joined in ConnectInput. Rows and columns keep the toolkit's numbers
// on both sides, so an index passes across unchanged.
class MultiListMirror : public VUNQtMirror {
 public:
  // ApplyRange casts the control back to ListTree and its delegate back to VUNQtColumnDelegate
  // without a check, so both must be made here with these types.
  void Create(VUNQtMirrorNode* n, QWidget* qtParent) const override {
    auto* tree = new ListTree(qtParent);
    tree->setRootIsDecorated(false);
    tree->setUniformRowHeights(true);
    tree->setSelectionMode(QAbstractItemView::SingleSelection);
    tree->setItemDelegate(new VUNQtColumnDelegate(tree));
    tree->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                          QAbstractItemView::SelectedClicked);
    n->outer = n->control = tree;
  }
  void ApplyRange(VUNQtMirrorNode* n) const override {
    const auto* s = static_cast<const VUNDlgMultiList*>(n->widget);
    auto* tree = static_cast<QTreeWidget*>(n->control.data());
    auto* delegate = static_cast<VUNQtColumnDelegate*>(tree->itemDelegate());
    // The set is built anew on each call, so a column that stopped being editable drops out. Item
    // flags hold for a whole row, which is why the choice per column is kept in the delegate.
    delegate->editableColumns.clear();
    for (int c = 0; c < s->GetColumnCount(); ++c) {
      tree->setColumnHidden(c, s->GetColumnVisibility(c) == VUNDlgHidden);
      // As wide as its characters, and never narrower than its title.
      if (s->GetColumnTextWidth(c) > 0)
        tree->setColumnWidth(c, std::max(VUNQtCharacterWidth(tree, s->GetColumnTextWidth(c)) + 12,
                                         tree->header()->sectionSizeHint(c)));
      if (s->GetColumnEditable(c)) delegate->editableColumns.insert(c);
    }
    // With a header of 24, a frame of 1 and lines of 20 pixels, chrome is 26 and five visible
    // lines give 126. A count of zero or less leaves the height to Qt.
    if (s->GetVisibleLineCount() > 0) {
      const int line =
          tree->topLevelItemCount() > 0 ? tree->sizeHintForRow(0) : tree->fontMetrics().height() + 4;
      const int chrome = tree->header()->sizeHint().height() + 2 * tree->frameWidth();
      const int visible = chrome + s->GetVisibleLineCount() * line;
      // Outside a page the list is exactly as tall as its visible lines, and the sizing below does
      // not apply.
      if (!n->PageArea()) {
        tree->setFixedHeight(visible);
        return;
      }
      static_cast<ListTree*>(tree)->naturalHeight = visible;
      tree->setMinimumHeight(visible);
      // The upper limit follows the number of rows: in the example above, 12 rows allow 26 + 240 +
      // 2 = 268 pixels, while 3 rows would give 88 and the limit stays at 126. An empty list
      // counts as one row.
      tree->setMaximumHeight(std::max(visible, chrome + std::max(s->GetLineCount(), 1) * line + 2));
      QSizePolicy policy = tree->sizePolicy();
      policy.setVerticalPolicy(QSizePolicy::Expanding);
      tree->setSizePolicy(policy);
      tree->updateGeometry();
    }
  }
  void ApplyLines(VUNQtMirrorNode* n) const override {
    const auto* s = static_cast<const VUNDlgMultiList*>(n->widget);
    auto* tree = static_cast<QTreeWidget*>(n->control.data());
    // Writing a cell or clearing the rows would otherwise emit the signals ConnectInput listens
    // to, and the toolkit's own state would come back to it as a user's edit or selection.
    const QSignalBlocker blocker(tree);
    const int columns = s->GetColumnCount();
    tree->setColumnCount(std::max(columns, 1));
    QStringList titles;
    VUNUnicodeString text;
    for (int c = 0; c < columns; ++c) titles << (s->GetColumnTitle(c, text) ? VUNQtText(text) : QString());
    tree->setHeaderLabels(titles);
    // Rows are updated in place when their number holds: a cell edit arrives while the
    // edited item is still in use.
    if (tree->topLevelItemCount() != s->GetLineCount()) {
      // Clearing also drops the Qt selection, silently because of the blocker; ApplyValue is what
      // shows the toolkit's selection again.
      tree->clear();
      for (int r = 0; r < s->GetLineCount(); ++r) {
        auto* item = new QTreeWidgetItem(tree);
        item->setFlags(item->flags() | Qt::ItemIsEditable);
      }
    }
    // A column of numbers is right-aligned, as numbers are read: the digits line up
    // whatever blanks the texts start with.
    std::vector<bool> numeric(static_cast<std::size_t>(std::max(columns, 0)), s->GetLineCount() > 0);
    for (int r = 0; r < s->GetLineCount(); ++r) {
      QTreeWidgetItem* item = tree->topLevelItem(r);
      for (int c = 0; c < columns; ++c) {
        const QString cell = s->GetColumnItem(c, text, r) ? VUNQtText(text) : QString();
        // Only a cell that differs is written. After a refused edit this replaces the typed text
        // with the one the toolkit kept.
        if (item->text(c) != cell) item->setText(c, cell);
        bool isNumber = false;
        // The conversion follows the C locale whatever the user's: " 12" and "3.5" are numbers,
        // "1,5" and an empty cell are not. One such cell turns its whole column to the left, and
        // so does a list without rows.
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
    // This comes last because it needs the columns to exist, measures the first row and limits the
    // height by the number of rows.
    ApplyRange(n);
  }
  // The old selection is cleared first, so a negative row, or one past the end for which Qt
  // returns no item, leaves nothing selected. Signals are blocked so that this does not reach
  // UserSelect.
  void ApplyValue(VUNQtMirrorNode* n) const override {
    auto* tree = static_cast<QTreeWidget*>(n->control.data());
    const QSignalBlocker blocker(tree);
    tree->clearSelection();
    const int row = static_cast<const VUNDlgMultiList*>(n->widget)->GetSelect();
    if (QTreeWidgetItem* item = row >= 0 ? tree->topLevelItem(row) : nullptr) {
      tree->setCurrentItem(item);
      item->setSelected(true);
    }
  }
  void ConnectInput(VUNQtMirrorNode* n) const override {
    VUNQtMirrorTree* mirrors = n->root->tree;
    VUNDialog* w = n->widget;
    auto* tree = static_cast<QTreeWidget*>(n->control.data());
    mirrors->Connect(n, tree, &QTreeWidget::itemSelectionChanged, [mirrors, w, tree] {
      const QList<QTreeWidgetItem*> selected = tree->selectedItems();
      // A selection that became empty is not passed on, so the toolkit keeps its selected row.
      if (selected.size() != 1) return;
      const int row = tree->indexOfTopLevelItem(selected.front());
      mirrors->Input(w, [w, row] { static_cast<VUNDlgMultiList*>(w)->UserSelect(row); });
    });
    // The item is used only before Input runs. The action carries row, column and text by value,
    // since showing the toolkit's state afterwards may clear the rows and delete the item.
    mirrors->Connect(
        n, tree, &QTreeWidget::itemChanged, [mirrors, w, tree](QTreeWidgetItem* item, int column) {
          const int row = tree->indexOfTopLevelItem(item);
          const std::string text = item->text(column).toStdString();
          // A text the page does not take is put back by the page; the user is
          // told why, at the cell.
          const std::string expected = static_cast<const VUNDlgMultiList*>(w)->CheckCell(row, column, text);
          if (!expected.empty())
            QToolTip::showText(tree->viewport()->mapToGlobal(tree->visualItemRect(item).bottomLeft()),
                               QString::fromStdString("\"" + text + "\" is not taken: expected " + expected),
                               tree);
          // The edit is passed on even when CheckCell named an expectation: UserEditCell has the
          // last word, and Input then shows what the toolkit kept.
          mirrors->Input(w, [w, row, column, text] {
            static_cast<VUNDlgMultiList*>(w)->UserEditCell(row, column, text);
          });
        });
  }
};

// Unlike the multi-column list, its lines are rebuilt whole on each ApplyLines, as no cell can be
// under edit here.
class SelectorMirror : public VUNQtMirror {
 public:
  void Create(VUNQtMirrorNode* n, QWidget* qtParent) const override {
    auto* list = new QListWidget(qtParent);
    // Single selection would drop the earlier line each time ApplyValue selects another one.
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    n->outer = n->control = list;
  }
  // Width and height are fixed independently, each only when the toolkit gives a positive count.
  // Ten lines of 18 pixels with a frame of 1 make 182.
  void ApplyRange(VUNQtMirrorNode* n) const override {
    const auto* s = static_cast<const VUNDlgSelectorList*>(n->widget);
    auto* list = static_cast<QListWidget*>(n->control.data());
    if (s->GetVisibleTextWidth() > 0)
      list->setFixedWidth(VUNQtCharacterWidth(list, s->GetVisibleTextWidth()) + 24);
    if (s->GetVisibleLineCount() > 0) {
      const int line = list->count() > 0 ? list->sizeHintForRow(0) : list->fontMetrics().height() + 4;
      list->setFixedHeight(s->GetVisibleLineCount() * line + 2 * list->frameWidth());
    }
  }
  void ApplyLines(VUNQtMirrorNode* n) const override {
    const auto* s = static_cast<const VUNDlgSelectorList*>(n->widget);
    auto* list = static_cast<QListWidget*>(n->control.data());
    const QSignalBlocker blocker(list);
    list->clear();
    VUNUnicodeString line;
    for (int i = 0; i < s->GetLineCount(); ++i)
      if (s->GetLine(i, line)) list->addItem(VUNQtText(line));
    ApplyRange(n);  // the height of a line is known once there is one
  }
  void ApplyValue(VUNQtMirrorNode* n) const override {
    const auto* s = static_cast<const VUNDlgSelectorList*>(n->widget);
    auto* list = static_cast<QListWidget*>(n->control.data());
    const QSignalBlocker blocker(list);
    list->clearSelection();
    // The buffer is sized from GetSelectCount, with a negative count taken as zero, but only the
    // entries GetSelect reports as filled are read. An index without a line in the Qt list is
    // skipped.
    std::vector<int> selected(static_cast<std::size_t>(std::max(s->GetSelectCount(), 0)));
    const int count = s->GetSelect(selected.data(), static_cast<int>(selected.size()));
    for (int i = 0; i < count; ++i)
      if (QListWidgetItem* item = list->item(selected[static_cast<std::size_t>(i)])) item->setSelected(true);
  }
  void ConnectInput(VUNQtMirrorNode* n) const override {
    VUNQtMirrorTree* tree = n->root->tree;
    VUNDialog* w = n->widget;
    auto* list = static_cast<QListWidget*>(n->control.data());
    tree->Connect(n, list, &QListWidget::itemSelectionChanged, [tree, w, list] {
      // A user selects one line; the code may select several.
      const QList<QListWidgetItem*> selected = list->selectedItems();
      // Dragging over three lines, or clearing the selection, gives -1. Input still runs then,
      // without a User call, so that the toolkit's own selection is shown again in place of the
      // user's.
      const int row = selected.size() == 1 ? list->row(selected.front()) : -1;
      tree->Input(w, [w, row] {
        if (row >= 0) static_cast<VUNDlgSelectorList*>(w)->UserSelect(row);
      });
    });
    // Activation is sent apart from selection, with the row taken from the clicked item and not
    // from what is selected.
    tree->Connect(n, list, &QListWidget::itemDoubleClicked, [tree, w, list](QListWidgetItem* item) {
      const int row = list->row(item);
      tree->Input(w, [w, row] { static_cast<VUNDlgSelectorList*>(w)->UserActivate(row); });
    });
  }
};

}  // namespace

// One instance serves all multi-column lists, which works because the mirror has no fields: what
// belongs to one list is in its node and its tree.
const VUNQtMirror& VUNQtMultiListMirror() {
  static const MultiListMirror mirror;
  return mirror;
}

const VUNQtMirror& VUNQtSelectorMirror() {
  static const SelectorMirror mirror;
  return mirror;
}
