// The graphic support of a viewer: the drawing surface's own settings, kept as told.
#pragma once

class VUNViewer;

class VUNGraphicSupport {
 public:
  explicit VUNGraphicSupport(VUNViewer& viewer) : viewer_(viewer) {}
  VUNGraphicSupport(const VUNGraphicSupport&) = delete;
  VUNGraphicSupport& operator=(const VUNGraphicSupport&) = delete;

  // Samples of full-scene anti-aliasing; 0 turns it off.
  void SetNbJitteringSamples(int samples);
  int GetNbJitteringSamples() const { return jitteringSamples_; }
  void SetLightViewerMode(int mode);
  int GetLightViewerMode() const { return lightViewer_; }

 private:
  VUNViewer& viewer_;
  int jitteringSamples_ = 0;
  int lightViewer_ = 0;
};
