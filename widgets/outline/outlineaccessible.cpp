#include "outlineaccessible.h"

#include <QAccessibleWidget>
#include <QHash>
#include <QPointer>
#include <QWindow>

#include "widgets/itemaccessible_p.h"
#include "outlinemodel.h"
#include "outlinerows.h"
#include "outlineview.h"

namespace {

const QString ExpandAction = QStringLiteral("expand");
const QString CollapseAction = QStringLiteral("collapse");

// One shown item. It has no object of its own; it names its item, which stays valid
// until the rows are reset (the view's interface drops its items then).
class ItemAccessible final : public ItemAccessibleBase<OutlineView>,
                             public QAccessibleTableCellInterface,
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
                             public QAccessibleAttributesInterface,
#endif
                             public QAccessibleActionInterface {
public:
    ItemAccessible(OutlineView* view, const OutlineNode* node)
        : ItemAccessibleBase(view), node(node), generation(view->rows()->resets())
    {
    }

    bool isValid() const override { return view && view->rows() && view->rows()->resets() == generation; }

    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name && isValid() ? node->text() : QString();
    }

    // From where the item's text starts to the row's end, as Qt's tree view reports its
    // items: the depth shows in the position.
    QRect rect() const override
    {
        const QModelIndex index = at();
        if (!index.isValid())
            return {};
        const QRect row = view->visualRect(index);
        const QRect text = view->textRect(index);
        const QRect item = view->isRightToLeft() ? QRect(QPoint(row.left(), row.top()), text.bottomRight())
                                                 : QRect(text.topLeft(), row.bottomRight());
        return QRect(view->viewport()->mapToGlobal(item.topLeft()), item.size());
    }

    QAccessible::State state() const override
    {
        QAccessible::State s;
        const QModelIndex index = at();
        if (!index.isValid()) {
            s.invisible = true;
            return s;
        }
        s.selectable = true;
        s.focusable = true;
        s.editable = true;
        s.selected = view->selectionModel()->isSelected(index);
        // As with Qt's own views, the current item is the focused one, the view's active
        // descendant, whether or not the view itself has the focus.
        s.focused = view->currentIndex() == index;
        if (node->childCount() > 0) {
            const bool open = view->rows()->isExpanded(node);
            s.expandable = true;
            s.expanded = open;
            s.collapsed = !open;
        }
        if (!view->viewport()->rect().intersects(view->visualRect(index)))
            s.offscreen = true;
        return s;
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TableCellInterface)
            return static_cast<QAccessibleTableCellInterface*>(this);
        if (type == QAccessible::ActionInterface)
            return static_cast<QAccessibleActionInterface*>(this);
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
        if (type == QAccessible::AttributesInterface)
            return static_cast<QAccessibleAttributesInterface*>(this);
#endif
        return nullptr;
    }

#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    // The item's place in the tree, said outright rather than left to be guessed from the
    // indentation: its level (1 for the top), and its position among its siblings and
    // their number (ARIA's posinset and setsize, both from 1), which Qt 6.8 has no
    // attribute of its own for.
    QList<QAccessible::Attribute> attributeKeys() const override
    {
        return {QAccessible::Attribute::Level, QAccessible::Attribute::Custom};
    }
    QVariant attributeValue(QAccessible::Attribute key) const override
    {
        if (!isValid())
            return {};
        if (key == QAccessible::Attribute::Level)
            return node->depth() + 1;
        if (key == QAccessible::Attribute::Custom) {
            const OutlineNode* parent = node->parent();
            const int siblings = parent ? parent->childCount() : view->rows()->sourceModel()->topLevelCount();
            return QVariant::fromValue(QHash<QString, QString>{
                {QStringLiteral("posinset"), QString::number(node->row() + 1)},
                {QStringLiteral("setsize"), QString::number(siblings)}});
        }
        return {};
    }
#endif

    // The table's cell
    int columnExtent() const override { return 1; }
    QList<QAccessibleInterface*> columnHeaderCells() const override { return {}; }
    int columnIndex() const override { return 0; }
    int rowExtent() const override { return 1; }
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    int rowIndex() const override { return isValid() ? view->rows()->rowOf(node) : -1; }
    bool isSelected() const override { return state().selected; }
    QAccessibleInterface* table() const override { return parent(); }

    // Actions: toggling selects, as with Qt's own cells; items with children open and close.
    QStringList actionNames() const override
    {
        QStringList names{toggleAction(), setFocusAction()};
        if (isValid() && node->childCount() > 0)
            names << (view->rows()->isExpanded(node) ? CollapseAction : ExpandAction);
        return names;
    }
    void doAction(const QString& name) override
    {
        const QModelIndex index = at();
        if (!index.isValid())
            return;
        if (name == toggleAction())
            view->selectionModel()->select(index, QItemSelectionModel::Toggle);
        else if (name == setFocusAction())
            view->setCurrentIndex(index);
        else if (name == ExpandAction || name == CollapseAction)
            view->setExpanded(index, name == ExpandAction);
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

    const OutlineNode* item() const { return node; }

private:
    QModelIndex at() const { return isValid() ? view->indexOf(node) : QModelIndex(); }

    const OutlineNode* node;
    quint64 generation;
};

// The view: a tree, and a table of one column whose rows are the shown items.
class OutlineAccessible final : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    explicit OutlineAccessible(OutlineView* view) : QAccessibleWidget(view, QAccessible::Tree) {}
    ~OutlineAccessible() override { dropItems(); }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TableInterface)
            return static_cast<QAccessibleTableInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    int childCount() const override { return rows() ? rows()->rowCount() : 0; }

    QAccessibleInterface* child(int index) const override
    {
        const OutlineNode* node = rows() ? rows()->nodeAt(index) : nullptr;
        if (!node)
            return nullptr;
        sync();
        auto id = items.constFind(node);
        if (id == items.constEnd())
            id = items.insert(node, QAccessible::registerAccessibleInterface(new ItemAccessible(view(), node)));
        return QAccessible::accessibleInterface(*id);
    }

    int indexOfChild(const QAccessibleInterface* child) const override
    {
        const auto* item = dynamic_cast<const ItemAccessible*>(child);
        return item && item->isValid() && rows() ? rows()->rowOf(item->item()) : -1;
    }

    QAccessibleInterface* childAt(int x, int y) const override
    {
        const QPoint at = view()->viewport()->mapFromGlobal(QPoint(x, y));
        const QModelIndex index = view()->indexAt(at);
        return index.isValid() ? child(index.row()) : nullptr;
    }

    QAccessibleInterface* focusChild() const override
    {
        const QModelIndex current = view()->currentIndex();
        return view()->hasFocus() && current.isValid() ? child(current.row()) : nullptr;
    }

    // The table
    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QAccessibleInterface* cellAt(int row, int column) const override { return column == 0 ? child(row) : nullptr; }
    int columnCount() const override { return 1; }
    int rowCount() const override { return childCount(); }
    QString columnDescription(int) const override { return {}; }
    QString rowDescription(int) const override { return {}; }
    int selectedCellCount() const override { return static_cast<int>(selectedRows().size()); }
    QList<QAccessibleInterface*> selectedCells() const override
    {
        QList<QAccessibleInterface*> cells;
        for (const int row : selectedRows())
            cells << child(row);
        return cells;
    }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return static_cast<int>(selectedRows().size()); }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override
    {
        QList<int> out;
        // One range at most: the view selects a single row.
        for (const QItemSelectionRange& range : view()->selectionModel()->selection())
            for (int row = range.top(); row <= range.bottom(); ++row)
                out << row;
        return out;
    }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int row) const override
    {
        return rows() && view()->selectionModel()->isSelected(rows()->index(row));
    }
    bool selectRow(int row) override
    {
        if (!rows() || row < 0 || row >= rows()->rowCount())
            return false;
        view()->setCurrentIndex(rows()->index(row));
        return true;
    }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int row) override
    {
        if (!isRowSelected(row))
            return false;
        view()->selectionModel()->select(rows()->index(row), QItemSelectionModel::Deselect);
        return true;
    }
    bool unselectColumn(int) override { return false; }
    // Drops the interface of the item a row shows: it is made anew when next asked for.
    void forget(int row)
    {
        const auto id = items.constFind(rows() ? rows()->nodeAt(row) : nullptr);
        if (id == items.constEnd())
            return;
        QAccessible::deleteAccessibleInterface(*id);
        items.erase(id);
    }
    void modelChange(QAccessibleTableModelChangeEvent* event) override
    {
        if (event->modelChangeType() == QAccessibleTableModelChangeEvent::ModelReset)
            dropItems();
    }

private:
    OutlineView* view() const { return static_cast<OutlineView*>(object()); }
    const OutlineRows* rows() const { return view()->rows(); }

    // Items are known by their item, so that they keep their identity while rows come
    // and go above them; a reset may release the items, and drops them all.
    void sync() const
    {
        if (cachedFor != rows() || generation != rows()->resets())
            dropItems();
        cachedFor = rows();
        generation = rows()->resets();
    }
    void dropItems() const
    {
        for (const QAccessible::Id id : std::as_const(items))
            QAccessible::deleteAccessibleInterface(id);
        items.clear();
    }

    mutable QHash<const OutlineNode*, QAccessible::Id> items;
    mutable const OutlineRows* cachedFor = nullptr;
    mutable quint64 generation = 0;
};

}  // namespace

void announceOutlineItemAnew(OutlineView* view, int row)
{
    auto* tree = dynamic_cast<OutlineAccessible*>(QAccessible::queryAccessibleInterface(view));
    if (!tree)
        return;
    tree->forget(row);
    QAccessibleEvent focus(view, QAccessible::Focus);
    focus.setChild(row);
    QAccessible::updateAccessibility(&focus);
}

QAccessibleInterface* OutlineViewAccessibleFactory(const QString&, QObject* object)
{
    if (auto* view = qobject_cast<OutlineView*>(object))
        return new OutlineAccessible(view);
    return nullptr;
}
