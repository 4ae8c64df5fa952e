// The search field of the options window: typing marks the matching widgets on every page and
// dims the others, titles the tabs with their counts and opens a page with matches; clearing
// it gives back the window exactly as it was; Escape clears a text before it cancels.
#include <unistd.h>

#include <QApplication>
#include <QCheckBox>
#include <QGraphicsEffect>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRect>
#include <QSlider>
#include <QTabBar>
#include <QTabWidget>
#include <cstdio>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "VUNDlgFrame.h"
#include "VUNOptionsDialog.h"
#include "VUNOptionsSearch.h"
#include "VUNQtOptionsSearch.h"
#include "VUNQtTestSupport.h"
#include "VUNSettingRepository.h"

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
  void Key(Qt::Key key) { KeyWith(key, Qt::NoModifier); }
  void KeyWith(Qt::Key key, Qt::KeyboardModifiers modifiers) {
    QKeyEvent press(QEvent::KeyPress, key, modifiers);
    QApplication::sendEvent(field_, &press);
    presentation_->Flush();
  }
  // The widgets of the window marked as matches ("match"), or the current match ("current").
  std::vector<QWidget*> Marked(const std::string& what) const {
    std::vector<QWidget*> marked;
    for (QWidget* w : window_->findChildren<QWidget*>()) {
      const bool match = w->property(VUNQtOptionsSearch::kProperty).toString() == "match";
      const bool current = w->property(VUNQtOptionsSearch::kCurrentProperty).toBool();
      if (what == "match" ? match : current) marked.push_back(w);
    }
    return marked;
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

TEST_F(QtOptionsSearchTest, TheChangedSwitchMarksTheChangedSettingsAndFollowsTheUsersEdits) {
  // Two settings off their defaults, on two tabs, committed before the window opens (closing
  // the first one rolls back what is not).
  const double on = 1;
  VUNSettingRepository* viz = VUNSettingRepository::GetRepository("Visualization", 0, 0);
  ASSERT_EQ(viz->WriteSetting("HaloMode", &on, 1), S_OK);
  VUNSettingRepository* vr = VUNSettingRepository::GetRepository("VirtualReality", 0, 0);
  double compass = 0;
  ASSERT_EQ(vr->ReadSetting("CompassWithVR", &compass, 1), S_OK);
  compass = 1 - compass;
  ASSERT_EQ(vr->WriteSetting("CompassWithVR", &compass, 1), S_OK);
  viz->Commit();
  vr->Commit();
  OpenAtLook(2);
  auto* changed = window_->findChild<QCheckBox*>("OptionsChanged");
  ASSERT_TRUE(changed);
  EXPECT_EQ(changed->text().toStdString(), "Highlight changed settings");
  EXPECT_FALSE(changed->isChecked());
  const Look before = Snapshot();

  changed->click();
  presentation_->Flush();
  EXPECT_EQ(Shown("Performance", "Halo"), "match");
  EXPECT_EQ(Shown("Performance", "HaloLock"), "match");
  EXPECT_EQ(Shown("Performance", "StaticSlider"), "dimmed");
  EXPECT_EQ(Shown("VR", "VRGlider"), "match");
  EXPECT_EQ(tabs_->tabText(TabIndex("Performance")).toStdString(), "Performance (2)");
  EXPECT_EQ(tabs_->tabText(TabIndex("VR")).toStdString(), "VR (2)");
  EXPECT_EQ(tabs_->tabText(TabIndex("Navigation")).toStdString(), "Navigation");
  EXPECT_NE(tabs_->tabBar()->tabTextColor(TabIndex("Navigation")),
            tabs_->tabBar()->tabTextColor(TabIndex("Performance")))
      << "a tab without a changed setting is dimmed";
  EXPECT_EQ(Summary(), "4 changed, on 2 of " + std::to_string(options_->GetTabCount()) + " tabs");

  // The user's edits move the marks, and each lock's tooltip says what its mark says.
  auto* halo = qobject_cast<QCheckBox*>(presentation_->WidgetOf(Find("Performance", "Halo")));
  auto* slider = qobject_cast<QSlider*>(presentation_->WidgetOf(Find("Performance", "StaticSlider")));
  QWidget* haloLock = presentation_->WidgetOf(Find("Performance", "HaloLock"));
  QWidget* staticLock = presentation_->WidgetOf(Find("Performance", "StaticLock"));
  ASSERT_TRUE(halo && slider && haloLock && staticLock);
  EXPECT_NE(haloLock->toolTip().toStdString().find("Set by the user"), std::string::npos);
  halo->click();  // back to its default
  slider->triggerAction(QAbstractSlider::SliderPageStepAdd);
  presentation_->Flush();
  EXPECT_EQ(Shown("Performance", "Halo"), "dimmed");
  EXPECT_EQ(Shown("Performance", "StaticSlider"), "match");
  EXPECT_EQ(Shown("Performance", "StaticLock"), "match");
  EXPECT_EQ(haloLock->toolTip().toStdString(), "Unlocked\nDefault value");
  EXPECT_EQ(staticLock->toolTip().toStdString(), "Unlocked\nSet by the user");
  EXPECT_EQ(tabs_->tabText(TabIndex("Performance")).toStdString(), "Performance (3)");

  // Words in the field narrow the changed widgets.
  Type("slider");
  EXPECT_EQ(Shown("Performance", "StaticSlider"), "match");
  EXPECT_EQ(Shown("Performance", "StaticLock"), "dimmed");
  EXPECT_EQ(Shown("VR", "VRGlider"), "dimmed");
  field_->clear();
  presentation_->Flush();

  // Off, the window looks as before.
  changed->click();
  presentation_->Flush();
  tabs_->setCurrentIndex(TabIndex("Performance"));
  presentation_->Flush();
  EXPECT_TRUE(Snapshot() == before);
  EXPECT_EQ(Summary(), "");
}

TEST_F(QtOptionsSearchTest, AGroupMatchingByItsTitleLeavesItsWidgetsAsTheyAre) {
  Type("level of detail");
  EXPECT_EQ(Shown("Performance", "LODFrame"), "match");
  EXPECT_EQ(Shown("Performance", "DynamicSlider"), "plain");
  EXPECT_EQ(Shown("Performance", "CullFrame"), "dimmed");
  // Enter steps through the matches one by one, across the tabs in order, and round.
  field_->clear();
  Type("line");
  const int first = tabs_->currentIndex();
  const std::vector<QWidget*> matches = Marked("match");
  ASSERT_GT(matches.size(), 4u);
  std::vector<std::pair<int, QWidget*>> steps;
  for (std::size_t i = 0; i <= matches.size(); ++i) {
    Key(Qt::Key_Return);
    const std::vector<QWidget*> current = Marked("current");
    ASSERT_EQ(current.size(), 1u) << "one match is the current one";
    EXPECT_EQ(options_->GetCurrentTab(), tabs_->currentIndex());
    EXPECT_TRUE(tabs_->currentWidget()->isAncestorOf(current[0])) << "its tab is shown";
    steps.emplace_back(tabs_->currentIndex(), current[0]);
  }
  EXPECT_EQ(steps.front().first, first) << "the first step stays on the tab the search opened";
  EXPECT_EQ(steps[1].first, first) << "that tab has several matches";
  std::set<QWidget*> visited;
  for (std::size_t i = 0; i < matches.size(); ++i) {
    visited.insert(steps[i].second);
    if (i > 0) {
      EXPECT_GE(steps[i].first, steps[i - 1].first) << "tabs in order until it goes round";
    }
  }
  EXPECT_EQ(visited, std::set<QWidget*>(matches.begin(), matches.end())) << "every match, once";
  EXPECT_EQ(steps.back(), steps.front()) << "round to the first";
  // Shift+Enter steps back.
  KeyWith(Qt::Key_Return, Qt::ShiftModifier);
  EXPECT_EQ(Marked("current"), std::vector<QWidget*>{steps[matches.size() - 1].second});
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

// What reaches standard error, and every Qt message (whatever the presentation's filter lets
// through), while it lives.
class StderrCapture {
 public:
  StderrCapture() : file_(std::tmpfile()), saved_(::dup(2)) {
    std::fflush(stderr);
    ::dup2(::fileno(file_), 2);
    messages().clear();
    previous_ = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& message) {
      messages().push_back(message.toStdString());
    });
  }
  ~StderrCapture() { Stop(); }
  // Everything written, the Qt messages first.
  std::string Stop() {
    if (saved_ < 0) return text_;
    qInstallMessageHandler(previous_);
    std::fflush(stderr);
    ::dup2(saved_, 2);
    ::close(saved_);
    saved_ = -1;
    for (const std::string& m : messages()) text_ += m + "\n";
    std::rewind(file_);
    for (int c; (c = std::fgetc(file_)) != EOF;) text_ += static_cast<char>(c);
    std::fclose(file_);
    return text_;
  }

 private:
  static std::vector<std::string>& messages() {
    static std::vector<std::string> all;
    return all;
  }
  std::FILE* file_;
  int saved_;
  QtMessageHandler previous_ = nullptr;
  std::string text_;
};

TEST_F(QtOptionsSearchTest, EachMatchIsBoxedAndTheSearchPaintsWithoutAWord) {
  tabs_->setCurrentIndex(TabIndex("Navigation"));
  presentation_->Flush();
  QWidget* page = tabs_->currentWidget();
  const QImage plain = page->grab().toImage();
  StderrCapture capture;
  // A group matches with widgets inside it that match too.
  Type("fly");
  const QImage searched = page->grab().toImage();
  window_->grab();
  EXPECT_EQ(capture.Stop(), "");
  EXPECT_EQ(Shown("Navigation", "FlyAndWalkFrame"), "match");
  EXPECT_EQ(Shown("Navigation", "FlyCheckButton"), "match");
  EXPECT_EQ(Shown("Navigation", "FlySlider"), "match");
  // No effect inside another: those paint a widget with two painters.
  for (QWidget* w : window_->findChildren<QWidget*>()) {
    if (!w->graphicsEffect()) continue;
    EXPECT_NE(w->property(VUNQtOptionsSearch::kProperty).toString(), "match");
    for (QWidget* p = w->parentWidget(); p; p = p->parentWidget())
      EXPECT_EQ(p->graphicsEffect(), nullptr) << w->metaObject()->className();
  }
  // A box around each match, the inner ones too: the line just outside each widget's top
  // edge changed colour.
  const std::vector<QWidget*> matches = Marked("match");
  ASSERT_GT(matches.size(), 5u);
  int boxed = 0, onPage = 0;
  for (QWidget* w : matches) {
    if (!page->isAncestorOf(w) || !w->isVisible()) continue;
    const QPoint top = w->mapTo(page, QPoint(w->width() / 2, 0)) - QPoint(0, 2);
    if (!searched.valid(top)) continue;  // scrolled out of the picture
    ++onPage;
    if (searched.pixelColor(top) != plain.pixelColor(top)) ++boxed;
  }
  EXPECT_GT(onPage, 5);
  EXPECT_EQ(boxed, onPage);
}

TEST_F(QtOptionsSearchTest, EscapeEndsTheSearchOnTheTabTheUserWasOn) {
  const int start = TabIndex("VRML");
  tabs_->setCurrentIndex(start);
  presentation_->Flush();
  Type("gravity");
  EXPECT_EQ(tabs_->currentIndex(), TabIndex("Navigation"));
  Key(Qt::Key_Escape);
  EXPECT_EQ(tabs_->currentIndex(), start);
  EXPECT_EQ(options_->GetCurrentTab(), start);
  EXPECT_TRUE(options_->IsOpen());
  // A tab the user opens during a search is where it ends.
  Type("line");
  tabs_->setCurrentIndex(TabIndex("Thickness"));
  Key(Qt::Key_Return);
  Key(Qt::Key_Escape);
  EXPECT_EQ(tabs_->currentIndex(), TabIndex("Thickness"));
}

TEST_F(QtOptionsSearchTest, TabTitlesWithTheirCountsAreNotCut) {
  // A word found on every tab.
  Type("e");
  QTabBar* bar = tabs_->tabBar();
  int counted = 0;
  for (int i = 0; i < bar->count(); ++i) {
    const QString text = bar->tabText(i);
    counted += text.endsWith(')');
    const QRect tab = bar->tabRect(i);
    EXPECT_GE(tab.width(), bar->fontMetrics().horizontalAdvance(text)) << text.toStdString();
    EXPECT_TRUE(bar->rect().contains(tab)) << text.toStdString() << ": the whole tab shows";
  }
  EXPECT_GE(counted, 5);
}

}  // namespace
