// The search field of the options window: typing marks the matching widgets on every page and
// dims the others, titles the tabs with their counts and opens a page with matches; clearing
// it gives back the window exactly as it was; Escape clears a text before it cancels.
#include <QApplication>
#include <QGraphicsEffect>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "VUNDlgFrame.h"
#include "VUNOptionsDialog.h"
#include "VUNOptionsSearch.h"
#include "VUNQtOptionsSearch.h"
#include "VUNQtTestSupport.h"

namespace {

class QtOptionsSearchTest : public ::testing::Test {
 protected:
  QtOptionsSearchTest() : session_(vuntest::QuietSession()) { OpenAtLook(2); }
  ~QtOptionsSearchTest() override {
    presentation_.reset();
    options_.reset();
    VUNEventLoop::ProcessPending();
  }

  void OpenAtLook(int look) {
    presentation_.reset();
    options_.reset();
    VUNEventLoop::ProcessPending();
    session_.SetVisLook(look);
    options_ = std::make_unique<VUNOptionsDialog>();
    ASSERT_GT(options_->Open(), 0);
    presentation_ = std::make_unique<VUNQtPresentation>();
    window_ = presentation_->PresentOptionsDialog(*options_);
    ASSERT_TRUE(window_);
    field_ = window_->findChild<QLineEdit*>("OptionsSearch");
    tabs_ = window_->findChild<QTabWidget*>();
    ASSERT_TRUE(field_ && tabs_);
  }

  // Types `text` at the end of the field, one key at a time, as a user does.
  void Type(const std::string& text) {
    field_->setFocus();
    for (char c : text) {
      const QString s(QChar::fromLatin1(c));
      QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, s);
      QApplication::sendEvent(field_, &press);
      QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, s);
      QApplication::sendEvent(field_, &release);
    }
    presentation_->Flush();
  }
  void Key(Qt::Key key) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(field_, &press);
    presentation_->Flush();
  }

  // The first widget of this key on the tab titled `tab`.
  const VUNDialog* Find(const char* tab, const char* key) const {
    const VUNDlgFrame* frame = options_->GetTabFrame(options_->FindTab(tab));
    return frame ? frame->FindDescendant(key) : nullptr;
  }
  // What a user sees of a toolkit widget: "match", "dimmed" (itself or a group holding it),
  // or "plain".
  std::string Shown(const char* tab, const char* key) {
    const VUNDialog* widget = Find(tab, key);
    if (!widget) return std::string("no widget ") + key;
    QWidget* control = presentation_->WidgetOf(widget);
    if (!control) return std::string("not mirrored ") + key;
    for (QWidget* w = control; w && w != window_; w = w->parentWidget()) {
      const QString mark = w->property(VUNQtOptionsSearch::kProperty).toString();
      if (mark == "dimmed") return "dimmed";
      // The compound widgets (a slider and its value) carry the mark on their outer widget.
      if (mark == "match" && (w == control || w == control->parentWidget())) return "match";
    }
    return "plain";
  }
  int TabIndex(const char* title) const { return options_->FindTab(title); }

  // Everything the search may touch, to compare before and after.
  struct Look {
    std::map<const QWidget*, std::string> widgets;
    std::vector<std::string> tabs;
    friend bool operator==(const Look&, const Look&) = default;
  };
  Look Snapshot() const {
    Look look;
    for (const QWidget* w : window_->findChildren<QWidget*>())
      if (!field_->isAncestorOf(w))  // the field's own clear button fades out
        look.widgets[w] = std::string(w->graphicsEffect() ? "effect " : "") +
                          w->property(VUNQtOptionsSearch::kProperty).toString().toStdString() +
                          (w->isVisible() ? " shown" : " hidden") +
                          (w->isEnabled() ? " enabled" : " disabled");
    for (int i = 0; i < tabs_->count(); ++i)
      look.tabs.push_back(tabs_->tabText(i).toStdString() + " " +
                          tabs_->tabBar()->tabTextColor(i).name().toStdString());
    return look;
  }
  std::string Summary() const {
    return window_->findChild<QLabel*>("OptionsSearchSummary")->text().toStdString();
  }

  VUNSession session_;
  std::unique_ptr<VUNOptionsDialog> options_;
  std::unique_ptr<VUNQtPresentation> presentation_;
  QPointer<QWidget> window_;
  QPointer<QLineEdit> field_;
  QPointer<QTabWidget> tabs_;
};

TEST_F(QtOptionsSearchTest, TypingMarksTheMatchesOnEveryTabAndClearingRestoresTheWindow) {
  ASSERT_EQ(tabs_->currentIndex(), TabIndex("Performance"));
  const Look before = Snapshot();

  Type("gravity");
  // The Performance page has no match: the dialog turns to the first page that has.
  EXPECT_EQ(tabs_->currentIndex(), TabIndex("Navigation"));
  EXPECT_EQ(options_->GetCurrentTab(), TabIndex("Navigation"));
  EXPECT_EQ(tabs_->tabText(TabIndex("Navigation")).toStdString(), "Navigation (5)");
  EXPECT_EQ(tabs_->tabText(TabIndex("Performance")).toStdString(), "Performance");
  EXPECT_NE(tabs_->tabBar()->tabTextColor(TabIndex("Performance")),
            tabs_->tabBar()->tabTextColor(TabIndex("Navigation")));
  // The summary counts what the shared search finds: what vunhost options --find prints.
  const auto found = VUNOptionsSearch::Find(*options_, "gravity");
  EXPECT_EQ(Summary(), std::to_string(VUNOptionsSearch::CountWidgets(found)) + " matching, on " +
                           std::to_string(VUNOptionsSearch::CountTabs(found)) + " of " +
                           std::to_string(options_->GetTabCount()) + " tabs");
  // By its text, and by the setting its lock names (the axis buttons).
  EXPECT_EQ(Shown("Navigation", "GravityCheckButton"), "match");
  EXPECT_EQ(Shown("Navigation", "GravityRadioButtonY"), "match");
  EXPECT_EQ(Shown("Navigation", "GravityLock"), "match");
  // Beside the matches, in the same group, and on other pages.
  EXPECT_EQ(Shown("Navigation", "AVCheckButton"), "dimmed");
  EXPECT_EQ(Shown("Navigation", "AVLock"), "dimmed");
  EXPECT_EQ(Shown("Navigation", "SelectionFrame"), "dimmed");
  EXPECT_EQ(Shown("Performance", "Halo"), "dimmed");
  // The group holding the matches keeps its title readable.
  EXPECT_EQ(Shown("Navigation", "NavigationFrame"), "plain");

  // More words narrow it; the order and the case of the words do not matter.
  Type(" X");
  EXPECT_EQ(tabs_->tabText(TabIndex("Navigation")).toStdString(), "Navigation (1)");
  EXPECT_EQ(Shown("Navigation", "GravityRadioButtonX"), "match");
  EXPECT_EQ(Shown("Navigation", "GravityRadioButtonY"), "dimmed");

  // A page reloaded under the search keeps its marks.
  for (QPushButton* b : window_->findChildren<QPushButton*>())
    if (b->text() == "Reset") b->click();
  presentation_->Flush();
  EXPECT_EQ(Shown("Navigation", "GravityRadioButtonX"), "match");

  // Escape clears the text, and the window is as it was (but on the page the search opened).
  Key(Qt::Key_Escape);
  EXPECT_TRUE(field_->text().isEmpty());
  EXPECT_TRUE(options_->IsOpen()) << "Escape cleared the search, it did not cancel the dialog";
  EXPECT_EQ(Summary(), "");
  tabs_->setCurrentIndex(TabIndex("Performance"));
  presentation_->Flush();
  const Look after = Snapshot();
  EXPECT_TRUE(after == before);
  for (const auto& [w, text] : after.widgets)
    if (before.widgets.count(w) && before.widgets.at(w) != text)
      ADD_FAILURE() << w->metaObject()->className() << " " << before.widgets.at(w) << " -> " << text;
  for (std::size_t i = 0; i < after.tabs.size(); ++i) EXPECT_EQ(after.tabs[i], before.tabs[i]);
  EXPECT_EQ(Shown("Navigation", "AVCheckButton"), "plain");

  // With an empty field Escape goes on to the window, which cancels.
  Key(Qt::Key_Escape);
  EXPECT_FALSE(options_->IsOpen());
}

TEST_F(QtOptionsSearchTest, AGroupMatchingByItsTitleLeavesItsWidgetsAsTheyAre) {
  Type("level of detail");
  EXPECT_EQ(Shown("Performance", "LODFrame"), "match");
  EXPECT_EQ(Shown("Performance", "DynamicSlider"), "plain");
  EXPECT_EQ(Shown("Performance", "CullFrame"), "dimmed");
  // Enter goes on to the next tab with a match, and round.
  field_->clear();
  Type("line");
  const int first = tabs_->currentIndex();
  Key(Qt::Key_Return);
  EXPECT_GT(tabs_->currentIndex(), first);
  EXPECT_EQ(options_->GetCurrentTab(), tabs_->currentIndex());
  for (int i = 0; i < tabs_->count() && tabs_->currentIndex() != first; ++i) Key(Qt::Key_Return);
  EXPECT_EQ(tabs_->currentIndex(), first);
  // A tab whose title matches shows its whole page.
  field_->clear();
  Type("linetype");
  EXPECT_EQ(Shown("Linetype", "LineViewer"), "plain");
  EXPECT_EQ(Shown("Linetype", "LinetypeFrame"), "match");
}

TEST_F(QtOptionsSearchTest, TheSmallerLayoutsOfLookLevelOneAreSearchedAsShown) {
  OpenAtLook(1);
  // The occlusion frame is not part of the smaller Performance page.
  Type("occlusion");
  EXPECT_EQ(tabs_->tabText(TabIndex("Performance")).toStdString(), "Performance");
  EXPECT_NE(Summary(), "");
  field_->clear();
  const int current = tabs_->currentIndex();
  field_->setText("zzzz");  // pasted
  presentation_->Flush();
  EXPECT_EQ(Summary(), "Nothing matches");
  EXPECT_EQ(tabs_->currentIndex(), current) << "nothing to turn to";
  field_->clear();
  Type("halo");
  EXPECT_EQ(Shown("Performance", "Halo"), "match");
  EXPECT_EQ(Shown("Performance", "PerfoLOD"), "dimmed");
}

}  // namespace
