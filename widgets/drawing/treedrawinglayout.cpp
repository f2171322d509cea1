#include "treedrawinglayout.h"

#include <algorithm>
#include <climits>
#include <iterator>

int TreeDrawingLayout::boxWidthOf(std::int32_t key) const
{
    // The program writes keys as plain signed decimal.
    static constexpr std::uint32_t Tens[] = {10u, 100u, 1000u, 10000u, 100000u, 1000000u, 10000000u, 100000000u,
                                             1000000000u};
    const std::uint32_t magnitude = key < 0 ? 0u - static_cast<std::uint32_t>(key) : static_cast<std::uint32_t>(key);
    const int digits = 1 + static_cast<int>(std::upper_bound(std::begin(Tens), std::end(Tens), magnitude) - std::begin(Tens));
    return sizes.padding + digits * sizes.digit + (key < 0 ? sizes.minus : 0);
}

int TreeDrawingLayout::boxWidth(int i) const
{
    // (L1): the next box starts one gap after this one ends.
    if (i + 1 < size())
        return at(i + 1).x - at(i).x - sizes.gap;
    return boxWidthOf(at(i).key);
}

std::int64_t TreeDrawingLayout::width() const
{
    if (places.empty())
        return 2 * sizes.margin;
    return std::int64_t(places.back().x) + boxWidth(size() - 1) + sizes.margin;
}

std::int64_t TreeDrawingLayout::fullHeight() const
{
    if (rows == 0)
        return 2 * sizes.margin;
    return std::int64_t(rowTop(rows - 1)) + sizes.boxHeight + sizes.margin;
}

void TreeDrawingLayout::setMetrics(const TreeDrawingMetrics& metrics)
{
    sizes = metrics;
    levelX.clear();
    levels.clear();
    bucketCounts.clear();
    levelMips.clear();
    if (!places.empty())
        finish();
}

void TreeDrawingLayout::finish()
{
    // Positions are 32-bit (a node costs its bytes 10^6 times over); the sum is taken in 64
    // bits, and a tree whose right edge would not fit is refused rather than wrapped.
    std::int64_t x = sizes.margin;
    rows = 0;
    for (Place& p : places) {
        p.x = static_cast<std::int32_t>(x);
        x += boxWidthOf(p.key) + sizes.gap;
        rows = std::max(rows, p.depth + 1);
        if (x + sizes.margin > INT32_MAX) {
            refuse(static_cast<std::int64_t>(places.size()));
            return;
        }
    }
    buildSpans(size());
}

void TreeDrawingLayout::refuse(std::int64_t count)
{
    refusedCount = count;
    places.clear();
    places.shrink_to_fit();
    spans.clear();
    rootIndex = -1;
    rows = 0;
}

void TreeDrawingLayout::buildSpans(int room)
{
    spans.assign(static_cast<std::size_t>(room), {INT32_MAX, -1});
    for (int k = room - 1; k >= 1; --k) {
        const auto a = span(2 * k), b = span(2 * k + 1);
        spans[static_cast<std::size_t>(k)] = {std::min(a.first, b.first), std::max(a.second, b.second)};
    }
}

void TreeDrawingLayout::respan(int first, int last)
{
    // A row of segments at a time, from the leaves up. Where the room is not a power of two
    // the leaves lie in two rows, and a segment may be found before one of its halves; but
    // the half's parent is in the next row up, so every segment is found last after both
    // of its halves.
    const int room = static_cast<int>(spans.size());
    for (int l = room + first, r = room + last - 1; r > 1;) {
        l = std::max(l >> 1, 1);
        r >>= 1;
        for (int k = l; k <= r; ++k) {
            const auto a = span(2 * k), b = span(2 * k + 1);
            spans[static_cast<std::size_t>(k)] = {std::min(a.first, b.first), std::max(a.second, b.second)};
        }
    }
}

std::pair<int, int> TreeDrawingLayout::depthSpan(int first, int last) const
{
    const int n = static_cast<int>(spans.size());
    std::pair<int, int> best{INT32_MAX, -1};
    const auto take = [&](int k) {
        const auto s = span(k);
        best = {std::min(best.first, s.first), std::max(best.second, s.second)};
    };
    for (int l = first + n, r = last + n; l < r; l >>= 1, r >>= 1) {
        if (l & 1)
            take(l++);
        if (r & 1)
            take(--r);
    }
    return best;
}

int TreeDrawingLayout::shallowest(int first, int last) const
{
    // The segments that make up [first, last) lie wholly inside it; the one holding the
    // least depth leads down to the node that has it (there is one: the range's common
    // ancestor, by (L1)).
    const int n = static_cast<int>(spans.size());
    const int least = depthSpan(first, last).first;
    for (int l = first + n, r = last + n; l < r; l >>= 1, r >>= 1) {
        for (int k : {(l & 1) ? l : -1, (r & 1) ? r - 1 : -1}) {
            if (k < 0 || span(k).first != least)
                continue;
            while (k < n)
                k = span(2 * k).first == least ? 2 * k : 2 * k + 1;
            return k - n;
        }
        l += l & 1;
        r -= r & 1;
    }
    return first;
}

int TreeDrawingLayout::firstEndingAfter(double x) const
{
    int lo = 0, hi = size();
    while (lo < hi) {
        const int mid = lo + (hi - lo) / 2;
        if (at(mid).x + boxWidth(mid) > x)
            hi = mid;
        else
            lo = mid + 1;
    }
    return lo;
}

int TreeDrawingLayout::firstStartingAt(double x) const
{
    const auto found = std::lower_bound(places.begin(), places.end(), x,
                                        [](const Place& p, double value) { return p.x < value; });
    return static_cast<int>(found - places.begin());
}

std::vector<int> TreeDrawingLayout::path(std::int32_t key) const
{
    std::vector<int> visited;
    for (int i = rootIndex; i >= 0;) {
        visited.push_back(i);
        const Place& p = at(i);
        if (key == p.key)
            break;
        i = key < p.key ? p.left : p.right;
    }
    return visited;
}

int TreeDrawingLayout::find(std::int32_t key) const
{
    const int i = firstKeyAtLeast(key);
    return i < size() && at(i).key == key ? i : -1;
}

int TreeDrawingLayout::firstKeyAtLeast(std::int32_t key) const
{
    // In-order numbers are the keys' order: a search of the places, not a walk down a
    // tree that may be a chain.
    const auto i = std::partition_point(places.begin(), places.end(), [key](const Place& p) { return p.key < key; });
    return static_cast<int>(i - places.begin());
}

void TreeDrawingLayout::buildLevels() const
{
    // A counting sort by depth keeps each depth's nodes in in-order, so left to right.
    levels.assign(static_cast<std::size_t>(rows), LevelIndex{0, 0, INT32_MAX, 0, 0, 0, 0, 0});
    for (const Place& p : places)
        ++levels[static_cast<std::size_t>(p.depth)].count;
    int start = 0;
    for (LevelIndex& l : levels) {
        l.start = start;
        start += l.count;
    }
    levelX.resize(places.size());
    std::vector<int> next(levels.size());
    for (std::size_t d = 0; d < levels.size(); ++d)
        next[d] = levels[d].start;
    for (const Place& p : places) {
        const auto d = static_cast<std::size_t>(p.depth);
        if (next[d] > levels[d].start)
            levels[d].leastGap = std::min(levels[d].leastGap, p.x - levelX[static_cast<std::size_t>(next[d] - 1)]);
        levelX[static_cast<std::size_t>(next[d]++)] = p.x;
    }
    // About two nodes a stretch, so that a count reads a cache line of edges, or none; a
    // stretch is a power of two pixels wide, so that finding it is a shift.
    const std::int64_t whole = width();
    for (LevelIndex& l : levels) {
        if (l.count < 64)
            continue;
        const std::int64_t wanted = std::clamp(l.count / 2, 8, 1 << 18);
        int shift = 0;
        while ((whole >> shift) >= wanted)
            ++shift;
        l.shift = shift;
        l.buckets = static_cast<int>(whole >> shift) + 1;
        l.first = static_cast<int>(bucketCounts.size());
        const std::int32_t* x = levelX.data() + l.start;
        int k = 0;
        for (int b = 0; b <= l.buckets; ++b) {
            const std::int64_t from = std::int64_t(b) << shift;
            while (k < l.count && (b == l.buckets || x[k] < from))
                ++k;
            bucketCounts.push_back(k);
        }
        l.mipStart = static_cast<int>(levelMips.size());
        levelMips.emplace_back(l.first, l.buckets);
        // Each coarser array halves the last: its b-th count is the last one's 2b-th.
        for (int buckets = l.buckets; buckets > 8;) {
            const auto [from, had] = levelMips.back();
            buckets = (buckets + 1) / 2;
            const int first = static_cast<int>(bucketCounts.size());
            for (int b = 0; b <= buckets; ++b)
                bucketCounts.push_back(bucketCounts[static_cast<std::size_t>(from + std::min(2 * b, had))]);
            levelMips.emplace_back(first, buckets);
        }
        l.mips = static_cast<int>(levelMips.size()) - l.mipStart;
    }
}

TreeDrawingLayout::Level TreeDrawingLayout::level(int depth) const
{
    if (depth < 0 || depth >= rows)
        return {nullptr, 0, INT32_MAX, nullptr, 0, 0, 0, nullptr, nullptr};
    if (levels.empty())
        buildLevels();
    const LevelIndex& l = levels[static_cast<std::size_t>(depth)];
    return {levelX.data() + l.start, l.count, l.leastGap, l.buckets ? bucketCounts.data() + l.first : nullptr,
            l.buckets, l.shift, l.mips, bucketCounts.data(), levelMips.data() + l.mipStart};
}

int TreeDrawingLayout::countBefore(int depth, double x) const { return CountBefore(level(depth), x); }

std::size_t TreeDrawingLayout::bytes() const
{
    return places.capacity() * sizeof(Place) + spans.capacity() * sizeof(spans[0]) +
           levelX.capacity() * sizeof(std::int32_t) + levels.capacity() * sizeof(LevelIndex) +
           bucketCounts.capacity() * sizeof(int) + levelMips.capacity() * sizeof(levelMips[0]);
}

bool TreeDrawingLayout::hangLeaf(int parent, bool left, std::int32_t key)
{
    if (parent < 0 || parent >= size())
        return false;
    Place& above = places[static_cast<std::size_t>(parent)];
    if ((left ? above.left : above.right) >= 0)
        return false;
    // A free side's leaf is the parent's neighbour in in-order: just before it on the
    // left, just after it on the right (L1).
    const int at = left ? parent : parent + 1;
    const std::int32_t dx = boxWidthOf(key) + sizes.gap;
    // As build() refuses it: the next box's start past the margin would not fit.
    if (width() + dx + sizes.gap > INT32_MAX)
        return false;
    const std::int32_t x = at < size() ? places[static_cast<std::size_t>(at)].x : places.back().x + boxWidth(size() - 1) + sizes.gap;
    const std::int32_t depth = above.depth + 1;
    places.insert(places.begin() + at, Place{key, x, depth, -1, -1, -1});
    renumber(at, 1, dx);
    const int now = parent >= at ? parent + 1 : parent;
    places[static_cast<std::size_t>(at)].parent = now;
    (left ? places[static_cast<std::size_t>(now)].left : places[static_cast<std::size_t>(now)].right) = at;
    return true;
}

bool TreeDrawingLayout::unhangLeaf(int node)
{
    if (node < 0 || node >= size())
        return false;
    const Place gone = places[static_cast<std::size_t>(node)];
    if (gone.parent < 0 || gone.left >= 0 || gone.right >= 0)
        return false;
    Place& above = places[static_cast<std::size_t>(gone.parent)];
    (above.left == node ? above.left : above.right) = -1;
    const std::int32_t dx = boxWidth(node) + sizes.gap;
    places.erase(places.begin() + node);
    renumber(node, -1, -dx);
    return true;
}

void TreeDrawingLayout::renumber(int at, int shift, std::int32_t dx)
{
    // In: the numbers from at on were one less (shift 1: the new place at has no links
    // yet), or the place at has gone and no link names it (shift -1). Out: the numbers
    // after at are one more, or one less.
    const int n = size();
    const int from = shift > 0 ? at : at + 1;  // the first old number that moves
    const int firstMoved = shift > 0 ? at + 1 : at;
    const auto renumbered = [&](std::int32_t& i) {
        if (i >= from)
            i += shift;
    };
    // Links go both ways: a place before the change linked to one after it is that one's
    // parent or child, so it is found from there, and nothing before the change is read
    // but those. Its link is set to the moved place's new number; taken in the order that
    // never makes a link already set look like one still to set (a new number is an old
    // one of a place taken later otherwise).
    const auto move = [&](int i) {
        Place& p = places[static_cast<std::size_t>(i)];
        renumbered(p.parent);
        renumbered(p.left);
        renumbered(p.right);
        p.x += dx;
        const std::int32_t was = i - shift;
        for (const std::int32_t t : {p.parent, p.left, p.right}) {
            if (t < 0 || t >= firstMoved)
                continue;
            Place& q = places[static_cast<std::size_t>(t)];
            if (q.parent == was)
                q.parent = i;
            else if (q.right == was)
                q.right = i;
        }
    };
    if (shift > 0)
        for (int i = n - 1; i >= firstMoved; --i)
            move(i);
    else
        for (int i = firstMoved; i < n; ++i)
            move(i);
    renumbered(rootIndex);
    // Only shaded frames read the levels: built again when one asks.
    levelX.clear();
    levels.clear();
    bucketCounts.clear();
    levelMips.clear();
    // The leaves from at on hold other places now, and one more or one fewer of them.
    if (n > static_cast<int>(spans.size()))
        buildSpans(n + n / 8 + 16);
    else
        respan(at, shift > 0 ? n : n + 1);
    rows = span(1).second + 1;
}
