// The Qt application, rendering to PNG files and running a window until it closes.
#include <QApplication>
#include <QEventLoop>
#include <QLayout>
#include <QPixmap>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <cctype>
#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "VUNDialog.h"
#include "VUNDlgDialog.h"
#include "VUNDlgFrame.h"
#include "VUNOptionsDialog.h"
#include "VUNQtPresentation.h"

bool VUNQtEnsureApplication() {
  if (QCoreApplication::instance())
    return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
  if (!std::getenv("QT_QPA_PLATFORM")) {
    // A display that cannot be reached (a stale DISPLAY) falls back to the offscreen platform,
    // which shows no window, instead of stopping the process.
    const char* platforms = std::getenv("WAYLAND_DISPLAY") ? "wayland;xcb;offscreen"
                            : std::getenv("DISPLAY")       ? "xcb;offscreen"
                                                           : "offscreen";
    ::setenv("QT_QPA_PLATFORM", platforms, 1);
  }
  static int argc = 1;
  static char name[] = "vun";
  static char* argv[] = {name, nullptr};
  // Lives as long as the process: widgets of any presentation may outlive their caller.
  new QApplication(argc, argv);
  // Qt takes the user's locale; the host reads and writes numbers with '.'.
  std::setlocale(LC_NUMERIC, "C");
  return true;
}

bool VUNQtHasDisplay() {
  if (!VUNQtEnsureApplication()) return false;
  const QString platform = QGuiApplication::platformName();
  return platform != "offscreen" && platform != "minimal";
}

namespace {

// Lays the window out at its natural size and grabs it, without showing it on the screen.
// A picture holds the whole of each page, however tall: it is not bounded by a screen.
bool Grab(QWidget* window, const std::string& path) {
  if (!window) return false;
  const bool wasVisible = window->isVisible();
  window->setAttribute(Qt::WA_DontShowOnScreen, true);
  window->ensurePolished();
  if (window->layout()) window->layout()->activate();
  window->resize(window->sizeHint().expandedTo(window->minimumSize()));
  window->show();
  // Scroll areas show or hide their bars in queued calls.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
  const QPixmap pixmap = window->grab();
  if (!wasVisible) window->hide();
  return !pixmap.isNull() && pixmap.save(QString::fromStdString(path), "PNG");
}

// Runs the event loop until `window` is hidden or deleted, or `done` says so.
template <class Done>
void RunUntilClosed(QPointer<QWidget> window, const Done& done) {
  QEventLoop loop;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
    if (!window || !window->isVisible() || done()) loop.quit();
  });
  poll.start(50);
  loop.exec();
}

std::string FileTitle(const std::string& title) {
  std::string name;
  for (unsigned char c : title) name += std::isalnum(c) || c == '-' || c == '_' ? static_cast<char>(c) : '_';
  return name.empty() ? "page" : name;
}

// The panels a page opened and still shows (dialogs below it), in tree order.
void CollectPanels(const VUNDialog* node, std::vector<VUNDlgDialog*>& panels) {
  for (VUNDialog* child : node->GetChildren()) {
    auto* panel = dynamic_cast<VUNDlgDialog*>(child);
    if (panel && !panel->IsDestructionRequested() && panel->GetVisibility() == VUNDlgShown)
      panels.push_back(panel);
    CollectPanels(child, panels);
  }
}

}  // namespace

bool VUNQtRenderToPng(VUNDialog* root, const std::string& path) {
  if (!root || !VUNQtEnsureApplication()) return false;
  VUNQtPresentation presentation;
  return Grab(presentation.Present(root, false), path);
}

int VUNQtRunDialog(VUNDialog* root) {
  if (!root || !VUNQtHasDisplay()) return -1;
  VUNQtPresentation presentation;
  QPointer<QWidget> window = presentation.Present(root);
  if (!window) return -1;
  window->show();
  window->raise();
  RunUntilClosed(window, [] { return false; });
  return 0;
}

int VUNQtRenderOptionsDialogToPng(VUNOptionsDialog& dialog, const std::string& directory, int onlyTab) {
  if (!dialog.IsOpen() || !VUNQtEnsureApplication()) return -1;
  std::error_code ec;
  std::filesystem::create_directories(directory, ec);
  VUNQtPresentation presentation;
  QWidget* window = presentation.PresentOptionsDialog(dialog, false);
  if (!window) return -1;
  const int current = dialog.GetCurrentTab();
  int written = 0;
  std::vector<std::string> used;
  for (int i = 0; i < dialog.GetTabCount(); ++i) {
    if (onlyTab >= 0 && i != onlyTab) continue;
    dialog.SetCurrentTab(i);
    // Two tabs with the same title get "<title>-2.png" and so on.
    std::string name = FileTitle(dialog.GetTabTitle(i).str());
    const std::string base = name;
    for (int n = 2; std::find(used.begin(), used.end(), name) != used.end(); ++n)
      name = base + "-" + std::to_string(n);
    used.push_back(name);
    if (!Grab(window, (std::filesystem::path(directory) / (name + ".png")).string())) return -1;
    ++written;
    // Each panel the page has open, in its own window: "<title>-<panel key>.png".
    std::vector<VUNDlgDialog*> panels;
    if (const VUNDialog* page = dialog.GetTabFrame(i)) CollectPanels(page, panels);
    for (VUNDlgDialog* panel : panels) {
      std::string panelName = name + "-" + FileTitle(panel->GetKey().str());
      const std::string panelBase = panelName;
      for (int n = 2; std::find(used.begin(), used.end(), panelName) != used.end(); ++n)
        panelName = panelBase + "-" + std::to_string(n);
      used.push_back(panelName);
      QWidget* panelWindow = presentation.WidgetOf(panel);
      if (!panelWindow ||
          !Grab(panelWindow, (std::filesystem::path(directory) / (panelName + ".png")).string()))
        return -1;
      ++written;
    }
  }
  dialog.SetCurrentTab(current);
  return written;
}

int VUNQtRunOptionsDialog(VUNOptionsDialog& dialog) {
  if (!dialog.IsOpen() || !VUNQtHasDisplay()) return -1;
  VUNQtPresentation presentation;
  QPointer<QWidget> window = presentation.PresentOptionsDialog(dialog);
  if (!window) return -1;
  window->show();
  window->raise();
  RunUntilClosed(window, [&] { return !dialog.IsOpen(); });
  return dialog.GetLastClosing() == VUNOptionsDialog::Closing::kOK ? 1 : 0;
}
