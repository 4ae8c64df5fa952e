// `vunhost view --png` as a script runs it on the test's display: the picture follows the
// input played on the options dialog, and a Cancel leaves it as it was.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <QImage>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

class HostViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "vunview-XXXXXX").string();
    root_ = ::mkdtemp(pattern.data());
  }
  void TearDown() override { std::filesystem::remove_all(root_); }

  // Runs vunhost view on the model file of parts into `picture`; the exit status.
  int View(const std::string& arguments, const std::string& picture) {
    const std::string command = "VUNUserSettingPath='" + (root_ / "user").string() +
                                "' '" VUN_BINARY_DIR "/vunhost' view --scene '" VUN_SOURCE_DIR
                                "/resources/models/parts.obj' " +
                                arguments + " --png '" + (root_ / picture).string() + "' --size 160x120 >'" +
                                (root_ / "out.txt").string() + "' 2>&1";
    const int raw = std::system(command.c_str());
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  }
  QImage Picture(const std::string& name) { return QImage(QString::fromStdString((root_ / name).string())); }

  std::filesystem::path root_;
};

TEST_F(HostViewTest, ThePictureFollowsOKAndCancel) {
  ASSERT_EQ(View("", "stored.png"), 0);
  const QImage stored = Picture("stored.png");
  ASSERT_FALSE(stored.isNull());
  EXPECT_EQ(stored.pixel(0, 0), qRgb(51, 51, 102));
  EXPECT_EQ(stored.size(), QSize(160, 120));

  ASSERT_EQ(View("--page Visualization --do ColorBackground=10,20,30 --press cancel", "cancelled.png"), 0);
  EXPECT_EQ(Picture("cancelled.png"), stored);

  ASSERT_EQ(View("--page Visualization --do ColorBackground=10,20,30 --press ok", "ok.png"), 0);
  EXPECT_EQ(Picture("ok.png").pixel(0, 0), qRgb(10, 20, 30));
  // Kept in the user's settings: the next run opens on it.
  ASSERT_EQ(View("", "next.png"), 0);
  EXPECT_EQ(Picture("next.png").pixel(0, 0), qRgb(10, 20, 30));
}

TEST_F(HostViewTest, ASelectedPartShowsInTheSelectionColour) {
  ASSERT_EQ(View("--select Box", "box.png"), 0);
  const QImage image = Picture("box.png");
  int selected = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) selected += image.pixel(x, y) == qRgb(255, 165, 0);
  EXPECT_GT(selected, 20);
}

}  // namespace
