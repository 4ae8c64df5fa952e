// vunhost loads the Qt presentation only for a window or a picture: other commands load no Qt
// library, and without the presentation the window falls back to text while pictures fail.
#include <filesystem>
#include <string>

#include "VUNHostRunTest.h"

namespace {
namespace fs = std::filesystem;

class HostPresentationTest : public VUNHostRunTest {
 protected:
  // The run's loader trace (LD_DEBUG) names a Qt library.
  static bool LoadsQt(const VUNHostRun& run) { return Lines(run.err, {"calling init: ", "libQt6"}) > 0; }
};

TEST_F(HostPresentationTest, CommandsWithoutAWindowOrAPictureLoadNoQt) {
  for (const char* command : {"settings get StaticLOD", "settings list", "options", "options --text",
                              "options --page Performance --do Halo=on --press ok", "--version"}) {
    SCOPED_TRACE(command);
    const VUNHostRun run = Host(command, "LD_DEBUG=libs");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_FALSE(LoadsQt(run));
  }
}

#ifdef VUN_HAVE_QT
TEST_F(HostPresentationTest, APictureLoadsThePresentation) {
  const VUNHostRun run =
      Host("options --png '" + (root_ / "png").string() + "'", "LD_DEBUG=libs ASAN_OPTIONS=detect_leaks=0");
  EXPECT_EQ(run.status, 0);
  EXPECT_TRUE(LoadsQt(run)) << "the trace would not show Qt";
  EXPECT_TRUE(fs::exists(root_ / "png" / "Performance.png"));
}

TEST_F(HostPresentationTest, ADisplayThatCannotBeReachedGivesText) {
  const VUNHostRun run = Host("options", "DISPLAY=:vun-none ASAN_OPTIONS=detect_leaks=0");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(Lines(run.out, {"tab \"Performance\""}), 1) << run.out;
}
#endif

TEST_F(HostPresentationTest, WithoutThePresentationAWindowFallsBackToTextAndAPictureFails) {
  const std::string missing = "VUNPresentationPath='" + (root_ / "libnone.so").string() + "'";
  const VUNHostRun picture = Host("options --png '" + (root_ / "png").string() + "'", missing);
  EXPECT_EQ(picture.status, 2);
  EXPECT_EQ(Lines(picture.err, {"--png needs the Qt presentation: ", "libnone.so"}), 1) << picture.err;
  EXPECT_FALSE(fs::exists(root_ / "png" / "Performance.png"));

  // A display is named, but nothing can show a window on it.
  const VUNHostRun window = Host("options", missing + " DISPLAY=:vun-none");
  EXPECT_EQ(window.status, 0) << window.err;
  EXPECT_EQ(Lines(window.out, {"tab \"Performance\""}), 1) << window.out;
  EXPECT_EQ(Lines(window.err, {"no window, the Qt presentation cannot be loaded", "libnone.so"}), 1)
      << window.err;
}
}  // namespace
