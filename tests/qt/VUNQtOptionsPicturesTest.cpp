// Pictures of the options dialog's pages: each as tall as its own page, and a folder drawn
// into again holds the pictures of this run, not the panels of an earlier one, and keeps every
// file of its owner's.
#include <QImage>
#include <QString>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "VUNOptionsDialog.h"
#include "VUNQtTestSupport.h"

namespace {
namespace fs = std::filesystem;

class QtOptionsPicturesTest : public ::testing::Test {
 protected:
  QtOptionsPicturesTest() : session_(vuntest::QuietSession()) {
    options_ = std::make_unique<VUNOptionsDialog>();
    options_->Open();
    dir_ = session_.TemporaryFolder() / "pictures";
  }
  ~QtOptionsPicturesTest() override {
    options_.reset();
    VUNEventLoop::ProcessPending();
  }
  int Height(const std::string& title) const {
    return QImage(QString::fromStdString((dir_ / (title + ".png")).string())).height();
  }
  std::set<std::string> Files() const {
    std::set<std::string> names;
    for (const fs::directory_entry& e : fs::directory_iterator(dir_))
      names.insert(e.path().filename().string());
    return names;
  }

  VUNSession session_;
  std::unique_ptr<VUNOptionsDialog> options_;
  fs::path dir_;
};

TEST_F(QtOptionsPicturesTest, EachPictureIsAsTallAsItsPage) {
  ASSERT_EQ(VUNQtRenderOptionsDialogToPng(*options_, dir_.string()), options_->GetTabCount());
  std::map<std::string, int> heights;
  for (int i = 0; i < options_->GetTabCount(); ++i) {
    const std::string title = options_->GetTabTitle(i).str();
    heights[title] = Height(title);
    EXPECT_GT(heights[title], 200) << title;
  }
  // The short pages are shorter than the tallest; a page drawn alone is as tall as among all.
  EXPECT_LT(heights["VRML"], heights["Performance"]);
  EXPECT_LT(heights["Thickness"], heights["Performance"]);
  EXPECT_LT(heights["VR"], heights["Performance"]);
  std::set<int> distinct;
  for (const auto& [title, height] : heights) distinct.insert(height);
  EXPECT_GE(distinct.size(), 4u);
  ASSERT_EQ(VUNQtRenderOptionsDialogToPng(*options_, dir_.string(), options_->FindTab("VRML")), 1);
  EXPECT_EQ(Height("VRML"), heights["VRML"]);
}

TEST_F(QtOptionsPicturesTest, APanelPictureOfAnEarlierRunGoesAndTheOwnersFilesStay) {
  fs::create_directories(dir_);
  // An earlier run drew a panel of the Linetype page and of the Navigation page.
  std::ofstream(dir_ / "Linetype-LinetypeEditor.png") << "old";
  std::ofstream(dir_ / "Navigation-Old.png") << "old";
  std::ofstream(dir_ / ".vun-pictures") << "Linetype.png\nLinetype-LinetypeEditor.png\nNavigation-Old.png\n";
  // Files of the folder's owner, one named like a panel picture.
  std::ofstream(dir_ / "Linetype-mine.png") << "mine";
  std::ofstream(dir_ / "notes.txt") << "mine";

  // Only the Linetype page is drawn, without a panel open: its old panel goes.
  ASSERT_EQ(VUNQtRenderOptionsDialogToPng(*options_, dir_.string(), options_->FindTab("Linetype")), 1);
  const std::set<std::string> files = Files();
  EXPECT_FALSE(files.count("Linetype-LinetypeEditor.png"));
  EXPECT_TRUE(files.count("Linetype.png"));
  EXPECT_TRUE(files.count("Linetype-mine.png"));
  EXPECT_TRUE(files.count("notes.txt"));
  // A page not drawn this time keeps its pictures.
  EXPECT_TRUE(files.count("Navigation-Old.png"));

  // Drawing every page takes away the Navigation panel too; the owner's files stay.
  ASSERT_GT(VUNQtRenderOptionsDialogToPng(*options_, dir_.string()), 0);
  const std::set<std::string> again = Files();
  EXPECT_FALSE(again.count("Navigation-Old.png"));
  EXPECT_TRUE(again.count("Linetype-mine.png"));
  EXPECT_TRUE(again.count("notes.txt"));
  EXPECT_TRUE(again.count("Navigation.png"));
}

}  // namespace
