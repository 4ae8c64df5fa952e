// The search field of the options window, above its tabs. Typing runs the options search
// (VUNOptionsSearch, the one `vunhost options --find` prints) over every page and shows it:
//  - each tab's title gets the number of its matching widgets, "Navigation (3)"; a tab
//    without a match keeps its title in a dimmed colour (it still opens when clicked);
//  - on each page the matching widgets are highlighted (a box in the highlight colour behind
//    each) and the widgets and groups without a match are dimmed, still working; what lies
//    inside a matching group, and every widget of a page whose tab title matches, is left as
//    it is;
//  - a line beside the field says how many widgets match on how many tabs, or that nothing
//    does; when the current page has no match and another has, that page is made current,
//    and the current page scrolls to its first match; Enter in the field goes on to the next
//    tab with a match.
// Clearing the field (its clear button, or Escape while it holds a text) removes every mark
// and restores the tab titles. Marks are graphics effects put only on widgets that had none,
// and a dynamic property "vunSearch" ("match" or "dimmed") that tests read. Nothing of the
// toolkit changes but the current tab.
#pragma once

#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class QColor;
class QLabel;
class QLineEdit;
class QString;
class QTabWidget;
class QWidget;
class QGraphicsEffect;
class VUNDialog;
class VUNOptionsDialog;

class VUNQtOptionsSearch : public QObject {
 public:
  // The Qt widget laid out for a toolkit widget (the whole of a compound one), or null.
  using WidgetOf = std::function<QWidget*(const VUNDialog*)>;

  // The field and its summary go into a row made under `parent`, placed by the caller (Bar).
  VUNQtOptionsSearch(VUNOptionsDialog& dialog, QTabWidget* tabs, WidgetOf widgetOf, QWidget* parent);
  ~VUNQtOptionsSearch() override;

  QWidget* Bar() const { return bar_; }
  QLineEdit* Field() const { return field_; }
  QLabel* Summary() const { return summary_; }
  // Whether a text is being searched.
  bool IsActive() const;

  // Shows the search for the field's text again, after the pages changed (widgets built,
  // shown or hidden); the current tab and the scroll position stay.
  void Refresh();

  // The property set on marked widgets, and its values.
  static constexpr const char* kProperty = "vunSearch";

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  enum class Mark { kNone, kMatch, kDimmed };
  struct Marked {
    QPointer<QWidget> widget;
    QPointer<QGraphicsEffect> effect;  // ours; null when the widget had an effect already
    Mark mark = Mark::kNone;
  };

  void OnTextEdited();
  void ShowNextTab();
  void RevealFirstMatch();
  // Marks the pages for the field's text; `reveal` also picks the tab and scrolls to a match.
  void Apply(bool reveal);
  void ClearMarks();
  void SetMark(QWidget* widget, Mark mark);
  void RestoreTabs();
  // A tab's text and colour (invalid: the tab bar's own).
  void SetTab(int index, const QString& text, const QColor& color);

  VUNOptionsDialog& dialog_;
  std::weak_ptr<const void> dialogLife_;
  QPointer<QTabWidget> tabs_;
  WidgetOf widgetOf_;
  QPointer<QWidget> bar_;
  QPointer<QLineEdit> field_;
  QPointer<QLabel> summary_;
  std::unordered_map<const QWidget*, Marked> marks_;
  std::vector<int> matchingTabs_;                          // Qt tab indexes with a match, in order
  std::unordered_map<int, QPointer<QWidget>> firstMatch_;  // by Qt tab index
  bool applying_ = false;
};
