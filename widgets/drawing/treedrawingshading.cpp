#include "treedrawingshading_p.h"

#include <QImage>
#include <QPainter>
#include <QPalette>
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

#include "treedrawinglayout.h"
#include "treedrawingpainter.h"

namespace {

// A level is drawn apart from ApartPitch pixels between neighbours and ApartRows between rows.
constexpr double ApartPitch = 4;
constexpr double ApartRows = 4;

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
        if (TreeDrawingLevelApart(layout, frame, d))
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
    // Where each column starts, and for the stretches a level is placed by, the stretch
    // holding that start: the same for every level placed by stretches as wide (most large
    // levels are), so each is worked out once a frame.
    std::vector<double> starts(static_cast<std::size_t>(width) + 1);
    for (int c = 0; c <= width; ++c)
        starts[static_cast<std::size_t>(c)] = ColumnStart(frame, c);
    std::vector<std::int64_t> stretchAt;
    int stretchShift = -1;
    for (Band& band : bands) {
        if (width == 0)
            continue;
        const TreeDrawingLayout::Level level = layout.level(band.depth);
        const TreeDrawingLayout::Level::Stretches stretches = StretchesOf(level, frame);
        const double perStretch = std::ldexp(1.0, -stretches.shift);
        const auto before = [&](double x) {
            return stretches.counts ? StretchesBefore(stretches, x, perStretch) : CountBefore(level, x);
        };
        const int from = before(starts[0]), to = before(starts[static_cast<std::size_t>(width)]);
        if (to - from < width) {
            // Fewer nodes than columns: each node to its column.
            for (int k = from; k < to; ++k) {
                const int c = ColumnOf(frame, double(ShadingPlace(stretches, level.x[k])));
                ++band.counts[static_cast<std::size_t>(std::clamp(c, 0, width - 1))];
            }
            continue;
        }
        // More: each column's count from the counts left of its two ends.
        int* counts = band.counts.data();
        if (!stretches.counts) {
            int last = from;
            for (int c = 1; c < width; ++c) {
                const int here = CountBefore(level, starts[static_cast<std::size_t>(c)]);
                counts[c - 1] = here - last;
                last = here;
            }
            counts[width - 1] = to - last;
            continue;
        }
        if (stretches.shift != stretchShift) {
            // As StretchesBefore takes it, before the clamp to the level's stretches.
            stretchShift = stretches.shift;
            stretchAt.resize(static_cast<std::size_t>(width) + 1);
            for (int c = 0; c <= width; ++c)
                stretchAt[static_cast<std::size_t>(c)] = CeilOf(starts[static_cast<std::size_t>(c)] * perStretch);
        }
        const int* left = stretches.counts;
        const std::int64_t most = stretches.buckets;
        int last = from;
        for (int c = 1; c < width; ++c) {
            const int here = left[std::clamp<std::int64_t>(stretchAt[static_cast<std::size_t>(c)], 0, most)];
            counts[c - 1] = here - last;
            last = here;
        }
        counts[width - 1] = to - last;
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

void FillColumns(QPainter& painter, std::vector<QRect>& columns)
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

}  // namespace

// Whether depth's nodes are drawn apart in a Silhouette frame: the level's nearest
// neighbours and the rows are far enough apart for dots and edges.
bool TreeDrawingLevelApart(const TreeDrawingLayout& layout, const TreeDrawingFrame& frame, int depth)
{
    return layout.metrics().rowHeight * frame.sy >= ApartRows && layout.level(depth).leastGap * frame.sx >= ApartPitch;
}

void PaintTreeDrawingDepthSpans(QPainter& painter, const TreeDrawingLayout& layout, const TreeDrawingFrame& frame,
                                 const QPalette& palette, bool everyNode)
{
    // For each pixel column, the span of depths the tree has there, in a softer ink than
    // the path drawn over it.
    const QColor text = palette.color(QPalette::Text), base = palette.color(QPalette::Base);
    const QColor ink = QColor::fromRgbF((text.redF() * 2 + base.redF()) / 3, (text.greenF() * 2 + base.greenF()) / 3,
                                        (text.blueF() * 2 + base.blueF()) / 3);
    std::vector<QRect> spans;
    const int width = frame.size.width();
    const auto addSpan = [&](int column, int least, int most) {
        const double top = layout.rowTop(least) * frame.sy - frame.offset.y();
        const double bottom = layout.rowTop(most) * frame.sy + layout.metrics().boxHeight * frame.sx - frame.offset.y();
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
    FillColumns(painter, spans);
}

void PaintTreeDrawingShading(QPainter& painter, const TreeDrawingLayout& layout, const TreeDrawingFrame& frame,
                             const QPalette& palette, bool everyNode)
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
    // A stretch under one band reads that band's counts; only overlaps are summed.
    struct Stretch {
        int top, bottom;
        const int* band;
        std::vector<int> sum;
        const int* counts() const { return sum.empty() ? band : sum.data(); }
    };
    std::vector<Stretch> stretches;
    int most = 0;
    for (std::size_t e = 0; e + 1 < edges.size(); ++e) {
        Stretch s{edges[e], edges[e + 1], nullptr, {}};
        for (const Band& b : bands) {
            if (b.top > s.top || b.bottom <= s.top)
                continue;
            if (!s.band) {
                s.band = b.counts.data();
                continue;
            }
            if (s.sum.empty())
                s.sum.assign(s.band, s.band + width);
            for (int c = 0; c < width; ++c)
                s.sum[static_cast<std::size_t>(c)] += b.counts[static_cast<std::size_t>(c)];
        }
        if (!s.band)
            continue;
        const int here = *std::max_element(s.counts(), s.counts() + width);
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
    const QColor text = palette.color(QPalette::Text), base = palette.color(QPalette::Base);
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
        const int* counts = s.counts();
        for (int x = 0; x < width; ++x) {
            const int c = counts[x];
            first[x] = c < cached ? lookup[static_cast<std::size_t>(c)] : inkOf(c);
        }
        for (int y = s.top + 1; y < s.bottom; ++y)
            std::memcpy(image.scanLine(y - top), first, static_cast<std::size_t>(width) * sizeof(QRgb));
    }
    painter.drawImage(QPointF(0, top), image);
}
