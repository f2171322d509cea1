// The outline's view beside what Qt's tree view does: a double click on an item with
// children, items added and everything expanded outside a batch, a collapse through the
// rows model.
#include <QApplication>
#include <QLineEdit>
#include <QScrollBar>
#include <QStyleHints>
#include <QTest>
#include <algorithm>
#include <deque>
#include <functional>

#include "testmain.h"
#include "widgets/outlinemodel.h"
#include "widgets/outlinerows.h"
#include "widgets/outlineview.h"

namespace {

// A chain of items under a root, each with a leaf beside it, in a shown view.
struct Outline {
    OutlineModel model;
    OutlineView view;
    std::deque<OutlineNode> nodes;
    OutlineNode* root = nullptr;
    explicit Outline(int depth)
    {
        OutlineNode* up = nullptr;
        for (int i = 0; i < depth; ++i) {
            OutlineNode* node = Add(up, QStringLiteral("n%1").arg(i));
            Add(up, QStringLiteral("leaf%1").arg(i));
            if (!root)
                root = node;
            up = node;
        }
        view.setTreeModel(&model);
        view.resize(200, 120);
        view.show();
        view.setFocus();
        QApplication::processEvents();
    }
    OutlineNode* Add(OutlineNode* up, const QString& text)
    {
        nodes.emplace_back();
        model.append(up, &nodes.back(), text);
        return &nodes.back();
    }
    QString Current() const { return view.currentIndex().data().toString(); }
};

}  // namespace

class OutlineDiffTest : public QObject {
    Q_OBJECT

private slots:
    // A double click on the text of the current item toggles it, and no rename editor
    // opens, not even once the double-click interval has passed.
    void aDoubleClickTogglesWithoutRenaming()
    {
        const struct {
            const char* name;
            bool children;
        } cases[] = {{"an item with children", true}, {"a leaf", false}};
        for (const auto& c : cases) {
            Outline o(3);
            const QModelIndex index = o.view.model()->index(c.children ? 0 : 1, 0);
            o.view.setCurrentIndex(index);
            const bool wasOpen = index.data(OutlineModel::ExpandedRole).toBool();
            const QPoint at = o.view.textRect(index).center();
            // What a user's double click is: press, release, press as a double click, release.
            QTest::mouseClick(o.view.viewport(), Qt::LeftButton, {}, at);
            QTest::mouseDClick(o.view.viewport(), Qt::LeftButton, {}, at);
            QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 100);
            const QList<QLineEdit*> editors = o.view.findChildren<QLineEdit*>();
            QVERIFY2(std::none_of(editors.begin(), editors.end(), [](QLineEdit* e) { return e->isVisible(); }), c.name);
            if (c.children)
                QVERIFY2(o.view.model()->index(0, 0).data(OutlineModel::ExpandedRole).toBool() != wasOpen, c.name);
        }
    }

    // Outside a batch, adding an item or expanding everything keeps the current item, the
    // selection and the scroll position, as Qt's tree view does with inserted rows.
    void changesOutsideABatchKeepTheViewsPlace()
    {
        const struct {
            const char* name;
            std::function<void(Outline&)> change;
            int rowsAfter;  // of 2 * 20 items with only the root's children shown at first
        } cases[] = {
            {"an item added at the top level", [](Outline& o) { o.Add(nullptr, QStringLiteral("new")); }, -1},
            {"an item added under an expanded one", [](Outline& o) { o.Add(o.root, QStringLiteral("new")); }, -1},
            {"everything expanded", [](Outline& o) { o.view.rows()->expandAll(); }, 40},
        };
        for (const auto& c : cases) {
            Outline o(20);
            OutlineRows* rows = o.view.rows();
            // Open the chain far enough to scroll: the root and its next ten.
            OutlineNode* node = o.root;
            for (int i = 0; i < 10; ++i, node = node->firstChild())
                rows->setExpanded(node, true);
            QApplication::processEvents();
            const int before = rows->rowCount();
            o.view.setCurrentIndex(o.view.model()->index(12, 0));
            o.view.verticalScrollBar()->setValue(5);
            const QString current = o.Current();
            const quint64 resets = rows->resets();
            c.change(o);
            QApplication::processEvents();
            QVERIFY2(rows->resets() == resets, c.name);
            QVERIFY2(o.Current() == current, qPrintable(QStringLiteral("%1: %2").arg(c.name, o.Current())));
            QVERIFY2(o.view.selectionModel()->isSelected(o.view.currentIndex()), c.name);
            QVERIFY2(o.view.verticalScrollBar()->value() == 5, c.name);
            QVERIFY2(rows->rowCount() == (c.rowsAfter < 0 ? before + 1 : c.rowsAfter), c.name);
        }
    }

    // A collapse that hides the current item makes the collapsed one current, whether the
    // view or the rows model does it.
    void aCollapseKeepsTheCurrentItemOnTheBranch()
    {
        const struct {
            const char* name;
            std::function<void(Outline&, OutlineNode*)> collapse;
        } cases[] = {
            {"the view", [](Outline& o, OutlineNode* n) { o.view.setExpanded(o.view.indexOf(n), false); }},
            {"the rows model", [](Outline& o, OutlineNode* n) { o.view.rows()->setExpanded(n, false); }},
        };
        for (const auto& c : cases) {
            Outline o(5);
            o.view.rows()->expandAll();
            OutlineNode* second = o.root->firstChild();
            o.view.setCurrentIndex(o.view.model()->index(4, 0));
            QVERIFY(o.Current() != QStringLiteral("n1"));
            c.collapse(o, second);
            QVERIFY2(o.Current() == QStringLiteral("n1"), qPrintable(QStringLiteral("%1: %2").arg(c.name, o.Current())));
        }
    }
};

BSTREE_TEST_MAIN(OutlineDiffTest)
#include "tst_outlinediff.moc"
