// The Qt 6 presentation of the dialog toolkit: real windows mirroring widget trees.
//
// A presentation watches the toolkit (it is the process-wide VUNDialogObserver while it lives,
// and passes every event on to the observer it replaced) and keeps one Qt widget per toolkit
// widget of the trees it presents. What the code changes on a widget shows at once; widgets
// created under a presented tree appear when control returns to the Qt event loop (or at
// the next Flush). A user's input in a window goes into the toolkit through the widgets'
// User* operations, the path of simulated input, so the callbacks run as for a user.
// Neither the toolkit nor the plug-in knows about Qt: this header names no Qt type but
// QWidget, forward-declared.
//
// How the toolkit maps to Qt:
//  - frames: a QWidget with a QGridLayout (rows, columns, spans; resizable rows and columns
//    stretch); options boxes: a titled QGroupBox; dialogs: a window with OK and Cancel
//    (and Apply between them with the style bit VUNDlgWndApplyButton);
//    notify dialogs: a non-modal message window with OK; shown with DisplayBlocked, a modal
//    message box (QMessageBox) over the window of the box's tree, which blocks until closed;
//  - check and radio buttons (the radio buttons of one frame form one exclusive group),
//    sliders (integer positions 0..steps over the real range, the value shown beside),
//    spinners (range, step (max - min) / steps, the printf format, the visible width in
//    characters), combos, editors, labels, push buttons, multi-column lists, selector lists;
//  - locks: a small checkable lock button drawn locked or open; its tooltip is the lock text
//    (the lock and level of each of its settings);
//  - 2D viewers: drawn from their representations; a press, a move, a double click and the
//    right button on one are the viewer's UserMouse* input at the model point under the
//    mouse (see VUNQtWidgets.h).
// Each widget kind's mirror is in a file of its own (VUNQtMirror.h).
// Containers are never disabled in Qt: a lock keeps its own frame insensitive but not itself,
// so each widget is enabled from its own effective sensitivity.
//
// Grid justification codes are read as bits: 0x4 attach left, 0x8 attach right, 0x10 attach
// top, 0x20 attach bottom, 0x40 take extra width. Attached to both sides the widget fills
// its cell in that direction, to one side it is aligned there, to none it is centred. A
// one-row cell attached to the top alone is centred vertically (rows are as tall as their
// tallest widget; centring lines the texts up); a cell spanning rows is aligned to the top.
// Widgets with a visible width in characters keep it and are aligned left instead of
// filling. So 2 is centred, 22 left, 30 filling the width, 34 centred at the bottom, 78 and
// 94 filling and growing, 126 filling both ways and growing.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "VUNDialogObserver.h"

class QWidget;
class VUNDialog;
class VUNDlgNotify;
class VUNUnicodeString;
class VUNOptionsDialog;
class VUNQtSettingsWatch;

class VUNQtPresentation : public VUNDialogObserver {
 public:
  // Creates the Qt application if there is none (VUNQtEnsureApplication).
  VUNQtPresentation();
  ~VUNQtPresentation() override;
  VUNQtPresentation(const VUNQtPresentation&) = delete;
  VUNQtPresentation& operator=(const VUNQtPresentation&) = delete;

  // Mirrors `root` and everything below it into a top-level window and returns the window.
  // The window shows while the toolkit shows `root`; with `onScreen` false it is never put
  // on the screen (for rendering). Presenting a tree twice returns the same window.
  QWidget* Present(VUNDialog* root, bool onScreen = true);
  // Presents an open options dialog: its pages as tabs (switching tabs makes that page the
  // current one), its Reset button and OK and Cancel, which press the dialog's own buttons.
  // Null when the dialog is not open.
  QWidget* PresentOptionsDialog(VUNOptionsDialog& dialog, bool onScreen = true);
  // Stops mirroring the tree of `root` and deletes its window.
  void Withdraw(const VUNDialog* root);

  // The Qt widget of a toolkit widget: the control a user works (QCheckBox, QSlider,
  // QDoubleSpinBox...; the container for frames, the window for dialogs), or null when the
  // widget is not mirrored. Widgets created since the last flush are built first.
  QWidget* WidgetOf(const VUNDialog* widget);
  // The window presenting `root`, or null.
  QWidget* WindowOf(const VUNDialog* root) const;

  // What the Qt event loop does after a user's input or a change: carries out the toolkit's
  // deferred work (VUNEventLoop), builds the widgets created since, refreshes sensitivity
  // and repaints the viewers that were asked to draw.
  void Flush();

  void OnCreated(const VUNDialog& widget) override;
  void OnChanged(const VUNDialog& widget, VUNDialogChange change) override;
  void OnDestroyed(const VUNDialog& widget) override;

 private:
  // The blocking presenter of notify dialogs while this presentation lives.
  static int ShowBlockedBox(VUNDlgNotify& box, const VUNUnicodeString& text, const VUNUnicodeString& title,
                            void* context);

  class Impl;
  std::unique_ptr<Impl> impl_;
  // What other programs save comes into the windows while the presentation lives.
  std::unique_ptr<VUNQtSettingsWatch> settingsWatch_;
  VUNDialogObserver* previous_ = nullptr;
  // The blocking presenter replaced while this presentation shows the modal boxes.
  int (*previousPresenter_)(VUNDlgNotify&, const VUNUnicodeString&, const VUNUnicodeString&, void*) = nullptr;
  void* previousPresenterContext_ = nullptr;
};

// Creates the process's Qt application when there is none; on a machine without a display
// (no DISPLAY nor WAYLAND_DISPLAY) and no QT_QPA_PLATFORM it uses the offscreen platform, and
// falls back to it when the display named cannot be reached. Numbers keep the C locale.
// False when a non-widget Qt application already runs.
bool VUNQtEnsureApplication();
// True when windows can be shown to a user (not the offscreen or minimal platform).
bool VUNQtHasDisplay();
// Why no window can be shown to a user, in a few words a host can print after "no window: "
// ("the display :1 cannot be reached"); empty when windows can be shown.
std::string VUNQtNoWindowReason();

// Qt's own warnings and notes go nowhere unless asked for, by VUN_QT_VERBOSE=1 in the
// environment or by VUNQtSetVerbose(true) (a host's --verbose); fatal messages always show.
// VUNQtEnsureApplication installs the filter before it creates the application.
void VUNQtInstallMessageFilter();
void VUNQtSetVerbose(bool on);
// What VUNQtNoWindowReason tells apart: QT_QPA_PLATFORM as the user set it and the display
// the environment names, noted by VUNQtEnsureApplication before it sets the platform.
void VUNQtNoteAskedPlatform(const std::string& platform, const std::string& display);

// Renders the widget tree of `root` to a PNG file, without showing it on the screen.
bool VUNQtRenderToPng(VUNDialog* root, const std::string& path);
// Shows `root` in a window and runs the Qt event loop until the window closes (the user
// closes it or the toolkit hides or destroys `root`). Returns 0, or -1 without a display.
int VUNQtRunDialog(VUNDialog* root);

// Renders each page of an open options dialog (or only page `onlyTab` when it is 0 or more)
// to "<directory>/<title>.png" (characters other than letters, digits, '-' and '_' in the
// title replaced by '_'; a repeated title gets "-2", "-3"...), making each page current in
// turn and restoring the current one. Each panel a page has open (a dialog below it, shown)
// goes to "<directory>/<title>-<panel key>.png". Returns the number of files written, -1 when the
// dialog is not open or a file cannot be written.
int VUNQtRenderOptionsDialogToPng(VUNOptionsDialog& dialog, const std::string& directory, int onlyTab = -1);
// Shows an open options dialog and runs the event loop until it closes. Returns 1 when it
// closed with OK, 0 otherwise, -1 without a display or when the dialog is not open.
int VUNQtRunOptionsDialog(VUNOptionsDialog& dialog);

// The titles a user would see as bare keys: widgets below `root` (included) showing a
// title (buttons, labels, options boxes, dialogs) that neither the code nor a catalogue
// gives. One entry per widget, "<catalogue>: <key>.Title", the catalogue being the first one
// named by the widget or an ancestor; tree order.
std::vector<std::string> VUNQtMissingTitles(const VUNDialog* root);
