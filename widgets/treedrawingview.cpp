/*
 * Shows a tree layout in a scrollable, zoomable viewport and lets the user walk it by mouse,
 * keyboard and screen reader. The zoom, the scroll bars and the viewport's size together make a
 * frame, which viewFrame() works out afresh for painting, hit testing and zooming, so the three
 * agree on where a node is. Input handlers end in setZoom(), setCurrent() or a scroll bar, and
 * these ask for the repaint. Whatever changes the zoom, the layout or the viewport's size must
 * call updateBars() before it relies on scroll positions.
 */
#include "treedrawingview.h"

#include <QAccessible>
#include <QFontMetrics>
#include <QGestureEvent>
#include <QKeyEvent>
#include <QNativeGestureEvent>
#include <QPainter>
#include <QPinchGesture>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

#include "treedrawingaccessible.h"

namespace {


}  // namespace

TreeDrawingView::TreeDrawingView(QWidget* parent) : QAbstractScrollArea(parent)
{
    // The static makes the factory's installation happen once for the process, however many views
    // are created.
    static const bool installed = (QAccessible::installFactory(TreeDrawingAccessibleFactory), true);
    (void)installed;
    setFocusPolicy(Qt::StrongFocus);
    // Keys ascend left to right by definition: the drawing is never mirrored.
    viewport()->setLayoutDirection(Qt::LeftToRight);
    viewport()->setBackgroundRole(QPalette::Base);
    viewport()->setAutoFillBackground(false);
    // Qt no longer clears the viewport before a paint, so the painter has to cover all of it; it
    // starts by filling the frame with the base colour.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    viewport()->grabGesture(Qt::PinchGesture);
    //: What a screen reader calls the drawing.
    setAccessibleName(tr("Tree drawing"));
    // A null root stands for a tree without nodes, and the layout gets this font's metrics with
    // it.
    tree.build(static_cast<const int*>(nullptr), [](const int*) { return static_cast<const int*>(nullptr); },
               [](const int*) { return static_cast<const int*>(nullptr); }, [](const int*) { return 0; }, metrics());
}

TreeDrawingView::~TreeDrawingView() = default;

// Derives the layout's measures from the widget's font, in pixels at 100% zoom. A font 16 pixels
// high gives boxes of 24 and rows of 52, which leaves 28 between rows for the edges.
TreeDrawingMetrics TreeDrawingView::metrics() const
{
    const QFontMetrics fm(font());
    TreeDrawingMetrics m;
    // The widest digit stands for all ten, so a key's text fits its box in fonts whose digits
    // differ in width.
    int digit = 0;
    for (QChar c = u'0'; c <= u'9'; c = QChar(c.unicode() + 1))
        digit = std::max(digit, fm.horizontalAdvance(c));
    m.digit = digit;
    m.minus = fm.horizontalAdvance(u'-');
    m.padding = 2 * fm.averageCharWidth() + 2;
    m.gap = std::max(4, fm.averageCharWidth());
    m.boxHeight = fm.height() + 8;
    m.rowHeight = m.boxHeight * 2 + 4;
    m.margin = 2 * m.gap;
    return m;
}

//: Drawn in the middle of the drawing, and the status line, when the tree has no keys.
QString TreeDrawingView::emptyText() { return tr("The tree is empty"); }

// Must follow each change of the tree: the marks hold node indices, which mean nothing in another
// layout. The path is dropped and the root becomes the current node.
void TreeDrawingView::layoutChanged()
{
    const int old = shown.current;
    (void)old;
    shown.path.clear();
    shown.missing = false;
    shown.current = tree.root();
    // The bars' ranges come from the tree's size, so they are renewed before the repaint reads
    // their values.
    updateBars();
    viewport()->update();
    QAccessibleEvent described(this, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&described);
}

// The result is never below the zoom. At zoom 0.1, a drawing 500 high in a viewport of 400 gets
// min(0.8, 1) = 0.8: the rows spread out while the boxes stay at a tenth.
double TreeDrawingView::verticalScale() const
{
    const double fits = viewport()->height() / std::max(1.0, double(tree.fullHeight()));
    // Zoomed out, rows stay as far apart as at 100% while the window has room for them (the
    // boxes shrink with the zoom), so that a wide tree's levels and shape still show.
    return std::max(scale, std::min(fits, 1.0));
}

// The zoom at which the whole drawing shows, capped at 1 so that a small tree is not enlarged. A
// drawing 4000 wide in a viewport of 800 gives 0.2 if its height fits at that zoom.
double TreeDrawingView::fittingZoom() const
{
    const QSize size = viewport()->size();
    return std::min({1.0, size.width() / std::max(1.0, double(tree.width())),
                     size.height() / std::max(1.0, double(tree.fullHeight()))});
}

// Half the fitting zoom stays reachable even for a tree so wide that it fits only far below 0.1.
double TreeDrawingView::leastZoom() const { return std::min(0.1, fittingZoom() / 2); }

void TreeDrawingView::updateBars()
{
    const QSize size = viewport()->size();
    const double w = tree.width() * scale, h = tree.fullHeight() * verticalScale();
    // Scroll bars take int, and a very wide tree can exceed that, so the value is clamped before
    // the cast. A drawing smaller than the viewport gives a negative value, hence a range of 0 to
    // 0.
    const auto limit = [](double v) { return static_cast<int>(std::clamp(v, 0.0, 2.0e9)); };
    horizontalScrollBar()->setRange(0, limit(std::ceil(w - size.width())));
    verticalScrollBar()->setRange(0, limit(std::ceil(h - size.height())));
    horizontalScrollBar()->setPageStep(std::max(1, size.width()));
    verticalScrollBar()->setPageStep(std::max(1, size.height()));
    horizontalScrollBar()->setSingleStep(std::max(1, static_cast<int>(tree.leastPitch() * scale * 2)));
    verticalScrollBar()->setSingleStep(std::max(1, static_cast<int>(tree.metrics().rowHeight * verticalScale() / 2)));
}

// The offset is what painting subtracts from scaled content positions to get viewport positions.
TreeDrawingFrame TreeDrawingView::viewFrame() const
{
    TreeDrawingFrame frame;
    frame.sx = scale;
    frame.sy = verticalScale();
    frame.offset = QPointF(horizontalScrollBar()->value(), verticalScrollBar()->value());
    frame.size = viewport()->size();
    // A drawing narrower or lower than the window sits in its middle.
    const double w = tree.width() * frame.sx, h = tree.fullHeight() * frame.sy;
    // The bar stands at 0 here, so the offset can be replaced. A drawing 600 wide in a viewport of
    // 800 gets -100, which paints its left edge at 100.
    if (w < frame.size.width())
        frame.offset.rx() = -(frame.size.width() - w) / 2;
    if (h < frame.size.height())
        frame.offset.ry() = -(frame.size.height() - h) / 2;
    return frame;
}

// Keeps the content under anchor, a viewport position, in place as far as the bars' ranges allow.
// With an offset of 300 at zoom 1, anchor x 100 lies on content 400; at zoom 2 the bar goes to 800
// - 100 = 700.
void TreeDrawingView::setZoom(double value, QPointF anchor)
{
    value = std::clamp(value, leastZoom(), MaxZoom);
    // Taken before scale changes, since the content point has to be worked out with the old zoom
    // and offset.
    const TreeDrawingFrame before = viewFrame();
    const QPointF content((anchor.x() + before.offset.x()) / before.sx, (anchor.y() + before.offset.y()) / before.sy);
    scale = value;
    // The new ranges come first: a scroll bar clamps its value to its range, so zooming in under
    // the old range would cut the position short.
    updateBars();
    // Rows have their own scale, which need not change in step with the zoom, so the vertical
    // position uses it instead of scale.
    const double sy = verticalScale();
    horizontalScrollBar()->setValue(static_cast<int>(std::lround(content.x() * scale - anchor.x())));
    verticalScrollBar()->setValue(static_cast<int>(std::lround(content.y() * sy - anchor.y())));
    viewport()->update();
    emit zoomChanged(scale);
}

void TreeDrawingView::zoomActual()
{
    // About the current node when it is in sight, else about the viewport's centre.
    const QRectF r = shown.current >= 0 ? nodeRect(shown.current) : QRectF();
    const bool seen = r.isValid() && viewport()->rect().intersects(r.toAlignedRect());
    setZoom(1, seen ? r.center() : QPointF(viewport()->rect().center()));
}

// The point is in layout pixels at 100%. Near the drawing's edges the bars stop at their ends and
// the point stays off centre.
void TreeDrawingView::centerOn(QPointF point)
{
    horizontalScrollBar()->setValue(static_cast<int>(std::lround(point.x() * scale - viewport()->width() / 2.0)));
    verticalScrollBar()->setValue(
        static_cast<int>(std::lround(point.y() * verticalScale() - viewport()->height() / 2.0)));
}

// Shows the whole tree if its keys are legible at the fitting zoom; otherwise goes to 100% with
// the root centred across and the top row in view.
void TreeDrawingView::showStart()
{
    const double fit = fittingZoom();
    if (DetailAt(tree, fit, font()) == TreeDrawingDetail::Text) {
        fitAll();
        return;
    }
    setZoom(1);
    if (tree.root() >= 0) {
        const TreeDrawingLayout::Place& r = tree.at(tree.root());
        centerOn(QPointF(r.x + tree.boxWidth(tree.root()) / 2.0, 0));
        verticalScrollBar()->setValue(0);
    }
}

// The path must hold indices into the current layout, one node a depth from the root down, because
// painting looks nodes up by depth.
void TreeDrawingView::setMarks(std::vector<int> path, bool missing, std::int32_t key)
{
    shown.path = std::move(path);
    // The empty place is drawn below the path's last node, so without a path nothing can be
    // missing.
    shown.missing = missing && !shown.path.empty();
    shown.key = key;
    // Nodes are not told apart in a silhouette, so there the view stays where it is.
    if (!shown.path.empty() && detail() != TreeDrawingDetail::Silhouette)
        ensureVisible(shown.path.back());
    viewport()->update();
}

// The box in viewport coordinates, by the same sums as the painter's. Only the row's position uses
// sy; the box's height uses sx, as its width does. An index outside the tree gives an invalid
// rectangle, which callers test for.
QRectF TreeDrawingView::nodeRect(int i) const
{
    if (i < 0 || i >= tree.size())
        return {};
    const TreeDrawingFrame f = viewFrame();
    const TreeDrawingLayout::Place& n = tree.at(i);
    return {n.x * f.sx - f.offset.x(), tree.rowTop(n.depth) * f.sy - f.offset.y(), tree.boxWidth(i) * f.sx,
            tree.metrics().boxHeight * f.sx};
}

// Boxes do not overlap across, so one candidate is enough: the first box that ends to the right of
// the point. -1 means no node there.
int TreeDrawingView::nodeAt(QPointF point) const
{
    const TreeDrawingFrame f = viewFrame();
    const int i = tree.firstEndingAfter((point.x() + f.offset.x()) / f.sx);
    if (i >= tree.size())
        return -1;
    // At small sizes a click near a node is taken as on it.
    return nodeRect(i).adjusted(-3, -3, 3, 3).contains(point) ? i : -1;
}

void TreeDrawingView::ensureVisible(int i)
{
    const QRectF r = nodeRect(i);
    if (!r.isValid())
        return;
    const QRect view = viewport()->rect();
    // The margin shrinks in narrow windows: a viewport 240 wide keeps 30 pixels clear, one of 320
    // or more keeps 40.
    const int margin = std::min(40, view.width() / 8);
    QScrollBar* h = horizontalScrollBar();
    QScrollBar* v = verticalScrollBar();
    // The left edge is tested first, so a box too wide for the view shows its beginning. With a
    // margin of 40, a box starting at 10 scrolls by -30. Rounding away from zero keeps the margin
    // whole.
    if (r.left() < margin)
        h->setValue(h->value() + static_cast<int>(std::floor(r.left() - margin)));
    else if (r.right() > view.width() - margin)
        h->setValue(h->value() + static_cast<int>(std::ceil(r.right() - view.width() + margin)));
    if (r.top() < margin)
        v->setValue(v->value() + static_cast<int>(std::floor(r.top() - margin)));
    else if (r.bottom() > view.height() - margin)
        v->setValue(v->value() + static_cast<int>(std::ceil(r.bottom() - view.height() + margin)));
}

// Asking for the node that is already current only scrolls it back into sight, with no
// announcement and no signal. An index outside the tree does nothing.
void TreeDrawingView::setCurrent(int i)
{
    if (i < 0 || i >= tree.size() || i == shown.current) {
        if (i == shown.current && i >= 0)
            ensureVisible(i);
        return;
    }
    // Stored before the announcement and the signal, so that whoever reacts to them reads the new
    // node.
    shown.current = i;
    ensureVisible(i);
    viewport()->update();
    announceCurrent();
    emit currentChanged(i);
}

// Silent without the focus, so a change made from elsewhere does not interrupt a screen reader
// user.
void TreeDrawingView::announceCurrent()
{
    if (!hasFocus())
        return;
    NotifyTreeDrawingCurrent(this);
}

QString TreeDrawingView::describe(int i) const
{
    if (i < 0 || i >= tree.size())
        return {};
    const TreeDrawingLayout::Place& n = tree.at(i);
    QString children;
    //: The current node's children, for a screen reader; %1 and %2 are their keys.
    if (n.left >= 0 && n.right >= 0)
        children = tr("left child %1, right child %2").arg(tree.at(n.left).key).arg(tree.at(n.right).key);
    else if (n.left >= 0)
        children = tr("left child %1, no right child").arg(tree.at(n.left).key);
    else if (n.right >= 0)
        children = tr("no left child, right child %1").arg(tree.at(n.right).key);
    else
        children = tr("no children");
    //: The current node, for a screen reader: %1 is its key, %2 its depth (the root's is
    //: 0), %3 its children ("left child 20, right child 40", "no children").
    return tr("%1, depth %2, %3").arg(n.key).arg(n.depth).arg(children);
}

QString TreeDrawingView::summary() const
{
    if (tree.empty())
        return emptyText();
    //: The number of keys in the tree; the %1 of "%1, height %2".
    const QString keys = tr("%n keys", nullptr, tree.size());
    //: The status line and a screen reader's description of the drawing: %1 is "%n keys",
    //: %2 the tree's height, its number of levels.
    return tr("%1, height %2").arg(keys).arg(tree.height());
}

void TreeDrawingView::paintFrame(QPainter& painter, const TreeDrawingFrame& frame, bool focusFrame) const
{
    // The marks are copied because the focus frame belongs to this one painting, not to the view's
    // state.
    TreeDrawingMarks marks = shown;
    marks.focusFrame = focusFrame;
    // The style holds pointers, so the font is kept in a local that lives until painting returns.
    const QFont f = font();
    const TreeDrawingStyle style{&palette(), &f, QAbstractScrollArea::style(), this, emptyText()};
    PaintTreeDrawing(painter, tree, marks, frame, style);
}

void TreeDrawingView::paintEvent(QPaintEvent*)
{
    QPainter painter(viewport());
    paintFrame(painter, viewFrame(), hasFocus());
}

void TreeDrawingView::resizeEvent(QResizeEvent* event)
{
    // The vertical scale depends on the viewport's height, so a resize can change the drawing's
    // height as well as the page steps, even at the same zoom.
    QAbstractScrollArea::resizeEvent(event);
    updateBars();
}

// Painting reads the bars' values itself, so scrolling needs nothing but a repaint.
void TreeDrawingView::scrollContentsBy(int, int) { viewport()->update(); }

void TreeDrawingView::wheelEvent(QWheelEvent* event)
{
    if (event->modifiers() & Qt::ControlModifier) {
        // A notch of a common wheel is 120 units; finer wheels send parts of it. As a power, two
        // events of 60 zoom exactly as far as one of 120.
        const double steps = event->angleDelta().y() / 120.0;
        if (steps != 0)
            setZoom(scale * std::pow(ZoomStep, steps), event->position());
        // Accepted even without a vertical step, so that a turn with Ctrl held never scrolls.
        event->accept();
        return;
    }
    QAbstractScrollArea::wheelEvent(event);
}

void TreeDrawingView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QAbstractScrollArea::mousePressEvent(event);
        return;
    }
    dragging = true;
    dragged = false;
    // Moves are measured from this point and these bar values, not from the previous event, so
    // rounding does not add up during a drag.
    dragFrom = event->position().toPoint();
    dragScroll = QPoint(horizontalScrollBar()->value(), verticalScrollBar()->value());
    event->accept();
}

void TreeDrawingView::mouseMoveEvent(QMouseEvent* event)
{
    if (!dragging)
        return;
    const QPoint moved = event->position().toPoint() - dragFrom;
    // A press that wanders less than 4 pixels, across and down added, remains a click: 2 and 1
    // make 3. Once past that it stays a drag, even if the pointer returns.
    if (!dragged && moved.manhattanLength() < 4)
        return;
    if (!dragged)
        viewport()->setCursor(Qt::ClosedHandCursor);
    dragged = true;
    // Subtracting makes the content follow the pointer: pulling right lowers the bar's value.
    horizontalScrollBar()->setValue(dragScroll.x() - moved.x());
    verticalScrollBar()->setValue(dragScroll.y() - moved.y());
}

void TreeDrawingView::mouseReleaseEvent(QMouseEvent* event)
{
    if (!dragging || event->button() != Qt::LeftButton)
        return;
    dragging = false;
    viewport()->unsetCursor();
    // Only a press that never became a drag selects; a click on empty ground keeps the current
    // node.
    if (!dragged) {
        const int i = nodeAt(event->position());
        if (i >= 0)
            setCurrent(i);
    }
}

// Keys handled here are accepted even when there is nowhere to go, so Left on a node without a
// left child does not scroll the view instead.
void TreeDrawingView::keyPressEvent(QKeyEvent* event)
{
    const int current = shown.current;
    // Null when there is no current node, as in an empty tree; the arrow keys test it before
    // following a link.
    const TreeDrawingLayout::Place* n = current >= 0 && current < tree.size() ? &tree.at(current) : nullptr;
    const bool control = event->modifiers() & Qt::ControlModifier;
    switch (event->key()) {
    case Qt::Key_Up:
        if (n && n->parent >= 0)
            setCurrent(n->parent);
        break;
    case Qt::Key_Left:
        if (n && n->left >= 0)
            setCurrent(n->left);
        break;
    case Qt::Key_Right:
        if (n && n->right >= 0)
            setCurrent(n->right);
        break;
    case Qt::Key_Home:
        setCurrent(tree.root());
        if (tree.root() >= 0)
            ensureVisible(tree.root());
        break;
    case Qt::Key_Plus:
    // On many keyboards plus is the shifted equals key, so Ctrl with either zooms in.
    case Qt::Key_Equal:
        if (!control)
            return QAbstractScrollArea::keyPressEvent(event);
        zoomIn();
        break;
    case Qt::Key_Minus:
        if (!control)
            return QAbstractScrollArea::keyPressEvent(event);
        zoomOut();
        break;
    case Qt::Key_0:
        if (!control)
            return QAbstractScrollArea::keyPressEvent(event);
        zoomActual();
        break;
    case Qt::Key_F:
        // With Ctrl or Alt the key is left to the base class; F alone fits the tree.
        if (control || event->modifiers() & Qt::AltModifier)
            return QAbstractScrollArea::keyPressEvent(event);
        fitAll();
        break;
    default:
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    event->accept();
}

void TreeDrawingView::focusInEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusInEvent(event);
    viewport()->update();
    // Coming to the drawing, a screen reader user hears where in it they are: the current
    // node after the drawing itself, which Qt announces once this returns.
    QMetaObject::invokeMethod(
        this, [this] { if (hasFocus()) NotifyTreeDrawingCurrent(this); }, Qt::QueuedConnection);
}

void TreeDrawingView::focusOutEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusOutEvent(event);
    // The focus frame is drawn only while the view has the focus, so losing it needs a repaint.
    viewport()->update();
}

bool TreeDrawingView::event(QEvent* event)
{
    // The zoom keys are the drawing's own while it has the focus.
    if (event->type() == QEvent::ShortcutOverride) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->modifiers() & Qt::ControlModifier &&
            (key->key() == Qt::Key_Plus || key->key() == Qt::Key_Equal || key->key() == Qt::Key_Minus ||
             key->key() == Qt::Key_0)) {
            // Accepting the override makes Qt send the key on as an ordinary press, which
            // keyPressEvent() handles, instead of triggering a shortcut elsewhere in the window.
            event->accept();
            return true;
        }
    }
    return QAbstractScrollArea::event(event);
}

bool TreeDrawingView::viewportEvent(QEvent* event)
{
    if (event->type() == QEvent::Gesture) {
        auto* gestures = static_cast<QGestureEvent*>(event);
        if (auto* pinch = static_cast<QPinchGesture*>(gestures->gesture(Qt::PinchGesture))) {
            // The total factor counts from the pinch's start, so it multiplies the zoom held then;
            // applied to the current zoom it would compound with each update.
            if (pinch->state() == Qt::GestureStarted)
                pinchStart = scale;
            if (pinch->changeFlags() & QPinchGesture::ScaleFactorChanged)
                setZoom(pinchStart * pinch->totalScaleFactor(), viewport()->mapFromGlobal(pinch->centerPoint()));
            gestures->accept(pinch);
            return true;
        }
    }
    if (event->type() == QEvent::NativeGesture) {
        // Touchpads' pinches arrive as native zoom gestures.
        auto* gesture = static_cast<QNativeGestureEvent*>(event);
        if (gesture->gestureType() == Qt::ZoomNativeGesture) {
            // Native gestures report a change since the last event, so this one does build on the
            // current zoom: a value of 0.05 enlarges by 5%.
            setZoom(scale * (1 + gesture->value()), gesture->position());
            return true;
        }
    }
    return QAbstractScrollArea::viewportEvent(event);
}

void TreeDrawingView::changeEvent(QEvent* event)
{
    QAbstractScrollArea::changeEvent(event);
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::FontChange)
        viewport()->update();
}
