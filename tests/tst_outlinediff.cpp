// The outline's view beside what Qt's tree view does: a double click on an item with
// children, items added and everything expanded outside a batch, a collapse through the
// rows model; and both sent the same seeded random steps, compared after each.
//
// BSTREE_OUTLINE_SEQUENCES and BSTREE_OUTLINE_STEPS make the run longer by hand;
// BSTREE_OUTLINE_SEED starts it elsewhere; BSTREE_OUTLINE_TRACE=N prints each step of sequence N.
#include <QApplication>
#include <QLineEdit>
#include <QScopeGuard>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QStyleHints>
#include <QTest>
#include <QTreeView>
#include <algorithm>
#include <deque>
#include <functional>
#include <random>

#include "testmain.h"
#include "widgets/outline/outlinelayout.h"
#include "widgets/outline/outlinemodel.h"
#include "widgets/outline/outlinerows.h"
#include "widgets/outline/outlineview.h"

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

int EnvInt(const char* name, int fallback)
{
    bool ok = false;
    const int value = qEnvironmentVariableIntValue(name, &ok);
    return ok && value > 0 ? value : fallback;
}

QString PathOf(QModelIndex index)
{
    QStringList texts;
    for (; index.isValid(); index = index.parent())
        texts.prepend(index.data().toString());
    return texts.join(QLatin1Char('/'));
}

QString PathOf(const OutlineNode* node)
{
    QStringList texts;
    for (; node; node = node->parent())
        texts.prepend(node->text());
    return texts.join(QLatin1Char('/'));
}

// The path and which item it is: the texts need not differ. The outline's serial numbers
// and the standard items' own count the items in the order both were added.
constexpr int IdRole = Qt::UserRole + 1;

QString Named(const QModelIndex& index)
{
    return index.isValid() ? PathOf(index) + QLatin1Char('#') + index.data(IdRole).toString() : QString();
}

QString Named(const OutlineNode* node)
{
    return node ? PathOf(node) + QLatin1Char('#') + QString::number(node->serial()) : QString();
}

// Qt's tree view's rows as tall as the outline's, so that a page is as many rows in both.
class RowHeight : public QStyledItemDelegate {
public:
    RowHeight(int height, QObject* parent) : QStyledItemDelegate(parent), height(height) {}
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        return {QStyledItemDelegate::sizeHint(option, index).width(), height};
    }

private:
    int height;
};

// The same tree in the outline and in Qt's tree view over a standard item model, each
// item added to both; the items' texts are numbers, for the keyboard search.
struct Pair {
    Outline ours{0};
    QStandardItemModel model;
    QTreeView stock;
    std::vector<OutlineNode*> nodes;
    std::vector<QStandardItem*> items;
    Pair()
    {
        ours.view.setEditTriggers(QAbstractItemView::NoEditTriggers);
        stock.setEditTriggers(QAbstractItemView::NoEditTriggers);
        stock.setHeaderHidden(true);
        stock.setModel(&model);
        stock.setIndentation(ours.view.indentation());
        stock.setFont(ours.view.font());
        // The outline scrolls sideways to its widest row where Qt's tree view clips a
        // column to its width: without the horizontal bars a page is the same height.
        // Wide enough for every row: Qt's tree view loses its current item (none is
        // current, nothing selected) when a key moves it onto an item indented past its
        // column, which the outline shows by scrolling sideways.
        ours.view.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        stock.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        ours.view.resize(1600, 150);
        stock.resize(1600, 150);
        stock.setItemDelegate(new RowHeight(std::max(QFontMetrics(ours.view.font()).height() + 3, OutlineLayout::ButtonSize + 4), &stock));
        stock.show();
        QApplication::processEvents();
    }
    void Clear()
    {
        ours.model.clear();
        ours.nodes.clear();
        model.clear();
        nodes.clear();
        items.clear();
    }
    // Under the parent-th item added so far, or at the top level for -1.
    void Add(int parent, const QString& text)
    {
        nodes.push_back(ours.Add(parent < 0 ? nullptr : nodes[parent], text));
        auto* item = new QStandardItem(text);
        item->setEditable(false);
        item->setData(static_cast<int>(items.size()), IdRole);
        (parent < 0 ? model.invisibleRootItem() : items[parent])->appendRow(item);
        items.push_back(item);
    }
    // The rows each view shows, in order.
    std::vector<QModelIndex> StockRows() const
    {
        std::vector<QModelIndex> rows;
        for (QModelIndex i = model.index(0, 0); i.isValid(); i = stock.indexBelow(i))
            rows.push_back(i);
        return rows;
    }
    // What differs, or nothing: the rows shown, which are expanded, the current item and
    // the selection.
    QString Difference() const
    {
        const std::vector<QModelIndex> theirs = StockRows();
        const QAbstractItemModel* rows = ours.view.model();
        if (static_cast<int>(theirs.size()) != rows->rowCount())
            return QStringLiteral("rows shown: %1 against %2").arg(rows->rowCount()).arg(theirs.size());
        for (int r = 0; r < rows->rowCount(); ++r) {
            const OutlineNode* node = ours.view.nodeAt(rows->index(r, 0));
            if (Named(node) != Named(theirs[r]))
                return QStringLiteral("row %1: %2 against %3").arg(r).arg(Named(node), Named(theirs[r]));
            if (node->childCount() > 0 && ours.view.rows()->isExpanded(node) != stock.isExpanded(theirs[r]))
                return QStringLiteral("row %1 (%2) expanded: %3").arg(r).arg(Named(node)).arg(stock.isExpanded(theirs[r]));
        }
        const QString current = Named(ours.view.nodeAt(ours.view.currentIndex()));
        if (current != Named(stock.currentIndex()))
            return QStringLiteral("current: %1 against %2").arg(current, Named(stock.currentIndex()));
        QStringList selected, theirsSelected;
        for (const QModelIndex& i : ours.view.selectionModel()->selectedIndexes())
            selected << Named(ours.view.nodeAt(i));
        for (const QModelIndex& i : stock.selectionModel()->selectedIndexes())
            theirsSelected << Named(i);
        if (selected != theirsSelected)
            return QStringLiteral("selected: %1 against %2").arg(selected.join(QLatin1Char(',')), theirsSelected.join(QLatin1Char(',')));
        return {};
    }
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

    // Page Up and Page Down go a viewport's height from the current row's top, as in Qt's
    // tree view (a list stops a row short), from the top, the middle and near the end.
    void pagesAreATreeViewsPages()
    {
        const struct {
            const char* name;
            int from;
            std::vector<Qt::Key> keys;
        } cases[] = {
            {"down from the top", 0, {Qt::Key_PageDown, Qt::Key_PageDown}},
            {"down past the end", 25, {Qt::Key_PageDown}},
            {"up from the middle", 14, {Qt::Key_PageUp, Qt::Key_PageUp}},
            {"down, then up", 3, {Qt::Key_PageDown, Qt::Key_PageUp, Qt::Key_PageUp}},
        };
        Pair pair;
        for (int i = 0; i < 30; ++i)
            pair.Add(-1, QString::number(i));
        QApplication::processEvents();
        for (const auto& c : cases) {
            pair.ours.view.setCurrentIndex(pair.ours.view.model()->index(c.from, 0));
            pair.stock.setCurrentIndex(pair.model.index(c.from, 0));
            for (const Qt::Key key : c.keys) {
                QTest::keyClick(&pair.ours.view, key);
                QTest::keyClick(&pair.stock, key);
                const QString difference = pair.Difference();
                QVERIFY2(difference.isEmpty(), qPrintable(QStringLiteral("%1: %2").arg(c.name, difference)));
            }
        }
    }

    // Typed keys go to the next shown item starting with them; the same key again goes on
    // to the next item starting with it. Top level: 71, 50 (with 52, 57 under it), 73.
    void typedKeysFindTheNextShownItem()
    {
        const struct {
            const char* name;
            QString from;
            QString keys;
            QString expected;
            bool asQt;  // Qt's tree view lands there too
        } cases[] = {
            {"one key", QStringLiteral("71"), QStringLiteral("5"), QStringLiteral("50"), true},
            {"two keys", QStringLiteral("71"), QStringLiteral("57"), QStringLiteral("50/57"), true},
            {"the same key twice", QStringLiteral("71"), QStringLiteral("55"), QStringLiteral("50/52"), true},
            {"the same key, wrapping round", QStringLiteral("50/57"), QStringLiteral("77"), QStringLiteral("71"), true},
            {"nothing starts so", QStringLiteral("71"), QStringLiteral("9"), QStringLiteral("71"), true},
            // Qt's tree view searches the top level from its first item and takes 71.
            {"past the current item's parent", QStringLiteral("50/52"), QStringLiteral("7"), QStringLiteral("73"), false},
        };
        const int interval = QApplication::keyboardInputInterval();
        QApplication::setKeyboardInputInterval(80);
        const auto restore = qScopeGuard([interval] { QApplication::setKeyboardInputInterval(interval); });
        Pair pair;
        pair.Add(-1, QStringLiteral("71"));
        pair.Add(-1, QStringLiteral("50"));
        pair.Add(1, QStringLiteral("52"));
        pair.Add(1, QStringLiteral("57"));
        pair.Add(-1, QStringLiteral("73"));
        pair.ours.view.rows()->expandAll();
        pair.stock.expandAll();
        QApplication::processEvents();
        for (const auto& c : cases) {
            const std::vector<QModelIndex> rows = pair.StockRows();
            for (size_t r = 0; r < rows.size(); ++r)
                if (PathOf(rows[r]) == c.from) {
                    pair.stock.setCurrentIndex(rows[r]);
                    pair.ours.view.setCurrentIndex(pair.ours.view.model()->index(static_cast<int>(r), 0));
                }
            QTest::qWait(QApplication::keyboardInputInterval() + 10);
            QTest::keyClicks(&pair.ours.view, c.keys);
            QTest::keyClicks(&pair.stock, c.keys);
            const QString ours = PathOf(pair.ours.view.nodeAt(pair.ours.view.currentIndex()));
            QVERIFY2(ours == c.expected, qPrintable(QStringLiteral("%1: %2").arg(c.name, ours)));
            QVERIFY2((PathOf(pair.stock.currentIndex()) == c.expected) == c.asQt, c.name);
        }
    }

    void randomStepsAgreeWithQtsTreeView()
    {
        const int sequences = EnvInt("BSTREE_OUTLINE_SEQUENCES", 30);
        const int steps = EnvInt("BSTREE_OUTLINE_STEPS", 60);
        const unsigned seed = static_cast<unsigned>(EnvInt("BSTREE_OUTLINE_SEED", 19));
        std::mt19937 rng(seed);
        const auto pick = [&](size_t n) { return static_cast<size_t>(rng() % n); };
        const Qt::Key keys[] = {Qt::Key_Up,       Qt::Key_Down,    Qt::Key_Left,    Qt::Key_Right,
                                Qt::Key_Plus,     Qt::Key_Minus,   Qt::Key_Asterisk, Qt::Key_Home,
                                Qt::Key_End,      Qt::Key_PageUp,  Qt::Key_PageDown};
        // Short, so that a search can start afresh soon; long enough for two keys in one.
        const int interval = QApplication::keyboardInputInterval();
        QApplication::setKeyboardInputInterval(80);
        const auto restore = qScopeGuard([interval] { QApplication::setKeyboardInputInterval(interval); });
        Pair pair;
        OutlineView& view = pair.ours.view;
        QTreeView& stock = pair.stock;
        qint64 total = 0, leavesExpanded = 0, hiddenCurrent = 0, searchMissed = 0;
        for (int sequence = 0; sequence < sequences; ++sequence) {
            pair.Clear();
            // From an empty tree to a few dozen items, some deep.
            const int count = static_cast<int>(pick(40));
            for (int i = 0; i < count; ++i)
                pair.Add(i == 0 || pick(5) == 0 ? -1 : static_cast<int>(pick(i)), QString::number(pick(100)));
            QApplication::processEvents();
            QString log = QStringLiteral("seed %1, sequence %2, %3 items").arg(seed).arg(sequence).arg(count);
            for (int step = 0; step < steps; ++step, ++total) {
                const size_t kind = pick(12);
                QString expectedSearch;  // where a keyboard search should land, if there was one
                const std::vector<QModelIndex> shown = pair.StockRows();
                QString what;
                if (kind < 5) {
                    const Qt::Key key = keys[pick(std::size(keys))];
                    what = QKeySequence(key).toString();
                    QTest::keyClick(&view, key);
                    QTest::keyClick(&stock, key);
                } else if (kind == 5) {
                    // Typed digits find an item by the start of its text: one or two, a
                    // search of its own. Each view times its search by itself.
                    QString digits;
                    for (size_t n = 1 + pick(2); n > 0; --n)
                        digits += QChar(u'0' + static_cast<char16_t>(pick(10)));
                    what = QStringLiteral("type %1").arg(digits);
                    QTest::qWait(QApplication::keyboardInputInterval() + 10);
                    // Where a search of the shown rows in their order lands: the next row
                    // after the current one starting with the first key, then the next
                    // starting with both keys, or with the first again when it is repeated.
                    int row = static_cast<int>(std::find(shown.begin(), shown.end(), stock.currentIndex()) - shown.begin());
                    const int rows = static_cast<int>(shown.size());
                    const auto find = [&](int from, const QString& wanted) {
                        for (int i = 0; i < rows; ++i)
                            if (shown[(from + i) % rows].data().toString().startsWith(wanted))
                                return (from + i) % rows;
                        return -1;
                    };
                    if (rows > 0) {
                        const bool none = row == rows;
                        int found = find(none ? 0 : row + 1, digits.left(1));
                        row = found >= 0 ? found : row;
                        if (digits.size() == 2 && row < rows) {
                            found = digits[0] == digits[1] ? find(row + 1, digits.left(1)) : find(row, digits);
                            row = found >= 0 ? found : row;
                        }
                        expectedSearch = row < rows ? Named(shown[row]) : QString();
                    }
                    for (QWidget* widget : {static_cast<QWidget*>(&view), static_cast<QWidget*>(&stock)})
                        QTest::keyClicks(widget, digits);
                } else if (kind < 9 && !shown.empty()) {
                    // A click on a row's text or on its expand button, or a double click
                    // on its text.
                    const int row = static_cast<int>(pick(shown.size()));
                    const QModelIndex index = view.model()->index(row, 0);
                    const QRect theirs = stock.visualRect(shown[row]);
                    const bool button = kind == 7 && view.nodeAt(index)->childCount() > 0;
                    const QPoint at = button ? view.buttonRect(index).center() : view.textRect(index).topLeft() + QPoint(3, 3);
                    const QPoint atTheirs = button ? QPoint(theirs.left() - stock.indentation() / 2, theirs.center().y())
                                                   : theirs.topLeft() + QPoint(3, 3);
                    if (!view.viewport()->rect().contains(at) || !stock.viewport()->rect().contains(atTheirs))
                        continue;
                    what = QStringLiteral("%1 row %2%3").arg(kind == 8 ? "double-click" : "click").arg(row).arg(button ? " button" : "");
                    for (auto [widget, point] : {std::pair<QWidget*, QPoint>(view.viewport(), at), {stock.viewport(), atTheirs}}) {
                        QTest::mouseClick(widget, Qt::LeftButton, {}, point);
                        if (kind == 8)
                            QTest::mouseDClick(widget, Qt::LeftButton, {}, point);
                    }
                } else if (kind == 9) {
                    // An item added outside a batch, at the top level or under any item.
                    const int parent = static_cast<int>(pick(pair.nodes.size() + 1)) - 1;
                    const QString text = QString::number(pick(100));
                    what = QStringLiteral("add %1 under %2").arg(text, parent < 0 ? QStringLiteral("the top") : PathOf(pair.nodes[parent]));
                    pair.Add(parent, text);
                } else if (kind == 10) {
                    what = QStringLiteral("expand all");
                    view.rows()->expandAll();
                    stock.expandAll();
                } else if (!pair.nodes.empty()) {
                    // A collapse through the model, not the view's own keys or clicks.
                    const int at = static_cast<int>(pick(pair.nodes.size()));
                    what = QStringLiteral("collapse %1 through the model").arg(PathOf(pair.nodes[at]));
                    view.rows()->setExpanded(pair.nodes[at], false);
                    stock.collapse(pair.model.indexFromItem(pair.items[at]));
                } else {
                    continue;
                }
                QApplication::processEvents();
                // Qt's tree view marks leaves expanded too (expand all, *, +): a Left on
                // such a leaf then "collapses" it and stays, and its first child comes in
                // shown. A leaf is never expanded in the outline, nor to the user's eye.
                for (const QModelIndex& index : pair.StockRows())
                    if (!pair.model.hasChildren(index) && stock.isExpanded(index)) {
                        stock.collapse(index);
                        ++leavesExpanded;
                    }
                // Qt's tree view searches each list of siblings once, from its first item:
                // an item further down the list of one of the current item's ancestors is
                // missed for one above it. The outline takes the next shown row.
                if (!expectedSearch.isNull() && Named(view.nodeAt(view.currentIndex())) == expectedSearch &&
                    Named(stock.currentIndex()) != expectedSearch) {
                    for (const QModelIndex& index : pair.StockRows())
                        if (Named(index) == expectedSearch)
                            stock.setCurrentIndex(index);
                    ++searchMissed;
                }
                // Qt's tree view leaves its current item hidden under a branch collapsed
                // by a click on its button or through its interface, and goes on from the
                // nearest shown item above it; the outline, which holds only shown rows,
                // makes that item current (and selected) at once.
                if (const std::vector<QModelIndex> rows = pair.StockRows();
                    stock.currentIndex().isValid() && std::find(rows.begin(), rows.end(), stock.currentIndex()) == rows.end()) {
                    QModelIndex up = stock.currentIndex();
                    while (up.isValid() && std::find(rows.begin(), rows.end(), up) == rows.end())
                        up = up.parent();
                    stock.setCurrentIndex(up);
                    ++hiddenCurrent;
                }
                log += QLatin1String("; ") + what;
                if (qEnvironmentVariableIsSet("BSTREE_OUTLINE_TRACE") && sequence == EnvInt("BSTREE_OUTLINE_TRACE", 0))
                    qInfo("%s: current %s / %s; row %d / %d; %d rows / %d", qPrintable(what), qPrintable(PathOf(view.nodeAt(view.currentIndex()))),
                          qPrintable(PathOf(stock.currentIndex())), view.currentIndex().row(), [&] { const auto r = pair.StockRows(); return static_cast<int>(std::find(r.begin(), r.end(), stock.currentIndex()) - r.begin()); }(), view.model()->rowCount(), static_cast<int>(pair.StockRows().size()));
                const QString difference = pair.Difference();
                if (!difference.isEmpty())
                    QFAIL(qPrintable(log + QLatin1String("\n  ") + difference));
            }
        }
        qInfo("%lld random steps agreed; Qt's tree view marked a leaf expanded %lld times and left its current item "
              "hidden by a collapse %lld times; its keyboard search missed the next item %lld times",
              total, leavesExpanded, hiddenCurrent, searchMissed);
    }
};

BSTREE_TEST_MAIN(OutlineDiffTest)
#include "tst_outlinediff.moc"
