// A viewer of 2D scenes; besides what every viewer keeps, its own background (previews set
// it directly) and whether that background is graduated, the representations it shows (the
// furtive ones drawn over the others, outside the scene) and the area it was last reframed on.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "VUNViewer.h"

class VUN2DCustomRep;

class VUN2DViewer : public VUNViewer {
  VUN_DECLARE_CLASS
 public:
  // A top-level viewer, for a window.
  VUN2DViewer();
  // A viewer widget of `width` x `height` pixels under `parent`; `last` is kept as given.
  VUN2DViewer(VUNDialog* parent, const VUNString& key, unsigned long long style, int width, int height,
              int last);
  ~VUN2DViewer() override;

  int GetWidth() const { return width_; }
  int GetHeight() const { return height_; }
  int GetLastArgument() const { return last_; }

  void SetBackgroundColor(float r, float g, float b, int flag);
  std::array<float, 3> GetBackgroundColor() const { return background_; }
  int GetBackgroundFlag() const { return backgroundFlag_; }
  void SetGraduatedBackground(int on);
  int GetGraduatedBackground() const { return graduated_; }

  // Shows `rep` without owning it (see VUN2DCustomRep). Null and repeats are ignored.
  void AddRep(VUN2DCustomRep* rep);
  // Shows `rep` as a furtive representation, which a drawer draws over the scene, after the
  // other ones (IsFurtive tells them apart). Null and repeats are ignored.
  void AddRepFurtive(VUN2DCustomRep* rep);
  // Every representation shown, furtive ones included, in the order they were added.
  const std::vector<VUN2DCustomRep*>& GetReps() const { return reps_; }
  bool IsFurtive(const VUN2DCustomRep* rep) const;

  // Fits the view to the area xmin..xmax, ymin..ymax.
  void ReframeOn(float xmin, float xmax, float ymin, float ymax);
  // xmin, xmax, ymin, ymax; all 0 until reframed.
  std::array<float, 4> GetReframe() const { return reframe_; }

  // Adds size, background, reframe area and each representation with its primitives (a
  // furtive one marked "furtive").
  void DescribeState(std::string& out) const override;

 private:
  friend class VUN2DCustomRep;
  // Drops a representation being destroyed.
  void ForgetRep(VUN2DCustomRep* rep);

  int width_ = 0;
  int height_ = 0;
  int last_ = 0;
  std::array<float, 3> background_{};
  int backgroundFlag_ = 0;
  int graduated_ = 0;
  std::vector<VUN2DCustomRep*> reps_;
  std::vector<const VUN2DCustomRep*> furtive_;
  std::array<float, 4> reframe_{};
};
