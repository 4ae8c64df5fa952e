// Draws the scene of a 3D viewer with OpenGL into the framebuffer bound when it is called,
// with what the viewer and the session hold: the window's background, plain or graduated, the
// colour map's selection colours, the quality while still and while moving (pixel culling,
// level of detail), occlusion culling, full-scene anti-aliasing samples, edge smoothing,
// back-face culling, two-side lighting, border edges, the preselected part's box in its line
// type, stereo, the gauge, the scale plane and the rotation sphere.
//
// It knows no widget: a QOpenGLWidget, an offscreen surface or a benchmark makes an OpenGL
// 3.3 context current and calls Upload once per scene, then Draw for each frame. The vertex
// and index buffers of each surface go to the GPU once, in Upload; strips and fans are drawn
// as the surface stores them, one primitive per stored offset.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "VUNQtCamera.h"

class QImage;
class VUN3DViewpoint;
class VUNScenePart;
class VUNSession;
class VUNViewer;

class VUNQtSceneRenderer {
 public:
  // What a frame shows besides the viewer's own state.
  struct Frame {
    std::array<float, 3> background{0.2f, 0.2f, 0.4f};
    bool graduated = false;
    std::vector<const VUNScenePart*> selected;
    const VUNScenePart* preselected = nullptr;
    // The view moves: the dynamic quality applies.
    bool moving = false;
    // The rotation sphere is drawn (while the user turns the view with it on).
    bool rotationSphere = false;
  };

  VUNQtSceneRenderer();
  // Release must have been called with the context current; otherwise the GPU objects are
  // left to the context, which frees them when it goes.
  ~VUNQtSceneRenderer();
  VUNQtSceneRenderer(const VUNQtSceneRenderer&) = delete;
  VUNQtSceneRenderer& operator=(const VUNQtSceneRenderer&) = delete;

  // Uploads the surfaces of every part of `scene` (replacing an earlier scene) and frames the
  // camera on it. False with the reason when the current context cannot draw (none, or
  // older than OpenGL 3.3).
  bool Upload(const VUN3DViewpoint& scene, std::string* problem = nullptr);
  // Frees the GPU objects; the context that uploaded must be current.
  void Release();

  // Draws one picture of `width` by `height` pixels into the bound framebuffer.
  void Draw(VUNViewer& viewer, int width, int height);
  // The part drawn at pixel (x, y) from the top left, null for the background; draws a
  // picture of its own, the bound framebuffer is left as it was.
  const VUNScenePart* PartAt(VUNViewer& viewer, int x, int y, int width, int height);
  // Draws one picture into a framebuffer of its own and reads it back; null when nothing was
  // uploaded.
  QImage Picture(VUNViewer& viewer, int width, int height);

  void SetFrame(const Frame& frame) { frame_ = frame; }
  const Frame& GetFrame() const { return frame_; }
  VUNQtCamera& Camera() { return camera_; }
  // The camera that frames the whole scene uploaded, in the current orientation.
  VUNQtCamera FramingCamera() const;
  // How many parts the last Draw drew, and how many it left out as smaller than the culling
  // size.
  int DrawnParts() const { return drawn_; }
  int CulledParts() const { return culled_; }
  // How many parts the last Draw left out as hidden behind others (occlusion culling).
  int OccludedParts() const { return occluded_; }
  // The full-scene anti-aliasing samples the last Draw used (0: none).
  int Samples() const { return samples_; }

  // The frame the session shows in its current window: its background (the no-show one
  // while the viewer shows the no-show space), the stored background mode, the parts of the
  // current editor's selection.
  static Frame FrameOf(VUNSession& session);

 private:
  struct Gpu;
  std::unique_ptr<Gpu> gpu_;
  Frame frame_;
  VUNQtCamera camera_;
  int drawn_ = 0;
  int culled_ = 0;
  int occluded_ = 0;
  int samples_ = 0;
};
