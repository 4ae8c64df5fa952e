// The host's file dialog in a window: a real Qt file chooser filtered as the toolkit's dialog
// says, whose choice and cancel reach the toolkit's dialog as a user's.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFileDialog>

#include "VUNDlgFile.h"
#include "VUNQtTestSupport.h"

namespace {
class QtFileDialogTest : public vuntest::QtTest {};

TEST_F(QtFileDialogTest, AChooserFilteredToTheToolkitsPatternsHandsBackTheChoiceOrCancel) {
  auto* file = new VUNDlgFile(Dialog(), "FileDialog", 0x200);
  file->SetTitle("Select VR Configuration");
  const VUNUnicodeString description = "VR Configuration", pattern = "*.xml";
  file->SetFilterStrings(&description, &pattern, 1);
  Recorder()->Listen(file, VUNDlgDialog::GetDiaOKNotification());
  Recorder()->Listen(file, VUNDlgDialog::GetDiaCANCELNotification());
  file->SetVisibility(VUNDlgShown);
  Presentation().Flush();
  QCoreApplication::processEvents();
  auto* chooser = Qt<QFileDialog>(file);
  ASSERT_NE(chooser, nullptr);
  EXPECT_EQ(chooser->windowTitle().toStdString(), "Select VR Configuration");
  EXPECT_EQ(chooser->nameFilters(), QStringList{"VR Configuration (*.xml)"});
  EXPECT_TRUE(chooser->isVisible());

  emit chooser->fileSelected("/data/cave.xml");
  VUNUnicodeString chosen;
  file->GetSelection(chosen);
  EXPECT_EQ(chosen, "/data/cave.xml");
  ASSERT_EQ(Recorder()->events.size(), 1u);
  EXPECT_EQ(Recorder()->events[0].notification, VUNDlgDialog::GetDiaOKNotification());

  chooser->reject();
  ASSERT_EQ(Recorder()->events.size(), 2u);
  EXPECT_EQ(Recorder()->events[1].notification, VUNDlgDialog::GetDiaCANCELNotification());
}
}  // namespace
