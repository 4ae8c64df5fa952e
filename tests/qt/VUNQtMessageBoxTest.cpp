// A message box shown with DisplayBlocked under the presentation is a real modal box over the
// window of its tree, with the box's title and text, and DisplayBlocked returns only once the
// user closed it.
#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <string>

#include "VUNDlgNotify.h"
#include "VUNQtTestSupport.h"

namespace {

using vuntest::QtTest;

class QtMessageBoxTest : public QtTest {};

TEST_F(QtMessageBoxTest, DisplayBlockedShowsAModalBoxUntilTheUserClosesIt) {
  auto* box = new VUNDlgNotify(Dialog(), "TrianglesCount", 0x4140200);
  struct Seen {
    bool shown = false;
    bool modal = false;
    QWidget* parent = nullptr;
    std::string title, text;
  } seen;
  // The user reads the box and presses OK, from inside its modal loop.
  QTimer::singleShot(0, [&] {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      auto* message = qobject_cast<QMessageBox*>(widget);
      if (!message || !message->isVisible()) continue;
      seen = {true, message->isModal(), message->parentWidget(), message->windowTitle().toStdString(),
              message->text().toStdString()};
      message->button(QMessageBox::Ok)->click();
    }
  });
  EXPECT_EQ(box->DisplayBlocked("Total triangles =     1234\n\n", "Triangles count of the scene"), 1);
  ASSERT_TRUE(seen.shown) << "DisplayBlocked returned before a box was shown";
  EXPECT_TRUE(seen.modal);
  EXPECT_EQ(seen.parent, Presentation().WindowOf(Dialog()));
  EXPECT_EQ(seen.title, "Triangles count of the scene");
  EXPECT_EQ(seen.text, "Total triangles =     1234\n\n");
  ASSERT_FALSE(VUNDlgNotify::Records().empty());
  EXPECT_EQ(VUNDlgNotify::Records().back().title, "Triangles count of the scene") << "still recorded";
}

TEST_F(QtMessageBoxTest, WithoutThePresentationTheBoxReturnsAtOnce) {
  void* context = nullptr;
  EXPECT_NE(VUNDlgNotify::SetBlockingPresenter(nullptr, nullptr, &context), nullptr);
  VUNDlgNotify box(nullptr, "Headless", 0);
  EXPECT_EQ(box.DisplayBlocked("text", "title"), 1);
  VUNDlgNotify::SetBlockingPresenter(nullptr, nullptr);
  // The fixture's presentation restores nothing that is not its own.
}

}  // namespace
