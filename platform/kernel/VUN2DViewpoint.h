// The main 2D viewpoint of a 2D viewer: the representations it shows (through the viewer's
// lists) and its depth, the place of the viewpoint among the viewer's layers.
#pragma once

class VUN2DCustomRep;
class VUN2DRep;
class VUN2DViewer;

class VUN2DViewpoint {
 public:
  explicit VUN2DViewpoint(VUN2DViewer& viewer) : viewer_(viewer) {}
  VUN2DViewpoint(const VUN2DViewpoint&) = delete;
  VUN2DViewpoint& operator=(const VUN2DViewpoint&) = delete;

  // As the viewer's AddRep and RemoveRep.
  void AddRep(VUN2DCustomRep* rep);
  void AddRep(VUN2DRep* rep);
  void RemoveRep(VUN2DCustomRep* rep);
  void RemoveRep(VUN2DRep* rep);

  void SetDepth(int depth) { depth_ = depth; }
  int GetDepth() const { return depth_; }

 private:
  VUN2DViewer& viewer_;
  int depth_ = 0;
};
