/*
 * Runs the options search for the text and check box in the bar and shows its result on the Qt
 * pages and tabs. A change of either goes through OnQueryChanged to Apply, which asks
 * VUNOptionsSearch::Find for the matches, works out the mark each widget should have and changes
 * only what differs from marks_. Apply also rebuilds order_, the list that Step walks, while the
 * Layer over each page reads marks_ and current_ whenever it paints. Qt objects are held by
 * QPointer and the dialog by a life token, because either may go before this object does.
 */
#include "VUNQtOptionsSearch.h"

#include <QAction>
#include <QCheckBox>
#include <QGraphicsEffect>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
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

// The parameters are, in order, the matching lines, the tabs with a match and the number of tabs,
// as Apply fills them: 12, 3 and 9 read "12 matching, on 3 of 9 tabs".
constexpr const char* kSummary = "/p1 matching, on /p2 of /p3 tabs";
constexpr const char* kNoMatch = "Nothing matches";
constexpr const char* kChangedSummary = "/p1 changed, on /p2 of /p3 tabs";
constexpr const char* kNoneChanged = "Every setting has its default value";

// How much the widgets without a match fade.
constexpr double kDimmedOpacity = 0.3;

// The scrolling page that holds `widget`, or null.
QScrollArea* PageAreaOf(QWidget* widget) {
  // The search starts at the widget itself, so a scroll area is its own answer. A null widget
  // skips the loop and gives null, which lets callers pass the result of widgetOf_ unchecked.
  for (QWidget* w = widget; w; w = w->parentWidget())
    if (auto* area = qobject_cast<QScrollArea*>(w)) return area;
  return nullptr;
}

}  // namespace

// A transparent layer over a page's content, the size of the content and above its widgets,
// which paints a box around each match on the page. The mouse goes through it.
class VUNQtOptionsSearch::Layer : public QWidget {
 public:
  // The layer is a child of the page's content, so Qt deletes it with the page; layers_ then holds
  // a null QPointer. It is not in the content's layout, so it has to follow the content's size
  // through the event filter installed here.
  Layer(VUNQtOptionsSearch* search, QWidget* content) : QWidget(content), search_(search) {
    setObjectName("OptionsSearchLayer");
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    content->installEventFilter(this);
    setGeometry(content->rect());
    raise();
    show();
  }

  // The boxes of the matches on this page, in the layer's coordinates.
  std::vector<std::pair<QRect, bool>> Boxes() const {
    // The boxes are worked out from marks_ at each paint and not stored, so after a change of
    // marks or of the current match an update() of the layer is enough.
    std::vector<std::pair<QRect, bool>> boxes;
    QWidget* content = parentWidget();
    for (const auto& [key, marked] : search_->marks_) {
      QWidget* w = marked.widget;
      // mapTo needs `content` to be an ancestor, hence that test first; it also leaves out matches
      // of other pages. Visibility is asked relative to the content, so a page on a tab that is
      // not current still has its boxes.
      if (marked.mark != Mark::kMatch || !w || !content->isAncestorOf(w) || !w->isVisibleTo(content))
        continue;
      const QRect area(w->mapTo(content, QPoint(0, 0)), w->size());
      // The box stands out 3 pixels at the sides and 2 above and below: a 100 x 20 widget at (10,
      // 10) gets a 106 x 24 box at (7, 8).
      boxes.emplace_back(area.adjusted(-3, -2, 3, 2), w == search_->current_);
    }
    return boxes;
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == parentWidget() &&
        (event->type() == QEvent::Resize || event->type() == QEvent::LayoutRequest)) {
      setGeometry(parentWidget()->rect());
      raise();
      update();
    }
    // The event is only observed: the content still handles its own resize or layout request.
    return QWidget::eventFilter(watched, event);
  }
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor color = palette().color(QPalette::Highlight);
    for (const auto& [box, current] : Boxes()) {
      QColor fill = color;
      // Alpha is out of 255, so the fill covers about 28% for the current match and 14% for the
      // others, and the widget under it stays readable.
      fill.setAlpha(current ? 72 : 36);
      painter.setPen(QPen(color, current ? 2.5 : 1.2));
      painter.setBrush(fill);
      painter.drawRoundedRect(QRectF(box).adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
    }
  }

 private:
  VUNQtOptionsSearch* search_;
};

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
  // Room for 36 letters "n" in the field's own font, so the width follows the font size.
  field_->setMinimumWidth(field_->fontMetrics().horizontalAdvance(QString(36, QLatin1Char('n'))));
  field_->installEventFilter(this);
  changed_ = new QCheckBox(Text("Changed.Title", "Highlight changed settings"), bar_);
  changed_->setObjectName("OptionsChanged");
  changed_->setToolTip(Text("Changed.ShortHelp",
                            "Marks the options whose settings differ from their defaults: the "
                            "administrator's value where one is set, else the built-in one"));
  summary_ = new QLabel(bar_);
  summary_->setObjectName("OptionsSearchSummary");
  // Room for the longest summary from the start, so that the field keeps its width as one types.
  const QFontMetrics metrics(summary_->font());
  // Measured with three digits of matches and one digit each for the tabs; the widest of the four
  // texts, as translated, decides.
  summary_->setMinimumWidth(
      std::max({metrics.horizontalAdvance(Text("Search.Summary", kSummary, {"999", "9", "9"})),
                metrics.horizontalAdvance(Text("Search.NoMatch", kNoMatch)),
                metrics.horizontalAdvance(Text("Changed.Summary", kChangedSummary, {"999", "9", "9"})),
                metrics.horizontalAdvance(Text("Changed.None", kNoneChanged))}));
  row->addWidget(field_, 1);
  row->addWidget(changed_);
  row->addWidget(summary_);
  // textChanged also fires when the code clears the field, so Escape in eventFilter needs no call
  // of its own to end the search.
  connect(field_, &QLineEdit::textChanged, this, [this] { OnQueryChanged(); });
  connect(changed_, &QCheckBox::toggled, this, [this] { OnQueryChanged(); });
  // The user's own choice of a tab during a search is where the search ends.
  connect(tabs_, &QTabWidget::currentChanged, this, [this](int index) {
    // ShowTab sets moving_ while the search itself changes the tab. Without that test its own move
    // would be recorded as the user's choice, and the search would end on the wrong page.
    if (!moving_ && IsActive()) userTab_ = index;
  });

  // Ctrl+F from anywhere in the window.
  auto* find = new QAction(parent);
  find->setShortcut(QKeySequence::Find);
  find->setShortcutContext(Qt::WindowShortcut);
  connect(find, &QAction::triggered, this, [this] {
    field_->setFocus(Qt::ShortcutFocusReason);
    field_->selectAll();
  });
  // A shortcut works only for an action added to a widget. The action belongs to `parent`, but its
  // connection has this object as context and ends with it.
  if (parent) parent->addAction(find);
}

VUNQtOptionsSearch::~VUNQtOptionsSearch() {
  // The layers hold a plain pointer to this object and read its marks when painting, so they must
  // be deleted before it goes. ClearMarks does that without touching the dialog, which may be gone
  // already.
  ClearMarks();
}

bool VUNQtOptionsSearch::IsActive() const {
  return field_ && changed_ && !VUNDialogSearch(Query()).IsEmpty();
}

std::string VUNQtOptionsSearch::Query() const {
  if (!field_ || !changed_) return {};
  const std::string text = field_->text().toStdString();
  // With the switch on, "zoom" in the field becomes the changed word, a space and "zoom"; with an
  // empty field the word alone keeps the search active.
  return changed_->isChecked() ? std::string(VUNOptionsSearch::kChangedWord) + " " + text : text;
}

bool VUNQtOptionsSearch::eventFilter(QObject* watched, QEvent* event) {
  if (watched != field_ || event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
  const auto* key = static_cast<QKeyEvent*>(event);
  // Escape ends a search first; with an empty field it goes on to the window.
  if (key->key() == Qt::Key_Escape && !field_->text().isEmpty()) {
    field_->clear();
    return true;
  }
  if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
    Step(!(key->modifiers() & Qt::ShiftModifier));
    // Enter is consumed even when Step finds nothing to do; passed on, it could press the default
    // button of a QDialog around the field.
    return true;
  }
  return QObject::eventFilter(watched, event);
}

void VUNQtOptionsSearch::OnQueryChanged() {
  // A search begins on the user's tab.
  if (IsActive() && userTab_ < 0 && tabs_) userTab_ = tabs_->currentIndex();
  // The old position means nothing for a new query, so the next Step starts from the current tab
  // again.
  SetCurrent(nullptr);
  Apply(true);
  if (IsActive() || !tabs_) return;
  // The search ended: back to the user's tab.
  if (userTab_ >= 0 && userTab_ < tabs_->count()) ShowTab(userTab_);
  userTab_ = -1;
}

std::vector<QWidget*> VUNQtOptionsSearch::Matches() const {
  std::vector<QWidget*> matches;
  // Entries whose widget was destroyed since the last Apply are null and left out.
  for (const auto& [tab, w] : order_)
    if (w) matches.push_back(w);
  return matches;
}

void VUNQtOptionsSearch::ShowTab(int qtIndex) {
  if (!tabs_ || tabs_->currentIndex() == qtIndex) return;
  // currentChanged is emitted inside setCurrentIndex, so the flag has to be set around that call.
  moving_ = true;
  tabs_->setCurrentIndex(qtIndex);  // as a click on the tab: the dialog follows
  moving_ = false;
}

// Finds the position of current_ in order_ and moves one place on, round the ends. Without a
// current match it first picks a position just beside the wanted one, so that the same move lands
// on it.
void VUNQtOptionsSearch::Step(bool forward) {
  if (!IsActive() || !tabs_ || order_.empty()) return;
  const int count = static_cast<int>(order_.size());
  int at = -1;
  for (int i = 0; i < count; ++i)
    if (order_[static_cast<std::size_t>(i)].second == current_) at = i;
  if (at < 0) {
    // The first step goes from where the window is: the first match of the current tab or
    // after it (before it, going back).
    const int tab = tabs_->currentIndex();
    // The default wraps round when no match lies in the wanted direction. With matches on tabs 0,
    // 2, 2, 5 and tab 2 current, going forward gives at = 0 and then entry 1; going back gives at
    // = 1 and then entry 0. Forward from tab 6 keeps 3 and wraps to entry 0.
    at = forward ? count - 1 : 0;
    for (int i = 0; i < count; ++i) {
      const int t = order_[static_cast<std::size_t>(i)].first;
      if (forward && t >= tab) {
        at = i - 1;
        break;
      }
      if (!forward && t < tab) at = i + 1;
    }
    // The loop can leave -1 or `count`; both are brought back into the range of order_.
    at = (at + count) % count;
  }
  // The remainder of a negative number is negative in C++, so count is added before the second
  // one: with 4 matches, back from 0 is -1, then 3.
  const int next = ((forward ? at + 1 : at - 1) % count + count) % count;
  const auto& [tab, widget] = order_[static_cast<std::size_t>(next)];
  SetCurrent(widget);
  ShowTab(tab);
  Reveal(widget);
  UpdateLayers();
}

void VUNQtOptionsSearch::SetCurrent(QWidget* match) {
  // An invalid QVariant removes a dynamic property altogether.
  if (current_) current_->setProperty(kCurrentProperty, QVariant());
  current_ = match;
  if (current_) current_->setProperty(kCurrentProperty, true);
}

void VUNQtOptionsSearch::Reveal(QWidget* match) {
  if (!match) return;
  if (QScrollArea* area = PageAreaOf(match)) {
    // A layout change may still be pending, and scrolling would then use the old positions.
    if (area->widget() && area->widget()->layout()) area->widget()->layout()->activate();
    area->ensureWidgetVisible(match, 16, 16);
  }
}

void VUNQtOptionsSearch::RevealFirstMatch() {
  auto first = firstMatch_.find(tabs_->currentIndex());
  if (first != firstMatch_.end()) Reveal(first->second);
}

// Keeps one layer per page content, however many matches the page has. Returns null for a widget
// outside a scroll area.
VUNQtOptionsSearch::Layer* VUNQtOptionsSearch::LayerOver(QWidget* widget) {
  QScrollArea* area = PageAreaOf(widget);
  QWidget* content = area ? area->widget() : nullptr;
  if (!content) return nullptr;
  for (const QPointer<Layer>& layer : layers_)
    if (layer && layer->parentWidget() == content) return layer;
  auto* layer = new Layer(this, content);
  layers_.emplace_back(layer);
  return layer;
}

void VUNQtOptionsSearch::UpdateLayers() {
  for (const QPointer<Layer>& layer : layers_) {
    if (!layer) continue;
    layer->setGeometry(layer->parentWidget()->rect());
    // Widgets built on the page after the layer would otherwise lie above it and cover the boxes.
    layer->raise();
    layer->update();
  }
}

void VUNQtOptionsSearch::DropLayers() {
  for (QPointer<Layer>& layer : layers_) delete layer.data();
  layers_.clear();
}

void VUNQtOptionsSearch::ReserveTitleRoom() {
  if (!tabs_) return;
  QTabBar* bar = tabs_->tabBar();
  // Past what the screen holds the tab bar scrolls instead, and a title is never cut.
  bar->setElideMode(Qt::ElideNone);
  bar->setUsesScrollButtons(true);
  const QString count = QStringLiteral(" (99)");
  // Reserves a two-digit count on each tab. With a hint of 700, 30 pixels per count and 10 tabs,
  // 700 + 300 + 8 = 1008 is wanted; a screen 1024 wide limits it to 976.
  const int extra = bar->fontMetrics().horizontalAdvance(count) * tabs_->count();
  int wanted = bar->sizeHint().width() + extra + 8;
  if (const QScreen* screen = tabs_->screen())
    wanted = std::min(wanted, screen->availableGeometry().width() - 48);
  // The minimum width only grows here, so a repeated call does not narrow the window.
  if (wanted > tabs_->minimumWidth()) tabs_->setMinimumWidth(wanted);
}

void VUNQtOptionsSearch::Refresh() {
  if (IsActive()) Apply(false);
}

void VUNQtOptionsSearch::Apply(bool reveal) {
  // applying_ keeps a call made from within Apply from rebuilding the lists in use, and the life
  // token is checked before dialog_ is touched.
  if (applying_ || dialogLife_.expired() || !tabs_ || !field_ || !changed_) return;
  applying_ = true;
  const std::string query = Query();
  const std::vector<VUNOptionsSearch::Tab> found = VUNOptionsSearch::Find(dialog_, query);
  // No tabs at all is treated as no search, and everything is taken down. A search without a match
  // goes on to the tabsWithMatches == 0 case below.
  if (found.empty()) {
    ClearMarks();
    RestoreTabs();
    matchingTabs_.clear();
    firstMatch_.clear();
    order_.clear();
    SetCurrent(nullptr);
    summary_->clear();
    applying_ = false;
    return;
  }

  std::unordered_map<QWidget*, Mark> wanted;
  matchingTabs_.clear();
  firstMatch_.clear();
  order_.clear();
  int lines = 0;
  for (const VUNOptionsSearch::Tab& tab : found) {
    const VUNDlgFrame* frame = dialog_.GetTabFrame(tab.index);
    QWidget* frameWidget = frame ? widgetOf_(frame) : nullptr;
    QScrollArea* area = PageAreaOf(frameWidget);
    // tab.index counts the dialog's tabs and need not equal the Qt index, so the page is looked up
    // in the tab widget.
    const int qtIndex = area ? tabs_->indexOf(area) : -1;
    if (!frame || qtIndex < 0) continue;

    std::unordered_set<const VUNDialog*> matched, holders;
    for (const VUNDialogSearch::Match& m : tab.widgets) {
      matched.insert(m.widget);
      // Collects the ancestors of each match below the frame. They must not be dimmed, since an
      // effect on them would fade the match inside too.
      for (const VUNDialog* p = m.widget->GetParent(); p && p != frame; p = p->GetParent()) holders.insert(p);
    }
    // Down the tree: a match is highlighted and what is inside it left alone; a widget holding
    // a match is looked into; any other is dimmed as a whole.
    std::function<void(const VUNDialog*, bool)> walk = [&](const VUNDialog* node, bool inMatch) {
      for (const VUNDialog* child : node->GetChildren()) {
        if (!VUNDialogSearch::IsSearchedInto(*child)) continue;
        QWidget* w = widgetOf_(child);
        if (matched.count(child)) {
          // Tested before wanted is filled on the next line, so a Qt widget that stands for two
          // matching toolkit widgets is stepped to once.
          if (w && !wanted.count(w)) order_.emplace_back(qtIndex, w);
          if (w) wanted[w] = Mark::kMatch;
          if (w && !firstMatch_.count(qtIndex)) firstMatch_[qtIndex] = w;
          walk(child, true);
        } else if (holders.count(child)) {
          walk(child, inMatch);
        } else if (!inMatch && w) {
          // The walk does not go further down here, as the effect on this widget fades its
          // children with it.
          wanted[w] = Mark::kDimmed;
        }
      }
    };
    // A matching title starts the walk as if inside a match: nothing on the page is dimmed, but
    // its matching widgets are still boxed.
    walk(frame, tab.titleMatches);

    const int count = static_cast<int>(tab.widgets.size());
    // A matching title counts as one line of the summary but not in the tab's number: 3 widgets
    // and the title add 4 lines, while the tab shows "(3)".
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
      // Must come before the erase, because SetMark finds the effect to remove in the marks_
      // entry.
      if (w) SetMark(w, Mark::kNone);
      it = marks_.erase(it);
    } else {
      ++it;
    }
  }
  for (const auto& [w, mark] : wanted)
    if (!marks_.count(w)) SetMark(w, mark);

  const int tabsWithMatches = VUNOptionsSearch::CountTabs(found);
  const std::vector<VUNUnicodeString> counts{std::to_string(lines), std::to_string(tabsWithMatches),
                                             std::to_string(dialog_.GetTabCount())};
  // With words in the field as well, an empty result means that nothing matches them, not that
  // every setting has its default.
  const bool changedOnly = changed_->isChecked() && VUNDialogSearch(field_->text().toStdString()).IsEmpty();
  if (tabsWithMatches == 0)
    summary_->setText(changedOnly ? Text("Changed.None", kNoneChanged) : Text("Search.NoMatch", kNoMatch));
  else
    summary_->setText(changed_->isChecked() ? Text("Changed.Summary", kChangedSummary, counts)
                                            : Text("Search.Summary", kSummary, counts));

  // Needed by the binary search below, and it makes front() the leftmost tab with a match.
  std::sort(matchingTabs_.begin(), matchingTabs_.end());
  // Stable, so that matches on the same tab keep the page order in which the walk found them.
  std::stable_sort(order_.begin(), order_.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  if (current_ && !wanted.count(current_.data())) SetCurrent(nullptr);
  for (const auto& [qtIndex, w] : order_) LayerOver(w);
  if (reveal && !matchingTabs_.empty()) {
    const int current = tabs_->currentIndex();
    if (!std::binary_search(matchingTabs_.begin(), matchingTabs_.end(), current))
      ShowTab(matchingTabs_.front());
    RevealFirstMatch();
  }
  UpdateLayers();
  applying_ = false;
}

void VUNQtOptionsSearch::SetMark(QWidget* widget, Mark mark) {
  if (mark == Mark::kNone) {
    auto it = marks_.find(widget);
    // The effect is removed only if it is still the one put on here; one set by other code since
    // then stays.
    if (it != marks_.end() && it->second.effect && widget->graphicsEffect() == it->second.effect)
      widget->setGraphicsEffect(nullptr);  // deletes it
    widget->setProperty(kProperty, QVariant());
    return;
  }
  Marked marked{widget, nullptr, mark};
  // A match is boxed by the page's layer. A dimmed widget holds no match, so its fading is
  // never nested in another effect; one with an effect of its own keeps it.
  if (mark == Mark::kDimmed && !widget->graphicsEffect()) {
    auto* fade = new QGraphicsOpacityEffect(widget);
    fade->setOpacity(kDimmedOpacity);
    marked.effect = fade;
    // The widget takes ownership of the effect, which is why Marked holds it only by QPointer.
    widget->setGraphicsEffect(marked.effect);
  }
  widget->setProperty(kProperty, mark == Mark::kMatch ? "match" : "dimmed");
  marks_[widget] = marked;
}

void VUNQtOptionsSearch::ClearMarks() {
  for (auto& [key, marked] : marks_) {
    QWidget* w = marked.widget;
    if (!w) continue;
    if (marked.effect && w->graphicsEffect() == marked.effect) w->setGraphicsEffect(nullptr);
    w->setProperty(kProperty, QVariant());
  }
  marks_.clear();
  // The layers go with the marks and are made again by LayerOver when a search next has matches.
  DropLayers();
}

void VUNQtOptionsSearch::RestoreTabs() {
  if (!tabs_ || dialogLife_.expired()) return;

  for (int i = 0; i < dialog_.GetTabCount(); ++i) {
    const VUNDlgFrame* frame = dialog_.GetTabFrame(i);
    QScrollArea* area = frame ? PageAreaOf(widgetOf_(frame)) : nullptr;
    const int qtIndex = area ? tabs_->indexOf(area) : -1;
    if (qtIndex < 0) continue;
    // The title is read afresh from the toolkit, which drops the count and picks up a title
    // changed during the search.
    SetTab(qtIndex, QString::fromStdString(frame->GetDisplayedTitle().str()), QColor());
  }
}

// Callers check tabs_ and pass an index found in it; neither is tested here.
void VUNQtOptionsSearch::SetTab(int index, const QString& text, const QColor& color) {
  // Only what changed: a search runs again after every input, and the tab bar lays out anew.
  if (tabs_->tabText(index) != text) tabs_->setTabText(index, text);
  // A tab without a colour of its own reports an invalid one, so restoring a tab that was not
  // dimmed changes nothing.
  if (tabs_->tabBar()->tabTextColor(index) != color) tabs_->tabBar()->setTabTextColor(index, color);
}
