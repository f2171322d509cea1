#include "treedrawingpainter.h"

#include <QFontMetricsF>
#include <QImage>
#include <QTransform>
#include <QPainter>
#include <QPalette>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <algorithm>
#include <climits>
#include <cmath>

#include "treedrawinglayout.h"
#include "treedrawingshading_p.h"

namespace {

// A text is legible from this many pixels of font height; a box, from this many pixels tall;
// nodes apart, from this many pixels a node's column on average.
constexpr double LegibleText = 7;
constexpr double VisibleBox = 4;
constexpr double VisibleNode = 1.5;
// How far outside its box a node's drawing reaches, in device pixels: the widest pen's half
// and the current node's frame.
constexpr double Reach = 5;

class Painter {
public:
    Painter(QPainter& painter, const TreeDrawingLayout& layout, const TreeDrawingMarks& marks, int current,
            bool focused, const TreeDrawingFrame& frame, const TreeDrawingStyle& style, bool everyNode)
        : painter(painter), layout(layout), marks(marks), frame(frame), style(style), metrics(layout.metrics()),
          everyNode(everyNode), current(current), focused(focused)
    {
        // The rows that may show something: one more each way, for edges leaving the frame.
        const double top = frame.offset.y() / frame.sy - metrics.margin, bottom = (frame.offset.y() + frame.size.height()) / frame.sy - metrics.margin;
        firstRow = std::max(0, static_cast<int>(std::floor(top / metrics.rowHeight)) - 1);
        lastRow = std::min(layout.height() - 1, static_cast<int>(std::ceil(bottom / metrics.rowHeight)) + 1);
        // A box just outside the frame still reaches into it with its border and the current
        // node's frame: Reach device pixels.
        const double left = (frame.offset.x() - Reach) / frame.sx,
                     right = (frame.offset.x() + frame.size.width() + Reach) / frame.sx;
        first = layout.firstEndingAfter(left);
        last = layout.firstStartingAt(right);
        if (everyNode) {
            firstRow = 0;
            lastRow = layout.height() - 1;
            first = 0;
            last = layout.size();
        }
    }

    void paint(TreeDrawingDetail detail);

private:
    QRectF box(int i) const { return frame.map(TreeDrawingBox(layout, i)); }
    QPointF topOf(int i) const { const QRectF r = box(i); return {r.center().x(), r.top()}; }
    QPointF bottomOf(int i) const { const QRectF r = box(i); return {r.center().x(), r.bottom()}; }
    bool inRange(int i) const { return i >= first && i < last; }
    bool rowShown(int depth) const { return depth >= firstRow && depth <= lastRow; }
    QLineF edge(int parent, int child) const { return {bottomOf(parent), topOf(child)}; }
    bool pathHas(int i) const;

    void edges(std::vector<QLineF>& plain, std::vector<QLineF>& lit);
    void crossingEdges(std::vector<QLineF>& plain, std::vector<QLineF>& lit);
    void addEdge(int parent, int child, std::vector<QLineF>& plain, std::vector<QLineF>& lit);
    void nodes(TreeDrawingDetail detail);
    void levelsApart();
    void path();
    void missingPlace(TreeDrawingDetail detail);
    void focus();

    QPainter& painter;
    const TreeDrawingLayout& layout;
    const TreeDrawingMarks& marks;
    const TreeDrawingFrame& frame;
    const TreeDrawingStyle& style;
    const TreeDrawingMetrics& metrics;
    const bool everyNode;
    const int current;   // the node framed, -1 for none
    const bool focused;  // in the focus's colours, else an inactive selection's
    bool apartOnly = false;  // edges are drawn only down to levels drawn apart
    int firstRow, lastRow;  // the rows to draw
    int first, last;        // the nodes whose columns meet the frame: [first, last)
};

bool Painter::pathHas(int i) const
{
    // The path holds one node a depth, from the root down.
    const int depth = layout.at(i).depth;
    return depth < static_cast<int>(marks.path.size()) && marks.path[static_cast<std::size_t>(depth)] == i;
}

void Painter::addEdge(int parent, int child, std::vector<QLineF>& plain, std::vector<QLineF>& lit)
{
    if (apartOnly && !TreeDrawingLevelApart(layout, frame, layout.at(child).depth))
        return;
    (pathHas(child) ? lit : plain).push_back(edge(parent, child));
}

void Painter::edges(std::vector<QLineF>& plain, std::vector<QLineF>& lit)
{
    for (int i = first; i < last; ++i) {
        const TreeDrawingLayout::Place& n = layout.at(i);
        if (!rowShown(n.depth) && !rowShown(n.depth - 1) && !rowShown(n.depth + 1))
            continue;
        if (n.parent >= 0 && (rowShown(n.depth) || rowShown(n.depth - 1)))
            addEdge(n.parent, i, plain, lit);
        // An edge to a child inside the columns is drawn from the child's side.
        for (int child : {n.left, n.right})
            if (child >= 0 && !inRange(child) && (rowShown(n.depth) || rowShown(n.depth + 1)))
                addEdge(i, child, plain, lit);
    }
    crossingEdges(plain, lit);
}

void Painter::crossingEdges(std::vector<QLineF>& plain, std::vector<QLineF>& lit)
{
    // An edge with both ends outside the columns still crosses the frame when it spans
    // them. Its child is an ancestor of the shallowest node in the columns (or, between two
    // nodes' columns, of the deeper of them; one is an ancestor of the other), so the walk
    // up from there finds every such edge; it stops above the frame.
    if (layout.empty())
        return;
    int from;
    if (first < last)
        from = layout.shallowest(first, last);
    else if (first > 0 && first < layout.size())
        from = layout.at(first - 1).depth > layout.at(first).depth ? first - 1 : first;
    else
        return;
    const int rows = lastRow - firstRow + 1;
    if (layout.at(from).depth - firstRow > 4 * rows + 64) {
        // Far below the frame: come down from the root instead, as far as the frame goes.
        for (int node = layout.root(); node != from && layout.at(node).depth <= lastRow;) {
            const TreeDrawingLayout::Place& n = layout.at(node);
            const int child = from < node ? n.left : n.right;
            if (child < 0)
                break;
            if (rowShown(layout.at(child).depth) || rowShown(n.depth))
                if (!inRange(child) && !inRange(node))
                    addEdge(node, child, plain, lit);
            node = child;
        }
        return;
    }
    for (int child = from; layout.at(child).parent >= 0 && layout.at(child).depth > firstRow;) {
        const int parent = layout.at(child).parent;
        if (!inRange(child) && !inRange(parent) && (rowShown(layout.at(child).depth) || rowShown(layout.at(parent).depth)))
            addEdge(parent, child, plain, lit);
        child = parent;
    }
}

void Painter::nodes(TreeDrawingDetail detail)
{
    const QPalette& pal = *style.palette;
    QFont font = *style.font;
    if (detail == TreeDrawingDetail::Text) {
        if (font.pointSizeF() > 0)
            font.setPointSizeF(std::max(1.0, font.pointSizeF() * frame.sx));
        else
            font.setPixelSize(std::max(1, static_cast<int>(std::lround(font.pixelSize() * frame.sx))));
        painter.setFont(font);
    }
    const QPen border(pal.color(QPalette::Text), 1);
    const QPen litBorder(pal.color(QPalette::Highlight), 1.5);
    for (int i = first; i < last; ++i) {
        if (!rowShown(layout.at(i).depth))
            continue;
        const bool lit = pathHas(i);
        const QRectF r = box(i);
        if (detail == TreeDrawingDetail::Dots) {
            const double side = std::clamp(std::min(r.width(), r.height()), 2.0, 4.0);
            painter.fillRect(QRectF(r.center().x() - side / 2, r.center().y() - side / 2, side, side),
                       pal.color(lit ? QPalette::Highlight : QPalette::Text));
            continue;
        }
        painter.setPen(lit ? litBorder : border);
        painter.setBrush(pal.color(lit ? QPalette::Highlight : QPalette::Base));
        const double radius = std::min(4.0, r.height() / 4);
        painter.drawRoundedRect(r, radius, radius);
        if (detail == TreeDrawingDetail::Text) {
            painter.setPen(pal.color(lit ? QPalette::HighlightedText : QPalette::Text));
            painter.drawText(r, Qt::AlignCenter, QString::number(layout.at(i).key));
        }
    }
}


void Painter::levelsApart()
{
    // Each level apart: its nodes in the frame's columns as dots, the edges up to their
    // parents and down to children outside those columns, and the edges that only pass
    // through the frame.
    std::vector<QLineF> lines;
    std::vector<QRectF> dots;
    apartOnly = true;
    const double from = first < layout.size() ? layout.at(first).x : INT32_MAX;
    const double to = last < layout.size() ? layout.at(last).x : INT32_MAX;
    for (int d = firstRow; d <= lastRow; ++d) {
        if (!TreeDrawingLevelApart(layout, frame, d))
            continue;
        const TreeDrawingLayout::Level level = layout.level(d);
        const bool childrenApart = TreeDrawingLevelApart(layout, frame, d + 1);
        for (int k = layout.countBefore(d, from), end = layout.countBefore(d, to); k < end; ++k) {
            const int i = layout.firstStartingAt(level.x[k]);
            const TreeDrawingLayout::Place& n = layout.at(i);
            const QPointF centre = box(i).center();
            dots.emplace_back(centre.x() - 1.5, centre.y() - 1.5, 3, 3);
            if (n.parent >= 0)
                lines.push_back(edge(n.parent, i));
            for (int child : {n.left, n.right})
                if (child >= 0 && childrenApart && !inRange(child))
                    lines.push_back(edge(i, child));
        }
    }
    crossingEdges(lines, lines);
    apartOnly = false;
    painter.setPen(QPen(style.palette->color(QPalette::Text), 1));
    painter.drawLines(lines.data(), static_cast<int>(lines.size()));
    painter.setPen(Qt::NoPen);
    painter.setBrush(style.palette->color(QPalette::Text));
    painter.drawRects(dots.data(), static_cast<int>(dots.size()));
}


void Painter::path()
{
    // The path's part in the frame's rows: one node a depth.
    const int size = static_cast<int>(marks.path.size());
    QPolygonF line;
    for (int d = std::max(0, firstRow); d <= std::min(lastRow, size - 1); ++d)
        line << box(marks.path[static_cast<std::size_t>(d)]).center();
    if (line.size() >= 2) {
        painter.setPen(QPen(style.palette->color(QPalette::Highlight), 2));
        painter.drawPolyline(line);
    }
    for (const QPointF& point : line)
        painter.fillRect(QRectF(point.x() - 2, point.y() - 2, 4, 4), style.palette->color(QPalette::Highlight));
}

void Painter::missingPlace(TreeDrawingDetail detail)
{
    if (!marks.missing || marks.path.empty())
        return;
    // Where the key would hang: a child's place below the last node, on its side.
    const int below = marks.path.back();
    const TreeDrawingLayout::Place& n = layout.at(below);
    if (!rowShown(n.depth + 1) && !rowShown(n.depth))
        return;
    const QRectF parent = box(below);
    const QRectF place = frame.map(TreeDrawingMissingPlace(layout, marks));
    QPen dashed(style.palette->color(QPalette::Highlight), detail == TreeDrawingDetail::Text ? 1.5 : 1, Qt::DashLine);
    painter.setPen(dashed);
    painter.setBrush(Qt::NoBrush);
    painter.drawLine(QPointF(parent.center().x(), parent.bottom()), QPointF(place.center().x(), place.top()));
    painter.drawRoundedRect(place, 4, 4);
    if (detail == TreeDrawingDetail::Text)
        painter.drawText(place, Qt::AlignCenter, QString::number(marks.key));
}

void Painter::focus()
{
    if (current >= 0 && current < layout.size())
        PaintTreeDrawingCurrent(painter, box(current), focused, frame.size, style);
}

void Painter::paint(TreeDrawingDetail detail)
{
    painter.fillRect(QRectF(QPointF(0, 0), QSizeF(frame.size)), style.palette->color(QPalette::Base));
    if (layout.empty()) {
        painter.setPen(style.palette->color(QPalette::PlaceholderText));
        painter.setFont(*style.font);
        painter.drawText(QRectF(QPointF(0, 0), QSizeF(frame.size)), Qt::AlignCenter | Qt::TextWordWrap, style.emptyText);
        return;
    }
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    if (detail == TreeDrawingDetail::Silhouette) {
        painter.setRenderHint(QPainter::Antialiasing, false);
        if (metrics.rowHeight * frame.sy >= 1) {
            PaintTreeDrawingShading(painter, layout, frame, *style.palette, everyNode);
            levelsApart();
        } else {
            PaintTreeDrawingDepthSpans(painter, layout, frame, *style.palette, everyNode);
        }
        painter.setRenderHint(QPainter::Antialiasing, true);
        path();
        focus();
        return;
    }
    std::vector<QLineF> plain, lit;
    edges(plain, lit);
    painter.setPen(QPen(style.palette->color(QPalette::Text), 1));
    painter.drawLines(plain.data(), static_cast<int>(plain.size()));
    painter.setPen(QPen(style.palette->color(QPalette::Highlight), detail == TreeDrawingDetail::Text ? 2.5 : 1.5));
    painter.drawLines(lit.data(), static_cast<int>(lit.size()));
    nodes(detail);
    missingPlace(detail);
    focus();
}

}  // namespace

QRectF TreeDrawingBox(const TreeDrawingLayout& layout, int i)
{
    const TreeDrawingLayout::Place& n = layout.at(i);
    return {double(n.x), double(layout.rowTop(n.depth)), double(layout.boxWidth(i)),
            double(layout.metrics().boxHeight)};
}

QRectF TreeDrawingMissingPlace(const TreeDrawingLayout& layout, const TreeDrawingMarks& marks)
{
    if (!marks.missing || marks.path.empty())
        return {};
    // A child's place below the last node of the path, on the key's side, half a gap out.
    const int below = marks.path.back();
    const TreeDrawingLayout::Place& n = layout.at(below);
    const QRectF parent = TreeDrawingBox(layout, below);
    const TreeDrawingMetrics& m = layout.metrics();
    const double width = layout.boxWidthOf(marks.key);
    const double centre = marks.key < n.key ? parent.left() - m.gap / 2.0 : parent.right() + m.gap / 2.0;
    return {centre - width / 2, double(layout.rowTop(n.depth + 1)), width, double(m.boxHeight)};
}

QRectF TreeDrawingBounds(const TreeDrawingLayout& layout, const TreeDrawingMarks& marks)
{
    QRectF bounds(0, 0, double(layout.width()), double(layout.fullHeight()));
    const QRectF place = TreeDrawingMissingPlace(layout, marks);
    if (!place.isNull()) {
        const double margin = layout.metrics().margin;
        bounds = bounds.united(place.adjusted(-margin, -margin, margin, margin));
    }
    return bounds;
}

void PaintTreeDrawingCurrent(QPainter& painter, const QRectF& box, bool focused, QSize frameSize,
                             const TreeDrawingStyle& style)
{
    QRectF r = box.adjusted(-3, -3, 3, 3);
    if (!r.intersects(QRectF(QPointF(0, 0), QSizeF(frameSize))))
        return;
    if (r.width() < 8 || r.height() < 8)
        r = QRectF(r.center().x() - 5, r.center().y() - 5, 10, 10);
    if (!focused) {
        // Without the focus the current node is still framed, as an item view's current
        // item is, in the colours of an inactive selection.
        painter.setPen(QPen(style.palette->color(QPalette::Inactive, QPalette::Highlight), 1.5));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(r, 3, 3);
        return;
    }
    QStyleOptionFocusRect option;
    option.rect = r.toAlignedRect();
    option.palette = *style.palette;
    option.backgroundColor = style.palette->color(QPalette::Base);
    option.state = QStyle::State_HasFocus | QStyle::State_KeyboardFocusChange;
    const QTransform& t = painter.transform();
    if (style.style && style.focusImage && t.type() <= QTransform::TxTranslate && t.dx() == std::floor(t.dx()) &&
        t.dy() == std::floor(t.dy())) {
        // A style's focus frame may fill all of its rectangle (Fusion's, with a translucent
        // gradient), which at a node's size costs the raster engine more than the rest of a
        // step's repaint: drawn once a size, palette and density, it is copied after that.
        TreeDrawingFocusImage& drawn = *style.focusImage;
        const qreal ratio = painter.device() ? painter.device()->devicePixelRatio() : 1;
        const QRect at = option.rect;
        const int group = style.palette->currentColorGroup();
        if (drawn.size != at.size() || drawn.ratio != ratio || drawn.palette != style.palette->cacheKey() ||
            drawn.group != group || drawn.style != style.style) {
            QImage image((QSizeF(at.size()) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
            image.setDevicePixelRatio(ratio);
            image.fill(Qt::transparent);
            {
                QPainter onImage(&image);
                option.rect = QRect(QPoint(0, 0), at.size());
                style.style->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &onImage, style.widget);
            }
            drawn = {std::move(image), at.size(), ratio, style.palette->cacheKey(), group, style.style};
        }
        painter.drawImage(at.topLeft(), drawn.image);
    } else if (style.style) {
        style.style->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, style.widget);
    } else {
        painter.setPen(QPen(style.palette->color(QPalette::Text), 1, Qt::DotLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(r);
    }
}

TreeDrawingDetail DetailAt(const TreeDrawingLayout& layout, double sx, const QFont& font)
{
    if (QFontMetricsF(font).height() * sx >= LegibleText)
        return TreeDrawingDetail::Text;
    if (layout.metrics().boxHeight * sx >= VisibleBox)
        return TreeDrawingDetail::Boxes;
    if (layout.meanPitch() * sx >= VisibleNode)
        return TreeDrawingDetail::Dots;
    return TreeDrawingDetail::Silhouette;
}

void PaintTreeDrawing(QPainter& painter, const TreeDrawingLayout& layout, const TreeDrawingMarks& marks,
                      const TreeDrawingFrame& frame, const TreeDrawingStyle& style, bool everyNode)
{
    Painter(painter, layout, marks, marks.current, marks.focused, frame, style, everyNode)
        .paint(DetailAt(layout, frame.sx, *style.font));
}

void PaintTreeDrawing(QPainter& painter, const TreeDrawingLayout& layout, const TreeDrawingMarks& marks, int current,
                      bool focused, const TreeDrawingFrame& frame, const TreeDrawingStyle& style)
{
    Painter(painter, layout, marks, current, focused, frame, style, false).paint(DetailAt(layout, frame.sx, *style.font));
}
