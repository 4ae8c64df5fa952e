/*
 * Sorts toolkit widgets into kinds and answers from the kind alone whether a widget is a window,
 * holds children, may grow or shows its title. VUNQtClassify is the one place that looks at the
 * widget's class; VUNQtMirrorOf then turns the kind into the shared mirror that makes and updates
 * its Qt widgets. The rest are helpers those mirrors build on: text conversion, widths in
 * characters, the page a node lies on, and the making of windows, their buttons and grids.
 */
#include "VUNQtMirror.h"

#include "VUNDialog.h"
#include "VUNDlgCheckButton.h"
#include "VUNDlgCombo.h"
#include "VUNDlgDialog.h"
#include "VUNDlgEditor.h"
#include "VUNDlgFile.h"
#include "VUNDlgLabel.h"
#include "VUNDlgLock.h"
#include "VUNDlgMultiList.h"
#include "VUNDlgNotify.h"
#include "VUNDlgPushButton.h"
#include "VUNDlgRadioButton.h"
#include "VUNDlgSelectorList.h"
#include "VUNDlgSlider.h"
#include "VUNDlgSpinner.h"
#include "VUNDlgToolsOptionsFrame.h"
#include "VUNMsgCatalog.h"
#include "VUNQtPageArea.h"
#include "VUNQtWidgets.h"
#include "VUNViewer.h"

// The first cast that succeeds decides, and a cast to a base class succeeds for its derived
// classes too. A lock tested after the check button would come back as kCheck, so a new class must
// be tested before any base of it listed here.
VUNQtKind VUNQtClassify(const VUNDialog& w) {
  if (dynamic_cast<const VUNDlgLock*>(&w)) return VUNQtKind::kLock;
  if (dynamic_cast<const VUNDlgCheckButton*>(&w)) return VUNQtKind::kCheck;
  if (dynamic_cast<const VUNDlgRadioButton*>(&w)) return VUNQtKind::kRadio;
  if (dynamic_cast<const VUNDlgSlider*>(&w)) return VUNQtKind::kSlider;
  if (dynamic_cast<const VUNDlgSpinner*>(&w)) return VUNQtKind::kSpinner;
  if (dynamic_cast<const VUNDlgCombo*>(&w)) return VUNQtKind::kCombo;
  if (dynamic_cast<const VUNDlgEditor*>(&w)) return VUNQtKind::kEditor;
  if (dynamic_cast<const VUNDlgLabel*>(&w)) return VUNQtKind::kLabel;
  if (dynamic_cast<const VUNDlgPushButton*>(&w)) return VUNQtKind::kPush;
  if (dynamic_cast<const VUNDlgMultiList*>(&w)) return VUNQtKind::kMultiList;
  if (dynamic_cast<const VUNDlgSelectorList*>(&w)) return VUNQtKind::kSelector;
  if (dynamic_cast<const VUNDlgNotify*>(&w)) return VUNQtKind::kNotify;
  if (dynamic_cast<const VUNDlgFile*>(&w)) return VUNQtKind::kFile;
  if (dynamic_cast<const VUNDlgDialog*>(&w)) return VUNQtKind::kDialog;
  if (dynamic_cast<const VUNViewer*>(&w)) return VUNQtKind::kViewer;
  if (dynamic_cast<const VUNDlgToolsOptionsFrame*>(&w)) return VUNQtKind::kOptionsBox;
  // A widget of no class listed above is laid out as a plain frame for its children.
  return VUNQtKind::kContainer;
}

bool VUNQtIsWindow(VUNQtKind kind) {
  return kind == VUNQtKind::kDialog || kind == VUNQtKind::kNotify || kind == VUNQtKind::kFile;
}

bool VUNQtIsContainer(VUNQtKind kind) {
  return kind == VUNQtKind::kContainer || kind == VUNQtKind::kOptionsBox;
}

bool VUNQtIsGrowable(VUNQtKind kind) {
  switch (kind) {
    case VUNQtKind::kContainer:
    case VUNQtKind::kOptionsBox:
    case VUNQtKind::kSlider:
    case VUNQtKind::kSpinner:
    case VUNQtKind::kCombo:
    case VUNQtKind::kEditor:
    case VUNQtKind::kMultiList:
    case VUNQtKind::kSelector:
      return true;
    // A kind not listed, such as a label or a push button, keeps its width; a new kind does so
    // until it is added above.
    default:
      return false;
  }
}

bool VUNQtShowsTitle(VUNQtKind kind) {
  switch (kind) {
    case VUNQtKind::kCheck:
    case VUNQtKind::kRadio:
    case VUNQtKind::kLabel:
    case VUNQtKind::kPush:
    case VUNQtKind::kOptionsBox:
    case VUNQtKind::kDialog:
    case VUNQtKind::kNotify:
      return true;
    default:
      return false;
  }
}

// The length is passed along, so the conversion does not stop at a zero byte within the text.
QString VUNQtText(const VUNUnicodeString& text) {
  return QString::fromUtf8(text.str().data(), static_cast<qsizetype>(text.str().size()));
}

QString VUNQtButtonText(const VUNUnicodeString& text) {
  // Qt reads a single '&' as the mark of a shortcut letter: "A & B" becomes "A && B" here and is
  // drawn as "A & B".
  return VUNQtText(text).replace('&', "&&");
}

// This is the text alone; callers add their own room for frame and padding, as the lists do with
// 12 and 24 pixels.
int VUNQtCharacterWidth(const QWidget* widget, int characters) {
  return widget->fontMetrics().horizontalAdvance(QString(characters, QLatin1Char('0')));
}

// The search starts at the node itself and goes up, so the nearest page wins. The cast is
// unchecked: whatever is stored in a node's page must be a VUNQtPageArea. Null means that the
// widget lies on no page.
VUNQtPageArea* VUNQtMirrorNode::PageArea() const {
  for (const VUNQtMirrorNode* n = this; n; n = n->parent)
    if (n->page) return static_cast<VUNQtPageArea*>(n->page.data());
  return nullptr;
}

VUNQtWindow* VUNQtMirrorTree::NewWindow(VUNQtMirrorRoot* root, QWidget* parent) {
  auto* window = new VUNQtWindow(parent);
  // Set before the window is handed out, since it has to be in place when the window is first
  // shown.
  if (!root->onScreen) window->setAttribute(Qt::WA_DontShowOnScreen, true);
  return window;
}

// The button becomes a child of the node's outer widget, so that widget must exist before this is
// called.
QPushButton* VUNQtMirrorTree::AddWindowButton(VUNQtMirrorNode* n, QHBoxLayout* row, const char* text) {
  // The text names the button's text in the dialog's catalogue: "OK" is "OK.Title".
  auto* button = new QPushButton(VUNQtText(VUNMsgCatalog::BuildMessage(
                                     "VUNOptionsDialog", std::string(text) + ".Title", nullptr, 0, text)),
                                 n->outer);
  // In a QDialog push buttons are auto-default unless told otherwise, and Enter typed in a field
  // could press one.
  button->setAutoDefault(false);
  row->addWidget(button);
  n->windowButtons.push_back(button);
  return button;
}

// The constructor installs the grid as the layout of its owner, which must not have one yet.
// Without margins nested frames add no indent of their own; with them the style's margins stay.
QGridLayout* VUNQtMirrorTree::NewGrid(QWidget* owner, bool margins) {
  auto* grid = new QGridLayout(owner);
  if (!margins) grid->setContentsMargins(0, 0, 0, 0);
  grid->setHorizontalSpacing(8);
  grid->setVerticalSpacing(4);
  return grid;
}

const VUNQtMirror& VUNQtMirrorOf(VUNQtKind kind) {
  switch (kind) {
    case VUNQtKind::kContainer:
      return VUNQtContainerMirror();
    case VUNQtKind::kOptionsBox:
      return VUNQtOptionsBoxMirror();
    case VUNQtKind::kCheck:
      return VUNQtCheckMirror();
    case VUNQtKind::kRadio:
      return VUNQtRadioMirror();
    case VUNQtKind::kLock:
      return VUNQtLockMirror();
    case VUNQtKind::kSlider:
      return VUNQtSliderMirror();
    case VUNQtKind::kSpinner:
      return VUNQtSpinnerMirror();
    case VUNQtKind::kCombo:
      return VUNQtComboMirror();
    case VUNQtKind::kEditor:
      return VUNQtEditorMirror();
    case VUNQtKind::kLabel:
      return VUNQtLabelMirror();
    case VUNQtKind::kPush:
      return VUNQtPushMirror();
    case VUNQtKind::kMultiList:
      return VUNQtMultiListMirror();
    case VUNQtKind::kSelector:
      return VUNQtSelectorMirror();
    case VUNQtKind::kDialog:
      return VUNQtDialogMirror();
    case VUNQtKind::kNotify:
      return VUNQtNotifyMirror();
    case VUNQtKind::kFile:
      return VUNQtFileMirror();
    case VUNQtKind::kViewer:
      return VUNQtViewerMirror();
  }
  // Reached only by a value outside the enumeration, as the switch names each kind. It has no
  // default, so compilers can warn about a kind added without a mirror.
  return VUNQtContainerMirror();
}
