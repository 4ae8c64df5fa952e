// The machine's OpenGL under the X server of a display test: a context on a window-less surface
// is made current, a framebuffer is cleared to the default background (51,51,102) and the
// pixel read back is that colour. Fails with the reason when the machine has no GLX or no
// software renderer, before any test of the 3D view would fail for the same reason.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <array>
#include <cstdio>

namespace {

class VUNGLContextTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    static int argc = 1;
    static char name[] = "vuntest_display";
    static char* argv[] = {name, nullptr};
    app_ = new QGuiApplication(argc, argv);
  }
  static void TearDownTestSuite() {
    delete app_;
    app_ = nullptr;
  }
  static QGuiApplication* app_;
};
QGuiApplication* VUNGLContextTest::app_ = nullptr;

TEST_F(VUNGLContextTest, ClearedPixelReadsBack) {
  ASSERT_EQ(QGuiApplication::platformName(), "xcb") << "display tests run on the X server xvfb-run starts";
  QOpenGLContext context;
  ASSERT_TRUE(context.create()) << "no OpenGL context on this display (GLX, Mesa's libgl1-mesa-dri)";
  QOffscreenSurface surface;
  surface.setFormat(context.format());
  surface.create();
  ASSERT_TRUE(surface.isValid());
  ASSERT_TRUE(context.makeCurrent(&surface));
  QOpenGLFunctions* gl = context.functions();
  std::printf("OpenGL %s, %s\n", reinterpret_cast<const char*>(gl->glGetString(GL_VERSION)),
              reinterpret_cast<const char*>(gl->glGetString(GL_RENDERER)));

  // A framebuffer of its own: the surface may have none (a pbuffer that the driver refuses).
  GLuint framebuffer = 0, colour = 0;
  gl->glGenFramebuffers(1, &framebuffer);
  gl->glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  gl->glGenRenderbuffers(1, &colour);
  gl->glBindRenderbuffer(GL_RENDERBUFFER, colour);
  gl->glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, 16, 16);
  gl->glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour);
  ASSERT_EQ(gl->glCheckFramebufferStatus(GL_FRAMEBUFFER), GLenum(GL_FRAMEBUFFER_COMPLETE));

  gl->glClearColor(51 / 255.0f, 51 / 255.0f, 102 / 255.0f, 1);
  gl->glClear(GL_COLOR_BUFFER_BIT);
  std::array<unsigned char, 4> pixel{};
  gl->glReadPixels(15, 15, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel.data());
  EXPECT_EQ(gl->glGetError(), GLenum(GL_NO_ERROR));
  EXPECT_EQ(pixel, (std::array<unsigned char, 4>{51, 51, 102, 255}));

  gl->glDeleteRenderbuffers(1, &colour);
  gl->glDeleteFramebuffers(1, &framebuffer);
  context.doneCurrent();
}

}  // namespace
