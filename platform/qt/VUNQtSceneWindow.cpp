/*
 * Puts the scene view into a main window with menus for the options dialog and the dictionary's
 * commands, and also renders the scene without a window. A timer drives the session: each tick
 * runs its deferred work, flushes the presentation, notices a closed options dialog and repaints
 * the view if needed. Commands and dialogs belong to the toolkit, and the presentation gives their
 * dialogs Qt windows. The functions at the end apply the stored settings to the viewer before they
 * show or render it, and report failures through a problem text.
 */
#include "VUNQtSceneWindow.h"

#include <QAction>
#include <QApplication>
#include <QEventLoop>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QPointer>
#include <QStatusBar>
#include <algorithm>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "VUNChangeJournal.h"
#include "VUNColorMap.h"
#include "VUNCommand.h"
#include "VUNDictionary.h"
#include "VUNDlgDialog.h"
#include "VUNFrmLayout.h"
#include "VUNFrmWindow.h"
#include "VUNGraphicSupport.h"
#include "VUNKernelSettingGetters.h"
#include "VUNMsgCatalog.h"
#include "VUNNavigation3DViewer.h"
#include "VUNOptionsDialog.h"
#include "VUNQtPresentation.h"
#include "VUNQtSceneRenderer.h"
#include "VUNQtSceneView.h"
#include "VUNSession.h"
#include "VUNViewer.h"
#include "VUNViz3DViewer.h"

namespace {
// The window's own words, from its catalogue.
QString Text(const char* key, const char* fallback) {
  return QString::fromStdString(
      VUNMsgCatalog::BuildMessage("VUNSceneWindow", key, nullptr, 0, fallback).str());
}
}  // namespace

VUNQtSceneWindow::VUNQtSceneWindow(VUNSession& session, QWidget* parent)
    : QMainWindow(parent), session_(session), presentation_(std::make_unique<VUNQtPresentation>()) {
  setWindowTitle(Text("Window.Title", "vun"));
  // The view is a child of this window, so Qt deletes it and view_ does not own it.
  view_ = new VUNQtSceneView(session, this);
  setCentralWidget(view_);
  QMenu* viewMenu = menuBar()->addMenu(Text("View.Menu", "&View"));
  // Home in the view does the same; the text only shows the key.
  QAction* fit = viewMenu->addAction(Text("FitAll.Menu", "&Fit All") + "\tHome");
  QObject::connect(fit, &QAction::triggered, this,
                   [this] { view_->MoveCamera(view_->Renderer().FramingCamera()); });
  QMenu* tools = menuBar()->addMenu(Text("Tools.Menu", "&Tools"));
  QObject::connect(tools->addAction(Text("Options.Menu", "&Options...")), &QAction::triggered, this,
                   [this] { OpenOptions(); });
  tools->addSeparator();
  // Each command under its title; one the catalogue does not name shows its dictionary name.
  for (const std::string& name : VUNDictionary::CommandNames()) {
    // The name is captured by value, since the action can fire long after the loop's reference is
    // gone.
    QObject::connect(tools->addAction(Text(("Command." + name).c_str(), name.c_str())), &QAction::triggered,
                     this, [this, name] { RunCommand(name); });
  }
  scale_ = new QLabel(this);
  statusBar()->addPermanentWidget(scale_);
  poll_.setInterval(100);
  QObject::connect(&poll_, &QTimer::timeout, this, [this] { Poll(); });
  poll_.start();
}

// The order matters: an open options dialog is cancelled first, the event loop then runs the work
// this deferred, and only after that does the presentation go.
VUNQtSceneWindow::~VUNQtSceneWindow() {
  if (options_ && options_->IsOpen()) options_->GetDialog()->UserPressCancel();
  session_.RunEventLoop();
  presentation_.reset();
}

VUNOptionsDialog* VUNQtSceneWindow::Options() const {
  // options_ may still hold a dialog that has closed, until the next Poll drops it; callers get
  // null for it.
  return options_ && options_->IsOpen() ? options_.get() : nullptr;
}

void VUNQtSceneWindow::OpenOptions() {
  if (VUNOptionsDialog* open = Options()) {
    if (QWidget* window = presentation_->WindowOf(open->GetDialog())) {
      window->show();
      window->raise();
      window->activateWindow();
    }
    return;
  }
  options_ = std::make_unique<VUNOptionsDialog>();
  // A return of 0 means there was no page to show, so the dialog is dropped again and options_
  // stays empty.
  if (options_->Open() == 0) {
    options_.reset();
    statusBar()->showMessage(Text("Options.None", "The plug-in offers no options page"));
    return;
  }
  if (QWidget* window = presentation_->PresentOptionsDialog(*options_)) {
    window->show();
    window->raise();
  }
}

// Creates the command, activates it, runs the work it deferred and presents the dialogs that
// appeared meanwhile. True means that the command was found and started, not that it has finished.
bool VUNQtSceneWindow::RunCommand(const std::string& name) {
  VUNCommandCreateFunction create = VUNDictionary::FindCommand(name.c_str());
  if (!create) return false;
  // Dialogs already shown are remembered, so that only those this command brings up are presented
  // below.
  const std::vector<VUNDlgDialog*> before = VUNDlgDialog::GetShownDialogs();
  VUNBaseUnknown* created = create();
  auto* command = dynamic_cast<VUNCommand*>(created);
  if (!command) {
    // An object of another type is released here, as nothing else would take over the reference
    // from create().
    if (created) created->Release();
    return false;
  }
  // A command can ask for its own destruction while being created; it is then not activated.
  if (!command->IsDestructionRequested()) command->Activate(nullptr, nullptr);
  session_.RunEventLoop();
  // The dialogs the command opened, each in a window of its own.
  for (VUNDlgDialog* dialog : VUNDlgDialog::GetShownDialogs()) {
    if (std::find(before.begin(), before.end(), dialog) != before.end()) continue;
    if (QWidget* window = presentation_->Present(dialog)) {
      window->show();
      window->raise();
    }
  }
  statusBar()->showMessage(QString::fromStdString(name), 3000);
  view_->update();
  return true;
}

// Deferred work comes first, because it can close the options dialog, open others or change the
// scene, and the later steps react to the result.
void VUNQtSceneWindow::Poll() {
  session_.RunEventLoop();
  presentation_->Flush();
  // The closing is noticed here rather than by a signal. How it closed must be read before reset()
  // destroys the dialog.
  if (options_ && !options_->IsOpen()) {
    statusBar()->showMessage(options_->GetLastClosing() == VUNOptionsDialog::Closing::kOK
                                 ? Text("Options.Applied", "Options applied")
                                 : Text("Options.Cancelled", "Options cancelled"),
                             3000);
    options_.reset();
    // Whatever the dialog committed shows, whether or not it asked the viewers to draw.
    view_->update();
  }
  // The current scale while the kernel viewer displays it.
  VUNFrmWindow* window = session_.Layout().GetCurrentWindow();
  // Each step of this chain can give null, and the scale is then hidden.
  auto* navigation = window ? dynamic_cast<VUNNavigation3DViewer*>(window->GetViewer()) : nullptr;
  VUNViz3DViewer* viz = navigation ? navigation->GetViz3DViewer() : nullptr;
  const bool scale = viz && viz->GetCurrentScaleDisplay();
  if (scale) {
    const VUNQtCamera& camera = view_->Renderer().Camera();
    // The height seen at the camera's distance is 2 * distance * tan(15°), for a view angle of
    // 30°, and is divided by the widget's pixels. A distance of 1000 and a height of 700 give
    // 535.9 / 700, shown as 0.766. The max avoids a division by zero in a view without height.
    const float pixel = 2.0f * camera.Distance() * 0.26794919f / std::max(view_->height(), 1);  // tan(15°)
    scale_->setText(Text("Scale.Status", "Scale: 1 pixel = %1 mm").arg(pixel, 0, 'g', 3));
  }
  scale_->setVisible(scale);
  view_->RepaintIfChanged();
}

// Copies the stored settings into the viewer of the current window and does nothing if there is
// none. Both the window and the offscreen rendering call it before drawing, so they show the same
// settings.
void VUNQtOpenOnStoredSettings(VUNSession& session) {
  VUNFrmWindow* window = session.Layout().GetCurrentWindow();
  VUNViewer* viewer = window ? window->GetViewer() : nullptr;
  if (!viewer) return;
  struct Entry {
    int index;
    void (*get)(unsigned&, unsigned&, unsigned&);
  };
  static constexpr Entry kEntries[] = {
      {VUNColorMap::kSelectedElement, &VUNGetSelectedElementRGB},
      {VUNColorMap::kSelectedEdge, &VUNGetSelectedEdgeRGB},
      {VUNColorMap::kUnderIntensified, &VUNGetUnderIntensifiedRGB},
      {VUNColorMap::kUpdateNeeded, &VUNGetUpdateNeededRGB},
      {VUNColorMap::kHandles, &VUNGetHandlesRGB},
  };
  // The journal's state is remembered rather than assumed, so a journal that was off stays off
  // afterwards. A return added between here and the last line would leave recording disabled.
  const bool recording = session.Journal().IsEnabled();
  session.Journal().SetEnabled(false);
  for (const Entry& entry : kEntries) {
    unsigned r = 0, g = 0, b = 0;
    entry.get(r, g, b);
    // Stored channels run from 0 to 255 and the colour map takes fractions: 128 becomes about
    // 0.502.
    viewer->GetVUNColormap()->SetColor(entry.index, r / 255.0f, g / 255.0f, b / 255.0f);
  }
  viewer->SetStaticQuality(VUNGetStaticLOD(), VUNGetStaticCull());
  viewer->SetDynamicQuality(VUNGetDynamicLOD(), VUNGetDynamicCull());
  viewer->SetOcclusionCullingMode(VUNGetOcclusionCullingMode() ? 1 : 0);
  viewer->SetTransparencyMode(VUNGetTransparencyMode() ? 1 : 0);
  viewer->SetAntiAliasingMode(VUNGetAntiAliasingMode());
  // Stored 1 is one sample, 2 to 5 are 2, 4, 8 and 16 samples.
  const int stored = VUNGetFullSceneAntiAliasingMode();
  // The shift doubles the count per stored step: 3 gives 1 << 2, which is 4. Values outside 1 to 5
  // give 0.
  if (VUNGraphicSupport* support = viewer->GetSupport())
    support->SetNbJitteringSamples(stored >= 1 && stored <= 5 ? 1 << (stored - 1) : 0);
  session.Journal().SetEnabled(recording);
}

int VUNQtRunSceneWindow(VUNSession& session, std::string& problem) {
  if (!VUNQtHasDisplay()) {
    problem = VUNQtNoWindowReason();
    if (problem.empty()) problem = Text("Problem.NoDisplay", "no display").toStdString();
    return -1;
  }
  VUNQtOpenOnStoredSettings(session);
  // The window deletes itself when closed, so a plain pointer would dangle; QPointer turns null
  // instead, and the lambdas below test it.
  QPointer<VUNQtSceneWindow> window = new VUNQtSceneWindow(session);
  window->setAttribute(Qt::WA_DeleteOnClose);
  window->resize(1024, 700);
  window->show();
  window->raise();
  QEventLoop loop;
  QTimer poll;
  // The local loop ends once the window is deleted or hidden, checked every 50 ms, so however it
  // is closed this function returns.
  QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
    if (!window || !window->isVisible()) loop.quit();
  });
  // VUNExitAfterFirstFrame=1: the window closes as soon as its first frame is on screen (the
  // benchmark of the time to the first frame).
  if (const char* exit = std::getenv("VUNExitAfterFirstFrame"); exit && std::string_view(exit) == "1")
    QObject::connect(window->View(), &QOpenGLWidget::frameSwapped, &loop, [&] {
      if (window) window->close();
      loop.quit();
    });
  // A view that cannot draw says why, once it tried.
  QTimer::singleShot(500, &loop, [&] {
    // Checked once, half a second after the start, to give initializeGL time to run. The reason is
    // copied before close(), which leads to the window's deletion.
    if (window && !window->View()->Problem().empty()) {
      problem = window->View()->Problem();
      window->close();
    }
  });
  poll.start(50);
  loop.exec();
  // Closing may only have scheduled the deletion, so a window still there is deleted now, while
  // the session exists; if it is already gone, this deletes null.
  delete window.data();
  return problem.empty() ? 0 : -1;
}

// Needs a display even though no window appears, because the OpenGL context comes from it. The
// checks run from cheapest to costliest, and each failure sets the problem and returns a null
// image.
QImage VUNQtRenderScene(VUNSession& session, int width, int height, std::string& problem) {
  if (!VUNQtHasDisplay()) {
    problem = VUNQtNoWindowReason();
    if (problem.empty()) problem = Text("Problem.NoDisplay", "no display").toStdString();
    return QImage();
  }
  VUNFrmWindow* window = session.Layout().GetCurrentWindow();
  VUNViewer* viewer = window ? window->GetViewer() : nullptr;
  VUN3DViewpoint* viewpoint = viewer ? viewer->GetMain3DViewpoint() : nullptr;
  if (!viewpoint) {
    problem = Text("Problem.No3DViewer", "the current window shows no 3D viewer").toStdString();
    return QImage();
  }
  VUNQtOpenOnStoredSettings(session);
  QOffscreenSurface surface;
  surface.setFormat(VUNQtSceneView::Format());
  surface.create();
  QOpenGLContext context;
  context.setFormat(VUNQtSceneView::Format());
  // The renderer needs a current context, and the surface must outlive its use there, hence the
  // order of these locals.
  if (!context.create() || !context.makeCurrent(&surface)) {
    problem = Text("Problem.NoContext", "the display gives no OpenGL context").toStdString();
    return QImage();
  }
  VUNQtSceneRenderer renderer;
  QImage image;
  if (renderer.Upload(*viewpoint, &problem)) {
    renderer.SetFrame(VUNQtSceneRenderer::FrameOf(session));
    image = renderer.Picture(*viewer, width, height);
    if (image.isNull())
      problem = Text("Problem.NoReadBack", "the picture could not be read back").toStdString();
  }
  // Released on success and failure alike, and before doneCurrent(), since freeing OpenGL objects
  // needs the context.
  renderer.Release();
  context.doneCurrent();
  return image;
}

bool VUNQtRenderSceneToPng(VUNSession& session, const std::string& path, int width, int height,
                           std::string& problem) {
  const QImage image = VUNQtRenderScene(session, width, height, problem);
  // The problem text was already set by VUNQtRenderScene.
  if (image.isNull()) return false;
  if (!image.save(QString::fromStdString(path), "PNG")) {
    problem = Text("Problem.CannotWrite", "cannot write %1").arg(QString::fromStdString(path)).toStdString();
    return false;
  }
  return true;
}
