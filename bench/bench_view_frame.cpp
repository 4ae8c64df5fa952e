// The 3D view's speed against the plain OpenGL program (plain/VUNPlainGLScene.h), under an X
// server with Mesa's software OpenGL (llvmpipe): started by this program through xvfb-run
// when no DISPLAY is set.
//   (a) The frame time of a 1 M-triangle scene (a grid written as binary STL in a temporary
//       folder) drawn by the project's renderer and by the plain program, in the same process
//       and context, into framebuffers of the view's default size, glFinish after each frame.
//       Goal: at most 1.2 times the plain program's.
//   (b) The time from starting `vunhost view --scene FILE` to its first frame on screen (it
//       exits once that frame is swapped, VUNExitAfterFirstFrame=1; settings of its own, the
//       defaults) against the plain program as a program of its own:
//       Assimp's import of the same file, a window, the upload and the first frame swapped
//       (plain_gl_view). Goal: at most 1.2 times.
// The ratios are printed from the medians of the runs (VUNBenchMedians.h).
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QGuiApplication>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "VUNBenchMedians.h"
#include "VUNPlainGLScene.h"
#ifdef VUN_HAVE_SCENE_VIEW
#include "VUN3DViewpoint.h"
#include "VUNFrmLayout.h"
#include "VUNFrmWindow.h"
#include "VUNModelReader.h"
#include "VUNQtSceneRenderer.h"
#include "VUNQtSceneView.h"
#include "VUNSession.h"
#include "VUNViewer.h"
#endif

extern char** environ;

namespace {
namespace fs = std::filesystem;
constexpr int kColumns = 1000, kRows = 500;  // two triangles a square: 1 M triangles
constexpr int kWidth = 1024, kHeight = 768;  // the size of the 3D view's pictures (--png)
// vunhost view's main window; the plain program's window is as large (the 3D view in it is
// smaller by the menu and status bars: the plain program draws a few more pixels).
const std::string kWindowSize = "1024x700";
// Runs of each benchmark, alternating with the other's (frame by frame, so that a slower
// stretch of the machine falls on both), and frames a run.
constexpr int kFrameRounds = 31, kFrames = 1;
constexpr int kFirstFrameRounds = 5;

const fs::path& Folder() {
  static const fs::path folder = [] {
    fs::path path = fs::temp_directory_path() / ("vun-bench-view-frame-" + std::to_string(::getpid()));
    fs::create_directories(path);
    return path;
  }();
  return folder;
}

template <class T>
void Put(std::string& out, T value) {
  out.append(reinterpret_cast<const char*>(&value), sizeof value);
}

// A height field, so that the facets' normals differ and the grid is seen in relief.
float Height(int i, int j) {
  return float((i * 7 + j * 3) % 5) * 0.1f;
}

const fs::path& TheModel() {
  static const fs::path file = [] {
    const fs::path path = Folder() / "grid.stl";
    std::ofstream out(path, std::ios::binary);
    std::string chunk(80, ' ');
    Put(chunk, static_cast<std::uint32_t>(2 * kColumns * kRows));
    for (int j = 0; j < kRows; ++j) {
      for (int i = 0; i < kColumns; ++i) {
        const int corners[2][3][2] = {{{i, j}, {i + 1, j}, {i + 1, j + 1}},
                                      {{i, j}, {i + 1, j + 1}, {i, j + 1}}};
        for (const auto& triangle : corners) {
          QVector3D p[3];
          for (int c = 0; c < 3; ++c)
            p[c] = QVector3D(float(triangle[c][0]), float(triangle[c][1]),
                             Height(triangle[c][0], triangle[c][1]));
          const QVector3D n = QVector3D::normal(p[0], p[1], p[2]);
          for (float v : {n.x(), n.y(), n.z()}) Put(chunk, v);
          for (const QVector3D& v : p)
            for (float x : {v.x(), v.y(), v.z()}) Put(chunk, x);
          Put(chunk, std::uint16_t{0});
        }
      }
      out << chunk;
      chunk.clear();
    }
    return path;
  }();
  return file;
}

// One context on a window-less surface, of the 3D view's format when there is one, with a
// framebuffer of the view's default picture size: depth buffer, no multisampling (the view's
// default full-scene anti-aliasing is off).
class Offscreen {
 public:
  bool Make(std::string& error) {
#ifdef VUN_HAVE_SCENE_VIEW
    const QSurfaceFormat format = VUNQtSceneView::Format();
#else
    QSurfaceFormat format;
    format.setDepthBufferSize(24);
#endif
    context_.setFormat(format);
    surface_.setFormat(format);
    surface_.create();
    if (!context_.create() || !context_.makeCurrent(&surface_)) {
      error = "no OpenGL context";
      return false;
    }
    QOpenGLExtraFunctions& gl = Gl();
    gl.glGenFramebuffers(1, &framebuffer_);
    gl.glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    gl.glGenRenderbuffers(2, buffers_);
    gl.glBindRenderbuffer(GL_RENDERBUFFER, buffers_[0]);
    gl.glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, kWidth, kHeight);
    gl.glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, buffers_[0]);
    gl.glBindRenderbuffer(GL_RENDERBUFFER, buffers_[1]);
    gl.glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, kWidth, kHeight);
    gl.glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, buffers_[1]);
    if (gl.glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
      error = "the framebuffer is not complete";
      return false;
    }
    return true;
  }
  QOpenGLExtraFunctions& Gl() {
    return *context_.extraFunctions();
  }
  std::string Renderer() {
    return reinterpret_cast<const char*>(Gl().glGetString(GL_RENDERER));
  }

 private:
  QOffscreenSurface surface_;
  QOpenGLContext context_;
  GLuint framebuffer_ = 0, buffers_[2] = {};
};

Offscreen& TheOffscreen() {
  static Offscreen* offscreen = [] {
    auto* made = new Offscreen;
    std::string error;
    if (!made->Make(error)) {
      std::fprintf(stderr, "bench_view_frame: %s\n", error.c_str());
      std::exit(1);
    }
    return made;
  }();
  return *offscreen;
}

// The pixels of the last frame in the framebuffer that differ from its corner's (the model's
// picture against the background): both programs should cover about as many.
long CoveredPixels() {
  std::vector<unsigned char> pixels(std::size_t(kWidth) * kHeight * 4);
  TheOffscreen().Gl().glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  long covered = 0;
  for (std::size_t row = 0; row < std::size_t(kHeight); ++row) {
    // Against the first pixel of the row: the view's background may be graduated.
    const unsigned char* first = &pixels[row * kWidth * 4];
    for (std::size_t x = 1; x < std::size_t(kWidth); ++x)
      if (std::memcmp(first, first + x * 4, 3) != 0) ++covered;
  }
  return covered;
}

// The plain program's scene, imported and uploaded once.
VUNPlainGLScene& ThePlainScene() {
  static VUNPlainGLScene* scene = [] {
    QOpenGLExtraFunctions& gl = TheOffscreen().Gl();
    auto* made = new VUNPlainGLScene;
    std::string error;
    if (!made->Import(TheModel().c_str(), error) || !made->Upload(gl, error)) {
      std::fprintf(stderr, "bench_view_frame: the plain program's scene: %s\n", error.c_str());
      std::exit(1);
    }
    return made;
  }();
  return *scene;
}

#ifdef VUN_HAVE_SCENE_VIEW
// The scene as `vunhost view --scene FILE` has it: a session, the model read into its current
// window's viewer by the kernel's reader, drawn by the 3D view's renderer with the session's
// frame (background, selection).
struct ViewScene {
  VUNSession session{[] {
    VUNSessionOptions options;
    options.journal = false;
    return options;
  }()};
  VUNQtSceneRenderer renderer;
  VUNViewer* viewer = nullptr;

  bool Make(std::string& error) {
    VUNFrmWindow* window = session.Layout().GetCurrentWindow();
    viewer = window ? window->GetViewer() : nullptr;
    VUN3DViewpoint* viewpoint = viewer ? viewer->GetMain3DViewpoint() : nullptr;
    if (!viewpoint) {
      error = "the session's current window shows no 3D viewer";
      return false;
    }
    if (!VUNModelReader::ReadFile(TheModel(), *viewpoint, error) || !renderer.Upload(*viewpoint, &error))
      return false;
    renderer.SetFrame(VUNQtSceneRenderer::FrameOf(session));
    return true;
  }
};

ViewScene& TheViewScene() {
  static ViewScene* scene = [] {
    TheOffscreen();
    auto* made = new ViewScene;
    std::string error;
    if (!made->Make(error)) {
      std::fprintf(stderr, "bench_view_frame: the 3D view's scene: %s\n", error.c_str());
      std::exit(1);
    }
    return made;
  }();
  return *scene;
}

void BM_ViewFrame(benchmark::State& state) {
  ViewScene& scene = TheViewScene();
  QOpenGLExtraFunctions& gl = TheOffscreen().Gl();
  // One frame first, outside the time: what a first frame sets up once is not a frame's cost.
  scene.renderer.Draw(*scene.viewer, kWidth, kHeight);
  gl.glFinish();
  for (auto _ : state) {
    scene.renderer.Draw(*scene.viewer, kWidth, kHeight);
    gl.glFinish();
  }
  state.counters["parts"] = scene.renderer.DrawnParts();
  state.counters["samples"] = scene.renderer.Samples();
  state.counters["pixels"] = double(CoveredPixels());
}
#endif

void BM_PlainFrame(benchmark::State& state) {
  QOpenGLExtraFunctions& gl = TheOffscreen().Gl();
  const VUNPlainGLScene& scene = ThePlainScene();
#ifdef VUN_HAVE_SCENE_VIEW
  // Through the 3D view's camera, so that both draw the same pixels.
  VUNQtCamera& camera = TheViewScene().renderer.Camera();
  const QMatrix4x4 view = camera.View(), projection = camera.Projection(kWidth, kHeight);
#else
  const auto [view, projection] = scene.Framing(kWidth, kHeight);
#endif
  scene.Draw(gl, kWidth, kHeight, view, projection);
  gl.glFinish();
  for (auto _ : state) {
    scene.Draw(gl, kWidth, kHeight, view, projection);
    gl.glFinish();
  }
  state.counters["triangles"] = double(scene.Triangles());
  state.counters["pixels"] = double(CoveredPixels());
}

fs::path Beside(const char* program) {
  return fs::read_symlink("/proc/self/exe").parent_path() / program;
}

// Runs `argv` to its end; its wall time in seconds, or < 0 when it failed.
double RunTimed(const std::vector<std::string>& argv) {
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  if (::posix_spawn(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0) return -1;
  int status = 0;
  if (::waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_FirstFrame(benchmark::State& state, std::vector<std::string> argv) {
  TheModel();
  for (auto _ : state) {
    const double seconds = RunTimed(argv);
    if (seconds < 0) {
      state.SkipWithError((argv[0] + " failed").c_str());
      return;
    }
    state.SetIterationTime(seconds);
  }
}

}  // namespace

int main(int argc, char** argv) {
  // An X server of its own when there is none: this program again, under xvfb-run.
  if (!std::getenv("DISPLAY") || !*std::getenv("DISPLAY")) {
    const std::string self = fs::read_symlink("/proc/self/exe");
    std::vector<char*> args = {const_cast<char*>("xvfb-run"), const_cast<char*>("-a"),
                               const_cast<char*>("-s"), const_cast<char*>("-screen 0 1366x768x24"),
                               const_cast<char*>(self.c_str())};
    args.insert(args.end(), argv + 1, argv + argc);
    args.push_back(nullptr);
    ::execvp(args[0], args.data());
    std::perror("bench_view_frame: xvfb-run (Debian's xvfb and xauth)");
    return 1;
  }
  ::setenv("QT_QPA_PLATFORM", "xcb", 1);
  ::setenv("VUNExitAfterFirstFrame", "1", 1);
  // vunhost reads the default settings, whatever the user's hold (an empty settings folder).
  const fs::path settings = Folder() / "settings";
  fs::create_directories(settings);
  ::setenv("VUNUserSettingPath", settings.c_str(), 1);
  // Qt's and its children's runtime folder, which a bare X server's session lacks.
  if (!std::getenv("XDG_RUNTIME_DIR")) {
    const fs::path runtime = Folder() / "runtime";
    fs::create_directories(runtime);
    fs::permissions(runtime, fs::perms::owner_all);
    ::setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
  }
  QGuiApplication app(argc, argv);

  // Each pair alternates, so that a slower stretch of the machine falls on both.
  for (int round = 0; round < kFrameRounds; ++round) {
#ifdef VUN_HAVE_SCENE_VIEW
    benchmark::RegisterBenchmark("BM_ViewFrame", BM_ViewFrame)
        ->UseRealTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(kFrames);
#endif
    benchmark::RegisterBenchmark("BM_PlainFrame", BM_PlainFrame)
        ->UseRealTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(kFrames);
  }
  for (int round = 0; round < kFirstFrameRounds; ++round) {
#ifdef VUN_HAVE_SCENE_VIEW
    benchmark::RegisterBenchmark("BM_ViewFirstFrame", BM_FirstFrame,
                                 std::vector<std::string>{Beside("vunhost"), "view", "--scene", TheModel()})
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1);
#endif
    benchmark::RegisterBenchmark(
        "BM_PlainFirstFrame", BM_FirstFrame,
        std::vector<std::string>{Beside("plain_gl_view"), TheModel(), "--size", kWindowSize})
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1);
  }
  benchmark::Initialize(&argc, argv);
  VUNBenchMedians reporter;
  std::printf("OpenGL: %s; frames of %dx%d\n", TheOffscreen().Renderer().c_str(), kWidth, kHeight);
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const double plainFrame = reporter.Median("BM_PlainFrame"),
               plainFirst = reporter.Median("BM_PlainFirstFrame");
  if (plainFrame > 0) std::printf("the plain program: a frame %.1f ms (median)\n", plainFrame);
  if (plainFirst > 0)
    std::printf("the plain program: the first frame on screen %.0f ms (median)\n", plainFirst);
#ifdef VUN_HAVE_SCENE_VIEW
  const double viewFrame = reporter.Median("BM_ViewFrame"), viewFirst = reporter.Median("BM_ViewFirstFrame");
  if (viewFrame > 0 && plainFrame > 0)
    std::printf(
        "frame of 1 M triangles: the 3D view's renderer / the plain program (medians): %.2f (goal: at most "
        "1.2)\n",
        viewFrame / plainFrame);
  if (viewFirst > 0 && plainFirst > 0)
    std::printf(
        "first frame on screen: vunhost view / Assimp's import and the plain program's first frame "
        "(medians): %.2f (goal: at most 1.2)\n",
        viewFirst / plainFirst);
#else
  std::printf("the Qt presentation of this build draws no 3D view: nothing to compare\n");
#endif
  std::error_code ec;
  fs::remove_all(Folder(), ec);
  benchmark::Shutdown();
  return 0;
}
