// What the presentation keeps per presented widget (a mirror node) and per presented tree (a
// mirror root), and the mirror of each widget kind: how it makes its Qt widgets, shows the
// toolkit's state on them and turns a user's input on them into the toolkit's User* calls.
// Internal to the presentation: VUNQtPresentation.cpp owns the trees, the VUNQt*Mirrors.cpp
// files hold one kind of widget each.
#pragma once

#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QPushButton>
#include <QSizePolicy>
#include <QString>
#include <QTabWidget>
#include <QWidget>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class VUNDialog;
class VUNOptionsDialog;
class VUNQtOptionsSearch;
class VUNQtPageArea;
class VUNQtWindow;
class VUNUnicodeString;

enum class VUNQtKind {
  kContainer,
  kOptionsBox,
  kCheck,
  kRadio,
  kLock,
  kSlider,
  kSpinner,
  kCombo,
  kEditor,
  kLabel,
  kPush,
  kMultiList,
  kSelector,
  kDialog,
  kNotify,
  kFile,
  kViewer,
};

// The kind of a toolkit widget; most derived classes first (a lock is a check button, an
// options box a frame).
VUNQtKind VUNQtClassify(const VUNDialog& widget);
bool VUNQtIsWindow(VUNQtKind kind);
bool VUNQtIsContainer(VUNQtKind kind);
// Widgets that may take extra width when their justification asks for it.
bool VUNQtIsGrowable(VUNQtKind kind);
// Kinds showing their title to the user.
bool VUNQtShowsTitle(VUNQtKind kind);

QString VUNQtText(const VUNUnicodeString& text);
// Button texts: a '&' of the catalogue is a character, not a mnemonic.
QString VUNQtButtonText(const VUNUnicodeString& text);
// Width of `characters` digits in the widget's font.
int VUNQtCharacterWidth(const QWidget* widget, int characters);

class VUNQtMirrorTree;
struct VUNQtMirrorNode;

struct VUNQtMirrorRoot {
  VUNQtMirrorTree* tree = nullptr;
  VUNDialog* dialog = nullptr;
  VUNQtMirrorNode* node = nullptr;
  QPointer<QWidget> window;
  bool onScreen = true;
  bool building = false;
  // For an options dialog.
  VUNOptionsDialog* options = nullptr;
  std::weak_ptr<const void> optionsLife;
  std::vector<const VUNDialog*> tabFrames;
  QPointer<QTabWidget> tabs;
  QHBoxLayout* buttonRow = nullptr;
  QPointer<VUNQtOptionsSearch> search;  // a child of the window
  // Every setting the dialog's widgets carry, "<repository>/<name>", with its value as the
  // window opened: the window's close and Escape ask first when one differs now.
  std::map<std::string, std::string> openValues;
};

struct VUNQtMirrorNode {
  VUNDialog* widget = nullptr;
  VUNQtKind kind = VUNQtKind::kContainer;
  VUNQtMirrorNode* parent = nullptr;
  VUNQtMirrorRoot* root = nullptr;
  std::vector<VUNQtMirrorNode*> children;
  std::weak_ptr<const void> life;
  QPointer<QWidget> outer;    // what the parent lays out (or the window)
  QPointer<QWidget> control;  // what the user works
  QPointer<QWidget> host;     // parent of the children's widgets
  QPointer<QWidget> page;     // the tab page holding a page frame
  QPointer<QLabel> label;     // a slider's value, a notify dialog's text
  QGridLayout* grid = nullptr;
  QPointer<QButtonGroup> radios;  // of the radio buttons among the children
  std::vector<QPointer<QPushButton>> windowButtons;
  std::vector<QMetaObject::Connection> connections;
  QSizePolicy basePolicy;

  // The root of an options dialog: its window holds the pages as tabs.
  bool IsOptionsRoot() const { return root->options && !parent; }
  // The scrolling page the widget is on, if any.
  VUNQtPageArea* PageArea() const;
};

// What the mirrors ask of the presentation owning the trees.
class VUNQtMirrorTree {
 public:
  // Runs a user's input on `widget` through the toolkit, then shows what the toolkit kept
  // (a refused input or a callback's correction) and lets the event loop do the rest.
  virtual void Input(const VUNDialog* widget, const std::function<void()>& action) = 0;
  // What the parent of a presented widget lays out, or null.
  virtual QWidget* OuterOf(const VUNDialog* widget) const = 0;

  // Connects a Qt signal for as long as `n` is mirrored.
  template <class Sender, class Signal, class Slot>
  void Connect(VUNQtMirrorNode* n, Sender* sender, Signal signal, Slot slot) {
    n->connections.push_back(QObject::connect(sender, signal, &context_, slot));
  }

  // A window of the tree of `root`, kept off the screen when the tree is.
  static VUNQtWindow* NewWindow(VUNQtMirrorRoot* root, QWidget* parent);
  // A button of a window's button row (OK, Apply, Cancel), kept in `n->windowButtons`.
  static QPushButton* AddWindowButton(VUNQtMirrorNode* n, QHBoxLayout* row, const char* text);
  // The grid a frame lays its children out on.
  static QGridLayout* NewGrid(QWidget* owner, bool margins);

 protected:
  ~VUNQtMirrorTree() = default;
  QObject context_;  // of the connections and the scheduled flush
};

// The mirror of one widget kind. Mirrors hold no state: what they make is kept in the node.
class VUNQtMirror {
 public:
  virtual ~VUNQtMirror() = default;
  // Makes the Qt widgets of `n` under `qtParent`: at least `outer` and `control`.
  virtual void Create(VUNQtMirrorNode* n, QWidget* qtParent) const = 0;
  // Once the widgets are made: joins what the parent or the page shares (a radio group, the
  // page's wheel).
  virtual void Attach(VUNQtMirrorNode*) const {}
  // Shows the toolkit's title, range, lines, value and state.
  virtual void ApplyText(VUNQtMirrorNode*) const {}
  virtual void ApplyRange(VUNQtMirrorNode*) const {}
  virtual void ApplyLines(VUNQtMirrorNode*) const {}
  virtual void ApplyValue(VUNQtMirrorNode*) const {}
  virtual void ApplyState(VUNQtMirrorNode*) const {}
  // Turns the user's input on the Qt widgets into the toolkit's User* operations.
  virtual void ConnectInput(VUNQtMirrorNode*) const {}
  // A width set in characters: the widget keeps it instead of filling its cell.
  virtual bool HasVisibleWidth(const VUNQtMirrorNode*) const { return false; }
  // What a flush does beyond sensitivity (a viewer repaints when it drew).
  virtual void Refresh(VUNQtMirrorNode*) const {}
  // Before the node goes: leaves what Attach joined, drops the hooks into the tree.
  virtual void Detach(VUNQtMirrorNode*) const {}
};

const VUNQtMirror& VUNQtMirrorOf(VUNQtKind kind);

// The mirrors, by file.
const VUNQtMirror& VUNQtContainerMirror();   // VUNQtFrameMirrors.cpp
const VUNQtMirror& VUNQtOptionsBoxMirror();  // VUNQtFrameMirrors.cpp
const VUNQtMirror& VUNQtCheckMirror();       // VUNQtButtonMirrors.cpp
const VUNQtMirror& VUNQtRadioMirror();       // VUNQtButtonMirrors.cpp
const VUNQtMirror& VUNQtLockMirror();        // VUNQtButtonMirrors.cpp
const VUNQtMirror& VUNQtPushMirror();        // VUNQtButtonMirrors.cpp
const VUNQtMirror& VUNQtSliderMirror();      // VUNQtSliderMirrors.cpp
const VUNQtMirror& VUNQtSpinnerMirror();     // VUNQtSliderMirrors.cpp
const VUNQtMirror& VUNQtComboMirror();       // VUNQtComboMirror.cpp
const VUNQtMirror& VUNQtEditorMirror();      // VUNQtTextMirrors.cpp
const VUNQtMirror& VUNQtLabelMirror();       // VUNQtTextMirrors.cpp
const VUNQtMirror& VUNQtMultiListMirror();   // VUNQtListMirrors.cpp
const VUNQtMirror& VUNQtSelectorMirror();    // VUNQtListMirrors.cpp
const VUNQtMirror& VUNQtDialogMirror();      // VUNQtWindowMirrors.cpp
const VUNQtMirror& VUNQtNotifyMirror();      // VUNQtWindowMirrors.cpp
const VUNQtMirror& VUNQtFileMirror();        // VUNQtWindowMirrors.cpp
const VUNQtMirror& VUNQtViewerMirror();      // VUNQtViewerMirror.cpp
