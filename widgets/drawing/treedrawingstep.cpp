// The drawing's part in a command's steps: the step's marks, what stands apart from the
// tree, and the step's sentence for screen readers.
#include <QAccessible>
#include <QApplication>
#include <QPainter>
#include <QPainterPath>
#include <QRegion>
#include <QStyle>
#include <QVariantAnimation>
#include <unordered_map>
#include <algorithm>
#include <cmath>

#include "treedrawingaccessible.h"
#include "treedrawingview.h"

void TreeDrawingView::setStepMarks(std::vector<int> path, int current, bool missing, std::int32_t key,
                                   StepOverlay overlay)
{
    // The marks before, to repaint what they covered.
    const Shown before = takeShown();
    m_marks.path = std::move(path);
    m_marks.missing = missing && !m_marks.path.empty();
    m_marks.key = key;
    m_overlay = std::move(overlay);
    m_stepNode = -1;
    const bool moved = current >= 0 && current < m_layout.size() && current != m_marks.current;
    if (moved)
        m_marks.current = current;
    // The dashed place may widen the drawing; the step's node is brought into sight, and
    // then what changed is repainted where it is now.
    updateBars();
    if (current >= 0 && current < m_layout.size())
        ensureVisible(current);
    repaintMarks(before);
    // The step's sentence says what happened there; the node is not told on its own.
    if (moved)
        emit currentChanged(current);
}

void TreeDrawingView::tellStep(const QString& text)
{
    m_stepNote = text;
    // Told to a window in the background, the sentence would be lost, or heard over the
    // main window's own answer: it waits for this window. (isActiveWindow() would take the
    // main window's activation for this one's, as this one is its transient.)
    m_stepWaiting = QApplication::activeWindow() != window();
    if (!m_stepWaiting)
        deliverStep();
}

void TreeDrawingView::deliverStep()
{
    m_stepWaiting = false;
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    QAccessibleAnnouncementEvent event(this, m_stepNote);
    event.setPoliteness(QAccessible::AnnouncementPoliteness::Polite);
    QAccessible::updateAccessibility(&event);
#else
    // No announcements before Qt 6.8: the current node is told anew, its description the
    // sentence, as a screen reader speaks a newly focused object; wherever the focus is in
    // the window, since nothing else would be heard.
    if (m_marks.current >= 0) {
        m_stepNode = m_marks.current;
        NotifyTreeDrawingStep(this);
    }
#endif
}

std::int32_t TreeDrawingView::stepKey() const
{
    if (m_overlay.hasApart && m_overlay.apartLit)
        return m_overlay.apartKey;
    return m_stepNode >= 0 && m_stepNode < m_layout.size() ? m_layout.at(m_stepNode).key : 0;
}

QRectF TreeDrawingView::apartRect() const { return apartRect(viewFrame()); }

QRectF TreeDrawingView::apartRect(const TreeDrawingFrame& frame) const
{
    if (!m_overlay.hasApart)
        return {};
    // At the frame's scale, in its top left corner, out of the tree's way.
    const TreeDrawingMetrics& m = m_layout.metrics();
    const double w = m_layout.boxWidthOf(m_overlay.apartKey) * frame.sx, h = m.boxHeight * frame.sx;
    return {double(m.margin), double(m.margin), std::max(w, 4.0), std::max(h, 4.0)};
}

TreeDrawingFrame TreeDrawingView::stepFrame(qreal ratio, bool* whole) const
{
    bool fits = false;
    TreeDrawingFrame frame = exportFrame(ratio, &fits);
    if (whole)
        *whole = fits;
    if (!fits || !m_overlay.hasApart)
        return frame;
    // The whole drawing: the node apart gets a column of its own at the left, where the
    // view's corner might hide a node under it.
    const TreeDrawingMetrics& m = m_layout.metrics();
    const int room = static_cast<int>(std::ceil(apartRect(frame).width())) + m.margin;
    frame.offset.rx() -= room;
    frame.size.rwidth() += room;
    return frame;
}

void TreeDrawingView::paintStep(QPainter& painter, const TreeDrawingFrame& frame) const
{
    const QFont f = font();
    const TreeDrawingStyle style{&palette(), &f, QAbstractScrollArea::style(), this, emptyText()};
    // The step's node standing apart is framed there, not in the tree, as on screen.
    PaintTreeDrawing(painter, m_layout, m_marks, m_overlay.apartLit ? -1 : m_marks.current, false, frame, style);
    paintOverlay(painter, frame);
}

namespace {

// Where the line from a box's centre towards a point leaves the box.
QPointF Exit(const QRectF& box, QPointF towards)
{
    const QPointF c = box.center(), d = towards - c;
    if (d.isNull())
        return c;
    const double sx = d.x() == 0 ? 1e9 : box.width() / 2 / std::abs(d.x());
    const double sy = d.y() == 0 ? 1e9 : box.height() / 2 / std::abs(d.y());
    return c + d * std::min({sx, sy, 1.0});
}

}  // namespace

void TreeDrawingView::paintOverlay(QPainter& painter, const TreeDrawingFrame& frame,
                                   const std::function<QRectF(int)>& boxOf) const
{
    if (!m_overlay.hasApart && m_overlay.links.empty())
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor ink = palette().color(QPalette::Text);
    const QColor lit = palette().color(QPalette::Highlight);
    const QRectF apart = apartRect(frame);
    const auto rectOf = [&](int i) {
        return i < 0 ? apart : boxOf ? boxOf(i) : frame.map(TreeDrawingBox(m_layout, i));
    };
    // A pending link: dashed, between the edges of the two boxes.
    painter.setPen(QPen(lit, std::max(1.0, 2 * std::min(1.0, frame.sx)), Qt::DashLine));
    for (const StepOverlay::Link& l : m_overlay.links) {
        const QRectF from = rectOf(l.from), to = rectOf(l.to);
        if (!from.isValid() || !to.isValid())
            continue;
        painter.drawLine(Exit(from, to.center()), Exit(to, from.center()));
    }
    if (m_overlay.hasApart) {
        const QRectF& r = apart;
        painter.setPen(QPen(m_overlay.apartLit ? lit : ink, 1.5, Qt::DashLine));
        painter.setBrush(m_overlay.apartLit ? lit : palette().color(QPalette::Base));
        painter.drawRoundedRect(r, 3, 3);
        if (m_overlay.apartLit) {
            // The step works on it: it has the current node's frame.
            const QFont styleFont = font();
            const TreeDrawingStyle style{&palette(), &styleFont, QAbstractScrollArea::style(), this, QString(), &m_focusImage};
            PaintTreeDrawingCurrent(painter, r, hasFocus(), frame.size, style);
        }
        QFont f = font();
        if (f.pointSizeF() > 0)
            f.setPointSizeF(f.pointSizeF() * frame.sx);
        else
            f.setPixelSize(std::max(1, static_cast<int>(f.pixelSize() * frame.sx)));
        painter.setFont(f);
        painter.setPen(m_overlay.apartLit ? palette().color(QPalette::HighlightedText) : ink);
        if (r.height() >= 7)
            painter.drawText(r, Qt::AlignCenter, QString::number(m_overlay.apartKey));
    }
    painter.restore();
}

std::pair<int, int> TreeDrawingView::inSight() const
{
    const TreeDrawingFrame frame = viewFrame();
    const double left = frame.toContent(QPointF(0, 0)).x(), right = frame.toContent(QPointF(frame.size.width(), 0)).x();
    return {m_layout.firstEndingAfter(left), m_layout.firstStartingAt(right)};
}

bool TreeDrawingView::hangLeaf(int parent, bool left, std::int32_t key)
{
    const std::optional<std::int32_t> had = currentKey();
    // Hung last in key order, it moves no place: every number stays.
    const bool last = !left && parent == m_layout.size() - 1;
    if (!m_layout.hangLeaf(parent, left, key))
        return false;
    if (last) {
        LeafArea area{{}, viewFrame()};
        area.region = edgeArea(m_layout.size() - 1, area.frame);
        adopted(had, &area);
    } else {
        adopted(had);
    }
    return true;
}

void TreeDrawingView::awaitStepsCurrent()
{
    // A step's new tree without the current node: the step makes its own node current next,
    // and those who follow the current node (the outline, scrolled through all its rows)
    // are told that one alone. No current until then; should none come, the root after all.
    m_marks.current = -1;
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (m_marks.current >= 0 || m_layout.empty())
                return;
            m_marks.current = m_layout.root();
            viewport()->update();
            announceCurrent();
            emit currentChanged(m_marks.current);
        },
        Qt::QueuedConnection);
}

bool TreeDrawingView::unhangLeaf(int node)
{
    const std::optional<std::int32_t> had = currentKey();
    // Taken away last in key order, it moves no place: only its own number goes, from
    // the end of the path if the path reached it.
    const bool last = node == m_layout.size() - 1;
    LeafArea area;
    if (last) {
        area.frame = viewFrame();
        area.region = edgeArea(node, area.frame);
    }
    if (!m_layout.unhangLeaf(node))
        return false;
    if (last) {
        if (!m_marks.path.empty() && m_marks.path.back() == node)
            m_marks.path.pop_back();
        adopted(had, &area);
    } else {
        adopted(had);
    }
    return true;
}

void TreeDrawingView::holdPlaces()
{
    m_held.clear();
    const auto [first, last] = inSight();
    if (last - first > GlideLimit || detail() != TreeDrawingDetail::Text)
        return;
    m_held.reserve(static_cast<std::size_t>(last - first + 1));
    for (int i = first; i < last; ++i)
        m_held.emplace_back(m_layout.at(i).key, TreeDrawingBox(m_layout, i));
    if (m_overlay.hasApart) {
        // The node apart is drawn on the viewport: its place in the content now.
        const TreeDrawingFrame frame = viewFrame();
        const QRectF r = apartRect();
        const QPointF topLeft = frame.toContent(r.topLeft());
        m_held.emplace_back(m_overlay.apartKey, QRectF(topLeft, r.size() / frame.sx));
    }
}

void TreeDrawingView::glide(int ms)
{
    m_gliders.clear();
    std::vector<std::pair<std::int32_t, QRectF>> from;
    from.swap(m_held);
    const auto [first, last] = inSight();
    if (ms <= 0 || from.empty() || last - first > GlideLimit || detail() != TreeDrawingDetail::Text) {
        m_glideAt = 1;
        updateAll();
        return;
    }
    std::unordered_map<std::int32_t, QRectF> was(from.begin(), from.end());
    bool moves = false;
    for (int i = first; i < last; ++i) {
        const auto it = was.find(m_layout.at(i).key);
        const QRectF to = TreeDrawingBox(m_layout, i);
        const QRectF start = it == was.end() ? to : it->second;
        moves |= start != to;
        m_gliders.push_back({i, start});
    }
    if (!moves) {
        m_gliders.clear();
        return;
    }
    if (!m_glideAnimation) {
        m_glideAnimation = new QVariantAnimation(this);
        m_glideAnimation->setStartValue(0.0);
        m_glideAnimation->setEndValue(1.0);
        m_glideAnimation->setEasingCurve(QEasingCurve::InOutQuad);
        connect(m_glideAnimation, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
            m_glideAt = v.toDouble();
            updateAll();
        });
        connect(m_glideAnimation, &QVariantAnimation::finished, this, [this] {
            m_glideAt = 1;
            m_gliders.clear();
            updateAll();
        });
    }
    m_glideAnimation->stop();
    m_glideAnimation->setDuration(ms);
    m_glideAt = 0;
    m_glideAnimation->start();
    updateAll();
}

bool TreeDrawingView::gliding() const { return !m_gliders.empty() && m_glideAt < 1; }

void TreeDrawingView::paintGlide(QPainter& painter) const
{
    // The boxes on their way, the edges following them, and the step's marks with them:
    // the path lit, the current node framed, the links pending.
    painter.fillRect(viewport()->rect(), palette().color(QPalette::Base));
    painter.setRenderHint(QPainter::Antialiasing);
    const TreeDrawingFrame frame = viewFrame();
    std::unordered_map<int, QRectF> at;
    at.reserve(m_gliders.size());
    for (const Glider& g : m_gliders) {
        const QRectF to = TreeDrawingBox(m_layout, g.node);
        const QRectF r(g.from.topLeft() + (to.topLeft() - g.from.topLeft()) * m_glideAt, to.size());
        at.emplace(g.node, frame.map(r));
    }
    const auto rectOf = [&](int i) {
        const auto it = at.find(i);
        return it != at.end() ? it->second : frame.map(TreeDrawingBox(m_layout, i));
    };
    // The path holds one node a depth, from the root down.
    const auto onPath = [this](int i) {
        const auto depth = static_cast<std::size_t>(m_layout.at(i).depth);
        return depth < m_marks.path.size() && m_marks.path[depth] == i;
    };
    const QPen edge(palette().color(QPalette::Text), 1), litEdge(palette().color(QPalette::Highlight), 2.5);
    for (const Glider& g : m_gliders) {
        const TreeDrawingLayout::Place& p = m_layout.at(g.node);
        if (p.parent < 0)
            continue;
        const QRectF child = rectOf(g.node), parent = rectOf(p.parent);
        painter.setPen(onPath(g.node) ? litEdge : edge);
        painter.drawLine(QPointF(parent.center().x(), parent.bottom()), QPointF(child.center().x(), child.top()));
    }
    QFont f = font();
    if (f.pointSizeF() > 0)
        f.setPointSizeF(std::max(1.0, f.pointSizeF() * m_zoom));
    else
        f.setPixelSize(std::max(1, static_cast<int>(f.pixelSize() * m_zoom)));
    painter.setFont(f);
    const QPen border(palette().color(QPalette::Text), 1), litBorder(palette().color(QPalette::Highlight), 1.5);
    for (const Glider& g : m_gliders) {
        const QRectF r = rectOf(g.node);
        const bool lit = onPath(g.node);
        painter.setPen(lit ? litBorder : border);
        painter.setBrush(palette().color(lit ? QPalette::Highlight : QPalette::Base));
        const double radius = std::min(4.0, r.height() / 4);
        painter.drawRoundedRect(r, radius, radius);
        painter.setPen(palette().color(lit ? QPalette::HighlightedText : QPalette::Text));
        painter.drawText(r, Qt::AlignCenter, QString::number(m_layout.at(g.node).key));
    }
    if (m_marks.current >= 0 && m_marks.current < m_layout.size() && !m_overlay.apartLit) {
        const QFont styleFont = font();
        const TreeDrawingStyle style{&palette(), &styleFont, QAbstractScrollArea::style(), this, QString(), &m_focusImage};
        PaintTreeDrawingCurrent(painter, rectOf(m_marks.current), hasFocus(), frame.size, style);
    }
    paintOverlay(painter, frame, rectOf);
}
