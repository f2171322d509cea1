// The steps of each command against what the program's routines do: run through the real
// window with a recorder attached, every command's steps go from the tree before it to the
// tree it left, back and forth exactly, with the routine's comparisons; and the seven-key
// example's sentences.
#include <QTest>
#include <numeric>
#include <random>
#include <set>

#include "helpers.h"
#include "widgets/drawing/treedrawinglayout.h"
#include "window/commandsteps.h"

namespace {

using Command = TreeSteps::Command;

// A tree written as its pre-order with each node's children in brackets ("-" for none).
template <typename NodePtr, typename Left, typename Right, typename Key>
QString Shape(NodePtr n, Left left, Right right, Key key)
{
    if (!n)
        return QStringLiteral("-");
    if (!left(n) && !right(n))
        return QString::number(key(n));
    return QString::number(key(n)) + '(' + Shape(left(n), left, right, key) + ',' + Shape(right(n), left, right, key) +
           ')';
}

QString ShapeOf(const Node* n)
{
    return Shape(n, [](const Node* m) { return m->Left; }, [](const Node* m) { return m->Right; },
                 [](const Node* m) { return m->Key; });
}

QString ShapeOf(const TreeSteps& s)
{
    return Shape(s.root(), [&](const TreeSteps::Node* m) { return s.left(m); },
                 [&](const TreeSteps::Node* m) { return s.right(m); }, TreeSteps::key);
}

// The nodes a search for key compares, in the tree as it stands.
int Visits(const Node* n, std::int32_t key)
{
    int visits = 0;
    for (; n; n = key < n->Key ? n->Left : n->Right) {
        ++visits;
        if (n->Key == key)
            break;
    }
    return visits;
}

// The comparisons of Set's plain insertion from the root, row after row, up to the first
// row that is not a number.
std::int64_t SetVisits(const QStringList& rows)
{
    struct Plain {
        std::int32_t key;
        int left = -1, right = -1;
    };
    std::vector<Plain> tree;
    std::int64_t visits = 0;
    for (const QString& text : rows) {
        bool ok = false;
        const std::int32_t key = text.toInt(&ok);
        if (!ok)
            break;
        if (tree.empty()) {
            tree.push_back({key});
            continue;
        }
        for (int n = 0;;) {
            ++visits;
            if (key == tree[n].key)
                break;
            int& next = key < tree[n].key ? tree[n].left : tree[n].right;
            if (next < 0) {
                next = static_cast<int>(tree.size());
                tree.push_back({key});
                break;
            }
            n = next;
        }
    }
    return visits;
}

class TestTreeSteps : public QObject {
    Q_OBJECT

    Window w;
    BoxRecorder boxes;
    StepRecorder recorder;
    TreeSteps steps;
    // Code lines lit by Delete's steps over the run: each case's lines must come up.
    std::set<int> deleteLines;
    int runs = 0;

    TButton* ButtonOf(Command c) const
    {
        switch (c) {
        case Command::Set: return w->Button1;
        case Command::Find: return w->Button2;
        case Command::Add: return w->Button9;
        case Command::Delete: return w->Button7;
        case Command::PreOrder: return w->Button3;
        case Command::InOrder: return w->Button10;
        case Command::PostOrder: return w->Button11;
        case Command::Balance: return w->Button4;
        case Command::DeleteAll: return w->Button8;
        case Command::None: break;
        }
        return nullptr;
    }

    // Runs the command through the window and makes its steps; returns the lines it logged.
    QStringList Run(Command c, std::int32_t key = 0)
    {
        w.Type(QString::number(key));
        // The tree before, read from the tree and from the drawing's layout of it alike.
        TreeDrawingLayout layout;
        layout.build(
            static_cast<const Node*>(Root), [](const Node* n) { return static_cast<const Node*>(n->Left); },
            [](const Node* n) { return static_cast<const Node*>(n->Right); }, [](const Node* n) { return n->Key; },
            TreeDrawingMetrics{});
        steps.setBefore(layout);
        const QString fromLayout = ShapeOf(steps);
        SetStepsBefore(steps, Root);
        [&] { QCOMPARE(fromLayout, ShapeOf(steps)); }();
        if (++runs % 2)
            steps.setBefore(layout);
        const QStringList logged = w.Logged(ButtonOf(c));
        MakeCommandSteps(steps, c, key, recorder, Root, w->StringGrid1);
        return logged;
    }

    // The steps end at the routine's tree; going back from there to the start and forward
    // again shows each step's tree exactly, and only a step said to change the shape does.
    void CheckReplay(const QString& before, const QString& what)
    {
        const int n = steps.count();
        QVERIFY2(n >= 1, qPrintable(what));
        QCOMPARE(steps.current(), n - 1);
        QVERIFY2(ShapeOf(steps) == ShapeOf(Root), qPrintable(what + ": the last step is not the tree left"));
        std::vector<QString> shapes(static_cast<std::size_t>(n));
        shapes[n - 1] = ShapeOf(steps);
        for (int k = n - 2; k >= 0; --k) {
            const bool reshaped = steps.goTo(k);
            shapes[k] = ShapeOf(steps);
            QVERIFY2(reshaped || shapes[k] == shapes[k + 1], qPrintable(what + ": a step said to keep the shape changed it"));
        }
        QVERIFY2(shapes[0] == before, qPrintable(what + ": step 0 is not the tree before: " + shapes[0]));
        for (int k = 0; k < n; ++k) {
            steps.goTo(k);
            QVERIFY2(ShapeOf(steps) == shapes[k], qPrintable(what + QStringLiteral(": step %1 differs going forward").arg(k)));
            QVERIFY2(!steps.sentence().isEmpty(), qPrintable(what));
            // The path runs from the root to the node worked on, which stands apart otherwise.
            const auto path = steps.path();
            QVERIFY2(path.empty() || (path.front() == steps.root() && path.back() == steps.currentNode()),
                     qPrintable(what));
            QVERIFY2(!steps.apartNode() || steps.apartNode() != steps.currentNode() || path.empty(), qPrintable(what));
            QVERIFY2(steps.codeLine() >= 0 && steps.codeLine() < steps.code().size(), qPrintable(what));
            if (steps.command() == Command::Delete)
                deleteLines.insert(steps.codeLine());
        }
        // Two jumps, for the first and the last step.
        steps.goTo(0);
        QCOMPARE(ShapeOf(steps), before);
        steps.goTo(n - 1);
        QCOMPARE(ShapeOf(steps), shapes[n - 1]);
    }

    QStringList Sentences()
    {
        QStringList said;
        for (int k = 0; k < steps.count(); ++k)
            said << steps.sentence(k);
        return said;
    }

private slots:
    void randomCommandsReplayToTheRoutinesTree_data()
    {
        QTest::addColumn<unsigned>("seed");
        for (unsigned seed : {1u, 2u, 3u, 4u, 5u, 6u})
            QTest::addRow("seed %u", seed) << seed;
    }
    void randomCommandsReplayToTheRoutinesTree()
    {
        QFETCH(unsigned, seed);
        std::mt19937 random(seed);
        const auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
        for (int i = 0; i < 120; ++i) {
            const Command c = std::array{Command::Set,     Command::Find,    Command::Add,   Command::Add,
                                         Command::Delete,  Command::Delete,  Command::Delete, Command::PreOrder,
                                         Command::InOrder, Command::PostOrder, Command::Balance,
                                         Command::DeleteAll}[static_cast<std::size_t>(i == 0 ? 0 : pick(12))];
            const std::int32_t key = pick(60) - 10;
            QStringList rows;
            if (c == Command::Set) {
                for (int r = 1 + pick(40); r > 0; --r)
                    rows << QString::number(pick(60) - 10);
                if (pick(5) == 0)
                    rows[pick(static_cast<int>(rows.size()))] = QStringLiteral("1z");
                w.SetGrid(rows);
            }
            const QString before = ShapeOf(Root);
            const int visits = Visits(Root, key);
            const QString what = QStringLiteral("command %1 (%2), key %3, on %4").arg(i).arg(int(c)).arg(key).arg(before);
            const QStringList logged = Run(c, key);
            CheckReplay(before, what);
            if (QTest::currentTestFailed())
                return;
            steps.goTo(steps.count() - 1);
            switch (c) {
            case Command::Find:
            case Command::Delete:
            case Command::Add:
                QVERIFY2(steps.comparisons() == visits, qPrintable(what));
                break;
            case Command::Set:
                QVERIFY2(steps.comparisons() == SetVisits(rows),
                         qPrintable(what + QStringLiteral(": %1 comparisons, %2 expected from ").arg(steps.comparisons()).arg(SetVisits(rows)) + rows.join(' ')));
                break;
            case Command::PreOrder:
            case Command::InOrder:
            case Command::PostOrder: {
                // The strip holds what the listing wrote, the newest lit.
                QStringList strip;
                for (int k = 0; k < steps.stripSize(); ++k)
                    strip << QString::number(steps.stripKey(k));
                QVERIFY2(strip == logged, qPrintable(what));
                QCOMPARE(steps.stripLit(), steps.stripSize() - 1);
                QCOMPARE(steps.comparisons(), 0);
                break;
            }
            case Command::Balance:
            case Command::DeleteAll:
            case Command::None:
                break;
            }
        }
    }

    void eachCaseOfDeleteIsStepped()
    {
        // Over the random runs above: absent key, one child (left, right), two children,
        // the predecessor's parent's relinking, the link-in and the release.
        for (int line : {4, 5, 6, 7, 8, 9, 10, 11, 12})
            QVERIFY2(deleteLines.count(line), qPrintable(QStringLiteral("line %1 never lit").arg(line)));
    }

    void sevenKeySentences()
    {
        w.SetGrid(SevenKeys);
        Run(Command::Set);
        QCOMPARE(ShapeOf(Root), QStringLiteral("50(30(20,40),70(60,80))"));

        Run(Command::Find, 45);
        QCOMPARE(steps.title(), QStringLiteral("Find 45"));
        QCOMPARE(Sentences(), QStringList({
                                  "Find 45: start at the root, 50",
                                  "Compare 45 with 50: smaller, go left",
                                  "Compare 45 with 30: greater, go right",
                                  "Compare 45 with 40: greater, go right",
                                  "45 is not in the tree: it would hang right of 40",
                              }));
        QCOMPARE(steps.comparisons(), 3);
        QCOMPARE(steps.currentNode()->key, 40);
        QCOMPARE(steps.depth(), 2);

        Run(Command::Delete, 50);
        QCOMPARE(Sentences(), QStringList({
                                  "Delete 50: start at the root, 50",
                                  "Compare 50 with 50: equal, this is the node to remove",
                                  "50 has two children: its in-order predecessor takes its place",
                                  "Go left once, to 30",
                                  "Go right, to 40",
                                  "40 has no right child: it is the predecessor",
                                  "Set the right link of 40 to 70, the right child of 50",
                                  "Set the right link of 30 to none, as 40 has no left child: 40 leaves the tree",
                                  "Set the left link of 40 to 30, the left child of 50",
                                  "40 becomes the root in place of 50",
                                  "Release 50",
                              }));
        // While 40 stands apart its links wait; once it is the root, 50 stands apart.
        steps.goTo(8);
        QCOMPARE(steps.apartNode()->key, 40);
        QCOMPARE(steps.pendingLinks().size(), std::size_t(2));
        QCOMPARE(ShapeOf(steps), QStringLiteral("50(30(20,-),70(60,80))"));
        steps.goTo(9);
        QCOMPARE(steps.apartNode()->key, 50);
        QCOMPARE(ShapeOf(steps), QStringLiteral("40(30(20,-),70(60,80))"));
        QCOMPARE(steps.codeLine(), 11);

        Run(Command::Balance);
        QCOMPARE(Sentences(), QStringList({
                                  "Count the nodes: 6",
                                  "Collect 20 into array[0]",
                                  "Collect 30 into array[1]",
                                  "Collect 40 into array[2]",
                                  "Collect 60 into array[3]",
                                  "Collect 70 into array[4]",
                                  "Collect 80 into array[5]",
                                  "Release the old tree: the array holds its keys",
                                  "Middle of 0..6 is 3: 60 is the root; left part 0..3",
                                  "Middle of 0..3 is 1: 30 is the left child of 60; left part 0..1",
                                  "Middle of 0..1 is 0: 20 is the left child of 30; both parts empty",
                                  "Middle of 2..3 is 2: 40 is the right child of 30; both parts empty",
                                  "Middle of 4..6 is 5: 80 is the right child of 60; left part 4..5",
                                  "Middle of 4..5 is 4: 70 is the left child of 80; both parts empty",
                              }));
        steps.goTo(9);
        QCOMPARE(steps.stripSize(), 6);
        QCOMPARE(steps.stripLit(), 1);

        // Balance of the seven keys themselves.
        w.SetGrid(SevenKeys);
        Run(Command::Set);
        Run(Command::Balance);
        QCOMPARE(steps.sentence(9), QStringLiteral("Middle of 0..7 is 3: 50 is the root; left part 0..3"));
    }

    void setWithADuplicateAndABadRow()
    {
        w.SetGrid(QStringList{"50", "30", "50", "40", "$zz", "60"});
        Run(Command::Set);
        QCOMPARE(Sentences(), QStringList({
                                  "Set: build a new tree from the grid's rows, the top row first",
                                  "Release the old tree",
                                  "Row 0: 50 becomes the root",
                                  "Row 1: 30 goes down from the root to depth 1 and hangs as the left child of 50",
                                  "Row 2: 50 is there already: Duplicate Key!",
                                  "Row 3: 40 goes down from the root to depth 2 and hangs as the right child of 30",
                                  "Row 4: \"\u2068$zz\u2069\" is not a number: Set stops, and the tree keeps the rows before it",
                              }));
        QCOMPARE(steps.comparisons(), 1 + 1 + 2);
        QCOMPARE(ShapeOf(steps), QStringLiteral("50(30(-,40),-)"));

        // Row 0 refused: nothing changes.
        w.SetGrid(QStringList{"<b>no</b>", "1"});
        const QString before = ShapeOf(Root);
        Run(Command::Set);
        QCOMPARE(steps.count(), 2);
        QCOMPARE(steps.sentence(1), QStringLiteral("Row 0: \"\u2068<b>no</b>\u2069\" is not a number: Set stops, and nothing has "
                                                   "changed"));
        CheckReplay(before, QStringLiteral("Set refused at row 0"));

        // A long text with a direction control: cut, and kept from turning the sentence.
        w.SetGrid(QStringList{"1", QString(QChar(0x202E)) + QString(1000000, 'z')});
        Run(Command::Set);
        const QString refused = steps.sentence(steps.count() - 1);
        QVERIFY2(refused.size() < 200, qPrintable(refused.left(200)));
        QVERIFY(refused.contains(QString(QChar(0x2068)) + QChar(0x202E)));
        QVERIFY(refused.contains(QString(QChar(0x2026)) + QChar(0x2069)));
    }

    void addToAnEmptyTreeAndDeleteAllOfALargeOne()
    {
        Run(Command::DeleteAll);
        Run(Command::Add, 7);
        QCOMPARE(steps.sentence(1), QStringLiteral("The tree is empty: 7 becomes the root"));
        CheckReplay(QStringLiteral("-"), QStringLiteral("Add to an empty tree"));

        std::vector<int> keys(TreeSteps::ReleaseStepsLimit + 1);
        std::iota(keys.begin(), keys.end(), 0);
        std::shuffle(keys.begin(), keys.end(), std::mt19937(7));
        w.SetGrid(keys);
        Run(Command::Set);
        const QString before = ShapeOf(Root);
        Run(Command::DeleteAll);
        QCOMPARE(steps.count(), 2);
        CheckReplay(before, QStringLiteral("DeleteAll of a large tree"));
    }
};

}  // namespace

BSTREE_TEST_MAIN(TestTreeSteps)
#include "tst_treesteps.moc"
