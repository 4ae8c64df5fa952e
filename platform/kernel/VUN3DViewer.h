// A viewer of 3D scenes: its main viewpoint, the ground it walks on, and which space it shows,
// answered through the host's hide/show interface.
#pragma once

#include <memory>

#include "VUNComponentModel.h"
#include "VUNIHideShow.h"
#include "VUNMathDirection.h"
#include "VUNViewer.h"

class VUN3DViewpoint;

class VUN3DViewer : public VUNViewer {
  VUN_DECLARE_CLASS
 public:
  VUN3DViewer();
  ~VUN3DViewer() override;

  VUN3DViewpoint* GetMain3DViewpoint() override { return viewpoint_.get(); }

  // The ground plane, given by two directions in it.
  void SetGround(const VUNMathDirection& first, const VUNMathDirection& second);
  const VUNMathDirection& GetGroundFirst() const { return groundFirst_; }
  const VUNMathDirection& GetGroundSecond() const { return groundSecond_; }

  // 1 to show the no-show space, 0 (the default) for the show space.
  void SetNoShowSpace(int on);
  int IsNoShowSpace() const { return noShowSpace_; }

 protected:
  VUNBaseUnknown* QueryOwnInterface(const IID& iid) override;

 private:
  // Presents VUNIHideShow for the viewer; references and queries go to the viewer.
  class HideShowTie final : public VUNTie<VUNIHideShow> {
   public:
    using VUNTie::VUNTie;
    int IsNoShowSpace() override {
      return static_cast<VUN3DViewer*>(Tie_StackCtx::Run(tie_))->IsNoShowSpace();
    }
  };

  std::unique_ptr<VUN3DViewpoint> viewpoint_;
  VUNMathDirection groundFirst_{0, 0, 1};
  VUNMathDirection groundSecond_{1, 0, 0};
  int noShowSpace_ = 0;
  HideShowTie hideShow_;
};
