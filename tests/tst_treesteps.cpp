// The steps of each command against what the program's routines do: run through the real
// window with a recorder attached and the tree before read as each command starts, every
// command's steps go from the tree before it to the tree it left, back and forth exactly,
// with the routine's comparisons; each step lights the line of the routine's listing that
// says what the step did, the line the routine recorded; DeleteAll's steps are the order in
// which the program released the nodes; and the seven-key example's sentences.
#include <QTest>
#include <map>
#include <numeric>
#include <random>
#include <set>

#include "helpers.h"
#include "steps/steprecord.h"
#include "window/commandsteps.h"
#include "window/treechanges.h"

namespace {

using Command = TreeCommand;
using Kind = StepKind;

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

// The line of the routine's listing that says what step k does, for the steps standing on
// step k: the steps' lines are checked against these texts, written from the routines'
// code, not from the steps.
QString ExpectedLine(const TreeSteps& s, int k)
{
    const Kind kind = s.kindOf(k);
    const auto path = s.path();
    // The node the step hung or placed is its parent's left child.
    const bool hungLeft = path.size() >= 2 && s.left(path[path.size() - 2]) == path.back();
    switch (s.command()) {
    case Command::Find:
        switch (kind) {
        case Kind::Start: return "node = root";
        case Kind::Less: return "if key < node.Key: node = node.Left";
        case Kind::Greater: return "else: node = node.Right";
        case Kind::Found:
        case Kind::Absent: return "return node (none: key is not in the tree)";
        default: break;
        }
        break;
    case Command::Add:
        switch (kind) {
        case Kind::Start: return "node = root";
        case Kind::Less: return "if key < node.Key: node = node.Left";
        case Kind::Greater: return "else: node = node.Right";
        case Kind::Duplicate: return "if key = node.Key: log \"Duplicate Key!\", stop";
        case Kind::Attach:
            if (path.size() == 1)
                return "(an empty tree: the key becomes the root)";
            return hungLeft ? "if last.Key > key: last.Left = new" : "else: last.Right = new";
        default: break;
        }
        break;
    case Command::Delete:
        switch (kind) {
        case Kind::Start: return "target = root; parent = none";
        case Kind::Less:
        case Kind::Greater: return "parent = target; target = its Left if key < target.Key, else its Right";
        case Kind::Target: return "while target exists and target.Key \u2260 key:";
        case Kind::Missing: return "if target is none: show \"NOT Key!\", stop";
        case Kind::Case:
            if (!s.right(s.currentNode()))
                return "if no target.Right: replacement = target.Left";
            if (!s.left(s.currentNode()))
                return "else if no target.Left: replacement = target.Right";
            return "else: replacement = pred: target.Left, then Right to the last node";
        case Kind::WalkLeft:
        case Kind::WalkRight:
        case Kind::Predecessor: return "else: replacement = pred: target.Left, then Right to the last node";
        case Kind::PredRight: return "pred.Right = target.Right";
        case Kind::ParentRight: return "if pred's parent is not target: pred's parent.Right = pred.Left";
        case Kind::PredLeft: return "pred.Left = target.Left";
        case Kind::LinkIn: return "put replacement where target was: Root, or parent's Left or Right";
        case Kind::Release: return "release target";
        default: break;
        }
        break;
    case Command::Set:
        switch (kind) {
        case Kind::Start: return "key = ReadKey(row 0)";
        case Kind::Drop: return "FreeTree(Root); Root = NewNode(key)";
        case Kind::Row:
            return path.size() == 1 ? "FreeTree(Root); Root = NewNode(key)"
                                    : "InsertKey(Root, key): down from the root, hang below the last node";
        case Kind::RowDuplicate: return "(a key there already: \"Duplicate Key!\")";
        case Kind::RowRefused:
            return s.kindOf(k - 1) == Kind::Start ? "key = ReadKey(row 0)" : "key = ReadKey(row r) (not a number: Set stops)";
        default: break;
        }
        break;
    case Command::ListPreOrder:
    case Command::ListInOrder:
    case Command::ListPostOrder:
        if (kind == Kind::Start)
            return s.command() == Command::ListPreOrder  ? "ListPreOrder(node):"
                   : s.command() == Command::ListInOrder ? "ListInOrder(node):"
                                                         : "ListPostOrder(node):";
        if (kind == Kind::Write)
            return "write node.Key";
        break;
    case Command::Balance:
        switch (kind) {
        case Kind::Start: return "n = CountNodes(Root)";
        case Kind::Collect: return "array = n keys; CollectKeys(Root, 0, array): ascending";
        case Kind::Drop: return "FreeTree(Root)";
        case Kind::Place: return "slot = NewNode(array[mid])";
        default: break;
        }
        break;
    case Command::DeleteAll:
        switch (kind) {
        case Kind::Start: return "FreeTree(node):";
        case Kind::Free:
        case Kind::FreeAll: return "release node";
        default: break;
        }
        break;
    case Command::None:
        break;
    }
    return QStringLiteral("(no line for step kind %1)").arg(int(kind));
}

// The steps made by the steps themselves, not recorded by a routine.
bool MadeBySteps(Kind kind)
{
    return kind == Kind::Start || kind == Kind::Write || kind == Kind::Collect || kind == Kind::FreeAll;
}

class TestTreeSteps : public QObject {
    Q_OBJECT

    Window w;
    BoxRecorder boxes;
    StepRecorder recorder;
    std::vector<StepEvent> recorded;  // what the routines recorded in the last Run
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
        case Command::ListPreOrder: return w->Button3;
        case Command::ListInOrder: return w->Button10;
        case Command::ListPostOrder: return w->Button11;
        case Command::Balance: return w->Button4;
        case Command::DeleteAll: return w->Button8;
        case Command::None: break;
        }
        return nullptr;
    }

    // Runs the command through the window, the tree before read as it starts, and makes its
    // steps; returns the lines it logged. The record stays in recorded.
    QStringList Run(Command c, std::int32_t key = 0)
    {
        w.Type(QString::number(key));
        recorder.clear();
        const auto starting = QObject::connect(&TreeChanges::instance(), &TreeChanges::commandStarting, [this] {
            SetStepsBefore(steps, Root);
        });
        const QStringList logged = w.Logged(ButtonOf(c));
        QObject::disconnect(starting);
        recorded = recorder.events;
        MakeCommandSteps(steps, c, key, recorder);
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
            // The lit line is the one that does what the step did.
            const QString lit = steps.code().value(steps.codeLine()).trimmed();
            QVERIFY2(lit == ExpectedLine(steps, k),
                     qPrintable(what + QStringLiteral(": step %1 (%2) lights \"%3\", not \"%4\"")
                                           .arg(k).arg(steps.sentence(), lit, ExpectedLine(steps, k))));
            if (steps.command() == Command::Delete)
                deleteLines.insert(steps.codeLine());
        }
        // The steps the routines recorded are the record, in its order, each on the line the
        // routine gave it (Balance of an empty tree releases it with no step; a large
        // DeleteAll is one step).
        std::vector<std::pair<int, int>> stepped, record;
        for (int k = 0; k < n; ++k)
            if (!MadeBySteps(steps.kindOf(k)))
                stepped.emplace_back(int(steps.kindOf(k)), steps.codeLine(k));
        for (const StepEvent& e : recorded)
            record.emplace_back(int(e.kind), e.line);
        const bool whole = steps.kindOf(n - 1) == Kind::FreeAll || (steps.command() == Command::Balance && n == 1);
        QVERIFY2(whole || stepped == record, qPrintable(what + ": the steps are not the routine's record"));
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
                                         Command::Delete,  Command::Delete,  Command::Delete, Command::ListPreOrder,
                                         Command::ListInOrder, Command::ListPostOrder, Command::Balance,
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
            case Command::ListPreOrder:
            case Command::ListInOrder:
            case Command::ListPostOrder: {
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

    void deleteAllReleasesInPostOrder_data()
    {
        QTest::addColumn<std::vector<int>>("keys");
        std::vector<int> shuffled(300), chain(200), zigzag;
        std::iota(shuffled.begin(), shuffled.end(), -100);
        std::shuffle(shuffled.begin(), shuffled.end(), std::mt19937(11));
        std::iota(chain.begin(), chain.end(), 0);
        for (int i = 0; i < 100; ++i)
            zigzag.insert(zigzag.end(), {i, 199 - i});
        QTest::newRow("seven keys") << SevenKeys;
        QTest::newRow("random") << shuffled;
        QTest::newRow("a chain to the right") << chain;
        QTest::newRow("a chain to the left") << std::vector<int>(chain.rbegin(), chain.rend());
        QTest::newRow("a zig-zag") << zigzag;
    }
    void deleteAllReleasesInPostOrder()
    {
        // Left subtree, right subtree, then the node: the order the post-order listing
        // writes, and the order the steps show, each step a node the program released.
        QFETCH(std::vector<int>, keys);
        w.SetGrid(keys);
        Run(Command::Set);
        const QStringList postOrder = Run(Command::ListPostOrder);
        Run(Command::DeleteAll);
        QVERIFY(!Root);
        QStringList released, stepped;
        for (const StepEvent& e : recorded)
            if (e.kind == Kind::Free)
                released << QString::number(e.node);
        for (int k = 1; k < steps.count(); ++k) {
            steps.goTo(k);
            QCOMPARE(steps.kindOf(k), Kind::Free);
            stepped << QString::number(steps.currentNode()->key);
        }
        QCOMPARE(released, postOrder);
        QCOMPARE(stepped, postOrder);
        if (keys == SevenKeys)
            QCOMPARE(stepped.join(' '), QStringLiteral("20 40 30 60 80 70 50"));
    }

    void recordersNestAndRestoreTheOneBefore()
    {
        // A recorder made while one listens takes its place until it ends, in either order.
        w.SetGrid(SevenKeys);
        Run(Command::Set);
        QCOMPARE(StepRecorder::current(), &recorder);
        recorder.clear();
        {
            StepRecorder inner;
            QCOMPARE(StepRecorder::current(), &inner);
            FindKey(Root, 60);
            QCOMPARE(inner.events.size(), std::size_t(3));
            {
                const StepsPaused paused;
                QVERIFY(!StepRecorder::current());
                FindKey(Root, 60);
            }
            QCOMPARE(StepRecorder::current(), &inner);
        }
        QCOMPARE(StepRecorder::current(), &recorder);
        QVERIFY(recorder.events.empty());
        auto first = std::make_unique<StepRecorder>();
        auto second = std::make_unique<StepRecorder>();
        first.reset();  // ends before the one made after it
        QCOMPARE(StepRecorder::current(), second.get());
        second.reset();
        QCOMPARE(StepRecorder::current(), &recorder);
        FindKey(Root, 20);
        QCOMPARE(recorder.events.size(), std::size_t(3));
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
                                  "Middle of [0, 6) (places 0 to 5) is 3: 60 is the root; left part [0, 3)",
                                  "Middle of [0, 3) (places 0 to 2) is 1: 30 is the left child of 60; left part [0, 1)",
                                  "Middle of [0, 1) (place 0) is 0: 20 is the left child of 30; both parts empty",
                                  "Middle of [2, 3) (place 2) is 2: 40 is the right child of 30; both parts empty",
                                  "Middle of [4, 6) (places 4 to 5) is 5: 80 is the right child of 60; left part [4, 5)",
                                  "Middle of [4, 5) (place 4) is 4: 70 is the left child of 80; both parts empty",
                              }));
        steps.goTo(9);
        QCOMPARE(steps.stripSize(), 6);
        QCOMPARE(steps.stripLit(), 1);

        // Balance of the seven keys themselves.
        w.SetGrid(SevenKeys);
        Run(Command::Set);
        Run(Command::Balance);
        QCOMPARE(steps.sentence(9), QStringLiteral("Middle of [0, 7) (places 0 to 6) is 3: 50 is the root; left part [0, 3)"));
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
