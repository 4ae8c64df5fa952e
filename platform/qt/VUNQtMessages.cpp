// Qt's own messages and why no window can be shown. Qt writes its warnings (a missing
// XDG_RUNTIME_DIR, a platform plug-in's unsupported call, an unreachable display) to standard
// error; they mean nothing to a user of the options dialog, so the presentation keeps them off
// the terminal unless asked: VUN_QT_VERBOSE=1 in the environment, or VUNQtSetVerbose.
#include <QGuiApplication>
#include <QString>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "VUNQtPresentation.h"

namespace {

std::atomic<bool> verbose{false};
QtMessageHandler previousHandler = nullptr;

bool VerboseFromEnvironment() {
  const char* value = std::getenv("VUN_QT_VERBOSE");
  return value && *value && std::strcmp(value, "0") != 0;
}

void Handle(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  // A fatal message ends the process: it is always said.
  if (type != QtFatalMsg && !verbose && !VerboseFromEnvironment()) {
    return;
  }
  if (previousHandler) {
    previousHandler(type, context, message);
    return;
  }
  std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
  std::fflush(stderr);
}

// What the environment asked for before the application chose its platform.
struct AskedFor {
  std::string platform;  // QT_QPA_PLATFORM as the user set it, else empty
  std::string display;   // WAYLAND_DISPLAY or DISPLAY, else empty
};
AskedFor& Asked() {
  static AskedFor asked;
  return asked;
}

bool ShowsNoWindow(const std::string& platform) {
  return platform == "offscreen" || platform == "minimal";
}

}  // namespace

void VUNQtInstallMessageFilter() {
  static const bool installed = [] {
    previousHandler = qInstallMessageHandler(&Handle);
    return true;
  }();
  (void)installed;
}

void VUNQtSetVerbose(bool on) {
  verbose = on;
}

void VUNQtNoteAskedPlatform(const std::string& platform, const std::string& display) {
  Asked() = {platform, display};
}

std::string VUNQtNoWindowReason() {
  if (!QCoreApplication::instance()) return "the Qt application could not be created";
  if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
    return "another Qt application without windows runs in this process";
  if (!ShowsNoWindow(QGuiApplication::platformName().toStdString())) return {};
  const AskedFor& asked = Asked();
  if (ShowsNoWindow(asked.platform)) return "QT_QPA_PLATFORM=" + asked.platform + " shows no window";
  if (!asked.platform.empty()) return "the Qt platform " + asked.platform + " cannot be used";
  if (!asked.display.empty()) return "the display " + asked.display + " cannot be reached";
  return "no display is set (neither DISPLAY nor WAYLAND_DISPLAY)";
}
