// The Qt application, rendering to PNG files and running a window until it closes.
#include <QApplication>
#include <QEventLoop>
#include <QLayout>
#include <QLibraryInfo>
#include <QPixmap>
#include <QPointer>
#include <QTabWidget>
#include <QTimer>
#include <QTranslator>
#include <QWidget>
#include <algorithm>
#include <cctype>
#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

#include "VUNDialog.h"
#include "VUNDlgDialog.h"
#include "VUNDlgFrame.h"
#include "VUNMsgCatalog.h"
#include "VUNOptionsDialog.h"
#include "VUNQtPresentation.h"

bool VUNQtEnsureApplication() {
  if (QCoreApplication::instance())
    return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  const char* x11 = std::getenv("DISPLAY");
  const char* asked = std::getenv("QT_QPA_PLATFORM");
  VUNQtNoteAskedPlatform(asked ? asked : "", wayland && *wayland ? wayland : x11 ? x11 : "");
  VUNQtInstallMessageFilter();
  if (!asked) {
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
  auto* application = new QApplication(argc, argv);
  // Qt takes the user's locale; the host reads and writes numbers with '.'.
  std::setlocale(LC_NUMERIC, "C");
  // Qt's own dialogs (the colour chooser, the file dialog) speak the session's language where
  // Qt's translations are installed.
  const std::string language = VUNMsgCatalog::GetLanguage();
  if (language != VUNMsgCatalog::kSourceLanguage) {
    static QTranslator qtTexts;
    if (qtTexts.load(QString::fromStdString("qtbase_" + language),
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
      application->installTranslator(&qtTexts);
  }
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
// `shorter` takes that many pixels off the natural height (room no page in front uses).
bool Grab(QWidget* window, const std::string& path, int shorter = 0) {
  if (!window) return false;
  const bool wasVisible = window->isVisible();
  window->setAttribute(Qt::WA_DontShowOnScreen, true);
  window->ensurePolished();
  // The frames' layouts take what changed in them (their columns' widths) first.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
  if (window->layout()) window->layout()->activate();
  const QSize natural = window->sizeHint();
  window->resize(QSize(natural.width(), natural.height() - shorter).expandedTo(window->minimumSize()));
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

namespace {

// The pictures a run wrote into a folder, one file name a line, so that the next run can take
// away those it does not write again (the panels closed since) and nothing else of the folder.
constexpr const char* kPictureList = ".vun-pictures";

std::vector<std::string> ReadPictureList(const std::filesystem::path& directory) {
  std::vector<std::string> names;
  std::ifstream in(directory / kPictureList);
  for (std::string line; std::getline(in, line);)
    if (!line.empty() && line.find('/') == std::string::npos && line != "." && line != "..")
      names.push_back(line);
  return names;
}

// Whether `file` is one of the pictures of a page saved as `name`: "<name>.png", or one of its
// panels, "<name>-<panel key>.png".
bool IsPictureOf(const std::string& file, const std::string& name) {
  return file == name + ".png" ||
         (file.size() > name.size() + 5 && file.compare(0, name.size() + 1, name + "-") == 0 &&
          file.ends_with(".png"));
}

// Removes the pictures an earlier run wrote of the pages drawn now that this run did not write
// again, and lists what the folder holds of both runs.
void ReplacePictureList(const std::filesystem::path& directory, const std::vector<std::string>& pages,
                        const std::vector<std::string>& written) {
  std::vector<std::string> kept;
  for (const std::string& file : ReadPictureList(directory)) {
    const bool rewritten = std::find(written.begin(), written.end(), file) != written.end();
    const bool ofAPageDrawn = std::any_of(pages.begin(), pages.end(),
                                          [&](const std::string& page) { return IsPictureOf(file, page); });
    if (rewritten) continue;
    if (ofAPageDrawn) {
      std::error_code ec;
      std::filesystem::remove(directory / file, ec);
      continue;
    }
    kept.push_back(file);
  }
  kept.insert(kept.end(), written.begin(), written.end());
  std::ofstream out(directory / kPictureList, std::ios::trunc);
  for (const std::string& file : kept) out << file << '\n';
}

// How much shorter than its natural height the options window is drawn with tab `current` in
// front: a tab widget is as tall as its tallest page, a picture as tall as its own.
int ShorterBy(const QTabWidget* tabs, int current) {
  if (!tabs || current < 0 || current >= tabs->count()) return 0;
  int tallest = 0;
  for (int i = 0; i < tabs->count(); ++i)
    if (tabs->isTabVisible(i)) tallest = std::max(tallest, tabs->widget(i)->sizeHint().height());
  return std::max(0, tallest - tabs->widget(current)->sizeHint().height());
}

}  // namespace

int VUNQtRenderOptionsDialogToPng(VUNOptionsDialog& dialog, const std::string& directory, int onlyTab) {
  if (!dialog.IsOpen() || !VUNQtEnsureApplication()) return -1;
  std::error_code ec;
  std::filesystem::create_directories(directory, ec);
  VUNQtPresentation presentation;
  QWidget* window = presentation.PresentOptionsDialog(dialog, false);
  if (!window) return -1;
  auto* tabs = window->findChild<QTabWidget*>();
  const int current = dialog.GetCurrentTab();
  int written = 0;
  std::vector<std::string> used, pages, files;
  for (int i = 0; i < dialog.GetTabCount(); ++i) {
    if (onlyTab >= 0 && i != onlyTab) continue;
    dialog.SetCurrentTab(i);
    presentation.Flush();
    // Named by the English title in every language. Two tabs with the same title get
    // "<title>-2.png" and so on.
    std::string name = FileTitle(dialog.GetTabSourceTitle(i).str());
    const std::string base = name;
    for (int n = 2; std::find(used.begin(), used.end(), name) != used.end(); ++n)
      name = base + "-" + std::to_string(n);
    used.push_back(name);
    pages.push_back(name);
    const int shorter = ShorterBy(tabs, tabs ? tabs->currentIndex() : -1);
    if (!Grab(window, (std::filesystem::path(directory) / (name + ".png")).string(), shorter)) return -1;
    files.push_back(name + ".png");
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
      files.push_back(panelName + ".png");
      ++written;
    }
  }
  dialog.SetCurrentTab(current);
  ReplacePictureList(directory, pages, files);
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
