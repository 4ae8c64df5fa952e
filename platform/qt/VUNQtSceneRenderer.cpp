#include "VUNQtSceneRenderer.h"

#include <QImage>
#include <QOpenGLContext>
#include <QOpenGLExtraFunctions>
#include <QVector2D>
#include <QVector4D>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <thread>

#include "VUN3DBagRep.h"
#include "VUN3DViewer.h"
#include "VUN3DViewpoint.h"
#include "VUNCSO.h"
#include "VUNColorMap.h"
#include "VUNFrmEditor.h"
#include "VUNFrmLayout.h"
#include "VUNFrmWindow.h"
#include "VUNGraphicSupport.h"
#include "VUNKernelSettingGetters.h"
#include "VUNLinetypeTable.h"
#include "VUNPathElement.h"
#include "VUNScenePart.h"
#include "VUNSession.h"
#include "VUNSurfacicRep.h"
#include "VUNViewer.h"

#ifndef GL_LINE_SMOOTH
#define GL_LINE_SMOOTH 0x0B20
#endif
#ifndef GL_MULTISAMPLE
#define GL_MULTISAMPLE 0x809D
#endif

namespace {
using MultiDrawElements = void(QOPENGLF_APIENTRYP)(GLenum, const GLsizei*, GLenum, const void* const*,
                                                   GLsizei);

constexpr const char* kSceneVertexShader = R"(#version 330 core
layout(location = 0) in vec3 position;
uniform mat4 modelView;
uniform mat4 projection;
out vec3 viewPosition;
void main() {
  vec4 p = modelView * vec4(position, 1.0);
  viewPosition = p.xyz;
  gl_Position = projection * p;
}
)";

// Faces are lit by a light at the eye. The normal comes from the face's slope in the
// picture, so it always faces the eye: a back face is lit as a front face only with two-side
// lighting, otherwise it gets the ambient part alone, as a one-sided light leaves it.
constexpr const char* kSceneFragmentShader = R"(#version 330 core
in vec3 viewPosition;
uniform vec3 color;
uniform int lit;
uniform int twoSide;
out vec4 fragColor;
void main() {
  if (lit == 0) {
    fragColor = vec4(color, 1.0);
    return;
  }
  vec3 n = normalize(cross(dFdx(viewPosition), dFdy(viewPosition)));
  vec3 toEye = normalize(-viewPosition);
  float diffuse = max(dot(n, toEye), 0.0);
  if (!gl_FrontFacing && twoSide == 0) diffuse = 0.0;
  fragColor = vec4(color * (0.25 + 0.75 * diffuse), 1.0);
}
)";

// One triangle over the whole picture; the top row has `top`, the bottom row `bottom`.
constexpr const char* kBackgroundVertexShader = R"(#version 330 core
void main() {
  vec2 corner = vec2((gl_VertexID & 1) * 4.0 - 1.0, (gl_VertexID & 2) * 2.0 - 1.0);
  gl_Position = vec4(corner, 0.0, 1.0);
}
)";
constexpr const char* kBackgroundFragmentShader = R"(#version 330 core
uniform vec3 top;
uniform vec3 bottom;
uniform float height;
out vec4 fragColor;
void main() {
  float t = height > 1.0 ? clamp((gl_FragCoord.y - 0.5) / (height - 1.0), 0.0, 1.0) : 1.0;
  fragColor = vec4(mix(bottom, top, t), 1.0);
}
)";

// A part whose picture is smaller than this many pixels per unit of level of detail is drawn
// as its box.
constexpr float kLODPixels = 4.0f;
// The colour of parts that nothing else colours.
constexpr std::array<float, 3> kPartColor{0.72f, 0.74f, 0.78f};

std::array<float, 3> Unit(unsigned r, unsigned g, unsigned b) {
  return {r / 255.0f, g / 255.0f, b / 255.0f};
}

// Every triangle of a surface as it is drawn: the list, each strip, each fan.
template <class Visit>
void ForEachTriangle(const VUNSurfacicRep& rep, const Visit& visit) {
  const auto& list = rep.Triangles().indices;
  for (std::size_t i = 0; i + 2 < list.size(); i += 3) visit(list[i], list[i + 1], list[i + 2]);
  auto each = [&](const VUNSurfacicRep::FaceBuffer& buffer, bool strip) {
    for (std::size_t p = 0; p + 1 < buffer.offsets.size(); ++p) {
      const std::uint32_t begin = buffer.offsets[p], end = buffer.offsets[p + 1];
      if (end > buffer.indices.size()) return;
      for (std::uint32_t k = begin + 2; k < end; ++k)
        visit(strip ? buffer.indices[k - 2] : buffer.indices[begin], buffer.indices[k - 1],
              buffer.indices[k]);
    }
  };
  each(rep.Strips(), true);
  each(rep.Fans(), false);
}
}  // namespace

struct VUNQtSceneRenderer::Gpu {
  // One surface: its vertices and its indices (list, strips, fans) in one buffer each.
  struct Surface {
    const VUNSurfacicRep* rep = nullptr;
    GLuint vao = 0, vertices = 0, indices = 0;
    GLsizei triangles = 0;
    std::vector<GLsizei> stripCounts, fanCounts;
    std::vector<const void*> stripStarts, fanStarts;
    // The border edges (sides of one face only), found the first time they are drawn.
    bool edgesKnown = false;
    GLuint edges = 0;
    GLsizei edgeIndices = 0;
  };
  struct Part {
    const VUNScenePart* part = nullptr;
    std::vector<int> surfaces;
    QVector3D low, high;
    bool empty = true;
    // Occlusion culling: whether the part was hidden, and the query that watches it.
    bool occluded = false;
    GLuint query = 0;
    bool queried = false;  // the query has an answer to read
  };
  struct Program {
    GLuint id = 0;
    GLint modelView = -1, projection = -1, color = -1, lit = -1, twoSide = -1;
    GLint top = -1, bottom = -1, height = -1;
  };

  QOpenGLExtraFunctions* f = nullptr;
  MultiDrawElements multiDraw = nullptr;
  Program scene, background;
  GLuint emptyVao = 0;                 // the background's triangle needs no attribute
  GLuint boxVao = 0, boxBuffers[2]{};  // a unit cube for parts drawn as their box
  GLuint lineVao = 0, lineBuffer = 0;  // lines made for one frame
  std::vector<Surface> surfaces;
  std::vector<Part> parts;
  QVector3D low, high;
  bool hasBounds = false;
  // The multisampled picture and the picking picture, remade when their size changes.
  struct Target {
    GLuint fbo = 0, color = 0, depth = 0;
    int width = 0, height = 0, samples = 0;
  } msaa, pick;

  GLuint Compile(const char* vertex, const char* fragment, std::string& problem);
  void MakePrograms(std::string& problem);
  void MakeBox();
  void EnsureTarget(Target& target, int width, int height, int samples);
  void FreeTarget(Target& target);
  void EnsureEdges(Surface& surface);
  void DrawSurface(const Surface& surface) const;
  // The border edges of the parts shown, each part's in the colour `colorOf` gives it.
  template <class ColorOf>
  void DrawBorderEdges(const std::vector<const Part*>& shown, const ColorOf& colorOf, float thickness,
                       bool smooth);
  // A triangle over the whole picture, `top` at the top row, `bottom` at the bottom one.
  void DrawBackground(const std::array<float, 3>& top, const std::array<float, 3>& bottom, int height);
  // The part's box, in the colour set (it is the part while the level of detail says so).
  void DrawBox(const Part& part, const QMatrix4x4& view);
  void BeginQuery(Part& part);
  // The answer of the part's last query: whether any of what it watched showed.
  bool QueryShowed(Part& part);
  void DrawLines(const std::vector<float>& xyz, const QMatrix4x4& modelView, const QMatrix4x4& projection,
                 const std::array<float, 3>& color, float width, bool smooth);
  void Free();
};

GLuint VUNQtSceneRenderer::Gpu::Compile(const char* vertex, const char* fragment, std::string& problem) {
  auto stage = [&](GLenum kind, const char* source) -> GLuint {
    const GLuint shader = f->glCreateShader(kind);
    f->glShaderSource(shader, 1, &source, nullptr);
    f->glCompileShader(shader);
    GLint ok = 0;
    f->glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
      char log[512] = {};
      f->glGetShaderInfoLog(shader, sizeof log - 1, nullptr, log);
      problem = std::string("a shader does not compile: ") + log;
    }
    return shader;
  };
  const GLuint v = stage(GL_VERTEX_SHADER, vertex);
  const GLuint s = stage(GL_FRAGMENT_SHADER, fragment);
  const GLuint program = f->glCreateProgram();
  f->glAttachShader(program, v);
  f->glAttachShader(program, s);
  f->glLinkProgram(program);
  f->glDeleteShader(v);
  f->glDeleteShader(s);
  GLint linked = 0;
  f->glGetProgramiv(program, GL_LINK_STATUS, &linked);
  if (!linked && problem.empty()) problem = "a shader program does not link";
  return program;
}

void VUNQtSceneRenderer::Gpu::MakePrograms(std::string& problem) {
  scene.id = Compile(kSceneVertexShader, kSceneFragmentShader, problem);
  scene.modelView = f->glGetUniformLocation(scene.id, "modelView");
  scene.projection = f->glGetUniformLocation(scene.id, "projection");
  scene.color = f->glGetUniformLocation(scene.id, "color");
  scene.lit = f->glGetUniformLocation(scene.id, "lit");
  scene.twoSide = f->glGetUniformLocation(scene.id, "twoSide");
  background.id = Compile(kBackgroundVertexShader, kBackgroundFragmentShader, problem);
  background.top = f->glGetUniformLocation(background.id, "top");
  background.bottom = f->glGetUniformLocation(background.id, "bottom");
  background.height = f->glGetUniformLocation(background.id, "height");
  f->glGenVertexArrays(1, &emptyVao);
  f->glGenVertexArrays(1, &lineVao);
  f->glGenBuffers(1, &lineBuffer);
  f->glBindVertexArray(lineVao);
  f->glBindBuffer(GL_ARRAY_BUFFER, lineBuffer);
  f->glEnableVertexAttribArray(0);
  f->glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 0, nullptr);
  f->glBindVertexArray(0);
}

void VUNQtSceneRenderer::Gpu::MakeBox() {
  static const float corners[] = {0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0, 0, 0, 1, 1, 0, 1, 1, 1, 1, 0, 1, 1};
  static const std::uint32_t faces[] = {0, 2, 1, 0, 3, 2, 4, 5, 6, 4, 6, 7, 0, 1, 5, 0, 5, 4,
                                        2, 3, 7, 2, 7, 6, 1, 2, 6, 1, 6, 5, 0, 4, 7, 0, 7, 3};
  f->glGenVertexArrays(1, &boxVao);
  f->glGenBuffers(2, boxBuffers);
  f->glBindVertexArray(boxVao);
  f->glBindBuffer(GL_ARRAY_BUFFER, boxBuffers[0]);
  f->glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
  f->glEnableVertexAttribArray(0);
  f->glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 0, nullptr);
  f->glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, boxBuffers[1]);
  f->glBufferData(GL_ELEMENT_ARRAY_BUFFER, sizeof faces, faces, GL_STATIC_DRAW);
  f->glBindVertexArray(0);
}

void VUNQtSceneRenderer::Gpu::FreeTarget(Target& target) {
  if (target.fbo) f->glDeleteFramebuffers(1, &target.fbo);
  if (target.color) f->glDeleteRenderbuffers(1, &target.color);
  if (target.depth) f->glDeleteRenderbuffers(1, &target.depth);
  target = Target{};
}

void VUNQtSceneRenderer::Gpu::EnsureTarget(Target& target, int width, int height, int samples) {
  if (target.fbo && target.width == width && target.height == height && target.samples == samples) return;
  FreeTarget(target);
  target.width = width;
  target.height = height;
  target.samples = samples;
  f->glGenFramebuffers(1, &target.fbo);
  f->glGenRenderbuffers(1, &target.color);
  f->glGenRenderbuffers(1, &target.depth);
  f->glBindRenderbuffer(GL_RENDERBUFFER, target.color);
  f->glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
  f->glBindRenderbuffer(GL_RENDERBUFFER, target.depth);
  f->glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, width, height);
  f->glBindFramebuffer(GL_FRAMEBUFFER, target.fbo);
  f->glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, target.color);
  f->glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, target.depth);
}

void VUNQtSceneRenderer::Gpu::EnsureEdges(Surface& surface) {
  if (surface.edgesKnown) return;
  surface.edgesKnown = true;
  // Each side of each face once as (low, high); a side that occurs once is a border.
  std::vector<std::uint64_t> sides;
  ForEachTriangle(*surface.rep, [&](std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    if (a == b || b == c || a == c) return;  // a strip's degenerate joint
    auto side = [](std::uint32_t p, std::uint32_t q) {
      return (static_cast<std::uint64_t>(std::min(p, q)) << 32) | std::max(p, q);
    };
    sides.push_back(side(a, b));
    sides.push_back(side(b, c));
    sides.push_back(side(c, a));
  });
  std::sort(sides.begin(), sides.end());
  std::vector<std::uint32_t> border;
  for (std::size_t i = 0; i < sides.size();) {
    std::size_t j = i;
    while (j < sides.size() && sides[j] == sides[i]) ++j;
    if (j - i == 1) {
      border.push_back(static_cast<std::uint32_t>(sides[i] >> 32));
      border.push_back(static_cast<std::uint32_t>(sides[i] & 0xffffffffu));
    }
    i = j;
  }
  surface.edgeIndices = static_cast<GLsizei>(border.size());
  if (border.empty()) return;
  f->glGenBuffers(1, &surface.edges);
  f->glBindBuffer(GL_ARRAY_BUFFER, surface.edges);
  f->glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(border.size() * sizeof(std::uint32_t)),
                  border.data(), GL_STATIC_DRAW);
}

void VUNQtSceneRenderer::Gpu::DrawSurface(const Surface& surface) const {
  f->glBindVertexArray(surface.vao);
  if (surface.triangles > 0) f->glDrawElements(GL_TRIANGLES, surface.triangles, GL_UNSIGNED_INT, nullptr);
  if (!surface.stripCounts.empty())
    multiDraw(GL_TRIANGLE_STRIP, surface.stripCounts.data(), GL_UNSIGNED_INT, surface.stripStarts.data(),
              static_cast<GLsizei>(surface.stripCounts.size()));
  if (!surface.fanCounts.empty())
    multiDraw(GL_TRIANGLE_FAN, surface.fanCounts.data(), GL_UNSIGNED_INT, surface.fanStarts.data(),
              static_cast<GLsizei>(surface.fanCounts.size()));
}

void VUNQtSceneRenderer::Gpu::DrawBackground(const std::array<float, 3>& top,
                                             const std::array<float, 3>& bottom, int height) {
  f->glDisable(GL_DEPTH_TEST);
  f->glDisable(GL_CULL_FACE);
  f->glUseProgram(background.id);
  f->glUniform3f(background.top, top[0], top[1], top[2]);
  f->glUniform3f(background.bottom, bottom[0], bottom[1], bottom[2]);
  f->glUniform1f(background.height, static_cast<float>(height));
  f->glBindVertexArray(emptyVao);
  f->glDrawArrays(GL_TRIANGLES, 0, 3);
}

template <class ColorOf>
void VUNQtSceneRenderer::Gpu::DrawBorderEdges(const std::vector<const Part*>& shown, const ColorOf& colorOf,
                                              float thickness, bool smooth) {
  f->glUseProgram(scene.id);
  f->glUniform1i(scene.lit, 0);
  f->glLineWidth(thickness);
  if (smooth) {
    f->glEnable(GL_LINE_SMOOTH);
    f->glEnable(GL_BLEND);
    f->glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  }
  for (const Part* part : shown) {
    const std::array<float, 3>& color = colorOf(*part);
    f->glUniform3f(scene.color, color[0], color[1], color[2]);
    for (int index : part->surfaces) {
      Surface& surface = surfaces[static_cast<std::size_t>(index)];
      EnsureEdges(surface);
      if (surface.edgeIndices == 0) continue;
      f->glBindVertexArray(surface.vao);
      f->glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, surface.edges);
      f->glDrawElements(GL_LINES, surface.edgeIndices, GL_UNSIGNED_INT, nullptr);
      f->glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, surface.indices);  // the VAO keeps its faces
    }
  }
  f->glDisable(GL_LINE_SMOOTH);
  f->glDisable(GL_BLEND);
  f->glLineWidth(1.0f);
}

void VUNQtSceneRenderer::Gpu::DrawBox(const Part& part, const QMatrix4x4& view) {
  QMatrix4x4 box = view;
  box.translate(part.low);
  box.scale(part.high - part.low);
  f->glUniformMatrix4fv(scene.modelView, 1, GL_FALSE, box.constData());
  f->glDisable(GL_CULL_FACE);
  f->glBindVertexArray(boxVao);
  f->glDrawElements(GL_TRIANGLES, 36, GL_UNSIGNED_INT, nullptr);
  f->glUniformMatrix4fv(scene.modelView, 1, GL_FALSE, view.constData());
}

void VUNQtSceneRenderer::Gpu::BeginQuery(Part& part) {
  if (!part.query) f->glGenQueries(1, &part.query);
  f->glBeginQuery(GL_ANY_SAMPLES_PASSED, part.query);
  part.queried = true;
}

bool VUNQtSceneRenderer::Gpu::QueryShowed(Part& part) {
  if (!part.queried) return true;
  part.queried = false;
  GLuint samples = 1;
  f->glGetQueryObjectuiv(part.query, GL_QUERY_RESULT, &samples);
  return samples != 0;
}

void VUNQtSceneRenderer::Gpu::DrawLines(const std::vector<float>& xyz, const QMatrix4x4& modelView,
                                        const QMatrix4x4& projection, const std::array<float, 3>& color,
                                        float width, bool smooth) {
  if (xyz.size() < 6) return;
  f->glUseProgram(scene.id);
  f->glUniformMatrix4fv(scene.modelView, 1, GL_FALSE, modelView.constData());
  f->glUniformMatrix4fv(scene.projection, 1, GL_FALSE, projection.constData());
  f->glUniform3f(scene.color, color[0], color[1], color[2]);
  f->glUniform1i(scene.lit, 0);
  f->glBindVertexArray(lineVao);
  f->glBindBuffer(GL_ARRAY_BUFFER, lineBuffer);
  f->glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(xyz.size() * sizeof(float)), xyz.data(),
                  GL_STREAM_DRAW);
  f->glLineWidth(width);
  if (smooth) {
    f->glEnable(GL_LINE_SMOOTH);
    f->glEnable(GL_BLEND);
    f->glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  }
  f->glDrawArrays(GL_LINES, 0, static_cast<GLsizei>(xyz.size() / 3));
  if (smooth) {
    f->glDisable(GL_LINE_SMOOTH);
    f->glDisable(GL_BLEND);
  }
  f->glLineWidth(1.0f);
}

void VUNQtSceneRenderer::Gpu::Free() {
  for (Surface& s : surfaces) {
    f->glDeleteVertexArrays(1, &s.vao);
    f->glDeleteBuffers(1, &s.vertices);
    f->glDeleteBuffers(1, &s.indices);
    if (s.edges) f->glDeleteBuffers(1, &s.edges);
  }
  surfaces.clear();
  for (Part& part : parts)
    if (part.query) f->glDeleteQueries(1, &part.query);
  parts.clear();
  FreeTarget(msaa);
  FreeTarget(pick);
  f->glDeleteVertexArrays(1, &emptyVao);
  f->glDeleteVertexArrays(1, &boxVao);
  f->glDeleteBuffers(2, boxBuffers);
  f->glDeleteVertexArrays(1, &lineVao);
  f->glDeleteBuffers(1, &lineBuffer);
  f->glDeleteProgram(scene.id);
  f->glDeleteProgram(background.id);
}

VUNQtSceneRenderer::VUNQtSceneRenderer() = default;
VUNQtSceneRenderer::~VUNQtSceneRenderer() = default;

void VUNQtSceneRenderer::Release() {
  if (gpu_ && QOpenGLContext::currentContext()) gpu_->Free();
  gpu_.reset();
}

bool VUNQtSceneRenderer::Upload(const VUN3DViewpoint& scene, std::string* problem) {
  std::string why;
  QOpenGLContext* context = QOpenGLContext::currentContext();
  if (!context) why = "no OpenGL context is current";
  const QSurfaceFormat format = context ? context->format() : QSurfaceFormat();
  if (why.empty() && (context->isOpenGLES() || format.version() < qMakePair(3, 3)))
    why = "OpenGL 3.3 is needed, the display gives " + std::to_string(format.majorVersion()) + "." +
          std::to_string(format.minorVersion());
  MultiDrawElements multiDraw =
      context ? reinterpret_cast<MultiDrawElements>(context->getProcAddress("glMultiDrawElements")) : nullptr;
  if (why.empty() && !multiDraw) why = "the OpenGL driver has no glMultiDrawElements";
  if (why.empty()) {
    Release();
    gpu_ = std::make_unique<Gpu>();
    gpu_->f = context->extraFunctions();
    gpu_->multiDraw = multiDraw;
    gpu_->MakePrograms(why);
    gpu_->MakeBox();
  }
  if (!why.empty()) {
    if (problem) *problem = why;
    gpu_.reset();
    return false;
  }
  QOpenGLExtraFunctions* f = gpu_->f;
  for (VUNScenePart* part : scene.GetParts()) {
    Gpu::Part drawn;
    drawn.part = part;
    const VUN3DBagRep* bag = part->GetRep();
    for (VUN3DRep* child : bag ? bag->GetChildren() : std::vector<VUN3DRep*>()) {
      const auto* rep = dynamic_cast<const VUNSurfacicRep*>(child);
      if (!rep || rep->Vertices().size() < 3) continue;
      Gpu::Surface s;
      s.rep = rep;
      const std::vector<float>& v = rep->Vertices();
      for (std::size_t i = 0; i + 2 < v.size(); i += 3) {
        const QVector3D p(v[i], v[i + 1], v[i + 2]);
        if (drawn.empty) drawn.low = drawn.high = p;
        drawn.low = QVector3D(std::min(drawn.low.x(), p.x()), std::min(drawn.low.y(), p.y()),
                              std::min(drawn.low.z(), p.z()));
        drawn.high = QVector3D(std::max(drawn.high.x(), p.x()), std::max(drawn.high.y(), p.y()),
                               std::max(drawn.high.z(), p.z()));
        drawn.empty = false;
      }
      // The list, the strips and the fans one after the other in one index buffer; each strip
      // and fan is drawn from its stored start.
      const auto& list = rep->Triangles().indices;
      const auto& strips = rep->Strips();
      const auto& fans = rep->Fans();
      const std::size_t total = list.size() + strips.indices.size() + fans.indices.size();
      s.triangles = static_cast<GLsizei>(list.size() - list.size() % 3);
      auto starts = [](const VUNSurfacicRep::FaceBuffer& buffer, std::size_t base,
                       std::vector<GLsizei>& counts, std::vector<const void*>& begins) {
        for (std::size_t p = 0; p + 1 < buffer.offsets.size(); ++p) {
          const std::uint32_t begin = buffer.offsets[p], end = buffer.offsets[p + 1];
          if (end <= begin || end > buffer.indices.size()) continue;
          counts.push_back(static_cast<GLsizei>(end - begin));
          begins.push_back(reinterpret_cast<const void*>((base + begin) * sizeof(std::uint32_t)));
        }
      };
      starts(strips, list.size(), s.stripCounts, s.stripStarts);
      starts(fans, list.size() + strips.indices.size(), s.fanCounts, s.fanStarts);

      f->glGenVertexArrays(1, &s.vao);
      f->glGenBuffers(1, &s.vertices);
      f->glGenBuffers(1, &s.indices);
      f->glBindVertexArray(s.vao);
      f->glBindBuffer(GL_ARRAY_BUFFER, s.vertices);
      f->glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(v.size() * sizeof(float)), v.data(),
                      GL_STATIC_DRAW);
      f->glEnableVertexAttribArray(0);
      f->glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 0, nullptr);
      f->glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, s.indices);
      const auto bytes = static_cast<GLsizeiptr>(total * sizeof(std::uint32_t));
      f->glBufferData(GL_ELEMENT_ARRAY_BUFFER, bytes, nullptr, GL_STATIC_DRAW);
      GLintptr at = 0;
      for (const auto* indices : {&list, &strips.indices, &fans.indices}) {
        const auto size = static_cast<GLsizeiptr>(indices->size() * sizeof(std::uint32_t));
        if (size > 0) f->glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, at, size, indices->data());
        at += size;
      }
      f->glBindVertexArray(0);
      drawn.surfaces.push_back(static_cast<int>(gpu_->surfaces.size()));
      gpu_->surfaces.push_back(std::move(s));
    }
    if (!drawn.empty) {
      if (!gpu_->hasBounds) {
        gpu_->low = drawn.low;
        gpu_->high = drawn.high;
      }
      gpu_->hasBounds = true;
      gpu_->low = QVector3D(std::min(gpu_->low.x(), drawn.low.x()), std::min(gpu_->low.y(), drawn.low.y()),
                            std::min(gpu_->low.z(), drawn.low.z()));
      gpu_->high =
          QVector3D(std::max(gpu_->high.x(), drawn.high.x()), std::max(gpu_->high.y(), drawn.high.y()),
                    std::max(gpu_->high.z(), drawn.high.z()));
    }
    gpu_->parts.push_back(std::move(drawn));
  }
  camera_ = FramingCamera();
  return true;
}

VUNQtCamera VUNQtSceneRenderer::FramingCamera() const {
  VUNQtCamera camera = camera_;
  if (gpu_ && gpu_->hasBounds)
    camera.Fit(gpu_->low, gpu_->high);
  else
    camera.Fit(QVector3D(-50, -50, -50), QVector3D(50, 50, 50));
  return camera;
}

namespace {
// The size in pixels of the picture of the box from `low` to `high` (its larger side on the
// screen); infinite when part of it is behind the eye.
float ProjectedSize(const QMatrix4x4& toClip, const QVector3D& low, const QVector3D& high, int width,
                    int height) {
  float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
  for (int corner = 0; corner < 8; ++corner) {
    const QVector4D p = toClip * QVector4D(corner & 1 ? high.x() : low.x(), corner & 2 ? high.y() : low.y(),
                                           corner & 4 ? high.z() : low.z(), 1.0f);
    if (p.w() <= 1e-6f) return INFINITY;
    const float x = (p.x() / p.w() * 0.5f + 0.5f) * width;
    const float y = (p.y() / p.w() * 0.5f + 0.5f) * height;
    x0 = std::min(x0, x);
    x1 = std::max(x1, x);
    y0 = std::min(y0, y);
    y1 = std::max(y1, y);
  }
  return std::max(x1 - x0, y1 - y0);
}

bool Contains(const std::vector<const VUNScenePart*>& parts, const VUNScenePart* part) {
  return std::find(parts.begin(), parts.end(), part) != parts.end();
}

// The dashes of the lines `xyz` (two points each) under a 16-bit line pattern, each bit
// `ratio` pixels long on the screen, the first bit the lowest, as OpenGL stipples lines.
std::vector<float> Dashed(const std::vector<float>& xyz, const QMatrix4x4& toClip, int width, int height,
                          unsigned short pattern, unsigned short ratio) {
  std::vector<float> dashes;
  const float bit = static_cast<float>(std::max<unsigned short>(ratio, 1));
  auto pixel = [&](const QVector3D& p) {
    const QVector4D c = toClip * QVector4D(p, 1.0f);
    const float w = std::max(c.w(), 1e-6f);
    return QVector2D(c.x() / w * 0.5f * width, c.y() / w * 0.5f * height);
  };
  for (std::size_t i = 0; i + 5 < xyz.size(); i += 6) {
    const QVector3D a(xyz[i], xyz[i + 1], xyz[i + 2]), b(xyz[i + 3], xyz[i + 4], xyz[i + 5]);
    const float length = (pixel(b) - pixel(a)).length();
    const int bits = std::min(static_cast<int>(std::ceil(length / bit)), 4096);
    for (int k = 0; k < bits; ++k) {
      if (!(pattern & (1u << (k % 16)))) continue;
      int end = k + 1;  // a run of set bits is one dash
      while (end < bits && (pattern & (1u << (end % 16)))) ++end;
      const QVector3D p = a + (b - a) * std::min(1.0f, k * bit / length);
      const QVector3D q = a + (b - a) * std::min(1.0f, end * bit / length);
      for (const QVector3D& point : {p, q})
        for (int c = 0; c < 3; ++c) dashes.push_back(point[c]);
      k = end;
    }
  }
  return dashes;
}

void AddLine(std::vector<float>& out, const QVector3D& p, const QVector3D& q) {
  for (const QVector3D& end : {p, q})
    for (int c = 0; c < 3; ++c) out.push_back(end[c]);
}

// The gauge in pixels: a ruler along the bottom and the left side of a `width` by `height`
// picture with a tick every `tick` pixels, every fifth one longer.
std::vector<float> GaugeLines(int width, int height, float tick) {
  std::vector<float> ruler;
  auto line = [&](float x0, float y0, float x1, float y1) {
    AddLine(ruler, QVector3D(x0, y0, 0), QVector3D(x1, y1, 0));
  };
  line(0.5f, 8.5f, static_cast<float>(width), 8.5f);
  line(8.5f, 0.5f, 8.5f, static_cast<float>(height));
  for (int k = 0; k * tick < width; ++k) line(8.5f + k * tick, 8.5f, 8.5f + k * tick, k % 5 ? 14.5f : 20.5f);
  for (int k = 0; k * tick < height; ++k) line(8.5f, 8.5f + k * tick, k % 5 ? 14.5f : 20.5f, 8.5f + k * tick);
  return ruler;
}

// The twelve edges of the box from `low` to `high`, two points each.
std::vector<float> BoxEdges(const QVector3D& low, const QVector3D& high) {
  auto corner = [&](int k) {
    return QVector3D(k & 1 ? high.x() : low.x(), k & 2 ? high.y() : low.y(), k & 4 ? high.z() : low.z());
  };
  std::vector<float> edges;
  for (int k = 0; k < 8; ++k)
    for (int axis = 0; axis < 3; ++axis)
      if (!(k & (1 << axis))) AddLine(edges, corner(k), corner(k | (1 << axis)));  // each from its lower end
  return edges;
}

// A circle of `radius` around `centre` in the plane of `right` and `up`, as lines.
std::vector<float> Circle(const QVector3D& centre, const QVector3D& right, const QVector3D& up,
                          float radius) {
  constexpr int kSteps = 96;
  std::vector<float> circle;
  auto at = [&](int k) {
    const float a = 6.2831853f * static_cast<float>(k) / kSteps;
    return centre + (right * std::cos(a) + up * std::sin(a)) * radius;
  };
  for (int k = 0; k < kSteps; ++k) AddLine(circle, at(k), at(k + 1));
  return circle;
}

// The scale plane of `viewer`: a square grid in its ground plane, under the scene's box when
// there is one, its main lines every step and the graduations between them.
void ScalePlaneLines(const VUNViewer& viewer, bool hasBounds, const QVector3D& low, const QVector3D& high,
                     std::vector<float>& main, std::vector<float>& graduations) {
  const VUNViewer::ScalePlane& plane = viewer.GetScalePlane();
  QVector3D u(1, 0, 0), w(0, 1, 0);
  if (const auto* viewer3d = dynamic_cast<const VUN3DViewer*>(&viewer)) {
    const VUNMathDirection& a = viewer3d->GetGroundFirst();
    const VUNMathDirection& c = viewer3d->GetGroundSecond();
    u = QVector3D(static_cast<float>(a.x), static_cast<float>(a.y), static_cast<float>(a.z)).normalized();
    w = QVector3D(static_cast<float>(c.x), static_cast<float>(c.y), static_cast<float>(c.z)).normalized();
  }
  const QVector3D normal = QVector3D::crossProduct(u, w).normalized();
  const QVector3D centre = hasBounds ? (low + high) * 0.5f : QVector3D();
  float below = 0;
  if (hasBounds)
    for (int k = 0; k < 8; ++k) {
      const QVector3D corner(k & 1 ? high.x() : low.x(), k & 2 ? high.y() : low.y(),
                             k & 4 ? high.z() : low.z());
      below = std::min(below, QVector3D::dotProduct(corner - centre, normal));
    }
  const QVector3D origin = centre + normal * below;
  const float half = plane.size * plane.scale * 0.5f;
  const float step = std::max(plane.step * plane.scale, half / 200.0f);
  const int subdivisions = std::clamp(plane.subdivisions, 1, 20);
  const float fine = step / static_cast<float>(subdivisions);
  const int count = static_cast<int>(std::floor(half / fine));
  for (int k = -count; k <= count; ++k) {
    const float at = static_cast<float>(k) * fine;
    std::vector<float>& out = k % subdivisions == 0 ? main : graduations;
    AddLine(out, origin + u * at - w * half, origin + u * at + w * half);
    AddLine(out, origin + w * at - u * half, origin + w * at + u * half);
  }
}

// A round length (1, 2 or 5 times a power of ten) near `length`.
float RoundLength(float length) {
  const float power = std::pow(10.0f, std::floor(std::log10(std::max(length, 1e-12f))));
  const float mantissa = length / power;
  return (mantissa < 1.5f ? 1.0f : mantissa < 3.5f ? 2.0f : mantissa < 7.5f ? 5.0f : 10.0f) * power;
}
}  // namespace

namespace {
// The size in pixels of each part's picture (ProjectedSize), worked out by `threads` threads
// over parts of the list when there are enough parts to share.
template <class Parts>
std::vector<float> ProjectedSizes(const Parts& parts, const QMatrix4x4& toClip, int width, int height,
                                  int threads) {
  std::vector<float> sizes(parts.size(), 0.0f);
  auto measure = [&](std::size_t begin, std::size_t end) {
    for (std::size_t i = begin; i < end; ++i)
      if (!parts[i].empty) sizes[i] = ProjectedSize(toClip, parts[i].low, parts[i].high, width, height);
  };
  constexpr std::size_t kPartsPerThread = 256;
  const std::size_t count = std::clamp<std::size_t>(parts.size() / kPartsPerThread, 1,
                                                    static_cast<std::size_t>(std::max(threads, 1)));
  if (count == 1) {
    measure(0, parts.size());
    return sizes;
  }
  std::vector<std::thread> workers;
  const std::size_t share = (parts.size() + count - 1) / count;
  for (std::size_t t = 1; t < count; ++t)
    workers.emplace_back(measure, t * share, std::min(parts.size(), (t + 1) * share));
  measure(0, std::min(parts.size(), share));
  for (std::thread& worker : workers) worker.join();
  return sizes;
}
}  // namespace

void VUNQtSceneRenderer::Draw(VUNViewer& viewer, int width, int height) {
  drawn_ = culled_ = 0;
  if (!gpu_ || width <= 0 || height <= 0) return;
  Gpu& g = *gpu_;
  QOpenGLExtraFunctions* f = g.f;
  GLint target = 0;
  f->glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &target);

  // Full-scene anti-aliasing: the picture is drawn multisampled, then resolved into the
  // framebuffer that was bound.
  GLint maxSamples = 0;
  f->glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
  const VUNGraphicSupport* support = viewer.GetSupport();
  const int asked = support ? support->GetNbJitteringSamples() : 0;
  samples_ = asked >= 2 ? std::min(asked, static_cast<int>(maxSamples)) : 0;
  if (samples_ >= 2) {
    g.EnsureTarget(g.msaa, width, height, samples_);
    f->glBindFramebuffer(GL_FRAMEBUFFER, g.msaa.fbo);
  }
  f->glViewport(0, 0, width, height);

  // The background: the window's colour at the top, towards white at the bottom when graduated.
  const std::array<float, 3>& bg = frame_.background;
  std::array<float, 3> bottom = bg;
  if (frame_.graduated)
    for (float& c : bottom) c += (1.0f - c) * 0.45f;
  g.DrawBackground(bg, bottom, height);

  f->glEnable(GL_DEPTH_TEST);
  f->glDepthFunc(GL_LEQUAL);
  const QMatrix4x4 centreView = camera_.View();
  // The scale plane may reach far beyond the scene: the depth range holds it too.
  float reach = 0;
  if (viewer.IsScalePlaneActivated()) {
    const VUNViewer::ScalePlane& plane = viewer.GetScalePlane();
    reach = camera_.Radius() + std::abs(plane.size * plane.scale) * 0.75f;
  }
  const QMatrix4x4 projection = camera_.Projection(width, height, reach);
  const std::vector<float> sizes =
      ProjectedSizes(g.parts, projection * centreView, width, height, viewer.GetCullingThreads());

  // Quality while still or moving: parts smaller than the culling size are left out, parts
  // smaller than the level of detail allows are drawn as their box.
  const int cull = frame_.moving ? viewer.GetDynamicCull() : viewer.GetStaticCull();
  const float lod = frame_.moving ? viewer.GetDynamicLOD() : viewer.GetStaticLOD();
  // Back-face culling as stored: 1 culls the faces of closed surfaces, 2 every face.
  const int backFaces = VUNGetBackFaceCullingMode();
  const bool twoSide = VUNGetTwoSideLightingMode() != 0;
  // Edge smoothing draws the lines blended; its offset pushes the faces behind their edges.
  const bool smooth = viewer.GetAntiAliasingMode() == 1;
  const float offset = 2.0f + 8.0f * VUNGetAntiAliasingOffset();
  const bool borders = VUNGetBorderEdgesMode() != 0;
  const bool allZBuffer = VUNGetAllZBufferElementMode() != 0;
  unsigned r = 0, gr = 0, b = 0;
  VUNGetPreselectedElementRGB(r, gr, b);
  const std::array<float, 3> preselected = Unit(r, gr, b);
  const VUNColorMap* map = viewer.GetVUNColormap();
  const std::array<float, 3> selected = map->GetColor(VUNColorMap::kSelectedElement);
  const std::array<float, 3> selectedEdge = map->GetColor(VUNColorMap::kSelectedEdge);

  // The scene from one eye; in stereo the left eye's picture is red, the right one's green
  // and blue, over each other.
  const bool occlusionMode = viewer.GetOcclusionCullingMode() != 0;
  // What the last picture's queries found: a part none of which showed is hidden.
  for (Gpu::Part& part : g.parts) {
    if (part.queried) part.occluded = occlusionMode && !g.QueryShowed(part);
    if (!occlusionMode) part.occluded = false;
  }
  occluded_ = 0;
  bool firstEye = true;
  std::array<GLboolean, 3> colorMask{GL_TRUE, GL_TRUE, GL_TRUE};
  auto drawScene = [&](const QMatrix4x4& view) {
    f->glClear(GL_DEPTH_BUFFER_BIT);
    drawn_ = culled_ = 0;
    f->glUseProgram(g.scene.id);
    f->glUniformMatrix4fv(g.scene.modelView, 1, GL_FALSE, view.constData());
    f->glUniformMatrix4fv(g.scene.projection, 1, GL_FALSE, projection.constData());
    f->glUniform1i(g.scene.twoSide, twoSide ? 1 : 0);
    f->glEnable(GL_POLYGON_OFFSET_FILL);
    // A constant offset alone: one growing with the slope would push the front faces at a
    // closed surface's outline behind its back faces, which then show as a dark seam.
    f->glPolygonOffset(0, offset);
    auto drawPart = [&](const Gpu::Part& part, float size) {
      const bool isSelected = Contains(frame_.selected, part.part);
      const bool isPreselected = !isSelected && part.part == frame_.preselected;
      const std::array<float, 3>& color = isSelected ? selected : isPreselected ? preselected : kPartColor;
      f->glUniform3f(g.scene.color, color[0], color[1], color[2]);
      // Highlighted parts are drawn in their colour alone, so that it reads as it is set.
      f->glUniform1i(g.scene.lit, isSelected || isPreselected ? 0 : 1);
      if (lod > 0 && size < lod * kLODPixels) {
        g.DrawBox(part, view);
        return;
      }
      for (int index : part.surfaces) {
        Gpu::Surface& surface = g.surfaces[static_cast<std::size_t>(index)];
        bool cullIt = backFaces == 2;
        if (backFaces == 1) {
          g.EnsureEdges(surface);
          cullIt = surface.edgeIndices == 0;  // closed: no border edge
        }
        if (cullIt)
          f->glEnable(GL_CULL_FACE);
        else
          f->glDisable(GL_CULL_FACE);
        g.DrawSurface(surface);
      }
    };
    std::vector<std::size_t> order;
    for (std::size_t i = 0; i < g.parts.size(); ++i) {
      if (g.parts[i].empty) continue;
      if (sizes[i] < static_cast<float>(cull)) {
        ++culled_;
        continue;
      }
      order.push_back(i);
    }
    // Occlusion culling: the parts nearest first; a part hidden in the last picture is drawn
    // only when its box shows past what is drawn before it, and each part drawn is watched by
    // a query that tells the next picture whether any of it showed.
    const bool occlusion = occlusionMode && firstEye;
    if (occlusion) {
      std::vector<float> depth(g.parts.size());
      for (std::size_t i : order) depth[i] = -view.map((g.parts[i].low + g.parts[i].high) * 0.5f).z();
      std::sort(order.begin(), order.end(),
                [&](std::size_t a, std::size_t b) { return depth[a] < depth[b]; });
    }
    std::vector<std::size_t> hidden;
    for (std::size_t i : order) {
      Gpu::Part& part = g.parts[i];
      if (occlusion && part.occluded) {
        hidden.push_back(i);
        continue;
      }
      if (occlusion) g.BeginQuery(part);
      drawPart(part, sizes[i]);
      if (occlusion) f->glEndQuery(GL_ANY_SAMPLES_PASSED);
    }
    for (std::size_t i : hidden) {
      Gpu::Part& part = g.parts[i];
      f->glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
      f->glDepthMask(GL_FALSE);
      g.BeginQuery(part);
      g.DrawBox(part, view);
      f->glEndQuery(GL_ANY_SAMPLES_PASSED);
      f->glDepthMask(GL_TRUE);
      f->glColorMask(colorMask[0], colorMask[1], colorMask[2], GL_TRUE);
      part.occluded = !g.QueryShowed(part);
      if (part.occluded) {
        ++occluded_;
        continue;
      }
      drawPart(part, sizes[i]);
    }
    std::vector<const Gpu::Part*> shown;
    for (std::size_t i : order)
      if (!g.parts[i].occluded || !occlusion) shown.push_back(&g.parts[i]);
    drawn_ = static_cast<int>(shown.size());
    f->glDisable(GL_CULL_FACE);
    f->glDisable(GL_POLYGON_OFFSET_FILL);

    if (borders) {
      unsigned er = 0, eg = 0, eb = 0;
      VUNGetBorderEdgesRGB(er, eg, eb);
      const std::array<float, 3> edgeColor = Unit(er, eg, eb);
      const float thickness = static_cast<float>(std::max(1, VUNGetBorderEdgesThickness()));
      g.DrawBorderEdges(
          shown,
          [&](const Gpu::Part& part) -> const std::array<float, 3>& {
            return Contains(frame_.selected, part.part) ? selectedEdge : edgeColor;
          },
          thickness, smooth);
    }

    if (viewer.IsScalePlaneActivated()) {
      std::vector<float> main, graduations;
      ScalePlaneLines(viewer, g.hasBounds, g.low, g.high, main, graduations);
      g.DrawLines(graduations, view, projection, {0.55f, 0.55f, 0.6f}, 1.0f, smooth);
      g.DrawLines(main, view, projection, {0.85f, 0.85f, 0.9f}, 1.5f, smooth);
    }

    // The preselected part's box, in the preselection colour and line type.
    const Gpu::Part* pointed = nullptr;
    for (const Gpu::Part* part : shown)
      if (part->part == frame_.preselected && !Contains(frame_.selected, part->part)) pointed = part;
    if (pointed) {
      std::vector<float> edges = BoxEdges(pointed->low, pointed->high);
      unsigned short pattern = 0xFFFF, ratio = 1, kind = 0;
      VUNGetLinetype(VUNGetPreselectedElement(), &pattern, &ratio, &kind);
      // A dashed line type cuts the lines into its dashes; the font's line types draw solid.
      if (kind == 1 && pattern != 0xFFFF)
        edges = Dashed(edges, projection * view, width, height, pattern, ratio);
      // Unless every element is kept in the depth buffer, the box shows through what hides it.
      if (!allZBuffer) f->glDisable(GL_DEPTH_TEST);
      g.DrawLines(edges, view, projection, preselected, 1.0f, smooth);
      f->glEnable(GL_DEPTH_TEST);
    }
  };
  if (VUNGetStereoMode() != 0) {
    const float half = camera_.Radius() * 0.03f;
    for (int eye = 0; eye < 2; ++eye) {
      QMatrix4x4 view;
      view.translate(eye == 0 ? half : -half, 0, 0);
      colorMask = {eye == 0, eye == 1, eye == 1};
      f->glColorMask(colorMask[0], colorMask[1], colorMask[2], GL_TRUE);
      drawScene(view * centreView);
      firstEye = false;
    }
    f->glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  } else {
    drawScene(centreView);
  }
  const QMatrix4x4& view = centreView;

  // The pixel-space overlays below are drawn without depth.
  f->glDisable(GL_DEPTH_TEST);
  QMatrix4x4 pixels;
  pixels.ortho(0, static_cast<float>(width), 0, static_cast<float>(height), -1, 1);

  // The rotation sphere: the circle the eye turns on, around the centre.
  if (frame_.rotationSphere) {
    const QVector3D right(view(0, 0), view(0, 1), view(0, 2)), up(view(1, 0), view(1, 1), view(1, 2));
    g.DrawLines(Circle(camera_.Centre(), right, up, camera_.Radius()), view, projection, {0.9f, 0.9f, 0.3f},
                1.0f, smooth);
  }

  // The gauge: a ruler along the bottom and the left side, ticks at a round length of the
  // scene at the centre's depth, every fifth one longer.
  if (viewer.IsGaugeActivated()) {
    const float pixel =
        2.0f * camera_.Distance() * std::tan(VUNQtCamera::kOpening * 0.5f * 3.14159265f / 180.0f) / height;
    const float tick = RoundLength(pixel * 20.0f) / pixel;  // pixels between ticks
    const std::vector<float> ruler = GaugeLines(width, height, tick);
    g.DrawLines(ruler, QMatrix4x4(), pixels, {1.0f, 1.0f, 1.0f}, 1.0f, false);
  }

  f->glBindVertexArray(0);
  f->glUseProgram(0);
  if (samples_ >= 2) {
    f->glBindFramebuffer(GL_READ_FRAMEBUFFER, g.msaa.fbo);
    f->glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(target));
    f->glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  }
  f->glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(target));
}

const VUNScenePart* VUNQtSceneRenderer::PartAt(VUNViewer& viewer, int x, int y, int width, int height) {
  if (!gpu_ || x < 0 || y < 0 || x >= width || y >= height) return nullptr;
  Gpu& g = *gpu_;
  QOpenGLExtraFunctions* f = g.f;
  GLint target = 0;
  f->glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &target);
  g.EnsureTarget(g.pick, width, height, 0);
  f->glBindFramebuffer(GL_FRAMEBUFFER, g.pick.fbo);
  f->glViewport(0, 0, width, height);
  // Only the pixel asked for is drawn; each part in a colour that is its number.
  f->glEnable(GL_SCISSOR_TEST);
  f->glScissor(x, height - 1 - y, 1, 1);
  f->glClearColor(0, 0, 0, 0);
  f->glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  f->glEnable(GL_DEPTH_TEST);
  const QMatrix4x4 view = camera_.View();
  const QMatrix4x4 projection = camera_.Projection(width, height);
  const QMatrix4x4 toClip = projection * view;
  const int cull = frame_.moving ? viewer.GetDynamicCull() : viewer.GetStaticCull();
  f->glUseProgram(g.scene.id);
  f->glUniformMatrix4fv(g.scene.modelView, 1, GL_FALSE, view.constData());
  f->glUniformMatrix4fv(g.scene.projection, 1, GL_FALSE, projection.constData());
  f->glUniform1i(g.scene.lit, 0);
  for (std::size_t i = 0; i < g.parts.size(); ++i) {
    const Gpu::Part& part = g.parts[i];
    if (part.empty || ProjectedSize(toClip, part.low, part.high, width, height) < static_cast<float>(cull))
      continue;
    const auto number = static_cast<unsigned>(i + 1);
    f->glUniform3f(g.scene.color, (number & 0xff) / 255.0f, ((number >> 8) & 0xff) / 255.0f,
                   ((number >> 16) & 0xff) / 255.0f);
    for (int index : part.surfaces) g.DrawSurface(g.surfaces[static_cast<std::size_t>(index)]);
  }
  unsigned char pixel[4] = {};
  f->glReadPixels(x, height - 1 - y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
  f->glDisable(GL_SCISSOR_TEST);
  f->glBindVertexArray(0);
  f->glUseProgram(0);
  f->glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(target));
  const unsigned number = pixel[0] | (pixel[1] << 8) | (pixel[2] << 16);
  return number >= 1 && number <= g.parts.size() ? g.parts[number - 1].part : nullptr;
}

VUNQtSceneRenderer::Frame VUNQtSceneRenderer::FrameOf(VUNSession& session) {
  Frame frame;
  VUNFrmWindow* window = session.Layout().GetCurrentWindow();
  VUNViewer* viewer = window ? window->GetViewer() : nullptr;
  if (window) frame.background = window->GetBackgroundColor();
  const auto* viewer3d = dynamic_cast<const VUN3DViewer*>(viewer);
  if (viewer3d && viewer3d->IsNoShowSpace()) frame.background = viewer->GetNoShowBackgroundColor();
  frame.graduated = VUNGetColorBackgroundMode() != 0;
  if (VUNCSO* cso = session.Editor().GetCSO()) {
    cso->InitElementList();
    while (VUNBaseUnknown* element = cso->NextElement()) {
      const auto* path = dynamic_cast<const VUNPathElement*>(element);
      if (const auto* part = path ? dynamic_cast<const VUNScenePart*>(path->GetLeaf()) : nullptr)
        frame.selected.push_back(part);
    }
  }
  return frame;
}

QImage VUNQtSceneRenderer::Picture(VUNViewer& viewer, int width, int height) {
  if (!gpu_ || width <= 0 || height <= 0) return QImage();
  Gpu& g = *gpu_;
  QOpenGLExtraFunctions* f = g.f;
  GLint target = 0;
  f->glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &target);
  Gpu::Target picture;
  g.EnsureTarget(picture, width, height, 0);
  Draw(viewer, width, height);
  f->glBindFramebuffer(GL_FRAMEBUFFER, picture.fbo);
  QImage image(width, height, QImage::Format_RGBA8888);
  f->glPixelStorei(GL_PACK_ALIGNMENT, 4);
  f->glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, image.bits());
  g.FreeTarget(picture);
  f->glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(target));
  // OpenGL's rows go up from the bottom; an image's go down from the top.
  return image.mirrored(false, true).convertToFormat(QImage::Format_RGB32);
}
