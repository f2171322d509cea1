// The outline's tree model and the rows it shows, checked by Qt's model tester, and what
// a screen reader is told of them: a tree whose items keep their identity and answer for
// their depth and states.
#include <QAbstractItemModelTester>
#include <QAccessible>
#include <deque>
#include <random>

#include "outlines.h"
#include "samples.h"
#include "testmain.h"
#include "widgets/outline/outlinemodel.h"
#include "widgets/outline/outlinerows.h"
#include "widgets/outline/outlineview.h"

namespace {

// A tree model with the items it links, kept in a deque as the platform keeps its blocks.
struct Tree {
    OutlineModel model;
    std::deque<OutlineNode> nodes;

    OutlineNode* Add(OutlineNode* parent, const QString& text)
    {
        OutlineNode* node = &nodes.emplace_back();
        model.append(parent, node, text);
        return node;
    }
    // The seven-key example's tree, item for item.
    void Seven() { AddTree(nullptr, SevenTree, 0); }
    // Adds the item that a tree's text ("50(70,30)": a text, its children in brackets)
    // names from at, with its children, below parent; returns where its text ends.
    qsizetype AddTree(OutlineNode* parent, const QString& tree, qsizetype at)
    {
        qsizetype end = at;
        while (end < tree.size() && !QStringLiteral("(,)").contains(tree[end]))
            ++end;
        OutlineNode* node = Add(parent, tree.mid(at, end - at));
        if (end < tree.size() && tree[end] == QLatin1Char('(')) {
            do
                end = AddTree(node, tree, end + 1);
            while (tree[end] == QLatin1Char(','));
            ++end;
        }
        return end;
    }
};

QStringList Shown(const OutlineRows& rows)
{
    QStringList out;
    for (int r = 0; r < rows.rowCount(); ++r) {
        const OutlineNode* node = rows.nodeAt(r);
        QString row = QString(node->depth(), QLatin1Char('.')) + node->text();
        if (node->childCount() && !rows.isExpanded(node))
            row += QLatin1Char('+');
        out << row;
    }
    return out;
}

// What a screen reader reads of an item: its text and its states.
QString Read(QAccessibleInterface* item)
{
    const QAccessible::State s = item->state();
    QString out = item->text(QAccessible::Name);
    if (s.expandable)
        out += s.expanded ? QStringLiteral(" expanded") : s.collapsed ? QStringLiteral(" collapsed") : QStringLiteral(" ?");
    if (s.selected)
        out += QStringLiteral(" selected");
    if (s.focused)
        out += QStringLiteral(" focused");
    return out;
}

// A shown outline of a(b(c), d) and e, fully expanded.
struct ShownOutline {
    TTreeView view;
    TTreeNode* a;
    TTreeNode* b;
    ShownOutline()
    {
        TTreeNodes* items = view.Items;
        a = items->AddChild(nullptr, QStringLiteral("a"));
        b = items->AddChild(a, QStringLiteral("b"));
        items->AddChild(b, QStringLiteral("c"));
        items->AddChild(a, QStringLiteral("d"));
        items->AddChild(nullptr, QStringLiteral("e"));
        items->FullExpand();
        FlushDeferred();
        view.resize(200, 200);
        view.show();
    }
};

// The events a screen reader is sent, recorded while a Listener lives, as "focus ROW" for
// an item that becomes current and "expansion ROW" for a change of an item's expanded and
// collapsed states.
class Listener {
public:
    Listener()
    {
        heard().clear();
        previous = QAccessible::installUpdateHandler(&Record);
    }
    ~Listener() { QAccessible::installUpdateHandler(previous); }
    // What was heard since the last call, in order, joined by ", ".
    QString Take() { return std::exchange(heard(), {}).join(QStringLiteral(", ")); }

private:
    static QStringList& heard()
    {
        static QStringList events;
        return events;
    }
    static void Record(QAccessibleEvent* event)
    {
        if (event->type() == QAccessible::Focus)
            heard() << QStringLiteral("focus %1").arg(event->child());
        if (event->type() == QAccessible::StateChanged) {
            const QAccessible::State s = static_cast<QAccessibleStateChangeEvent*>(event)->changedStates();
            heard() << QStringLiteral("%1 %2").arg(s.expanded && s.collapsed ? "expansion" : "state").arg(event->child());
        }
    }
    QAccessible::UpdateHandler previous;
};

}  // namespace

class OutlineModelTest : public QObject {
    Q_OBJECT

private slots:
    void passesTheModelTester()
    {
        // Every change, made one by one and in a batch, checked as it happens.
        Tree t;
        OutlineRows rows(&t.model);
        QAbstractItemModelTester treeTester(&t.model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QAbstractItemModelTester rowsTester(&rows, QAbstractItemModelTester::FailureReportingMode::QtTest);
        t.Seven();
        QCOMPARE(Shown(rows), QStringList({"50+"}));
        rows.expandAll();
        QCOMPARE(Shown(rows), QStringList({"50", ".70", "..80", "..60", ".30", "..40", "..20"}));
        const QModelIndex seventy = t.model.index(0, 0, t.model.index(0, 0));
        QCOMPARE(seventy.data().toString(), QStringLiteral("70"));
        QCOMPARE(seventy.data(OutlineModel::DepthRole).toInt(), 1);
        QCOMPARE(t.model.parent(t.model.index(1, 0, seventy)), seventy);
        QVERIFY(t.model.setData(t.model.index(1, 0, seventy), QStringLiteral("65")));
        QCOMPARE(rows.index(3).data().toString(), QStringLiteral("65"));
        rows.setExpanded(OutlineModel::nodeAt(seventy), false);
        QCOMPARE(Shown(rows), QStringList({"50", ".70+", ".30", "..40", "..20"}));
        QVERIFY(rows.setData(rows.index(4), QStringLiteral("25")));
        QCOMPARE(OutlineModel::nodeAt(t.model.index(1, 0, t.model.index(1, 0, t.model.index(0, 0))))->text(),
                 QStringLiteral("25"));

        t.model.beginBatch();
        t.model.clear();
        t.nodes.clear();
        QCOMPARE(rows.rowCount(), 0);
        t.Seven();
        t.Add(nullptr, QStringLiteral("90"));
        t.model.endBatch();
        // A cleared model starts with every item collapsed again.
        QCOMPARE(Shown(rows), QStringList({"50+", "90"}));
        QCOMPARE(t.model.nodeCount(), 8);
        t.model.clear();
        QCOMPARE(rows.rowCount(), 0);
    }

    void rowOfFollowsEveryExpansion()
    {
        // Random trees, random expansions: the row of every item is where the rows show it.
        std::mt19937 random(7);
        for (int round = 0; round < 20; ++round) {
            Tree t;
            std::vector<OutlineNode*> all;
            for (int i = 0; i < 60; ++i) {
                OutlineNode* parent = all.empty() || random() % 5 == 0 ? nullptr : all[random() % all.size()];
                all.push_back(t.Add(parent, QString::number(i)));
            }
            OutlineRows rows(&t.model);
            for (int step = 0; step < 40; ++step) {
                OutlineNode* node = all[random() % all.size()];
                switch (random() % 4) {
                case 0: rows.expandSubtree(node); break;
                case 1: rows.expandAll(); break;
                default: rows.setExpanded(node, !rows.isExpanded(node)); break;
                }
                for (OutlineNode* n : all) {
                    int shown = -1;
                    for (int r = 0; r < rows.rowCount(); ++r)
                        if (rows.nodeAt(r) == n)
                            shown = r;
                    QVERIFY2(rows.rowOf(n) == shown, qPrintable(QStringLiteral("round %1 step %2 item %3: row %4, shown at %5")
                                                                   .arg(round).arg(step).arg(n->text()).arg(rows.rowOf(n)).arg(shown)));
                }
            }
        }
    }

    void deepChainRowsAndSubtree()
    {
        constexpr int depth = 100000;
        Tree t;
        OutlineNode* node = nullptr;
        std::vector<OutlineNode*> chain;
        for (int i = 0; i < depth; ++i)
            chain.push_back(node = t.Add(node, QString::number(i)));
        OutlineRows rows(&t.model);
        rows.expandSubtree(chain[0]);
        QCOMPARE(rows.rowCount(), depth);
        QCOMPARE(rows.rowOf(chain.back()), depth - 1);
        rows.setExpanded(chain[10], false);
        QCOMPARE(rows.rowCount(), 11);
        QCOMPARE(rows.rowOf(chain.back()), -1);
        rows.setExpanded(chain[10], true);
        QCOMPARE(rows.rowOf(chain.back()), depth - 1);
    }

    void screenReadersGetATree()
    {
        ShownOutline shown;
        TTreeView& view = shown.view;
        TTreeNode* b = shown.b;
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        view.setCurrentIndex(view.model()->index(1, 0));

        QAccessibleInterface* tree = QAccessible::queryAccessibleInterface(&view);
        QVERIFY(tree);
        QCOMPARE(tree->role(), QAccessible::Tree);
        QCOMPARE(tree->childCount(), 5);
        QVERIFY(tree->tableInterface());
        QCOMPARE(tree->tableInterface()->rowCount(), 5);
        QCOMPARE(tree->tableInterface()->columnCount(), 1);
        QStringList read;
        QList<int> lefts;
        for (int i = 0; i < tree->childCount(); ++i) {
            QAccessibleInterface* item = tree->child(i);
            QCOMPARE(item->role(), QAccessible::TreeItem);
            QCOMPARE(item->parent(), tree);
            QCOMPARE(tree->indexOfChild(item), i);
            QCOMPARE(item->tableCellInterface()->rowIndex(), i);
            QCOMPARE(tree->tableInterface()->cellAt(i, 0), item);
            read << Read(item);
            lefts << item->rect().left() - view.viewport()->mapToGlobal(QPoint(0, 0)).x();
        }
        QCOMPARE(read, QStringList({"a expanded", "b expanded selected focused", "c", "d", "e"}));
        // Each item starts where its text does: the depth shows in the position.
        const int indent = view.Indent();
        QCOMPARE(lefts, QList<int>({indent + 1, 2 * indent + 1, 3 * indent + 1, 2 * indent + 1, indent + 1}));
        QCOMPARE(tree->childAt(tree->child(2)->rect().center().x(), tree->child(2)->rect().center().y()), tree->child(2));
        QCOMPARE(tree->tableInterface()->selectedRows(), QList<int>({1}));

        // Items keep their identity while rows above them come and go.
        QAccessibleInterface* e = tree->child(4);
        b->SetExpanded(false);
        QCOMPARE(tree->childCount(), 4);
        QCOMPARE(Read(tree->child(1)), QStringLiteral("b collapsed selected focused"));
        QCOMPARE(tree->child(3), e);
        QCOMPARE(tree->indexOfChild(e), 3);
        // An action opens it again, as the keys do.
        QAccessibleActionInterface* actions = tree->child(1)->actionInterface();
        QVERIFY(actions && actions->actionNames().contains(QStringLiteral("expand")));
        actions->doAction(QStringLiteral("expand"));
        QCOMPARE(Read(tree->child(1)), QStringLiteral("b expanded selected focused"));
        QCOMPARE(tree->child(4), e);
        // Clearing the outline drops its items: none may be asked about a released item.
        view.Items->Clear();
        FlushDeferred();
        QCOMPARE(tree->childCount(), 0);
    }

    void screenReadersHearTheCurrentItemAndItsExpansion()
    {
        ShownOutline shown;
        TTreeView& view = shown.view;
        view.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&view));
        view.setFocus();
        view.setCurrentIndex(view.model()->index(0, 0));
        // Qt sends events only while the accessibility bus is there to take them: this runs
        // in the accessibility check, on a real X server, and is skipped elsewhere.
        if (QGuiApplication::platformName() == QLatin1String("offscreen") ||
            !QTest::qWaitFor([] { return QAccessible::isActive(); }, 10000))
            QSKIP("no accessibility bus");
        Listener listener;

        // The item that becomes current is announced by its row; so is a change of an
        // item's expansion, by keys, by the mouse or by the program. The bridge to the
        // Linux bus passes no change of expansion on, so the current item is then also
        // announced anew, under a new identity, for a screen reader to speak its state.
        QAccessibleInterface* tree = QAccessible::queryAccessibleInterface(&view);
        QTest::keyClick(&view, Qt::Key_Down);
        QCOMPARE(listener.Take(), QStringLiteral("focus 1"));
        const QAccessible::Id before = QAccessible::uniqueId(tree->child(1));
        QTest::keyClick(&view, Qt::Key_Minus);
        QCOMPARE(listener.Take(), QStringLiteral("expansion 1, focus 1"));
        QVERIFY(QAccessible::uniqueId(tree->child(1)) != before);
        QCOMPARE(Read(tree->child(1)), QStringLiteral("b collapsed selected focused"));
        QTest::keyClick(&view, Qt::Key_Down);
        QCOMPARE(listener.Take(), QStringLiteral("focus 2"));
        QAccessibleInterface* d = tree->child(2);
        QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, view.ButtonRect(view.model()->index(1, 0)).center());
        QCOMPARE(listener.Take(), QStringLiteral("expansion 1"));
        QCOMPARE(tree->child(3), d);
        // The program collapsing the current item's parent: as when the user collapses it,
        // the collapsed item becomes current, announced by its row before the others go,
        // and again with its new state.
        shown.a->SetExpanded(false);
        QCOMPARE(listener.Take(), QStringLiteral("focus 0, expansion 0, focus 0"));
        QCOMPARE(view.currentIndex().data().toString(), QStringLiteral("a"));
        // Left goes to the parent, then closes it.
        shown.a->SetExpanded(true);
        view.setCurrentIndex(view.model()->index(2, 0));
        listener.Take();
        QTest::keyClick(&view, Qt::Key_Left);
        QCOMPARE(listener.Take(), QStringLiteral("focus 1"));
        QTest::keyClick(&view, Qt::Key_Left);
        QCOMPARE(listener.Take(), QStringLiteral("expansion 1, focus 1"));
        // * on the top item: a change for the item whose subtree opens.
        view.setCurrentIndex(view.model()->index(0, 0));
        listener.Take();
        QTest::keyClick(&view, Qt::Key_Asterisk);
        QCOMPARE(listener.Take(), QStringLiteral("expansion 0, focus 0"));
        QCOMPARE(view.model()->rowCount(), 5);
        // Coming back to the outline: the outline itself (no row), then its current item.
        view.setCurrentIndex(view.model()->index(3, 0));
        view.clearFocus();
        listener.Take();
        view.setFocus();
        QCoreApplication::processEvents();
        QCOMPARE(listener.Take(), QStringLiteral("focus -1, focus 3"));
    }
};

BSTREE_TEST_MAIN(OutlineModelTest)
#include "tst_outlinemodel.moc"
