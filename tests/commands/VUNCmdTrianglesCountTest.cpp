// The triangles count command, created by name: the message box for the whole scene and for
// the selected parts, in its exact formats, and the command's end.
#include <filesystem>
#include <fstream>
#include <string>

#include "VUNAxisSystem.h"
#include "VUNCommandsTestSupport.h"
#include "VUNDlgNotify.h"
#include "VUNEventLoop.h"
#include "VUNMsgCatalog.h"

namespace {

// Runs the triangles count command on parts with known face counts and checks the message box it
// leaves on record. A test adds its parts, may select some, then calls Run, which creates the
// command, runs the event loop and returns the recorded box to compare with what Text builds. The
// command asks for its own end while it is being created, so parts and selection must be in place
// before that.
class TrianglesCountTest : public VUNCommandsTest {
 protected:
  // The records are static and not tied to the session, so a box from an earlier test would break
  // Run's demand for exactly one.
  void SetUp() override { VUNDlgNotify::ClearRecords(); }

  // Runs the command to its end; the one box it showed.
  VUNDlgNotifyRecord Run() {
    VUNCommand* command = Create("VUNCmdTrianglesCount");
    EXPECT_NE(command, nullptr);
    if (!command) return {};
    // Taken before the loop runs: the loop destroys the command, and after that only the token can
    // be asked, not the pointer.
    const auto alive = command->LifeToken();
    EXPECT_TRUE(command->IsDestructionRequested()) << "a one-shot command ends itself";
    session_.RunEventLoop();
    EXPECT_TRUE(alive.expired());
    EXPECT_EQ(VUNDlgNotify::Records().size(), 1u);
    // A failed EXPECT does not stop the test, so the empty list must be caught before back().
    return VUNDlgNotify::Records().empty() ? VUNDlgNotifyRecord{} : VUNDlgNotify::Records().back();
  }

  static std::string Text(int total, int list, int strips, int longest, const char* averageStrip, int fans,
                          int largest, const char* averageFan) {
    char text[1024];
    std::snprintf(text, sizeof text,
                  "Total triangles = %8d\n\nTriangles in lists = %8d\nStrips = %8d\n"
                  "    Longest strip (triangles) = %8d\n    Average strip (triangles) = %s\nFans = %8d\n"
                  "    Largest fan (triangles) = %8d\n    Average fan (triangles) = %s\n",
                  total, list, strips, longest, averageStrip, fans, largest, averageFan);
    return text;
  }
};

TEST_F(TrianglesCountTest, WithoutSelectionTheWholeSceneIsCounted) {
  AddPart("Plate", 10, {5, 8});  // strips of 3 and 6 triangles
  AddPart("Box", 0, {}, {4, 4, 6});
  const VUNDlgNotifyRecord box = Run();
  EXPECT_EQ(box.key, "TrianglesCount");
  EXPECT_TRUE(box.blocked);
  EXPECT_EQ(box.title, "Triangles count of the scene");
  // The fans of 4, 4 and 6 indices hold 2, 2 and 4 triangles, so the total is 10 + 9 + 8 = 27,
  // with averages 9 / 2 = 4.50 and 8 / 3 = 2.67.
  EXPECT_EQ(box.text, Text(27, 10, 2, 6, "   4.50", 3, 4, "   2.67"));
}

TEST_F(TrianglesCountTest, OneSelectedPartIsCountedAlone) {
  AddPart("Plate", 10, {5, 8});
  VUNScenePart* box = AddPart("Box", 0, {}, {4, 4, 6});
  Select({box});
  const VUNDlgNotifyRecord shown = Run();
  EXPECT_EQ(shown.title, "Triangles count of the selection");
  // With no strips at all the average reads 0.00.
  EXPECT_EQ(shown.text, Text(8, 0, 0, 0, "   0.00", 3, 4, "   2.67"));
}

TEST_F(TrianglesCountTest, ASelectionWithoutPartsCountsTheWholeScene) {
  AddPart("Plate", 7);
  // Objects that are no path element, and a path element to an axis system, which has no
  // representation: nothing to count in the selection.
  VUNRef<VUNBaseUnknown> plain = VUNRef<VUNBaseUnknown>::Adopt(new VUNScenePart("Loose", nullptr, nullptr));
  session_.Editor().GetCSO()->AddElement(plain.get());
  Select({Viewpoint().FindAxisSystem(VUNAxisSystem::kAbsoluteName)});
  const VUNDlgNotifyRecord shown = Run();
  EXPECT_EQ(shown.title, "Triangles count of the scene");
  EXPECT_EQ(shown.text.rfind("Total triangles =        7\n\n", 0), 0u) << shown.text;
}

TEST_F(TrianglesCountTest, ATotalOf1234StandsApartAfterFourSpaces) {
  AddPart("Plate", 1234);
  const VUNDlgNotifyRecord shown = Run();
  // Padding to eight places puts four spaces before 1234; the fifth one belongs to the equals
  // sign.
  EXPECT_EQ(shown.text.rfind("Total triangles =     1234\n\nTriangles in lists =     1234\n", 0), 0u)
      << shown.text;
}

TEST_F(TrianglesCountTest, ALabelOfAnyLengthIsFormattedInFull) {
  const std::filesystem::path folder = session_.TemporaryFolder() / "msg";
  std::filesystem::create_directories(folder);
  const std::string longLabel(5000, 'L');
  // The temporary stream closes at the end of this statement, so the file is complete before the
  // command looks up its texts.
  std::ofstream(folder / "VUNCmdTrianglesCount.msg")
      << "Title = \"Count\";\nTotal = \"" << longLabel << "\";\n";
  // The folder is a static setting, so it is put back right after Run, or later tests would read
  // these labels.
  const std::string previous = VUNMsgCatalog::SetResourceFolder(folder.string());
  AddPart("Plate", 3);
  const VUNDlgNotifyRecord shown = Run();
  VUNMsgCatalog::SetResourceFolder(previous);
  EXPECT_EQ(shown.title, "Count");
  EXPECT_EQ(shown.text.rfind(longLabel + " =        3\n\n", 0), 0u);
  // A key the catalogue does not have shows as the key.
  EXPECT_NE(shown.text.find("\nTriangles =        3\n"), std::string::npos) << shown.text;
}

TEST_F(TrianglesCountTest, WithoutACurrentViewerNothingIsShown) {
  // Run would not do here, as it expects one box.
  session_.Layout().SetCurrentWindow(nullptr);
  VUNCommand* command = Create("VUNCmdTrianglesCount");
  ASSERT_NE(command, nullptr);
  EXPECT_TRUE(command->IsDestructionRequested());
  session_.RunEventLoop();
  EXPECT_TRUE(VUNDlgNotify::Records().empty());
}

}  // namespace
