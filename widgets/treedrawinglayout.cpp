/*
 * Gives each node of a binary search tree its horizontal place and answers lookups by position,
 * key and node range. The nodes lie in key order, and finish() must run once their keys and depths
 * are set: it fills in x, the row count and the segment tree that the range lookups read. The
 * position lookups can then bisect, because x rises with the index.
 */
#include "treedrawinglayout.h"

#include <algorithm>

// The sign is dropped in unsigned arithmetic, as -2147483648 has no positive 32-bit counterpart.
// Key -120 takes the padding, three digits and a minus.
int TreeDrawingLayout::boxWidthOf(std::int32_t key) const
{
    // The program writes keys as plain signed decimal.
    std::uint32_t magnitude = key < 0 ? 0u - static_cast<std::uint32_t>(key) : static_cast<std::uint32_t>(key);
    int digits = 1;
    while (magnitude >= 10) {
        magnitude /= 10;
        ++digits;
    }
    return m.padding + digits * m.digit + (key < 0 ? m.minus : 0);
}

int TreeDrawingLayout::boxWidth(int i) const
{
    // (L1): the next box starts one gap after this one ends.
    if (i + 1 < size())
        return at(i + 1).x - at(i).x - m.gap;
    return boxWidthOf(at(i).key);
}

std::int64_t TreeDrawingLayout::width() const
{
    if (places.empty())
        return 2 * m.margin;
    return std::int64_t(places.back().x) + boxWidth(size() - 1) + m.margin;
}

std::int64_t TreeDrawingLayout::fullHeight() const
{
    if (rows == 0)
        return 2 * m.margin;
    return std::int64_t(rowTop(rows - 1)) + m.boxHeight + m.margin;
}

void TreeDrawingLayout::finish()
{
    const int n = size();
    std::int32_t x = m.margin;
    rows = 0;
    for (Place& p : places) {
        p.x = x;
        x += boxWidthOf(p.key) + m.gap;
        rows = std::max(rows, p.depth + 1);
    }
    // For each inner segment tree node, top holds the index of the shallowest place below it,
    // bottom the greatest depth.
    top.assign(static_cast<std::size_t>(n), 0);
    bottom.assign(static_cast<std::size_t>(n), 0);
    // Node k of the segment tree covers 2k and 2k+1; k >= n is the leaf of place k - n.
    const auto topOf = [&](int k) { return k >= n ? k - n : top[static_cast<std::size_t>(k)]; };
    const auto bottomOf = [&](int k) { return k >= n ? at(k - n).depth : bottom[static_cast<std::size_t>(k)]; };
    // Children have higher numbers than their parent, so counting down finds both ready.
    for (int k = n - 1; k >= 1; --k) {
        const int a = topOf(2 * k), b = topOf(2 * k + 1);
        top[static_cast<std::size_t>(k)] = at(a).depth <= at(b).depth ? a : b;
        bottom[static_cast<std::size_t>(k)] = std::max(bottomOf(2 * k), bottomOf(2 * k + 1));
    }
    places.shrink_to_fit();
}

// Covers [first, last) in logarithmic time and returns a depth when deep, an index otherwise; an
// empty range gives -1 or first. With four nodes, [1, 3) starts at l = 5, r = 7 and takes leaves 5
// and 6, places 1 and 2.
int TreeDrawingLayout::rangeBest(int first, int last, bool deep) const
{
    const int n = size();
    int best = deep ? -1 : first;
    const auto take = [&](int k) {
        if (deep)
            best = std::max(best, k >= n ? at(k - n).depth : bottom[static_cast<std::size_t>(k)]);
        else if (const int i = k >= n ? k - n : top[static_cast<std::size_t>(k)]; at(i).depth < at(best).depth)
            best = i;
    };
    for (int l = first + n, r = last + n; l < r; l >>= 1, r >>= 1) {
        if (l & 1)
            take(l++);
        if (r & 1)
            take(--r);
    }
    return best;
}

int TreeDrawingLayout::shallowest(int first, int last) const { return rangeBest(first, last, false); }

int TreeDrawingLayout::deepest(int first, int last) const { return rangeBest(first, last, true); }

// Bisects on the right edges, which ascend because boxes do not overlap; size() means that no box
// ends after x.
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

// For a missing key the path ends at the node it would hang below; an empty tree gives an empty
// path.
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
    int i = rootIndex;
    while (i >= 0 && at(i).key != key)
        i = key < at(i).key ? at(i).left : at(i).right;
    return i;
}

std::size_t TreeDrawingLayout::bytes() const
{
    return places.capacity() * sizeof(Place) + (top.capacity() + bottom.capacity()) * sizeof(std::int32_t);
}
