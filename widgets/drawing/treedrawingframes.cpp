// Where the drawing sits in the viewport: its extent (the tree's, or the one kept over a
// command's steps), the scroll bars over it, the frames of the viewport and of an image,
// and the zoom.
#include <QScrollBar>
#include <algorithm>
#include <cmath>

#include "treedrawingview.h"

QRectF TreeDrawingView::bounds() const
{
    const QRectF tree = TreeDrawingBounds(m_layout, m_marks);
    if (!m_keepExtent)
        return tree;
    // Kept where it scrolls; a tree the window holds sits in its middle as ever. (Where the
    // room is larger than the window the rows are zoom apart, as verticalScale() has it.)
    const QRectF kept = tree.united(m_keptExtent);
    const QSize size = viewport()->size();
    QRectF extent = tree;
    if (kept.width() * m_zoom > size.width()) {
        extent.setLeft(kept.left());
        extent.setRight(kept.right());
    }
    if (kept.height() * m_zoom > size.height()) {
        extent.setTop(kept.top());
        extent.setBottom(kept.bottom());
    }
    return extent;
}

double TreeDrawingView::verticalScale() const
{
    const double fits = viewport()->height() / std::max(1.0, bounds().height());
    // Zoomed out, rows stay as far apart as at 100% while the window has room for them (the
    // boxes shrink with the zoom), so that a wide tree's levels and shape still show.
    return std::max(m_zoom, std::min(fits, 1.0));
}

double TreeDrawingView::fittingZoom() const
{
    const QSize size = viewport()->size();
    const QRectF extent = bounds();
    return std::min({MaxFit, size.width() / std::max(1.0, extent.width()),
                     size.height() / std::max(1.0, extent.height())});
}

double TreeDrawingView::leastZoom() const { return std::min(0.1, fittingZoom() / 2); }

void TreeDrawingView::updateBars()
{
    if (m_keepExtent)
        m_keptExtent = m_keptExtent.united(TreeDrawingBounds(m_layout, m_marks));
    const QSize size = viewport()->size();
    const QRectF extent = bounds();
    const double w = extent.width() * m_zoom, h = extent.height() * verticalScale();
    const auto limit = [](double v) { return static_cast<int>(std::clamp(v, 0.0, 2.0e9)); };
    horizontalScrollBar()->setRange(0, limit(std::ceil(w - size.width())));
    verticalScrollBar()->setRange(0, limit(std::ceil(h - size.height())));
    horizontalScrollBar()->setPageStep(std::max(1, size.width()));
    verticalScrollBar()->setPageStep(std::max(1, size.height()));
    horizontalScrollBar()->setSingleStep(std::max(1, static_cast<int>(m_layout.leastPitch() * m_zoom * 2)));
    verticalScrollBar()->setSingleStep(
        std::max(1, static_cast<int>(m_layout.metrics().rowHeight * verticalScale() / 2)));
}

TreeDrawingFrame TreeDrawingView::viewFrame() const
{
    TreeDrawingFrame frame;
    frame.sx = m_zoom;
    frame.sy = verticalScale();
    frame.size = viewport()->size();
    // The scroll bars run over the drawing's extent, which may start left of or above the
    // layout's origin (a dashed place left of the smallest key).
    const QRectF extent = bounds();
    frame.offset = QPointF(horizontalScrollBar()->value() + extent.left() * frame.sx,
                           verticalScrollBar()->value() + extent.top() * frame.sy);
    // A drawing narrower or lower than the window sits in its middle.
    const double w = extent.width() * frame.sx, h = extent.height() * frame.sy;
    if (w < frame.size.width())
        frame.offset.rx() = extent.left() * frame.sx - (frame.size.width() - w) / 2;
    if (h < frame.size.height())
        frame.offset.ry() = extent.top() * frame.sy - (frame.size.height() - h) / 2;
    return frame;
}

TreeDrawingFrame TreeDrawingView::exportFrame(qreal ratio, bool* whole) const
{
    // The tree's own extent, not the one kept: an image is of its tree alone.
    const QRectF extent = TreeDrawingBounds(m_layout, m_marks);
    // The limit is on the image's device pixels: at twice the density a side of 16384
    // logical pixels would be a 4 GiB image.
    const bool fits = std::ceil(extent.width()) * ratio <= MaxImageSide && std::ceil(extent.height()) * ratio <= MaxImageSide;
    if (whole)
        *whole = fits;
    if (!fits)
        return viewFrame();
    TreeDrawingFrame frame;
    frame.offset = extent.topLeft();
    frame.size = QSize(static_cast<int>(std::ceil(extent.width())), static_cast<int>(std::ceil(extent.height())));
    return frame;
}

void TreeDrawingView::setZoom(double value, QPointF anchor)
{
    value = std::clamp(value, leastZoom(), MaxZoom);
    const QPointF content = viewFrame().toContent(anchor);
    m_zoom = value;
    updateBars();
    const QRectF extent = bounds();
    const double sy = verticalScale();
    horizontalScrollBar()->setValue(static_cast<int>(std::lround((content.x() - extent.left()) * m_zoom - anchor.x())));
    verticalScrollBar()->setValue(static_cast<int>(std::lround((content.y() - extent.top()) * sy - anchor.y())));
    updateAll();
    emit zoomChanged(m_zoom);
}

QPointF TreeDrawingView::keyAnchor() const
{
    const QRectF r = m_marks.current >= 0 ? nodeRect(m_marks.current) : QRectF();
    const bool seen = r.isValid() && QRectF(viewport()->rect()).contains(r.center());
    return seen ? r.center() : QPointF(viewport()->rect().center());
}

void TreeDrawingView::fitAll()
{
    setZoom(fittingZoom());
    centerOn(bounds().center());
}

void TreeDrawingView::centerOn(QPointF point)
{
    const QRectF extent = bounds();
    horizontalScrollBar()->setValue(
        static_cast<int>(std::lround((point.x() - extent.left()) * m_zoom - viewport()->width() / 2.0)));
    verticalScrollBar()->setValue(
        static_cast<int>(std::lround((point.y() - extent.top()) * verticalScale() - viewport()->height() / 2.0)));
}

void TreeDrawingView::showStart()
{
    if (DetailAt(m_layout, fittingZoom(), font()) == TreeDrawingDetail::Text) {
        fitAll();
        return;
    }
    setZoom(1, QPointF(viewport()->rect().center()));
    if (m_layout.root() >= 0) {
        centerOn(TreeDrawingBox(m_layout, m_layout.root()).center());
        verticalScrollBar()->setValue(0);
    }
    if (m_marks.current >= 0)
        ensureVisible(m_marks.current);
}

void TreeDrawingView::keepExtent(bool keep)
{
    if (keep == m_keepExtent)
        return;
    const QRectF was = bounds();
    m_keepExtent = keep;
    // From the tree alone: the marks shown now may be the last command's.
    m_keptExtent = keep ? TreeDrawingBounds(m_layout, TreeDrawingMarks()) : QRectF();
    if (bounds() != was) {
        updateBars();
        updateAll();
    }
}
