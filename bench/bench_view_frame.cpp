// The 3D view's speed against the plain OpenGL program (plain/VUNPlainGLScene.h), under an X
// server with Mesa's software OpenGL (llvmpipe): started by this program through xvfb-run
// when no DISPLAY is set.
//   (a) The frame time of a 1 M-triangle scene (a grid written as binary STL in a temporary
//       folder) drawn by the project's renderer and by the plain program, in the same process
//       and context, into framebuffers of the view's default size, glFinish after each frame.
//       Goal: at most 1.2 times the plain program's.
//   (b) The time from starting `vunhost view --scene FILE` to its first frame on screen (it
//       exits once that frame is swapped) against the plain program as a program of its own:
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

extern char** environ;

namespace {
namespace fs = std::filesystem;
constexpr int kColumns = 1000, kRows = 500;  // two triangles a square: 1 M triangles
constexpr int kWidth = 1024, kHeight = 768;  // the 3D view's default size
const std::string kSize = std::to_string(kWidth) + "x" + std::to_string(kHeight);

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

// One context on a window-less surface, with a framebuffer of the view's default size: depth
// buffer, no multisampling (the view's default full-scene anti-aliasing is off).
class Offscreen {
 public:
  bool Make(std::string& error) {
    QSurfaceFormat format;
    format.setDepthBufferSize(24);
    format.setSamples(0);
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
  QOpenGLExtraFunctions& Gl() { return *context_.extraFunctions(); }
  std::string Renderer() { return reinterpret_cast<const char*>(Gl().glGetString(GL_RENDERER)); }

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

void BM_PlainFrame(benchmark::State& state) {
  Offscreen& offscreen = TheOffscreen();
  QOpenGLExtraFunctions& gl = offscreen.Gl();
  VUNPlainGLScene scene;
  std::string error;
  if (!scene.Import(TheModel().c_str(), error) || !scene.Upload(gl, error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  const auto [view, projection] = scene.Framing(kWidth, kHeight);
  for (auto _ : state) {
    scene.Draw(gl, kWidth, kHeight, view, projection);
    gl.glFinish();
  }
  state.counters["triangles"] = double(scene.Triangles());
  scene.Release(gl);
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
  // Qt's and its children's runtime folder, which a bare X server's session lacks.
  if (!std::getenv("XDG_RUNTIME_DIR")) {
    const fs::path runtime = Folder() / "runtime";
    fs::create_directories(runtime);
    fs::permissions(runtime, fs::perms::owner_all);
    ::setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
  }
  QGuiApplication app(argc, argv);

  benchmark::RegisterBenchmark("BM_PlainFrame", BM_PlainFrame)
      ->UseRealTime()
      ->Unit(benchmark::kMillisecond)
      ->Iterations(20)
      ->Repetitions(5);
  benchmark::RegisterBenchmark("BM_PlainFirstFrame", BM_FirstFrame,
                               std::vector<std::string>{Beside("plain_gl_view"), TheModel(), "--size", kSize})
      ->UseManualTime()
      ->Unit(benchmark::kMillisecond)
      ->Iterations(1)
      ->Repetitions(5);
  benchmark::Initialize(&argc, argv);
  VUNBenchMedians reporter;
  std::printf("OpenGL: %s; frames of %dx%d\n", TheOffscreen().Renderer().c_str(), kWidth, kHeight);
  benchmark::RunSpecifiedBenchmarks(&reporter);
  std::printf("the plain program: a frame %.1f ms, the first frame on screen %.0f ms (medians)\n",
              reporter.Median("BM_PlainFrame"), reporter.Median("BM_PlainFirstFrame"));
  std::error_code ec;
  fs::remove_all(Folder(), ec);
  benchmark::Shutdown();
  return 0;
}
