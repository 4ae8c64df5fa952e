// Qt's own warnings stay off the user's terminal unless asked for, and the presentation says
// in a few words why it shows no window.
#include <unistd.h>

#include <QtGlobal>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "VUNQtPresentation.h"
#include "VUNQtTestSupport.h"

namespace {

// What a warning from Qt writes on standard error.
std::string Warn() {
  std::FILE* file = std::tmpfile();
  std::fflush(stderr);
  const int saved = ::dup(2);
  ::dup2(::fileno(file), 2);
  qWarning("QStandardPaths: XDG_RUNTIME_DIR not set");
  std::fflush(stderr);
  ::dup2(saved, 2);
  ::close(saved);
  std::string text;
  std::rewind(file);
  for (int c; (c = std::fgetc(file)) != EOF;) text += static_cast<char>(c);
  std::fclose(file);
  return text;
}

TEST(QtMessagesTest, QtWarningsShowOnlyWhenAsked) {
  ASSERT_TRUE(VUNQtEnsureApplication());
  ::unsetenv("VUN_QT_VERBOSE");
  EXPECT_EQ(Warn(), "");
  ::setenv("VUN_QT_VERBOSE", "1", 1);
  EXPECT_NE(Warn().find("XDG_RUNTIME_DIR not set"), std::string::npos);
  ::setenv("VUN_QT_VERBOSE", "0", 1);
  EXPECT_EQ(Warn(), "");
  ::unsetenv("VUN_QT_VERBOSE");
  VUNQtSetVerbose(true);  // a host's --verbose
  EXPECT_NE(Warn().find("XDG_RUNTIME_DIR not set"), std::string::npos);
  VUNQtSetVerbose(false);
  EXPECT_EQ(Warn(), "");
}

TEST(QtMessagesTest, TheOffscreenPlatformSaysWhyThereIsNoWindow) {
  ASSERT_TRUE(VUNQtEnsureApplication());
  EXPECT_FALSE(VUNQtHasDisplay());
  // The tests ask for the offscreen platform (VUNQtTestEnvironment.cpp).
  EXPECT_EQ(VUNQtNoWindowReason(), "QT_QPA_PLATFORM=offscreen shows no window");
  VUNQtNoteAskedPlatform("", ":42");
  EXPECT_EQ(VUNQtNoWindowReason(), "the display :42 cannot be reached");
  VUNQtNoteAskedPlatform("", "");
  EXPECT_EQ(VUNQtNoWindowReason(), "no display is set (neither DISPLAY nor WAYLAND_DISPLAY)");
  VUNQtNoteAskedPlatform("offscreen", "");
}

}  // namespace
