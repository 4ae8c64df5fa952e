// Base of every viewer of the visualization kernel. A viewer keeps what it was told
// (qualities, culling, transparency and anti-aliasing modes, no-show background colour,
// redraws), owns its graphic support and colour map, and is entered in the class list for as
// long as it lives.
//
// A viewer is a dialog widget: the viewers of the session's windows are top-level (null
// parent) and released by their window; a viewer placed in a frame (a preview) belongs to
// that frame and is destroyed with it.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "VUNClassMacros.h"
#include "VUNColorMap.h"
#include "VUNDialog.h"

class VUN3DViewpoint;
class VUNGraphicSupport;
class VUNManipulator;
class VUNVizDisplayContext;

class VUNViewer : public VUNDialog {
  VUN_DECLARE_CLASS
 public:
  // A top-level viewer, for a window.
  VUNViewer();
  // A viewer widget under `parent` (null: top-level).
  VUNViewer(VUNDialog* parent, const VUNString& key, unsigned long long style);
  ~VUNViewer() override;

  // The class list: every live viewer once, in creation order. InitViewerClassList starts a
  // walk; GetNextClassElement gives the next viewer, then null. The list does not own them.
  static void InitViewerClassList();
  static VUNViewer* GetNextClassElement();

  // Small number of the viewer, 1, 2, 3... in creation order within a session.
  int GetId() const { return id_; }
  // Sets the number the next viewer gets; returns the one it would have had.
  static int SetNextId(int id);
  // How the changes journal names the viewer, in the session's language: "viewer 2 (3D with
  // navigation)".
  std::string JournalName() const;

  VUNGraphicSupport* GetSupport() { return support_.get(); }
  // The main viewpoint of a 3D viewer, whose scene it shows; null for other viewers.
  virtual VUN3DViewpoint* GetMain3DViewpoint() { return nullptr; }
  VUNColorMap* GetVUNColormap() { return &colorMap_; }

  void SetOcclusionCullingMode(int mode);
  int GetOcclusionCullingMode() const { return occlusionCulling_; }
  void SetTransparencyMode(int mode);
  int GetTransparencyMode() const { return transparency_; }
  // Level of detail and culling size while the scene stands still.
  void SetStaticQuality(float lod, int cull);
  float GetStaticLOD() const { return staticLOD_; }
  int GetStaticCull() const { return staticCull_; }
  // Level of detail and culling size while the scene moves.
  void SetDynamicQuality(float lod, int cull);
  float GetDynamicLOD() const { return dynamicLOD_; }
  int GetDynamicCull() const { return dynamicCull_; }

  // Line anti-aliasing: 1 on, 0 off; other values are kept as given.
  void SetAntiAliasingMode(int mode);
  int GetAntiAliasingMode() const { return antiAliasing_; }

  // Background shown while the viewer shows the no-show space.
  void SetNoShowBackgroundColor(float r, float g, float b, int flag);
  std::array<float, 3> GetNoShowBackgroundColor() const { return noShowBackground_; }
  int GetNoShowBackgroundFlag() const { return noShowBackgroundFlag_; }

  // Asks for a redraw; counted. Derived viewers draw what they show.
  virtual void Draw();
  int GetDrawCount() const { return draws_; }

  // " draws=N", then the gauge, scale plane and culling threads when they differ from a
  // new viewer's (" gauge=1", " scaleplane=1,200,100,1,10,10", " cullingthreads=4"), so
  // that the prints of viewers that never used them stay as they were; derived viewers add
  // what they show.
  void DescribeState(std::string& out) const override;

  // --- Gauge, scale plane, culling threads and motif ---
  // The gauge (the ruler drawn along the viewer's edges): 1 shown, 0 hidden.
  void ActivateGauge(int on);
  int IsGaugeActivated() const { return gauge_; }
  // The scale plane: a graduated square grid of `size` millimetres at `scale`, main lines
  // every `step` millimetres cut into `subdivisions` graduations, labelled with texts of
  // `labelSize` points set `labelOffset` points from the lines. `on` 1 shows it, 0 hides it;
  // the values are kept as given either way (a new viewer has ScalePlane{}'s, the values
  // the scale plane command passes to switch it off).
  struct ScalePlane {
    float scale = 1.0f;
    float size = 200.0f;
    float step = 100.0f;
    int subdivisions = 1;
    float labelSize = 10.0f;
    float labelOffset = 10.0f;
    friend bool operator==(const ScalePlane&, const ScalePlane&) = default;
  };
  void ActivateScalePlane(int on, float scale, float size, float step, int subdivisions, float labelSize,
                          float labelOffset);
  int IsScalePlaneActivated() const { return scalePlaneOn_; }
  const ScalePlane& GetScalePlane() const { return scalePlane_; }
  // Threads that cull the scene before it is drawn; 1 (a new viewer's) culls on the drawing
  // thread alone. Values below 1 are taken as 1.
  void SetCullingThreads(int threads);
  int GetCullingThreads() const { return cullingThreads_; }
  // The dialog the viewer is placed in, parent of the dialogs opened about the viewer: the
  // frame of a viewer placed in a frame, null for a window's viewer (its dialogs are then
  // top-level windows of their own).
  VUNDialog* GetMotif() const { return GetParent(); }

  // --- Mouse, cursor, indicator and display context ---
  // Cursor codes of a viewer (SetCursor): the default arrow, the cross of a drawing tool, and
  // the sign that a click here is not taken.
  static constexpr int kCursorArrow = 0;
  static constexpr int kCursorCross = 1;
  static constexpr int kCursorForbidden = 15;
  // The cursor shown over the viewer; a change is recorded in the change journal.
  void SetCursor(int code);
  int GetCursor() const { return cursor_; }
  // The last mouse position over the viewer in pixels (0, 0 until the mouse came).
  void GetMousePosition(int* x, int* y) const;
  // Makes `indicator` the manipulator that reports mouse actions anywhere in the viewer
  // (null: none) and returns the previous one. Every viewer starts with an indicator of its
  // own, whose father is the viewer, and which lives as long as the viewer; one installed
  // from outside stays its installer's.
  VUNManipulator* SetIndicator(VUNManipulator* indicator, int mode);
  VUNManipulator* GetIndicator() const { return indicator_; }
  // The manipulator that reports picks on the viewer's background (null: none, the default
  // of viewers in a frame; previews leave it so). Not owned.
  void SetBackgroundIndicator(VUNManipulator* indicator) { backgroundIndicator_ = indicator; }
  VUNManipulator* GetBackgroundIndicator() const { return backgroundIndicator_; }
  // The display context whose line types the viewer draws with (null: the kernel's table).
  // Not owned.
  void SetDisplayContext(VUNVizDisplayContext* context) { displayContext_ = context; }
  VUNVizDisplayContext* GetDisplayContext() const { return displayContext_; }

 protected:
  void SetMousePosition(int x, int y) { mouse_ = {x, y}; }

 private:
  int cursor_ = kCursorArrow;
  std::array<int, 2> mouse_{};
  std::unique_ptr<VUNManipulator> ownIndicator_;
  VUNManipulator* indicator_ = nullptr;
  VUNManipulator* backgroundIndicator_ = nullptr;
  VUNVizDisplayContext* displayContext_ = nullptr;
  // --- end of mouse, cursor, indicator and display context ---

 private:
  int id_;
  std::unique_ptr<VUNGraphicSupport> support_;
  VUNColorMap colorMap_{*this};
  int occlusionCulling_ = 0;
  int transparency_ = 0;
  int antiAliasing_ = 0;
  float staticLOD_ = 0;
  int staticCull_ = 0;
  float dynamicLOD_ = 0;
  int dynamicCull_ = 0;
  std::array<float, 3> noShowBackground_{};
  int noShowBackgroundFlag_ = 0;
  int draws_ = 0;
  int gauge_ = 0;
  int scalePlaneOn_ = 0;
  ScalePlane scalePlane_;
  int cullingThreads_ = 1;
};
