#include "treedrawingview.h"

#include <QAccessible>
#include <QApplication>
#include <QFontMetrics>
#include <QGestureEvent>
#include <QKeyEvent>
#include <QNativeGestureEvent>
#include <QPainter>
#include <QPinchGesture>
#include <QScrollBar>
#include <QVariantAnimation>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

#include "treedrawingaccessible.h"

TreeDrawingView::TreeDrawingView(QWidget* parent) : QAbstractScrollArea(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    // Keys ascend left to right by definition: the drawing is never mirrored.
    viewport()->setLayoutDirection(Qt::LeftToRight);
    viewport()->setBackgroundRole(QPalette::Base);
    viewport()->setAutoFillBackground(false);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    viewport()->grabGesture(Qt::PinchGesture);
    //: What a screen reader calls the drawing.
    setAccessibleName(tr("Tree drawing"));
    m_layout.build(static_cast<const int*>(nullptr), [](const int*) { return static_cast<const int*>(nullptr); },
                   [](const int*) { return static_cast<const int*>(nullptr); }, [](const int*) { return 0; },
                   metrics());
}

TreeDrawingView::~TreeDrawingView() = default;

TreeDrawingMetrics TreeDrawingView::metrics() const
{
    const QFontMetrics fm(font());
    TreeDrawingMetrics m;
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

QString TreeDrawingView::emptyText() const
{
    if (m_layout.tooWide())
        //: Drawn in the middle of the drawing, and the status line, in place of a tree too
        //: wide for the drawing's coordinates.
        return tr("A tree of %n keys is too wide to draw", nullptr, static_cast<int>(m_layout.refusedSize()));
    //: Drawn in the middle of the drawing, and the status line, when the tree has no keys.
    return tr("The tree is empty");
}

std::optional<std::int32_t> TreeDrawingView::currentKey() const
{
    const int i = m_marks.current;
    return i >= 0 && i < m_layout.size() ? std::optional(m_layout.at(i).key) : std::nullopt;
}

void TreeDrawingView::adopt(TreeDrawingLayout&& next)
{
    const std::optional<std::int32_t> key = currentKey();
    m_layout = std::move(next);
    adopted(key);
}

void TreeDrawingView::adopted(std::optional<std::int32_t> hadKey, const LeafArea* leaf)
{
    const bool had = hadKey.has_value();
    // The pixels may stay where nothing but the leaf has moved, and nothing drawn over the
    // nodes was there.
    const bool leafOnly = leaf && anchored() && !m_marks.missing;
    if (!leafOnly)
        m_marks.path.clear();
    m_marks.missing = false;
    m_overlay = {};
    m_stepNode = -1;
    // A glide names nodes of the layout left behind.
    m_gliders.clear();
    const int before = m_marks.current;
    const int again = had ? m_layout.find(*hadKey) : -1;
    m_marks.current = again >= 0 ? again : m_layout.root();
    updateBars();
    if (leafOnly)
        repaintLeaf(*leaf, before);
    else
        updateAll();
    if (!m_treeNewsHeld) {
        QAccessibleEvent described(this, QAccessible::DescriptionChanged);
        QAccessible::updateAccessibility(&described);
    }
    emit treeChanged();
    if (again < 0 && m_marks.current >= 0) {
        if (m_treeNewsHeld) {
            awaitStepsCurrent();
            return;
        }
        announceCurrent();
        emit currentChanged(m_marks.current);
    }
}

void TreeDrawingView::releaseTree()
{
    if (m_glideAnimation)
        m_glideAnimation->stop();
    // Assigned afresh rather than cleared, as clearing keeps the vectors' capacity.
    m_layout = TreeDrawingLayout();
    const bool focused = m_marks.focused;
    m_marks = TreeDrawingMarks();
    m_marks.focused = focused;
    m_overlay = StepOverlay();
    m_held = {};
    m_gliders = {};
    m_focusImage = {};
    m_stepNode = -1;
    m_keptExtent = QRectF();
    updateBars();
    updateAll();
}

int TreeDrawingView::showSearch(std::int32_t key)
{
    if (m_layout.empty()) {
        clearMarks();
        return 0;
    }
    const Shown before = takeShown();
    m_marks.path = m_layout.path(key);
    m_marks.missing = m_layout.at(m_marks.path.back()).key != key;
    m_marks.key = key;
    m_overlay = {};
    // The dashed place may widen the drawing.
    updateBars();
    if (detail() != TreeDrawingDetail::Silhouette)
        ensureVisible(m_marks.path.back());
    repaintMarks(before);
    return static_cast<int>(m_marks.path.size());
}

void TreeDrawingView::clearMarks()
{
    m_marks.path.clear();
    m_marks.missing = false;
    m_overlay = {};
    updateBars();
    updateAll();
}

QRectF TreeDrawingView::nodeRect(int i) const
{
    if (i < 0 || i >= m_layout.size())
        return {};
    return viewFrame().map(TreeDrawingBox(m_layout, i));
}

int TreeDrawingView::nodeAt(QPointF point) const
{
    // At small sizes a click near a node is taken as on it: Slack pixels around its box.
    constexpr double Slack = 3;
    const TreeDrawingFrame frame = viewFrame();
    const int i = m_layout.firstEndingAfter(frame.toContent(point - QPointF(Slack, 0)).x());
    if (i >= m_layout.size())
        return -1;
    return frame.map(TreeDrawingBox(m_layout, i)).adjusted(-Slack, -Slack, Slack, Slack).contains(point) ? i : -1;
}

void TreeDrawingView::ensureVisible(int i)
{
    const QRectF r = nodeRect(i);
    if (!r.isValid())
        return;
    const QRect view = viewport()->rect();
    const int margin = std::min(40, view.width() / 8);
    QScrollBar* h = horizontalScrollBar();
    QScrollBar* v = verticalScrollBar();
    if (r.left() < margin)
        h->setValue(h->value() + static_cast<int>(std::floor(r.left() - margin)));
    else if (r.right() > view.width() - margin)
        h->setValue(h->value() + static_cast<int>(std::ceil(r.right() - view.width() + margin)));
    if (r.top() < margin)
        v->setValue(v->value() + static_cast<int>(std::floor(r.top() - margin)));
    else if (r.bottom() > view.height() - margin)
        v->setValue(v->value() + static_cast<int>(std::ceil(r.bottom() - view.height() + margin)));
}

void TreeDrawingView::setCurrent(int i)
{
    if (i < 0 || i >= m_layout.size() || i == m_marks.current) {
        if (i == m_marks.current && i >= 0)
            ensureVisible(i);
        return;
    }
    const int before = m_marks.current;
    m_marks.current = i;
    m_stepNode = -1;
    ensureVisible(i);
    repaintCurrent(before);
    announceCurrent();
    emit currentChanged(i);
}

void TreeDrawingView::announceCurrent()
{
    m_stepNode = -1;
    if (!hasFocus())
        return;
    NotifyTreeDrawingCurrent(this);
}

void TreeDrawingView::announceNoChild(bool left)
{
    if (!hasFocus() || m_marks.current < 0)
        return;
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    QAccessibleAnnouncementEvent event(this, left ? tr("no left child") : tr("no right child"));
    QAccessible::updateAccessibility(&event);
#else
    Q_UNUSED(left);
    // Older Qt has no announcements: the node is told again, and its children with it.
    NotifyTreeDrawingCurrent(this);
#endif
}

QString TreeDrawingView::describe(int i) const
{
    if (i < 0 || i >= m_layout.size())
        return {};
    const TreeDrawingLayout::Place& n = m_layout.at(i);
    QString children;
    //: The current node's children, for a screen reader; %1 and %2 are their keys.
    if (n.left >= 0 && n.right >= 0)
        children = tr("left child %1, right child %2").arg(m_layout.at(n.left).key).arg(m_layout.at(n.right).key);
    else if (n.left >= 0)
        children = tr("left child %1, no right child").arg(m_layout.at(n.left).key);
    else if (n.right >= 0)
        children = tr("no left child, right child %1").arg(m_layout.at(n.right).key);
    else
        children = tr("no children");
    //: The current node, for a screen reader: %1 is its key, %2 its depth (the root's is
    //: 0), %3 its children ("left child 20, right child 40", "no children").
    return tr("%1, depth %2, %3").arg(n.key).arg(n.depth).arg(children);
}

QString TreeDrawingView::summary() const
{
    if (m_layout.empty())
        return emptyText();
    //: The number of keys in the tree; the %1 of "%1, height %2".
    const QString keys = tr("%n keys", nullptr, m_layout.size());
    //: The status line and a screen reader's description of the drawing: %1 is "%n keys",
    //: %2 the tree's height, its number of levels.
    return tr("%1, height %2").arg(keys).arg(m_layout.height());
}

void TreeDrawingView::paintFrame(QPainter& painter, const TreeDrawingFrame& frame, bool showCurrent) const
{
    const QFont f = font();
    const TreeDrawingStyle style{&palette(), &f, QAbstractScrollArea::style(), this, emptyText(), &m_focusImage};
    PaintTreeDrawing(painter, m_layout, m_marks, showCurrent ? m_marks.current : -1, hasFocus(), frame, style);
}

void TreeDrawingView::paintEvent(QPaintEvent*)
{
    QPainter painter(viewport());
    if (gliding()) {
        paintGlide(painter);
        return;
    }
    // The step's node standing apart is framed there, not in the tree.
    const TreeDrawingFrame frame = viewFrame();
    paintFrame(painter, frame, !m_overlay.apartLit);
    paintOverlay(painter, frame);
}

void TreeDrawingView::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    updateBars();
}

void TreeDrawingView::wheelEvent(QWheelEvent* event)
{
    if (event->modifiers() & Qt::ControlModifier) {
        const double steps = event->angleDelta().y() / 120.0;
        if (steps != 0)
            setZoom(m_zoom * std::pow(ZoomStep, steps), event->position());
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
    m_dragging = true;
    m_dragged = false;
    m_dragFrom = event->position().toPoint();
    m_dragScroll = QPoint(horizontalScrollBar()->value(), verticalScrollBar()->value());
    event->accept();
}

void TreeDrawingView::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_dragging)
        return;
    const QPoint moved = event->position().toPoint() - m_dragFrom;
    if (!m_dragged && moved.manhattanLength() < 4)
        return;
    if (!m_dragged)
        viewport()->setCursor(Qt::ClosedHandCursor);
    m_dragged = true;
    horizontalScrollBar()->setValue(m_dragScroll.x() - moved.x());
    verticalScrollBar()->setValue(m_dragScroll.y() - moved.y());
}

void TreeDrawingView::mouseReleaseEvent(QMouseEvent* event)
{
    if (!m_dragging || event->button() != Qt::LeftButton)
        return;
    m_dragging = false;
    viewport()->unsetCursor();
    if (!m_dragged) {
        const int i = nodeAt(event->position());
        if (i >= 0)
            setCurrent(i);
    }
}

void TreeDrawingView::keyPressEvent(QKeyEvent* event)
{
    const int current = m_marks.current;
    const TreeDrawingLayout::Place* n = current >= 0 && current < m_layout.size() ? &m_layout.at(current) : nullptr;
    const bool control = event->modifiers() & Qt::ControlModifier;
    switch (event->key()) {
    case Qt::Key_Up:
        if (n && n->parent >= 0)
            setCurrent(n->parent);
        break;
    case Qt::Key_Left:
        if (n && n->left >= 0)
            setCurrent(n->left);
        else
            announceNoChild(true);
        break;
    case Qt::Key_Right:
        if (n && n->right >= 0)
            setCurrent(n->right);
        else
            announceNoChild(false);
        break;
    case Qt::Key_Home:
        if (control)
            return QAbstractScrollArea::keyPressEvent(event);
        setCurrent(m_layout.root());
        if (m_layout.root() >= 0)
            ensureVisible(m_layout.root());
        break;
    case Qt::Key_Plus:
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
    case 0x410:  // А, which the same key gives in a Russian layout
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
    updateAll();
    // Coming to the drawing, a screen reader user hears where in it they are: the current
    // node after the drawing itself, which Qt announces once this returns; or the step
    // that was shown while the window was not active.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (!hasFocus())
                return;
            if (m_stepWaiting)
                deliverStep();
            else
                NotifyTreeDrawingCurrent(this);
        },
        Qt::QueuedConnection);
}

void TreeDrawingView::focusOutEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusOutEvent(event);
    updateAll();
}

bool TreeDrawingView::event(QEvent* event)
{
    // The window becomes active with the focus on another of its controls: the step that
    // waited is told after that control, as the drawing's focus would tell it.
    if (event->type() == QEvent::WindowActivate && m_stepWaiting)
        QMetaObject::invokeMethod(
            this, [this] { if (m_stepWaiting && !hasFocus() && QApplication::activeWindow() == window()) deliverStep(); },
            Qt::QueuedConnection);
    // The zoom keys are the drawing's own while it has the focus.
    if (event->type() == QEvent::ShortcutOverride) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->modifiers() & Qt::ControlModifier &&
            (key->key() == Qt::Key_Plus || key->key() == Qt::Key_Equal || key->key() == Qt::Key_Minus ||
             key->key() == Qt::Key_0)) {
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
            if (pinch->state() == Qt::GestureStarted)
                m_pinchStart = m_zoom;
            if (pinch->changeFlags() & QPinchGesture::ScaleFactorChanged)
                setZoom(m_pinchStart * pinch->totalScaleFactor(), viewport()->mapFromGlobal(pinch->centerPoint()));
            gestures->accept(pinch);
            return true;
        }
    }
    if (event->type() == QEvent::NativeGesture) {
        // Touchpads' pinches arrive as native zoom gestures.
        auto* gesture = static_cast<QNativeGestureEvent*>(event);
        if (gesture->gestureType() == Qt::ZoomNativeGesture) {
            setZoom(m_zoom * (1 + gesture->value()), gesture->position());
            return true;
        }
    }
    return QAbstractScrollArea::viewportEvent(event);
}

void TreeDrawingView::changeEvent(QEvent* event)
{
    QAbstractScrollArea::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        // The same tree, its boxes as wide as their keys in the new font.
        m_layout.setMetrics(metrics());
        updateBars();
    }
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::FontChange)
        updateAll();
}
