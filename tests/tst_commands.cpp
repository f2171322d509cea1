// The tree commands as the buttons run them: what they log, what the outline shows and
// what tree they leave behind.
#include "helpers.h"
#include "platform/sysutils.h"

#include <random>

namespace {

// The keys 20 to 80 in tens. Set on these rows gives 50 at the root, 30 and 70 below it, and 20,
// 40, 60 and 80 as leaves, so one tree offers a root, inner nodes and leaves on both sides.
const std::vector<int>& Seven = SevenKeys;

// The literals are read as UTF-8 because several expected log lines are Cyrillic.
QStringList Lines(std::initializer_list<const char*> lines)
{
    QStringList out;
    for (const char* l : lines)
        out << QString::fromUtf8(l);
    return out;
}

// Where two trees first differ, walking both in pre-order: a key, or a child one has and
// the other lacks; empty when they are the same node for node.
QString FirstDifference(const Node* a, const Node* b)
{
    // An explicit stack of node pairs instead of recursion, so a tall chain costs heap and not
    // call stack. Two null roots make one empty pair, and the trees count as the same.
    std::vector<std::pair<const Node*, const Node*>> pending{{a, b}};
    while (!pending.empty()) {
        const auto [x, y] = pending.back();
        pending.pop_back();
        // A pair with one null side is a shape difference, reported by the key of the node that
        // exists; with both null there is nothing below to compare.
        if (!x || !y) {
            if (x || y)
                return QStringLiteral("a node %1 only one tree has").arg((x ? x : y)->Key);
            continue;
        }
        if (x->Key != y->Key)
            return QStringLiteral("key %1 stands where %2 should").arg(x->Key).arg(y->Key);
        // The right pair goes in first so that the left one is popped first, which makes the walk
        // pre-order and the reported difference the first in that order.
        pending.emplace_back(x->Right, y->Right);
        pending.emplace_back(x->Left, y->Left);
    }
    return QString();
}

// The tree and the log lines that inserting the rows one by one from the root leaves, up
// to the first row that does not read; the tree belongs to the caller.
struct PlainBuild {
    // Stays null when the first row does not read.
    Node* root = nullptr;
    QStringList logged;
};
// InsertKey reports a duplicate in the log of the open window, so this needs a live Window and
// adds lines to its log. A caller that also wants a command's own lines has to collect them before
// calling this.
PlainBuild BuildFromRoot(Window& w, const QStringList& rows)
{
    PlainBuild plain;
    const int before = w.LogCount();
    bool ok = false;
    for (const QString& row : rows) {
        // Plain decimal reading, narrower than what Set accepts: a row such as $10 would end the
        // build here, so the grids compared through this function hold decimal numbers only.
        const int key = row.toInt(&ok);
        if (!ok)
            break;
        // InsertKey is given an existing root to descend from, so the first key has to be made
        // into a node by itself.
        if (plain.root)
            InsertKey(plain.root, key);
        else
            plain.root = NewNode(key);
    }
    plain.logged = w.LogFrom(before);
    return plain;
}

}  // namespace

// Qt Test runs each private slot as a test, and a slot named with _data supplies the rows for the
// slot of the same name. The tree hangs from the global Root, and the tests count on finding it
// empty when they open a new Window; the "at start" row of addOnEmptyTreeMakesARoot checks that.
class CommandsTest : public QObject {
    Q_OBJECT

private slots:
    void setDrawsTheSevenKeyExample()
    {
        Window w;
        w.SetGrid(Seven);
        // The picture is the tree turned on its side: largest key first, four spaces for each
        // level. 80 is two levels below the root, hence its eight spaces.
        QCOMPARE(w.Logged(w->Button1), Lines({"        80", "    70", "        60", "50", "        40", "    30",
                                               "        20"}));
        QCOMPARE(OutlineText(w->TreeView1->Items), SevenTree);
        // CheckTree answers with an empty string when the tree holds exactly the given keys,
        // otherwise with text that QCOMPARE then prints.
        QCOMPARE(CheckTree(Root, {Seven.begin(), Seven.end()}), QString());
        // The view shows what the items say, fully expanded.
        QCOMPARE(ViewRows(w->TreeView1), QStringList({"50", ".70", "..80", "..60", ".30", "..40", "..20"}));
        // The log keeps what it had: a second Set appends the picture again.
        QCOMPARE(w.Logged(w->Button1).size(), 7);
        // The line the log starts with is still at the top after two Sets.
        QCOMPARE(w->Memo1->Lines->Strings(0), QStringLiteral("Memo1"));
    }

    // In the outline text the children follow their parent in brackets, right child before left:
    // 5(8,3) has 8 on the right. A lone child is written the same way on either side, so 1(2) and
    // 2(1) differ only by their keys.
    void setBuildsTrees_data()
    {
        QTest::addColumn<QStringList>("grid");
        QTest::addColumn<QStringList>("logged");
        QTest::addColumn<QString>("outline");
        QTest::newRow("one row") << QStringList{"5"} << Lines({"5"}) << "5";
        // The second 5 is reported while the rows are being inserted, so its notice stands above
        // the picture, and 8 is still inserted after it.
        QTest::newRow("duplicate") << QStringList{"5", "3", "5", "8"}
                                   << Lines({"Duplicate Key!", "    8", "5", "    3"}) << "5(8,3)";
        // The notices belong to the second 1, the second 2 and the last 1; only two nodes remain.
        QTest::newRow("duplicates logged in row order")
            << QStringList{"1", "1", "2", "2", "1"}
            << Lines({"Duplicate Key!", "Duplicate Key!", "Duplicate Key!", "    2", "1"}) << "1(2)";
        QTest::newRow("negatives below positives")
            << QStringList{"0", "-5", "5", "-10"} << Lines({"    5", "0", "    -5", "        -10"}) << "0(5,-5(-10))";
        // $80000000 wraps to -2147483648 as a 32-bit value and so repeats the row before it.
        QTest::newRow("int32 extremes") << QStringList{"0", "2147483647", "-2147483648", "$80000000"}
                                        << Lines({"Duplicate Key!", "    2147483647", "0", "    -2147483648"})
                                        << "0(2147483647,-2147483648)";
        // $10 is 16, and 016 is also 16 because a leading zero does not mean octal; that makes the
        // last row the duplicate.
        QTest::newRow("hex and spaces read as numbers")
            << QStringList{"  $10", "0x8", "+20", "016"}
            << Lines({"Duplicate Key!", "    20", "16", "    8"}) << "16(20,8)";
        QTest::newRow("left chain") << QStringList{"3", "2", "1"} << Lines({"3", "    2", "        1"}) << "3(2(1))";
    }
    void setBuildsTrees()
    {
        QFETCH(QStringList, grid);
        QFETCH(QStringList, logged);
        QFETCH(QString, outline);
        Window w;
        w.SetGrid(grid);
        QCOMPARE(w.Logged(w->Button1), logged);
        QCOMPARE(OutlineText(w->TreeView1->Items), outline);
        // The outline's items and the nodes are checked apart, so an outline that went stale would
        // not hide behind a correct tree.
        QCOMPARE(TreeText(Root), outline);
        QVERIFY(w.recorder.boxes.empty());
    }

    // Set inserts each row from where the last one went; whatever the order of the rows,
    // the tree and the log must be exactly those of inserting every row from the root.
    void setBuildsWhatInsertingFromTheRootBuilds_data()
    {
        QTest::addColumn<QStringList>("grid");
        // Each vector moves from one row to the next in a different way, to exercise the step from
        // the last inserted node to the next one: along a chain, across the whole tree, or back to
        // a key already there.
        std::vector<int> ascending, descending, zigzag, runs, random, sawtooth;
        for (int i = 0; i < 600; ++i) {
            // Row 150 gives 149 again, and rows 300 and 450 repeat their predecessors likewise.
            ascending.push_back(i % 150 == 0 && i ? i - 1 : i);  // a duplicate now and then
            // The comparison counts as 1 when true: row 5 gives 994 instead of 995, and row 6
            // gives 994 again.
            descending.push_back(1000 - i - (i % 97 == 5));
            // 0, 10000, 1, 9999 and so on: each key falls between the two before it, so the path
            // turns at each step and gets one node longer.
            zigzag.push_back(i % 2 ? 10000 - i / 2 : i / 2);
            // Blocks of 50 rows, rising and falling in turn: 0 to 49, then 4950 down to 4901, then
            // 200 to 249.
            runs.push_back((i / 50) % 2 ? 5000 - i : 100 * (i / 50) + i % 50);
            // Steps of 37 modulo 101 visit 0 to 100 in a scattered order, and each further 101
            // rows do so 200 higher. Rows divisible by 11 drop to the lowest band, where from row
            // 110 on they repeat a key: row 110 gives 30, as row 9 did.
            sawtooth.push_back((i * 37) % 101 + (i % 11 == 0 ? 0 : 200 * (i / 101)));
        }
        zigzag.push_back(10000);  // the far end again
        // A fixed seed, and a generator whose sequence the C++ standard fixes, so a failure can be
        // repeated.
        std::mt19937 next(12);
        // 600 draws from the 400 values -200 to 199, so at least 200 of them are duplicates.
        for (int i = 0; i < 600; ++i)
            random.push_back(static_cast<int>(next() % 400) - 200);
        QTest::newRow("ascending") << NumberTexts(ascending);
        QTest::newRow("descending") << NumberTexts(descending);
        QTest::newRow("zig-zag") << NumberTexts(zigzag);
        QTest::newRow("runs") << NumberTexts(runs);
        QTest::newRow("sawtooth") << NumberTexts(sawtooth);
        QTest::newRow("random with duplicates") << NumberTexts(random);
        QTest::newRow("one row") << QStringList{"7"};
        // Keys at both ends of the range and next to them; a comparison done by subtracting one
        // key from another would overflow here.
        QTest::newRow("int32 extremes")
            << QStringList{"0", "2147483647", "-2147483648", "2147483646", "-2147483647", "2147483647",
                           "-2147483648", "1", "-1", "0"};
        // After 50, 30, 40, 35 the last node is three levels down, and the next row is the root's
        // key. Later 30 is met again above 45, and the final 40 lies on the other side of the root
        // from 65.
        QTest::newRow("back to an ancestor's key")
            << QStringList{"50", "30", "40", "35", "50", "45", "30", "36", "70", "60", "65", "40"};
    }
    void setBuildsWhatInsertingFromTheRootBuilds()
    {
        QFETCH(QStringList, grid);
        Window w;
        w.SetGrid(grid);
        // Taken before BuildFromRoot, which writes its duplicate notices into the same log.
        const QStringList logged = w.Logged(w->Button1);
        const PlainBuild plain = BuildFromRoot(w, grid);
        // Compared node by node because the text form cannot tell a lone left child from a lone
        // right one.
        QCOMPARE(FirstDifference(Root, plain.root), QString());
        // The plain build logs only duplicates, so the picture Set draws at the end is added to
        // the expected lines.
        QCOMPARE(logged, plain.logged + SidewaysPicture(plain.root));
        const std::vector<int> keys = TreeKeys(plain.root);
        QCOMPARE(CheckTree(Root, {keys.begin(), keys.end()}), QString());
        // This tree is separate from Root, and BuildFromRoot leaves it to the caller to release.
        FreeTree(plain.root);
    }

    void setWithBadFirstRowChangesNothing()
    {
        Window w;
        w.SetGrid(Seven);
        w.Click(w->Button1);
        // The node's address is kept, not just the tree's text, to show that the old tree stayed
        // in place and was not rebuilt alike.
        const Node* before = Root;
        w->StringGrid1->Cells[0][0] = QString();
        w->StringGrid1->Cells[0][2] = QStringLiteral("30");  // would be a duplicate
        const int logged = w.LogCount();
        w.Click(w->Button1);
        QCOMPARE(w.recorder.boxes.size(), size_t(1));
        QCOMPARE(w.recorder.boxes[0].Text, QStringLiteral("'' is not a valid integer value."));
        QCOMPARE(w.recorder.boxes[0].Icon, TMsgIcon::Error);
        // No duplicate notice for the 30 further down either: the command ended at the first row.
        QCOMPARE(w.LogCount(), logged);
        QCOMPARE(Root, before);
        QCOMPARE(TreeText(Root), SevenTree);
        QCOMPARE(OutlineText(w->TreeView1->Items), SevenTree);
    }

    void setWithBadLaterRowKeepsThePartialTree()
    {
        Window w;
        w.SetGrid(Seven);
        w.Click(w->Button1);
        // The fifth row does not read, so 10, 5 and 15 go in, the second 10 is reported, and the 3
        // after the bad row must not appear.
        w.SetGrid(QStringList{"10", "5", "10", "15", "1.5", "3"});
        QStringList shownAtBox;  // what the outline's view showed while the box was up
        // Replaces the window's recording hook, so it has to store the request itself for the box
        // checks below. It returns the previous hook.
        const TMessageBoxHook recorder = SetMessageBoxHook([&](const TMessageBoxRequest& r) {
            w.recorder.boxes.push_back(r);
            shownAtBox = ViewRows(w->TreeView1);
        });
        const QStringList logged = w.Logged(w->Button1);
        // The hook goes back before this test's locals end, since the lambda holds references to
        // them.
        SetMessageBoxHook(recorder);
        // Only the notice: the command stopped at the bad row before drawing a picture.
        QCOMPARE(logged, Lines({"Duplicate Key!"}));
        QCOMPARE(w.recorder.boxes.size(), size_t(1));
        QCOMPARE(w.recorder.boxes[0].Text, QStringLiteral("'1.5' is not a valid integer value."));
        QCOMPARE(CheckTree(Root, {5, 10, 15}), QString());
        // The tree of the rows before the bad one, as inserting them from the root leaves it.
        const PlainBuild plain = BuildFromRoot(w, {"10", "5", "10", "15"});
        QCOMPARE(FirstDifference(Root, plain.root), QString());
        FreeTree(plain.root);
        // The outline shows that tree, not the one Set dropped, and did so before the box.
        QCOMPARE(OutlineText(w->TreeView1->Items), QStringLiteral("10(15,5)"));
        // ViewRows puts one dot in front of a row for each level below the root.
        QCOMPARE(shownAtBox, QStringList({"10", ".15", ".5"}));
        // The partial tree is the current one from now on.
        w.Type(QStringLiteral("15"));
        QCOMPARE(w.Logged(w->Button2), Lines({"Элемент 15 есть!"}));
    }

    void find_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("logged");
        QTest::newRow("present") << "40" << "Элемент 40 есть!";
        QTest::newRow("absent") << "45" << "Элемента 45 нет!";
        // The log shows the number that was read, not the text as typed: 0080 is answered as 80.
        QTest::newRow("typed with zeros") << "0080" << "Элемент 80 есть!";
        QTest::newRow("hex") << "$14" << "Элемент 20 есть!";
        QTest::newRow("negative absent") << "-7" << "Элемента -7 нет!";
    }
    void find()
    {
        QFETCH(QString, typed);
        QFETCH(QString, logged);
        Window w;
        w.SetGrid(Seven);
        w.Click(w->Button1);
        const QString outline = OutlineText(w->TreeView1->Items);
        w.Type(typed);
        QCOMPARE(w.Logged(w->Button2), QStringList{logged});
        QCOMPARE(OutlineText(w->TreeView1->Items), outline);
        QCOMPARE(CheckTree(Root, {Seven.begin(), Seven.end()}), QString());
    }

    void findOnEmptyTreeAndBadText()
    {
        Window w;
        w.Type(QStringLiteral("007"));
        QCOMPARE(w.Logged(w->Button2), Lines({"Элемента 7 нет!"}));
        w.Type(QStringLiteral("seven"));
        QCOMPARE(w.Logged(w->Button2), QStringList());
        QCOMPARE(w.recorder.boxes.size(), size_t(1));
        QCOMPARE(w.recorder.boxes[0].Text, QStringLiteral("'seven' is not a valid integer value."));
    }

    void add()
    {
        Window w;
        w.SetGrid(Seven);
        w.Click(w->Button1);
        w.Type(QStringLiteral("65"));
        QCOMPARE(w.Logged(w->Button9), QStringList());
        // 65 goes right at 50, left at 70 and right at 60, where it becomes a leaf.
        QCOMPARE(OutlineText(w->TreeView1->Items), QStringLiteral("50(70(80,60(65)),30(40,20))"));
        // A present key: logged, and the outline rebuilt unchanged.
        w.Type(QStringLiteral("30"));
        QCOMPARE(w.Logged(w->Button9), Lines({"Duplicate Key!"}));
        QCOMPARE(OutlineText(w->TreeView1->Items), QStringLiteral("50(70(80,60(65)),30(40,20))"));
        // Bad text changes nothing.
        w.Type(QStringLiteral("6 5"));
        w.Click(w->Button9);
        QCOMPARE(w.recorder.boxes.size(), size_t(1));
        QCOMPARE(CheckTree(Root, {20, 30, 40, 50, 60, 65, 70, 80}), QString());
    }

    void addOnEmptyTreeMakesARoot_data()
    {
        QTest::addColumn<int>("emptiedBy");  // 0 start, 1 DeleteAll, 2 Delete of the last key, 3 Balance
        QTest::newRow("at start") << 0;
        QTest::newRow("after DeleteAll") << 1;
        QTest::newRow("after deleting the last key") << 2;
        QTest::newRow("after Balance of an empty tree") << 3;
    }
    void addOnEmptyTreeMakesARoot()
    {
        QFETCH(int, emptiedBy);
        Window w;
        if (emptiedBy == 1) {
            w.SetGrid(Seven);
            w.Click(w->Button1);
            w.Click(w->Button8);
        } else if (emptiedBy == 2) {
            w.SetGrid(QStringList{"9"});
            w.Click(w->Button1);
            w.Type(QStringLiteral("9"));
            w.Click(w->Button7);
        } else if (emptiedBy == 3) {
            w.Click(w->Button4);
        }
        // Whichever way the tree was emptied, Root has to be null and not point at a released
        // node, because Add chooses between a new root and an insertion.
        QCOMPARE(Root, nullptr);
        w.Type(QStringLiteral("-12"));
        QCOMPARE(w.Logged(w->Button9), QStringList());
        QCOMPARE(OutlineText(w->TreeView1->Items), QStringLiteral("-12"));
        // A second key shows that the node made before is a working root that others can hang
        // from.
        w.Type(QStringLiteral("4"));
        w.Click(w->Button9);
        QCOMPARE(OutlineText(w->TreeView1->Items), QStringLiteral("-12(4)"));
        QVERIFY(w.recorder.boxes.empty());
    }

    void deleteAll()
    {
        Window w;
        w.Click(w->Button8);  // on an empty tree: only clears the outline
        QCOMPARE(w.LogFrom(0), Lines({"Memo1"}));
        w.SetGrid(Seven);
        w.Click(w->Button1);
        const int logged = w.LogCount();
        w.Click(w->Button8);
        QCOMPARE(Root, nullptr);
        QCOMPARE(w->TreeView1->Items->Count(), 0);
        QCOMPARE(ViewRows(w->TreeView1), QStringList());
        QCOMPARE(w.LogCount(), logged);
        w.Type(QStringLiteral("50"));
        QCOMPARE(w.Logged(w->Button2), Lines({"Элемента 50 нет!"}));
    }

    // A node with two children is replaced by the largest key of its left subtree; one with a
    // single child is replaced by that child. The rows cover both, for the root and for nodes
    // below it, along with leaves on either side.
    void removeKey_data()
    {
        QTest::addColumn<std::vector<int>>("keys");
        QTest::addColumn<QString>("removed");
        QTest::addColumn<QString>("tree");
        // Deleting 50 here goes left to 30 and then right through 40 to 45, which has no right
        // child. 45 takes the place of 50, and its left child 42 moves up under 40:
        // 45(70,30(40(42,35),20)).
        const std::vector<int> deep = {50, 30, 70, 20, 40, 35, 45, 42};
        QTest::newRow("leaf on the left") << Seven << "20" << "50(70(80,60),30(40))";
        QTest::newRow("leaf on the right") << Seven << "80" << "50(70(60),30(40,20))";
        QTest::newRow("only a left child") << std::vector<int>{50, 30, 20} << "30" << "50(20)";
        QTest::newRow("only a right child") << std::vector<int>{50, 30, 40} << "30" << "50(40)";
        QTest::newRow("right subtree, only right child") << std::vector<int>{50, 70, 80} << "70" << "50(80)";
        QTest::newRow("root with one child") << std::vector<int>{50, 70, 60} << "50" << "70(60)";
        // 30 has no right child, so it is itself the largest key on the left and moves up with its
        // own child 20 still below it.
        QTest::newRow("predecessor is the left child") << std::vector<int>{50, 30, 70, 20} << "50" << "30(70,20)";
        QTest::newRow("inner node, shallow predecessor") << Seven << "30" << "50(70(80,60),20(40))";
        QTest::newRow("root of the seven") << Seven << "50" << "40(70(80,60),30(20))";
        QTest::newRow("deep predecessor") << deep << "50" << "45(70,30(40(42,35),20))";
        QTest::newRow("deep predecessor below the root") << std::vector<int>{100, 50, 30, 70, 20, 40, 35, 45, 42}
                                                         << "50" << "100(45(70,30(40(42,35),20)))";
        QTest::newRow("only key") << std::vector<int>{7} << "7" << "";
        QTest::newRow("extremes") << std::vector<int>{0, INT_MIN, INT_MAX} << "-2147483648" << "0(2147483647)";
    }
    void removeKey()
    {
        QFETCH(std::vector<int>, keys);
        QFETCH(QString, removed);
        QFETCH(QString, tree);
        Window w;
        w.SetGrid(keys);
        w.Click(w->Button1);
        const int logged = w.LogCount();
        w.Type(removed);
        w.Click(w->Button7);
        QVERIFY(w.recorder.boxes.empty());
        QCOMPARE(w.LogCount(), logged);
        QCOMPARE(TreeText(Root), tree);
        QCOMPARE(OutlineText(w->TreeView1->Items), tree);
        // The expected keys are worked out apart from the expected text, so CheckTree tests the
        // result against the input rather than against the table.
        std::set<int> left(keys.begin(), keys.end());
        left.erase(ReadKey(removed));
        QCOMPARE(CheckTree(Root, left), QString());
    }

    void removeKeyDeepExampleListsInOrder()
    {
        Window w;
        w.SetGrid(std::vector<int>{50, 30, 70, 20, 40, 35, 45, 42});
        w.Click(w->Button1);
        w.Type(QStringLiteral("50"));
        w.Click(w->Button7);
        QCOMPARE(w.Logged(w->Button10), NumberTexts(std::vector<int>{20, 30, 35, 40, 42, 45, 70}));
    }

    void removeAbsentKeyShowsTheNoticeOnce_data()
    {
        QTest::addColumn<std::vector<int>>("keys");
        QTest::newRow("in a tree") << Seven;
        QTest::newRow("empty tree") << std::vector<int>{};
    }
    void removeAbsentKeyShowsTheNoticeOnce()
    {
        QFETCH(std::vector<int>, keys);
        Window w;
        if (!keys.empty()) {
            w.SetGrid(keys);
            w.Click(w->Button1);
        }
        const QString outline = OutlineText(w->TreeView1->Items);
        const int logged = w.LogCount();
        w.Type(QStringLiteral("55"));
        w.Click(w->Button7);
        // One box per click, however deep the search went before it failed.
        QCOMPARE(w.recorder.boxes.size(), size_t(1));
        QCOMPARE(w.recorder.boxes[0].Text, QStringLiteral("NOT Key!"));
        QCOMPARE(w.recorder.boxes[0].Icon, TMsgIcon::None);
        QCOMPARE(w.recorder.boxes[0].Caption, Application->Title());
        QCOMPARE(OutlineText(w->TreeView1->Items), outline);
        QCOMPARE(w.LogCount(), logged);
        QCOMPARE(CheckTree(Root, {keys.begin(), keys.end()}), QString());
    }

    void deleteWithBadTextChangesNothing()
    {
        Window w;
        w.SetGrid(Seven);
        w.Click(w->Button1);
        // Leading spaces alone are accepted, as the "  $10" row of setBuildsTrees_data shows; it
        // is the trailing space that makes this unreadable.
        w.Type(QStringLiteral(" 50 "));
        w.Click(w->Button7);
        QCOMPARE(w.recorder.boxes.size(), size_t(1));
        QCOMPARE(w.recorder.boxes[0].Text, QStringLiteral("' 50 ' is not a valid integer value."));
        QCOMPARE(TreeText(Root), SevenTree);
    }

    void listings_data()
    {
        QTest::addColumn<std::vector<int>>("keys");
        QTest::addColumn<int>("button");  // 3, 10, 11
        QTest::addColumn<std::vector<int>>("listed");
        QTest::newRow("pre-order") << Seven << 3 << std::vector<int>{50, 30, 20, 40, 70, 60, 80};
        QTest::newRow("in-order") << Seven << 10 << std::vector<int>{20, 30, 40, 50, 60, 70, 80};
        QTest::newRow("post-order") << Seven << 11 << std::vector<int>{20, 40, 30, 60, 80, 70, 50};
        // These rows give 5(9(8(7)),2(3(4),1)), with lone children on both sides, so a walk that
        // mishandles a missing child lists something else.
        const std::vector<int> lopsided = {5, 2, 9, 1, 3, 4, 8, 7};
        QTest::newRow("pre-order lopsided") << lopsided << 3 << std::vector<int>{5, 2, 1, 3, 4, 9, 8, 7};
        QTest::newRow("in-order lopsided") << lopsided << 10 << std::vector<int>{1, 2, 3, 4, 5, 7, 8, 9};
        QTest::newRow("post-order lopsided") << lopsided << 11 << std::vector<int>{1, 4, 3, 2, 7, 8, 9, 5};
        for (int b : {3, 10, 11})
            QTest::newRow(qPrintable(QStringLiteral("empty %1").arg(b))) << std::vector<int>{} << b << std::vector<int>{};
    }
    void listings()
    {
        QFETCH(std::vector<int>, keys);
        QFETCH(int, button);
        QFETCH(std::vector<int>, listed);
        Window w;
        if (!keys.empty()) {
            w.SetGrid(keys);
            w.Click(w->Button1);
        }
        // The data row can only carry a number, because the buttons belong to the window created
        // in this test.
        TButton* b = button == 3 ? w->Button3 : button == 10 ? w->Button10 : w->Button11;
        const QString outline = OutlineText(w->TreeView1->Items);
        QCOMPARE(w.Logged(b), NumberTexts(listed));
        // Pressed again, the same listing again, with nothing in between.
        QCOMPARE(w.Logged(b), NumberTexts(listed));
        QCOMPARE(OutlineText(w->TreeView1->Items), outline);
    }

    // The root of each part is the key at index n/2 of its sorted keys, the upper one of two
    // middles: for 1 to 4 that is 3, leaving 1 and 2 on the left, whose own middle is 2. The order
    // of insertion therefore makes no difference.
    void balance_data()
    {
        QTest::addColumn<std::vector<int>>("keys");
        QTest::addColumn<QString>("tree");
        QTest::newRow("empty") << std::vector<int>{} << "";
        QTest::newRow("one") << std::vector<int>{4} << "4";
        QTest::newRow("1,2") << std::vector<int>{1, 2} << "2(1)";
        QTest::newRow("2,1") << std::vector<int>{2, 1} << "2(1)";
        QTest::newRow("1..4") << std::vector<int>{1, 2, 3, 4} << "3(4,2(1))";
        QTest::newRow("4..1") << std::vector<int>{4, 3, 2, 1} << "3(4,2(1))";
        QTest::newRow("1..7 chain") << std::vector<int>{1, 2, 3, 4, 5, 6, 7} << "4(6(7,5),2(3,1))";
        QTest::newRow("seven") << Seven << "50(70(80,60),30(40,20))";
    }
    void balance()
    {
        QFETCH(std::vector<int>, keys);
        QFETCH(QString, tree);
        Window w;
        if (!keys.empty()) {
            w.SetGrid(keys);
            w.Click(w->Button1);
        }
        // Listed before balancing, to be compared with the listing afterwards: Balance may change
        // the shape but not the keys or their order.
        const QStringList ascending = w.Logged(w->Button10);
        const int logged = w.LogCount();
        w.Click(w->Button4);
        QCOMPARE(w.LogCount(), logged);
        QCOMPARE(TreeText(Root), tree);
        QCOMPARE(OutlineText(w->TreeView1->Items), tree);
        QCOMPARE(CheckTree(Root, {keys.begin(), keys.end()}), QString());
        QCOMPARE(w.Logged(w->Button10), ascending);
        // Balancing a balanced tree must give the same tree again.
        w.Click(w->Button4);
        QCOMPARE(TreeText(Root), tree);
        QVERIFY(w.recorder.boxes.empty());
    }

    void balanceGivesLeastHeight()
    {
        // The sizes sit on both sides of where the height steps up: 7 keys fit in 3 levels, 8 need
        // 4, 15 still fit in 4, and 16 need 5.
        for (int n : {0, 1, 2, 3, 7, 8, 15, 16, 100, 1000}) {
            Window w;
            std::vector<int> keys(n);
            for (int i = 0; i < n; ++i)
                keys[i] = i * 3;  // ascending: a chain before balancing
            w.SetGrid(keys);
            if (n)
                w.Click(w->Button1);
            w.Click(w->Button4);
            int least = 0;
            // A tree of h levels holds at most 2^h - 1 keys, so this finds the smallest h that has
            // room for n: 0 for no keys, 10 for 1000.
            while ((1 << least) - 1 < n)
                ++least;
            QCOMPARE(TreeHeight(Root), least);
            QCOMPARE(CheckTree(Root, {keys.begin(), keys.end()}), QString());
        }
    }

    // The routines called on their own, with no window to write into: a duplicate, the
    // pictures, the listings and an absent key do their work on the tree and show nothing
    // but the notice.
    void treeRoutinesWorkWithoutAWindow()
    {
        // Form1 is the global pointer to the window, so the windows of earlier tests must be gone
        // by now.
        QVERIFY(!Form1);
        // The notice does not need a window, so a recorder of its own has to catch it here.
        BoxRecorder recorder;
        Node* root = NewNode(5);
        InsertKey(root, 3);
        InsertKey(root, 5);
        InsertKey(root, 8);
        ListSideways(root, 0);
        ListPreOrder(root);
        ListInOrder(root);
        ListPostOrder(root);
        ShowOutline(root);
        // RemoveKey hands back the root, which may be a different node afterwards, so the result
        // has to be stored. Here 4 is absent and the tree stays as it is.
        root = RemoveKey(root, 4);
        QCOMPARE(recorder.boxes.size(), size_t(1));
        QCOMPARE(recorder.boxes[0].Text, QStringLiteral("NOT Key!"));
        // This one does change the root: 5 has two children, and 3, the largest key on its left,
        // takes its place.
        root = RemoveKey(root, 5);
        QCOMPARE(CheckTree(root, {3, 8}), QString());
        FreeTree(root);
    }
};

BSTREE_TEST_MAIN(CommandsTest)
#include "tst_commands.moc"
