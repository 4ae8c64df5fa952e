// The least OpenGL that draws a model file: Assimp's import (the flags of the model import
// library for a file that is not glTF), every mesh's positions and normals in one vertex
// buffer and its triangles in one index buffer, drawn with one glDrawElements by a minimal
// shader (a colour lit by the normal) with the depth test on. The limit that the 3D view's
// benchmark compares the project's renderer with, in the same process (bench_view_frame) and
// as a program of its own (plain_gl_view).
#pragma once

#include <assimp/cimport.h>
#include <assimp/postprocess.h>
#include <assimp/scene.h>

#include <QMatrix4x4>
#include <QOpenGLExtraFunctions>
#include <QQuaternion>
#include <QVector3D>
#include <QtMath>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class VUNPlainGLScene {
 public:
  static constexpr unsigned kImportFlags = aiProcess_JoinIdenticalVertices | aiProcess_ValidateDataStructure;

  // Reads `file`; false with Assimp's reason, or when it holds no triangle.
  bool Import(const char* file, std::string& error) {
    const aiScene* scene = aiImportFile(file, kImportFlags);
    if (!scene) {
      error = aiGetErrorString();
      return false;
    }
    for (unsigned m = 0; m < scene->mNumMeshes; ++m) {
      const aiMesh* mesh = scene->mMeshes[m];
      const auto base = static_cast<std::uint32_t>(vertices_.size() / 6);
      for (unsigned v = 0; v < mesh->mNumVertices; ++v) {
        const aiVector3D p = mesh->mVertices[v];
        const aiVector3D n = mesh->HasNormals() ? mesh->mNormals[v] : aiVector3D(0, 0, 1);
        vertices_.insert(vertices_.end(), {p.x, p.y, p.z, n.x, n.y, n.z});
        low_ = {std::min(low_.x(), p.x), std::min(low_.y(), p.y), std::min(low_.z(), p.z)};
        high_ = {std::max(high_.x(), p.x), std::max(high_.y(), p.y), std::max(high_.z(), p.z)};
      }
      for (unsigned f = 0; f < mesh->mNumFaces; ++f) {
        const aiFace& face = mesh->mFaces[f];
        if (face.mNumIndices != 3) continue;
        for (unsigned i = 0; i < 3; ++i) indices_.push_back(base + face.mIndices[i]);
      }
    }
    aiReleaseImport(scene);
    if (indices_.empty()) error = "no triangle";
    return !indices_.empty();
  }

  std::size_t Triangles() const { return indices_.size() / 3; }

  // In the current context: the buffers and the shader, once.
  bool Upload(QOpenGLExtraFunctions& gl, std::string& error) {
    gl.glGenVertexArrays(1, &vao_);
    gl.glBindVertexArray(vao_);
    gl.glGenBuffers(1, &vbo_);
    gl.glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    gl.glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices_.size() * sizeof(float)), vertices_.data(),
                    GL_STATIC_DRAW);
    gl.glGenBuffers(1, &ibo_);
    gl.glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    gl.glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices_.size() * sizeof(std::uint32_t)),
                    indices_.data(), GL_STATIC_DRAW);
    gl.glEnableVertexAttribArray(0);
    gl.glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), nullptr);
    gl.glEnableVertexAttribArray(1);
    gl.glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float),
                             reinterpret_cast<const void*>(3 * sizeof(float)));
    gl.glBindVertexArray(0);
    count_ = GLsizei(indices_.size());

    program_ = gl.glCreateProgram();
    const char* vertex =
        "#version 330 core\n"
        "layout(location = 0) in vec3 position;\n"
        "layout(location = 1) in vec3 normal;\n"
        "uniform mat4 mvp;\n"
        "uniform mat3 rotation;\n"
        "out vec3 n;\n"
        "void main() { n = rotation * normal; gl_Position = mvp * vec4(position, 1.0); }\n";
    const char* fragment =
        "#version 330 core\n"
        "in vec3 n;\n"
        "out vec4 colour;\n"
        "void main() { colour = vec4(vec3(0.8) * (0.2 + 0.8 * abs(normalize(n).z)), 1.0); }\n";
    for (const auto& [type, text] :
         {std::pair{GL_VERTEX_SHADER, vertex}, std::pair{GL_FRAGMENT_SHADER, fragment}}) {
      const GLuint shader = gl.glCreateShader(type);
      const char* source = text;
      gl.glShaderSource(shader, 1, &source, nullptr);
      gl.glCompileShader(shader);
      GLint ok = 0;
      gl.glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
      if (!ok) {
        char log[1024] = {};
        gl.glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        error = log;
        return false;
      }
      gl.glAttachShader(program_, shader);
      gl.glDeleteShader(shader);
    }
    gl.glLinkProgram(program_);
    GLint linked = 0;
    gl.glGetProgramiv(program_, GL_LINK_STATUS, &linked);
    if (!linked) error = "the shader does not link";
    return linked != 0;
  }

  // The camera that frames the whole model from a viewpoint turned as a 3D view starts (a
  // perspective of 30 degrees), for `width` x `height` pixels: the view and the projection.
  std::pair<QMatrix4x4, QMatrix4x4> Framing(int width, int height) const {
    const float radius = std::max((high_ - low_).length() / 2, 1e-6f);
    const float distance = radius / std::sin(qDegreesToRadians(15.0f));
    QMatrix4x4 view;
    view.translate(0, 0, -distance);
    view.rotate(QQuaternion::fromEulerAngles(-25.0f, 35.0f, 0.0f).conjugated());
    view.translate(-(low_ + high_) / 2);
    QMatrix4x4 projection;
    projection.perspective(30.0f, float(width) / float(std::max(height, 1)), distance - radius,
                           distance + radius);
    return {view, projection};
  }

  // One frame into the bound framebuffer of `width` x `height`, seen through `view` and
  // `projection`.
  void Draw(QOpenGLExtraFunctions& gl, int width, int height, const QMatrix4x4& view,
            const QMatrix4x4& projection) const {
    gl.glViewport(0, 0, width, height);
    gl.glEnable(GL_DEPTH_TEST);
    gl.glClearColor(51 / 255.0f, 51 / 255.0f, 102 / 255.0f, 1);
    gl.glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    const QMatrix4x4 mvp = projection * view;
    gl.glUseProgram(program_);
    gl.glUniformMatrix4fv(gl.glGetUniformLocation(program_, "mvp"), 1, GL_FALSE, mvp.constData());
    gl.glUniformMatrix3fv(gl.glGetUniformLocation(program_, "rotation"), 1, GL_FALSE,
                          view.normalMatrix().constData());
    gl.glBindVertexArray(vao_);
    gl.glDrawElements(GL_TRIANGLES, count_, GL_UNSIGNED_INT, nullptr);
    gl.glBindVertexArray(0);
  }

  void Release(QOpenGLExtraFunctions& gl) {
    gl.glDeleteProgram(program_);
    gl.glDeleteBuffers(1, &ibo_);
    gl.glDeleteBuffers(1, &vbo_);
    gl.glDeleteVertexArrays(1, &vao_);
  }

 private:
  std::vector<float> vertices_;  // position, normal
  std::vector<std::uint32_t> indices_;
  QVector3D low_{1e30f, 1e30f, 1e30f}, high_{-1e30f, -1e30f, -1e30f};
  GLuint vao_ = 0, vbo_ = 0, ibo_ = 0, program_ = 0;
  GLsizei count_ = 0;
};
