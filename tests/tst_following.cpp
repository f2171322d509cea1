// What the drawing window keeps from one step to the next, and when it must let it go: the
// outline and the drawing follow each other's current node through the steps of long
// searches, where the way down to an item is kept from step to step, after a command that
// rebuilds the tree and the outline, after a jump, and beyond the few levels a step looks
// back along the way, and across a step that hangs a leaf or takes one away (the current
// node told once, the way down kept and renumbered); and the steps' identity, which says
// when what was kept of their nodes no longer holds.
#include "drawingstepshelpers.h"

#include <QCheckBox>
#include <QItemSelectionModel>
#include <QSignalSpy>

#include "platform/comctrls.h"
#include "testtrees.h"
#include "window/commandsteps.h"
#include "window/steppath.h"

namespace {

// The outline's current item's text, and the keys of its ancestors up to the top, which
// say its place: the item of another node with the same text would have other ones.
QString OutlineCurrent(Window& w)
{
    const TTreeNode* item = w->TreeView1->ItemAt(w->TreeView1->currentIndex());
    QStringList place;
    for (; item; item = item->Parent())
        place.prepend(item->Text());
    return place.join(u'/');
}

// The same place, from the tree: the keys from the root down to key.
QString TreePlace(int key)
{
    QStringList place;
    for (const Node* n = Root; n; n = key < n->Key ? n->Left : n->Right) {
        place << QString::number(n->Key);
        if (n->Key == key)
            return place.join(u'/');
    }
    return QStringLiteral("(not in the tree)");
}

std::vector<int> Sorted(int n)
{
    std::vector<int> keys(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
        keys[static_cast<std::size_t>(i)] = 10 * i;
    return keys;
}

// The same keys in the order named: "ascending", "descending", or "shuffled" (a fixed
// order of them that is neither).
std::vector<int> Rows(int n, const QString& order)
{
    std::vector<int> rows = Sorted(n);
    if (order == QLatin1String("descending"))
        std::reverse(rows.begin(), rows.end());
    else if (order == QLatin1String("shuffled"))
        for (std::size_t i = 0; i < rows.size(); ++i)
            rows[i] = 10 * static_cast<int>((i * 37) % rows.size());
    return rows;
}

}  // namespace

class FollowingTest : public QObject {
    Q_OBJECT

private:
    // Each step of the search shown, taken with key (',' '.' Home End), leaves the outline
    // on the item of the drawing's current node.
    void check(Window& w, DrawingWindow* d, const char* what)
    {
        const QString at = QStringLiteral("%1, step %2").arg(what).arg(d->steps()->model().current());
        QVERIFY2(OutlineCurrent(w) == TreePlace(CurrentKey(d)),
                 qPrintable(at + QStringLiteral(": ...") + OutlineCurrent(w).right(40) + QStringLiteral(" for ") +
                            QString::number(CurrentKey(d))));
    }
    void find(Window& w, int key)
    {
        w.Type(QString::number(key));
        w.Click(w->Button2);
    }

private slots:
    void theOutlineFollowsTheStepsOfALongSearch()
    {
        Window w;
        // A chain of 150 keys, longer than a step looks back along the way.
        QVERIFY(OpenDrawing(w, Sorted(150)));
        DrawingWindow* d = Drawing(w);
        DrawingSteps* s = d->steps();
        find(w, 1490);
        QVERIFY(s->model().count() > 150);
        s->first();
        check(w, d, "first");
        for (int k = 1; k < s->model().count(); ++k) {
            s->forward();
            check(w, d, "forward");
        }
        for (int k = 0; k < 3; ++k) {
            s->back();
            check(w, d, "back");
        }
        // From the deepest node to the root and back at once.
        s->first();
        check(w, d, "a jump up");
        s->last();
        check(w, d, "a jump down");

        // Delete rebuilds the tree and the outline: the items of before are gone.
        w.Type(QStringLiteral("700"));
        w.Click(w->Button7);
        s->last();
        find(w, 1490);
        for (s->first(); s->model().current() < s->model().count() - 1; s->forward())
            check(w, d, "after Delete");
        check(w, d, "after Delete, the end");

        // Balance makes another shape of the same keys: the way down is another.
        w.Click(w->Button4);
        s->last();
        find(w, 10);
        for (s->first(); s->model().current() < s->model().count() - 1; s->forward())
            check(w, d, "after Balance");
        for (int k = 0; k < 3; ++k) {
            s->back();
            check(w, d, "after Balance, back");
        }
    }

    // A long Set opens on its result, and its steps and the ways down to its last node are
    // made a moment later: the first steps back land the outline on their nodes' items.
    void theOutlineFollowsTheFirstStepsBackIntoALongSet()
    {
        Window w;
        QVERIFY(OpenDrawing(w, Sorted(150)));
        DrawingWindow* d = Drawing(w);
        DrawingSteps* s = d->steps();
        w.Click(w->Button1);
        QTest::qWait(400);
        for (int k = 0; k < 3; ++k) {
            s->back();
            check(w, d, "back into Set");
        }
        s->last();
        check(w, d, "Set's last step");
    }

    // A step back into Set takes its last row's leaf away; were the leaf current, the drawing
    // has no node of it for a moment. The outline is moved once, to the step's node, not to
    // the root first and back (on a long chain, two scrolls through all its rows).
    void aLeafTakenAwayMovesTheOutlineOnce_data()
    {
        QTest::addColumn<bool>("sorted");
        QTest::newRow("a sorted chain") << true;
        QTest::newRow("shuffled keys") << false;
    }
    void aLeafTakenAwayMovesTheOutlineOnce()
    {
        QFETCH(bool, sorted);
        Window w;
        QVERIFY(OpenDrawing(w, SevenKeys));
        DrawingWindow* d = Drawing(w);
        DrawingSteps* s = d->steps();
        const std::vector<int> rows = Rows(60, sorted ? "ascending" : "shuffled");
        w.SetGrid(rows);
        w.Click(w->Button1);
        TreeDrawingView* v = d->view();
        v->setCurrent(v->layout().find(rows.back()));
        check(w, d, "the last row's leaf");
        QSignalSpy outline(w->TreeView1->selectionModel(), &QItemSelectionModel::currentChanged);
        QSignalSpy drawing(v, &TreeDrawingView::currentChanged);
        QTest::keyClick(v, Qt::Key_Comma);
        QCOMPARE(s->model().current(), s->model().count() - 2);
        QVERIFY(v->layout().find(rows.back()) < 0);
        QVERIFY(CurrentKey(d) != v->layout().at(v->layout().root()).key);
        QCOMPARE(drawing.count(), 1);
        QCOMPARE(outline.count(), 1);
        check(w, d, "one step back");
        // Nothing is left to tell once the event loop has run.
        QCoreApplication::processEvents();
        QCOMPARE(drawing.count(), 1);
        check(w, d, "one step back, later");
    }

    // The view's part of it: with its tree's news held, a current leaf taken away leaves no
    // current till the step names its own, which alone is told; the root is made current
    // and told only when no step names one, and at once when the news are not held.
    void aCurrentLeafTakenAwayWaitsForTheStepsNode_data()
    {
        QTest::addColumn<bool>("held");
        QTest::addColumn<int>("stepKey");  // the step's node, or 0 for none
        QTest::addColumn<QList<int>>("told");
        QTest::newRow("held, a step's node") << true << 40 << QList<int>{40};
        QTest::newRow("held, the root as the step's node") << true << 50 << QList<int>{50};
        QTest::newRow("held, no step") << true << 0 << QList<int>{50};
        QTest::newRow("not held") << false << 0 << QList<int>{50};
    }
    void aCurrentLeafTakenAwayWaitsForTheStepsNode()
    {
        QFETCH(bool, held);
        QFETCH(int, stepKey);
        QFETCH(QList<int>, told);
        const TestTree t = Build({50, 30, 70, 20, 40, 60, 80});
        TreeDrawingView v;
        v.setTree(
            static_cast<const TestNode*>(t.root), [](const TestNode* n) { return n->left; },
            [](const TestNode* n) { return n->right; }, [](const TestNode* n) { return n->key; });
        v.setCurrent(v.layout().find(20));
        QList<int> keys;
        connect(&v, &TreeDrawingView::currentChanged, this, [&](int i) { keys << v.layout().at(i).key; });
        v.setTreeNewsHeld(held);
        QVERIFY(v.unhangLeaf(v.layout().find(20)));
        v.setTreeNewsHeld(false);
        if (held)
            QVERIFY(keys.isEmpty());
        if (stepKey)
            v.setStepMarks({}, v.layout().find(stepKey), false, 0, {});
        QCoreApplication::processEvents();
        QCOMPARE(keys, told);
        QCOMPARE(v.layout().at(v.current()).key, told.back());
    }

    // Steps that hang a leaf or take one away keep the way down from the step before,
    // renumbered where the leaf moved the drawing's places: each step's lit path must be the
    // one a search of the drawn tree finds afresh, whether the leaves come at the end of the
    // in-order (a chain growing down), at its start (every place moves) or in between.
    void aPathKeptAcrossALeafNamesThePlacesFoundAfresh_data()
    {
        QTest::addColumn<QString>("order");
        QTest::newRow("ascending") << "ascending";
        QTest::newRow("descending") << "descending";
        QTest::newRow("shuffled") << "shuffled";
    }
    void aPathKeptAcrossALeafNamesThePlacesFoundAfresh()
    {
        QFETCH(QString, order);
        Window w;
        QVERIFY(OpenDrawing(w, SevenKeys));
        DrawingWindow* d = Drawing(w);
        DrawingSteps* s = d->steps();
        const TreeDrawingView* v = d->view();
        // Long enough that the steps are made after the result shows, as for a long Set.
        const std::vector<int> rows = Rows(200, order);
        w.SetGrid(rows);
        w.Click(w->Button1);
        QTRY_COMPARE(s->model().count(), 202);
        const auto agrees = [&](const char* what) {
            const QString at = QStringLiteral("%1, step %2").arg(what).arg(s->model().current());
            QVERIFY2(d->view()->layout().find(rows[static_cast<std::size_t>(s->model().current() - 2)]) >= 0,
                     qPrintable(at + QStringLiteral(": the row's leaf is not drawn")));
            const std::vector<int> afresh = v->layout().path(CurrentKey(d));
            QVERIFY2(v->marks().path == afresh, qPrintable(at + QStringLiteral(": the lit path is not the tree's")));
            QCOMPARE(s->model().depth() + 1, static_cast<int>(afresh.size()));
        };
        for (int k = 0; k < 6; ++k) {
            s->back();
            agrees("back");
        }
        for (int k = 0; k < 3; ++k) {
            s->forward();
            agrees("forward");
        }
        s->back();
        agrees("back again");
    }

    // The kept path ends at a leaf that a step takes away: the leaf is off the path then,
    // and a search for it finds nothing, as one from the root does.
    void aPathKeptToALeafTakenAwayEndsAboveIt()
    {
        Window w;
        QVERIFY(OpenDrawing(w, SevenKeys));
        w.SetGrid(std::vector<int>{50, 30, 70, 20, 40});
        w.Click(w->Button1);
        DrawingSteps* s = Drawing(w)->steps();
        s->last();
        TreeSteps model = s->model();
        const auto layOut = [&](TreeDrawingLayout& l) {
            l.build(
                model.root(), [&](const TreeSteps::Node* n) { return model.left(n); },
                [&](const TreeSteps::Node* n) { return model.right(n); }, TreeSteps::key, TreeDrawingMetrics{});
        };
        TreeDrawingLayout layout;
        layOut(layout);
        TreeSteps::LeafChange change;
        QVERIFY(model.leafChange(model.current(), change));
        const TreeSteps::Node* leaf = change.leaf;
        QCOMPARE(leaf->key, 40);
        StepPath path;
        QCOMPARE(path.find(model, layout, leaf), 2);
        const int at = layout.find(40);
        model.goTo(model.current() - 1);
        QVERIFY(layout.unhangLeaf(at));
        path.leafTaken(leaf, at, layout.size());
        QCOMPARE(path.find(model, layout, leaf), -1);
        QVERIFY(path.places().empty());
        // The path to the node above it is the one found afresh.
        QCOMPARE(path.find(model, layout, change.parent), 1);
        TreeDrawingLayout afresh;
        layOut(afresh);
        QCOMPARE(path.places(), afresh.path(30));
    }

    // The steps' nodes may move wherever the model is made, its tree before read, or it is
    // copied or assigned; they stay while it only goes from step to step.
    void theStepsIdentityChangesWhereverTheirNodesMayMove()
    {
        Window w;
        QVERIFY(OpenDrawing(w, SevenKeys));
        DrawingSteps* s = Drawing(w)->steps();
        find(w, 40);
        const std::uint64_t found = s->model().identity();
        s->first();
        s->last();
        QCOMPARE(s->model().identity(), found);
        find(w, 60);
        QVERIFY(s->model().identity() != found);
        const std::uint64_t again = s->model().identity();
        TreeSteps copy = s->model();
        QVERIFY(copy.identity() != again);
        const std::uint64_t copied = copy.identity();
        copy = s->model();
        QVERIFY(copy.identity() != copied && copy.identity() != again);
        const std::uint64_t assigned = copy.identity();
        SetStepsBefore(copy, Root);
        QVERIFY(copy.identity() != assigned);
        const std::uint64_t read = copy.identity();
        copy.make(TreeCommand::Find, 40, {});
        QVERIFY(copy.identity() != read);
        QCOMPARE(s->model().identity(), again);
    }
};

BSTREE_TEST_MAIN(FollowingTest)
#include "tst_following.moc"
