// The grid of the bi-dimensional pattern editor: coarse lines every 10 units always, and the
// fine lines of every unit once the view is close enough (at most half a model unit per
// millimetre), over x 0..2N and y -N..N.
#pragma once

#include <vector>

#include "VUNDynamicGP.h"

class VUNPatternGridGP : public VUNDynamicGP {
 public:
  static constexpr unsigned kFineAttribute = 0xFC180401;
  static constexpr unsigned kCoarseAttribute = 0xFC040401;

  explicit VUNPatternGridGP(int halfSize);
  void Draw(VUNRender& render, int inside, VUNViewport* viewport) override;
  int GetHalfSize() const { return half_; }
  std::string Describe() const override;

 protected:
  ~VUNPatternGridGP() override;

 private:
  int half_;
  std::vector<float> coarse_;
  std::vector<float> fine_;
};
