// The Qt pieces of the presentation that stock widgets do not give: the grid justification,
// a spin box showing the toolkit's printf format, the lock button, the window of a dialog and
// the viewer widget with the 2D painter.
#pragma once

#include <QDialog>
#include <QDoubleSpinBox>
#include <QIcon>
#include <QRectF>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <QVector>
#include <QWidget>
#include <functional>
#include <memory>
#include <set>
#include <string>

class QContextMenuEvent;
class QMouseEvent;
class QPainter;
class QWheelEvent;
class VUN2DViewer;
class VUNViewer;

// How a grid justification code places a widget in its cell (see VUNQtPresentation.h).
struct VUNQtCellPlacement {
  Qt::Alignment alignment;  // empty in a direction the widget fills
  bool grow = false;        // takes extra width (horizontal Expanding policy)
};
// `rowSpan` decides the vertical alignment of a cell attached to the top alone;
// `fixedWidth` is true for a widget whose width is set in characters.
VUNQtCellPlacement VUNQtPlacement(int justification, int rowSpan, bool fixedWidth);

// A spin box that shows its value with a printf floating conversion ("%5.2f", "%g"), reads
// what the user types with strtod, and hands its up and down steps to `onStep` instead of
// changing the value itself: the toolkit moves the value and the presentation shows it.
class VUNQtSpinBox : public QDoubleSpinBox {
 public:
  explicit VUNQtSpinBox(QWidget* parent = nullptr);

  // A format with one floating conversion; decimals follow its precision (6 without one).
  void SetFormat(const std::string& format);
  // Width of the text field in characters; 0 for the natural width.
  void SetVisibleCharacters(int count);

  std::function<void(int steps)> onStep;

  QString textFromValue(double value) const override;
  double valueFromText(const QString& text) const override;
  QValidator::State validate(QString& input, int& pos) const override;
  void stepBy(int steps) override;
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 private:
  QSize Hint(QSize natural) const;
  std::string format_ = "%g";
  int characters_ = 0;
};

// The lock of one or several settings: a small checkable button with a drawn padlock,
// closed while locked.
class VUNQtLockButton : public QToolButton {
 public:
  explicit VUNQtLockButton(QWidget* parent = nullptr);
  void SetLocked(bool locked);
  bool IsLocked() const { return locked_; }

 private:
  bool locked_ = false;
};
// The padlock, 16 x 16, closed or open.
QIcon VUNQtLockIcon(bool locked);

// A window for a dialog: the title-bar close and Escape go to the hooks instead of closing
// (the toolkit decides), unless no hook is set. `mayClose`, when set, is asked first with
// the hook that would run (onClose or onEscape); false keeps the window as it is (it may run
// the hook later, once the user agreed).
class VUNQtWindow : public QDialog {
 public:
  explicit VUNQtWindow(QWidget* parent = nullptr);
  std::function<void()> onClose;
  std::function<void()> onEscape;
  std::function<bool(const std::function<void()>& hook)> mayClose;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void reject() override;
};

// Lets the user edit the cells of the listed columns only.
class VUNQtColumnDelegate : public QStyledItemDelegate {
 public:
  explicit VUNQtColumnDelegate(QObject* parent = nullptr) : QStyledItemDelegate(parent) {}
  std::set<int> editableColumns;
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                        const QModelIndex& index) const override;
};

// Colour of primitives that name neither a colour index nor a true colour.
inline constexpr QRgb kVUNQtDefaultPrimitiveColor = 0xFFC00000;

// Draws a 2D viewer into `target`: its background (graduated: darkening downwards), then
// every primitive of every representation in order, the furtive ones last, the area it was
// reframed on fitted to `target` with the aspect kept and y upwards (without a reframe, the
// primitives' bounds). Colours and line types as the representation's draw style gives them
// (VUN2DCustomRep::GetDrawStyle: highlighted and low-lighted in their colour-map entries,
// then the inherited colour, the attributes' true colour, their index in the colour map),
// else kVUNQtDefaultPrimitiveColor. Line types are those of the viewer's display context
// (else the kernel's table), inked as VUNDrawWithLinetype gives them: dash cells, or the
// glyph of the line font repeated; widths follow the attributes' thickness. Texts in a
// stroke font are drawn with its strokes, others in a fixed-width font; markers, rectangles,
// fixed arrows (with their text kept inside the viewer) and the calls dynamic primitives
// make on a render are drawn too. Line and polygon representations (VUN2DRep) use their own
// attributes and line type: filled polygons under the primitives, the others over them.
// Hidden representations and primitives are not drawn.
void VUNQtPaint2DViewer(QPainter& painter, VUN2DViewer& viewer, const QRectF& target);

// The dash pattern of line type `lineType` of the kernel's table for a QPen
// (QPen::setDashPattern), for icons of line types: its cells as runs, starting with an
// inked one; empty for a solid line, a glyph line type or an index outside the table.
QVector<qreal> VUNQtLineTypeDashes(unsigned int lineType);

// Scrolls a 2D viewer vertically by `steps` sixths of its reframed height (positive: down,
// towards lower y), its scale and width kept, within the bounding boxes of its custom
// representations; the pan is a reframe, so picks and pixels keep the kernel's mapping.
// Draws the viewer and returns true when the view moved.
bool VUNQtScroll2DViewer(VUN2DViewer& viewer, int steps);

// Where a 2D viewer is in what it can scroll over (VUNQtScroll2DViewer), in the viewer's
// pixels: the height of the scene, the height shown, and how far below the scene's top the
// top shown is. All 0 before the viewer is reframed.
struct VUNQt2DViewerScroll {
  int scene = 0;
  int shown = 0;
  int offset = 0;
};
VUNQt2DViewerScroll VUNQt2DViewerScrollState(VUN2DViewer& viewer);
// Scrolls a 2D viewer so that the top shown is `offset` pixels below the scene's top (kept
// within the scene), as VUNQtScroll2DViewer does; draws it and returns true when it moved.
bool VUNQtScroll2DViewerTo(VUN2DViewer& viewer, int offset);

// The model point under `pixel` of a 2D viewer drawn into `target` by VUNQtPaint2DViewer:
// the inverse of the painter's mapping, so a point is picked where it shows.
QPointF VUNQt2DViewerModelPoint(VUN2DViewer& viewer, const QRectF& target, const QPointF& pixel);

// What a mouse does on a 2D viewer; each is one of the viewer's simulated inputs.
enum class VUNQtMouseInput { kMove, kClick, kDoubleClick, kContext };
// Plays `input` on the viewer at model point (x, y): UserMouseMove, UserMouseClick,
// UserMouseDoubleClick or UserMouseContext. False when the viewer refuses it.
bool VUNQtPlay2DViewerMouse(VUN2DViewer& viewer, VUNQtMouseInput input, float x, float y);

// A viewer in a frame. 2D viewers are painted from their representations; other viewers
// show their no-show background. The widget repaints when the viewer was asked to draw
// since it last looked (CheckDraws, also run by a timer).
// On a 2D viewer the mouse is the user's: moves over it, a left press (a click), a double
// click and the right button (the context) go to the viewer at the model point under the
// mouse (VUNQt2DViewerModelPoint, VUNQtPlay2DViewerMouse). A double click's first press is
// a click of its own, as it is for a user.
class VUNQtViewerWidget : public QWidget {
 public:
  VUNQtViewerWidget(VUNViewer* viewer, QWidget* parent = nullptr);
  // Schedules a repaint when the viewer's draw count moved.
  void CheckDraws();
  int GetPaintCount() const { return paints_; }
  // The viewer's draw count when the widget last looked.
  int GetSeenDrawCount() const { return seenDraws_; }

  // Runs a mouse input (`input` plays it on the viewer): the presentation passes it along its
  // input path, which then shows what the input changed. Without it the input runs at once.
  std::function<void(const std::function<void()>& input)> inputRunner;
  // Called when the view may have moved: the viewer drew, or the wheel scrolled it.
  std::function<void()> onViewChanged;

 protected:
  void paintEvent(QPaintEvent* event) override;
  // The mouse wheel scrolls a 2D viewer up and down (VUNQtScroll2DViewer).
  void wheelEvent(QWheelEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  // The right press was played already; a context menu key plays the context at the mouse.
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  void Play(VUNQtMouseInput input, const QPointF& pixel);

  VUNViewer* viewer_;
  std::weak_ptr<const void> life_;
  int seenDraws_ = 0;
  int paints_ = 0;
  int wheelRest_ = 0;  // wheel angle not yet turned into a step
};
