// A viewer of 2D scenes; besides what every viewer keeps, its own background (previews set
// it directly) and whether that background is graduated, the representations it shows (the
// furtive ones drawn over the others, outside the scene) and the area it was last reframed on.
//
// Input as text (PlayInput): move:X,Y, click:X,Y, double:X,Y or end:X,Y (the context button)
// at the model point (X, Y), after scrolling it into view (ScrollTo). The tab that makes a
// viewer may give it a shorthand of its own (SetInputShorthand), translated into these.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "VUN2DViewpoint.h"
#include "VUNInlineVector.h"
#include "VUNMathPoint2Df.h"
#include "VUNRender.h"
#include "VUNViewer.h"

class VUN2DCustomRep;
class VUN2DRep;

class VUN2DViewer : public VUNViewer {
  VUN_DECLARE_CLASS
 public:
  // A top-level viewer, for a window.
  VUN2DViewer();
  // A viewer widget of `width` x `height` pixels under `parent`; `last` is kept as given.
  VUN2DViewer(VUNDialog* parent, const VUNString& key, unsigned long long style, int width, int height,
              int last);
  ~VUN2DViewer() override;
  // The input this widget takes, in a few words (the grammar above).
  std::string InputForm() const override;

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
  // Pans the view, its scale kept, so that the model point is in view (under a pixel of the
  // viewer, where the mouse can reach it), as a user scrolls: only along the axes where it is
  // out of view (a vertical scroll keeps the row labels in place), centring it on them.
  // Nothing before the first reframe.
  void ScrollTo(float x, float y);

  // A tab's own words for the input of its viewer: `translate` turns the text into one of
  // the viewer's inputs (see the header comment), or gives nothing for a text it does not
  // take, which is refused as expecting `expected`.
  using InputShorthand = std::function<std::optional<std::string>(std::string_view text)>;
  void SetInputShorthand(std::string expected, InputShorthand translate);
  // The page's word on an input when it is played, before the mouse moves: empty to take it,
  // else why the page would not (words after the viewer's name: "cannot open line type 14:
  // ..."), which refuses the input rather than letting the page ignore it without a word.
  using InputCheck = std::function<std::string(std::string_view text)>;
  void SetInputCheck(InputCheck check);
  // How far from a primitive, in model units, a pick still takes it: at least 3 pixels. A page
  // of rows makes the whole row the target a person clicks (half the rows' spacing).
  void SetPickTolerance(float modelUnits) { pickTolerance_ = modelUnits; }

  // Adds size, background, reframe area and each representation with its primitives (a
  // furtive one marked "furtive").
  void DescribeState(std::string& out) const override;

  // --- Viewpoint, other representations, drawing and the mouse ---
  VUN2DViewpoint* GetMain2DViewpoint() { return &viewpoint_; }
  // Shows a line or polygon representation without owning it. Null and repeats are ignored.
  void AddRep(VUN2DRep* rep);
  const std::vector<VUN2DRep*>& GetOtherReps() const { return otherReps_; }
  // Stops showing a representation (which stays its owner's).
  void RemoveRep(VUN2DCustomRep* rep);
  void RemoveRep(VUN2DRep* rep);

  // Model point under a pixel of the viewer (x to the right, y down from the top left
  // corner), and the pixel of a model point. The reframed area fills the viewer at one
  // scale for both axes, centred; before any reframe one model unit is one pixel, with the
  // origin at the centre.
  VUNMathPoint2Df GetModelCoordinates(const VUNMathPoint2Df& pixel) const;
  VUNMathPoint2Df GetPixelCoordinates(const VUNMathPoint2Df& model) const;
  // Model units per pixel.
  float GetModelPerPixel() const;

  // Counts the redraw and draws the dynamic primitives of the representations shown,
  // recording the render's calls (GetLastRender).
  void Draw() override;
  const VUNRender& GetLastRender() const { return lastRender_; }

  // Simulated mouse input, along the user's path: the mouse goes to the pixel under the
  // model point (x, y), and the indicator raises Move; a click then raises Activate, a
  // double click Activate and Edit, the context button Context. Refused (false, nothing
  // raised) unless the viewer accepts user input and the point lies inside the viewer.
  bool UserMouseMove(float x, float y);
  bool UserMouseClick(float x, float y);
  bool UserMouseDoubleClick(float x, float y);
  bool UserMouseContext(float x, float y);

 private:
  friend class VUN2DRep;
  void ForgetRep(VUN2DRep* rep);
  bool MoveMouse(float x, float y);
  // The pixel under the model point, none when it lies outside the viewer.
  std::optional<std::array<int, 2>> PixelUnder(float x, float y) const;
  void Raise(VUNNotification* notification);

  VUN2DViewpoint viewpoint_{*this};
  std::vector<VUN2DRep*> otherReps_;
  VUNRender lastRender_;
  // --- end of viewpoint, other representations, drawing and the mouse ---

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
  VUNInlineVector<const VUN2DCustomRep*, 1> furtive_;  // one furtive representation, rarely more
  std::array<float, 4> reframe_{};
  std::string shorthandExpected_;
  InputShorthand shorthand_;
  InputCheck inputCheck_;
  float pickTolerance_ = 0;

 protected:
  VUNInputResult ReadInput(std::string_view text, const VUNDialog* scope, InputAction& play) override;
};
