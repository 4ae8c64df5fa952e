// The search field of the options window, above its tabs. Typing runs the options search
// (VUNOptionsSearch, the one `vunhost options --find` prints) over every page and shows it:
//  - each tab's title gets the number of its matching widgets, "Navigation (3)"; a tab
//    without a match keeps its title in a dimmed colour (it still opens when clicked); the
//    tabs are wide enough for the titles with their counts from the start when the screen
//    has room, and the tab bar scrolls otherwise, so a title is never cut;
//  - on each page every matching widget is boxed in the highlight colour, a widget inside a
//    matching group too, and the widgets and groups without a match are dimmed, still
//    working; what lies inside a matching group, and every widget of a page whose tab title
//    matches, is left as it is. The boxes are painted by one transparent layer over each page
//    (the widgets are painted once, by their own painters);
//  - a line beside the field says how many widgets match on how many tabs, or that nothing
//    does; when the current page has no match and another has, that page is made current,
//    and the current page scrolls to its first match;
//  - Enter steps to the next match (Shift+Enter to the previous one), across the tabs and
//    round, and scrolls to it; the match stepped to has a stronger box.
// When the search ends (the field emptied: its clear button, or Escape while it holds a
// text) every mark goes, the tab titles are restored and the window returns to the tab the
// user was on: the one current when the search began, or the one he clicked during it.
// The check box "Highlight changed settings" beside the field runs the same marking for the
// widgets whose settings differ from their defaults (the search's "changed:" word), with the
// field's words when it holds some; the marks follow the store after every input, so a
// widget set back to its default loses its mark. Unchecking it ends that search as clearing
// the field does.
// Dimming is a graphics effect put only on widgets that had none; a dynamic property
// "vunSearch" ("match" or "dimmed") says what each marked widget shows, for tests. Nothing of
// the toolkit changes but the current tab.
#pragma once

#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class QCheckBox;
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
  // Whether a text is being searched, or the changed settings highlighted.
  bool IsActive() const;
  // What is searched: the field's text, after the word "changed:" while the switch is on.
  std::string Query() const;
  // The matching widgets in the order Enter steps through them (tab order, then page
  // order), and the one stepped to last (null before the first step of a search).
  std::vector<QWidget*> Matches() const;
  QWidget* CurrentMatch() const { return current_; }
  // Makes the tabs wide enough for their titles with a count each, once they are all added,
  // so that a search never cuts a title.
  void ReserveTitleRoom();
  // Steps to the next match (`forward`) or the previous one, as Enter and Shift+Enter do.
  void Step(bool forward);

  // Shows the search for the field's text again, after the pages changed (widgets built,
  // shown or hidden); the current tab and the scroll position stay.
  void Refresh();

  // The property set on marked widgets, and its values.
  static constexpr const char* kProperty = "vunSearch";
  // True on the match Enter stepped to last.
  static constexpr const char* kCurrentProperty = "vunSearchCurrent";

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  enum class Mark { kNone, kMatch, kDimmed };
  struct Marked {
    QPointer<QWidget> widget;
    QPointer<QGraphicsEffect> effect;  // ours; null when the widget had an effect already
    Mark mark = Mark::kNone;
  };

  class Layer;

  // The field's text or the switch changed: the search starts, changes or ends.
  void OnQueryChanged();
  // Makes `qtIndex` current, as the search moves the window (not as the user's choice).
  void ShowTab(int qtIndex);
  void Reveal(QWidget* match);
  void SetCurrent(QWidget* match);
  void RevealFirstMatch();
  // The layer painting the boxes over the page holding `widget`, made when missing.
  Layer* LayerOver(QWidget* widget);
  void UpdateLayers();
  void DropLayers();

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
  QPointer<QCheckBox> changed_;
  QPointer<QLabel> summary_;
  std::unordered_map<const QWidget*, Marked> marks_;
  std::vector<int> matchingTabs_;                          // Qt tab indexes with a match, in order
  std::unordered_map<int, QPointer<QWidget>> firstMatch_;  // by Qt tab index
  // Every match in stepping order, with its Qt tab index.
  std::vector<std::pair<int, QPointer<QWidget>>> order_;
  QPointer<QWidget> current_;
  std::vector<QPointer<Layer>> layers_;
  int userTab_ = -1;  // the tab to return to when the search ends
  bool moving_ = false;
  bool applying_ = false;
};
