// The session's application frame in a Qt main window: the current 3D window drawn by a
// VUNQtSceneView, a menu "Tools" with "Options..." (the options dialog in its own window; its
// OK repaints the view through the propagation, its Cancel leaves it as it was) and one item
// per command of the command dictionary (each created and activated as the host does; the
// dialogs it opens show in windows of their own).
#pragma once

#include <QMainWindow>
#include <QTimer>
#include <memory>
#include <string>

class QImage;
class QLabel;
class VUNOptionsDialog;
class VUNQtPresentation;
class VUNQtSceneView;
class VUNSession;

class VUNQtSceneWindow : public QMainWindow {
 public:
  explicit VUNQtSceneWindow(VUNSession& session, QWidget* parent = nullptr);
  ~VUNQtSceneWindow() override;

  VUNQtSceneView* View() const { return view_; }
  // Opens the options dialog, or brings its window to the front when it is open.
  void OpenOptions();
  // The options dialog while it is open, else null.
  VUNOptionsDialog* Options() const;
  // Creates and activates the command of that name; false for a name the dictionary lacks.
  bool RunCommand(const std::string& name);

 private:
  // Runs the toolkit's deferred work, shows the dialogs opened since, follows the options
  // dialog's closing and repaints the view when what it shows changed.
  void Poll();

  VUNSession& session_;
  VUNQtSceneView* view_ = nullptr;
  std::unique_ptr<VUNQtPresentation> presentation_;
  std::unique_ptr<VUNOptionsDialog> options_;
  QTimer poll_;
  QLabel* scale_ = nullptr;  // the current scale, while the viewer displays it
};

// What the host does when it opens the 3D window of a session: its viewer takes the stored
// colours of selected elements and edges, low-intensity elements, elements needing an update
// and handles, the quality while still and while moving, occlusion culling, transparency
// quality, edge smoothing and the full-scene anti-aliasing samples (as a new window takes the
// stored background); not a change the journal records.
void VUNQtOpenOnStoredSettings(VUNSession& session);
// Shows the session's application frame in a window until the user closes it. 0, or -1
// with the reason in `problem` when no window can be shown or the view cannot draw.
int VUNQtRunSceneWindow(VUNSession& session, std::string& problem);
// Draws one picture of the session's current 3D window, `width` by `height` pixels, into an
// offscreen OpenGL surface of the display. A null image with the reason in `problem` when
// the display gives no OpenGL 3.3 context.
QImage VUNQtRenderScene(VUNSession& session, int width, int height, std::string& problem);
// VUNQtRenderScene into a PNG file; false with the reason when it cannot be drawn or written.
bool VUNQtRenderSceneToPng(VUNSession& session, const std::string& path, int width, int height,
                           std::string& problem);
