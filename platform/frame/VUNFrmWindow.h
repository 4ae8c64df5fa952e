// A window of the host's layout: a background colour and the viewer it shows, which it owns.
#pragma once

#include <array>
#include <string>

class VUNViewer;

class VUNFrmWindow {
 public:
  // Takes over the caller's reference to `viewer` (which may be null).
  explicit VUNFrmWindow(VUNViewer* viewer);
  ~VUNFrmWindow();
  VUNFrmWindow(const VUNFrmWindow&) = delete;
  VUNFrmWindow& operator=(const VUNFrmWindow&) = delete;

  VUNViewer* GetViewer() const { return viewer_; }

  void SetBackgroundColor(float r, float g, float b);
  std::array<float, 3> GetBackgroundColor() const { return background_; }

  // Small number of the window, 1, 2, 3... in creation order within a session.
  int GetId() const { return id_; }
  // Sets the number the next window gets; returns the one it would have had.
  static int SetNextId(int id);

 private:
  int id_;
  VUNViewer* viewer_;
  std::array<float, 3> background_{};
};
