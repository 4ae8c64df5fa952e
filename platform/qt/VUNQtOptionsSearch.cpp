/*
 * Runs the options search on a shown dialog: it takes the typed text, asks VUNOptionsSearch for
 * matches and shows the result on the Qt widgets. A text change leads to Apply, which walks the
 * dialog's widget tree tab by tab, collects the mark each Qt widget should have and then changes
 * just the marks that differ. Tab titles and colours, the summary and the order for stepping with
 * Return come from the same pass. matchingTabs_ and firstMatch_ hold Qt tab indexes, not dialog
 * indexes, and are refilled by the next pass. An empty result puts tabs and widgets back.
 */
#include "VUNQtOptionsSearch.h"

#include <QAction>
#include <QGraphicsEffect>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPainter>
#include <QScrollArea>
#include <QTabBar>
#include <QTabWidget>
#include <algorithm>
#include <unordered_set>
#include <vector>

#include "VUNDialog.h"
#include "VUNDlgFrame.h"
#include "VUNMsgCatalog.h"
#include "VUNOptionsDialog.h"
#include "VUNOptionsSearch.h"

namespace {

// The host's own texts, with English fallbacks.
QString Text(const char* key, const char* fallback, const std::vector<VUNUnicodeString>& parameters = {}) {
  const VUNUnicodeString text = VUNMsgCatalog::BuildMessage("VUNOptionsDialog", key, parameters.data(),
                                                            static_cast<int>(parameters.size()), fallback);
  return QString::fromStdString(text.str());
}

constexpr const char* kSummary = "/p1 matching, on /p2 of /p3 tabs";
constexpr const char* kNoMatch = "Nothing matches";

// How much the widgets without a match fade.
constexpr double kDimmedOpacity = 0.3;

// The mark of a match: a rounded box in the highlight colour behind the widget, a little
// larger than it. It reads the same on insensitive widgets, whose own look is already grey.
class MatchEffect : public QGraphicsEffect {
 public:
  MatchEffect(QColor color, QObject* parent) : QGraphicsEffect(parent), color_(color) {}
  // Must contain all that draw paints: the box grows by 2 and 1 pixels and its outline adds half a
  // pixel more, so 3 and 2 are enough.
  QRectF boundingRectFor(const QRectF& rect) const override { return rect.adjusted(-3, -2, 3, 2); }

 protected:
  void draw(QPainter* painter) override {
    const QRectF box = sourceBoundingRect(Qt::LogicalCoordinates).adjusted(-2, -1, 2, 1);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    QColor fill = color_;
    fill.setAlpha(56);
    painter->setPen(QPen(color_, 1));
    painter->setBrush(fill);
    painter->drawRoundedRect(box, 4, 4);
    painter->restore();
    drawSource(painter);
  }

 private:
  QColor color_;
};

// The scrolling page that holds `widget`, or null.
QScrollArea* PageAreaOf(QWidget* widget) {
  for (QWidget* w = widget; w; w = w->parentWidget())
    if (auto* area = qobject_cast<QScrollArea*>(w)) return area;
  return nullptr;
}

}  // namespace

// The life token is kept beside the dialog reference because the dialog may go first; Apply and
// RestoreTabs test it before they use dialog_.
VUNQtOptionsSearch::VUNQtOptionsSearch(VUNOptionsDialog& dialog, QTabWidget* tabs, WidgetOf widgetOf,
                                       QWidget* parent)
    : QObject(parent),
      dialog_(dialog),
      dialogLife_(dialog.LifeToken()),
      tabs_(tabs),
      widgetOf_(std::move(widgetOf)) {
  bar_ = new QWidget(parent);
  auto* row = new QHBoxLayout(bar_);
  row->setContentsMargins(0, 0, 0, 0);
  field_ = new QLineEdit(bar_);
  field_->setObjectName("OptionsSearch");
  field_->setPlaceholderText(
      Text("Search.Placeholder", "Search the options: a text, a key or a setting name"));
  field_->setToolTip(Text("Search.ShortHelp",
                          "Shows the options whose text, key or setting name has every word typed, in "
                          "any order (Ctrl+F; Escape clears)"));
  field_->setClearButtonEnabled(true);
  field_->setMinimumWidth(field_->fontMetrics().horizontalAdvance(QString(36, QLatin1Char('n'))));
  field_->installEventFilter(this);
  summary_ = new QLabel(bar_);
  summary_->setObjectName("OptionsSearchSummary");
  // Room for the longest summary from the start, so that the field keeps its width as one types.
  const QFontMetrics metrics(summary_->font());
  // The sample has three digits for the matches and one for each tab count; the text for no match
  // is measured too, as it may be the longer one.
  summary_->setMinimumWidth(
      std::max(metrics.horizontalAdvance(Text("Search.Summary", kSummary, {"999", "9", "9"})),
               metrics.horizontalAdvance(Text("Search.NoMatch", kNoMatch))));
  row->addWidget(field_, 1);
  row->addWidget(summary_);
  connect(field_, &QLineEdit::textChanged, this, [this] { OnTextEdited(); });
  connect(field_, &QLineEdit::returnPressed, this, [this] { ShowNextTab(); });

  // Ctrl+F from anywhere in the window.
  auto* find = new QAction(parent);
  find->setShortcut(QKeySequence::Find);
  find->setShortcutContext(Qt::WindowShortcut);
  connect(find, &QAction::triggered, this, [this] {
    field_->setFocus(Qt::ShortcutFocusReason);
    field_->selectAll();
  });
  if (parent) parent->addAction(find);
}

// The effects belong to the marked widgets and would otherwise stay on them after the search is
// gone.
VUNQtOptionsSearch::~VUNQtOptionsSearch() {
  ClearMarks();
}

bool VUNQtOptionsSearch::IsActive() const {
  return field_ && !VUNDialogSearch(field_->text().toStdString()).IsEmpty();
}

bool VUNQtOptionsSearch::eventFilter(QObject* watched, QEvent* event) {
  // Escape clears a text first; with an empty field it goes on to the window (Cancel).
  if (watched == field_ && event->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape && !field_->text().isEmpty()) {
    field_->clear();
    return true;
  }
  return QObject::eventFilter(watched, event);
}

void VUNQtOptionsSearch::OnTextEdited() {
  Apply(true);
}

void VUNQtOptionsSearch::ShowNextTab() {
  if (!IsActive() || !tabs_ || matchingTabs_.empty()) return;
  const int current = tabs_->currentIndex();
  // With matches on tabs 1 and 4, tab 2 leads to 4, and tab 4 finds nothing higher and wraps to 1.
  // This needs matchingTabs_ sorted, as Apply leaves it.
  auto next = std::upper_bound(matchingTabs_.begin(), matchingTabs_.end(), current);
  tabs_->setCurrentIndex(next == matchingTabs_.end() ? matchingTabs_.front() : *next);
  RevealFirstMatch();
}

void VUNQtOptionsSearch::RevealFirstMatch() {
  auto first = firstMatch_.find(tabs_->currentIndex());
  if (first == firstMatch_.end() || !first->second) return;
  if (QScrollArea* area = PageAreaOf(first->second)) {
    // A page that was just shown may have a layout still pending; activating it gives the widgets
    // their positions before the scroll distance is worked out.
    if (area->widget() && area->widget()->layout()) area->widget()->layout()->activate();
    area->ensureWidgetVisible(first->second, 16, 16);
  }
}

void VUNQtOptionsSearch::Refresh() {
  // No reveal here: a rerun after some input must not move the user to another tab or scroll the
  // page.
  if (IsActive()) Apply(false);
}

void VUNQtOptionsSearch::Apply(bool reveal) {
  // applying_ turns away a nested call, should a change below lead to Refresh: it would refill
  // matchingTabs_ and firstMatch_ while this pass is using them. Both ways out below reset it, or
  // later searches would do nothing.
  if (applying_ || dialogLife_.expired() || !tabs_ || !field_) return;
  applying_ = true;
  const std::vector<VUNOptionsSearch::Tab> found =
      VUNOptionsSearch::Find(dialog_, field_->text().toStdString());
  if (found.empty()) {
    ClearMarks();
    RestoreTabs();
    matchingTabs_.clear();
    firstMatch_.clear();
    summary_->clear();
    applying_ = false;
    return;
  }

  std::unordered_map<QWidget*, Mark> wanted;
  matchingTabs_.clear();
  firstMatch_.clear();
  int lines = 0;
  for (const VUNOptionsSearch::Tab& tab : found) {
    const VUNDlgFrame* frame = dialog_.GetTabFrame(tab.index);
    QWidget* frameWidget = frame ? widgetOf_(frame) : nullptr;
    QScrollArea* area = PageAreaOf(frameWidget);
    // The tab's place among the Qt tabs may differ from tab.index, so it is looked up by its page;
    // a tab without a page there is skipped.
    const int qtIndex = area ? tabs_->indexOf(area) : -1;
    if (!frame || qtIndex < 0) continue;

    std::unordered_set<const VUNDialog*> matched, holders;
    for (const VUNDialogSearch::Match& m : tab.widgets) {
      matched.insert(m.widget);
      // Every ancestor between a match and the tab frame is noted, so the walk knows which widgets
      // to enter instead of dimming them.
      for (const VUNDialog* p = m.widget->GetParent(); p && p != frame; p = p->GetParent()) holders.insert(p);
    }
    // Down the tree: a match is highlighted and what is inside it left alone; a widget holding
    // a match is looked into; any other is dimmed as a whole.
    std::function<void(const VUNDialog*, bool)> walk = [&](const VUNDialog* node, bool inMatch) {
      for (const VUNDialog* child : node->GetChildren()) {
        if (!VUNDialogSearch::IsSearchedInto(*child)) continue;
        QWidget* w = widgetOf_(child);
        if (matched.count(child)) {
          if (w) wanted[w] = Mark::kMatch;
          if (w && !firstMatch_.count(qtIndex)) firstMatch_[qtIndex] = w;
          // Passing true only stops the dimming below; a match inside a match still gets its own
          // mark.
          walk(child, true);
        } else if (holders.count(child)) {
          walk(child, inMatch);
        } else if (!inMatch && w) {
          // Fading a widget fades its children with it, so the walk need not go further down.
          wanted[w] = Mark::kDimmed;
        }
      }
    };
    // A matching tab title counts as a match around the whole page, so nothing on it is dimmed.
    walk(frame, tab.titleMatches);

    const int count = static_cast<int>(tab.widgets.size());
    // Three matching widgets under a matching title add 4 here, while the tab shows "(3)".
    lines += count + (tab.titleMatches ? 1 : 0);
    const QString title = QString::fromStdString(tab.title.str());
    SetTab(qtIndex, count > 0 ? QStringLiteral("%1 (%2)").arg(title).arg(count) : title,
           tab.HasMatches() ? QColor() : tabs_->palette().color(QPalette::Disabled, QPalette::WindowText));
    if (tab.HasMatches()) matchingTabs_.push_back(qtIndex);
  }

  // Marks that are no longer wanted go first, so that a widget changing mark starts clean.
  for (auto it = marks_.begin(); it != marks_.end();) {
    QWidget* w = it->second.widget;
    auto want = w ? wanted.find(w) : wanted.end();
    if (!w || want == wanted.end() || want->second != it->second.mark) {
      // SetMark looks up the effect in marks_, so it has to run before the entry is erased. An
      // entry whose widget reads null is just dropped.
      if (w) SetMark(w, Mark::kNone);
      it = marks_.erase(it);
    } else {
      ++it;
    }
  }
  // What is left in marks_ is already right, so only missing marks are set and effects are not
  // rebuilt on every key press.
  for (const auto& [w, mark] : wanted)
    if (!marks_.count(w)) SetMark(w, mark);

  const int tabsWithMatches = VUNOptionsSearch::CountTabs(found);
  summary_->setText(tabsWithMatches == 0 ? Text("Search.NoMatch", "Nothing matches")
                                         : Text("Search.Summary", "/p1 matching, on /p2 of /p3 tabs",
                                                {std::to_string(lines), std::to_string(tabsWithMatches),
                                                 std::to_string(dialog_.GetTabCount())}));

  // The tabs come in the order of the search result; binary_search below and upper_bound in
  // ShowNextTab need them ascending.
  std::sort(matchingTabs_.begin(), matchingTabs_.end());
  if (reveal && !matchingTabs_.empty()) {
    const int current = tabs_->currentIndex();
    // A current tab with matches is kept; otherwise the lowest matching one is shown.
    if (!std::binary_search(matchingTabs_.begin(), matchingTabs_.end(), current))
      tabs_->setCurrentIndex(matchingTabs_.front());  // as a click on the tab: the dialog follows
    RevealFirstMatch();
  }
  applying_ = false;
}

void VUNQtOptionsSearch::SetMark(QWidget* widget, Mark mark) {
  if (mark == Mark::kNone) {
    auto it = marks_.find(widget);
    // An effect that someone else has set since then is left in place.
    if (it != marks_.end() && it->second.effect && widget->graphicsEffect() == it->second.effect)
      widget->setGraphicsEffect(nullptr);  // deletes it
    widget->setProperty(kProperty, QVariant());
    return;
  }
  Marked marked{widget, nullptr, mark};
  // A widget with an effect of its own keeps it; only the property says what it is.
  if (!widget->graphicsEffect()) {
    if (mark == Mark::kMatch) {
      marked.effect = new MatchEffect(widget->palette().color(QPalette::Highlight), widget);
    } else {
      auto* fade = new QGraphicsOpacityEffect(widget);
      fade->setOpacity(kDimmedOpacity);
      marked.effect = fade;
    }
    widget->setGraphicsEffect(marked.effect);
  }
  widget->setProperty(kProperty, mark == Mark::kMatch ? "match" : "dimmed");
  marks_[widget] = marked;
}

// Uses only the marks and their widgets, not dialog_, so the destructor can call it after the
// dialog is gone.
void VUNQtOptionsSearch::ClearMarks() {
  for (auto& [key, marked] : marks_) {
    QWidget* w = marked.widget;
    if (!w) continue;
    if (marked.effect && w->graphicsEffect() == marked.effect) w->setGraphicsEffect(nullptr);
    w->setProperty(kProperty, QVariant());
  }
  marks_.clear();
}

void VUNQtOptionsSearch::RestoreTabs() {
  if (!tabs_ || dialogLife_.expired()) return;
  for (int i = 0; i < dialog_.GetTabCount(); ++i) {
    const VUNDlgFrame* frame = dialog_.GetTabFrame(i);
    QScrollArea* area = frame ? PageAreaOf(widgetOf_(frame)) : nullptr;
    const int qtIndex = area ? tabs_->indexOf(area) : -1;
    if (qtIndex < 0) continue;
    // The title is read from the frame again, since the one on the tab may carry a count such as
    // "(3)".
    SetTab(qtIndex, QString::fromStdString(frame->GetDisplayedTitle().str()), QColor());
  }
}

void VUNQtOptionsSearch::SetTab(int index, const QString& text, const QColor& color) {
  // Only what changed: a search runs again after every input, and the tab bar lays out anew.
  if (tabs_->tabText(index) != text) tabs_->setTabText(index, text);
  if (tabs_->tabBar()->tabTextColor(index) != color) tabs_->tabBar()->setTabTextColor(index, color);
}
