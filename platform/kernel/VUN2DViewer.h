// A viewer of 2D scenes; besides what every viewer keeps, its own background (previews set
// it directly) and whether that background is graduated, the representations it shows and
// the area it was last reframed on.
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
  const std::vector<VUN2DCustomRep*>& GetReps() const { return reps_; }

  // Fits the view to the area xmin..xmax, ymin..ymax.
  void ReframeOn(float xmin, float xmax, float ymin, float ymax);
  // xmin, xmax, ymin, ymax; all 0 until reframed.
  std::array<float, 4> GetReframe() const { return reframe_; }

  // Adds size, background, reframe area and each representation with its primitives.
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
  std::array<float, 4> reframe_{};
};
