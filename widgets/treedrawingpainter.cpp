#include "treedrawingpainter.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPalette>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <algorithm>
#include <cmath>

#include "treedrawinglayout.h"

namespace {

// A text is legible from this many pixels of font height; a box, from this many pixels tall;
// nodes apart, from this many pixels a node's column on average.
constexpr double LegibleText = 7;
constexpr double VisibleBox = 4;
constexpr double VisibleNode = 1.5;

class Painter {
public:
    Painter(QPainter& p, const TreeDrawingLayout& layout, const TreeDrawingMarks& marks, const TreeDrawingFrame& f,
            const TreeDrawingStyle& s)
        : p(p), l(layout), marks(marks), f(f), s(s), m(layout.metrics())
    {
        // The rows that may show something: one more each way, for edges leaving the frame.
        const double top = f.offset.y() / f.sy - m.margin, bottom = (f.offset.y() + f.size.height()) / f.sy - m.margin;
        firstRow = std::max(0, static_cast<int>(std::floor(top / m.rowHeight)) - 1);
        lastRow = std::min(l.height() - 1, static_cast<int>(std::ceil(bottom / m.rowHeight)) + 1);
        const double left = f.offset.x() / f.sx, right = (f.offset.x() + f.size.width()) / f.sx;
        first = l.firstEndingAfter(left);
        last = l.firstStartingAt(right);
    }

    void paint(TreeDrawingDetail detail);

private:
    QRectF box(int i) const
    {
        const TreeDrawingLayout::Place& n = l.at(i);
        return {n.x * f.sx - f.offset.x(), l.rowTop(n.depth) * f.sy - f.offset.y(), l.boxWidth(i) * f.sx,
                m.boxHeight * f.sx};
    }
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
    void silhouette();
    void fillColumns(std::vector<QRect>& columns);
    void path();
    void missingPlace(TreeDrawingDetail detail);
    void focus();

    QPainter& p;
    const TreeDrawingLayout& l;
    const TreeDrawingMarks& marks;
    const TreeDrawingFrame& f;
    const TreeDrawingStyle& s;
    const TreeDrawingMetrics& m;
    int firstRow, lastRow;  // the rows to draw
    int first, last;        // the nodes whose columns meet the frame: [first, last)
};

bool Painter::pathHas(int i) const
{
    // The path holds one node a depth, from the root down.
    const int depth = l.at(i).depth;
    return depth < static_cast<int>(marks.path.size()) && marks.path[static_cast<std::size_t>(depth)] == i;
}

void Painter::addEdge(int parent, int child, std::vector<QLineF>& plain, std::vector<QLineF>& lit)
{
    (pathHas(child) ? lit : plain).push_back(edge(parent, child));
}

void Painter::edges(std::vector<QLineF>& plain, std::vector<QLineF>& lit)
{
    for (int i = first; i < last; ++i) {
        const TreeDrawingLayout::Place& n = l.at(i);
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
    if (l.empty())
        return;
    int from;
    if (first < last)
        from = l.shallowest(first, last);
    else if (first > 0 && first < l.size())
        from = l.at(first - 1).depth > l.at(first).depth ? first - 1 : first;
    else
        return;
    const int rows = lastRow - firstRow + 1;
    if (l.at(from).depth - firstRow > 4 * rows + 64) {
        // Far below the frame: come down from the root instead, as far as the frame goes.
        for (int node = l.root(); node != from && l.at(node).depth <= lastRow;) {
            const TreeDrawingLayout::Place& n = l.at(node);
            const int child = from < node ? n.left : n.right;
            if (child < 0)
                break;
            if (rowShown(l.at(child).depth) || rowShown(n.depth))
                if (!inRange(child) && !inRange(node))
                    addEdge(node, child, plain, lit);
            node = child;
        }
        return;
    }
    for (int child = from; l.at(child).parent >= 0 && l.at(child).depth > firstRow;) {
        const int parent = l.at(child).parent;
        if (!inRange(child) && !inRange(parent) && (rowShown(l.at(child).depth) || rowShown(l.at(parent).depth)))
            addEdge(parent, child, plain, lit);
        child = parent;
    }
}

void Painter::nodes(TreeDrawingDetail detail)
{
    const QPalette& pal = *s.palette;
    QFont font = *s.font;
    if (detail == TreeDrawingDetail::Text) {
        if (font.pointSizeF() > 0)
            font.setPointSizeF(std::max(1.0, font.pointSizeF() * f.sx));
        else
            font.setPixelSize(std::max(1, static_cast<int>(std::lround(font.pixelSize() * f.sx))));
        p.setFont(font);
    }
    const QPen border(pal.color(QPalette::Text), 1);
    const QPen litBorder(pal.color(QPalette::Highlight), 1.5);
    for (int i = first; i < last; ++i) {
        if (!rowShown(l.at(i).depth))
            continue;
        const bool lit = pathHas(i);
        const QRectF r = box(i);
        if (detail == TreeDrawingDetail::Dots) {
            const double side = std::clamp(std::min(r.width(), r.height()), 2.0, 4.0);
            p.fillRect(QRectF(r.center().x() - side / 2, r.center().y() - side / 2, side, side),
                       pal.color(lit ? QPalette::Highlight : QPalette::Text));
            continue;
        }
        p.setPen(lit ? litBorder : border);
        p.setBrush(pal.color(lit ? QPalette::Highlight : QPalette::Base));
        const double radius = std::min(4.0, r.height() / 4);
        p.drawRoundedRect(r, radius, radius);
        if (detail == TreeDrawingDetail::Text) {
            p.setPen(pal.color(lit ? QPalette::HighlightedText : QPalette::Text));
            p.drawText(r, Qt::AlignCenter, QString::number(l.at(i).key));
        }
    }
}

void Painter::silhouette()
{
    // For each pixel column, the span of depths the tree has there, in a softer ink than
    // the path drawn over it.
    const QColor text = s.palette->color(QPalette::Text), base = s.palette->color(QPalette::Base);
    const QColor ink = QColor::fromRgbF((text.redF() * 2 + base.redF()) / 3, (text.greenF() * 2 + base.greenF()) / 3,
                                        (text.blueF() * 2 + base.blueF()) / 3);
    std::vector<QRect> spans;
    const int width = f.size.width();
    spans.reserve(static_cast<std::size_t>(std::max(0, width)));
    // Columns go left to right, so each one's nodes are found from where the last one's
    // ended, by doubling steps: the search stays among the nodes it reads anyway.
    int a = l.firstEndingAfter(f.offset.x() / f.sx);
    // Boxes are about equally wide, so the first node of the next column is near where the
    // mean pitch puts it: a guess, then doubling steps from it and a bisection.
    const double pitch = std::max(1.0, l.meanPitch());
    // The columns a few ahead are asked for while this one is worked out.
    constexpr int Ahead = 8;
    const auto guessAt = [&](double x) {
        return a < l.size() ? a + static_cast<int>((x - l.at(a).x) / pitch) : l.size();
    };
    for (int column = 0; column < Ahead; ++column)
        l.prefetch(guessAt((column + 1 + f.offset.x()) / f.sx));
    for (int column = 0; column < width; ++column) {
        const double x1 = (column + 1 + f.offset.x()) / f.sx;
        l.prefetch(guessAt((column + 1 + Ahead + f.offset.x()) / f.sx));
        const auto before = [&](int i) { return l.at(i).x < x1; };  // node i starts left of x1
        int lo = a, hi = l.size();
        if (a < l.size()) {
            const double ahead = (x1 - l.at(a).x) / pitch;
            int guess = std::clamp(a + static_cast<int>(ahead), a, l.size() - 1);
            if (before(guess)) {
                int step = 1;
                lo = guess + 1;
                while (guess + step < l.size() && before(guess + step)) {
                    lo = guess + step + 1;
                    step *= 2;
                }
                hi = std::min(l.size(), guess + step);
            } else {
                int step = 1;
                hi = guess;
                while (guess - step >= a && !before(guess - step)) {
                    hi = guess - step;
                    step *= 2;
                }
                lo = std::max(a, guess - step + 1);
            }
        }
        while (lo < hi) {
            const int mid = lo + (hi - lo) / 2;
            if (before(mid))
                lo = mid + 1;
            else
                hi = mid;
        }
        const int b = lo;
        const int from = a;
        // The next column starts with the last box here if it reaches over.
        a = b > 0 && l.at(b - 1).x + l.boxWidth(b - 1) > x1 ? b - 1 : b;
        if (from >= b)
            continue;
        const auto [least, most] = l.depthSpan(from, b);
        const double top = l.rowTop(least) * f.sy - f.offset.y();
        const double bottom = l.rowTop(most) * f.sy + m.boxHeight * f.sx - f.offset.y();
        if (bottom < 0 || top > f.size.height())
            continue;
        const int y0 = static_cast<int>(std::floor(std::max(top, -1.0)));
        const int y1 = static_cast<int>(std::ceil(std::min(bottom, f.size.height() + 1.0)));
        spans.emplace_back(column, y0, 1, std::max(1, y1 - y0));
    }
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    fillColumns(spans);
}

void Painter::fillColumns(std::vector<QRect>& columns)
{
    // Filling a one-pixel column costs the rasterizer a call per pixel row. Where the columns
    // start and end at few heights (a wide tree's rows), horizontal bands between those
    // heights cover them with a few wide rectangles instead.
    std::vector<int> heights;
    heights.reserve(columns.size() * 2);
    std::int64_t inked = 0;
    for (const QRect& c : columns) {
        heights.push_back(c.top());
        heights.push_back(c.top() + c.height());
        inked += c.height();
    }
    std::sort(heights.begin(), heights.end());
    heights.erase(std::unique(heights.begin(), heights.end()), heights.end());
    if (std::int64_t(heights.size()) * std::int64_t(columns.size()) >= inked) {
        p.drawRects(columns.data(), static_cast<int>(columns.size()));
        return;
    }
    std::vector<QRect> bands;
    for (size_t h = 0; h + 1 < heights.size(); ++h) {
        const int top = heights[h], bottom = heights[h + 1];
        int runStart = -1, runEnd = -1;
        for (const QRect& c : columns) {
            if (c.top() > top || c.top() + c.height() < bottom)
                continue;
            if (c.left() != runEnd) {
                if (runStart >= 0)
                    bands.emplace_back(runStart, top, runEnd - runStart, bottom - top);
                runStart = c.left();
            }
            runEnd = c.left() + 1;
        }
        if (runStart >= 0)
            bands.emplace_back(runStart, top, runEnd - runStart, bottom - top);
    }
    p.drawRects(bands.data(), static_cast<int>(bands.size()));
}

void Painter::path()
{
    // The path's part in the frame's rows: one node a depth.
    const int size = static_cast<int>(marks.path.size());
    QPolygonF line;
    for (int d = std::max(0, firstRow); d <= std::min(lastRow, size - 1); ++d)
        line << box(marks.path[static_cast<std::size_t>(d)]).center();
    if (line.size() >= 2) {
        p.setPen(QPen(s.palette->color(QPalette::Highlight), 2));
        p.drawPolyline(line);
    }
    for (const QPointF& point : line)
        p.fillRect(QRectF(point.x() - 2, point.y() - 2, 4, 4), s.palette->color(QPalette::Highlight));
}

void Painter::missingPlace(TreeDrawingDetail detail)
{
    if (!marks.missing || marks.path.empty())
        return;
    // Where the key would hang: a child's place below the last node, on its side.
    const int below = marks.path.back();
    const TreeDrawingLayout::Place& n = l.at(below);
    if (!rowShown(n.depth + 1) && !rowShown(n.depth))
        return;
    const QRectF parent = box(below);
    const double width = l.boxWidthOf(marks.key) * f.sx;
    const double centre = marks.key < n.key ? parent.left() - m.gap * f.sx / 2 : parent.right() + m.gap * f.sx / 2;
    const QRectF place(centre - width / 2, l.rowTop(n.depth + 1) * f.sy - f.offset.y(), width, m.boxHeight * f.sx);
    QPen dashed(s.palette->color(QPalette::Highlight), detail == TreeDrawingDetail::Text ? 1.5 : 1, Qt::DashLine);
    p.setPen(dashed);
    p.setBrush(Qt::NoBrush);
    p.drawLine(QPointF(parent.center().x(), parent.bottom()), QPointF(place.center().x(), place.top()));
    p.drawRoundedRect(place, 4, 4);
    if (detail == TreeDrawingDetail::Text)
        p.drawText(place, Qt::AlignCenter, QString::number(marks.key));
}

void Painter::focus()
{
    if (!marks.focusFrame || marks.current < 0 || marks.current >= l.size())
        return;
    QRectF r = box(marks.current).adjusted(-3, -3, 3, 3);
    if (!r.intersects(QRectF(QPointF(0, 0), QSizeF(f.size))))
        return;
    if (r.width() < 8 || r.height() < 8)
        r = QRectF(r.center().x() - 5, r.center().y() - 5, 10, 10);
    QStyleOptionFocusRect option;
    option.rect = r.toAlignedRect();
    option.palette = *s.palette;
    option.backgroundColor = s.palette->color(QPalette::Base);
    option.state = QStyle::State_HasFocus | QStyle::State_KeyboardFocusChange;
    if (s.style) {
        s.style->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &p, s.widget);
    } else {
        p.setPen(QPen(s.palette->color(QPalette::Text), 1, Qt::DotLine));
        p.setBrush(Qt::NoBrush);
        p.drawRect(r);
    }
}

void Painter::paint(TreeDrawingDetail detail)
{
    p.fillRect(QRectF(QPointF(0, 0), QSizeF(f.size)), s.palette->color(QPalette::Base));
    if (l.empty()) {
        p.setPen(s.palette->color(QPalette::PlaceholderText));
        p.setFont(*s.font);
        p.drawText(QRectF(QPointF(0, 0), QSizeF(f.size)), Qt::AlignCenter | Qt::TextWordWrap, s.emptyText);
        return;
    }
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    if (detail == TreeDrawingDetail::Silhouette) {
        p.setRenderHint(QPainter::Antialiasing, false);
        silhouette();
        p.setRenderHint(QPainter::Antialiasing, true);
        path();
        focus();
        return;
    }
    std::vector<QLineF> plain, lit;
    edges(plain, lit);
    p.setPen(QPen(s.palette->color(QPalette::Text), 1));
    p.drawLines(plain.data(), static_cast<int>(plain.size()));
    p.setPen(QPen(s.palette->color(QPalette::Highlight), detail == TreeDrawingDetail::Text ? 2.5 : 1.5));
    p.drawLines(lit.data(), static_cast<int>(lit.size()));
    nodes(detail);
    missingPlace(detail);
    focus();
}

}  // namespace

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
                      const TreeDrawingFrame& frame, const TreeDrawingStyle& style)
{
    Painter(painter, layout, marks, frame, style).paint(DetailAt(layout, frame.sx, *style.font));
}
