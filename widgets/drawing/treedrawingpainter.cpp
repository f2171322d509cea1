#include "treedrawingpainter.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPalette>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

#include "treedrawinglayout.h"

namespace {

// A text is legible from this many pixels of font height; a box, from this many pixels tall;
// nodes apart, from this many pixels a node's column on average.
constexpr double LegibleText = 7;
constexpr double VisibleBox = 4;
constexpr double VisibleNode = 1.5;
// A level is drawn apart from ApartPitch pixels between neighbours and ApartRows between rows.
constexpr double ApartPitch = 4;
constexpr double ApartRows = 4;
// How far outside its box a node's drawing reaches, in device pixels: the widest pen's half
// and the current node's frame.
constexpr double Reach = 5;

// Whether depth's nodes are drawn apart in a Silhouette frame: the level's nearest
// neighbours and the rows are far enough apart for dots and edges.
bool LevelApart(const TreeDrawingLayout& layout, const TreeDrawingFrame& frame, int depth)
{
    return layout.metrics().rowHeight * frame.sy >= ApartRows && layout.level(depth).leastGap * frame.sx >= ApartPitch;
}

// Floor and ceiling of values well inside int's range, without a call into the maths library
// (which the baseline x86-64 instruction set needs for std::floor).
int FloorOf(double v)
{
    const int t = static_cast<int>(v);
    return t - (v < t);
}

std::int64_t CeilOf(double v)
{
    const auto t = static_cast<std::int64_t>(v);
    return t + (v > double(t));
}

// Where pixel column c starts in the content; a node is in the column its left edge falls in.
double ColumnStart(const TreeDrawingFrame& frame, int c) { return (c + frame.offset.x()) * (1 / frame.sx); }

int ColumnOf(const TreeDrawingFrame& frame, double x)
{
    // By the same products that bound the columns, whatever the rounding.
    int c = FloorOf(x * frame.sx - frame.offset.x());
    while (x < ColumnStart(frame, c))
        --c;
    while (x >= ColumnStart(frame, c + 1))
        ++c;
    return c;
}

// Where a node is placed in the shading: at its left edge or, when the level has stretches
// (see TreeDrawingLayout::Level) narrower than a quarter of a pixel, at the start of its
// stretch, the widest such, so that a column's count is two reads of neighbouring counts.
// The stretches to place a level's nodes by, or none (counts null).
TreeDrawingLayout::Level::Stretches StretchesOf(const TreeDrawingLayout::Level& level, const TreeDrawingFrame& frame)
{
    TreeDrawingLayout::Level::Stretches best{nullptr, 0, 0};
    for (int k = 0; k < level.coarser && std::ldexp(1.0, level.shift + k) * frame.sx <= 0.25; ++k)
        best = level.stretches(k);
    return best;
}

std::int64_t ShadingPlace(const TreeDrawingLayout::Level::Stretches& stretches, std::int32_t x)
{
    return stretches.counts ? (std::int64_t(x) >> stretches.shift) << stretches.shift : x;
}

// How many of a level's nodes are placed left of x by its stretches.
int StretchesBefore(const TreeDrawingLayout::Level::Stretches& stretches, double x, double perStretch)
{
    // perStretch is 2^-shift: the product is exact.
    const std::int64_t b = CeilOf(x * perStretch);
    return stretches.counts[static_cast<std::size_t>(std::clamp<std::int64_t>(b, 0, stretches.buckets))];
}

// One level's part of the shading: its band of pixel rows [top, bottom) in the frame, and
// how many of its nodes fall in each pixel column.
struct Band {
    int depth, top, bottom;
    std::vector<int> counts;
};

// The band of each level in the frame that is not drawn apart (rows a pixel or more apart).
std::vector<Band> EmptyBands(const TreeDrawingLayout& layout, const TreeDrawingFrame& frame, int firstDepth,
                             int lastDepth)
{
    std::vector<Band> bands;
    const TreeDrawingMetrics& m = layout.metrics();
    const int width = std::max(0, frame.size.width()), height = std::max(0, frame.size.height());
    for (int d = std::max(0, firstDepth); d <= std::min(lastDepth, layout.height() - 1); ++d) {
        if (LevelApart(layout, frame, d))
            continue;
        const double top = layout.rowTop(d) * frame.sy - frame.offset.y();
        const int y0 = std::max(0, static_cast<int>(std::floor(top)));
        const int y1 = std::min(height, static_cast<int>(std::ceil(top + std::max(1.0, m.boxHeight * frame.sy))));
        if (y0 < y1)
            bands.push_back({d, y0, y1, std::vector<int>(static_cast<std::size_t>(width), 0)});
    }
    return bands;
}

// The bands, read from each level only where the frame's columns are. Its cost grows with
// the frame's pixels, not with the tree.
std::vector<Band> DensityBands(const TreeDrawingLayout& layout, const TreeDrawingFrame& frame)
{
    const TreeDrawingMetrics& m = layout.metrics();
    const int width = std::max(0, frame.size.width()), height = std::max(0, frame.size.height());
    // The depths whose bands may meet the frame: at most height + 3 of them.
    const double rowPitch = m.rowHeight * frame.sy;
    const int firstDepth =
        std::max(0, static_cast<int>(std::floor((frame.offset.y() / frame.sy - m.margin) / m.rowHeight)) - 1);
    const int lastDepth = firstDepth + static_cast<int>(height / rowPitch) + 3;
    std::vector<Band> bands = EmptyBands(layout, frame, firstDepth, lastDepth);
    std::vector<int> ends(static_cast<std::size_t>(width) + 1);
    for (Band& band : bands) {
        if (width == 0)
            continue;
        const TreeDrawingLayout::Level level = layout.level(band.depth);
        const TreeDrawingLayout::Level::Stretches stretches = StretchesOf(level, frame);
        const double perStretch = std::ldexp(1.0, -stretches.shift);
        const auto before = [&](double x) {
            return stretches.counts ? StretchesBefore(stretches, x, perStretch) : CountBefore(level, x);
        };
        const int from = before(ColumnStart(frame, 0)), to = before(ColumnStart(frame, width));
        if (to - from < width) {
            // Fewer nodes than columns: each node to its column.
            for (int k = from; k < to; ++k) {
                const int c = ColumnOf(frame, double(ShadingPlace(stretches, level.x[k])));
                ++band.counts[static_cast<std::size_t>(std::clamp(c, 0, width - 1))];
            }
            continue;
        }
        // More: each column's count from the counts left of its two ends.
        ends[0] = from;
        ends[static_cast<std::size_t>(width)] = to;
        for (int c = 1; c < width; ++c)
            ends[static_cast<std::size_t>(c)] = before(ColumnStart(frame, c));
        for (int c = 0; c < width; ++c)
            band.counts[static_cast<std::size_t>(c)] = ends[static_cast<std::size_t>(c) + 1] - ends[static_cast<std::size_t>(c)];
    }
    return bands;
}

// The same from a scan of every node, for the tests.
std::vector<Band> ScannedBands(const TreeDrawingLayout& layout, const TreeDrawingFrame& frame)
{
    const int width = std::max(0, frame.size.width());
    std::vector<Band> bands = EmptyBands(layout, frame, 0, layout.height() - 1);
    std::vector<int> bandOf(static_cast<std::size_t>(layout.height()), -1);
    for (std::size_t k = 0; k < bands.size(); ++k)
        bandOf[static_cast<std::size_t>(bands[k].depth)] = static_cast<int>(k);
    for (int i = 0; i < layout.size(); ++i) {
        const int depth = layout.at(i).depth;
        const int k = bandOf[static_cast<std::size_t>(depth)];
        const int c = ColumnOf(frame, double(ShadingPlace(StretchesOf(layout.level(depth), frame), layout.at(i).x)));
        if (k >= 0 && c >= 0 && c < width)
            ++bands[static_cast<std::size_t>(k)].counts[static_cast<std::size_t>(c)];
    }
    return bands;
}

class Painter {
public:
    Painter(QPainter& painter, const TreeDrawingLayout& layout, const TreeDrawingMarks& marks,
            const TreeDrawingFrame& frame, const TreeDrawingStyle& style, bool everyNode)
        : painter(painter), layout(layout), marks(marks), frame(frame), style(style), metrics(layout.metrics()),
          everyNode(everyNode)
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
    void silhouette();
    void shading();
    void levelsApart();
    void fillColumns(std::vector<QRect>& columns);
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
    if (apartOnly && !LevelApart(layout, frame, layout.at(child).depth))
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

void Painter::silhouette()
{
    // For each pixel column, the span of depths the tree has there, in a softer ink than
    // the path drawn over it.
    const QColor text = style.palette->color(QPalette::Text), base = style.palette->color(QPalette::Base);
    const QColor ink = QColor::fromRgbF((text.redF() * 2 + base.redF()) / 3, (text.greenF() * 2 + base.greenF()) / 3,
                                        (text.blueF() * 2 + base.blueF()) / 3);
    std::vector<QRect> spans;
    const int width = frame.size.width();
    const auto addSpan = [&](int column, int least, int most) {
        const double top = layout.rowTop(least) * frame.sy - frame.offset.y();
        const double bottom = layout.rowTop(most) * frame.sy + metrics.boxHeight * frame.sx - frame.offset.y();
        if (bottom < 0 || top > frame.size.height())
            return;
        const int y0 = static_cast<int>(std::floor(std::max(top, -1.0)));
        const int y1 = static_cast<int>(std::ceil(std::min(bottom, frame.size.height() + 1.0)));
        spans.emplace_back(column, y0, 1, std::max(1, y1 - y0));
    };
    spans.reserve(static_cast<std::size_t>(std::max(0, width)));
    // Columns go left to right, so each one's nodes are found from where the last one's
    // ended, by doubling steps: the search stays among the nodes it reads anyway.
    int a = layout.firstEndingAfter(frame.offset.x() / frame.sx);
    // Boxes are about equally wide, so the first node of the next column is near where the
    // mean pitch puts it: a guess, then doubling steps from it and a bisection.
    const double pitch = std::max(1.0, layout.meanPitch());
    // The columns a few ahead are asked for while this one is worked out.
    constexpr int Ahead = 8;
    const auto guessAt = [&](double x) {
        return a < layout.size() ? a + static_cast<int>((x - layout.at(a).x) / pitch) : layout.size();
    };
    for (int column = 0; column < Ahead; ++column)
        layout.prefetch(guessAt((column + 1 + frame.offset.x()) / frame.sx));
    for (int column = 0; column < width && everyNode; ++column) {
        // Every node's box against the column's span of content, for the tests.
        const double x0 = (column + frame.offset.x()) / frame.sx, x1 = (column + 1 + frame.offset.x()) / frame.sx;
        int least = INT32_MAX, most = -1;
        for (int i = 0; i < layout.size(); ++i)
            if (layout.at(i).x < x1 && layout.at(i).x + layout.boxWidth(i) > x0) {
                least = std::min(least, layout.at(i).depth);
                most = std::max(most, layout.at(i).depth);
            }
        if (most >= 0)
            addSpan(column, least, most);
    }
    for (int column = 0; column < width && !everyNode; ++column) {
        const double x1 = (column + 1 + frame.offset.x()) / frame.sx;
        layout.prefetch(guessAt((column + 1 + Ahead + frame.offset.x()) / frame.sx));
        const auto before = [&](int i) { return layout.at(i).x < x1; };  // node i starts left of x1
        int lo = a, hi = layout.size();
        if (a < layout.size()) {
            const double ahead = (x1 - layout.at(a).x) / pitch;
            int guess = std::clamp(a + static_cast<int>(ahead), a, layout.size() - 1);
            if (before(guess)) {
                int step = 1;
                lo = guess + 1;
                while (guess + step < layout.size() && before(guess + step)) {
                    lo = guess + step + 1;
                    step *= 2;
                }
                hi = std::min(layout.size(), guess + step);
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
        a = b > 0 && layout.at(b - 1).x + layout.boxWidth(b - 1) > x1 ? b - 1 : b;
        if (from >= b)
            continue;
        const auto [least, most] = layout.depthSpan(from, b);
        addSpan(column, least, most);
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(ink);
    fillColumns(spans);
}

void Painter::shading()
{
    const std::vector<Band> bands = everyNode ? ScannedBands(layout, frame) : DensityBands(layout, frame);
    const int width = frame.size.width();
    if (bands.empty() || width <= 0)
        return;
    // The frame's rows in stretches where the same bands overlap (mostly one band alone):
    // each stretch's counts are the sum of its bands', and its rows are all alike.
    std::vector<int> edges;
    for (const Band& b : bands) {
        edges.push_back(b.top);
        edges.push_back(b.bottom);
    }
    std::sort(edges.begin(), edges.end());
    edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
    struct Stretch {
        int top, bottom;
        std::vector<int> counts;
    };
    std::vector<Stretch> stretches;
    int most = 0;
    for (std::size_t e = 0; e + 1 < edges.size(); ++e) {
        Stretch s{edges[e], edges[e + 1], {}};
        for (const Band& b : bands) {
            if (b.top > s.top || b.bottom <= s.top)
                continue;
            if (s.counts.empty())
                s.counts = b.counts;
            else
                for (int c = 0; c < width; ++c)
                    s.counts[static_cast<std::size_t>(c)] += b.counts[static_cast<std::size_t>(c)];
        }
        if (s.counts.empty())
            continue;
        const int here = *std::max_element(s.counts.begin(), s.counts.end());
        if (here == 0)
            continue;
        most = std::max(most, here);
        stretches.push_back(std::move(s));
    }
    if (most == 0)
        return;
    // Ink from a faint grey for a lone node to the text's colour for the densest pixel, on
    // a log scale: a fan of a few nodes and a band of thousands both show. The shade of a
    // count is where it falls among the counts that start each of the 64 shades.
    constexpr int Shades = 64;
    const QColor text = style.palette->color(QPalette::Text), base = style.palette->color(QPalette::Base);
    QRgb inks[Shades];
    for (int k = 0; k < Shades; ++k) {
        const double t = 0.25 + 0.75 * k / (Shades - 1.0);
        inks[k] = qRgb(int(base.red() + (text.red() - base.red()) * t), int(base.green() + (text.green() - base.green()) * t),
                       int(base.blue() + (text.blue() - base.blue()) * t));
    }
    const double scale = std::log1p(double(most));
    double starts[Shades];
    starts[0] = 0;
    for (int k = 1; k < Shades; ++k)
        starts[k] = std::ceil(std::expm1((k - 0.5) * scale / (Shades - 1.0)));
    const auto inkOf = [&](int c) {
        if (c == 0)
            return base.rgb();
        return inks[static_cast<int>(std::upper_bound(starts + 1, starts + Shades, double(c)) - starts) - 1];
    };
    std::vector<QRgb> lookup(static_cast<std::size_t>(std::min(most, 4095)) + 1);
    for (int c = 0; c < static_cast<int>(lookup.size()); ++c)
        lookup[static_cast<std::size_t>(c)] = inkOf(c);
    const int cached = static_cast<int>(lookup.size());
    const int top = stretches.front().top, bottom = stretches.back().bottom;
    QImage image(width, bottom - top, QImage::Format_ARGB32_Premultiplied);
    image.fill(base);
    for (const Stretch& s : stretches) {
        auto* first = reinterpret_cast<QRgb*>(image.scanLine(s.top - top));
        for (int x = 0; x < width; ++x) {
            const int c = s.counts[static_cast<std::size_t>(x)];
            first[x] = c < cached ? lookup[static_cast<std::size_t>(c)] : inkOf(c);
        }
        for (int y = s.top + 1; y < s.bottom; ++y)
            std::memcpy(image.scanLine(y - top), first, static_cast<std::size_t>(width) * sizeof(QRgb));
    }
    painter.drawImage(QPointF(0, top), image);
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
        if (!LevelApart(layout, frame, d))
            continue;
        const TreeDrawingLayout::Level level = layout.level(d);
        const bool childrenApart = LevelApart(layout, frame, d + 1);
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
        painter.drawRects(columns.data(), static_cast<int>(columns.size()));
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
    painter.drawRects(bands.data(), static_cast<int>(bands.size()));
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
    if (marks.current < 0 || marks.current >= layout.size())
        return;
    QRectF r = box(marks.current).adjusted(-3, -3, 3, 3);
    if (!r.intersects(QRectF(QPointF(0, 0), QSizeF(frame.size))))
        return;
    if (r.width() < 8 || r.height() < 8)
        r = QRectF(r.center().x() - 5, r.center().y() - 5, 10, 10);
    if (!marks.focused) {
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
    if (style.style) {
        style.style->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, style.widget);
    } else {
        painter.setPen(QPen(style.palette->color(QPalette::Text), 1, Qt::DotLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(r);
    }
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
            shading();
            levelsApart();
        } else {
            silhouette();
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
    Painter(painter, layout, marks, frame, style, everyNode).paint(DetailAt(layout, frame.sx, *style.font));
}
