// The drawing's layout on its own: the invariants it promises on random trees, chains both
// ways and zig-zags, its range questions against a plain scan, and its search paths.
#include <QTest>
#include <algorithm>
#include <map>
#include <memory>
#include <random>
#include <vector>

#include "testtrees.h"
#include "widgets/drawing/treedrawinglayout.h"

namespace {

// A chain of n keys, each the right (or left) child of the one before, linked directly.
TestTree Chain(int n, bool ascending)
{
    TestTree t;
    TestNode* last = nullptr;
    for (int i = 0; i < n; ++i) {
        t.pool.push_back(std::make_unique<TestNode>(TestNode{ascending ? i : -i}));
        TestNode* node = t.pool.back().get();
        (last ? (ascending ? last->right : last->left) : t.root) = node;
        last = node;
    }
    return t;
}

// Checks the layout against the tree it came from; an empty text when every invariant holds.
QString Check(const TreeDrawingLayout& l, const TestTree& t)
{
    if (l.size() != static_cast<int>(t.pool.size()))
        return QString("size is %1, but should be %2").arg(l.size()).arg(t.pool.size());
    // The tree's own depths and parents, by key, walked with an explicit stack.
    std::map<std::int32_t, std::pair<int, std::int64_t>> truth;  // key: depth, parent key (or a sentinel)
    std::vector<std::pair<const TestNode*, int>> stack;
    if (t.root)
        stack.push_back({t.root, 0});
    while (!stack.empty()) {
        auto [n, d] = stack.back();
        stack.pop_back();
        for (const TestNode* c : {n->left, n->right})
            if (c) {
                truth[c->key] = {d + 1, n->key};
                stack.push_back({c, d + 1});
            }
        if (n == t.root)
            truth[n->key] = {0, INT64_MIN};
    }
    const TreeDrawingMetrics& m = l.metrics();
    for (int i = 0; i < l.size(); ++i) {
        const auto& p = l.at(i);
        const auto& [depth, parentKey] = truth.at(p.key);
        if (i > 0 && l.at(i - 1).key >= p.key)
            return QString("node %1 holds %2 after %3: not in in-order").arg(i).arg(p.key).arg(l.at(i - 1).key);
        if (p.depth != depth)
            return QString("key %1 is in row %2, but should be in row %3").arg(p.key).arg(p.depth).arg(depth);
        if ((p.parent < 0) != (parentKey == INT64_MIN) || (p.parent >= 0 && l.at(p.parent).key != parentKey))
            return QString("key %1 has the wrong parent").arg(p.key);
        if (p.parent >= 0 && l.at(p.parent).depth + 1 != p.depth)
            return QString("key %1 is not one row below its parent").arg(p.key);
        for (int c : {p.left, p.right})
            if (c >= 0 && l.at(c).parent != i)
                return QString("key %1's child does not name it as parent").arg(p.key);
        if (l.boxWidth(i) != l.boxWidthOf(p.key))
            return QString("key %1's box is %2 wide, not %3").arg(p.key).arg(l.boxWidth(i)).arg(l.boxWidthOf(p.key));
        // No overlap: each box ends a gap before the next starts (L1).
        if (i > 0 && l.at(i - 1).x + l.boxWidth(i - 1) + m.gap > p.x)
            return QString("the boxes of %1 and %2 overlap").arg(l.at(i - 1).key).arg(p.key);
    }
    // Edges between the same two rows cross when their ends' order differs: sorted by the
    // child's x, the parents' x must not fall.
    std::map<int, std::vector<std::pair<double, double>>> gaps;  // row of the child: (child x, parent x)
    for (int i = 0; i < l.size(); ++i)
        if (l.at(i).parent >= 0)
            gaps[l.at(i).depth].push_back(
                {l.at(i).x + l.boxWidth(i) / 2.0, l.at(l.at(i).parent).x + l.boxWidth(l.at(i).parent) / 2.0});
    for (auto& [row, edges] : gaps) {
        std::sort(edges.begin(), edges.end());
        for (size_t e = 1; e < edges.size(); ++e)
            if (edges[e].second < edges[e - 1].second)
                return QString("two edges into row %1 cross").arg(row);
    }
    return {};
}

std::vector<std::int32_t> Sorted(int n, int step = 1)
{
    std::vector<std::int32_t> keys(n);
    for (int i = 0; i < n; ++i)
        keys[i] = i * step - n;
    return keys;
}

// The tree copied into nodes of one array: placed in in-order, where a walk in in-order
// follows memory, or scattered, each on a page of its own in a shuffled order, where the
// layout reads the tree row by row first. Returns the copy's root.
const TestNode* Placed(const TestTree& t, bool scattered, std::vector<TestNode>& nodes)
{
    std::vector<const TestNode*> inOrder;
    std::vector<const TestNode*> stack;
    for (const TestNode* n = t.root; n || !stack.empty(); n = n->right) {
        for (; n; n = n->left)
            stack.push_back(n);
        n = stack.back();
        stack.pop_back();
        inOrder.push_back(n);
    }
    const std::size_t count = inOrder.size();
    std::vector<std::size_t> slot(count);
    for (std::size_t i = 0; i < count; ++i)
        slot[i] = i;
    constexpr std::size_t Spread = 4096 / sizeof(TestNode) + 1;
    if (scattered) {
        std::shuffle(slot.begin(), slot.end(), std::mt19937(11));
        for (std::size_t& s : slot)
            s *= Spread;
    }
    nodes.assign(scattered ? count * Spread : count, TestNode{0});
    std::map<const TestNode*, TestNode*> copy{{nullptr, nullptr}};
    for (std::size_t i = 0; i < count; ++i)
        copy[inOrder[i]] = &nodes[slot[i]];
    for (const TestNode* n : inOrder)
        *copy[n] = TestNode{n->key, copy[n->left], copy[n->right]};
    return copy[t.root];
}

// Lays out t's copy, its nodes placed as Placed() places them.
void LayPlaced(TreeDrawingLayout& layout, const TestTree& t, bool scattered)
{
    std::vector<TestNode> nodes;
    layout.build(
        Placed(t, scattered, nodes), [](const TestNode* n) -> const TestNode* { return n->left; },
        [](const TestNode* n) -> const TestNode* { return n->right; }, [](const TestNode* n) { return n->key; },
        TreeDrawingMetrics{});
}

// Where two layouts differ, or an empty text.
QString Differ(const TreeDrawingLayout& a, const TreeDrawingLayout& b)
{
    if (a.size() != b.size() || a.root() != b.root() || a.height() != b.height() || a.width() != b.width())
        return QString("%1 nodes in %2 rows, root %3, width %4, against %5 in %6, root %7, width %8")
            .arg(a.size()).arg(a.height()).arg(a.root()).arg(a.width())
            .arg(b.size()).arg(b.height()).arg(b.root()).arg(b.width());
    for (int i = 0; i < a.size(); ++i) {
        const auto &p = a.at(i), &q = b.at(i);
        if (p.key != q.key || p.x != q.x || p.depth != q.depth || p.parent != q.parent || p.left != q.left ||
            p.right != q.right)
            return QString("node %1 differs").arg(i);
    }
    return QString();
}

}  // namespace

class TreeDrawingLayoutTest : public QObject {
    Q_OBJECT

private slots:
    void invariantsHold_data()
    {
        QTest::addColumn<std::vector<std::int32_t>>("keys");
        std::mt19937 rng(7);
        std::vector<std::int32_t> random;
        for (int i = 0; i < 3000; ++i)
            random.push_back(static_cast<std::int32_t>(rng()));
        std::vector<std::int32_t> small;
        for (int i = 0; i < 40; ++i)
            small.push_back(static_cast<std::int32_t>(rng() % 200) - 100);
        std::vector<std::int32_t> ascending = Sorted(2000), descending = ascending;
        std::reverse(descending.begin(), descending.end());
        std::vector<std::int32_t> zigzag;
        for (int lo = 0, hi = 1999; lo <= hi; ++lo, --hi) {
            zigzag.push_back(lo);
            if (lo != hi)
                zigzag.push_back(hi);
        }
        QTest::newRow("empty") << std::vector<std::int32_t>{};
        QTest::newRow("one key") << std::vector<std::int32_t>{5};
        QTest::newRow("seven keys") << std::vector<std::int32_t>{50, 30, 70, 20, 40, 60, 80};
        QTest::newRow("extreme keys") << std::vector<std::int32_t>{0, INT32_MIN, INT32_MAX, -1, 1};
        QTest::newRow("random, small keys with duplicates") << small;
        QTest::newRow("random") << random;
        QTest::newRow("ascending chain") << ascending;
        QTest::newRow("descending chain") << descending;
        QTest::newRow("zig-zag") << zigzag;
    }
    void invariantsHold()
    {
        QFETCH(std::vector<std::int32_t>, keys);
        const TestTree t = Build(keys);
        TreeDrawingLayout l;
        Lay(l, t);
        const QString fault = Check(l, t);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
        QCOMPARE(l.root() < 0, t.root == nullptr);
        if (t.root)
            QCOMPARE(l.at(l.root()).key, t.root->key);
        // Wherever its nodes lie in memory, a tree is laid out the same.
        for (bool scattered : {false, true}) {
            TreeDrawingLayout copy;
            LayPlaced(copy, t, scattered);
            const QString differs = Differ(copy, l);
            QVERIFY2(differs.isEmpty(), qPrintable((scattered ? "scattered: " : "in in-order: ") + differs));
        }
    }

    void narrowKeysTakeNarrowColumns()
    {
        TreeDrawingLayout l;
        Lay(l, Build({5, -100000, 123456789}));
        QVERIFY(l.boxWidthOf(5) < l.boxWidthOf(-5));
        QVERIFY(l.boxWidthOf(-5) < l.boxWidthOf(-100000));
        QCOMPARE(l.boxWidthOf(INT32_MIN), TreeDrawingMetrics{}.padding + 10 * TreeDrawingMetrics{}.digit +
                                              TreeDrawingMetrics{}.minus);
        QCOMPARE(l.width(), std::int64_t(l.at(2).x + l.boxWidth(2) + TreeDrawingMetrics{}.margin));
    }

    // (L3) where the count of digits changes: each side of every power of ten, both signs,
    // and the ends of the 32-bit range, against the key's own text.
    void aBoxIsAsWideAsItsKeysText()
    {
        std::vector<std::int32_t> keys{0, INT32_MAX, INT32_MIN, INT32_MIN + 1};
        for (std::int64_t power = 1; power <= INT32_MAX; power *= 10)
            for (std::int64_t k : {power - 1, power, power + 1})
                for (std::int64_t value : {k, -k})
                    if (value >= INT32_MIN && value <= INT32_MAX)
                        keys.push_back(static_cast<std::int32_t>(value));
        TreeDrawingMetrics m;
        m.digit = 11;  // apart from the other sizes, so that a digit too many or too few shows
        m.minus = 3;
        const TestTree t = Build(keys);
        TreeDrawingLayout l;
        Lay(l, t, m);
        for (std::int32_t key : keys) {
            const QString text = QString::number(key);
            const int digits = static_cast<int>(text.size()) - (key < 0 ? 1 : 0);
            QVERIFY2(l.boxWidthOf(key) == m.padding + digits * m.digit + (key < 0 ? m.minus : 0), qPrintable(text));
        }
        const QString fault = Check(l, t);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
    }

    // Positions are 32-bit: a tree whose width would not fit is refused, not wrapped. Wide
    // digits stand in for some 2*10^7 keys.
    void aTreeTooWideForItsPositionsIsRefused()
    {
        TreeDrawingMetrics wide;
        wide.digit = 2000000;
        TreeDrawingLayout l;
        Lay(l, Chain(700, true), wide);  // 1990 digits: about 4 * 10^9 pixels
        QVERIFY(l.tooWide());
        QCOMPARE(l.refusedSize(), std::int64_t(700));
        QVERIFY(l.empty());
        QCOMPARE(l.root(), -1);
        const TestTree fits = Chain(300, true);  // 790 digits: about 1.6 * 10^9
        Lay(l, fits, wide);
        QVERIFY(!l.tooWide());
        const QString fault = Check(l, fits);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
        QVERIFY(l.width() <= INT32_MAX);
    }

    // A chain deeper than any recursion could go lays out like any tree.
    void deepChainsLayOutWithoutRecursion()
    {
        for (bool ascending : {true, false}) {
            const TestTree t = Chain(200000, ascending);
            TreeDrawingLayout l;
            Lay(l, t);
            const QString fault = Check(l, t);
            QVERIFY2(fault.isEmpty(), qPrintable(fault));
            QCOMPARE(l.height(), 200000);
            const int deepest = ascending ? l.size() - 1 : 0;
            QCOMPARE(l.at(deepest).depth, 199999);
            QVERIFY2(l.bytes() / l.size() <= 40, qPrintable(QString::number(l.bytes() / double(l.size()))));
        }
    }

    void rangeQuestionsAgreeWithAScan()
    {
        std::mt19937 rng(11);
        std::vector<std::int32_t> keys;
        for (int i = 0; i < 777; ++i)
            keys.push_back(static_cast<std::int32_t>(rng() % 5000));
        const TestTree t = Build(keys);
        TreeDrawingLayout l;
        Lay(l, t);
        for (int trial = 0; trial < 3000; ++trial) {
            int a = static_cast<int>(rng() % l.size()), b = static_cast<int>(rng() % l.size());
            if (a > b)
                std::swap(a, b);
            ++b;
            int low = a, high = 0;
            for (int i = a; i < b; ++i) {
                if (l.at(i).depth < l.at(low).depth)
                    low = i;
                high = std::max(high, l.at(i).depth);
            }
            QCOMPARE(l.shallowest(a, b), low);
            QCOMPARE(l.depthSpan(a, b), std::make_pair(l.at(low).depth, high));
        }
        for (double x : {-5.0, 0.0, 13.0, 500.5, double(l.width()), 1e12}) {
            const int e = l.firstEndingAfter(x), s = l.firstStartingAt(x);
            QVERIFY(e == l.size() || l.at(e).x + l.boxWidth(e) > x);
            QVERIFY(e == 0 || l.at(e - 1).x + l.boxWidth(e - 1) <= x);
            QVERIFY(s == l.size() || l.at(s).x >= x);
            QVERIFY(s == 0 || l.at(s - 1).x < x);
        }
    }

    // A step that hangs or takes away a leaf updates the layout in place, touching only the
    // places after the leaf: after each of many such steps, at the start, in the middle and
    // at the end of the tree, growing it and then shrinking it, it must be the layout a full
    // build makes of the same tree, in every question the painter asks (its ranges' depths
    // and shallowest nodes, its columns, its levels, built or not before the change).
    void aLeafHungOrTakenAwayLaysOutAsAFullBuild_data()
    {
        QTest::addColumn<QString>("shape");
        QTest::addColumn<QString>("where");
        for (const char* shape : {"random", "ascending", "descending", "zigzag"})
            for (const char* where : {"anywhere", "start", "end"})
                QTest::addRow("%s, leaves %s", shape, where) << QString(shape) << QString(where);
    }
    void aLeafHungOrTakenAwayLaysOutAsAFullBuild()
    {
        QFETCH(QString, shape);
        QFETCH(QString, where);
        std::mt19937 rng(29);
        // Keys ten apart, so that a leaf can come between any two of them.
        constexpr int Count = 300;
        std::vector<std::int32_t> keys;
        for (int i = 0; i < Count; ++i) {
            if (shape == "random")
                keys.push_back(10 * (static_cast<std::int32_t>(rng() % 20000) - 10000));
            else if (shape == "zigzag")
                keys.push_back(10 * (i % 2 ? Count - i / 2 : i / 2));
            else
                keys.push_back(shape == "ascending" ? 10 * i : -10 * i);
        }
        TestTree t = Build(keys);
        // A random tree read row by row, as the program's own is; the others walked.
        const bool scattered = shape == "random";
        TreeDrawingLayout l;
        LayPlaced(l, t, scattered);
        std::int32_t least = *std::min_element(keys.begin(), keys.end()), most = *std::max_element(keys.begin(), keys.end());
        constexpr int Steps = 500;
        for (int step = 0; step < Steps; ++step) {
            // Growing for the first half, then shrinking; a leaf taken away is one of the tree's
            // own as well as one hung.
            const bool growing = step < Steps / 2;
            std::vector<int> leaves;
            for (int i = 0; i < l.size(); ++i)
                if (l.at(i).left < 0 && l.at(i).right < 0 && l.at(i).parent >= 0)
                    leaves.push_back(i);
            const bool hang = leaves.empty() || (growing ? rng() % 4 != 0 : rng() % 4 == 0);
            // Every few steps the levels are asked for first: they must not outlive the change.
            if (step % 3 == 0)
                (void)l.level(l.height() - 1);
            std::int32_t key = 0;
            if (hang) {
                if (where == "start")
                    key = least -= 10 + static_cast<std::int32_t>(rng() % 3);
                else if (where == "end")
                    key = most += 10 + static_cast<std::int32_t>(rng() % 3);
                else
                    do
                        key = least + static_cast<std::int32_t>(rng() % static_cast<std::uint32_t>(most - least + 1));
                    while (l.find(key) >= 0);
                const std::vector<int> path = l.path(key);
                const int parent = path.back();
                QVERIFY(l.hangLeaf(parent, key < l.at(parent).key, key));
                t.insert(key);
            } else {
                const int at = where == "start" ? leaves.front()
                               : where == "end" ? leaves.back()
                                                : leaves[rng() % leaves.size()];
                key = l.at(at).key;
                QVERIFY(l.unhangLeaf(at));
                TestNode** slot = &t.root;
                while ((*slot)->key != key)
                    slot = key < (*slot)->key ? &(*slot)->left : &(*slot)->right;
                *slot = nullptr;
                t.pool.erase(std::find_if(t.pool.begin(), t.pool.end(), [&](const auto& n) { return n->key == key; }));
            }
            const QString told = QString("step %1 (%2 %3)").arg(step).arg(hang ? "hang" : "take").arg(key);
            TreeDrawingLayout full;
            LayPlaced(full, t, scattered);
            const QString differs = Differ(l, full);
            QVERIFY2(differs.isEmpty(), qPrintable(told + ": " + differs));
            const int n = l.size();
            // The ranges touching either end, and some between.
            std::vector<std::pair<int, int>> ranges{{0, n}, {n - 1, n}, {0, 1}};
            for (int r = 0; r < 8; ++r) {
                const int a = static_cast<int>(rng() % n), b = a + 1 + static_cast<int>(rng() % (n - a));
                ranges.push_back({a, b});
                ranges.push_back({a, n});
                ranges.push_back({0, b});
            }
            for (const auto& [a, b] : ranges) {
                QVERIFY2(l.depthSpan(a, b) == full.depthSpan(a, b), qPrintable(told + QString(": depths of [%1, %2)").arg(a).arg(b)));
                QVERIFY2(l.shallowest(a, b) == full.shallowest(a, b), qPrintable(told + QString(": shallowest of [%1, %2)").arg(a).arg(b)));
            }
            for (int r = 0; r < 4; ++r) {
                const double x = static_cast<double>(rng() % static_cast<std::uint32_t>(l.width()));
                QCOMPARE(l.firstEndingAfter(x), full.firstEndingAfter(x));
                QCOMPARE(l.firstStartingAt(x), full.firstStartingAt(x));
            }
            for (int depth = 0; depth < l.height(); ++depth) {
                const TreeDrawingLayout::Level a = l.level(depth), b = full.level(depth);
                QVERIFY2(a.count == b.count && a.leastGap == b.leastGap && std::equal(a.x, a.x + a.count, b.x) &&
                             a.buckets == b.buckets,
                         qPrintable(told + QString(": level %1").arg(depth)));
                const double x = static_cast<double>(rng() % static_cast<std::uint32_t>(l.width()));
                QCOMPARE(l.countBefore(depth, x), full.countBefore(depth, x));
            }
        }
        // What cannot be done in place is refused, the layout left as it was.
        const int root = l.root();
        QVERIFY(!l.unhangLeaf(root));
        QVERIFY(!l.hangLeaf(-1, true, 5));
        const auto& r = l.at(root);
        if (r.left >= 0)
            QVERIFY(!l.hangLeaf(root, true, r.key - 1));
        QCOMPARE(l.root(), root);
    }

    void pathsFollowTheSearch_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QList<int>>("path");
        QTest::newRow("the root") << 50 << QList<int>{50};
        QTest::newRow("a leaf") << 60 << QList<int>{50, 70, 60};
        QTest::newRow("missing, below a leaf") << 45 << QList<int>{50, 30, 40};
        QTest::newRow("missing, past the largest") << 99 << QList<int>{50, 70, 80};
    }
    void pathsFollowTheSearch()
    {
        QFETCH(int, key);
        QFETCH(QList<int>, path);
        TreeDrawingLayout l;
        Lay(l, Build({50, 30, 70, 20, 40, 60, 80}));
        QList<int> keys;
        for (int i : l.path(key))
            keys << l.at(i).key;
        QCOMPARE(keys, path);
        QCOMPARE(l.find(key) >= 0, path.back() == key);
    }
};

QTEST_GUILESS_MAIN(TreeDrawingLayoutTest)
#include "tst_treedrawinglayout.moc"
