// Repainting only what changed. A step's marks and a new current node repaint the boxes
// and edges they touch; a scroll moves the pixels already drawn and repaints the strip it
// uncovers. Either holds only while what is drawn moves with the content, so each first
// checks that the viewport's pixels are of the frame it shows now, or of that frame moved
// by the scroll, and repaints the whole viewport otherwise: a step costs its few boxes,
// not the viewport's pixels (with the current node's focus frame among them, which the
// raster engine is slow to fill).
#include <QRegion>
#include <algorithm>
#include <cmath>

#include "treedrawingview.h"

namespace {

// How far a node's drawing reaches outside its box, in device pixels: the current node's
// frame 3 px out with its pen, rounded out to whole pixels by the style, and the lit pens.
constexpr double Reach = 6;
// More nodes entering or leaving the path than this, and the whole viewport is repainted:
// their edges may span much of it.
constexpr std::size_t MaxChanged = 64;

// What a box's drawing may cover: its reach around it, and the least frame the current
// node has (10 px about the centre of a smaller box).
QRectF Around(const QRectF& box)
{
    const QPointF c = box.center();
    return box.adjusted(-Reach, -Reach, Reach, Reach).united(QRectF(c.x() - 5 - Reach, c.y() - 5 - Reach, 10 + 2 * Reach, 10 + 2 * Reach));
}

bool SameFrame(const TreeDrawingFrame& a, const TreeDrawingFrame& b, QPointF moved = {})
{
    // The offsets are sums of a scroll value and the extent's scaled edge: a scroll moves
    // them by whole pixels, give or take the rounding of the sum.
    const QPointF d = a.offset + moved - b.offset;
    return a.sx == b.sx && a.sy == b.sy && a.size == b.size && std::abs(d.x()) < 1e-6 && std::abs(d.y()) < 1e-6;
}

}  // namespace

void TreeDrawingView::updateAll()
{
    m_shownFrame = viewFrame();
    m_shownKnown = true;
    viewport()->update();
}

bool TreeDrawingView::anchored() const
{
    // The node apart sits in the viewport's corner, the empty tree's text in its middle,
    // a glide's boxes between places, and a silhouette's shading is of pixel columns.
    return m_shownKnown && !m_layout.empty() && !gliding() && !m_overlay.hasApart && m_overlay.links.empty() &&
           detail() != TreeDrawingDetail::Silhouette;
}

void TreeDrawingView::scrollContentsBy(int dx, int dy)
{
    const TreeDrawingFrame now = viewFrame();
    // What the viewport holds, drawn or yet to be, is of the frame before the scroll: moved
    // by the scroll, it is this one's, unless the zoom, the extent or the size changed too.
    const bool moves = anchored() && SameFrame(m_shownFrame, now, QPointF(-dx, -dy));
    m_shownFrame = now;
    m_shownKnown = true;
    if (moves)
        viewport()->scroll(dx, dy);
    else
        viewport()->update();
}

QRegion TreeDrawingView::damage(const TreeDrawingMarks& marks) const
{
    // The marks' missing place and the current node; the path's nodes are told apart by the
    // caller, which knows which of them changed.
    const TreeDrawingFrame frame = viewFrame();
    QRegion region;
    const auto add = [&](const QRectF& r) {
        const QRectF seen = r & QRectF(viewport()->rect());
        if (!seen.isEmpty())
            region += seen.toAlignedRect();
    };
    if (marks.missing && !marks.path.empty() && marks.path.back() < m_layout.size()) {
        const QRectF place = frame.map(TreeDrawingMissingPlace(m_layout, marks));
        // With its dashed edge from the node above.
        add(Around(place).united(Around(frame.map(TreeDrawingBox(m_layout, marks.path.back())))));
    }
    if (marks.current >= 0 && marks.current < m_layout.size())
        add(Around(frame.map(TreeDrawingBox(m_layout, marks.current))));
    return region;
}

TreeDrawingView::Shown TreeDrawingView::takeShown()
{
    Shown shown{{}, m_overlay.hasApart || !m_overlay.links.empty()};
    shown.marks.path.swap(m_marks.path);
    shown.marks.missing = m_marks.missing;
    shown.marks.key = m_marks.key;
    shown.marks.current = m_marks.current;
    return shown;
}

void TreeDrawingView::repaintMarks(const Shown& shown)
{
    const TreeDrawingMarks& before = shown.marks;
    if (shown.overlay || !anchored() || !SameFrame(m_shownFrame, viewFrame())) {
        updateAll();
        return;
    }
    // The paths share their nodes down to the depth where they part (a node a depth from
    // the root: the same node at a depth means the same above it), found by halving.
    const std::vector<int>& was = before.path;
    const std::vector<int>& is = m_marks.path;
    std::size_t lo = 0, hi = std::min(was.size(), is.size());
    while (lo < hi) {
        const std::size_t mid = lo + (hi - lo) / 2;
        if (was[mid] == is[mid])
            lo = mid + 1;
        else
            hi = mid;
    }
    if (was.size() - lo + is.size() - lo > MaxChanged) {
        updateAll();
        return;
    }
    QRegion region = damage(before) + damage(m_marks);
    // A node entering or leaving the path: its box and the edge up to its parent, lit with
    // the path's line along it.
    const TreeDrawingFrame frame = viewFrame();
    for (const std::vector<int>* path : {&was, &is})
        for (std::size_t d = lo; d < path->size(); ++d)
            region += edgeArea((*path)[d], frame);
    viewport()->update(region);
}

void TreeDrawingView::repaintCurrent(int before)
{
    if (m_overlay.apartLit || !anchored() || !SameFrame(m_shownFrame, viewFrame())) {
        updateAll();
        return;
    }
    TreeDrawingMarks was;
    was.current = before;
    TreeDrawingMarks is;
    is.current = m_marks.current;
    viewport()->update(damage(was) + damage(is));
}

QRegion TreeDrawingView::edgeArea(int node, const TreeDrawingFrame& frame) const
{
    if (node < 0 || node >= m_layout.size())
        return {};
    QRectF r = Around(frame.map(TreeDrawingBox(m_layout, node)));
    if (const int parent = m_layout.at(node).parent; parent >= 0)
        r = r.united(Around(frame.map(TreeDrawingBox(m_layout, parent))));
    r &= QRectF(viewport()->rect());
    return r.isEmpty() ? QRegion() : QRegion(r.toAlignedRect());
}

void TreeDrawingView::repaintLeaf(const LeafArea& leaf, int before)
{
    // The extent kept, the frame is the one drawn; else (the extent shrank under a view
    // scrolled to its end, which a scroll moved on since) everything in sight has moved.
    const TreeDrawingFrame now = viewFrame();
    if (!anchored() || !SameFrame(m_shownFrame, now) || !SameFrame(leaf.frame, now)) {
        updateAll();
        return;
    }
    TreeDrawingMarks was;
    was.current = before < m_layout.size() ? before : -1;
    TreeDrawingMarks is;
    is.current = m_marks.current;
    viewport()->update(leaf.region + damage(was) + damage(is));
}
