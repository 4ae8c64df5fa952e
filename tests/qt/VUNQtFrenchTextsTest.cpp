// The options dialog in French, laid out as its pictures are: no text of any tab is cut. Each
// label, button, frame title, read-only field, list header and tab has room for its whole text.
#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPointer>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTreeWidget>
#include <memory>
#include <string>

#include "VUNMsgCatalog.h"
#include "VUNOptionsDialog.h"
#include "VUNQtTestSupport.h"

namespace {

// Checks that the French options dialog gives its visible texts enough width on every tab. The
// fixture switches the language, opens the dialog and presents it through Qt; ShowTab then settles
// the layout of one tab before the test measures its widgets. Setup and teardown order matter,
// since the presentation works on the dialog and both live within the session.
class QtFrenchTextsTest : public ::testing::Test {
 protected:
  // SetLanguage returns the previous language, kept for the destructor. Members initialise in
  // declaration order, so language_ must stay declared before session_ for the session to start in
  // French.
  QtFrenchTextsTest() : language_(VUNMsgCatalog::SetLanguage("fr")), session_(vuntest::QuietSession()) {
    options_ = std::make_unique<VUNOptionsDialog>();
    options_->Open();
    presentation_ = std::make_unique<VUNQtPresentation>();
    window_ = presentation_->PresentOptionsDialog(*options_, false);
  }
  ~QtFrenchTextsTest() override {
    // The presentation goes before the dialog it was given by reference. Pending events then run
    // while session_ still exists, as members are destroyed only after this body.
    presentation_.reset();
    options_.reset();
    VUNEventLoop::ProcessPending();
    VUNMsgCatalog::SetLanguage(language_);
  }

  // Shows tab `index` at the window's natural size, as a picture of it is drawn.
  void ShowTab(int index) {
    options_->SetCurrentTab(index);
    presentation_->Flush();
    // Must be set before show(): the window then counts as visible and gets laid out without
    // appearing on screen.
    window_->setAttribute(Qt::WA_DontShowOnScreen, true);
    // Polishing applies style and fonts, on which the size hints used below depend.
    window_->ensurePolished();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    if (window_->layout()) window_->layout()->activate();
    window_->resize(window_->sizeHint().expandedTo(window_->minimumSize()));
    window_->show();
    // Showing can post further layout requests and queued calls; they are delivered here so that
    // widths are final when measured.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
  }

  std::string language_;
  VUNSession session_;
  std::unique_ptr<VUNOptionsDialog> options_;
  std::unique_ptr<VUNQtPresentation> presentation_;
  QPointer<QWidget> window_;
};

TEST_F(QtFrenchTextsTest, NoTextOfAnyTabIsCut) {
  ASSERT_TRUE(window_);
  ASSERT_GT(options_->GetTabCount(), 0);
  // Confirms that the French texts are in use; otherwise the widths would be checked for the wrong
  // language.
  EXPECT_EQ(options_->GetTabTitle(0), "Performances");
  for (int tab = 0; tab < options_->GetTabCount(); ++tab) {
    ShowTab(tab);
    SCOPED_TRACE(options_->GetTabTitle(tab).str());
    // Counts the texts measured, so a tab where the searches find nothing fails instead of passing
    // empty.
    int checked = 0;
    // findChildren also returns widgets on the other tabs' pages, which are not visible relative
    // to the window.
    const auto shown = [this](const QWidget* w) { return w->isVisibleTo(window_) && w->width() > 0; };
    for (const QLabel* label : window_->findChildren<QLabel*>()) {
      // Wrapped labels may use several lines, so their hint is no required width; picture labels
      // have no text to cut.
      if (!shown(label) || label->text().isEmpty() || label->wordWrap() || !label->pixmap().isNull())
        continue;
      ++checked;
      EXPECT_GE(label->width(), label->sizeHint().width()) << label->text().toStdString();
    }
    for (const QAbstractButton* button : window_->findChildren<QAbstractButton*>()) {
      if (!shown(button) || button->text().isEmpty()) continue;
      ++checked;
      EXPECT_GE(button->width(), button->sizeHint().width()) << button->text().toStdString();
    }
    for (const QGroupBox* box : window_->findChildren<QGroupBox*>()) {
      if (!shown(box) || box->title().isEmpty()) continue;
      ++checked;
      // Compares with the title's own width, because a group box's size hint also depends on its
      // contents.
      EXPECT_GE(box->width(), box->fontMetrics().horizontalAdvance(box->title()))
          << box->title().toStdString();
    }
    for (const QLineEdit* edit : window_->findChildren<QLineEdit*>()) {
      if (!shown(edit) || !edit->isReadOnly() || edit->text().isEmpty()) continue;
      ++checked;
      // A text 100 pixels wide needs a field of at least 104.
      EXPECT_GE(edit->width(), edit->fontMetrics().horizontalAdvance(edit->text()) + 4)
          << edit->text().toStdString();
    }
    for (const QTreeWidget* list : window_->findChildren<QTreeWidget*>()) {
      if (!shown(list)) continue;
      const QHeaderView* header = list->header();
      for (int c = 0; c < list->columnCount(); ++c) {
        if (list->isColumnHidden(c) || list->headerItem()->text(c).isEmpty()) continue;
        ++checked;
        // The header's own measure of its title, margins included.
        EXPECT_GE(header->sectionSize(c), header->sectionSizeHint(c))
            << list->headerItem()->text(c).toStdString();
      }
    }
    EXPECT_GT(checked, 0);
    // Every tab's title is whole: the tab bar has room for all of them.
    const QTabBar* bar = window_->findChild<QTabWidget*>()->tabBar();
    for (int i = 0; i < bar->count(); ++i)
      EXPECT_GE(bar->tabRect(i).width(), bar->fontMetrics().horizontalAdvance(bar->tabText(i)))
          << bar->tabText(i).toStdString();
    // Wide enough tabs are not sufficient: a bar narrower than its hint would still have to scroll
    // or clip them.
    EXPECT_GE(bar->width(), bar->sizeHint().width());
  }
}

}  // namespace
