// Where each key of a binary search tree goes in a top-down drawing, kept apart from any
// widget so that it can be built and checked alone.
//
// Invariants of a layout, referred to below:
//  (L1) nodes are numbered in in-order, and node i's box lies wholly left of node i+1's,
//       at least gap apart: keys ascend left to right, no two boxes overlap, and a vertical
//       line through a node has its left subtree on one side and its right on the other;
//  (L2) node i's box sits in row depth(i), rows rowHeight apart, a box boxHeight tall;
//  (L3) a box is as wide as its key's text and the padding: narrow keys, narrow columns.
// Edges join a parent's bottom to a child's top, so they lie between two rows and cross no
// box; edges between the same two rows keep the order of their ends, so none crosses another.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <utility>
#include <vector>

// Sizes in pixels at 100%, taken from the font by the view.
struct TreeDrawingMetrics {
    int digit = 7;       // the advance of one decimal digit (digits share one width)
    int minus = 5;       // the advance of the minus sign
    int padding = 10;    // added to the text's width, both sides together
    int gap = 8;         // the least horizontal space between two boxes
    int boxHeight = 22;
    int rowHeight = 52;  // from one row's top to the next one's
    int margin = 12;     // around the whole drawing
};

class TreeDrawingLayout {
public:
    // One node, found by its in-order number; links are in-order numbers, -1 for none.
    struct Place {
        std::int32_t key;
        std::int32_t x;  // the box's left edge
        std::int32_t depth;
        std::int32_t parent, left, right;
    };

    // Lays out the tree under root (one that tests false for an empty one). left(n),
    // right(n) and key(n) read a node; NodePtr is any copyable handle that tests false for
    // "no node". The tree is walked in in-order without recursion, or, when its nodes are
    // pointers scattered about memory, first read row by row into a compact copy with the
    // nodes ahead fetched meanwhile. Linear in the nodes. A tree too wide for
    // 32-bit pixel positions (some 2*10^7 keys at 100%) is refused: the layout is empty
    // and tooWide() says so.
    template <typename NodePtr, typename Left, typename Right, typename Key>
    void build(NodePtr root, Left left, Right right, Key key, const TreeDrawingMetrics& metrics);
    // Lays the same tree out again with other metrics (another font).
    void setMetrics(const TreeDrawingMetrics& metrics);
    // The tree laid out last with one leaf hung under node parent (on its left or right
    // side, which is free), or with the leaf node taken away: the layout becomes the one
    // build() makes of the new tree, in one pass over the places instead of a walk of the
    // tree. False, and the layout as it was, where it cannot be done so (no parent: an
    // empty tree or the root alone; a side taken; not a leaf; too wide).
    bool hangLeaf(int parent, bool left, std::int32_t key);
    bool unhangLeaf(int node);
    // The last tree given was refused for its width; its number of keys.
    bool tooWide() const { return refusedCount > 0; }
    std::int64_t refusedSize() const { return refusedCount; }

    int size() const { return static_cast<int>(places.size()); }
    bool empty() const { return places.empty(); }
    const Place& at(int i) const { return places[static_cast<std::size_t>(i)]; }
    // The root's number, -1 for an empty tree.
    int root() const { return rootIndex; }
    // The number of rows (0 for an empty tree).
    int height() const { return rows; }
    const TreeDrawingMetrics& metrics() const { return sizes; }

    int boxWidth(int i) const;
    int boxWidthOf(std::int32_t key) const;
    int rowTop(int depth) const { return sizes.margin + depth * sizes.rowHeight; }
    // The whole drawing's size at 100%, margins included.
    std::int64_t width() const;
    std::int64_t fullHeight() const;
    // The narrowest a node's column can be: a one-digit box and the gap.
    int leastPitch() const { return sizes.padding + sizes.digit + sizes.gap; }
    // The mean width of a node's column.
    double meanPitch() const { return empty() ? leastPitch() : double(width() - 2 * sizes.margin + sizes.gap) / size(); }

    // The first node whose box ends right of x, or size().
    int firstEndingAfter(double x) const;
    // The first node whose box starts at or right of x, or size().
    int firstStartingAt(double x) const;
    // The least and the greatest depth among [first, last) (not empty).
    std::pair<int, int> depthSpan(int first, int last) const;
    // Starts fetching from memory what the questions about the nodes near i will read.
    void prefetch(int i) const
    {
        if (i < 0 || i >= size())
            return;
        __builtin_prefetch(&places[static_cast<std::size_t>(i)]);
        for (std::size_t k = (static_cast<std::size_t>(i) + spans.size()) >> 1; k > 1 && k >= spans.size() / 64; k >>= 1)
            __builtin_prefetch(&spans[k]);
    }
    // The shallowest node among [first, last) (not empty): every other one there is in its
    // subtree.
    int shallowest(int first, int last) const;

    // The node holding key, or -1; and the path to it from the root.
    int find(std::int32_t key) const;
    // The first node whose key is key or above, or size(): a key not in the tree would
    // hang from this node's left side or from the one before's right side.
    int firstKeyAtLeast(std::int32_t key) const;
    // The nodes a search for key visits from the root, in order. The last is the node
    // holding key, or the one below which key would hang.
    std::vector<int> path(std::int32_t key) const;

    // The left edges of each depth's nodes, ascending, and the least distance between two
    // neighbours there (INT32_MAX for a lone node). Built on the first question, in linear
    // time, and kept: only shaded frames ask.
    struct Level {
        const std::int32_t* x;
        int count;
        std::int32_t leastGap;
        // For a level of many nodes, buckets stretches of the width, 2^shift pixels wide:
        // counts[b] of its nodes lie left of stretch b (buckets + 1 counts); else none.
        const int* counts;
        int buckets;
        int shift;
        // The same counts for stretches 2^k times as wide, k < coarser (k = 0 is the above),
        // each in an array of its own so that neighbouring stretches are neighbours in memory.
        struct Stretches {
            const int* counts;
            int buckets;
            int shift;
        };
        int coarser;
        Stretches stretches(int k) const
        {
            const std::pair<int, int>& at = mips[k];
            return {base + at.first, at.second, shift + k};
        }
        const int* base;
        const std::pair<int, int>* mips;  // (first, buckets) of each
    };
    Level level(int depth) const;
    // How many of depth's nodes have their left edge left of x: a few reads close together,
    // through a coarse count of the level's nodes by stretches of the drawing's width.
    int countBefore(int depth, double x) const;
    // Heap bytes the layout holds.
    std::size_t bytes() const;

private:
    void finish();
    // build() for a tree whose nodes are scattered (see there).
    template <typename NodePtr, typename Left, typename Right, typename Key>
    void readByRows(NodePtr root, Left left, Right right, Key key);
    template <typename NodePtr, typename Left, typename Right>
    static bool Scattered(NodePtr root, Left left, Right right);
    // After a place came in or went at in-order number at: the numbers from there on moved
    // by shift (1 or -1) and the boxes after it by dx; the spans and rows found again. Costs
    // the places after at, not the whole tree: the last place of a chain comes and goes in
    // a walk up the spans.
    void renumber(int at, int shift, std::int32_t dx);
    // Empties the layout, remembering that a tree of count keys was refused.
    void refuse(std::int64_t count);
    // The spans of the places, with room for room >= size() of them.
    void buildSpans(int room);
    // The spans over the places [first, last) found again, and every segment above them.
    void respan(int first, int last);
    std::pair<std::int32_t, std::int32_t> span(int k) const
    {
        const int room = static_cast<int>(spans.size());
        if (k < room)
            return spans[static_cast<std::size_t>(k)];
        return k - room < size() ? std::pair{at(k - room).depth, at(k - room).depth} : std::pair{INT32_MAX, -1};
    }

    TreeDrawingMetrics sizes;  // the sizes the layout was built with
    std::vector<Place> places;
    // A segment tree over the in-order numbers, internal nodes only (node k covers 2k and
    // 2k+1; k >= spans.size() is the place k - spans.size()): each segment's least and
    // greatest depth. It has room for as many places as it has nodes, the places first and
    // then free leaves that span nothing, so that a place coming or going near the end
    // changes the segments above the places after it only.
    std::vector<std::pair<std::int32_t, std::int32_t>> spans;
    int rootIndex = -1;
    int rows = 0;
    std::int64_t refusedCount = 0;
    void buildLevels() const;
    // The levels, once asked for: depth d's left edges are levelX[start, start + count);
    // a level of many nodes has buckets stretches bucketWidth wide, and bucketCounts[first + k]
    // nodes left of the k-th stretch's start (buckets + 1 of them).
    struct LevelIndex {
        int start, count;
        std::int32_t leastGap;
        int first, buckets, shift;
        int mipStart, mips;  // in levelMips
    };
    mutable std::vector<std::int32_t> levelX;
    mutable std::vector<LevelIndex> levels;
    mutable std::vector<int> bucketCounts;
    mutable std::vector<std::pair<int, int>> levelMips;
};

// How many of a level's nodes have their left edge left of x (see countBefore); inline, as
// the shading asks it for every pixel column of every level.
inline int CountBefore(const TreeDrawingLayout::Level& level, double x)
{
    if (level.count == 0 || x <= level.x[0])
        return 0;
    if (x > level.x[level.count - 1])
        return level.count;
    // Left edges are whole pixels: left of x is left of its ceiling, compared exactly.
    auto edge = static_cast<std::int32_t>(x);  // x lies between two edges: in range
    edge += x > edge;
    int from = 0, to = level.count;
    if (level.buckets > 0) {
        const int b = std::min(level.buckets - 1, static_cast<int>(edge >> level.shift));
        from = level.counts[b];
        to = level.counts[b + 1];
    }
    while (to - from > 8) {
        const int mid = from + (to - from) / 2;
        if (level.x[mid] < edge)
            from = mid + 1;
        else
            to = mid;
    }
    while (from < to && level.x[from] < edge)
        ++from;
    return from;
}

template <typename NodePtr, typename Left, typename Right, typename Key>
void TreeDrawingLayout::build(NodePtr root, Left left, Right right, Key key, const TreeDrawingMetrics& metrics)
{
    sizes = metrics;
    places.clear();
    spans.clear();
    rootIndex = -1;
    refusedCount = 0;
    levelX.clear();
    levels.clear();
    bucketCounts.clear();
    levelMips.clear();
    if constexpr (std::is_pointer_v<NodePtr>)
        if (Scattered(root, left, right)) {
            readByRows(root, left, right, key);
            return;
        }
    // A node whose left subtree is being walked: its depth, whether it is its parent's
    // left child (else it is a right child, or the root), its parent's number when that is
    // known (a right child's), and its left child's number once that is placed.
    struct Pending {
        NodePtr node;
        std::int32_t depth;
        bool isLeft;
        std::int32_t parent;
        std::int32_t leftChild;
    };
    std::vector<Pending> stack;
    NodePtr node = root;
    std::int32_t depth = 0, parent = -1;
    bool isLeft = false;
    // The left edge of the next node (L1), taken in 64 bits: a tree whose right edge would
    // not fit in 32 is refused once walked.
    std::int64_t x = sizes.margin;
    bool wide = false;
    rows = 0;
    // Loop invariant: every node left of node's subtree in in-order is placed, and the
    // stack holds the ancestors whose key is still to be placed, the nearest on top. A node
    // without a left child is placed at once, without a turn on the stack (every node of a
    // chain leaning right).
    for (;;) {
        for (; node; node = left(node)) {
            if constexpr (std::is_pointer_v<NodePtr>)
                if (NodePtr r = right(node))
                    __builtin_prefetch(r);
            if (!left(node))
                break;
            stack.push_back({node, depth, isLeft, parent, -1});
            ++depth;
            isLeft = true;
            parent = -1;
        }
        Pending p{node, depth, isLeft, parent, -1};
        if (!node) {
            if (stack.empty())
                break;
            p = stack.back();
            stack.pop_back();
        }
        const auto i = static_cast<std::int32_t>(places.size());
        const std::int32_t k = key(p.node);
        places.push_back({k, static_cast<std::int32_t>(x), p.depth, p.parent, p.leftChild, -1});
        x += boxWidthOf(k) + sizes.gap;
        wide = wide || x + sizes.margin > INT32_MAX;
        rows = std::max(rows, p.depth + 1);
        if (p.leftChild >= 0)
            places[static_cast<std::size_t>(p.leftChild)].parent = i;
        if (p.isLeft)
            stack.back().leftChild = i;
        else if (p.parent >= 0)
            places[static_cast<std::size_t>(p.parent)].right = i;
        else
            rootIndex = i;
        node = right(p.node);
        depth = p.depth + 1;
        isLeft = false;
        parent = i;
    }
    if (wide)
        refuse(static_cast<std::int64_t>(places.size()));
    else
        buildSpans(size());
}

template <typename NodePtr, typename Left, typename Right>
bool TreeDrawingLayout::Scattered(NodePtr root, Left left, Right right)
{
    // The first steps of a walk in in-order: most of them more than a page from the node
    // before. A tree built in one go in in-order or pre-order (a chain, the steps' own copy
    // of a tree) is walked nearly in the order of its memory, where the walk costs least;
    // a random tree's nodes lie in the order their keys came.
    constexpr int Steps = 256;
    constexpr std::uintptr_t Page = 4096;
    std::vector<NodePtr> stack;
    std::uintptr_t last = reinterpret_cast<std::uintptr_t>(root);
    int steps = 0, far = 0;
    for (NodePtr node = root; steps < Steps;) {
        for (; node && steps < Steps; node = left(node)) {
            const auto at = reinterpret_cast<std::uintptr_t>(node);
            far += (at > last ? at - last : last - at) > Page ? 1 : 0;
            last = at;
            ++steps;
            stack.push_back(node);
        }
        if (stack.empty())
            break;
        node = right(stack.back());
        stack.pop_back();
    }
    return 2 * far > steps;
}

template <typename NodePtr, typename Left, typename Right, typename Key>
void TreeDrawingLayout::readByRows(NodePtr root, Left left, Right right, Key key)
{
    static_assert(std::is_trivially_copyable_v<NodePtr>);
    rows = 0;
    // A random tree's nodes lie in memory in the order their keys came, so a walk in
    // in-order would wait for memory at nearly every node, one node after another. Read
    // row by row instead, the nodes to come are known well ahead and fetched while earlier
    // ones are read: the tree is copied that way first, each node into a cell that held
    // its handle until its turn came and then holds its key, where its children's cells
    // start, and which of them it has. Children come in the order of their parents, so
    // each row's cells are in in-order, and a node's children are neighbours.
    union Cell {
        NodePtr node;
        struct Seen {
            std::int32_t key;
            std::uint32_t links;  // the first child's cell << 2 | has a right child << 1 | has a left child
        } seen;
    };
    // Far enough ahead that a node has come from memory by its turn, near enough that it
    // is still in the cache then.
    constexpr std::size_t Ahead = 24;
    constexpr std::size_t MostCells = std::size_t(1) << 30;  // what links can number
    std::vector<Cell> cells;
    cells.push_back(Cell{root});
    std::size_t rowEnd = 1;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if constexpr (std::is_pointer_v<NodePtr>)
            if (i + Ahead < cells.size())
                __builtin_prefetch(cells[i + Ahead].node);
        const NodePtr n = cells[i].node;
        const NodePtr l = left(n), r = right(n);
        const std::size_t first = cells.size();
        if (first + 2 > MostCells) {
            // Some 10^9 keys, far too wide for any font; counted no further.
            refuse(static_cast<std::int64_t>(first));
            return;
        }
        cells[i].seen = {key(n), static_cast<std::uint32_t>(first) << 2 | (r ? 2u : 0u) | (l ? 1u : 0u)};
        if (l)
            cells.push_back(Cell{l});
        if (r)
            cells.push_back(Cell{r});
        if (i + 1 == rowEnd && cells.size() > rowEnd) {
            rowEnd = cells.size();
            ++rows;
        }
    }
    ++rows;
    places.reserve(cells.size());
    // A node whose left subtree is being walked: its cell, its depth, its parent's number
    // when that is placed (it is a right child), -1 for the root, Below when its parent is
    // the entry below it (it is a left child); and its left child's number once placed.
    constexpr std::int32_t Below = -2;
    struct Pending {
        std::int32_t cell, depth, parent, leftChild;
    };
    std::vector<Pending> stack;
    stack.reserve(static_cast<std::size_t>(rows));
    std::int32_t cell = 0, depth = 0, parent = -1;
    // The left edge of the next node (L1), taken in 64 bits: a tree whose right edge would
    // not fit in 32 is refused once walked.
    std::int64_t x = sizes.margin;
    // Loop invariant: every node left of cell's subtree in in-order is placed, and the
    // stack holds the ancestors whose key is still to be placed, the nearest on top. A node
    // without a left child is placed at once, without a turn on the stack (every node of a
    // chain leaning right).
    while (cell >= 0) {
        typename Cell::Seen c = cells[static_cast<std::size_t>(cell)].seen;
        if (c.links & 1u) {
            stack.push_back({cell, depth, parent, -1});
            cell = static_cast<std::int32_t>(c.links >> 2);
            ++depth;
            parent = Below;
            continue;
        }
        std::int32_t leftChild = -1;
        for (;;) {
            const auto i = static_cast<std::int32_t>(places.size());
            places.push_back({c.key, static_cast<std::int32_t>(x), depth, std::max(parent, -1), leftChild, -1});
            x += boxWidthOf(c.key) + sizes.gap;
            if (leftChild >= 0)
                places[static_cast<std::size_t>(leftChild)].parent = i;
            if (parent == Below)
                stack.back().leftChild = i;
            else if (parent >= 0)
                places[static_cast<std::size_t>(parent)].right = i;
            else
                rootIndex = i;
            if ((c.links & 2u) || stack.empty()) {
                // The right child's cell follows the left one's, when there is one.
                cell = c.links & 2u ? static_cast<std::int32_t>((c.links >> 2) + (c.links & 1u)) : -1;
                ++depth;
                parent = i;
                break;
            }
            const Pending p = stack.back();
            stack.pop_back();
            c = cells[static_cast<std::size_t>(p.cell)].seen;
            depth = p.depth;
            parent = p.parent;
            leftChild = p.leftChild;
        }
    }
    cells = {};
    stack = {};
    if (x + sizes.margin > INT32_MAX) {
        refuse(static_cast<std::int64_t>(places.size()));
        return;
    }
    buildSpans(size());
}
