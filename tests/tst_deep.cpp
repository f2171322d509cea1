// Trees as tall as they are long, as a sorted column of numbers makes them: every command
// must give the right output without overflowing the stack, and the sideways picture,
// which grows with the square of the height, must give way to a notice.
#include <malloc.h>

#include <QAccessible>

#include <algorithm>
#include <numeric>
#include <random>

#include "helpers.h"
#include "platform/comctrls.h"
#include "platform/deferred.h"

namespace {

constexpr int Deep = 100000;

// Root becomes a chain of the keys 0 to n - 1 in steps of 2: each one the right child of
// the one before (ascending), or the left child (descending). Built directly, without a
// grid of n rows to read.
void MakeChain(int n, bool ascending)
{
    FreeTree(Root);
    Root = nullptr;
    Node** slot = &Root;
    for (int i = 0; i < n; ++i) {
        *slot = NewNode(2 * (ascending ? i : n - 1 - i));
        slot = ascending ? &(*slot)->Right : &(*slot)->Left;
    }
}

std::set<int> ChainKeys(int n)
{
    std::set<int> keys;
    for (int i = 0; i < n; ++i)
        keys.insert(2 * i);
    return keys;
}

QStringList Numbers(int first, int count, int step)
{
    QStringList out;
    out.reserve(count);
    for (int i = 0; i < count; ++i)
        out << QString::number(first + i * step);
    return out;
}

// The outline's rows, top to bottom: each one's depth and text.
struct Row {
    int level;
    QString text;
    bool operator==(const Row&) const = default;
};
std::vector<Row> Rows(const TTreeView* view)
{
    std::vector<Row> rows;
    const QAbstractItemModel* model = view->model();
    for (int r = 0; r < model->rowCount(); ++r) {
        const QModelIndex i = model->index(r, 0);
        rows.push_back({i.data(TTreeView::LevelRole).toInt(), i.data().toString()});
    }
    return rows;
}

// Whether the rows show a chain: row i at depth i, each with the next as its child.
bool IsChain(const std::vector<Row>& rows)
{
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i].level != static_cast<int>(i))
            return false;
    return true;
}

QString TooLong(std::int64_t size)
{
    return QStringLiteral("The sideways picture of this tree would take %1 characters, more than the log can "
                          "hold (268435456), so it is not drawn. The outline shows the tree.")
        .arg(size);
}

// The picture of a chain of n keys: line i indented by i levels.
std::int64_t ChainPictureSize(int n)
{
    std::int64_t size = 0;
    for (int i = 0; i < n; ++i)
        size += 4LL * i + QString::number(2 * i).size() + 1;
    return size;
}

}  // namespace

class DeepTest : public QObject {
    Q_OBJECT

private slots:
    void pictureSizeCountsEveryCharacter()
    {
        Window w;
        w.SetGrid(std::vector<int>{50, 30, 70, 20, 40, 60, 80, -2147483647 - 1, 7});
        const QStringList logged = w.Logged(w->Button1);
        std::int64_t size = 0;
        for (const QString& line : logged)
            size += line.size() + 1;
        QCOMPARE(SidewaysSize(Root, 0), size);
        // Starting deeper adds four spaces a line.
        QCOMPARE(SidewaysSize(Root, 2), size + 8 * logged.size());
        QCOMPARE(SidewaysSize(nullptr, 0), 0);
        MakeChain(Deep, true);
        QCOMPARE(SidewaysSize(Root, 0), ChainPictureSize(Deep));
    }

    // The picture of 10^6 random keys is written, not refused: its first, a middle and its
    // last line are the keys at their depths, found here by descents from the root, and
    // the log has grown by the picture's length, as a screen reader counts it.
    void aPictureOfAMillionKeysIsWritten()
    {
        constexpr int N = 1000000;
        Window w;
        std::vector<int> keys(N);
        std::mt19937 rng(11);
        for (int& key : keys)
            key = static_cast<int>(rng());
        std::sort(keys.begin(), keys.end());
        keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
        std::vector<int> order = keys;
        std::shuffle(order.begin(), order.end(), rng);
        FreeTree(Root);
        Root = NewNode(order[0]);
        for (size_t i = 1; i < order.size(); ++i)
            InsertKey(Root, order[i]);
        const auto lineOf = [](int key) {
            int depth = 0;
            for (const Node* n = Root; n->Key != key; n = key < n->Key ? n->Left : n->Right)
                ++depth;
            return QString(4 * depth, QLatin1Char(' ')) + QString::number(key);
        };
        QAccessibleTextInterface* reader = QAccessible::queryAccessibleInterface(w->Memo1)->textInterface();
        const int before = w.LogCount();
        const qint64 lengthBefore = reader->characterCount();
        ListSideways(Root, 0);
        FlushDeferred();
        QCOMPARE(w.recorder.boxes.size(), size_t(0));
        const int count = static_cast<int>(keys.size());
        QCOMPARE(w.LogCount(), before + count);
        // Largest key first.
        for (const int i : {0, count / 2, count - 1})
            QCOMPARE(w->Memo1->Lines->Strings(before + i), lineOf(keys[count - 1 - i]));
        qint64 length = 0;
        for (const int key : keys)
            length += lineOf(key).size() + 1;
        QCOMPARE(qint64(reader->characterCount()), lengthBefore + length);
        FreeTree(Root);
        Root = nullptr;
    }

    void droppedTreesGiveTheirMemoryBack()
    {
        auto inUse = [] {
            const struct mallinfo2 m = mallinfo2();
            return m.uordblks + m.hblkhd;
        };
        Window w;
        std::vector<int> keys(Deep);
        std::iota(keys.begin(), keys.end(), 0);
        std::shuffle(keys.begin(), keys.end(), std::mt19937(5));
        FreeTree(NewNode(0));  // whatever the storage sets up once is there before
        for (bool chain : {true, false}) {
            const std::size_t before = inUse();
            if (chain) {
                MakeChain(Deep, true);
            } else {
                Root = NewNode(keys[0]);
                for (int i = 1; i < Deep; ++i)
                    InsertKey(Root, keys[i]);
            }
            const std::size_t built = inUse();
            FreeTree(Root);
            Root = nullptr;
            const std::size_t released = inUse();
            if (built == before)
                QSKIP("this allocator does not report the heap in use");
            QVERIFY(built >= before + Deep * sizeof(Node));
            // The heap counts the few small blocks it keeps cached for reuse (such as
            // the walk's own stack) as in use; the nodes' megabytes must all be back.
            QVERIFY2(released <= before + 4096, qPrintable(QStringLiteral("%1 bytes kept").arg(released - before)));
        }
    }

    void setOnASortedGridMakesAChainAndSkipsItsPicture()
    {
        // Deeper than Qt's own tree view could show (some 26,000). Set inserts each row
        // next to the last, one step a row here; the other tests take the chain to 10^5.
        constexpr int n = 30000;
        Window w;
        QStringList grid = Numbers(0, n, 2);
        w.SetGrid(grid);
        QCOMPARE(w.Logged(w->Button1), QStringList());
        QCOMPARE(w.recorder.boxes.size(), size_t(1));
        QCOMPARE(w.recorder.boxes[0].Text, TooLong(ChainPictureSize(n)));
        QCOMPARE(w.recorder.boxes[0].Icon, TMsgIcon::None);
        QCOMPARE(CheckTree(Root, ChainKeys(n)), QString());
        QCOMPARE(TreeHeight(Root), n);
        const std::vector<Row> rows = Rows(w->TreeView1);
        QCOMPARE(rows.size(), size_t(n));
        QVERIFY(IsChain(rows));
        QCOMPARE(rows.back().text, QString::number(2 * (n - 1)));
    }

    void setOnALargeRandomGridWritesTheWholePicture()
    {
        Window w;
        std::mt19937 rng(6);
        std::vector<int> keys(Deep);
        for (int& k : keys)
            k = static_cast<std::int32_t>(rng());
        w.SetGrid(keys);
        const QStringList logged = w.Logged(w->Button1);
        QVERIFY(w.recorder.boxes.empty());
        const QStringList expected = SidewaysPicture(Root);
        QCOMPARE(logged.size(), expected.size());  // no duplicates among these keys
        QVERIFY(logged == expected);
        QCOMPARE(Rows(w->TreeView1).size(), size_t(Deep));
    }

    void commandsOnADeepChain_data()
    {
        QTest::addColumn<bool>("ascending");
        QTest::newRow("right children (ascending grid)") << true;
        QTest::newRow("left children (descending grid)") << false;
    }
    void commandsOnADeepChain()
    {
        QFETCH(bool, ascending);
        Window w;
        MakeChain(Deep, ascending);

        // What Set does once the keys are in: the picture and the outline, shown as a
        // command's end shows them.
        const int logged = w.LogCount();
        ListSideways(Root, 0);
        ShowOutline(Root);
        FlushDeferred();
        QCOMPARE(w.LogCount(), logged);
        QCOMPARE(w.recorder.boxes.size(), size_t(1));
        QCOMPARE(w.recorder.boxes[0].Text, TooLong(ChainPictureSize(Deep)));
        std::vector<Row> rows = Rows(w->TreeView1);
        QCOMPARE(rows.size(), size_t(Deep));
        QVERIFY(IsChain(rows));
        QCOMPARE(rows.front().text, QString::number(ascending ? 0 : 2 * (Deep - 1)));
        QCOMPARE(rows.back().text, QString::number(ascending ? 2 * (Deep - 1) : 0));

        // The listings: pre-order runs from the root down the chain, post-order back up.
        const QStringList up = Numbers(0, Deep, 2), down = Numbers(2 * (Deep - 1), Deep, -2);
        QVERIFY(w.Logged(w->Button3) == (ascending ? up : down));
        QVERIFY(w.Logged(w->Button10) == up);
        QVERIFY(w.Logged(w->Button11) == (ascending ? down : up));

        // Delete at the bottom, at the top and in the middle of the chain.
        std::set<int> keys = ChainKeys(Deep);
        for (int key : {ascending ? 2 * (Deep - 1) : 0, ascending ? 0 : 2 * (Deep - 1), Deep}) {
            w.Type(QString::number(key));
            w.Click(w->Button7);
            keys.erase(key);
            QCOMPARE(CheckTree(Root, keys), QString());
            QCOMPARE(TreeHeight(Root), static_cast<int>(keys.size()));
            rows = Rows(w->TreeView1);
            QCOMPARE(rows.size(), keys.size());
            QVERIFY(IsChain(rows));
        }
        w.Type(QStringLiteral("1"));
        w.Click(w->Button7);
        QCOMPARE(w.recorder.boxes.size(), size_t(2));
        QCOMPARE(w.recorder.boxes[1].Text, QStringLiteral("NOT Key!"));
        QCOMPARE(CheckTree(Root, keys), QString());

        // Balance: least height, the same keys in the same order.
        w.Click(w->Button4);
        QCOMPARE(CheckTree(Root, keys), QString());
        QCOMPARE(TreeHeight(Root), 17);
        rows = Rows(w->TreeView1);
        QCOMPARE(rows.size(), keys.size());
        QCOMPARE(rows.front(), (Row{0, QString::number(*std::next(keys.begin(), keys.size() / 2))}));
        QCOMPARE(std::max_element(rows.begin(), rows.end(), [](const Row& a, const Row& b) {
                     return a.level < b.level;
                 })->level,
                 16);
        QCOMPARE(w.Logged(w->Button10).size(), static_cast<int>(keys.size()));

        // DeleteAll releases it all (the leak checker sees to the rest).
        MakeChain(Deep, ascending);
        w.Click(w->Button8);
        QCOMPARE(Root, nullptr);
        QVERIFY(Rows(w->TreeView1).empty());
        QCOMPARE(w.recorder.boxes.size(), size_t(2));
    }
};

BSTREE_TEST_MAIN(DeepTest)
#include "tst_deep.moc"
