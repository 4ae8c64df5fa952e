// plain_gl_view FILE [--size WxH]: the plain OpenGL program as a program of its own, for the
// time to the first frame on screen. Reads FILE with Assimp, opens a window of the 3D view's
// default size (depth buffer, no multisampling, as the view's default), draws the model once
// (VUNPlainGLScene.h), swaps it to the screen and exits: 0 once the frame was swapped, 1 with
// the reason on the standard error otherwise.
#include <QGuiApplication>
#include <QOpenGLContext>
#include <QWindow>
#include <cstdio>
#include <cstring>
#include <string>

#include "VUNPlainGLScene.h"

namespace {

class PlainWindow : public QWindow {
 public:
  explicit PlainWindow(VUNPlainGLScene& scene) : scene_(scene) {
    setSurfaceType(QWindow::OpenGLSurface);
    QSurfaceFormat format;
    format.setDepthBufferSize(24);
    format.setSamples(0);
    setFormat(format);
  }
  int result = 1;

 protected:
  void exposeEvent(QExposeEvent*) override {
    if (!isExposed() || drawn_) return;
    drawn_ = true;
    QOpenGLContext context;
    context.setFormat(requestedFormat());
    std::string error = "no OpenGL context";
    if (context.create() && context.makeCurrent(this)) {
      QOpenGLExtraFunctions& gl = *context.extraFunctions();
      if (scene_.Upload(gl, error)) {
        const qreal ratio = devicePixelRatio();
        const int w = int(width() * ratio), h = int(height() * ratio);
        const auto [view, projection] = scene_.Framing(w, h);
        scene_.Draw(gl, w, h, view, projection);
        gl.glFinish();
        context.swapBuffers(this);
        result = 0;
      }
      scene_.Release(gl);
      context.doneCurrent();
    }
    if (result != 0) std::fprintf(stderr, "plain_gl_view: %s\n", error.c_str());
    QGuiApplication::quit();
  }

 private:
  VUNPlainGLScene& scene_;
  bool drawn_ = false;
};

}  // namespace

int main(int argc, char** argv) {
  int width = 1024, height = 768;
  if (argc == 4 && std::strcmp(argv[2], "--size") == 0) std::sscanf(argv[3], "%dx%d", &width, &height);
  if (argc != 2 && argc != 4) {
    std::fprintf(stderr, "usage: plain_gl_view FILE [--size WxH]\n");
    return 2;
  }
  QGuiApplication app(argc, argv);
  VUNPlainGLScene scene;
  std::string error;
  if (!scene.Import(argv[1], error)) {
    std::fprintf(stderr, "plain_gl_view: %s: %s\n", argv[1], error.c_str());
    return 1;
  }
  PlainWindow window(scene);
  window.resize(width, height);
  window.show();
  app.exec();
  return window.result;
}
